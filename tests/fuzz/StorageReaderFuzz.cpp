#include "persistence/StorageData.h"
#include "persistence/StorageWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Any text read as a save must give a record or a reason, and a record read must save and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = StorageData::Parse(text);
    std::string saved;
    if (record.Ok() && Norvo::Storage::StorageWriter::Write(record.Value(), saved).Ok()) {
        if (!StorageData::Parse(saved).Ok()) {
            std::abort();
        }
    }
    return 0;
}
