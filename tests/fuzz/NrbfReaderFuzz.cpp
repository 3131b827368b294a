#include "persistence/NrbfReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Any bytes give a save container or a reason, within the reader's bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)OldSavesMigrate::NrbfReader::ReadSaveContainer(std::span(data, size));
    return 0;
}
