/*
 * Converts JSON values to C++ types while accepting several spellings of the same value. Two
 * private helpers do the shared work: ParseInt for integers written as text and IntFromNumber for
 * JSON numbers, and Fold makes names comparable without case. Each reader either returns a
 * converted value or throws with the caller's path in the message. A null is refused by every
 * reader here, so a caller that wants to keep a default must skip null before calling.
 */
#include "persistence/LenientJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Norvo::Remote {
namespace {

// Lower case for ASCII and for the Cyrillic capitals U+0410..U+042F, which enumeration names use.
std::string Fold(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            folded.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xD0 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The two UTF-8 bytes are decoded, moved up by 0x20 and encoded again, since the lead
            // byte can change: D0 A1 (U+0421) becomes D1 81 (U+0441), while D0 90 becomes D0 B0.
            const unsigned code = 0x400u + (next & 0x3Fu);
            if (next >= 0x90 && next <= 0xAF) {
                const unsigned lower = code + 0x20u;
                folded.push_back(static_cast<char>(0xC0u | (lower >> 6)));
                folded.push_back(static_cast<char>(0x80u | (lower & 0x3Fu)));
            } else {
                folded.push_back(text[i]);
                folded.push_back(text[i + 1]);
            }
            ++i;
        } else {
            folded.push_back(text[i]);
        }
    }
    return folded;
}

// Succeeds only when the whole text is one integer in int range: "12a" and " 7" fail. On false,
// out may still have been written, as 12 is for "12a".
bool ParseInt(std::string_view text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [rest, error] = std::from_chars(begin, end, out);
    return begin != end && error == std::errc() && rest == end;
}

bool IntFromNumber(const nlohmann::ordered_json& value, int& out) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values, and a huge one read as int64 would turn negative and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 is taken as 3 and 3.5 refused. NaN fails the first comparison, as it differs from
        // itself, and the infinities fail the range tests.
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

} // namespace

void LenientJson::Fail(const std::string& where, std::string_view expected) {
    throw RemoteFormatError(where + ": expected " + std::string(expected));
}

const nlohmann::ordered_json& LenientJson::Object(const nlohmann::ordered_json& value,
                                                  const std::string& where) {
    if (!value.is_object()) {
        Fail(where, "an object");
    }
    return value;
}

bool LenientJson::NameIs(std::string_view member, std::string_view field) {
    return member == field || Fold(member) == Fold(field);
}

int LenientJson::Int(const nlohmann::ordered_json& value, const std::string& where) {
    int number = 0;
    if (IntFromNumber(value, number) ||
        (value.is_string() && ParseInt(value.get_ref<const std::string&>(), number))) {
        return number;
    }
    Fail(where, "a whole number");
}

bool LenientJson::Bool(const nlohmann::ordered_json& value, const std::string& where) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    int number = 0;
    // Any non-zero whole number counts as true, but 0.5 is refused, and so is the string "1": text
    // must be one of the two words.
    if (IntFromNumber(value, number)) {
        return number != 0;
    }
    if (value.is_string()) {
        const std::string folded = Fold(value.get_ref<const std::string&>());
        if (folded == "true" || folded == "false") {
            return folded == "true";
        }
    }
    Fail(where, "true or false");
}

float LenientJson::Float(const nlohmann::ordered_json& value, const std::string& where) {
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || rest != text.data() + text.size()) {
            Fail(where, "a number");
        }
    } else {
        Fail(where, "a number");
    }
    // Checked while still a double, because converting a value beyond float range is undefined. It
    // also stops the texts "inf" and "nan", which std::from_chars accepts.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(where, "a number in float range");
    }
    return static_cast<float>(number);
}

std::string LenientJson::String(const nlohmann::ordered_json& value, const std::string& where) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        // The JSON spelling becomes the text: 12 gives "12" and true gives "true".
        return value.dump();
    }
    Fail(where, "a string");
}

std::vector<int> LenientJson::IntArray(const nlohmann::ordered_json& value, const std::string& where) {
    if (!value.is_array()) {
        Fail(where, "an array of whole numbers");
    }
    std::vector<int> numbers;
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index joins the path, so a bad third element of "stars" is reported as "stars[2]".
        numbers.push_back(Int(value[i], where + "[" + std::to_string(i) + "]"));
    }
    return numbers;
}

int LenientJson::Enum(const nlohmann::ordered_json& value, std::span<const std::string_view> names,
                      const std::string& where, bool allowUndefined) {
    int number = 0;
    bool isNumber = IntFromNumber(value, number);
    if (!isNumber && value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The position in names is the value returned, so the list must follow the enumeration's
        // values from 0 without gaps. Names are tried before the text is read as a number.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (NameIs(text, names[i])) {
                return static_cast<int>(i);
            }
        }
        isNumber = ParseInt(text, number);
    }
    // With four names, 2 and "2" both give 2, while 7 and -1 pass only with allowUndefined.
    if (isNumber && (allowUndefined || (number >= 0 && number < static_cast<int>(names.size())))) {
        return number;
    }
    std::string expected = "one of";
    for (const std::string_view name : names) {
        expected += " " + std::string(name);
    }
    // Thrown directly and not through Fail, so that a caller can catch the enumeration case apart
    // from other format errors.
    throw RemoteEnumError(where + ": expected " + expected + " or its number");
}

} // namespace Norvo::Remote
