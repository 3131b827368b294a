/*
 * Turns remote JSON into records by pairing member names with setters that write into a local
 * record. The text readers go through ParseText, which parses, calls the matching reader and turns
 * exceptions into a failed Result; the readers on parsed JSON let format errors through. Every
 * step extends the place string it was given, so an error can name the exact spot. The special
 * levels take a separate path with exact names and strict whole numbers.
 */
#include "persistence/RemoteReader.h"

#include "frame/Debug.h"
#include "persistence/LenientJson.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

namespace Norvo::Remote {
namespace {

using Json = nlohmann::ordered_json;
using Setter = std::function<void(const Json&, const std::string&)>;

// Matches each member of the object against the fields, without regard to case; a later member
// under the same name wins. Null members and unknown members change nothing.
void ReadMembers(const Json& json, const std::string& where,
                 std::initializer_list<std::pair<std::string_view, Setter>> fields) {
    // The loop runs over the JSON in its own order, which makes the later spelling win: "cost": 5
    // followed by "Cost": 7 ends as 7.
    for (const auto& [name, value] : LenientJson::Object(json, where).items()) {
        if (value.is_null()) {
            continue;
        }
        for (const auto& [field, set] : fields) {
            // The place is built from the field's declared name, so messages show "Cost" even
            // where the text spells it "cost".
            if (LenientJson::NameIs(name, field)) {
                set(value, where + "." + std::string(field));
                break;
            }
        }
    }
}

// Reads each element of a list of records; a record whose enumeration names no member is left out
// with a log line, so one bad entry does not cost the whole text.
template <typename T>
std::vector<T> ReadRecords(const Json& value, const std::string& where, const char* expected,
                           T (*from)(const Json&, const std::string&)) {
    // A null never gets this far from ReadMembers, which skips it, so a null list keeps the
    // default instead of failing.
    if (!value.is_array()) {
        LenientJson::Fail(where, expected);
    }
    std::vector<T> records;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        // Only an unknown enumeration name is forgiven. A format error of another kind, such as a
        // wrong value type, leaves the loop and fails the whole text.
        try {
            // The place uses the index in the source array, which runs ahead of the index in the
            // result once an entry has been skipped.
            records.push_back(from(value[i], at));
        } catch (const RemoteEnumError& error) {
            Debug::LogWarning(fmt::format("Remote {0} skipped ({1})", at, error.what()));
        }
    }
    return records;
}

// Places start at "$" for the root and grow on the way down: "$", "$.Content", "$.Content[2]",
// "$.Content[2].Cost". The message carries no name for the text itself; the installer adds that
// when it logs.
template <typename T>
Platform::Result<T> ParseText(const std::string& text, T (*from)(const Json&, const std::string&)) {
    try {
        return from(Json::parse(text), "$");
    } catch (const Json::exception& error) {
        return Platform::Result<T>::Fail(error.what());
    } catch (const RemoteFormatError& error) {
        return Platform::Result<T>::Fail(error.what());
    }
}

// The setter holds a reference to the field, so the record must outlive it. That holds here
// because the setters last only for the ReadMembers call, and the record is a local of the
// function making that call.
Setter IntField(int& field) {
    return [&field](const Json& v, const std::string& at) { field = LenientJson::Int(v, at); };
}
Setter BoolField(bool& field) {
    return [&field](const Json& v, const std::string& at) { field = LenientJson::Bool(v, at); };
}
// The list read replaces the old one as a whole. Default coins of 75, 75, 150, 150, 225 and a
// fetched [10, 20] give just 10, 20.
Setter IntArrayField(std::vector<int>& field) {
    return [&field](const Json& v, const std::string& at) { field = LenientJson::IntArray(v, at); };
}

// Members the item lacks keep their defaults, so an item with only a name has rating 0, cost 0 and
// cost type None. A cost of 99.9 passes through the record's constructor, which rounds it down to
// 99.
RemoteContentData ContentFrom(const Json& json, const std::string& where) {
    RemoteContentData item;
    ReadMembers(
        json, where,
        {{"Name", [&](const Json& v, const std::string& at) { item.Name = LenientJson::String(v, at); }},
         {"LevelType",
          [&](const Json& v, const std::string& at) { item.LevelType = LenientJson::String(v, at); }},
         {"Rating", IntField(item.Rating)},
         {"CostType",
          [&](const Json& v, const std::string& at) {
              // An unknown name throws out of this reader, and ReadRecords then leaves out the
              // whole item, including the members already read.
              item.CostType =
                  static_cast<ContentDataCostType>(LenientJson::Enum(v, CONTENT_DATA_COST_TYPE_NAMES, at));
          }},
         {"Cost", [&](const Json& v, const std::string& at) {
              // Prices may come with a fraction; the whole-number part is the price.
              item.Cost = RemoteContentData("", "", {}, LenientJson::Float(v, at), 0).Cost;
          }}});
    return item;
}

// Works like ContentFrom: an unknown event type costs this event alone, since ReadRecords catches
// the error.
LevelEvent EventFrom(const Json& json, const std::string& where) {
    LevelEvent event;
    ReadMembers(
        json, where,
        {{"Level", IntField(event.Level)},
         {"Type",
          [&](const Json& v, const std::string& at) {
              event.Type = static_cast<LevelEventType>(LenientJson::Enum(v, LEVEL_EVENT_TYPE_NAMES, at));
          }},
         {"Value", [&](const Json& v, const std::string& at) { event.Value = LenientJson::String(v, at); }}});
    return event;
}

// Null gives an empty list here, whereas the lenient fields keep their defaults on null. The first
// bad element fails the whole list.
std::vector<int> StrictIntArray(const Json& value, const std::string& where) {
    if (value.is_null()) {
        return {};
    }
    if (!value.is_array()) {
        LenientJson::Fail(where, "an array of whole numbers");
    }
    std::vector<int> numbers;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Checks the JSON type, not the value, so 3.0 and "3" are refused although both look like
        // a whole number.
        if (!value[i].is_number_integer()) {
            LenientJson::Fail(where + "[" + std::to_string(i) + "]", "a whole number");
        }
        numbers.push_back(LenientJson::Int(value[i], where + "[" + std::to_string(i) + "]"));
    }
    return numbers;
}

} // namespace

