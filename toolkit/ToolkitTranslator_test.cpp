/*
 * Tests the translator with real catalogs, through the program's Tr functions and the toolkit's
 * _() alike. Each test sets the language environment first and constructs the translator after it,
 * because the language is chosen only in the constructor.
 */
#include "toolkit/ToolkitTranslator.h"

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/string.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/ScopedLanguage.h"
#include "tests/TempDir.h"
#include "util/FileUtility.h"

namespace quillmark {
namespace {

// Catalogs compiled from the fixtures by the build, in a folder laid out as
// "<language>/LC_MESSAGES/quillmark.mo".
const std::string kCatalogs = QUILLMARK_TEST_CATALOGS;

TEST(ToolkitTranslatorTest, ShowsTheCatalogOfTheUsersLanguage) {
    struct Case {
        const char* language;
        const char* locale;
        const char* chosen;
        const char* viewer;
        const char* none;  // the plural for 0
    };
    // With the language list empty the locale decides, and de_AT finds the "de" catalog. "es:fr"
    // passes over Spanish, which has no catalog here, and takes French. The C locale leaves the
    // texts English even though "de" is asked for.
    const Case cases[] = {
        {"de", "de_DE.UTF-8", "de", "Sitzungsansicht", "0 Sitzungen"},
        {"fr", "fr_FR.UTF-8", "fr", "Visionneuse de sessions", "0 session"},
        {"", "de_AT.UTF-8", "de", "Sitzungsansicht", "0 Sitzungen"},
        {"es:fr", "es_ES.UTF-8", "fr", "Visionneuse de sessions", "0 session"},
        {"es", "es_ES.UTF-8", "", "Session Viewer", "0 sessions"},
        {"de", "C.UTF-8", "", "Session Viewer", "0 sessions"},
    };
    for (const Case& c : cases) {
        const testing::ScopedLanguage language(c.language, c.locale);
        // Destroyed before the environment is restored, at the end of each pass, so every case
        // starts with no translator installed.
        const ToolkitTranslator translator({kCatalogs});
        SCOPED_TRACE(std::string(c.language) + " " + c.locale);
        EXPECT_EQ(c.chosen, translator.Language());
        EXPECT_EQ(c.chosen, TranslationLanguage());
        EXPECT_EQ(c.viewer, Tr("Session Viewer"));
        EXPECT_EQ(c.viewer, std::string(_("Session Viewer").utf8_str()));
        // Zero tells the plural rules apart: French uses the singular form for it, German and
        // English the plural.
        EXPECT_EQ(c.none, FormatText(TrPlural("%d session", "%d sessions", 0), 0));
        // A text without a translation comes back as it was given.
        EXPECT_EQ("Unknown", Tr("Unknown"));
    }
    EXPECT_EQ("", TranslationLanguage()) << "a translator ended is no longer asked";
    EXPECT_EQ("Session Viewer", Tr("Session Viewer"));
}

TEST(ToolkitTranslatorTest, KeysPastAsciiAndTheToolkitsStockLabelsAreFound) {
    const testing::ScopedLanguage language("de", "de_DE.UTF-8");
    const ToolkitTranslator translator({kCatalogs, "/usr/share/locale/"});
    // The toolkit's own catalog (package wx3.2-i18n) names the stock buttons.
    EXPECT_EQ("Ab&brechen", std::string(_("&Cancel").utf8_str()));
    // The en dash takes several bytes in UTF-8, so this key is found only if it is converted as
    // UTF-8 on the way to the catalog.
    EXPECT_EQ("Von – bis", Tr("From – to"));
    EXPECT_EQ("1 Sitzung", FormatText(TrPlural("%d session", "%d sessions", 1), 1));
    EXPECT_EQ("2 Sitzungen", FormatText(TrPlural("%d session", "%d sessions", 2), 2));
}

TEST(ToolkitTranslatorTest, MissingAndEmptyFoldersAreSkipped) {
    testing::TempDir dir;
    const testing::ScopedLanguage language("fr", "fr_FR.UTF-8");
    // The absent folder stands before the real one on purpose: failing to find it must not end the
    // search.
    const ToolkitTranslator translator({dir.File("absent"), kCatalogs, dir.Path()});
    EXPECT_EQ("fr", translator.Language());
    EXPECT_EQ("Visionneuse de sessions", Tr("Session Viewer"));
    // The names come back sorted, so the expected order does not depend on the file system.
    EXPECT_EQ((std::vector<std::string>{"de", "fr"}),
              ToolkitTranslator::AvailableLanguages({dir.Path(), kCatalogs}));
}

}  // namespace
}  // namespace quillmark
