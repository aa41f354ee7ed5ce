/*
 * Checks the choice of language and the splitting of language names without touching the real
 * environment or any catalog file. Each case supplies its variables as a map, and a fixed set of
 * three languages stands for the catalogs.
 */
#include "util/UserLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillmark {
namespace {

TEST(UserLanguageTest, ChoosesAsTheCLibraryReadsTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string chosen;
    };
    // "de_AT.UTF-8@euro" is tried as "de_AT@euro", "de_AT" and "de", and only the last is
    // available. "en_GB" and "es_ES" both give empty text, but for different reasons: the first is
    // English, the second has no catalog.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA.UTF-8"}}, "fr"},
        {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "en_GB.UTF-8"}}, ""},
        {{{"LANG", "es_ES.UTF-8"}}, ""},
        // LC_ALL before LC_MESSAGES before LANG
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
        // LANGUAGE is the user's order, and wins over the locale
        {{{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LANGUAGE", "es:de"}, {"LANG", "fr_FR.UTF-8"}}, "de"},
        {{{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANGUAGE", "es"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANGUAGE", "::fr_BE"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LANGUAGE", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
        // but not over a C locale: the texts stay English
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, ""},
        {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, ""},
        {{{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, ""},
        {{{"LANGUAGE", "de"}}, ""},
    };
    for (const Case& c : cases) {
        const auto environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            // Returns nullptr for a name not in the map, as getenv does, while an LC_ALL set to ""
            // comes back as empty text; the choice must pass over both. The pointer stays valid
            // because the case outlives the call.
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        };
        // Lists the variables of the case, so that a failure shows which one it was.
        std::string described;
        for (const auto& [name, value] : c.environment) {
            described += name + "=" + value + " ";
        }
        const auto available = [](const std::string& language) {
            return language == "de" || language == "fr" || language == "pt_BR";
        };
        EXPECT_EQ(c.chosen, ChooseUserLanguage(environment, available)) << described;
    }
}

TEST(UserLanguageTest, LanguageFormsGoFromTheParticularToTheLanguage) {
    // "fr.UTF-8" loses its codeset and, having no modifier, yields "fr" once. The modifier in
    // "de_DE.UTF-8@euro" stays with the full name only, and a modifier without a language gives no
    // forms.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"de_DE.UTF-8@euro", {"de_DE@euro", "de_DE", "de"}},
        {"sr@latin", {"sr@latin", "sr"}},
        {"pt_BR", {"pt_BR", "pt"}},
        {"fr.UTF-8", {"fr"}},
        {"fr", {"fr"}},
        {"", {}},
        {"@euro", {}},
    };
    for (const auto& [language, forms] : cases) {
        EXPECT_EQ(forms, LanguageForms(language)) << language;
    }
}

}  // namespace
}  // namespace quillmark
