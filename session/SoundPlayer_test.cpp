/*
 * Tests the player against a fake backend that logs each call as text, such as "play <path> #1" or
 * "cancel #1". The fixture builds a new player for each test, so ids start at 1 every time.
 * Comparing whole logs checks the order of calls as well as their contents: a cancel has to come
 * before the play that replaces it.
 */
#include "session/SoundPlayer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/FakeSoundBackend.h"

namespace quillmark {
namespace {

using Calls = std::vector<std::string>;
using testing::FakeSoundBackend;

class SoundPlayerTest : public ::testing::Test {
protected:
    // Declared before player_ because members are initialized in that order and player_ takes this
    // pointer over. The raw pointer stays usable for as long as player_ lives.
    FakeSoundBackend* backend_ = new FakeSoundBackend;  // owned by player_
    SoundPlayer player_{"/opt/quillmark/data/", std::unique_ptr<SoundBackend>(backend_)};
};

TEST_F(SoundPlayerTest, EachEffectPlaysItsFile) {
    const struct {
        SoundEffect effect;
        const char* file;
    } cases[] = {
        {SoundEffect::Start, "snd_start.wav"},
        {SoundEffect::Stop, "snd_stop.wav"},
        {SoundEffect::Complete, "snd_complete.wav"},
        {SoundEffect::Next, "snd_next.wav"},
        {SoundEffect::Previous, "snd_previous.wav"},
        {SoundEffect::MarkCompleted, "snd_markcompleted.wav"},
    };
    for (const auto& c : cases) {
        backend_->calls.clear();
        EXPECT_TRUE(player_.Play(c.effect)) << c.file;
        ASSERT_FALSE(backend_->calls.empty()) << c.file;
        // From the second case on, the log holds a cancel first and the play last, so the last
        // entry is the one to check. The id after " #" grows with each case and is cut off before
        // comparing.
        const std::string played = backend_->calls.back();
        EXPECT_EQ("play /opt/quillmark/data/" + std::string(c.file),
                  played.substr(0, played.find(" #")));
    }
}

// Stop then Complete in one step, as at the natural end of a session: the
// first sound is cut off so the second is the one heard.
TEST_F(SoundPlayerTest, NewSoundReplacesThePrevious) {
    EXPECT_TRUE(player_.Play(SoundEffect::Stop));
    EXPECT_TRUE(player_.Play(SoundEffect::Complete));
    EXPECT_EQ(Calls({"play /opt/quillmark/data/snd_stop.wav #1", "cancel #1",
                     "play /opt/quillmark/data/snd_complete.wav #2"}),
              backend_->calls);
}

TEST_F(SoundPlayerTest, ValueWithoutFilePlaysAndCancelsNothing) {
    ASSERT_TRUE(player_.Play(SoundEffect::Next));
    backend_->calls.clear();
    // One past the last effect, one before the first, and one far outside.
    for (const int value : {6, -1, 1000}) {
        EXPECT_FALSE(player_.Play(static_cast<SoundEffect>(value))) << value;
        EXPECT_EQ("", GetSoundFileName(static_cast<SoundEffect>(value))) << value;
    }
    EXPECT_EQ(Calls(), backend_->calls);  // the Next sound plays on
}

// The refused sound still used up id 1, so the next Play cancels #1 and goes out as #2.
TEST_F(SoundPlayerTest, RefusedSoundReturnsFalseAndIsStillCancelledLater) {
    backend_->accept = false;
    EXPECT_FALSE(player_.Play(SoundEffect::Start));
    backend_->accept = true;
    EXPECT_TRUE(player_.Play(SoundEffect::Stop));
    EXPECT_EQ(Calls({"play /opt/quillmark/data/snd_start.wav #1", "cancel #1",
                     "play /opt/quillmark/data/snd_stop.wav #2"}),
              backend_->calls);
}

TEST(SoundPlayerSetupTest, NoBackendThrowsTheStartUpMessage) {
    try {
        SoundPlayer player("data/", nullptr);
        // Reached only if the constructor returned normally.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Unable to initialize sound files.", error.what());
    }
}

}  // namespace
}  // namespace quillmark
