#pragma once

#include <libayatana-appindicator/app-indicator.h>

namespace quillmark {

// libayatana-appindicator, loaded at its first use. Only a desktop whose
// panel shows StatusNotifierItems needs it, so elsewhere the program does
// not map it and its D-Bus menu and indicator libraries at every start.
class IndicatorLibrary {
public:
    // The library, loaded once per process; nullptr when it cannot be loaded
    // (the caller then falls back to the classic tray icon).
    static const IndicatorLibrary* Get();

    AppIndicator* (*newIndicator)(const gchar* id, const gchar* iconName,
                                  AppIndicatorCategory category) = nullptr;
    void (*setIconThemePath)(AppIndicator* indicator, const gchar* path) = nullptr;
    void (*setTitle)(AppIndicator* indicator, const gchar* title) = nullptr;
    void (*setMenu)(AppIndicator* indicator, GtkMenu* menu) = nullptr;
    void (*setStatus)(AppIndicator* indicator, AppIndicatorStatus status) = nullptr;
    GType (*getType)() = nullptr;

    // Makes the library keep its item on the bus alone while no watcher
    // takes it, rather than show it as an X11 tray icon meanwhile: for a
    // desktop that has no X11 tray (Wayland), where that icon would only
    // make the toolkit complain. For every indicator of the process.
    void TurnOffTrayIconFallback() const;

private:
    IndicatorLibrary() = default;
};

}  // namespace quillmark
