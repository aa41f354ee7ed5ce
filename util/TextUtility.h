#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Text, number and boolean forms shared by every part of the program. Model
// text is 8-bit UTF-8; none of these functions throws.
namespace quillmark {

// Copy of `text` without the leading and trailing bytes that occur in `set`.
std::string Trim(const std::string& text, const std::string& set);

// Copy with the ASCII letters A to Z lowered; every other byte unchanged.
std::string ToLower(const std::string& text);

// Compares ToLower of both texts byte by byte as unsigned values: 0 when
// equal, -1 when `a` sorts first, 1 otherwise.
int CompareIgnoreCase(const std::string& a, const std::string& b);

// Number of UTF-8 characters (code points): every byte that does not continue
// a character counts, so broken sequences never count twice.
std::size_t CountCodePoints(const std::string& text);

// The first `count` characters of UTF-8 text, never cut inside a character;
// the whole text when it holds no more than `count`.
std::string CutToCodePoints(const std::string& text, std::size_t count);

// `text` as valid UTF-8 for whatever takes only that (the session bus, the
// toolkit, the accessibility bus): each ill-formed piece (a stray or missing
// continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF,
// a sequence cut short by the end) becomes one U+FFFD, as many as the
// Unicode standard's "maximal subparts" give, and so does each NUL byte,
// which a C string would cut at and the bus refuses. Valid text comes back
// unchanged. Stored texts keep their bytes: this is for what leaves the
// program.
std::string ToValidUtf8(const std::string& text);

// Replaces every occurrence of `pattern`, searching again from the start after
// each replacement (so "//" -> "/" collapses whole runs). Returns `text`
// unchanged when `replacement` contains `pattern` (an empty pattern counts as
// contained), since the loop would never end, and likewise when the
// replacements keep forming new occurrences beyond 64 moves per character of
// `text` (such rewrites grow without end or exponentially).
std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);

// Converts wide text (one code point per wchar_t) to UTF-8. On a value that is
// no Unicode scalar value, stores empty text and returns false.
bool WideToNarrow(const std::wstring& wide, std::string& narrow);

std::string IntToText(std::int32_t value);

// Fixed-point text with exactly `digits` digits after a "." point, whatever
// the process's locale.
std::string FloatToText(int digits, float value);

// The C library's atoi/atof rules: leading blanks, optional sign, digits up
// to the first other character; 0 when there are none. Out-of-range integers
// saturate rather than invoke undefined behaviour.
std::int32_t TextToInt(const std::string& text);
// strtod's parse in the "C" locale, whatever the process's locale.
double TextToFloat(const std::string& text);

std::string BoolToText(bool value);

}  // namespace quillmark
