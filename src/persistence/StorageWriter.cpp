/*
 * Writes a StorageData as one compact JSON object into a string owned by the caller. Write sets up
 * a Writer over that string, and WriteRecord passes each field to Member, where the Value
 * overloads choose the form for its type and call one another for nested content. Text that is not
 * valid UTF-8 throws InvalidText, which Write turns into a failed status. The string then holds an
 * unfinished record, so the status must be checked before it is used, as Storage::InternalSave
 * does.
 */
#include "persistence/StorageWriter.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace Norvo::Storage {
namespace {

// A type of its own lets Write catch bad text alone; other exceptions, such as a failed
// allocation, pass through to the caller.
struct InvalidText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Length of the UTF-8 sequence at the start of text, or 0 when it is not a valid one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // The first byte is read without a size check, so text must not be empty. String calls this
    // only while i is below the size.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (text.size() < 2) {
            return 0;
        }
        const unsigned char second = byte(1);
        // Two leads narrow the second byte further. Below A0 after E0 the code point would fit in
        // two bytes, and above 9F after ED it is a surrogate: ED A0 80 would be U+D800 and gives
        // 0.
        const bool allowed = lead == 0xE0 ? second >= 0xA0 : lead == 0xED ? second <= 0x9F : true;
        return allowed && continuation(1) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (text.size() < 2) {
            return 0;
        }
        const unsigned char second = byte(1);
        // Below 90 after F0 the form is overlong, and above 8F after F4 it passes the last code
        // point: F4 90 80 80 would be U+110000.
        const bool allowed = lead == 0xF0 ? second >= 0x90 : lead == 0xF4 ? second <= 0x8F : true;
        return allowed && continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

class Writer {
public:
    // The Writer borrows the string, which must outlive it. Starting from empty is also what makes
    // the size test in Name work.
    explicit Writer(std::string& out) : _out(out) { _out.clear(); }

    void Int(int value) {
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
        char buffer[16];
        _out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    void Bool(bool value) { _out += value ? "true" : "false"; }

    // Floats are stored in their shortest form ("0.1", not 0.10000000149...), read back as a double and
    // written with the JSON library's own digits, so old and new files agree.
    void Float(float value) {
        // JSON has no form for infinity or NaN, so such a value keeps this zero and is written as
        // 0.0.
        double stored = 0.0;
        if (std::isfinite(value)) {
            char shortest[32];
            const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
            std::from_chars(shortest, end, stored);
        }
        char buffer[64];
        _out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, stored));
    }

    void String(std::string_view text) {
        _out += '"';
        std::size_t plain = 0; // start of the run of bytes copied as they are
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                const std::size_t length = SequenceLength(text.substr(i));
                if (length == 0) {
                    throw InvalidText(fmt::format("invalid UTF-8 byte at index {0}: 0x{1:02X}", i, c));
                }
                i += length;
                continue;
            }
            const char* escape = Escape(c);
            if (escape == nullptr) {
                ++i;
                continue;
            }
            // Flushes the run before the escaped byte, then starts a new run after it. For a"b the
            // quote at index 1 appends a and then \", plain becomes 2, and the final append adds
            // b.
            _out.append(text.substr(plain, i - plain));
            if (*escape != '\0') {
                _out += escape;
            } else {
                _out += fmt::format("\\u{0:04x}", c);
            }
            plain = ++i;
        }
        _out.append(text.substr(plain));
        _out += '"';
    }

    void Raw(std::string_view text) { _out += text; }
    // Opens a member. The record starts with "{", so any longer text already holds a member.
    void Name(std::string_view name) {
        // The name goes out unescaped, so it must hold no quote, backslash or control character.
        _out += _out.size() > 1 ? ",\"" : "\"";
        _out += name;
        _out += "\":";
    }

    void Value(int value) { Int(value); }
    void Value(bool value) { Bool(value); }
    // The number is what the file keeps, so renumbering the enumerators of LocationType would
    // change the meaning of existing saves.
    void Value(LocationType value) { Int(static_cast<int>(value)); }
    void Value(const std::string& value) { String(value); }
    void Value(const ShopContentDataState& state) {
        Raw("{\"Unlocked\":");
        Bool(state.Unlocked);
        Raw(",\"Avaible\":");
        Bool(state.Avaible);
        Raw(",\"Paid\":");
        Float(state.Paid);
        Raw("}");
    }
    template <typename T>
    void Value(const std::vector<T>& list) {
        List(list, [&](const T& element) { Value(element); });
    }
    template <typename T>
    void Value(const SerializableDictionary<std::string, T>& dictionary) {
        // ReadDictionary expects exactly these names. An empty dictionary still writes its "list",
        // as an empty array.
        Raw("{\"list\":[");
        bool first = true;
        for (const auto& pair : dictionary) {
            Raw(first ? "{\"Key\":" : ",{\"Key\":");
            first = false;
            String(pair.Key);
            Raw(",\"Value\":");
            Value(pair.Value);
            Raw("}");
        }
        Raw("]}");
    }
    template <typename T>
    void Member(std::string_view name, const T& value) {
        Name(name);
        Value(value);
    }

    template <typename T, typename WriteOne>
    void List(const std::vector<T>& list, WriteOne writeOne) {
        _out += '[';
        bool first = true;
        // For a vector<bool> the elements arrive as temporaries, which const auto& can bind and a
        // plain auto& could not.
        for (const auto& element : list) {
            if (!first) {
                _out += ',';
            }
            first = false;
            writeOne(element);
        }
        _out += ']';
    }

