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
            library.Resolve("app_indicator_set_status", indicator.setStatus) &&
            library.Resolve("app_indicator_get_type", indicator.getType);
        return resolved ? &indicator : nullptr;
    }();
    return instance;
}

void IndicatorLibrary::TurnOffTrayIconFallback() const {
    // The class's fallback is the documented hook that makes that icon; the
    // library makes none, and waits for a watcher, when there is no hook.
    // The class reference is kept: the change must outlive every indicator.
    auto* type = static_cast<AppIndicatorClass*>(g_type_class_ref(getType()));
    type->fallback = nullptr;
}

}  // namespace quillmark
