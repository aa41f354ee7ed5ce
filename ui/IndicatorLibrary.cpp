#include "ui/IndicatorLibrary.h"

#include "util/LoadedLibrary.h"

namespace quillmark {

const IndicatorLibrary* IndicatorLibrary::Get() {
    // The tray lives on the GUI thread only, so no lock is needed. Never
    // closed: the library registers GObject types, which cannot be unloaded.
    static const IndicatorLibrary* const instance = []() -> const IndicatorLibrary* {
        static const LoadedLibrary library("libayatana-appindicator3.so.1");
        static IndicatorLibrary indicator;
        const bool resolved =
            library.Resolve("app_indicator_new", indicator.newIndicator) &&
            library.Resolve("app_indicator_set_icon_theme_path", indicator.setIconThemePath) &&
            library.Resolve("app_indicator_set_title", indicator.setTitle) &&
            library.Resolve("app_indicator_set_menu", indicator.setMenu) &&
            library.Resolve("app_indicator_set_status", indicator.setStatus);
        return resolved ? &indicator : nullptr;
    }();
    return instance;
}

}  // namespace quillmark
