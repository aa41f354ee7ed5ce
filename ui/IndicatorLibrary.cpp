#include "ui/IndicatorLibrary.h"

#include <dlfcn.h>

namespace quillmark {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const IndicatorLibrary* IndicatorLibrary::Get() {
    // The tray lives on the GUI thread only, so no lock is needed. Never
    // closed: the library registers GObject types, which cannot be unloaded.
    static const IndicatorLibrary* const instance = []() -> const IndicatorLibrary* {
        void* library = dlopen("libayatana-appindicator3.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static IndicatorLibrary indicator;
        const bool resolved =
            Resolve(library, "app_indicator_new", indicator.newIndicator) &&
            Resolve(library, "app_indicator_set_icon_theme_path", indicator.setIconThemePath) &&
            Resolve(library, "app_indicator_set_title", indicator.setTitle) &&
            Resolve(library, "app_indicator_set_menu", indicator.setMenu) &&
            Resolve(library, "app_indicator_set_status", indicator.setStatus);
        return resolved ? &indicator : nullptr;
    }();
    return instance;
}

}  // namespace quillmark
