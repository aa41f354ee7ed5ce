#include "session/CanberraSoundBackend.h"

#include <canberra.h>

namespace quillmark {

std::unique_ptr<CanberraSoundBackend> CanberraSoundBackend::Create() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) {
        return nullptr;
    }
    // Names the program in the sound server's mixer.
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Quillmark", CA_PROP_APPLICATION_ID,
                            "quillmark", nullptr);
    return std::unique_ptr<CanberraSoundBackend>(new CanberraSoundBackend(context));
}

CanberraSoundBackend::~CanberraSoundBackend() { ca_context_destroy(context_); }

bool CanberraSoundBackend::PlayFile(const std::string& path, std::uint32_t id) {
    // "event" lets the server apply the desktop's event-sound volume; the
    // files are played straight from disk, never uploaded to the server's
    // sample cache, which is keyed by event names this program does not have.
    return ca_context_play(context_, id, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE,
                           "event", CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
}

void CanberraSoundBackend::Cancel(std::uint32_t id) { ca_context_cancel(context_, id); }

}  // namespace quillmark
