#include "display/WidgetAccessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>

#include "display/AccessibleChildren.h"

// Two GObject types carry the accessible objects. QmWidgetAccessible is the
// accessible of the toolkit's plain container widget (every wxWindow's); a
// WidgetAccessible that takes one over gives it its children, otherwise it
// behaves exactly as the toolkit's own container accessible it derives from.
// QmItemAccessible is one child; it reads its name and states from the
// owner's AccessibleChildren at each request.

namespace quillmark {

struct WidgetAccessibleGlue;

}  // namespace quillmark

extern "C" {

struct QmWidgetAccessible {
    GtkContainerAccessible parent;
    quillmark::WidgetAccessible* owner;
};

struct QmWidgetAccessibleClass {
    GtkContainerAccessibleClass parent_class;
};

struct QmItemAccessible {
    AtkObject parent;
    quillmark::WidgetAccessible* owner;  // null once let go: the child is then defunct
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

GType qm_widget_accessible_get_type();
GType qm_item_accessible_get_type();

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

QmItemAccessible* AsItem(gpointer object) { return reinterpret_cast<QmItemAccessible*>(object); }

// Makes QmWidgetAccessible the accessible type of the widget's class, so
// that every widget of that class made from now on gets one. False for a
// class whose accessible is not the toolkit's container accessible.
bool InstallFor(GtkWidget* widget) {
    if (!GTK_IS_CONTAINER(widget)) {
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

// The control a label names: a widget that takes the focus itself, or a
// frame around one (a multi-line text's scrolled window); null for none.
GtkWidget* NamedControl(GtkWidget* widget) {
    if (GTK_IS_COMBO_BOX(widget) || (gtk_widget_get_can_focus(widget) &&
                                     g_strcmp0(G_OBJECT_TYPE_NAME(widget), "wxPizza") != 0)) {
        return widget;
    }
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget));
        return inside != nullptr && GTK_IS_TEXT_VIEW(inside) ? inside : nullptr;
    }
    return nullptr;
}

// Gives each control that follows a label among its siblings, and has no
// accessible name of its own, the label's text as its name ("Name:" names
// the entry after it), the way a label that owns a mnemonic would.
// A label just before a container (a picker's frame) names the first control
// inside it.
void NameControlsByLabels(GtkWidget* container, GtkWidget* label = nullptr) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* item = children; item != nullptr; item = item->next) {
        GtkWidget* child = GTK_WIDGET(item->data);
        if (GTK_IS_LABEL(child)) {
            label = child;
            continue;
        }
        GtkWidget* control = NamedControl(child);
        if (control != nullptr) {
            AtkObject* accessible = gtk_widget_get_accessible(control);
            const gchar* name = atk_object_get_name(accessible);
            if (label != nullptr && (name == nullptr || *name == '\0')) {
                std::string text = gtk_label_get_text(GTK_LABEL(label));
                while (!text.empty() && (text.back() == ':' || text.back() == ' ')) {
                    text.pop_back();
                }
                atk_object_set_name(accessible, text.c_str());
                atk_object_add_relationship(accessible, ATK_RELATION_LABELLED_BY,
                                            gtk_widget_get_accessible(label));
            }
        } else if (GTK_IS_CONTAINER(child)) {
            NameControlsByLabels(child, label);
        }
        label = nullptr;
    }
    g_list_free(children);
}

gboolean NameLater(gpointer window) {
    NameControlsByLabels(GTK_WIDGET(window));
    return G_SOURCE_REMOVE;
}

gboolean OnWidgetShown(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = G_OBJECT(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(object)) {
        // Once the toolkit wrapper has finished showing the window: making
        // accessibles in the middle of that upsets it.
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, NameLater, g_object_ref(object), g_object_unref);
    }
    return TRUE;  // stays for every window
}

// From the first accessible made on, every window shown names its labelled
// controls; windows made before hold no labelled controls of interest.
void NameLabelledControlsOnShow() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, OnWidgetShown,
                                   nullptr, nullptr);
    }
}

}  // namespace

