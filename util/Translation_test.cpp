/*
 * Checks the lookup functions with and without a translator, and FormatText, with a small catalog
 * held in memory. The installed translator is global, so each test that depends on it sets it
 * first.
 */
#include "util/Translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillmark {
namespace {

// A German catalog of three texts, its plural by the German rule.
class SmallCatalog : public Translator {
public:
    std::string Translate(const char* text) const override {
        static const std::map<std::string, std::string> texts = {
            {"Activity %1$d of %2$d: %3$s", "%3$s (Aktivität %1$d von %2$d)"}};
        const auto found = texts.find(text);
        // A text not in the map comes back as its key, as the "Unknown" check expects.
        return found != texts.end() ? found->second : text;
    }
    // Ignores the keys; the count alone picks the form.
    std::string TranslatePlural(const char*, const char*, unsigned long count) const override {
        return count == 1 ? "%d Sitzung" : "%d Sitzungen";
    }
    std::string Language() const override {
        return "de";
    }
};

TEST(TranslationTest, WithoutACatalogTheEnglishTextsStand) {
    SetTranslator(nullptr);
    EXPECT_EQ("Untitled", Tr("Untitled"));
    EXPECT_EQ("%d session", TrPlural("%d session", "%d sessions", 1));
    EXPECT_EQ("%d sessions", TrPlural("%d session", "%d sessions", 0));
    EXPECT_EQ("%d sessions", TrPlural("%d session", "%d sessions", 2));
    EXPECT_EQ("", TranslationLanguage());
}

TEST(TranslationTest, TheInstalledCatalogAnswersAndMayReorderWhatIsFilledIn) {
    const SmallCatalog catalog;
    SetTranslator(&catalog);
    // The numbered places pick arguments by position, so the German pattern can put the third,
    // "Lesen", before 2 and 5.
    EXPECT_EQ("Lesen (Aktivität 2 von 5)",
              FormatText(Tr("Activity %1$d of %2$d: %3$s"), 2, 5, std::string("Lesen")));
    EXPECT_EQ("3 Sitzungen", FormatText(TrPlural("%d session", "%d sessions", 3), 3));
    EXPECT_EQ("Unknown", Tr("Unknown"));
    EXPECT_EQ("de", TranslationLanguage());
    // The catalog is a local variable, so it is uninstalled before it goes out of scope.
    SetTranslator(nullptr);
}

TEST(TranslationTest, FormatTextFillsInLongTextsWhole) {
    // Long enough that a small fixed buffer would cut it; the result has 5002 characters.
    const std::string name(5000, 'x');
    EXPECT_EQ("<" + name + ">", FormatText("<%s>", name));
    // The length is 0 here, so the writing pass is skipped.
    EXPECT_EQ("", FormatText(""));
    EXPECT_EQ("100 %", FormatText("%d %%", 100));
}

}  // namespace
}  // namespace quillmark
