#pragma once

#include <atk/atk.h>

namespace quillmark {

class AccessibleChildren;

}  // namespace quillmark

// QmItemAccessible is the accessible object of one part a window draws
// itself (a row, a tool, a picture button). It reads its name and states from
// the AccessibleChildren it was made for at each request, and presses the
// part through them. WidgetAccessible makes these children and lets them go.

extern "C" {

struct QmItemAccessible {
    AtkObject parent;
    // Not owned; null once let go: the child is then defunct.
    quillmark::AccessibleChildren* children;
    int index;
    gchar* name;
    gchar* description;
    // The states last announced.
    gboolean selected;
    gboolean focused;
};

struct QmItemAccessibleClass {
    AtkObjectClass parent_class;
};

GType qm_item_accessible_get_type();

// QmLiveAccessible is a child that speaks: a polite, atomic live region
// (object attributes `live`/`container-live` and `atomic`/`container-atomic`)
// that reads as text the last thing said through it, and nothing from the
// AccessibleChildren; WidgetAccessible::Speak changes it.
struct QmLiveAccessible {
    QmItemAccessible parent;
    gchar* text;  // never null
};

struct QmLiveAccessibleClass {
    QmItemAccessibleClass parent_class;
};

GType qm_live_accessible_get_type();

}  // extern "C"

namespace quillmark {

inline QmItemAccessible* AsItem(gpointer object) {
    return reinterpret_cast<QmItemAccessible*>(object);
}

}  // namespace quillmark
