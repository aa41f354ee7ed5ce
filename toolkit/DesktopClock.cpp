#include "toolkit/DesktopClock.h"

#include <gio/gio.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace quillmark {

namespace {

// The choice set in GNOME's settings: 1 for 12-hour, 0 for 24-hour, -1 when
// the schema is missing or the user never chose. Read by the dconf tool, in
// a process of its own: a settings object here would watch for changes over
// the shared session bus connection, which ends the program when the bus
// restarts.
int DesktopChoice() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source != nullptr
            ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
            : nullptr;
    if (schema == nullptr) {
        return -1;
    }
    const bool hasKey = g_settings_schema_has_key(schema, "clock-format");
    g_settings_schema_unref(schema);
    gchar* tool = hasKey ? g_find_program_in_path("dconf") : nullptr;
    if (tool == nullptr) {
        return -1;
    }
    gchar* argv[] = {tool, const_cast<gchar*>("read"),
                     const_cast<gchar*>("/org/gnome/desktop/interface/clock-format"), nullptr};
    gchar* out = nullptr;
    gint status = 0;
    int choice = -1;
    if (g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr, &out,
                     nullptr, &status, nullptr) &&
        g_spawn_check_wait_status(status, nullptr) && out != nullptr) {
        // Nothing when never set; else "'12h'" or "'24h'".
        if (std::strstr(out, "'12h'") != nullptr) {
            choice = 1;
        } else if (std::strstr(out, "'24h'") != nullptr) {
            choice = 0;
        }
    }
    g_free(out);
    g_free(tool);
    return choice;
}

// Whether the time format of the user's LC_TIME names a 12-hour hour or an
// AM/PM ("%r", "%I", "%l", "%p").
bool LocaleUsesTwelveHours() {
    const locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) {
        return false;
    }
    const char* format = nl_langinfo_l(T_FMT, user);
    const bool twelve = format != nullptr && (std::strstr(format, "%r") != nullptr ||
                                              std::strstr(format, "%I") != nullptr ||
                                              std::strstr(format, "%l") != nullptr ||
                                              std::strstr(format, "%p") != nullptr);
    freelocale(user);
    return twelve;
}

}  // namespace

bool DesktopUsesTwelveHourClock() {
    const int choice = DesktopChoice();
    return choice >= 0 ? choice == 1 : LocaleUsesTwelveHours();
}

}  // namespace quillmark
