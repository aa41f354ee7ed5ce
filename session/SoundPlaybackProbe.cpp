// Plays one sound effect through the real SoundPlayer and libcanberra, for
// the playback test that records a private sound server's output.
//
//   sound_playback_probe <data folder> <effect value>
//
// Prints "played" or "refused" and how long Play took, in milliseconds.
// Exits 0 when Play accepted the sound, 1 when it refused, 2 on bad
// arguments or when the player could not be set up. After a sound it stays
// alive a while, since ending the process ends its sounds.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "session/CanberraSoundBackend.h"
#include "session/SoundPlayer.h"

int main(int argc, char** argv) {
    using namespace quillmark;
    if (argc != 3) {
        std::cerr << "usage: sound_playback_probe <data folder> <effect value>\n";
        return 2;
    }
    try {
        SoundPlayer player(argv[1], CanberraSoundBackend::Create());
        const auto start = std::chrono::steady_clock::now();
        const bool played = player.Play(static_cast<SoundEffect>(std::atoi(argv[2])));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::cout << (played ? "played" : "refused") << " " << took.count() << std::endl;
        if (!played) {
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
}