private:
    // The escape of an ASCII byte: null when it is written as it is, "" for a \u escape.
    static const char* Escape(unsigned char c) {
        switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return c < 0x20 ? "" : nullptr;
        }
    }

    std::string& _out;
};

void WriteRecord(const StorageData& data, Writer& w) {
    // The brace has to come first, because Name decides on a comma by whether the text is longer
    // than it. The order of the members below shapes only the file, as FromJson looks them up by
    // name.
    w.Raw("{");
    w.Member("Level", data.Level);
    w.Member("Coins", data.Coins);
    w.Member("EpisodeCoins", data.EpisodeCoins);
    w.Member("Keys", data.Keys);
    w.Member("MusicOn", data.MusicOn);
    w.Member("SoundOn", data.SoundOn);
    w.Member("HapticOn", data.HapticOn);
    w.Member("HandOn", data.HandOn);
    w.Member("ShowFaces", data.ShowFaces);
    w.Member("Location", data.Location);
    w.Member("GreenScreenOn", data.GreenScreenOn);
    w.Member("HideGameUI", data.HideGameUI);
    w.Member("ShopHasOpened", data.ShopHasOpened);
    w.Member("ShopButtonTutorialCompleted", data.ShopButtonTutorialCompleted);
    w.Member("RateUsIsShown", data.RateUsIsShown);
    w.Member("FirstFortunaSpin", data.FirstFortunaSpin);
    w.Member("FirstChestRoomOpen", data.FirstChestRoomOpen);
    w.Member("LevelCompletes", data.LevelCompletes);
    w.Member("KeyCollectedAtLevel", data.KeyCollectedAtLevel);
    w.Member("OfferShownAtLevel", data.OfferShownAtLevel);
    w.Member("FortuneShownAtLevel", data.FortuneShownAtLevel);
    w.Member("Inventory", data.Inventory);
    w.Member("PromotionsShown", data.PromotionsShown);
    w.Member("Shop", data.Shop);
    w.Member("ShopTutorialComplete", data.ShopTutorialComplete);
    w.Member("LastContentNotificationCheckLevel", data.LastContentNotificationCheckLevel);
    w.Member("ContentNotificationsList", data.ContentNotificationsList);
    w.Raw("}");
}

} // namespace

Platform::Status StorageWriter::Write(const StorageData& data, std::string& out) {
    Writer writer(out);
    try {
        WriteRecord(data, writer);
    } catch (const InvalidText& error) {
        return Platform::Status::Fail(error.what());
    }
    return {};
}

} // namespace Norvo::Storage