// The C callbacks' way into the owner.
struct WidgetAccessibleGlue {
    static int ChildCount(WidgetAccessible& owner) { return owner.children_->ChildCount(); }
    static AccessibleItem Item(WidgetAccessible& owner, int index) {
        return owner.children_->Child(index);
    }
    static AtkObject* RefChild(WidgetAccessible& owner, int index) {
        return owner.RefChild(index);
    }
    static void Press(WidgetAccessible& owner, int index) { owner.children_->Press(index); }
    static bool HasChildren(WidgetAccessible* owner) {
        return owner != nullptr && owner->HasChildren();
    }
    static void WidgetGone(WidgetAccessible& owner) { owner.Detach(); }
};

}  // namespace quillmark

using quillmark::AccessibleItem;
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

// QmItemAccessible

static void qm_item_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(QmItemAccessible, qm_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, qm_item_action_init))

// False for a child let go, or one past the children there are now (the
// rows went before their window said so).
static bool qm_item_read(QmItemAccessible* self, AccessibleItem& item) {
    if (self->owner == nullptr || self->index >= WidgetAccessibleGlue::ChildCount(*self->owner)) {
        return false;
    }
    item = WidgetAccessibleGlue::Item(*self->owner, self->index);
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
    self->name = g_strdup(item.name.c_str());
    return self->name;
}

static const gchar* qm_item_accessible_get_description(AtkObject* object) {
    QmItemAccessible* self = quillmark::AsItem(object);
    AccessibleItem item;
    if (!qm_item_read(self, item) || item.description.empty()) {
        return nullptr;
    }
    g_free(self->description);
    self->description = g_strdup(item.description.c_str());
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
    self->owner = nullptr;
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
        WidgetAccessibleGlue::Press(*self->owner, self->index);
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

namespace quillmark {

WidgetAccessible::WidgetAccessible(wxWindow& window, AccessibleRole role,
                                   AccessibleChildren* children)
    : children_(children) {
    NameLabelledControlsOnShow();
    // A top-level window's own widget; a child's, the one that takes the focus.
    GtkWidget* widget = window.IsTopLevel() ? window.GetHandle() : window.GetConnectWidget();
    const bool installed = InstallFor(widget);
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
            AsItem(child)->owner = nullptr;
            atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
            g_object_unref(child);
        }
    }
    made_.clear();
    activeChild_ = nullptr;
    AsWidget(accessible_)->owner = nullptr;
    attached_ = false;
}

void WidgetAccessible::Name(wxWindow& control, const std::string& name) {
    atk_object_set_name(gtk_widget_get_accessible(control.GetConnectWidget()), name.c_str());
}

void WidgetAccessible::SetName(const std::string& name) {
    if (name == name_) {
        return;
    }
    name_ = name;
    atk_object_set_name(accessible_, name.c_str());
}

void WidgetAccessible::SetDescription(const std::string& description) {
    if (description == description_) {
        return;
    }
    description_ = description;
    atk_object_set_description(accessible_, description.c_str());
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
        child = ATK_OBJECT(g_object_new(qm_item_accessible_get_type(), nullptr));
        QmItemAccessible* item = AsItem(child);
        item->owner = this;
        item->index = index;
        const AccessibleItem read = children_->Child(index);
        item->selected = read.selected;
        item->focused = read.focused;
        atk_object_set_role(child, ToAtkRole(read.role));
        atk_object_set_parent(child, accessible_);
    }
    return ATK_OBJECT(g_object_ref(child));
}

void WidgetAccessible::ChildrenChanged() {
    if (!HasChildren()) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(std::max(0, children_->ChildCount()));
    while (made_.size() > count) {
        AtkObject* child = made_.back();
        made_.pop_back();
        if (child == nullptr) {
            continue;
        }
        if (child == activeChild_) {
            activeChild_ = nullptr;
        }
        AsItem(child)->owner = nullptr;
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
    g_object_unref(child);
}

}  // namespace quillmark
