/*
 * Reads a SaveContainer out of a binary stream of serialised objects. StreamReader first takes the
 * records in order through Cursor and stores every object under its id; only after the end marker
 * does Container start at the root id and follow references to the lists. The two steps are
 * separate because a member may refer to an object that comes later in the stream. Inside, bad
 * data is reported by throwing NrbfError, which ReadSaveContainer turns into a failed Result.
 */
#include "persistence/NrbfReader.h"

#include <fmt/format.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace OldSavesMigrate {
namespace {

// Record, binary type and primitive type numbers of the serialisation format.
enum Record : std::uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    // This and OBJECT_NULL are accepted only as the value of a class member; as a record of their
    // own they are refused by ReadRecord.
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    ARRAY_SINGLE_PRIMITIVE = 15,
};
enum BinaryType : std::uint8_t {
    PRIMITIVE = 0,
    STRING = 1,
    OBJECT = 2,
    SYSTEM_CLASS = 3,
    CLASS = 4,
    OBJECT_ARRAY = 5,
    STRING_ARRAY = 6,
    PRIMITIVE_ARRAY = 7,
};
enum PrimitiveType : std::uint8_t { BOOLEAN = 1, INT32 = 8 };

struct NrbfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Holds just the id; it is looked up after the whole stream has been read, when every object has
// been stored.
struct Reference {
    std::int32_t Id = 0;
};
struct Null {};
using MemberValue = std::variant<bool, std::int32_t, Reference, Null>;

// Primitive is filled only for PRIMITIVE and PRIMITIVE_ARRAY members and stays 0 for the others.
struct MemberType {
    std::uint8_t Binary = 0;
    std::uint8_t Primitive = 0;
};

struct Member {
    std::string Name;
    MemberType Type;
    MemberValue Value;
};

struct ClassObject {
    std::string Name;
    std::vector<Member> Members;
    // Returns the first member of that name, or null. The pointer leads into Members and lasts
    // only as long as that vector is unchanged.
    [[nodiscard]] const Member* Find(const std::string& name) const {
        for (const Member& member : Members) {
            if (member.Name == name) {
                return &member;
            }
        }
        return nullptr;
    }
};
struct PrimitiveArray {
    std::uint8_t Type = 0;
    std::vector<std::int32_t> Values; // bools as 0/1
};
using StreamObject = std::variant<ClassObject, PrimitiveArray>;

// A bounds-checked read position over bytes it does not own. Every read calls Need before touching
// data, so _at never passes the end and Remaining cannot wrap below zero.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    [[nodiscard]] std::size_t Remaining() const { return _bytes.size() - _at; }
    [[nodiscard]] std::size_t Offset() const { return _at; }

    std::uint8_t Byte() {
        Need(1);
        return _bytes[_at++];
    }
    std::int32_t Int32() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // Low byte first: 2C 01 00 00 gives 0x2C + (1 << 8) = 300. The sum is built unsigned
            // so that the top byte can fill the sign bit.
            value |= static_cast<std::uint32_t>(_bytes[_at++]) << (8 * i);
        }
        return static_cast<std::int32_t>(value);
    }
    bool Boolean() {
        const std::uint8_t value = Byte();
        if (value > 1) {
            Fail(fmt::format("boolean byte {0}", value));
        }
        return value == 1;
    }
    // Length-prefixed UTF-8: the length in 7-bit groups, low group first, at most five bytes.
    std::string String() {
        // The high bit of each byte says that another follows. AC 02 gives 0x2C = 44 plus 2 << 7 =
        // 256, so 300.
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("string length longer than five bytes");
            }
            const std::uint8_t part = Byte();
            // Only three bits of the fifth byte fit below 2^31, the largest being 7 << 28. A fifth
            // byte that announces a sixth is at least 0x80 and fails here too.
            if (shift == 28 && part > 0x07) {
                Fail("string length past 2^31");
            }
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        // The limit is applied before any text is allocated, so a corrupt length cannot ask for a
        // huge string.
        if (length > static_cast<std::uint32_t>(NrbfReader::MAX_STRING_BYTES)) {
            Fail(fmt::format("string of {0} bytes", length));
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return text;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        // The offset is the cursor's current position, so for a value already taken it points just
        // behind that value.
        throw NrbfError(fmt::format("{0} at byte {1}", what, _at));
    }

