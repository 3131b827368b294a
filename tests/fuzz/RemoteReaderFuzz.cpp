#include "persistence/RemoteReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Every remote text, whatever it holds, gives a record or a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Norvo::Remote::RemoteReader;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)RemoteReader::ReadConfigData(text);
    (void)RemoteReader::ReadShopData(text);
    (void)RemoteReader::ReadSpecialLevels(text);
    if (auto levels = RemoteReader::ReadLevelsData(text); levels.Ok()) {
        (void)levels->LevelIndexes();
        (void)levels->ToJson().dump();
    }
    return 0;
}
