#pragma once

#include "persistence/SaveContainer.h"
#include "platform/engine/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace OldSavesMigrate {

/// Reads the one object of the earlier save file: a binary-serialised SaveContainer with its two lists.
/// Only the record kinds such a file holds are accepted (header, library, class with member types,
/// member reference, null, single primitive array of bool or int, message end); anything else, any
/// count or length past the data, or a list whose size exceeds its items is refused.
class NrbfReader {
public:
    static constexpr std::size_t MAX_BYTES = 1 << 20;      ///< Larger files are refused.
    static constexpr std::int32_t MAX_MEMBERS = 64;        ///< Members of one class.
    static constexpr std::int32_t MAX_STRING_BYTES = 4096; ///< Length of one name.
    static constexpr int MAX_RECORDS = 1024;               ///< Records in one stream.

    /// The decoded record, or why the bytes are not one.
    static Platform::Result<SaveContainer> ReadSaveContainer(std::span<const std::uint8_t> bytes);
};

} // namespace OldSavesMigrate
