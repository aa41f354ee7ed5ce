#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmark {

// The names a catalog or page of `language` may be found under, the most
// particular first: "de_DE.UTF-8@euro" -> {"de_DE@euro", "de_DE", "de"},
// "sr@latin" -> {"sr@latin", "sr"}, "fr" -> {"fr"}; none for empty text.
std::vector<std::string> LanguageForms(const std::string& language);

// The language to show the program in, chosen from the environment as the
// C library's message catalogs choose it (so the program and the toolkit's
// own dialogs agree): the locale of messages is the first set of LC_ALL,
// LC_MESSAGES and LANG; when it is unset, "C" or "POSIX", the texts are
// English and LANGUAGE is not read. Otherwise LANGUAGE, a list like
// "fr:de", names the languages in the user's order, else the locale does.
// Each is asked for by its LanguageForms: "de_DE.UTF-8" as "de_DE", then "de".
//
// Returns the first asked-for language that `available` says has a catalog,
// or empty text for English: when English comes first, nothing asked for is
// available, or nothing is asked.
std::string ChooseUserLanguage(const std::function<const char*(const char*)>& environment,
                               const std::function<bool(const std::string&)>& available);

}  // namespace quillmark
