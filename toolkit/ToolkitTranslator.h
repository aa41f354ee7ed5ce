#pragma once

#include <string>
#include <vector>

#include "util/Translation.h"

namespace quillmark {

// The program's texts in the user's language through the toolkit's
// catalogs: the program's own ("quillmark") and the toolkit's, whose stock
// labels ("Cancel", "OK") the dialogs show. Both are gettext catalogs,
// "<folder>/<language>/LC_MESSAGES/<domain>.mo", found in the given folders
// in order. The language is chosen from the environment (ChooseUserLanguage)
// among those the program has a catalog for; with none, the texts stay
// English. Made once at start, before anything is shown or printed, and
// installed as the toolkit's translations and as the program's Translator.
class ToolkitTranslator : public Translator {
public:
    static constexpr const char* kDomain = "quillmark";

    explicit ToolkitTranslator(std::vector<std::string> folders);
    ~ToolkitTranslator() override;
    ToolkitTranslator(const ToolkitTranslator&) = delete;
    ToolkitTranslator& operator=(const ToolkitTranslator&) = delete;

    // The folders the program looks in: "locale/" beside the executable (a
    // build), "../share/locale/" beside it (an installation), then the
    // system's, where the toolkit's own catalogs are.
    static std::vector<std::string> ProgramFolders();

    // The languages the program has a catalog for in `folders`.
    static std::vector<std::string> AvailableLanguages(const std::vector<std::string>& folders);

    std::string Translate(const char* text) const override;
    std::string TranslatePlural(const char* singular, const char* plural,
                                unsigned long count) const override;
    std::string Language() const override { return language_; }

private:
    std::vector<std::string> folders_;
    std::string language_;
};

}  // namespace quillmark
