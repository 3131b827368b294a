// The shipped texts: every language carries every id English has, every id the screens and settings
// name exists, and every character of every text is drawn from its language's font, so no text
// shows an empty box.
#include "LocalisationFixture.h"

#include "localisation/DataAsset.h"
#include "localisation/LocalisationConstants.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Font.h"

#include <nlohmann/json.hpp>
#include <set>

using Norvo::Localisation::DataAsset;
using Norvo::Localisation::FontsAsset;
using Norvo::Localisation::LanguageName;
using Norvo::Localisation::LanguageType;
using Testing::LocalisationTest;

namespace {

// The loops below cover just the languages listed here, so a newly shipped language has to be
// added to be checked. English is in the list too: its comparison with itself is trivial, but its
// contents and characters are checked like the others.
constexpr LanguageType SHIPPED[] = {LanguageType::English,  LanguageType::ChineseSimplified,
                                    LanguageType::Russian,  LanguageType::Spanish,
                                    LanguageType::Japanese, LanguageType::Korean};

// Reports a failed load and returns an empty asset, so the caller goes on without a null to guard
// against. EXPECT is used because ASSERT needs a function that returns void. The name is the data
// path followed by the language's name, without an extension.
DataAsset Load(Platform::Resources& resources, LanguageType language) {
    const std::string name = std::string(Norvo::Localisation::LocalisationConstants::RESOURCES_DATA_PATH) +
                             std::string(LanguageName(language));
    auto json = resources.LoadJson(name);
    EXPECT_TRUE(json) << json.Error();
    std::string error;
    auto asset = json ? DataAsset::FromJson(*json.Value(), error) : std::nullopt;
    EXPECT_TRUE(asset) << name << ": " << error;
    return asset.value_or(DataAsset{});
}

std::set<std::string> IdsOf(const DataAsset& asset) {
    std::set<std::string> ids;
    for (const auto& entry : asset.LocalisationData) {
        // A set would swallow a repeated id without a trace, so the result of insert is checked:
        // second is false when the id was already there.
        EXPECT_TRUE(ids.insert(entry.Id).second) << "twice: " << entry.Id;
    }
    return ids;
}

/// Ids named by text components anywhere in a data document.
void CollectIds(const nlohmann::json& node, std::set<std::string>& ids) {
    if (node.is_object()) {
        const auto type = node.find("type");
        // The type is checked because "Id" is a common key; on an object of another type it is not
        // taken for a text id.
        const bool names = type != node.end() && (*type == "LocalisationId" || *type == "LocalizationObject");
        if (names && node.contains("Id")) {
            ids.insert(node["Id"].get<std::string>());
        }
        // This key counts on an object of whatever type. The is_string test comes first because
        // get<std::string> throws on a null or a number.
        if (node.contains("LocalizationID") && node["LocalizationID"].is_string()) {
            ids.insert(node["LocalizationID"].get<std::string>());
        }
    }
    // Iterating over an object visits its values and over an array its elements, so one loop
    // serves both. The descent goes on below an object that has already given an id, as others may
    // be nested in it.
    if (node.is_structured()) {
        for (const auto& child : node) {
            CollectIds(child, ids);
        }
    }
}

// Turns UTF-8 into code points, one per character. The text must be well-formed, as the
// continuation bytes are taken on the word of the lead byte. Example: 开 is E5 BC 80. E5 means
// three bytes and leaves 5; adding the low six bits of BC gives 0x17C, and those of 80 give
// 0x5F00.
std::u32string Decode(const std::string& text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift strips the length marker from the lead byte: the mask is 0x1F for two bytes,
        // 0x0F for three and 0x07 for four. A single byte is the code point itself.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

} // namespace

TEST_F(LocalisationTest, EveryShippedLanguageHasExactlyTheEnglishIds) {
    const std::set<std::string> english = IdsOf(Load(engine->Assets(), LanguageType::English));
    // If loading failed everywhere, each set would be empty and equal to the English one, so an
    // empty English set has to stop the test.
    ASSERT_FALSE(english.empty());
    for (const LanguageType language : SHIPPED) {
        const DataAsset asset = Load(engine->Assets(), language);
        // Equality of the sets works both ways: it catches an id the translation lacks and one
        // that English does not have.
        EXPECT_EQ(IdsOf(asset), english) << LanguageName(language);
        for (const auto& entry : asset.LocalisationData) {
            EXPECT_FALSE(entry.Content.empty()) << LanguageName(language) << " " << entry.Id;
        }
    }
}

TEST_F(LocalisationTest, EveryIdTheDataNamesHasAnEnglishText) {
    const std::set<std::string> english = IdsOf(Load(engine->Assets(), LanguageType::English));
    std::set<std::string> named;
    for (const std::string folder : {"ui", "scenes", "templates", "config"}) {
        for (const std::string& file : engine->Assets().List(folder)) {
            if (!file.ends_with(".json")) {
                continue;
            }
            auto json = engine->Assets().LoadJson(file);
            ASSERT_TRUE(json) << json.Error();
            // All documents feed one set, so an id used on several screens is looked up and
            // reported once.
            CollectIds(*json.Value(), named);
        }
    }
    // A known id guards the loop below, which would pass without checking anything if no id were
    // collected.
    EXPECT_TRUE(named.contains("play")) << "the title screen's texts are bound";
    for (const std::string& id : named) {
        EXPECT_TRUE(english.contains(id)) << "no English text for " << id;
    }
}

TEST_F(LocalisationTest, EveryCharacterOfEveryShippedTextIsInItsLanguagesFont) {
    auto fontsJson = engine->Assets().LoadJson("Norvo/Localisation/Localisation Fonts");
    ASSERT_TRUE(fontsJson) << fontsJson.Error();
    std::string error;
    const std::optional<FontsAsset> fonts = FontsAsset::FromJson(*fontsJson.Value(), error);
    ASSERT_TRUE(fonts) << error;
    auto& library = Platform::UI::FontLibrary::Instance();
    Platform::UI::Font* fallback = library.Fallback();
    // Without the fallback font the character check has no meaning, so the test stops here and
    // names the cause.
    ASSERT_NE(fallback, nullptr) << "the CJK font is not installed";
    for (const LanguageType language : SHIPPED) {
        Platform::UI::Font* font = library.Get(fonts->FontFor(language));
        ASSERT_NE(font, nullptr) << fonts->FontFor(language);
        for (const auto& entry : Load(engine->Assets(), language).LocalisationData) {
            for (const char32_t point : Decode(entry.Content)) {
                // Text draws what its font lacks from the CJK font; nothing else.
                EXPECT_TRUE(font->Provides(32, point) || fallback->Provides(32, point))
                    << LanguageName(language) << " " << entry.Id << ": U+" << std::hex
                    << static_cast<int>(point);
            }
        }
    }
    // The loop above accepts a character from either font, so Chinese would pass even if it were
    // assigned a Latin font. This line pins the assignment itself.
    EXPECT_EQ(fonts->FontFor(LanguageType::ChineseSimplified), Platform::UI::FontLibrary::CJK);
}
