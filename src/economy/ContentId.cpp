/*
 * Makes and checks UUID texts, with both sides sharing the same length and hyphen positions. The
 * single generator is shared state used without a lock, so identifiers must be made by one thread
 * at a time.
 */
#include "economy/ContentId.h"

#include <array>
#include <cstdint>
#include <random>

namespace {

// Positions in the finished text, earlier hyphens included: 8 digits, a hyphen at 8, 4 digits, a
// hyphen at 13, and so on.
constexpr std::array<size_t, 4> HYPHENS = {8, 13, 18, 23};
constexpr size_t LENGTH = 36;

std::mt19937_64& Generator() {
    // Identifiers only need to differ, not to be unguessable; one seeded generator is enough.
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

bool IsHyphenAt(size_t index) {
    for (size_t hyphen : HYPHENS) {
        if (hyphen == index) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string ContentId::New() {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t word = Generator()();
        for (size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // Only the high nibble is fixed: a random 0xA7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(LENGTH);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The text's length so far is the next position, and hyphens fall only between whole
        // bytes.
        if (IsHyphenAt(text.size())) {
            text.push_back('-');
        }
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

bool ContentId::IsWellFormed(std::string_view text) {
    if (text.size() != LENGTH) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsHyphenAt(i) ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
