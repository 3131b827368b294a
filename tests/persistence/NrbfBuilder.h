#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes binary-serialisation records byte by byte, for test files of the earlier save format.
class NrbfBuilder {
public:
    std::vector<std::uint8_t> Bytes;

    NrbfBuilder& Byte(std::uint8_t value) {
        Bytes.push_back(value);
        return *this;
    }
    NrbfBuilder& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            Bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    /// Length in 7-bit groups, then the UTF-8 bytes.
    NrbfBuilder& String(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
        } while (length != 0);
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
    NrbfBuilder& Header(std::int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    NrbfBuilder& Library(std::int32_t id, const std::string& name) { return Byte(12).Int32(id).String(name); }
    NrbfBuilder& Reference(std::int32_t id) { return Byte(9).Int32(id); }
    NrbfBuilder& Null() { return Byte(10); }
    NrbfBuilder& End() { return Byte(11); }

    /// The root class record: four bool members, two list members (values follow the call).
    NrbfBuilder& SaveContainerClass(std::int32_t id, std::int32_t libraryId,
                                    const std::string& name = "SaveContainer") {
        Byte(5).Int32(id).String(name).Int32(6);
        for (const char* member :
             {"MusicOn", "SoundOn", "HandOn", "GreenScreenOn", "LevelStars", "LevelCompletes"}) {
            String(member);
        }
        Byte(0).Byte(0).Byte(0).Byte(0).Byte(3).Byte(3); // four primitives, two system classes
        Byte(1).Byte(1).Byte(1).Byte(1);                 // all Boolean
        String("System.Collections.Generic.List`1[[System.Int32, mscorlib]]");
        String("System.Collections.Generic.List`1[[System.Boolean, mscorlib]]");
        return Int32(libraryId);
    }
    /// A generic list's class record with its three members' values.
    NrbfBuilder& ListClass(std::int32_t id, std::uint8_t elementType, std::int32_t itemsId,
                           std::int32_t size) {
        Byte(4).Int32(id).String(elementType == 8
                                     ? "System.Collections.Generic.List`1[[System.Int32, mscorlib]]"
                                     : "System.Collections.Generic.List`1[[System.Boolean, mscorlib]]");
        Int32(3).String("_items").String("_size").String("_version");
        Byte(7).Byte(0).Byte(0);           // primitive array, primitive, primitive
        Byte(elementType).Byte(8).Byte(8); // element type, Int32, Int32
        return Reference(itemsId).Int32(size).Int32(7);
    }
    NrbfBuilder& IntArray(std::int32_t id, const std::vector<std::int32_t>& values) {
        Byte(15).Int32(id).Int32(static_cast<std::int32_t>(values.size())).Byte(8);
        for (const std::int32_t value : values) {
            Int32(value);
        }
        return *this;
    }
    NrbfBuilder& BoolArray(std::int32_t id, const std::vector<bool>& values) {
        Byte(15).Int32(id).Int32(static_cast<std::int32_t>(values.size())).Byte(1);
        for (const bool value : values) {
            Byte(value ? 1 : 0);
        }
        return *this;
    }

    /// A whole file as the earlier game wrote it: root, both lists, their arrays (capacity past size).
    static NrbfBuilder SaveFile(const std::vector<bool>& completes,
                                const std::vector<std::int32_t>& stars = {3, 2}) {
        std::vector<bool> items = completes;
        items.resize(completes.size() + 2, true); // capacity beyond _size must be ignored
        NrbfBuilder b;
        b.Header().Library(2, "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        b.SaveContainerClass(1, 2).Byte(0).Byte(1).Byte(1).Byte(0).Reference(3).Reference(4);
        b.ListClass(3, 8, 5, static_cast<std::int32_t>(stars.size()));
        b.ListClass(4, 1, 6, static_cast<std::int32_t>(completes.size()));
        b.IntArray(5, stars).BoolArray(6, items).End();
        return b;
    }

    [[nodiscard]] std::string Text() const { return {Bytes.begin(), Bytes.end()}; }
};
