/*
 * Compares just the leading scheme, so a shorter text simply fails to match.
 */
#include "maintenance/WebLink.h"

#include "util/TextUtility.h"

namespace quillmark {

bool IsWebLink(const std::string& href) {
    return CompareIgnoreCase(href.substr(0, 7), "http://") == 0 ||
           CompareIgnoreCase(href.substr(0, 8), "https://") == 0;
}

}  // namespace quillmark
