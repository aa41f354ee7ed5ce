#include "app/ModalDialogRegistry.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <stdexcept>
#include <vector>

#include "tests/DialogRig.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;

// Ends its own modal loop as soon as the loop runs, noting how many entries
// the registry held at that moment.
class SelfEndingDialog : public wxDialog {
public:
    explicit SelfEndingDialog(const ModalDialogRegistry& registry)
        : wxDialog(nullptr, wxID_ANY, "self-ending") {
        Bind(wxEVT_INIT_DIALOG, [this, &registry](wxInitDialogEvent& event) {
            CallAfter([this, &registry] {
                registeredInLoop = registry.GetCount();
                EndModal(wxID_OK);
            });
            event.Skip();
        });
    }
    int registeredInLoop = -1;
};

TEST(ModalDialogRegistryTest, ScopesPopOnEveryWayOut) {
    ModalDialogRegistry registry;
    auto leaveEarly = [&registry](bool early) {
        ModalDialogRegistry::Scope scope(registry, nullptr);
        if (early) {
            return registry.GetCount();
        }
        throw std::runtime_error("failed inside the loop");
    };
    EXPECT_EQ(1, leaveEarly(true));
    EXPECT_THROW(leaveEarly(false), std::runtime_error);
    {
        ModalDialogRegistry::Scope outer(registry, nullptr);
        ModalDialogRegistry::Scope inner(registry, nullptr);
        EXPECT_EQ(2, registry.GetCount());
    }
    EXPECT_FALSE(registry.HasModalDialog());
    registry.PopModalDialog();  // on an empty registry: nothing
    EXPECT_EQ(0, registry.GetCount());
}

TEST(ModalDialogRegistryTest, ShowModalRegistersTheDialogForItsLoop) {
    ModalDialogRegistry registry;
    SelfEndingDialog dialog(registry);
    EXPECT_EQ(wxID_OK, registry.ShowModal(dialog));
    EXPECT_EQ(1, dialog.registeredInLoop);
    EXPECT_FALSE(registry.HasModalDialog());
}

TEST(ModalDialogRegistryTest, CloseAllClosesTheOpenDialogsAndForgetsThem) {
    ModalDialogRegistry registry;
    auto* first = new wxDialog(nullptr, wxID_ANY, "first");
    auto* second = new wxDialog(nullptr, wxID_ANY, "second");
    first->Show();
    second->Show();
    registry.PushModalDialog(first);
    registry.PushModalDialog(nullptr);  // a message box
    registry.PushModalDialog(second);

    registry.CloseAll();
    EXPECT_FALSE(registry.HasModalDialog());
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    first->Destroy();
    second->Destroy();
    RunEventsUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

TEST(ModalDialogRegistryTest, TellsItsListenerOfEveryChangeAndOnlyThen) {
    ModalDialogRegistry registry;
    std::vector<int> seen;  // the count at each call
    registry.SetChangeHandler([&] { seen.push_back(registry.GetCount()); });
    {
        ModalDialogRegistry::Scope dialog(registry, nullptr);
        ModalDialogRegistry::Scope box(registry, nullptr);
    }
    registry.PopModalDialog();  // nothing left: no change
    SelfEndingDialog dialog(registry);
    registry.ShowModal(dialog);
    registry.SetChangeHandler(nullptr);
    registry.PushModalDialog(nullptr);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0, 1, 0}), seen);
}

}  // namespace
}  // namespace quillmark
