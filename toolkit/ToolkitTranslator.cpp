/*
 * Picks the user's language among those the program has a catalog for, then serves texts from the
 * catalogs. The constructor chooses the language, loads the catalogs through a FolderLoader and
 * installs the result for both the toolkit and the program; Translate and TranslatePlural then
 * look texts up with wxGetTranslation. With no language chosen they return the English text
 * without a lookup. Both installations are global to the process, and the destructor takes them
 * back, so one translator should live at a time.
 */
#include "toolkit/ToolkitTranslator.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/FileUtility.h"
#include "util/UserLanguage.h"

namespace quillmark {
namespace {

std::string CatalogPath(const std::string& folder, const std::string& language,
                        const std::string& domain) {
    return JoinPath(JoinPath(folder, ""), language + "/LC_MESSAGES/" + domain + ".mo");
}

// The toolkit's own loader looks in its installation prefix, which it asks
// of the application object; the catalogs are needed before there is one
// (the command line's messages), and in the program's folders too.
class FolderLoader : public wxTranslationsLoader {
public:
    explicit FolderLoader(std::vector<std::string> folders) : folders_(std::move(folders)) {}

    // The language form is the outer loop: an earlier form from LanguageForms found in the last
    // folder wins over a later form in the first folder. Within one form the folders' order
    // decides. Null tells the toolkit there is no such catalog; a catalog returned belongs to the
    // caller.
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override {
        const std::string name(domain.utf8_str());
        for (const std::string& form : LanguageForms(std::string(language.utf8_str()))) {
            for (const std::string& folder : folders_) {
                const std::string path = CatalogPath(folder, form, name);
                if (FileExists(path)) {
                    return wxMsgCatalog::CreateFromFile(wxString::FromUTF8(path), domain);
                }
            }
        }
        return nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override {
        wxArrayString languages;
        for (const std::string& language :
             AvailableIn(folders_, std::string(domain.utf8_str()))) {
            languages.Add(wxString::FromUTF8(language));
        }
        return languages;
    }

    // Lists the subfolders that really hold a catalog of the domain, each language once even when
    // several folders have it. It is static so that AvailableLanguages can use it without a
    // loader.
    static std::vector<std::string> AvailableIn(const std::vector<std::string>& folders,
                                                const std::string& domain) {
        std::vector<std::string> languages;
        for (const std::string& folder : folders) {
            std::error_code error;
            // The error code keeps a missing or unreadable folder from throwing: its loop ends and
            // the next folder is tried.
            for (std::filesystem::directory_iterator entry(folder, error), end;
                 !error && entry != end; entry.increment(error)) {
                const std::string language = entry->path().filename().u8string();
                if (FileExists(CatalogPath(folder, language, domain)) &&
                    std::find(languages.begin(), languages.end(), language) == languages.end()) {
                    languages.push_back(language);
                }
            }
        }
        // Directory entries come in no fixed order; sorting makes the result the same on each
        // call.
        std::sort(languages.begin(), languages.end());
        return languages;
    }

private:
    std::vector<std::string> folders_;
};

}  // namespace

ToolkitTranslator::ToolkitTranslator(std::vector<std::string> folders)
    : folders_(std::move(folders)) {
    // A few files looked for, not the folders listed: the system's holds a
    // folder for every language any program speaks.
    language_ = ChooseUserLanguage(
        [](const char* name) { return std::getenv(name); },
        [this](const std::string& language) {
            return std::any_of(folders_.begin(), folders_.end(), [&](const std::string& folder) {
                return FileExists(CatalogPath(folder, language, kDomain));
            });
        });
    // Raw pointers on purpose: the translations object owns its loader, and wxTranslations::Set
    // below takes over the translations object. Neither may be deleted here.
    auto* translations = new wxTranslations;
    translations->SetLoader(new FolderLoader(folders_));
    if (!language_.empty()) {
        translations->SetLanguage(wxString::FromUTF8(language_));
        // The stock labels: "wxstd-3.2" is this toolkit version's catalog.
        if (!translations->AddCatalog("wxstd-3.2")) {
            translations->AddCatalog("wxstd");
        }
        translations->AddCatalog(kDomain);
    }
    wxTranslations::Set(translations);
    SetTranslator(this);
}

ToolkitTranslator::~ToolkitTranslator() {
    // The program stops asking this object before the toolkit's translations are deleted by
    // Set(nullptr).
    SetTranslator(nullptr);
    wxTranslations::Set(nullptr);
}

std::vector<std::string> ToolkitTranslator::ProgramFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    // The link gives the executable's real place, whatever the working directory is. If it cannot
    // be read, only the system's folder is left.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::string beside = executable.parent_path().u8string();
        folders.push_back(JoinPath(beside, "locale/"));
        folders.push_back(JoinPath(beside, "../share/locale/"));
    }
    folders.push_back("/usr/share/locale/");
    return folders;
}

std::vector<std::string> ToolkitTranslator::AvailableLanguages(
    const std::vector<std::string>& folders) {
    return FolderLoader::AvailableIn(folders, kDomain);
}

std::string ToolkitTranslator::Translate(const char* text) const {
    if (language_.empty()) {
        return text;
    }
    // A text missing from the catalogs comes back unchanged. Keys and results are converted as
    // UTF-8 explicitly, so the locale's encoding plays no part.
    return std::string(wxGetTranslation(wxString::FromUTF8(text)).utf8_str());
}

std::string ToolkitTranslator::TranslatePlural(const char* singular, const char* plural,
                                               unsigned long count) const {
    if (language_.empty()) {
        // English rule: 1 takes the singular, 0 and 2 the plural. Otherwise the catalog's own rule
        // decides, and French takes its singular for 0. A "%d" in the text stays for the caller to
        // fill.
        return count == 1 ? singular : plural;
    }
    return std::string(wxGetTranslation(wxString::FromUTF8(singular),
                                        wxString::FromUTF8(plural), static_cast<unsigned>(count))
                           .utf8_str());
}

}  // namespace quillmark
