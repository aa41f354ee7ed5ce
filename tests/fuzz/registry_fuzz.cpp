// The XML reader on arbitrary bytes, then the metrics reader on whatever
// tree came out. (The stored lists have a fuzzer of their own, list_rows.)
#include <list>

#include "model/StringRegistry.h"
#include "session/SessionMetrics.h"
#include "tests/fuzz/FuzzScratch.h"

using namespace quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tree = StringRegistry::ReadFile(fuzzing::WriteScratchFile("in.xml", data, size));
    if (!tree) {
        return 0;
    }
    std::list<std::shared_ptr<SessionMetrics>> metrics;
    ReadListFromRegistry(*tree, metrics);

    return 0;
}
