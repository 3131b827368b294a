/*
 * Reads an event's text as an enum value through its position in a name table, so each table must
 * list its names in the order of the enum's values, from 0.
 */
#include "play/LevelEvent.h"

#include <charconv>
#include <span>

namespace {

// Exact name, or a decimal number that names a member; 0 otherwise.
int ParseMember(const std::string& value, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (value == names[i]) {
            return static_cast<int>(i);
        }
    }
    int number = 0;
    const char* begin = value.data();
    const char* end = begin + value.size();
    // std::from_chars takes no leading plus sign, so "+2" is read from the 2.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [rest, error] = std::from_chars(begin, end, number);
    // Trailing characters make the whole text invalid: "2x" gives 0.
    if (error != std::errc() || rest != end || begin == end) {
        return 0;
    }
    return number >= 0 && number < static_cast<int>(names.size()) ? number : 0;
}

} // namespace

MechanicType LevelEvent::Mechanic() const {
    return static_cast<MechanicType>(ParseMember(Value, MECHANIC_TYPE_NAMES));
}

LocationType LevelEvent::Location() const {
    return static_cast<LocationType>(ParseMember(Value, LOCATION_TYPE_NAMES));
}
