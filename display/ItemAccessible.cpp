#include "display/ItemAccessible.h"

#include "display/AccessibleChildren.h"
#include "display/AccessibleItem.h"
#include "util/TextUtility.h"

using quillmark::AccessibleItem;

extern "C" {

static void qm_item_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(QmItemAccessible, qm_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, qm_item_action_init))

// False for a child let go, or one past the children there are now (the
// rows went before their window said so).
static bool qm_item_read(QmItemAccessible* self, AccessibleItem& item) {
    if (self->children == nullptr || self->index >= self->children->ChildCount()) {
        return false;
    }
    item = self->children->Child(self->index);
    return true;
}

static const gchar* qm_item_accessible_get_name(AtkObject* object) {
    if (object->name != nullptr) {
        return object->name;
    }
    QmItemAccessible* self = quillmark::AsItem(object);
    AccessibleItem item;
    if (!qm_item_read(self, item)) {
        return nullptr;
    }
    g_free(self->name);
    self->name = g_strdup(quillmark::ToValidUtf8(item.name).c_str());
    return self->name;
}

static const gchar* qm_item_accessible_get_description(AtkObject* object) {
    QmItemAccessible* self = quillmark::AsItem(object);
    AccessibleItem item;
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
    if (qm_item_read(self, item) && item.pressable && item.enabled) {
        self->children->Press(self->index);
    }
    return G_SOURCE_REMOVE;
}

static gboolean qm_item_do_action(AtkAction* action, gint index) {
    QmItemAccessible* self = quillmark::AsItem(action);
    AccessibleItem item;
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
