#include "session/CanberraSoundBackend.h"

#include <canberra.h>

#include "util/LoadedLibrary.h"

namespace quillmark {

// libcanberra's calls, from the library loaded at the first sound: a session
// without sounds, or a run without sessions, never maps the library and its
// decoders.
struct CanberraSoundBackend::Library {
    int (*create)(ca_context**) = nullptr;
    int (*destroy)(ca_context*) = nullptr;
    int (*changeProps)(ca_context*, ...) = nullptr;
    int (*play)(ca_context*, std::uint32_t, ...) = nullptr;
    int (*cancel)(ca_context*, std::uint32_t) = nullptr;

    // Loaded once per process; nullptr when it cannot be. Never closed: its
    // sound server connections may run threads of their own.
    static const Library* Get() {
        static const Library* const instance = []() -> const Library* {
            static const LoadedLibrary loaded("libcanberra.so.0");
            static Library library;
            const bool resolved = loaded.Resolve("ca_context_create", library.create) &&
                                  loaded.Resolve("ca_context_destroy", library.destroy) &&
                                  loaded.Resolve("ca_context_change_props", library.changeProps) &&
                                  loaded.Resolve("ca_context_play", library.play) &&
                                  loaded.Resolve("ca_context_cancel", library.cancel);
            return resolved ? &library : nullptr;
        }();
        return instance;
    }
};

std::unique_ptr<CanberraSoundBackend> CanberraSoundBackend::Create() {
    return std::unique_ptr<CanberraSoundBackend>(new CanberraSoundBackend);
}

CanberraSoundBackend::~CanberraSoundBackend() {
    if (context_ != nullptr) {
        library_->destroy(context_);
    }
}

bool CanberraSoundBackend::Connect() {
    if (context_ != nullptr) {
        return true;
    }
    if (triedToConnect_) {
        return false;
    }
    triedToConnect_ = true;
    library_ = Library::Get();
    if (library_ == nullptr || library_->create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return false;
    }
    // Names the program in the sound server's mixer.
    library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "Quillmark", CA_PROP_APPLICATION_ID,
                          "quillmark", nullptr);
    return true;
}

bool CanberraSoundBackend::PlayFile(const std::string& path, std::uint32_t id) {
    if (!Connect()) {
        return false;
    }
    // "event" lets the server apply the desktop's event-sound volume; the
    // files are played straight from disk, never uploaded to the server's
    // sample cache, which is keyed by event names this program does not have.
    return library_->play(context_, id, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE,
                          "event", CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
}

void CanberraSoundBackend::Cancel(std::uint32_t id) {
    if (context_ != nullptr) {
        library_->cancel(context_, id);
    }
}

}  // namespace quillmark
