#pragma once

#include <map>
#include <string>
#include <utility>

#include "util/Translation.h"

namespace quillmark::testing {

// A language made of a table of texts, installed as the program's
// translator while the object lives; a text not in the table stays English.
class TableTranslator : public Translator {
public:
    explicit TableTranslator(std::map<std::string, std::string> texts)
        : texts_(std::move(texts)), language_("xx") {
        SetTranslator(this);
    }
    // Only a language, every text English: for what follows the language alone.
    static TableTranslator OfLanguage(std::string language) {
        return TableTranslator(LanguageAlone{}, std::move(language));
    }
    ~TableTranslator() override { SetTranslator(nullptr); }
    TableTranslator(const TableTranslator&) = delete;
    TableTranslator& operator=(const TableTranslator&) = delete;

    std::string Translate(const char* text) const override {
        const auto found = texts_.find(text);
        return found != texts_.end() ? found->second : text;
    }
    std::string TranslatePlural(const char* singular, const char* plural,
                                unsigned long count) const override {
        return Translate(count == 1 ? singular : plural);
    }
    std::string Language() const override { return language_; }

private:
    struct LanguageAlone {};
    TableTranslator(LanguageAlone, std::string language) : language_(std::move(language)) {
        SetTranslator(this);
    }

    std::map<std::string, std::string> texts_;
    std::string language_;
};

}  // namespace quillmark::testing
