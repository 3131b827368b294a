#include "persistence/StorageData.h"
#include "persistence/StorageWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Any text read as a save must give a record or a reason, and a record read must save and read
// again as the same record, with nothing left to repair.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> repairs;
    auto record = StorageData::Parse(text, repairs);
    std::string saved;
    if (record.Ok() && Norvo::Storage::StorageWriter::Write(record.Value(), saved).Ok()) {
        std::vector<std::string> again;
        const auto reread = StorageData::Parse(saved, again);
        if (!reread.Ok() || !again.empty() || reread.Value() != record.Value()) {
            std::abort();
        }
    }
    return 0;
}
