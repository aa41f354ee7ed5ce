#pragma once

#include <string>
#include <type_traits>

// The texts a person reads are looked up in the catalog of the user's
// language; the English text is the key, so without a catalog (English, or
// a test) every text stays as written. Texts that are stored or exchanged
// (the database, Settings.xml, CSV headers, file names, log lines, D-Bus
// error names) never go through here.
//
// The windows mark their texts with the toolkit's _() and wxPLURAL; the code
// below the windows, which has no toolkit, marks them with Tr, TrPlural and
// TrLater. The catalogs' template is extracted by those names.
namespace quillmark {

// Looks texts up for the program; the application installs one at start.
class Translator {
public:
    virtual ~Translator() = default;
    virtual std::string Translate(const char* text) const = 0;
    virtual std::string TranslatePlural(const char* singular, const char* plural,
                                        unsigned long count) const = 0;
    // The catalog's language ("de", "fr", "pt_BR").
    virtual std::string Language() const = 0;
};

// Installs the translator every call below goes through (nullptr: none, the
// English texts). Set once, before any other thread starts.
void SetTranslator(const Translator* translator);

// The language the texts are shown in: the catalog's ("de"), or empty text
// for English.
std::string TranslationLanguage();

// `text` in the user's language.
std::string Tr(const char* text);

// The form of `singular`/`plural` that `count` takes in the user's language.
std::string TrPlural(const char* singular, const char* plural, unsigned long count);

// Only marks `text` for the catalog: for a text kept in a table and looked
// up with Tr where it is shown, or one that is also logged in English.
constexpr const char* TrLater(const char* text) {
    return text;
}

namespace detail {
std::string FormatVarargs(const char* pattern, ...);
inline const char* FormatArgument(const std::string& text) {
    return text.c_str();
}
template <typename T>
T FormatArgument(T value) {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, const char*>,
                  "FormatText fills in numbers and texts");
    return value;
}
}  // namespace detail

// printf for a translated pattern ("%s", "%d"; "%1$s", "%2$d" let a language
// change the order of what is filled in). Texts may be std::string.
template <typename... Arguments>
std::string FormatText(const std::string& pattern, const Arguments&... arguments) {
    return detail::FormatVarargs(pattern.c_str(), detail::FormatArgument(arguments)...);
}

}  // namespace quillmark
