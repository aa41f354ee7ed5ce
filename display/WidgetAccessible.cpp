#include "display/WidgetAccessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>

#include "display/AccessibleChildren.h"
#include "display/ItemAccessible.h"
#include "display/LabelledControls.h"
#include "util/TextUtility.h"

// Two GObject types carry the accessible objects. QmWidgetAccessible is the
// accessible of the toolkit's plain container widget (every wxWindow's); a
// WidgetAccessible that takes one over gives it its children, otherwise it
// behaves exactly as the toolkit's own container accessible it derives from.
// QmItemAccessible (display/ItemAccessible.h) is one child.

namespace quillmark {

struct WidgetAccessibleGlue;

}  // namespace quillmark

extern "C" {

// GObject instance layout: parent has to stay the first field, since GTK and ATK cast the same
// pointer to the base types. The owner pointer is not a reference; it is null before a takeover
// and again after Detach.
struct QmWidgetAccessible {
    GtkContainerAccessible parent;
    quillmark::WidgetAccessible* owner;
};

struct QmWidgetAccessibleClass {
    GtkContainerAccessibleClass parent_class;
};

GType qm_widget_accessible_get_type();

}  // extern "C"

namespace quillmark {

namespace {

AtkRole ToAtkRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Frame:
            return ATK_ROLE_FRAME;
        case AccessibleRole::List:
            return ATK_ROLE_LIST;
        case AccessibleRole::ListItem:
            return ATK_ROLE_LIST_ITEM;
        case AccessibleRole::ToolBar:
            return ATK_ROLE_TOOL_BAR;
        case AccessibleRole::PushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case AccessibleRole::Label:
            return ATK_ROLE_LABEL;
        case AccessibleRole::Panel:
            return ATK_ROLE_PANEL;
    }
    return ATK_ROLE_UNKNOWN;
}

QmWidgetAccessible* AsWidget(gpointer object) {
    return reinterpret_cast<QmWidgetAccessible*>(object);
}

// Makes QmWidgetAccessible the accessible type of the widget's class, so
// that every widget of that class made from now on gets one. False for a
// class whose accessible is not the toolkit's container accessible (a
// top-level window's is the toolkit's window accessible: taking that class
// would leave the plain windows made after it without children).
bool InstallFor(GtkWidget* widget) {
    if (!GTK_IS_CONTAINER(widget) || GTK_IS_WINDOW(widget)) {
        return false;
    }
    static GType installed = 0;
    const GType type = G_OBJECT_TYPE(widget);
    if (installed == type) {
        return true;
    }
    if (installed != 0) {
        return false;  // one class only: the toolkit wrapper's plain window
    }
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(widget)),
                                         qm_widget_accessible_get_type());
    installed = type;
    return true;
}

}  // namespace

// The C callbacks' way into the owner.
struct WidgetAccessibleGlue {
    static int ChildCount(WidgetAccessible& owner) { return owner.children_->ChildCount(); }
    static AtkObject* RefChild(WidgetAccessible& owner, int index) { return owner.RefChild(index); }
    // Takes a pointer, unlike its neighbours, because callbacks also run on accessibles nobody has
    // taken over.
    static bool HasChildren(WidgetAccessible* owner) {
        return owner != nullptr && owner->HasChildren();
    }
    static void WidgetGone(WidgetAccessible& owner) { owner.Detach(); }
};

}  // namespace quillmark

using quillmark::WidgetAccessibleGlue;

extern "C" {

// QmWidgetAccessible

G_DEFINE_TYPE(QmWidgetAccessible, qm_widget_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE)

static gint qm_widget_accessible_get_n_children(AtkObject* object) {
    QmWidgetAccessible* self = quillmark::AsWidget(object);
    if (!WidgetAccessibleGlue::HasChildren(self->owner)) {
        return ATK_OBJECT_CLASS(qm_widget_accessible_parent_class)->get_n_children(object);
    }
    return WidgetAccessibleGlue::ChildCount(*self->owner);
}

static AtkObject* qm_widget_accessible_ref_child(AtkObject* object, gint index) {
    QmWidgetAccessible* self = quillmark::AsWidget(object);
    if (!WidgetAccessibleGlue::HasChildren(self->owner)) {
        return ATK_OBJECT_CLASS(qm_widget_accessible_parent_class)->ref_child(object, index);
    }
    // ATK expects a new reference from ref_child, which the caller releases; RefChild supplies it.
    return WidgetAccessibleGlue::RefChild(*self->owner, index);
}

static AtkStateSet* qm_widget_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* states =
        ATK_OBJECT_CLASS(qm_widget_accessible_parent_class)->ref_state_set(object);
    if (WidgetAccessibleGlue::HasChildren(quillmark::AsWidget(object)->owner)) {
        // Children are made on request: the whole set is never walked.
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    }
    return states;
}