// A missing member gets the default from the struct, not the value shipped in the asset. If the
// asset has 300 GiftCoins and the text leaves them out, the result is 500. The installer's shipped
// values come in only when the text as a whole fails or a field is rejected.
RemoteConfigData RemoteReader::ConfigDataFrom(const Json& json, const std::string& where) {
    RemoteConfigData data;
    ReadMembers(json, where,
                {{"Locations3D", BoolField(data.Locations3D)},
                 {"RateUsAfterLevel", IntField(data.RateUsAfterLevel)},
                 {"FortunaCoins", IntArrayField(data.FortunaCoins)},
                 {"FortunaGifts", IntField(data.FortunaGifts)},
                 {"FortunaSpinsCount", IntField(data.FortunaSpinsCount)},
                 {"ChestCoins", IntArrayField(data.ChestCoins)},
                 {"GiftCoins", IntField(data.GiftCoins)},
                 {"ForceInsteadDeath", BoolField(data.ForceInsteadDeath)},
                 {"SkipInsteadRestart", BoolField(data.SkipInsteadRestart)},
                 {"SkipButtonShowDelay",
                  [&](const Json& v, const std::string& at) {
                      data.SkipButtonShowDelay = LenientJson::Float(v, at);
                  }},
                 {"StartLocation",
                  [&](const Json& v, const std::string& at) {
                      // Any number is taken here; the installer decides whether it is usable.
                      data.StartLocation =
                          static_cast<LocationType>(LenientJson::Enum(v, LOCATION_TYPE_NAMES, at, true));
                  }},
                 {"HoldControl", BoolField(data.HoldControl)},
                 {"CyclicPermutation", BoolField(data.CyclicPermutation)},
                 {"ShowShopButtonAfterLevel", IntField(data.ShowShopButtonAfterLevel)}});
    return data;
}

// An object without Content reads successfully as an empty list, so the installer then uses that
// empty list instead of the shipped items.
RemoteShopData RemoteReader::ShopDataFrom(const Json& json, const std::string& where) {
    RemoteShopData data;
    ReadMembers(json, where, {{"Content", [&](const Json& v, const std::string& at) {
                                   data.Content = ReadRecords(v, at, "an array of items", &ContentFrom);
                               }}});
    return data;
}

LevelsData RemoteReader::LevelsDataFrom(const Json& json, const std::string& where) {
    LevelsData data;
    ReadMembers(json, where,
                {{"OrderOfLevels",
                  [&](const Json& v, const std::string& at) {
                      if (!v.is_array()) {
                          LenientJson::Fail(at, "an array of episodes");
                      }
                      // Episodes are appended one by one, so the list is emptied first; otherwise
                      // a second spelling of the member would add to the first instead of
                      // replacing it.
                      data.OrderOfLevels.clear();
                      for (std::size_t i = 0; i < v.size(); ++i) {
                          data.OrderOfLevels.push_back(
                              LenientJson::IntArray(v[i], at + "[" + std::to_string(i) + "]"));
                      }
                  }},
                 {"OrderOfEvents", [&](const Json& v, const std::string& at) {
                      data.OrderOfEvents = ReadRecords(v, at, "an array of events", &EventFrom);
                  }}});
    return data;
}

// Does without ReadMembers because names must match exactly here: "offerlevels" is ignored and
// OfferLevels keeps its default.
RemoteSpecialLevelsData RemoteReader::SpecialLevelsFrom(const Json& json, const std::string& where) {
    RemoteSpecialLevelsData data;
    const Json& object = LenientJson::Object(json, where);
    const auto read = [&](const char* name, std::vector<int>& field) {
        if (const auto it = object.find(name); it != object.end()) {
            field = StrictIntArray(*it, where + "." + name);
        }
    };
    read("OfferLevels", data.OfferLevels);
    read("KeysLevels", data.KeysLevels);
    read("FortuneLevels", data.FortuneLevels);
    return data;
}

Platform::Result<RemoteConfigData> RemoteReader::ReadConfigData(const std::string& text) {
    return ParseText<RemoteConfigData>(text, &ConfigDataFrom);
}
Platform::Result<RemoteShopData> RemoteReader::ReadShopData(const std::string& text) {
    return ParseText<RemoteShopData>(text, &ShopDataFrom);
}
Platform::Result<LevelsData> RemoteReader::ReadLevelsData(const std::string& text) {
    return ParseText<LevelsData>(text, &LevelsDataFrom);
}
// Failures of the strict reader come back as a failed Result too, so the installer treats all four
// texts alike.
Platform::Result<RemoteSpecialLevelsData> RemoteReader::ReadSpecialLevels(const std::string& text) {
    return ParseText<RemoteSpecialLevelsData>(text, &SpecialLevelsFrom);
}

} // namespace Norvo::Remote
