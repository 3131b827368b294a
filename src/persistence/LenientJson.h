#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Norvo::Remote {

/// A remote text that does not fit its record; the message says where and why.
struct RemoteFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An enumeration value that names no member: the record holding it cannot be used, the rest can.
struct RemoteEnumError : RemoteFormatError {
    using RemoteFormatError::RemoteFormatError;
};

/// Tolerant reading of remote texts: member names and enumeration names match without regard to
/// letter case, enumerations may be given by number, numbers may come as numeric strings, and a
/// null member keeps the record's default. Anything that still does not fit throws RemoteFormatError.
class LenientJson {
public:
    /// The value itself when it is an object; where names it in the message otherwise.
    static const nlohmann::ordered_json& Object(const nlohmann::ordered_json& value,
                                                const std::string& where);
    /// Whether a member name is the field name, letters compared without case.
    static bool NameIs(std::string_view member, std::string_view field);

    static int Int(const nlohmann::ordered_json& value, const std::string& where);
    static bool Bool(const nlohmann::ordered_json& value, const std::string& where);
    static float Float(const nlohmann::ordered_json& value, const std::string& where);
    static std::string String(const nlohmann::ordered_json& value, const std::string& where);
    static std::vector<int> IntArray(const nlohmann::ordered_json& value, const std::string& where);
    /// A member of an enumeration by name (any case) or by number; with allowUndefined any int is taken.
    /// Anything else throws RemoteEnumError.
    static int Enum(const nlohmann::ordered_json& value, std::span<const std::string_view> names,
                    const std::string& where, bool allowUndefined = false);

    [[noreturn]] static void Fail(const std::string& where, std::string_view expected);
};

} // namespace Norvo::Remote
