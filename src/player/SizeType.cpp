/*
 * Registers the names of the size values once, during static initialisation.
 */
#include "player/SizeType.h"

#include "platform/engine/FieldCodec.h"

namespace {
const bool SIZE_NAMES = [] {
    Platform::RegisterEnumNames<SizeType>({{"Default", SizeType::Default}, {"Reduce", SizeType::Reduce}});
    return true;
}();
} // namespace
