#include "app/ReminderNotices.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/NotificationServer.h"
#include "app/SessionBus.h"
#include "model/TaskList.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kName = NotificationServer::kName;
constexpr const char* kPath = NotificationServer::kPath;
// A server that does not answer within this leaves the question to the
// program's own window.
constexpr int kCallMilliseconds = 3000;

}  // namespace

ReminderNotices::ReminderNotices(const TimeZone& zone, ClockForm form, Answered answered)
    : zone_(zone), form_(form), answered_(std::move(answered)) {}

ReminderNotices::~ReminderNotices() {
    for (Shown& shown : shown_) {
        if (shown.notification != 0) {
            CloseNotification(shown.notification);
        }
        if (shown.window != nullptr) {
            shown.window->Destroy();
        }
    }
    if (connection_ != nullptr) {
        // The closes go out before the connection does.
        g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
        g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_object_unref(connection_);
    }
}

bool ReminderNotices::Connect() {
    if (connection_ != nullptr && !g_dbus_connection_is_closed(connection_)) {
        return true;
    }
    if (connection_ != nullptr) {
        g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_object_unref(connection_);
    }
    connection_ = SessionBus::Connect();
    if (connection_ == nullptr) {
        return false;
    }
    subscription_ =
        g_dbus_connection_signal_subscribe(connection_, nullptr, kName, nullptr, kPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, this, nullptr);
    return true;
}

bool ReminderNotices::ServerHasActions() {
    return NotificationServer::HasActions(connection_, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                          kCallMilliseconds);
}

std::uint32_t ReminderNotices::Notify(std::uint32_t replaces, const std::string& title,
                                      const std::string& body, bool startsByItself) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    const std::vector<std::pair<const char*, std::string>> buttons =
        startsByItself ? std::vector<std::pair<const char*, std::string>>{{"start", Tr("Start")},
                                                                          {"cancel", Tr("Cancel")}}
                       : std::vector<std::pair<const char*, std::string>>{
                             {"start", Tr("Start")},
                             {"snooze", Tr("In 5 minutes")},
                             {"skip", Tr("Skip today")}};
    for (const auto& [key, label] : buttons) {
        g_variant_builder_add(&actions, "s", key);
        g_variant_builder_add(&actions, "s", label.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // Stays until answered where the server keeps notifications.
    g_variant_builder_add(&hints, "{sv}", "resident", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string("org.quillmark.Quillmark"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    const std::string validTitle = ToValidUtf8(title);
    const std::string validBody = ToValidUtf8(body);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, kName, kPath, kName, "Notify",
        g_variant_new("(susssasa{sv}i)", "Quillmark", replaces, "org.quillmark.Quillmark",
                      validTitle.c_str(), validBody.c_str(), &actions, &hints, 0),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallMilliseconds, nullptr,
        nullptr);
    if (reply == nullptr) {
        return 0;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
}

void ReminderNotices::CloseNotification(std::uint32_t id) {
    if (connection_ == nullptr) {
        return;
    }
    g_dbus_connection_call(connection_, kName, kPath, kName, "CloseNotification",
                           g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                           kCallMilliseconds, nullptr, nullptr, nullptr);
}

ReminderNotices::Shown* ReminderNotices::Find(const TaskList& list) {
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const Shown& s) { return s.list.get() == &list; });
    return found == shown_.end() ? nullptr : &*found;
}

void ReminderNotices::Ask(const ReminderQuestion& question) {
    const std::string title = ReminderQuestionTitle(question, zone_, form_);
    const std::string body = ReminderQuestionBody(question, zone_, form_);
    Shown* shown = Find(*question.list);
    if (shown == nullptr) {
        shown_.push_back(Shown{question.list});
        shown = &shown_.back();
    }
    const bool startsByItself = question.startsUnixSeconds != 0;
    if (Connect() && ServerHasActions()) {
        if (const std::uint32_t id = Notify(shown->notification, title, body, startsByItself);
            id != 0) {
            shown->notification = id;
            if (shown->window != nullptr) {
                shown->window->Destroy();
                shown->window = nullptr;
            }
            return;
        }
    }
    if (shown->notification != 0) {
        CloseNotification(shown->notification);
        shown->notification = 0;
    }
    ShowWindow(*shown, title, body,
               static_cast<int>(startsByItself ? question.startsUnixSeconds -
                                                     question.askedUnixSeconds
                                               : 0));
}

void ReminderNotices::ShowWindow(Shown& shown, const std::string& title, const std::string& body,
                                 int secondsLeft) {
    if (shown.window != nullptr && (shown.window->GetSecondsLeft() > 0) == (secondsLeft > 0)) {
        shown.window->SetQuestion(title, body);
        return;
    }
    if (shown.window != nullptr) {
        shown.window->Destroy();  // a question in place of a countdown, or the other way
    }
    const std::shared_ptr<TaskList> list = shown.list;
    auto* window = new WndReminder(
        title, body, [this, list](WndReminder::Answer answer) { answered_(list, answer); },
        secondsLeft);
    window->Bind(wxEVT_DESTROY, [this, window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != window) {
            return;
        }
        for (Shown& s : shown_) {
            if (s.window == window) {
                s.window = nullptr;
            }
        }
    });
    shown.window = window;
    window->ShowQuietly();
}

void ReminderNotices::Withdraw(const TaskList& list) {
    Shown* shown = Find(list);
    if (shown == nullptr) {
        return;
    }
    if (shown->notification != 0) {
        CloseNotification(shown->notification);
    }
    if (shown->window != nullptr) {
        shown->window->Destroy();
    }
    shown_.erase(shown_.begin() + (shown - shown_.data()));
}

void ReminderNotices::OnAction(std::uint32_t id, const std::string& key) {
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const Shown& s) { return s.notification == id; });
    if (found == shown_.end()) {
        return;
    }
    const std::shared_ptr<TaskList> list = found->list;
    // The server closes a notification once a button of it is pressed.
    found->notification = 0;
    if (key == "start") {
        answered_(list, WndReminder::Answer::Start);
    } else if (key == "snooze") {
        answered_(list, WndReminder::Answer::Snooze);
    } else if (key == "skip") {
        answered_(list, WndReminder::Answer::Skip);
    } else if (key == "cancel") {
        answered_(list, WndReminder::Answer::Cancel);
    }
}

void ReminderNotices::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* signal, GVariant* parameters, gpointer self) {
    auto* notices = static_cast<ReminderNotices*>(self);
    if (g_strcmp0(signal, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        guint32 id = 0;
        const gchar* key = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &key);
        notices->OnAction(id, key);
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        guint32 id = 0;
        guint32 reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        for (Shown& shown : notices->shown_) {
            if (shown.notification == id) {
                shown.notification = 0;
            }
        }
    }
}

}  // namespace quillmark
