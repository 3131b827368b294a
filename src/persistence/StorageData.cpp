/*
 * Turns the text of a save into a StorageData, one member at a time. Parse hands the parsed
 * document to FromJson, which starts from a default record and lets a reader replace each member
 * it finds. The readers check type and range before converting, and throw through Fail with the
 * path of the bad value. FromJson catches that per member, adds a line to repairs and goes on with
 * the next. Storage takes a failed result as an unreadable file, and a non-empty repairs list as a
 * record to write back.
 */
#include "persistence/StorageData.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// The path in where grows as readers nest, giving messages such as "Shop.list[2].Value.Paid:
// expected a number". Call it only from within a member read in FromJson, which is where the
// exception is caught.
[[noreturn]] void Fail(const std::string& where, const char* expected) {
    throw std::runtime_error(where + ": expected " + expected);
}

int ReadInt(const Json& value, const std::string& where) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Unsigned values are compared as unsigned because the conversion to int64 above can wrap
        // into the int range: 18446744073709551615 becomes -1 in number and would pass the check
        // below.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
            Fail(where, "an int");
        }
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        // A whole number written as a float is accepted, so 3.0 reads as 3 and 1e3 as 1000, while
        // 3.5 falls through to Fail.
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    Fail(where, "an int");
}

// A count kept across launches: a whole number beyond the int range is held at the nearest limit,
// as the counters saturate in play.
int ReadCounter(const Json& value, const std::string& where, std::vector<std::string>& repairs) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // All number forms meet in a double. It holds every int exactly, and the rounding of larger
    // 64-bit values does no harm because those are clamped anyway.
    double number = 0.0;
    if (value.is_number_unsigned()) {
        number = static_cast<double>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>()) {
        number = value.get<double>();
    } else {
        // Only the size of a number is forgiven. A fraction such as 2.5, or a value that is not a
        // number, fails the member, which then keeps its default.
        Fail(where, "an int");
    }
    if (number >= lowest && number <= highest) {
        return static_cast<int>(number);
    }
    // A stored 3000000000 comes back as 2147483647. The line added to repairs is what makes
    // Storage set the original file aside and save the clamped record.
    const int held = number < lowest ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    repairs.push_back(fmt::format("{0}: {1} is out of range; {2} is used", where, value.dump(), held));
    return held;
}

bool ReadBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) {
        Fail(where, "true or false");
    }
    return value.get<bool>();
}

float ReadFloat(const Json& value, const std::string& where) {
    if (!value.is_number()) {
        Fail(where, "a number");
    }
    const double number = value.get<double>();
    // The check comes before the cast because converting a double beyond the float range is
    // undefined; 1e39 is refused here.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(where, "a number in float range");
    }
    return static_cast<float>(number);
}

std::string ReadString(const Json& value, const std::string& where) {
    if (!value.is_string()) {
        Fail(where, "a string");
    }
    return value.get<std::string>();
}

const Json& Array(const Json& value, const std::string& where) {
    if (!value.is_array()) {
        Fail(where, "an array");
    }
    return value;
}

const Json& Object(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        Fail(where, "an object");
    }
    return value;
}

// Reads an array through readOne, which gets each element and its indexed path. The list is all or
// nothing: in [1, "x", 3] the element at [1] throws, so the caller's assignment never runs and its
// field keeps the old value.
template <typename T, typename ReadOne>
std::vector<T> ReadList(const Json& value, const std::string& where, ReadOne readOne) {
    std::vector<T> list;
    const Json& array = Array(value, where);
    list.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        list.push_back(readOne(array[i], where + "[" + std::to_string(i) + "]"));
    }
    return list;
}

// An absent field keeps its default, but a field of the wrong type throws. Nothing catches that
// per item, so one bad Paid costs the whole Shop member.
ShopContentDataState ReadState(const Json& value, const std::string& where) {
    ShopContentDataState state;
    const Json& object = Object(value, where);
    if (const auto it = object.find("Unlocked"); it != object.end()) {
        state.Unlocked = ReadBool(*it, where + ".Unlocked");
    }
    if (const auto it = object.find("Avaible"); it != object.end()) {
        state.Avaible = ReadBool(*it, where + ".Avaible");
    }
    if (const auto it = object.find("Paid"); it != object.end()) {
        state.Paid = ReadFloat(*it, where + ".Paid");
    }
    return state;
}

// Reads the shape StorageWriter produces, an object whose "list" array holds Key and Value
// objects. Without "list" the result is an empty dictionary, and an entry lacking Key or Value
// keeps the default of that part. A present but unreadable one fails the whole dictionary.
template <typename TValue, typename ReadValue>
SerializableDictionary<std::string, TValue> ReadDictionary(const Json& value, const std::string& where,
                                                           ReadValue readValue) {
    using Pair = SerializableKeyValuePair<std::string, TValue>;
    std::vector<Pair> pairs;
    const Json& object = Object(value, where);
    if (const auto list = object.find("list"); list != object.end()) {
        pairs = ReadList<Pair>(*list, where + ".list", [&](const Json& entry, const std::string& at) {
            Pair pair;
            const Json& fields = Object(entry, at);
            if (const auto key = fields.find("Key"); key != fields.end()) {
                pair.Key = ReadString(*key, at + ".Key");
            }
            if (const auto val = fields.find("Value"); val != fields.end()) {
                pair.Value = readValue(*val, at + ".Value");
            }
            return pair;
        });
    }
    return SerializableDictionary<std::string, TValue>(std::move(pairs));
}

} // namespace

