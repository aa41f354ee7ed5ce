// The main of a test executable whose tests make windows: a private X server,
// a private home folder and an initialised toolkit for the whole run. Listing
// the tests needs none of them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

#include "tests/PrivateXServer.h"
#include "tests/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillmark::testing::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        setenv(name, home.Path().c_str(), 1);
    }
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GDK_GL", "disable", 1);
    // No session bus: a test that needs one starts its own. Left unset, GLib
    // would start one tied to the private X server wherever dbus-launch is
    // installed, and its end with the server would end the test process.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.File("no-session-bus")).c_str(), 1);

    quillmark::testing::PrivateXServer xserver;
    if (!xserver.Start(1280, 1024)) {
        return 1;
    }
    setenv("DISPLAY", xserver.Display().c_str(), 1);

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
