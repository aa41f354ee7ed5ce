/*
 * Passes the program's text lookups to the one installed Translator, or returns the English key
 * when there is none, and fills in patterns printf style.
 */
#include "util/Translation.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace quillmark {
namespace {

// Borrowed, not owned: it must be cleared before the translator it points to is destroyed.
const Translator* installed = nullptr;

}  // namespace

void SetTranslator(const Translator* translator) {
    installed = translator;
}

std::string TranslationLanguage() {
    return installed != nullptr ? installed->Language() : std::string();
}

std::string Tr(const char* text) {
    return installed != nullptr ? installed->Translate(text) : std::string(text);
}

std::string TrPlural(const char* singular, const char* plural, unsigned long count) {
    if (installed != nullptr) {
        return installed->TranslatePlural(singular, plural, count);
    }
    return count == 1 ? singular : plural;
}

namespace detail {

std::string FormatVarargs(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    // The measuring pass uses up its va_list, so the writing pass needs a copy taken beforehand.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    std::string text;
    // An empty result or a negative length, vsnprintf's error, leaves the text empty.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pattern, again);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

}  // namespace detail
}  // namespace quillmark
