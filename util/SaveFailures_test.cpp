/*
 * Checks the texts SaveFailures builds from three sample errors, two with a two-line detail and
 * one with none. The expected strings are written out in full, so a changed separator, space or
 * line break shows up as a failure.
 */
#include "util/SaveFailures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmark {
namespace {

const ErrorReport kSession{"Unable to save session data.",
                           "File: /d/Content.sdb\nReason: database or disk is full"};
const ErrorReport kSettings{"Unable to save application settings.",
                            "File: /d/Settings.xml\nReason: No space left on device"};
// Without a detail, its terminal line must end at the message with no space after it, and its
// listing entry must have no line break after it.
const ErrorReport kBare{"Unable to save application data.", ""};

TEST(SaveFailuresTest, EachErrorIsOneLineWithItsFileAndReason) {
    const SaveFailures failures({kSession, kSettings, kBare});
    EXPECT_EQ((std::vector<std::string>{
                  "quillmark: Unable to save session data. File: /d/Content.sdb; Reason: "
                  "database or disk is full",
                  "quillmark: Unable to save application settings. File: /d/Settings.xml; "
                  "Reason: No space left on device",
                  "quillmark: Unable to save application data."}),
              failures.Lines());
}

TEST(SaveFailuresTest, OneErrorIsBoxedAsItsOwnBoxSeveralUnderTheSummary) {
    const SaveFailures one({kSession});
    EXPECT_EQ(kSession.message, one.BoxMessage());
    EXPECT_EQ(kSession.detail, one.BoxDetail());

    // The same list is checked through Listing and BoxDetail, which must agree once there is more
    // than one error. The English summary is expected because this test installs no translation.
    const SaveFailures several({kSession, kSettings, kBare});
    const std::string listing =
        "Unable to save session data.\nFile: /d/Content.sdb\nReason: database or disk is full"
        "\n\nUnable to save application settings.\nFile: /d/Settings.xml\nReason: No space "
        "left on device\n\nUnable to save application data.";
    EXPECT_EQ(listing, several.Listing());
    EXPECT_EQ("Some of your data could not be saved.", several.BoxMessage());
    EXPECT_EQ(listing, several.BoxDetail());
    EXPECT_TRUE(SaveFailures({}).Empty());
}

}  // namespace
}  // namespace quillmark
