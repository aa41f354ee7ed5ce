/*
 * Runs the fetch and the number comparison on a worker thread and posts a positive answer back
 * through CallAfter.
 */
#include "maintenance/UpdateCheck.h"

#include <utility>

namespace quillmark {

UpdateCheck::UpdateCheck(UpdateSource source, NewerReleaseHandler onNewer)
    : source_(std::move(source)), onNewer_(std::move(onNewer)) {}

UpdateCheck::~UpdateCheck() {
    // Set before the join, which could otherwise wait out the whole request.
    cancelled_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
    // An answer still queued for this handler goes with it.
}

void UpdateCheck::RunStartupUpdateCheck(bool checkUpdates) {
    // A joinable worker means a check was started before, even if it has finished, so a second
    // call does nothing.
    if (!checkUpdates || !source_.IsSet() || worker_.joinable()) {
        return;
    }
    running_ = true;
    worker_ = std::thread([this, address = source_.VersionFileAddress()] {
        std::string body;
        const bool newer = FetchLatestVersionText(address, body, &cancelled_) &&
                           UpdateSource::IsNewerRelease(body);
        running_ = false;
        if (newer && !cancelled_) {
            CallAfter([this] { onNewer_(); });
        }
    });
}

}  // namespace quillmark
