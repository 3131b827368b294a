#pragma once

#include <string>
#include <string_view>

/// Identifiers of catalogue entries: random (version 4) UUIDs as 36 lower-case characters, compared
/// ordinally, so the stored record can key items and types by them.
class ContentId {
public:
    /// A fresh random identifier ("8-4-4-4-12" lower-case hexadecimal groups).
    [[nodiscard]] static std::string New();
    /// Whether text has the form New gives (any version nibble is accepted; only the shape counts).
    [[nodiscard]] static bool IsWellFormed(std::string_view text);
};
