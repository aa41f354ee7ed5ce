#include "app/AwayNotice.h"

#include <cstring>
#include <utility>

#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// As the exit's notices: a server started on demand has time to answer.
constexpr int kCallTimeoutMilliseconds = 3000;

}  // namespace

AwayNotice::AwayNotice(GDBusConnection* bus, Pressed pressed)
    : bus_(bus), pressed_(std::move(pressed)) {
    if (bus_ == nullptr) {
        return;
    }
    for (auto [member, id] : {std::pair{"ActionInvoked", &actionSignal_},
                              std::pair{"NotificationClosed", &closedSignal_}}) {
        *id = g_dbus_connection_signal_subscribe(bus_, kName, kName, member, kPath, nullptr,
                                                 G_DBUS_SIGNAL_FLAGS_NONE, &AwayNotice::OnSignal,
                                                 this, nullptr);
    }
}

AwayNotice::~AwayNotice() {
    if (bus_ == nullptr) {
        return;
    }
    for (unsigned id : {actionSignal_, closedSignal_}) {
        if (id != 0) {
            g_dbus_connection_signal_unsubscribe(bus_, id);
        }
    }
}

bool AwayNotice::ServerHasActions() {
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, kName, kPath, kName, "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool actions = false;
    GVariantIter* capabilities = nullptr;
    g_variant_get(reply, "(as)", &capabilities);
    const gchar* capability = nullptr;
    while (g_variant_iter_next(capabilities, "&s", &capability)) {
        actions = actions || std::strcmp(capability, "actions") == 0;
    }
    g_variant_iter_free(capabilities);
    g_variant_unref(reply);
    return actions;
}

bool AwayNotice::Show(const std::string& title, const std::string& body) {
    if (bus_ == nullptr) {
        return false;
    }
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (ServerHasActions()) {
        const std::string resume = Tr("Resume");
        const std::string stop = Tr("Stop");
        g_variant_builder_add(&actions, "s", "resume");
        g_variant_builder_add(&actions, "s", resume.c_str());
        g_variant_builder_add(&actions, "s", "stop");
        g_variant_builder_add(&actions, "s", stop.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string("org.quillmark.Quillmark"));
    // Until the user answers it: the session waits for them.
    g_variant_builder_add(&hints, "{sv}", "resident", g_variant_new_boolean(TRUE));
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, kName, kPath, kName, "Notify",
        g_variant_new("(susssasa{sv}i)", "Quillmark", shown_, "org.quillmark.Quillmark",
                      ToValidUtf8(title).c_str(), ToValidUtf8(body).c_str(), &actions, &hints, 0),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        shown_ = 0;
        return false;
    }
    g_variant_get(reply, "(u)", &shown_);
    g_variant_unref(reply);
    return true;
}

void AwayNotice::Close() {
    if (bus_ == nullptr || shown_ == 0) {
        return;
    }
    g_dbus_connection_call(bus_, kName, kPath, kName, "CloseNotification",
                           g_variant_new("(u)", shown_), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           kCallTimeoutMilliseconds, nullptr, nullptr, nullptr);
    shown_ = 0;
}

void AwayNotice::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                          const gchar* member, GVariant* parameters, gpointer self) {
    auto* notice = static_cast<AwayNotice*>(self);
    if (std::strcmp(member, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        std::uint32_t id = 0;
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &action);
        if (id != 0 && id == notice->shown_) {
            notice->Close();
            notice->pressed_(action);
        }
    } else if (std::strcmp(member, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        std::uint32_t id = 0;
        std::uint32_t reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        if (id == notice->shown_) {
            notice->shown_ = 0;
        }
    }
}

}  // namespace quillmark
