#pragma once

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quillmark::testing {

// The user's language for one test, as the environment tells it (LANGUAGE
// and LANG; LC_ALL and LC_MESSAGES unset), and the C library's messages in
// that locale, for the toolkit's own words; everything put back after it.
class ScopedLanguage {
public:
    ScopedLanguage(const char* language, const char* locale) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANGUAGE", language, 1);
        setenv("LANG", locale, 1);
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        savedMessages_ = messages != nullptr ? messages : "C";
        std::setlocale(LC_MESSAGES, "");
    }
    ~ScopedLanguage() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        std::setlocale(LC_MESSAGES, savedMessages_.c_str());
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
    std::string savedMessages_;
};

}  // namespace quillmark::testing
