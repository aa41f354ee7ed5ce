// The list file reader on arbitrary text. A list it accepts keeps within the
// file's bounds, and what is written of it reads back as the same list.
#include <cstdlib>
#include <string>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "store/ListFile.h"
#include "util/TextUtility.h"

using namespace quillmark;

namespace {

bool NameFits(const std::string& name) {
    return !name.empty() && ToValidUtf8(name) == name &&
           CountCodePoints(name) <= ListFile::kMaxNameLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto list = ListFile::Parse(text, problem);
    if (!list) {
        if (problem.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    if (!NameFits(list->GetName()) || list->GetActivityCount() > ListFile::kMaxActivities) {
        std::abort();
    }
    for (int i = 0; i < list->GetActivityCount(); ++i) {
        const auto activity = list->GetActivity(i);
        if (!NameFits(activity->GetName()) || !activity->CanRun() ||
            activity->GetDuration() > ListFile::kMaxDuration ||
            activity->GetParentGuid() != list->GetGuid()) {
            std::abort();
        }
    }
    const std::string written = ListFile::Format(*list);
    const auto again = ListFile::Parse(written, problem);
    if (!again || ListFile::Format(*again) != written) {
        std::abort();
    }
    return 0;
}
