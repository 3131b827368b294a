#pragma once

#include "persistence/StorageData.h"
#include "platform/engine/Result.h"

#include <string>

namespace Norvo::Storage {

/// Writes a record's stored form straight into text, without building a JSON tree on the way.
/// The text is the same, byte for byte, as the JSON library writes for the record.
class StorageWriter {
public:
    /// Replaces out with the record's stored form; fails, naming the place, when a text is not
    /// valid UTF-8 (out then holds a part of the record).
    static Platform::Status Write(const StorageData& data, std::string& out);
};

} // namespace Norvo::Storage
