/*
 * Implements two GObject types that answer ATK's queries about parts which have no widget of their
 * own. The item type holds only a pointer and an index: each query for name, description, states
 * or actions goes through `qm_item_read`, so the answer follows the rows as they are at that
 * moment, and a failed read turns into null, defunct or a refusal. A press is queued for the main
 * loop and read again there. The live type derives from the item type but answers its name and its
 * text interface from one string of its own.
 */
#include "display/ItemAccessible.h"

#include "display/AccessibleChildren.h"
#include "display/AccessibleItem.h"
#include "util/TextUtility.h"

using quillmark::AccessibleItem;

extern "C" {

// Declared ahead because the type macro below names it when registering the interface.
static void qm_item_action_init(AtkActionIface* iface);

// Besides the type function, the macro defines `qm_item_accessible_parent_class`, which finalize
// needs to chain up.
G_DEFINE_TYPE_WITH_CODE(QmItemAccessible, qm_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, qm_item_action_init))

// False for a child let go, or one past the children there are now (the
// rows went before their window said so).
static bool qm_item_read(QmItemAccessible* self, AccessibleItem& item) {
    // The null test comes first, so a child let go never calls through its old pointer. The count
    // is asked anew each time: with index 4 and five rows the read succeeds, and once a row goes
    // it fails.
    if (self->children == nullptr || self->index >= self->children->ChildCount()) {
        return false;
    }
    item = self->children->Child(self->index);
    return true;
}

static const gchar* qm_item_accessible_get_name(AtkObject* object) {
    // A name set on the object itself, as `atk_object_set_name` does, wins over the one read from
    // the row.
    if (object->name != nullptr) {
        return object->name;
    }
    QmItemAccessible* self = quillmark::AsItem(object);
    AccessibleItem item;
    if (!qm_item_read(self, item)) {
        return nullptr;
    }
    // ATK callers do not free the returned string, and `item` dies with this call, so the object
    // keeps the copy. It stays valid only until the next request for the name; freeing the initial
    // null does nothing.
    g_free(self->name);
    self->name = g_strdup(quillmark::ToValidUtf8(item.name).c_str());
    return self->name;
}

static const gchar* qm_item_accessible_get_description(AtkObject* object) {
    QmItemAccessible* self = quillmark::AsItem(object);
    AccessibleItem item;
    // An empty description is answered as null, the same as a child that cannot be read.
    if (!qm_item_read(self, item) || item.description.empty()) {
        return nullptr;
    }
    g_free(self->description);
    self->description = g_strdup(quillmark::ToValidUtf8(item.description).c_str());
    return self->description;
}

static gint qm_item_accessible_get_index_in_parent(AtkObject* object) {
    return quillmark::AsItem(object)->index;
}

// Returns a new set that the caller must unref. A child that cannot be read reports defunct and
// nothing else, since its other states would describe a row that is gone.
static AtkStateSet* qm_item_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* states = atk_state_set_new();
    AccessibleItem item;
    if (!qm_item_read(quillmark::AsItem(object), item)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (item.enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (item.selectable) {
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
    }
    if (item.selected) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    if (item.focusable) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    }
    if (item.focused) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    if (item.role == quillmark::AccessibleRole::ListItem) {
        // Made on request and let go with the rows: not worth caching.
        atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
    }
    return states;
}

// Frees the two cached strings before chaining up, as the parent's finalize ends the object.
// `children` is left alone because it is borrowed.
static void qm_item_accessible_finalize(GObject* object) {
    QmItemAccessible* self = quillmark::AsItem(object);
    g_free(self->name);
    g_free(self->description);
    G_OBJECT_CLASS(qm_item_accessible_parent_class)->finalize(object);
}

static void qm_item_accessible_class_init(QmItemAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = qm_item_accessible_get_name;
    atk->get_description = qm_item_accessible_get_description;
    atk->get_index_in_parent = qm_item_accessible_get_index_in_parent;
    atk->ref_state_set = qm_item_accessible_ref_state_set;
    G_OBJECT_CLASS(klass)->finalize = qm_item_accessible_finalize;
}

// A new object reads as defunct until its maker fills in `children` and `index`.
static void qm_item_accessible_init(QmItemAccessible* self) {
    self->children = nullptr;
    self->index = -1;
    self->name = nullptr;
    self->description = nullptr;
    self->selected = FALSE;
    self->focused = FALSE;
}

static gboolean qm_item_press_later(gpointer data) {
    QmItemAccessible* self = quillmark::AsItem(data);
    AccessibleItem item;
    // Checked again because rows may have gone or been disabled between the request and this idle
    // call; the press is then dropped silently.
    if (qm_item_read(self, item) && item.pressable && item.enabled) {
        self->children->Press(self->index);
    }
    return G_SOURCE_REMOVE;
}

