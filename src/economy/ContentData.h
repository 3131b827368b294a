#pragma once

#include "frame/ConfigReader.h"
#include "persistence/ContentDataCostType.h"
#include "platform/engine/FieldCodec.h"

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// Kind of a content item.
enum class ContentDataType { Template = 0, Number = 1, Group = 2 };

template <>
struct ConfigEnumNames<ContentDataType> {
    static std::span<const std::string_view> Names() {
        static constexpr std::array<std::string_view, 3> NAMES = {"Template", "Number", "Group"};
        return NAMES;
    }
};

template <>
struct ConfigEnumNames<ContentDataCostType> {
    static std::span<const std::string_view> Names() { return CONTENT_DATA_COST_TYPE_NAMES; }
};

/// What every catalogue entry has. A new entry gets a fresh identifier.
class BaseContent {
public:
    std::string Name; ///< Authoring name; items are matched to remote records and reported by it.
    std::string Id;   ///< Unique identifier, stable once saved.
    bool HasIcon = false;
    Platform::AssetPath Icon; ///< Picture of the type or item.

    BaseContent();

    /// Gives an entry without an identifier a new one, before it is written.
    void OnBeforeSerialize();

protected:
    static void ReadBase(ConfigReader& reader, BaseContent& content);
    [[nodiscard]] nlohmann::ordered_json BaseJson() const;
};

/// A reference to an item by its identifier, as configuration assets hold it.
struct ContentDataId {
    std::string Id;
    static void ReadConfig(ConfigReader& reader, ContentDataId& id) { reader.Read("Id", id.Id); }
    bool operator==(const ContentDataId&) const = default;
};

/// A reference to a content type by its identifier.
struct ContentTypeId {
    std::string Id;
    static void ReadConfig(ConfigReader& reader, ContentTypeId& id) { reader.Read("Id", id.Id); }
    bool operator==(const ContentTypeId&) const = default;
};

/// The identifier texts of item references, in order.
struct ContentDataIdExtensions {
    [[nodiscard]] static std::vector<std::string> ToStringArray(const std::vector<ContentDataId>& ids);
};

/// The identifier texts of type references, in order.
struct ContentTypeIdExtension {
    [[nodiscard]] static std::vector<std::string> GetIds(const std::vector<ContentTypeId>& ids);
};

/// One shop category, e.g. a family of skins.
class ContentType : public BaseContent {
public:
    std::string LocaleId; ///< Localisation key of the category's title.

    static void ReadConfig(ConfigReader& reader, ContentType& type);
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
};

/// A quality tier of items; its place in the levels list is its rank.
class ContentLevel : public BaseContent {
public:
    std::string LocaleId;
    glm::vec4 Color{1.0f}; ///< The colour items of this tier are shown with.

    static void ReadConfig(ConfigReader& reader, ContentLevel& level);
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
};

/// One content item: a skin or anything else the player can own.
class ContentData : public BaseContent {
public:
    std::string Type;      ///< Id of the item's content type.
    std::string LevelType; ///< Id of the item's content level.
    int Rating = 0;        ///< Offer priority: the highest locked one is offered first.
    bool Unlocked = false; ///< Owned from the start, whatever the stored record says.
    ContentDataCostType CostType = ContentDataCostType::None;
    float Cost = 0.0f; ///< Coins for a coin price; adverts to watch for an advert price.
    ContentDataType DataType = ContentDataType::Template;
    Platform::TemplateRef Template;        ///< For skins, a whole player character.
    Platform::TemplateRef PreviewTemplate; ///< Shown when the item is won from a gift box.
    int Number = 0;
    std::vector<ContentDataId> Group; ///< The items a group item stands for.

    static void ReadConfig(ConfigReader& reader, ContentData& data);
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
};

/// An optional preview object for one item.
struct ContentPreview {
    std::string Id;
    Platform::TemplateRef Template;
    static void ReadConfig(ConfigReader& reader, ContentPreview& preview);
};

/// Rounds to the nearest whole number, a half to the even neighbour.
[[nodiscard]] int RoundToEven(float value);
