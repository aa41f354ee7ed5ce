#include "util/TextUtility.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quillmark {

namespace {

// The "C" locale for this thread while it lives. Numbers in stored and
// shown texts always use a "." even when the toolkit has taken the user's
// locale, which may write and read a decimal comma.
class CNumericLocale {
public:
    CNumericLocale() {
        // Made once and kept for the life of the process.
        static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
        c_ = c;
        if (c_ != nullptr) {
            previous_ = ::uselocale(c_);
        }
    }
    ~CNumericLocale() {
        if (c_ != nullptr) {
            ::uselocale(previous_);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace

std::string Trim(const std::string& text, const std::string& set) {
    const auto first = text.find_first_not_of(set);
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

std::string ToLower(const std::string& text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

int CompareIgnoreCase(const std::string& a, const std::string& b) {
    const std::string la = ToLower(a);
    const std::string lb = ToLower(b);
    const std::size_t common = std::min(la.size(), lb.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(la[i]);
        const auto cb = static_cast<unsigned char>(lb[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (la.size() == lb.size()) {
        return 0;
    }
    return la.size() < lb.size() ? -1 : 1;
}

namespace {

bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t CountCodePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !ContinuesCharacter(c); }));
}

std::string CutToCodePoints(const std::string& text, std::size_t count) {
    std::size_t started = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!ContinuesCharacter(text[i]) && started++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
    if (pattern.empty() || replacement.find(pattern) != std::string::npos) {
        return text;
    }
    // Characters move one by one from `pending` (a stack: back() comes next)
    // to `done`, which never holds the pattern. All occurrences have the same
    // length, so the first time `done` ends with the pattern is the leftmost
    // occurrence in the whole text: replacing it and pushing the replacement
    // back to be scanned again is exactly "search from the start, replace the
    // first, repeat", at a cost per replacement of the replacement's length.
    std::string done;
    done.reserve(text.size());
    std::string pending(text.rbegin(), text.rend());
    // Some pattern/replacement pairs keep forming new occurrences, growing
    // without end or exponentially; the texts this program rewrites settle
    // within a few moves per character, so such a rewrite gives up instead.
    const std::size_t moveLimit = 64 * (text.size() + 1);
    std::size_t moves = 0;
    while (!pending.empty()) {
        if (++moves > moveLimit) {
            return text;
        }
        done += pending.back();
        pending.pop_back();
        if (done.size() >= pattern.size() && done.back() == pattern.back() &&
            done.compare(done.size() - pattern.size(), pattern.size(), pattern) == 0) {
            done.resize(done.size() - pattern.size());
            pending.append(replacement.rbegin(), replacement.rend());
        }
    }
    return done;
}

namespace {

bool AppendUtf8(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

}  // namespace

bool WideToNarrow(const std::wstring& wide, std::string& narrow) {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        if (wc < 0 || !AppendUtf8(static_cast<char32_t>(wc), out)) {
            narrow.clear();
            return false;
        }
    }
    narrow = std::move(out);
    return true;
}

std::string IntToText(std::int32_t value) { return std::to_string(value); }

std::string FloatToText(int digits, float value) {
    if (digits < 0) {
        digits = 0;
    }
    const CNumericLocale c;
    char buffer[512];
    const int written =
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
    if (written < 0) {
        return std::string();
    }
    if (static_cast<std::size_t>(written) < sizeof buffer) {
        return std::string(buffer, static_cast<std::size_t>(written));
    }
    std::string large(static_cast<std::size_t>(written) + 1, '\0');
    std::snprintf(large.data(), large.size(), "%.*f", digits, static_cast<double>(value));
    large.resize(static_cast<std::size_t>(written));
    return large;
}

std::int32_t TextToInt(const std::string& text) {
    // strtol gives atoi's parse with defined behaviour on overflow.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

double TextToFloat(const std::string& text) {
    const CNumericLocale c;
    return std::strtod(text.c_str(), nullptr);
}

std::string BoolToText(bool value) { return value ? "true" : "false"; }

}  // namespace quillmark