Platform::Result<StorageData> StorageData::FromJson(const nlohmann::json& json,
                                                    std::vector<std::string>& repairs) {
    // Text such as [] or null is valid JSON but has no members to look up, so it fails before any
    // repair is noted.
    if (!json.is_object()) {
        return Platform::Result<StorageData>::Fail("the record is not a JSON object");
    }
    StorageData data;
    // Each member is read on its own: one that cannot be read keeps its new-record value, the
    // others are kept. Readers assign only once the whole member has been read.
    const auto member = [&](const char* name, auto read) {
        if (const auto it = json.find(name); it != json.end()) {
            // Catching runtime_error covers what Fail throws. The JSON library's own exceptions do
            // not derive from it, so a reader has to test a value's type before calling get, or
            // the exception would escape FromJson.
            try {
                read(*it, std::string(name));
            } catch (const std::runtime_error& error) {
                repairs.push_back(std::string(error.what()) + "; the new-record value is used");
            }
        }
    };
    const auto counter = [&](int& field) {
        return [&](const Json& v, const std::string& at) { field = ReadCounter(v, at, repairs); };
    };
    // Unlike counter, this refuses a number outside the int range instead of clamping it, and the
    // member keeps its default.
    const auto intField = [](int& field) {
        return [&field](const Json& v, const std::string& at) { field = ReadInt(v, at); };
    };
    const auto boolField = [](bool& field) {
        return [&field](const Json& v, const std::string& at) { field = ReadBool(v, at); };
    };
    const auto intList = [](std::vector<int>& field) {
        return [&field](const Json& v, const std::string& at) { field = ReadList<int>(v, at, ReadInt); };
    };
    const auto stringList = [](std::vector<std::string>& field) {
        return [&field](const Json& v, const std::string& at) {
            field = ReadList<std::string>(v, at, ReadString);
        };
    };
    // The names here must match those in WriteRecord. A name found on one side only loses its
    // value between save and load without a repair line, since an absent member is no error.
    member("Level", counter(data.Level));
    // This runs on the result of the counter, so one bad value can add two repairs: -5000000000 is
    // first held at -2147483648 and then raised to 1.
    if (data.Level < 1) {
        // Levels are numbered from 1; anything lower would be played as some other level.
        repairs.push_back(fmt::format("Level: {0} is below 1; 1 is used", data.Level));
        data.Level = 1;
    }
    member("Coins", counter(data.Coins));
    member("EpisodeCoins", counter(data.EpisodeCoins));
    member("Keys", counter(data.Keys));
    member("MusicOn", boolField(data.MusicOn));
    member("SoundOn", boolField(data.SoundOn));
    member("HapticOn", boolField(data.HapticOn));
    member("HandOn", boolField(data.HandOn));
    member("ShowFaces", boolField(data.ShowFaces));
    member("Location", [&](const Json& v, const std::string& at) {
        const int location = ReadInt(v, at);
        // Checking before the cast keeps an unknown number out of the enum, and Location stays
        // None. A location added after Kidsroom needs both this bound and the message changed.
        if (location < 0 || location > static_cast<int>(LocationType::Kidsroom)) {
            Fail(at, "a location from 0 to 4");
        }
        data.Location = static_cast<LocationType>(location);
    });
    member("GreenScreenOn", boolField(data.GreenScreenOn));
    member("HideGameUI", boolField(data.HideGameUI));
    member("ShopHasOpened", boolField(data.ShopHasOpened));
    member("ShopButtonTutorialCompleted", boolField(data.ShopButtonTutorialCompleted));
    member("RateUsIsShown", boolField(data.RateUsIsShown));
    member("FirstFortunaSpin", boolField(data.FirstFortunaSpin));
    member("FirstChestRoomOpen", boolField(data.FirstChestRoomOpen));
    member("LevelCompletes", [&](const Json& v, const std::string& at) {
        data.LevelCompletes = ReadList<bool>(v, at, ReadBool);
    });
    member("KeyCollectedAtLevel", intList(data.KeyCollectedAtLevel));
    member("OfferShownAtLevel", intList(data.OfferShownAtLevel));
    member("FortuneShownAtLevel", intList(data.FortuneShownAtLevel));
    member("Inventory", [&](const Json& v, const std::string& at) {
        data.Inventory = ReadDictionary<std::string>(v, at, ReadString);
    });
    member("PromotionsShown", stringList(data.PromotionsShown));
    member("Shop", [&](const Json& v, const std::string& at) {
        data.Shop = ReadDictionary<ShopContentDataState>(v, at, ReadState);
    });
    member("ShopTutorialComplete", boolField(data.ShopTutorialComplete));
    member("LastContentNotificationCheckLevel", intField(data.LastContentNotificationCheckLevel));
    member("ContentNotificationsList", stringList(data.ContentNotificationsList));
    return data;
}

Platform::Result<StorageData> StorageData::Parse(const std::string& text, std::vector<std::string>& repairs) {
    nlohmann::json json;
    // A syntax error anywhere fails the whole text, as there is no document left to pick good
    // members from. The base exception type is caught because a number too large for a double
    // raises out_of_range, not parse_error.
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return Platform::Result<StorageData>::Fail(error.what());
    }
    return FromJson(json, repairs);
}