static gboolean qm_item_do_action(AtkAction* action, gint index) {
    QmItemAccessible* self = quillmark::AsItem(action);
    AccessibleItem item;
    // Only action 0 exists. TRUE means the press was queued, not that it has happened.
    if (index != 0 || !qm_item_read(self, item) || !item.pressable || !item.enabled) {
        return FALSE;
    }
    // The request is answered first; the press may open a window or a menu.
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, qm_item_press_later, g_object_ref(self),
                    g_object_unref);
    return TRUE;
}

static gint qm_item_get_n_actions(AtkAction* action) {
    AccessibleItem item;
    // A disabled but pressable part still counts one action; `qm_item_do_action` is what refuses
    // it.
    return qm_item_read(quillmark::AsItem(action), item) && item.pressable ? 1 : 0;
}

static const gchar* qm_item_get_action_name(AtkAction*, gint index) {
    return index == 0 ? "click" : nullptr;
}

static void qm_item_action_init(AtkActionIface* iface) {
    iface->do_action = qm_item_do_action;
    iface->get_n_actions = qm_item_get_n_actions;
    iface->get_name = qm_item_get_action_name;
}

}  // extern "C"

extern "C" {

static void qm_live_text_init(AtkTextIface* iface);

// With the item type as parent, whatever is not overridden here, such as the description, index,
// states and action, still runs the item's code.
G_DEFINE_TYPE_WITH_CODE(QmLiveAccessible, qm_live_accessible, qm_item_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, qm_live_text_init))

static QmLiveAccessible* qm_live(gpointer object) {
    return reinterpret_cast<QmLiveAccessible*>(object);
}

static const gchar* qm_live_accessible_get_name(AtkObject* object) {
    return qm_live(object)->text;
}

// Everything is allocated on the heap because the receiver frees the whole set, strings included.
// The returned head must be kept, as appending to a null list creates it.
static AtkAttributeSet* qm_live_add(AtkAttributeSet* set, const char* name, const char* value) {
    AtkAttribute* attribute = g_new(AtkAttribute, 1);
    attribute->name = g_strdup(name);
    attribute->value = g_strdup(value);
    return g_slist_append(set, attribute);
}

static AtkAttributeSet* qm_live_accessible_get_attributes(AtkObject*) {
    // The region's own attributes and those a reader looks for on the
    // container of a change: the same region here. Each text replaces the
    // last one whole: read it whole.
    AtkAttributeSet* set = nullptr;
    set = qm_live_add(set, "live", "polite");
    set = qm_live_add(set, "container-live", "polite");
    set = qm_live_add(set, "atomic", "true");
    set = qm_live_add(set, "container-atomic", "true");
    set = qm_live_add(set, "relevant", "additions text");
    set = qm_live_add(set, "container-relevant", "additions text");
    return set;
}

static void qm_live_accessible_finalize(GObject* object) {
    // Only the text is freed here; the item's finalize, reached by chaining up, frees the name and
    // description.
    g_free(qm_live(object)->text);
    G_OBJECT_CLASS(qm_live_accessible_parent_class)->finalize(object);
}

static void qm_live_accessible_class_init(QmLiveAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = qm_live_accessible_get_name;
    atk->get_attributes = qm_live_accessible_get_attributes;
    G_OBJECT_CLASS(klass)->finalize = qm_live_accessible_finalize;
}

// Starts as an empty string, not null, because the length and substring calls below need a real
// string.
static void qm_live_accessible_init(QmLiveAccessible* self) { self->text = g_strdup(""); }

// Offsets count characters, not bytes, and the caller frees the result. A negative `end` means the
// end of the text: for "Saved", 2 and -1 give "ved".
static gchar* qm_live_get_text(AtkText* text, gint start, gint end) {
    const gchar* whole = qm_live(text)->text;
    const glong length = g_utf8_strlen(whole, -1);
    if (end < 0 || end > length) {
        end = static_cast<gint>(length);
    }
    // `end` is settled first so that `start` can be held to it: 9 and 3 become 3 and 3, an empty
    // string.
    start = CLAMP(start, 0, end);
    return g_utf8_substring(whole, start, end);
}

static gint qm_live_get_character_count(AtkText* text) {
    return static_cast<gint>(g_utf8_strlen(qm_live(text)->text, -1));
}

static gunichar qm_live_get_character_at_offset(AtkText* text, gint offset) {
    const gchar* whole = qm_live(text)->text;
    // The offset just past the last character is already out of range and gives 0.
    if (offset < 0 || offset >= g_utf8_strlen(whole, -1)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(whole, offset));
}

static void qm_live_text_init(AtkTextIface* iface) {
    iface->get_text = qm_live_get_text;
    iface->get_character_count = qm_live_get_character_count;
    iface->get_character_at_offset = qm_live_get_character_at_offset;
}

}  // extern "C"
