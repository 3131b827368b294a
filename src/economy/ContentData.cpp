/*
 * Reads catalogue entries from configuration and writes types, levels and items back as JSON under
 * the same keys. Each of those three lets BaseContent handle the shared fields first and then adds
 * its own, so the shared keys lead in the ordered output. A field added to one of their ReadConfig
 * methods needs a matching line in ToJson, or it is lost when the asset is written.
 */
#include "economy/ContentData.h"

#include "economy/ContentId.h"

#include <cmath>

namespace {

// Serves both reference structs, since each has an Id string; duplicates are kept.
template <typename Wrapper>
std::vector<std::string> IdTexts(const std::vector<Wrapper>& ids) {
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const Wrapper& id : ids) {
        texts.push_back(id.Id);
    }
    return texts;
}

nlohmann::ordered_json ColourJson(const glm::vec4& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

} // namespace

BaseContent::BaseContent() : Id(ContentId::New()) {}

void BaseContent::OnBeforeSerialize() {
    // A non-empty id is kept whatever its form, so references to it stay valid.
    if (Id.empty()) {
        Id = ContentId::New();
    }
}

void BaseContent::ReadBase(ConfigReader& reader, BaseContent& content) {
    reader.Read("Name", content.Name);
    reader.Read("Id", content.Id);
    reader.Read("HasIcon", content.HasIcon);
    reader.Read("Icon", content.Icon);
}

nlohmann::ordered_json BaseContent::BaseJson() const {
    return {{"Name", Name}, {"Id", Id}, {"HasIcon", HasIcon}, {"Icon", Icon.Path}};
}

std::vector<std::string> ContentDataIdExtensions::ToStringArray(const std::vector<ContentDataId>& ids) {
    return IdTexts(ids);
}

std::vector<std::string> ContentTypeIdExtension::GetIds(const std::vector<ContentTypeId>& ids) {
    return IdTexts(ids);
}

void ContentType::ReadConfig(ConfigReader& reader, ContentType& type) {
    ReadBase(reader, type);
    reader.Read("LocaleId", type.LocaleId);
}

nlohmann::ordered_json ContentType::ToJson() const {
    nlohmann::ordered_json json = BaseJson();
    json["LocaleId"] = LocaleId;
    return json;
}

void ContentLevel::ReadConfig(ConfigReader& reader, ContentLevel& level) {
    ReadBase(reader, level);
    reader.Read("LocaleId", level.LocaleId);
    reader.Read("Color", level.Color);
}

nlohmann::ordered_json ContentLevel::ToJson() const {
    nlohmann::ordered_json json = BaseJson();
    json["LocaleId"] = LocaleId;
    json["Color"] = ColourJson(Color);
    return json;
}

void ContentData::ReadConfig(ConfigReader& reader, ContentData& data) {
    ReadBase(reader, data);
    reader.Read("Type", data.Type);
    reader.Read("LevelType", data.LevelType);
    reader.Read("Rating", data.Rating);
    reader.Read("Unlocked", data.Unlocked);
    reader.Read("CostType", data.CostType);
    reader.Read("Cost", data.Cost);
    reader.Read("DataType", data.DataType);
    reader.Read("Template", data.Template);
    reader.Read("PreviewTemplate", data.PreviewTemplate);
    reader.Read("Number", data.Number);
    reader.Read("Group", data.Group);
}

nlohmann::ordered_json ContentData::ToJson() const {
    nlohmann::ordered_json json = BaseJson();
    json["Type"] = Type;
    json["LevelType"] = LevelType;
    json["Rating"] = Rating;
    json["Unlocked"] = Unlocked;
    json["CostType"] = std::string(CONTENT_DATA_COST_TYPE_NAMES[static_cast<size_t>(CostType)]);
    json["Cost"] = Cost;
    // The enum value is the index into the name table, so the table must follow the enumerators'
    // order: Group is 2 and picks the third name, "Group".
    json["DataType"] = std::string(ConfigEnumNames<ContentDataType>::Names()[static_cast<size_t>(DataType)]);
    json["Template"] = Template.Name;
    json["PreviewTemplate"] = PreviewTemplate.Name;
    json["Number"] = Number;
    nlohmann::ordered_json group = nlohmann::ordered_json::array();
    for (const ContentDataId& member : Group) {
        // Each member is written as an object with an Id key, the form ContentDataId::ReadConfig
        // reads.
        group.push_back({{"Id", member.Id}});
    }
    json["Group"] = std::move(group);
    return json;
}

void ContentPreview::ReadConfig(ConfigReader& reader, ContentPreview& preview) {
    reader.Read("Id", preview.Id);
    reader.Read("Template", preview.Template);
}

int RoundToEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in
    // an int, as the cast is undefined beyond that.
    return static_cast<int>(std::nearbyint(value));
}
