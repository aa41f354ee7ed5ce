/*
 * Checks the stored text form of a sound choice, the volume curve and the table of desktop sounds.
 * The first two tests walk tables of cases and print the failing input with a mismatch; the third
 * compares the entries of GetThemeSounds with one another. The functions tested work on plain
 * values, so no settings object or sound service is set up.
 */
#include "session/SoundChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

TEST(SoundChoiceTest, StoredTextReadsBackAsTheChoiceItWasWrittenFrom) {
    using Source = SoundChoice::Source;
    const struct Case {
        std::string text;
        Source source;
        std::string name;
        std::string written;  // what the choice read is written as
    } cases[] = {
        {"", Source::Own, "", ""},
        {"none", Source::None, "", "none"},
        {"theme:bell", Source::Theme, "bell", "theme:bell"},
        {"file:/home/ann/gong.flac", Source::File, "/home/ann/gong.flac", "file:/home/ann/gong.flac"},
        // Only the first colon separates: paths and ids may hold more.
        {"file:/home/ann/a:b theme:c.ogg", Source::File, "/home/ann/a:b theme:c.ogg",
         "file:/home/ann/a:b theme:c.ogg"},
        // Written by a later program, or by hand: the own sound, not silence.
        {"chime", Source::Own, "", ""},
        {"theme:", Source::Own, "", ""},
        {"file:", Source::Own, "", ""},
        {"NONE", Source::Own, "", ""},
    };
    for (const Case& c : cases) {
        const SoundChoice choice = SoundChoice::FromText(c.text);
        EXPECT_EQ(c.source, choice.source) << c.text;
        EXPECT_EQ(c.name, choice.name) << c.text;
        // Compared with `written` rather than `text`, because an unknown form such as "chime" is
        // not kept: it comes back as the text of the own sound.
        EXPECT_EQ(c.written, choice.ToText()) << c.text;
    }
}

TEST(SoundChoiceTest, VolumeIsCubicInPercentWithFullVolumeAsRecorded) {
    const struct Case {
        int percent;
        double decibels;
    } cases[] = {
        {100, 0.0}, {50, -18.0618}, {10, -60.0}, {1, -120.0},
        {250, 0.0},  // clamped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.decibels, VolumeDecibels(c.percent), 0.001) << c.percent;
    }
    // Louder never sounds softer.
    for (int percent = 2; percent <= 100; ++percent) {
        // The loop starts at 2 because 0 is clamped to 1, so the volumes for 1 and 0 are equal and
        // a strict comparison would fail.
        EXPECT_GT(VolumeDecibels(percent), VolumeDecibels(percent - 1)) << percent;
    }
}

TEST(SoundChoiceTest, EachOfferedThemeSoundHasAnIdAndANameOfItsOwn) {
    const auto& sounds = GetThemeSounds();
    ASSERT_FALSE(sounds.empty());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_NE(std::string(), sounds[i].eventId);
        // Comparing each entry with those before it covers every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_STRNE(sounds[i].eventId, sounds[j].eventId);
            EXPECT_STRNE(sounds[i].name, sounds[j].name);
        }
    }
}

}  // namespace
}  // namespace quillmark
