#include "toolkit/DesktopClock.h"

#include <gio/gio.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace quillmark {

namespace {

// The choice set in GNOME's settings: 1 for 12-hour, 0 for 24-hour, -1 when
// the schema is missing or the user never chose.
int DesktopChoice() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return -1;
    }
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
    if (schema == nullptr) {
        return -1;
    }
    int choice = -1;
    if (g_settings_schema_has_key(schema, "clock-format")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        if (GVariant* value = g_settings_get_user_value(settings, "clock-format")) {
            choice = std::strcmp(g_variant_get_string(value, nullptr), "12h") == 0 ? 1 : 0;
            g_variant_unref(value);
        }
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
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
