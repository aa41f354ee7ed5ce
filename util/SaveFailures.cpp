/*
 * Words a list of save errors for the places that report them. Lines flattens each error for a
 * terminal, and Listing keeps the line breaks for a longer text. BoxMessage and BoxDetail make the
 * same test for a single error, so the two halves of a box match.
 */
#include "util/SaveFailures.h"

#include "util/Translation.h"

namespace quillmark {

namespace {

std::string Block(const ErrorReport& error) {
    return error.detail.empty() ? error.message : error.message + "\n" + error.detail;
}

// The detail's lines ("File: …", "Reason: …") joined on one line.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += "; ";
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::vector<std::string> SaveFailures::Lines() const {
    std::vector<std::string> lines;
    for (const ErrorReport& error : errors_) {
        // The message is flattened too, so a line break in it cannot split the entry.
        std::string line = "quillmark: " + OneLine(error.message);
        if (!error.detail.empty()) {
            line += " " + OneLine(error.detail);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string SaveFailures::Listing() const {
    std::string listing;
    for (const ErrorReport& error : errors_) {
        // The separator goes in only once there is text, so the listing never starts with a blank
        // line.
        listing += (listing.empty() ? "" : "\n\n") + Block(error);
    }
    return listing;
}

std::string SaveFailures::Summary() { return Tr("Some of your data could not be saved."); }

std::string SaveFailures::BoxMessage() const {
    // An empty list also gets the summary, so callers ask Empty() first.
    return errors_.size() == 1 ? errors_.front().message : Summary();
}

std::string SaveFailures::BoxDetail() const {
    return errors_.size() == 1 ? errors_.front().detail : Listing();
}

}  // namespace quillmark
