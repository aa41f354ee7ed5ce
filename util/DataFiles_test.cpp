// Checks the repository's own data/ folder: every required sound is in a
// form the sound player can use.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "util/DataLocations.h"

namespace quillmark {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> RequiredFilesEndingWith(const std::string& tail) {
    std::vector<std::string> names;
    for (const std::string& name : DataLocations::RequiredDataFiles()) {
        if (EndsWith(name, tail)) {
            names.push_back(name);
        }
    }
    return names;
}

std::string DataFile(const std::string& name) {
    return DataLocations(QUILLMARK_SOURCE_DIR, "").GetDataDir() + name;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// What the sound checks need from a WAV file; `valid` is false when the
// RIFF structure, or its "fmt " or "data" chunk, is missing.
struct WaveInfo {
    bool valid = false;
    std::uint16_t format = 0;  // 1: integer PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // all channels interleaved; 16-bit files only
};

WaveInfo ReadWave(const std::string& path) {
    WaveInfo info;
    const std::string bytes = testing::ReadBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return info;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            return info;
        }
        if (id == "fmt " && size >= 16) {
            info.format = Le16(bytes, body);
            info.channels = Le16(bytes, body + 2);
            info.sampleRate = Le32(bytes, body + 4);
            info.bitsPerSample = Le16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            if (info.bitsPerSample == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    info.samples.push_back(static_cast<std::int16_t>(Le16(bytes, body + i)));
                }
            }
            info.valid = true;
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to even length
    }
    return info;
}

// Short 16-bit PCM the sound server plays as it is, normalised (loud, not
// clipped) and starting and ending near silence so nothing clicks.
TEST(DataFilesTest, SoundsAreShortNormalisedPcm) {
    const auto names = RequiredFilesEndingWith(".wav");
    ASSERT_EQ(7u, names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const WaveInfo wave = ReadWave(DataFile(name));
        ASSERT_TRUE(wave.valid);
        EXPECT_EQ(1, wave.format) << "not integer PCM";
        EXPECT_EQ(16, wave.bitsPerSample);
        ASSERT_GE(wave.channels, 1);
        ASSERT_GE(wave.sampleRate, 8000u);
        ASSERT_FALSE(wave.samples.empty());
        const double seconds =
            static_cast<double>(wave.samples.size()) / wave.channels / wave.sampleRate;
        EXPECT_LT(seconds, 1.0);
        EXPECT_GT(seconds, 0.1);

        int peak = 0;
        for (const std::int16_t sample : wave.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 32768 / 2) << "not normalised";
        EXPECT_LT(peak, 32767) << "clipped";
        const int quiet = 32768 / 100;
        EXPECT_LT(std::abs(wave.samples.front()), quiet) << "clicks at the start";
        EXPECT_LT(std::abs(wave.samples.back()), quiet) << "clicks at the end";
    }
}

}  // namespace
}  // namespace quillmark
