#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/ErrorReport.h"

namespace quillmark {

// What could not be stored, told where no box may wait for an answer: a line
// each on a terminal, one desktop notification, a remote call's answer; and
// the one box that an exit the user chose, or a remote call once answered,
// may still show. The errors are in the user's language, as their boxes say
// them.
class SaveFailures {
public:
    explicit SaveFailures(std::vector<ErrorReport> errors) : errors_(std::move(errors)) {}

    bool Empty() const { return errors_.empty(); }
    const std::vector<ErrorReport>& Errors() const { return errors_; }

    // One line per error, for stderr: "quillmark: <message> File: <path>;
    // Reason: <why>".
    std::vector<std::string> Lines() const;
    // Every error with its file and reason, a blank line between them: the
    // body of the notification and the text of a remote call's answer.
    std::string Listing() const;
    // The notification's title, and the box's message for several errors.
    static std::string Summary();
    // The box: a single error as its own box says it; several under the
    // summary, listed.
    std::string BoxMessage() const;
    std::string BoxDetail() const;

private:
    std::vector<ErrorReport> errors_;
};

}  // namespace quillmark
