#include "util/UserLanguage.h"

#include <algorithm>

namespace quillmark {
namespace {

std::string Variable(const std::function<const char*(const char*)>& environment,
                     const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}

// "de_DE.UTF-8@euro" -> {"de_DE", "de"}; "fr" -> {"fr"}.
std::vector<std::string> Forms(const std::string& entry) {
    const std::string name = entry.substr(0, entry.find_first_of(".@"));
    std::vector<std::string> forms;
    if (!name.empty()) {
        forms.push_back(name);
        const std::size_t territory = name.find('_');
        if (territory != std::string::npos && territory > 0) {
            forms.push_back(name.substr(0, territory));
        }
    }
    return forms;
}

}  // namespace

std::string ChooseUserLanguage(const std::function<const char*(const char*)>& environment,
                               const std::vector<std::string>& available) {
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
    while (start <= asked.size()) {
        std::size_t end = asked.find(':', start);
        if (end == std::string::npos) {
            end = asked.size();
        }
        for (const std::string& form : Forms(asked.substr(start, end - start))) {
            if (form == "en" || form.rfind("en_", 0) == 0 || form == "C") {
                return "";
            }
            if (std::find(available.begin(), available.end(), form) != available.end()) {
                return form;
            }
        }
        start = end + 1;
    }
    return "";
}

}  // namespace quillmark
