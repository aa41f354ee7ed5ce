/*
 * Checks what SoundPlayer asks of its backend, using a fake that records each call as a line of
 * text. Most tests compare the whole record, so a missing, extra or misplaced cancel fails as
 * surely as a wrong file. The number after "#" is the playback id, which shows that a cancel names
 * the sound started before it. The last test covers construction without a backend.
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

// The player's initializer wraps the pointer in `backend_`, and members are built in declaration
// order, so `backend_` has to stay first. The test framework makes a new fixture for each test,
// which is why ids start at 1 in each.
class SoundPlayerTest : public ::testing::Test {
protected:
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
        {SoundEffect::Warning, "snd_warning.wav"},
    };
    for (const auto& c : cases) {
        backend_->calls.clear();
        EXPECT_TRUE(player_.Play(c.effect)) << c.file;
        ASSERT_FALSE(backend_->calls.empty()) << c.file;
        // From the second effect on, Play records a cancel before the play, so the play is the
        // last entry.
        const std::string played = backend_->calls.back();
        // Ids rise through the loop, so the text from " #" onwards is cut off before comparing.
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
    // 7 is StartReminder, which has no file; -1 and 1000 lie outside the enumeration and are
    // likewise not found in the path map.
    for (const int value : {7, -1, 1000}) {
        EXPECT_FALSE(player_.Play(static_cast<SoundEffect>(value))) << value;
        EXPECT_EQ("", GetSoundFileName(static_cast<SoundEffect>(value))) << value;
    }
    EXPECT_EQ(Calls(), backend_->calls);  // the Next sound plays on
}

// What each choice plays, and at what volume; nothing to play (none, 0 %,
// an event without a file of its own) cancels nothing either.
TEST_F(SoundPlayerTest, EachChoicePlaysWhatItNamesAtTheVolumeChosen) {
    // An empty `calls` also means that Play must return false. The expected -18.1 dB is 60 *
    // log10(0.5) to one decimal, and -120.0 dB is 60 * log10(0.01).
    const struct Case {
        const char* name;
        SoundEffect effect;
        SoundChoice choice;
        int volume;
        Calls calls;
    } cases[] = {
        {"own", SoundEffect::Complete, SoundChoice::Own(), 100,
         {"play /opt/quillmark/data/snd_complete.wav #1"}},
        {"theme", SoundEffect::Complete, SoundChoice::Theme("alarm-clock-elapsed"), 100,
         {"play theme alarm-clock-elapsed #1"}},
        {"file", SoundEffect::Next, SoundChoice::File("/home/ann/gong.flac"), 100,
         {"play /home/ann/gong.flac #1"}},
        {"none", SoundEffect::Start, SoundChoice::None(), 100, {}},
        {"own at half volume", SoundEffect::Stop, SoundChoice::Own(), 50,
         {"play /opt/quillmark/data/snd_stop.wav #1 at -18.1 dB"}},
        {"theme at the softest", SoundEffect::Start, SoundChoice::Theme("bell"), 1,
         {"play theme bell #1 at -120.0 dB"}},
        {"silent", SoundEffect::Start, SoundChoice::Theme("bell"), 0, {}},
        {"silent file", SoundEffect::Start, SoundChoice::File("/home/ann/gong.flac"), 0, {}},
        {"an event without a file of its own", SoundEffect::StartReminder, SoundChoice::Own(), 100, {}},
        {"a theme's sound for it", SoundEffect::StartReminder, SoundChoice::Theme("bell"), 100,
         {"play theme bell #1"}},
    };
    for (const Case& c : cases) {
        // A new player for each case keeps the expected id at 1 and keeps out cancels of an
        // earlier case's sound. The raw pointer stays valid until the player that owns the backend
        // goes at the end of the loop body.
        auto* backend = new FakeSoundBackend;
        SoundPlayer player("/opt/quillmark/data/", std::unique_ptr<SoundBackend>(backend));
        EXPECT_EQ(!c.calls.empty(), player.Play(c.effect, c.choice, c.volume)) << c.name;
        EXPECT_EQ(c.calls, backend->calls) << c.name;
    }
}

TEST_F(SoundPlayerTest, NothingToPlayLeavesTheSoundBeforePlaying) {
    ASSERT_TRUE(player_.Play(SoundEffect::Next));
    // None returns from inside Play's switch and volume 0 from the check after it, both ahead of
    // the cancel.
    EXPECT_FALSE(player_.Play(SoundEffect::Complete, SoundChoice::None()));
    EXPECT_FALSE(player_.Play(SoundEffect::Complete, SoundChoice::Own(), 0));
    EXPECT_EQ(Calls({"play /opt/quillmark/data/snd_next.wav #1"}), backend_->calls);
}

TEST_F(SoundPlayerTest, RefusedSoundReturnsFalseAndIsStillCancelledLater) {
    // Play advances the id before it asks the backend, so the refused sound has used up id 1. The
    // next sound therefore cancels #1 and starts as #2.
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
        // The null check comes before any path is built, so the folder name plays no part here.
        SoundPlayer player("data/", nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Unable to initialize sound files.", error.what());
    }
}

}  // namespace
}  // namespace quillmark
