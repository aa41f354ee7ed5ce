// Plays one sound effect through the real SoundPlayer and libcanberra, for
// the playback test that records a private sound server's output.
//
//   sound_playback_probe <data folder> <effect value> [<choice> [<volume %>]]
//   sound_playback_probe check <file>
//
// <choice> is a stored sound choice ("theme:bell", "file:/a/b.flac",
// "none"; empty or left out: the own sound). Prints "played" or "refused"
// and how long Play took, in milliseconds. Exits 0 when Play accepted the
// sound, 1 when it refused, 2 on bad arguments or when the player could not
// be set up. After a sound it stays alive a while, since ending the process
// ends its sounds. "check" prints what CheckFile finds: none, unreadable,
// not-a-sound or silent.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "session/CanberraSoundBackend.h"
#include "session/SoundChoice.h"
#include "session/SoundPlayer.h"

int main(int argc, char** argv) {
    using namespace quillmark;
    if (argc == 3 && std::string(argv[1]) == "check") {
        switch (CanberraSoundBackend::Create()->CheckFile(argv[2])) {
            case SoundBackend::FileProblem::None:
                std::cout << "none\n";
                break;
            case SoundBackend::FileProblem::Unreadable:
                std::cout << "unreadable\n";
                break;
            case SoundBackend::FileProblem::NotASound:
                std::cout << "not-a-sound\n";
                break;
            case SoundBackend::FileProblem::Silent:
                std::cout << "silent\n";
                break;
        }
        return 0;
    }
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: sound_playback_probe <data folder> <effect value> [<choice> "
                     "[<volume %>]]\n"
                     "       sound_playback_probe check <file>\n";
        return 2;
    }
    try {
        SoundPlayer player(argv[1], CanberraSoundBackend::Create());
        const SoundChoice choice = SoundChoice::FromText(argc > 3 ? argv[3] : "");
        const int volume = argc > 4 ? std::atoi(argv[4]) : 100;
        const auto start = std::chrono::steady_clock::now();
        const bool played = player.Play(static_cast<SoundEffect>(std::atoi(argv[2])), choice, volume);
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