private:
    void Need(std::size_t count) const {
        // Compared with what is left and not added to _at, so a large count cannot overflow the
        // sum.
        if (count > Remaining()) {
            Fail(fmt::format("{0} bytes needed, {1} left", count, Remaining()));
        }
    }
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : _in(bytes) {}

    SaveContainer Read() {
        ReadHeader();
        // The end marker counts as well: it must be among the first MAX_RECORDS record bytes.
        // Whatever follows it is not read.
        for (int records = 0;; ++records) {
            if (records >= NrbfReader::MAX_RECORDS) {
                _in.Fail("too many records");
            }
            const std::uint8_t record = _in.Byte();
            if (record == MESSAGE_END) {
                break;
            }
            ReadRecord(record);
        }
        return Container();
    }

private:
    void ReadHeader() {
        if (_in.Byte() != SERIALIZED_STREAM_HEADER) {
            _in.Fail("no stream header");
        }
        // Kept for Container, which looks the root up by this id once all objects are stored.
        _rootId = _in.Int32();
        (void)_in.Int32(); // header id
        const std::int32_t major = _in.Int32();
        const std::int32_t minor = _in.Int32();
        if (major != 1 || minor != 0) {
            _in.Fail(fmt::format("format version {0}.{1}", major, minor));
        }
    }

    void ReadRecord(std::uint8_t record) {
        switch (record) {
        // Id and name are consumed only to bring the cursor to the next record.
        case BINARY_LIBRARY:
            (void)_in.Int32();
            (void)_in.String(); // the library name is not compared with anything
            return;
        case CLASS_WITH_MEMBERS_AND_TYPES:
        case SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            ReadClass(record == CLASS_WITH_MEMBERS_AND_TYPES);
            return;
        case ARRAY_SINGLE_PRIMITIVE:
            ReadPrimitiveArray();
            return;
        default:
            _in.Fail(fmt::format("unsupported record type {0}", record));
        }
    }

    void ReadClass(bool withLibrary) {
        // The layout is fixed: id, class name, member count, all names, all type bytes, all
        // additional info, the library id if there is one, then the values. No field carries a
        // tag, so one skipped or read out of turn shifts everything after it.
        const std::int32_t id = _in.Int32();
        ClassObject object;
        object.Name = _in.String();
        const std::int32_t count = _in.Int32();
        // Rejected before the count is cast to an unsigned size, where a negative number would
        // become enormous.
        if (count < 0 || count > NrbfReader::MAX_MEMBERS) {
            _in.Fail(fmt::format("member count {0}", count));
        }
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(_in.String());
        }
        std::vector<MemberType> types(static_cast<std::size_t>(count));
        for (MemberType& type : types) {
            type.Binary = _in.Byte();
        }
        // Needs its own loop: the stream holds the type bytes of all members together, and only
        // then their additional info.
        for (MemberType& type : types) {
            ReadAdditionalInfo(type);
        }
        if (withLibrary) {
            (void)_in.Int32();
        }
        // Values come in the order of the names, so the index ties name, type and value together.
        for (std::size_t i = 0; i < types.size(); ++i) {
            object.Members.push_back({names[i], types[i], ReadMemberValue(types[i])});
        }
        Store(id, std::move(object));
    }

    // How many bytes follow depends on the member type. Only the primitive type is kept; class
    // names and library ids are read to move past them.
    void ReadAdditionalInfo(MemberType& type) {
        switch (type.Binary) {
        case PRIMITIVE:
        case PRIMITIVE_ARRAY:
            type.Primitive = _in.Byte();
            return;
        case SYSTEM_CLASS:
            (void)_in.String();
            return;
        case CLASS:
            (void)_in.String();
            (void)_in.Int32();
            return;
        case STRING:
        case OBJECT:
        case OBJECT_ARRAY:
        case STRING_ARRAY:
            return;
        // An unknown type cannot be skipped, since the length of its additional info is not known.
        default:
            _in.Fail(fmt::format("unknown member type {0}", type.Binary));
        }
    }

    // Primitive values stand in the stream bare, without a record byte; the declared type alone
    // tells how to read them. The other types begin with a record byte, and only a reference or a
    // null is accepted there.
    MemberValue ReadMemberValue(const MemberType& type) {
        if (type.Binary == PRIMITIVE) {
            switch (type.Primitive) {
            case BOOLEAN:
                return _in.Boolean();
            case INT32:
                return _in.Int32();
            default:
                _in.Fail(fmt::format("unsupported primitive member type {0}", type.Primitive));
            }
        }
        // Every other member is a reference to an object written later, or null.
        const std::uint8_t record = _in.Byte();
        if (record == MEMBER_REFERENCE) {
            return Reference{_in.Int32()};
        }
        if (record == OBJECT_NULL) {
            return Null{};
        }
        _in.Fail(fmt::format("unsupported member record {0}", record));
    }

    void ReadPrimitiveArray() {
        const std::int32_t id = _in.Int32();
        const std::int32_t length = _in.Int32();
        PrimitiveArray array;
        array.Type = _in.Byte();
        if (array.Type != BOOLEAN && array.Type != INT32) {
            _in.Fail(fmt::format("unsupported array element type {0}", array.Type));
        }
        const std::size_t elementSize = array.Type == BOOLEAN ? 1 : 4;
        // Dividing the remaining bytes avoids an overflow that multiplying the length could cause:
        // with 10 bytes left, at most 10 / 4 = 2 ints are allowed. It also bounds the reserve
        // below by the data actually present.
        if (length < 0 || static_cast<std::size_t>(length) > _in.Remaining() / elementSize) {
            _in.Fail(fmt::format("array length {0}", length));
        }
        array.Values.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) {
            array.Values.push_back(array.Type == BOOLEAN ? _in.Boolean() : _in.Int32());
        }
        Store(id, std::move(array));
    }

    void Store(std::int32_t id, StreamObject object) {
        // emplace leaves an existing entry alone and reports false, so a second object with the
        // same id is an error and does not replace the first.
        if (id == 0 || !_objects.emplace(id, std::move(object)).second) {
            _in.Fail(fmt::format("object id {0} is zero or used twice", id));
        }
    }

    // Throws without a byte offset, because by now the cursor stands at the end marker and its
    // position would say nothing about the fault.
    const StreamObject& Object(std::int32_t id, const std::string& what) const {
        const auto found = _objects.find(id);
        if (found == _objects.end()) {
            throw NrbfError(fmt::format("{0}: object {1} is missing", what, id));
        }
        return found->second;
    }

    SaveContainer Container() const {
        const auto* root = std::get_if<ClassObject>(&Object(_rootId, "root"));
        // The name must match exactly; a root that is an array is refused as well.
        if (root == nullptr || root->Name != "SaveContainer") {
            throw NrbfError(fmt::format("the root object is {0}, not SaveContainer",
                                        root != nullptr ? root->Name : std::string("an array")));
        }
        SaveContainer container;
        // The fields are passed by reference, so a flag absent from the stream keeps the default
        // of SaveContainer.
        ReadBool(*root, "MusicOn", container.MusicOn);
        ReadBool(*root, "SoundOn", container.SoundOn);
        ReadBool(*root, "HandOn", container.HandOn);
        ReadBool(*root, "GreenScreenOn", container.GreenScreenOn);
        for (const std::int32_t value : List(*root, "LevelStars", INT32)) {
            container.LevelStars.push_back(value);
        }
        for (const std::int32_t value : List(*root, "LevelCompletes", BOOLEAN)) {
            container.LevelCompletes.push_back(value != 0);
        }
        return container;
    }

    static void ReadBool(const ClassObject& root, const std::string& name, bool& field) {
        if (const Member* member = root.Find(name)) {
            // A member that is present must hold a bool; an int, a reference or a null is an
            // error.
            const bool* flag = std::get_if<bool>(&member->Value);
            if (flag == nullptr) {
                throw NrbfError(name + " is not a boolean");
            }
            field = *flag;
        }
    }

    // A generic list: the first _size entries of _items.
    std::vector<std::int32_t> List(const ClassObject& root, const std::string& name,
                                   std::uint8_t element) const {
        const Member* member = root.Find(name);
        // A missing or null list is read as an empty one, while a member of any other wrong kind
        // throws.
        if (member == nullptr || std::holds_alternative<Null>(member->Value)) {
            return {};
        }
        const auto* reference = std::get_if<Reference>(&member->Value);
        if (reference == nullptr) {
            throw NrbfError(name + " is not a list");
        }
        const auto* list = std::get_if<ClassObject>(&Object(reference->Id, name));
        if (list == nullptr) {
            throw NrbfError(name + " is not a list object");
        }
        const Member* itemsMember = list->Find("_items");
        const Member* sizeMember = list->Find("_size");
        const auto* count = sizeMember != nullptr ? std::get_if<std::int32_t>(&sizeMember->Value) : nullptr;
        if (itemsMember == nullptr || count == nullptr) {
            throw NrbfError(name + " lacks _items or an int _size");
        }
        // The element type is checked twice: here as the class declares it, and below on the array
        // the reference leads to.
        if (itemsMember->Type.Binary != PRIMITIVE_ARRAY || itemsMember->Type.Primitive != element) {
            throw NrbfError(name + "._items is not declared as an array of the element type");
        }
        const MemberValue* items = &itemsMember->Value;
        if (std::holds_alternative<Null>(*items)) {
            // Null items are consistent only with a size of 0; any other size would promise
            // entries that do not exist.
            if (*count != 0) {
                throw NrbfError(fmt::format("{0}: _size {1} without _items", name, *count));
            }
            return {};
        }
        const auto* itemsReference = std::get_if<Reference>(items);
        const auto* array = itemsReference != nullptr
                                ? std::get_if<PrimitiveArray>(&Object(itemsReference->Id, name))
                                : nullptr;
        if (array == nullptr || array->Type != element) {
            throw NrbfError(name + "._items is not an array of the element type");
        }
        // The array may be longer than the list: 8 items with _size 5 give the first 5, and the
        // spare ones are dropped. The sign is tested first, since the cast would turn a negative
        // size into a huge one.
        if (*count < 0 || static_cast<std::size_t>(*count) > array->Values.size()) {
            throw NrbfError(
                fmt::format("{0}: _size {1} outside its {2} items", name, *count, array->Values.size()));
        }
        return {array->Values.begin(), array->Values.begin() + *count};
    }

    Cursor _in;
    std::int32_t _rootId = 0;
    // Owns every object read, keyed by its stream id; the pointers used in Container and List lead
    // into this map, which no longer changes by then.
    std::map<std::int32_t, StreamObject> _objects;
};

} // namespace

Platform::Result<SaveContainer> NrbfReader::ReadSaveContainer(std::span<const std::uint8_t> bytes) {
    // Checked before parsing starts, so an oversized input costs no work.
    if (bytes.size() > MAX_BYTES) {
        return Platform::Result<SaveContainer>::Fail(
            fmt::format("file of {0} bytes is too large", bytes.size()));
    }
    try {
        return StreamReader(bytes).Read();
    } catch (const NrbfError& error) {
        return Platform::Result<SaveContainer>::Fail(error.what());
    }
}

} // namespace OldSavesMigrate
