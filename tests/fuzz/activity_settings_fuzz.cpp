// The activity settings text and colour text on arbitrary bytes; whatever
// colours come out must format to a text that parses back to themselves.
#include <cstdlib>

#include "model/Activity.h"

using namespace quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    ActivityColour colour;
    colour.FromText(text);

    Activity activity(ActivityType::Timer, "fuzz", "");
    activity.ParseSettings(text);
    const std::string formatted = activity.FormatSettings();
    Activity reread(ActivityType::Timer, "fuzz", "");
    if (!reread.ParseSettings(formatted) || reread.FormatSettings() != formatted) {
        std::abort();
    }
    return 0;
}
