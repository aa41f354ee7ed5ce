#pragma once

#include <map>
#include <string>
#include <vector>

#include "session/Notifier.h"

namespace quillmark::testing {

// A notification server as the tests tell it to be: it takes what is sent
// or not, shows buttons or not, and presses a button or closes a
// notification when told. What it was sent is kept in order.
class FakeNotifier : public Notifier {
public:
    struct Sent {
        Id id = 0;
        Id replaces = 0;
        Notice notice;
    };

    bool HasButtons() override { return buttons; }

    Id Send(const Notice& notice, Id replaces, Notifier::Sent sent, Pressed pressed) override {
        const Id id = replaces != 0 && open.count(replaces) != 0 ? replaces : ++lastId_;
        Notice shown = notice;
        if (!buttons) {
            shown.buttons.clear();
        }
        sends.push_back({id, replaces, shown});
        if (takes) {
            open[id] = std::move(pressed);
        }
        if (sent) {
            sent(takes);
        }
        return id;
    }

    void Close(Id id) override {
        if (open.erase(id) != 0) {
            closed.push_back(id);
        }
    }

    // As the server does at a press: the notification goes, then the
    // program hears the key. False when it is not shown.
    bool Press(Id id, const std::string& key) {
        const auto found = open.find(id);
        if (found == open.end()) {
            return false;
        }
        const Pressed pressed = found->second;
        open.erase(found);
        if (pressed) {
            pressed(key);
        }
        return true;
    }
    bool PressLast(const std::string& key) { return !sends.empty() && Press(sends.back().id, key); }

    // The keys of the last notification's buttons, in order.
    std::vector<std::string> LastKeys() const {
        std::vector<std::string> keys;
        if (!sends.empty()) {
            for (const NoticeButton& button : sends.back().notice.buttons) {
                keys.push_back(button.key);
            }
        }
        return keys;
    }

    bool takes = true;
    bool buttons = true;
    std::vector<Sent> sends;
    std::vector<Id> closed;
    std::map<Id, Pressed> open;

private:
    Id lastId_ = 0;
};

}  // namespace quillmark::testing
