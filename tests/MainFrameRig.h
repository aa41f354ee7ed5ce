#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"
#include "ui/EditorContext.h"

namespace quillmark::testing {

// What the main frame and its panel are handed, real where it matters: the
// lists, a settings file and a database in a temporary folder, a session
// manager on a fake clock behind recording commands, message boxes that
// answer from a queue, and dialogs answered by `answerDialog` (Cancel when
// unset) instead of a modal loop.
struct MainFrameRig {
    MainFrameRig()
        : settings(dir.File("Settings.xml"), 1280, 1024, "Sans", wallClock),
          database(dir.File("Content.sdb")),
          store(database, dir.File("Content.sdb"), lists, wallClock,
                [this](const std::string& message) {
                    dialogs.messages.ShowError("Application Error", message);
                }),
          context{settings,
                  lists,
                  store,
                  session.session,
                  session.commands,
                  dialogs.messages,
                  [this](wxDialog& dialog) {
                      opened.push_back(dialog.GetTitle().utf8_string());
                      return answerDialog ? answerDialog(dialog) : int(wxID_CANCEL);
                  }} {}

    // A list with timers and reminders by name ("T:" or "R:" in front).
    std::shared_ptr<TaskList> AddList(const std::string& name,
                                      const std::vector<std::string>& activities) {
        auto list = lists.AddList(name);
        for (const std::string& entry : activities) {
            const bool timer = entry.rfind("T:", 0) == 0;
            auto activity = list->AddActivity(timer ? ActivityType::Timer : ActivityType::Reminder,
                                              entry.substr(2), -1);
            activity->SetDuration(timer ? 600 : 0);
        }
        return list;
    }

    // The names of the lists as the database holds them now.
    std::vector<std::string> StoredListNames() {
        TaskListManager stored;
        ListStore reader(database, dir.File("Content.sdb"), stored, wallClock,
                         [](const std::string&) {});
        reader.Load();
        std::vector<std::string> names;
        for (int i = 0; i < stored.GetListCount(); ++i) {
            names.push_back(stored.GetList(i)->GetName());
        }
        return names;
    }

    // Types `text` into the text field `id` of `dialog` and presses `ok`.
    static int Accept(wxDialog& dialog, int id, const std::string& text, int ok) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))) {
            field->SetValue(wxString::FromUTF8(text));
        }
        PressButton(&dialog, ok);
        return dialog.GetReturnCode();
    }

    TempDir dir;
    FakeWallClock wallClock;
    Settings settings;
    Database database;
    TaskListManager lists;
    DialogRig dialogs;
    SessionRig session;
    ListStore store;
    EditorContext context;
    std::function<int(wxDialog&)> answerDialog;
    // The titles of the dialogs opened, in order.
    std::vector<std::string> opened;
};

}  // namespace quillmark::testing