// Runs when the accessible loses its widget, which can be before the owner is destroyed. Detaching
// here makes the owner's later Detach a no-op. The parent's handler still has to run, if it has
// one.
static void qm_widget_accessible_widget_unset(GtkAccessible* accessible) {
    QmWidgetAccessible* self = quillmark::AsWidget(accessible);
    if (self->owner != nullptr) {
        WidgetAccessibleGlue::WidgetGone(*self->owner);
    }
    GtkAccessibleClass* parent = GTK_ACCESSIBLE_CLASS(qm_widget_accessible_parent_class);
    if (parent->widget_unset != nullptr) {
        parent->widget_unset(accessible);
    }
}

static void qm_widget_accessible_class_init(QmWidgetAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = qm_widget_accessible_get_n_children;
    atk->ref_child = qm_widget_accessible_ref_child;
    atk->ref_state_set = qm_widget_accessible_ref_state_set;
    GTK_ACCESSIBLE_CLASS(klass)->widget_unset = qm_widget_accessible_widget_unset;
}

static void qm_widget_accessible_init(QmWidgetAccessible* self) { self->owner = nullptr; }

}  // extern "C"

namespace quillmark {

WidgetAccessible::WidgetAccessible(wxWindow& window, AccessibleRole role,
                                   AccessibleChildren* children)
    : children_(children) {
    NameLabelledControlsOnShow();
    // A top-level window's own widget; a child's, the one that takes the focus.
    GtkWidget* widget = window.IsTopLevel() ? window.GetHandle() : window.GetConnectWidget();
    // Must come before the accessible is fetched: GTK creates it on the first request, with the
    // type its class names at that moment. One created earlier keeps its old type, fails the check
    // below and stays unattached.
    const bool installed = InstallFor(widget);
    // The reference keeps the accessible valid after the widget is gone, so the setters and the
    // destructor can still use it.
    accessible_ = ATK_OBJECT(g_object_ref(gtk_widget_get_accessible(widget)));
    if (installed && G_TYPE_CHECK_INSTANCE_TYPE(accessible_, qm_widget_accessible_get_type()) &&
        AsWidget(accessible_)->owner == nullptr) {
        AsWidget(accessible_)->owner = this;
        attached_ = true;
    }
    atk_object_set_role(accessible_, ToAtkRole(role));
}

WidgetAccessible::~WidgetAccessible() {
    Detach();
    g_object_unref(accessible_);
}

void WidgetAccessible::Detach() {
    if (!attached_) {
        return;
    }
    for (AtkObject* child : made_) {
        if (child != nullptr) {
            // Cut before the notification and the unref: an assistive technology may hold its own
            // reference, and the child can outlive the AccessibleChildren it pointed to.
            AsItem(child)->children = nullptr;
            atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
            g_object_unref(child);
        }
    }
    made_.clear();
    activeChild_ = nullptr;
    AsWidget(accessible_)->owner = nullptr;
    attached_ = false;
}

// The accessibility bus carries only valid UTF-8 (libdbus aborts on anything
// else), while a name shown may be a stored one holding any bytes: every
// text handed to ATK goes through ToValidUtf8.
void WidgetAccessible::Name(wxWindow& control, const std::string& name) {
    atk_object_set_name(gtk_widget_get_accessible(control.GetConnectWidget()),
                        ToValidUtf8(name).c_str());
}

void WidgetAccessible::SetName(const std::string& name) {
    if (name == name_) {
        return;
    }
    name_ = name;
    atk_object_set_name(accessible_, ToValidUtf8(name).c_str());
}

void WidgetAccessible::SetDescription(const std::string& description) {
    if (description == description_) {
        return;
    }
    description_ = description;
    atk_object_set_description(accessible_, ToValidUtf8(description).c_str());
}

AtkObject* WidgetAccessible::RefChild(int index) {
    if (!HasChildren() || index < 0 || index >= children_->ChildCount()) {
        return nullptr;
    }
    if (made_.size() <= static_cast<std::size_t>(index)) {
        made_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    AtkObject*& child = made_[static_cast<std::size_t>(index)];
    if (child == nullptr) {
        const AccessibleItem read = children_->Child(index);
        child = ATK_OBJECT(g_object_new(
            read.live ? qm_live_accessible_get_type() : qm_item_accessible_get_type(), nullptr));
        QmItemAccessible* item = AsItem(child);
        item->children = children_;
        item->index = index;
        item->selected = read.selected;
        item->focused = read.focused;
        atk_object_set_role(child, ToAtkRole(read.role));
        atk_object_set_parent(child, accessible_);
    }
    return ATK_OBJECT(g_object_ref(child));
}

namespace {

WidgetAccessible::AnnounceFunction announceForTesting = nullptr;

}  // namespace

WidgetAccessible::AnnounceFunction WidgetAccessible::Announcement() {
    if (announceForTesting != nullptr) {
        return announceForTesting;
    }
    // Looked up in the library loaded, not the one built against: the same
    // build announces on a desktop whose toolkit has the call.
    static const auto found = reinterpret_cast<AnnounceFunction>(
        dlsym(RTLD_DEFAULT, "atk_object_notify_announcement"));
    return found;
}

void WidgetAccessible::SetAnnouncementForTesting(AnnounceFunction announce) {
    announceForTesting = announce;
}

void WidgetAccessible::Speak(int index, const std::string& text) {
    AtkObject* child = RefChild(index);
    if (child == nullptr) {
        return;
    }
    if (!G_TYPE_CHECK_INSTANCE_TYPE(child, qm_live_accessible_get_type())) {
        g_object_unref(child);
        return;
    }
    QmLiveAccessible* live = reinterpret_cast<QmLiveAccessible*>(child);
    const std::string said = ToValidUtf8(text);
    gchar* before = live->text;
    live->text = g_strdup(said.c_str());
    if (const AnnounceFunction announce = Announcement()) {
        announce(child, live->text);
    } else {
        // The old text goes and the new one comes, as a label's does when it
        // changes; then the name, for a reader that follows names instead.
        g_signal_emit_by_name(child, "text-remove", 0,
                              static_cast<gint>(g_utf8_strlen(before, -1)), before);
        g_signal_emit_by_name(child, "text-insert", 0,
                              static_cast<gint>(g_utf8_strlen(live->text, -1)), live->text);
        g_object_notify(G_OBJECT(child), "accessible-name");
    }
    g_free(before);
    g_object_unref(child);
}

void WidgetAccessible::ChildrenChanged() {
    if (!HasChildren()) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(std::max(0, children_->ChildCount()));
    // Trims from the end. With five slots and a new count of 3, index 4 goes first, then 3; after
    // pop_back the size equals the removed index, which the signal below passes on. Slots never
    // made go silently.
    while (made_.size() > count) {
        AtkObject* child = made_.back();
        made_.pop_back();
        if (child == nullptr) {
            continue;
        }
        // activeChild_ holds no reference, so it has to be cleared before the child is released.
        if (child == activeChild_) {
            activeChild_ = nullptr;
        }
        AsItem(child)->children = nullptr;
        atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
        g_signal_emit_by_name(accessible_, "children-changed::remove",
                              static_cast<guint>(made_.size()), child);
        g_object_unref(child);
    }
    g_signal_emit_by_name(accessible_, "visible-data-changed");
}

void WidgetAccessible::ChildStatesChanged() {
    if (!HasChildren()) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(std::max(0, children_->ChildCount()));
    // Bounded by both sizes, as the count may have dropped before ChildrenChanged has trimmed
    // made_.
    for (std::size_t index = 0; index < made_.size() && index < count; ++index) {
        AtkObject* child = made_[index];
        if (child == nullptr) {
            continue;
        }
        const AccessibleItem item = children_->Child(static_cast<int>(index));
        QmItemAccessible* made = AsItem(child);
        if (made->selected != item.selected) {
            made->selected = item.selected;
            atk_object_notify_state_change(child, ATK_STATE_SELECTED, item.selected);
        }
        if (made->focused != item.focused) {
            made->focused = item.focused;
            atk_object_notify_state_change(child, ATK_STATE_FOCUSED, item.focused);
        }
    }
    // The focused child is made here if nobody has asked for it yet, since the signal needs an
    // object to pass. An index out of range, such as -1, gives null and clears the active child.
    AtkObject* child = RefChild(children_->FocusedChild());
    if (child == nullptr) {
        activeChild_ = nullptr;
        return;
    }
    if (child != activeChild_) {
        activeChild_ = child;
        QmItemAccessible* made = AsItem(child);
        if (!made->focused) {
            made->focused = TRUE;
            atk_object_notify_state_change(child, ATK_STATE_FOCUSED, TRUE);
        }
        g_signal_emit_by_name(accessible_, "active-descendant-changed", child);
    }
    // Gives back the reference RefChild added; the one in made_ keeps activeChild_ valid.
    g_object_unref(child);
}

}  // namespace quillmark
