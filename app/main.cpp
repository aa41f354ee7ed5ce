// The program's entry point: the toolkit runs the application object.
#include <X11/Xlib.h>
#include <glib.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/uilocale.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/RemoteClient.h"
#include "remote/CommandLine.h"
#include "util/LocaleForms.h"
#include "toolkit/ToolkitTranslator.h"
#include "util/Translation.h"

namespace {

using quillmark::CommandLine;
using quillmark::FormatText;
using quillmark::RemoteClient;
using quillmark::RemoteStatus;
using quillmark::Tr;

// The toolkit cannot run without a display: say so in one plain line
// instead of letting it fail on the first window it makes. The program asks
// GDK for X11 unless the user chose another backend; only then is the X
// display tried here (and closed again: the toolkit opens its own).
bool DesktopAvailable() {
    const char* backend = std::getenv("GDK_BACKEND");
    if (backend != nullptr && std::strcmp(backend, "x11") != 0) {
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr, "%s\n",
                     Tr("Quillmark needs a graphical desktop: cannot open display "
                        "(DISPLAY is not set)")
                         .c_str());
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        // TRANSLATORS: %s is the X display asked for, as in ":0".
        std::fprintf(
            stderr, "%s\n",
            FormatText(Tr("Quillmark needs a graphical desktop: cannot open display %s"), name)
                .c_str());
        return false;
    }
    XCloseDisplay(display);
    return true;
}

// Sends a remote command to the running copy. Returns the exit status, or
// -1 when the program itself is to start (--launch with no copy running).
int SendToRunningCopy(const CommandLine& line) {
    RemoteClient client;
    if (!client.IsRunning()) {
        if (line.method == "Launch") {
            return -1;
        }
        std::fprintf(stderr, "%s\n", Tr("Quillmark is not running.").c_str());
        return CommandLine::kFailed;
    }
    std::string error;
    if (line.method.empty()) {
        RemoteStatus status;
        if (client.ReadStatus(status, error)) {
            // In the user's language.
            const std::string printed = line.option == "--next-reminder"
                                            ? status.FormatNextReminderLine()
                                            : status.FormatLine();
            std::printf("%s\n", printed.c_str());
            return CommandLine::kSucceeded;
        }
    } else if (client.Call(line.method, line.listName, error)) {
        return CommandLine::kSucceeded;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    return CommandLine::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // The user's language, before anything is printed or shown. The
    // messages follow the locale (the toolkit's own dialogs read theirs from
    // the C library).
    std::setlocale(LC_MESSAGES, "");
    const quillmark::ToolkitTranslator translator(quillmark::ToolkitTranslator::ProgramFolders());
    // Shown in another language, the rest of the locale follows too: the
    // names of months and weekdays in the charts, the toolkit's date fields
    // ("16.12.2026"). English keeps the toolkit's own forms. Numbers keep the
    // "C" locale's form whatever the language, and the program writes the
    // dates it stores and shows with digits of its own.
    if (!translator.Language().empty() && wxUILocale::UseDefault()) {
        std::setlocale(LC_NUMERIC, "C");
    }
    // What the windows show of numbers, dates and times follows the
    // environment's locale ("60,00 %"); the C library's own numbers stay C.
    quillmark::SetLocaleForms(quillmark::LocaleForms::OfLocale(""));
    // Remembered placement, always-on-top and the pointer's hot zones need
    // X11: on a Wayland session the program runs through XWayland, unless the
    // user chose a backend.
    setenv("GDK_BACKEND", "x11", 0);
    // Nothing is drawn with OpenGL: spare GTK its probe (time and memory).
    setenv("GDK_GL", "disable", 0);
    // The options are read before the display is looked for: a command for
    // the running copy needs none.
    CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // Names are text on the bus; bytes that are not are refused here.
    if (line.kind == CommandLine::Kind::Remote &&
        !g_utf8_validate(line.listName.data(), static_cast<gssize>(line.listName.size()),
                         nullptr)) {
        line.kind = CommandLine::Kind::Invalid;
        line.error = Tr("the list name is not valid UTF-8 text");
    }
    switch (line.kind) {
        case CommandLine::Kind::Invalid:
            std::fprintf(stderr, "quillmark: %s\n%s\n", line.error.c_str(),
                         Tr("Try 'quillmark --help'.").c_str());
            return CommandLine::kUsage;
        case CommandLine::Kind::Help:
            std::fputs(CommandLine::HelpText().c_str(), stdout);
            return CommandLine::kSucceeded;
        case CommandLine::Kind::Version:
            std::fputs(CommandLine::VersionText().c_str(), stdout);
            return CommandLine::kSucceeded;
        case CommandLine::Kind::Remote:
            if (const int status = SendToRunningCopy(line); status >= 0) {
                return status;
            }
            break;
        case CommandLine::Kind::Run:
            break;
    }
    if (!DesktopAvailable()) {
        return EXIT_FAILURE;
    }
    auto* app = new quillmark::Application;
    app->SetStartupLaunch(line.listName);
    app->SetStartHidden(line.hidden);
    wxApp::SetInstance(app);
    // The toolkit sees no option: they are all read above.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
