/*
 * Finds where UTF-8 text may be cut and breaks it into lines that a measurer reports as narrower
 * than a limit. CharacterBoundaries decodes the text once into ascending byte offsets. WrapText
 * fills each line with whole words, measuring ever longer ranges from the line's start, and falls
 * back on those offsets when a line's first word is too wide.
 */
#include "display/TextWrap.h"

#include <algorithm>
#include <cstdint>

namespace quillmark {

namespace {

// A line feed counts as a plain space here, so it allows a break but does not force one.
constexpr const char* kSpaces = " \t\n\r";

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point at `offset` and the offset after it; a byte that starts no
// well-formed sequence reads as U+FFFD, one byte long.
std::uint32_t Decode(const std::string& text, std::size_t offset, std::size_t& next) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    std::uint32_t value = lead;
    // The lead byte gives the length and the top bits of the value. For C3 A9 the lead leaves 3,
    // and (3 << 6) | 0x29 makes U+00E9.
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        // Bytes from 0xF8 up also land here and get length 1, so they read as U+FFFD below.
        length = lead < 0xF0 ? 3 : 1;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1F;
    }
    if (length == 1) {
        next = offset + 1;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // Checked before the loop so that it cannot read past the end. Only one byte is consumed;
    // CharacterBoundaries then skips the continuation bytes left over.
    if (offset + length > text.size()) {
        next = offset + 1;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!Continues(byte)) {
            next = offset + 1;
            return 0xFFFD;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    next = offset + length;
    return value;
}

// Joins on both sides: JoinsThePrevious ties it to what is before, and CharacterBoundaries ties
// the next code point to it through previous.
constexpr std::uint32_t kZeroWidthJoiner = 0x200D;

bool IsRegionalIndicator(std::uint32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Marks, selectors, modifiers and tags that belong to the code point before.
bool JoinsThePrevious(std::uint32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || c == kZeroWidthJoiner;
}

std::size_t SkipSpaces(const std::string& text, std::size_t offset) {
    const std::size_t found = text.find_first_not_of(kSpaces, offset);
    return found == std::string::npos ? text.size() : found;
}

std::size_t WordEnd(const std::string& text, std::size_t offset) {
    const std::size_t found = text.find_first_of(kSpaces, offset);
    return found == std::string::npos ? text.size() : found;
}

}  // namespace

std::vector<std::size_t> CharacterBoundaries(const std::string& text) {
    std::vector<std::size_t> boundaries{0};
    std::uint32_t previous = 0;
    bool unpairedFlag = false;  // a regional indicator waiting for its second
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (Continues(static_cast<unsigned char>(text[offset]))) {
            ++offset;  // a stray continuation byte stays with what is before it
            continue;
        }
        std::size_t next = offset;
        const std::uint32_t c = Decode(text, offset, next);
        // Offset 0 is already in the list, so the first code point never counts as joined, even if
        // it is a lone mark.
        const bool joins = offset > 0 && (JoinsThePrevious(c) || previous == kZeroWidthJoiner ||
                                          (IsRegionalIndicator(c) && unpairedFlag));
        if (offset > 0 && !joins) {
            boundaries.push_back(offset);
        }
        // The second letter of a pair clears the flag, so a third starts a new character: three
        // four-byte letters give 0, 8 and 12.
        unpairedFlag = IsRegionalIndicator(c) && !(joins && unpairedFlag);
        previous = c;
        offset = next;
    }
    if (!text.empty()) {
        boundaries.push_back(text.size());
    }
    return boundaries;
}

std::vector<std::string> WrapText(TextMeasurer& measurer, const std::string& text,
                                  const std::string& face, int size, int maxWidth,
                                  std::size_t maxLines) {
    auto fits = [&](std::size_t from, std::size_t to) {
        return measurer.Measure(size, face, text.substr(from, to - from)).width < maxWidth;
    };
    const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
    std::vector<std::string> lines;
    std::size_t start = SkipSpaces(text, 0);
    while (start < text.size() && lines.size() <= maxLines) {
        std::size_t end = start;
        for (std::size_t word = start; word < text.size(); word = SkipSpaces(text, end)) {
            const std::size_t wordEnd = WordEnd(text, word);
            if (!fits(start, wordEnd)) {
                break;
            }
            end = wordEnd;
        }
        if (end == start) {
            // Not even the first word fits: as many of its characters as do,
            // at least one. Widths grow with the characters taken.
            const std::size_t wordEnd = WordEnd(text, start);
            // The candidates are the boundaries after start up to the word's end. There is at
            // least one boundary past start, because the list ends with the text's size.
            auto first = std::upper_bound(boundaries.begin(), boundaries.end(), start);
            auto last = std::upper_bound(first, boundaries.end(), wordEnd);
            // Taken without measuring, so each line moves forward and the outer loop ends even
            // when no character fits.
            end = *first;
            // Binary search for the last boundary that fits. With 12 one-byte letters and room for
            // 5, it tries 7, 4, 6 and 5, and end stays at 5.
            while (first != last) {
                const auto middle = first + (last - first) / 2;
                if (fits(start, *middle)) {
                    end = *middle;
                    first = middle + 1;
                } else {
                    last = middle;
                }
            }
        }
        lines.push_back(text.substr(start, end - start));
        start = SkipSpaces(text, end);
    }
    return lines;
}

}  // namespace quillmark
