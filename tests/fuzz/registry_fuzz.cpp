// The XML reader on arbitrary bytes, then the list and metrics readers on
// whatever tree came out. Lists that were read must write and read back to
// the same tree.
#include <cstdlib>
#include <list>

#include "model/StringRegistry.h"
#include "model/TaskListManager.h"
#include "session/SessionMetrics.h"
#include "tests/fuzz/FuzzScratch.h"

using namespace quillmark;

namespace {

std::string Serialise(const StringRegistry& tree) {
    const std::string path = fuzzing::ScratchFolder() + "/tree.xml";
    if (!StringRegistry::WriteFile(tree, path)) {
        std::abort();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tree = StringRegistry::ReadFile(fuzzing::WriteScratchFile("in.xml", data, size));
    if (!tree) {
        return 0;
    }
    std::list<std::shared_ptr<SessionMetrics>> metrics;
    ReadListFromRegistry(*tree, metrics);

    TaskListManager lists;
    if (lists.ReadFromRegistry(*tree)) {
        StringRegistry written("", "");
        lists.WriteToRegistry(written);
        TaskListManager reread;
        StringRegistry rewritten("", "");
        if (!reread.ReadFromRegistry(written) || !reread.WriteToRegistry(rewritten) ||
            Serialise(written) != Serialise(rewritten)) {
            std::abort();
        }
    }
    return 0;
}
