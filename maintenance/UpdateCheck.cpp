#include "maintenance/UpdateCheck.h"

#include <utility>

namespace quillmark {

UpdateCheck::UpdateCheck(UpdateSource source, NewerReleaseHandler onNewer)
    : source_(std::move(source)), onNewer_(std::move(onNewer)) {}

UpdateCheck::~UpdateCheck() {
    Cancel();
    // An answer still queued for this handler goes with it.
}

void UpdateCheck::Cancel() {
    cancelled_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void UpdateCheck::RunStartupUpdateCheck(bool checkUpdates) {
    if (!checkUpdates || !source_.IsSet() || worker_.joinable() || cancelled_) {
        return;
    }
    running_ = true;
    worker_ = std::thread([this, address = source_.VersionFileAddress()] {
        std::string body;
        const bool newer = FetchLatestVersionText(address, body, &cancelled_) &&
                           UpdateSource::IsNewerRelease(body);
        running_ = false;
        if (newer && !cancelled_) {
            // Queued: a cancel until it runs still holds it back.
            CallAfter([this] {
                if (!cancelled_) {
                    onNewer_();
                }
            });
        }
    });
}

}  // namespace quillmark
