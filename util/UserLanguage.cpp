/*
 * Works out which catalog language the environment asks for; variables and catalogs are both
 * reached through the caller's functions. Each entry of the user's list is tried in all its
 * LanguageForms before the next entry has its turn.
 */
#include "util/UserLanguage.h"

#include <algorithm>

namespace quillmark {
namespace {

std::string Variable(const std::function<const char*(const char*)>& environment,
                     const char* name) {
    const char* value = environment(name);
    // Makes an unset variable the same as an empty one.
    return value != nullptr ? value : "";
}

}  // namespace

std::vector<std::string> LanguageForms(const std::string& language) {
    const std::size_t codeset = language.find('.');
    const std::size_t modifierStart = language.find('@');
    const std::string modifier =
        modifierStart != std::string::npos ? language.substr(modifierStart) : "";
    // npos is the largest size_t, so min cuts at whichever mark comes first and keeps the whole
    // text when there is neither.
    const std::string name = language.substr(0, std::min(codeset, modifierStart));
    std::vector<std::string> forms;
    const auto add = [&forms](const std::string& form) {
        // Drops a bare "@euro", which has no language, and the repeat that arises when there is no
        // modifier.
        if (!form.empty() && form[0] != '@' &&
            std::find(forms.begin(), forms.end(), form) == forms.end()) {
            forms.push_back(form);
        }
    };
    add(name + modifier);
    add(name);
    const std::size_t territory = name.find('_');
    if (territory != std::string::npos) {
        add(name.substr(0, territory));
    }
    return forms;
}

std::string ChooseUserLanguage(const std::function<const char*(const char*)>& environment,
                               const std::function<bool(const std::string&)>& available) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(environment, name);
        if (!locale.empty()) {
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return "";
    }
    std::string asked = Variable(environment, "LANGUAGE");
    if (asked.empty()) {
        asked = locale;
    }
    std::size_t start = 0;
    // An empty entry, as in "::fr_BE", has no forms and is passed over.
    while (start <= asked.size()) {
        std::size_t end = asked.find(':', start);
        if (end == std::string::npos) {
            end = asked.size();
        }
        for (const std::string& form : LanguageForms(asked.substr(start, end - start))) {
            // English needs no catalog, so it ends the search: "en:de" gives English although
            // German is available.
            if (form == "en" || form.rfind("en_", 0) == 0 || form == "C") {
                return "";
            }
            if (available(form)) {
                return form;
            }
        }
        start = end + 1;
    }
    return "";
}

}  // namespace quillmark
