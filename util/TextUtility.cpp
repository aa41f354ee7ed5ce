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

namespace {

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed sequence that `lead` begins and the range
// its second byte must fall in (Unicode, table 3-7); 0 for a byte that begins
// none. The third and fourth bytes are any continuation byte.
struct SequenceForm {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

SequenceForm FormOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};  // below is overlong
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};  // above are the surrogates
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};  // below is overlong
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};  // above is beyond U+10FFFF
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    return {0, 0, 0};
}

// The bytes of the well-formed sequence at `start`, or 0 with `taken` set
// to the bytes of the ill-formed piece there (at least one).
std::size_t WellFormedAt(const std::string& text, std::size_t start, std::size_t& taken) {
    const auto lead = static_cast<unsigned char>(text[start]);
    taken = 1;
    if (lead < 0x80) {
        return lead == 0 ? 0 : 1;
    }
    const SequenceForm form = FormOf(lead);
    if (form.length == 0) {
        return 0;
    }
    for (std::size_t k = 1; k < form.length; ++k) {
        if (start + k >= text.size()) {
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[start + k]);
        const unsigned char low = k == 1 ? form.secondLow : 0x80;
        const unsigned char high = k == 1 ? form.secondHigh : 0xBF;
        if (byte < low || byte > high) {
            return 0;
        }
        taken = k + 1;
    }
    return form.length;
}

}  // namespace

std::string ToValidUtf8(const std::string& text) {
    std::string valid;
    valid.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t taken = 0;
        if (const std::size_t length = WellFormedAt(text, i, taken); length != 0) {
            valid.append(text, i, length);
            i += length;
        } else {
            valid += kReplacementCharacter;
            i += taken;
        }
    }
    return valid;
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
