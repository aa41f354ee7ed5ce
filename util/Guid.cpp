#include "util/Guid.h"

#include <sys/random.h>
#include <uuid/uuid.h>

namespace quillmark {

// One read of the kernel's random source per GUID: libuuid's own random
// generator makes five system calls for each, which loading a few thousand
// activities at start-up pays for.
std::string NewGuid() {
    uuid_t id;
    if (getrandom(id, sizeof id, 0) == static_cast<ssize_t>(sizeof id)) {
        id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // version 4: random
        id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);  // RFC 4122 variant
    } else {
        uuid_generate_random(id);
    }
    char text[37];
    uuid_unparse_upper(id, text);
    return std::string(text, 36);
}

}  // namespace quillmark
