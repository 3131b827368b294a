// The game's text component: the publisher's word for its id, else the shipped text of the current
// language, else what the element was authored with, formatted with values when asked.
#include "LocalisationFixture.h"

#include "frame/Services.h"
#include "localisation/LocalisationService.h"
#include "localisation/LocalizationObject.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/ui/Text.h"

using Norvo::Localisation::LanguageType;
using Norvo::Localisation::LocalisationSingleton;
using Norvo::Localisation::LocalizationObject;
using Platform::UI::Text;

// Gives the tests two sources that overlap on purpose. "level" is in both, with different words,
// so the shown text tells which source won; "shipped_only" is missing from the publisher's
// strings, and "missing" is in neither.
class LocalizationObjectTest : public Testing::LocalisationTest {
protected:
    // The base SetUp is not called, since it would boot on the shipped data. The order matters:
    // the files are written before Boot reads the folder, and the language is set after Boot,
    // which resets the language state. The publisher is made current before the service that asks
    // it for words is added.
    void SetUp() override {
        data.Write("Norvo/Localisation/Localisation Fonts.json", R"({"DefaultAsset": "DejaVuSans"})");
        data.Write(
            "Norvo/Localisation/Data/English.json",
            R"({"LocalisationData": [{"Id": "shipped_only", "Content": "SHIPPED"}, {"Id": "level", "Content": "SHIPPED LEVEL"}]})");
        data.Write("sdk/LocalizedStrings.json", R"({"level": "LEVEL", "empty": ""})");
        Boot(data.Path());
        publisher = std::make_unique<Platform::LocalPublisherSdk>(Platform::LocalPublisherSettings{});
        Platform::IPublisherSdk::SetCurrent(publisher.get());
        service = Platform::GameObject::Create("Services", scene)->AddComponent<LocalisationService>();
        LocalisationSingleton::SetLanguage(LanguageType::English);
    }
    void TearDown() override {
        // The SDK's current pointer does not own the publisher, so it is cleared while the
        // publisher still exists. The publisher itself goes later, with the fixture.
        Platform::IPublisherSdk::SetCurrent(nullptr);
        Testing::LocalisationTest::TearDown();
    }

    LocalizationObject& Caption(const std::string& id, const std::string& authored,
                                const std::string& format) {
        Platform::GameObject& object = *Platform::GameObject::Create("Caption", scene);
        object.AddComponent<Text>()->Value = authored;
        auto* caption = object.AddComponent<LocalizationObject>();
        // The id and format are set after the component is added but before any frame runs, so the
        // component can rely on them from its first frame on and not earlier.
        caption->Id = id;
        caption->_textTemplate = format;
        return *caption;
    }
    static const std::string& Shown(const LocalizationObject& caption) {
        return caption.GetComponent<Text>()->Value;
    }

    Testing::TempFolder data;
    std::unique_ptr<Platform::LocalPublisherSdk> publisher;
    LocalisationService* service = nullptr;
};

TEST_F(LocalizationObjectTest, ThePublishersWordComesFirstThenTheShippedTextThenTheAuthoredOne) {
    // The shipped file has "SHIPPED LEVEL" for this id, so "LEVEL" can only come from the
    // publisher's strings.
    EXPECT_EQ(service->GetLocalizedValue("level", "fallback"), "LEVEL");
    EXPECT_EQ(service->GetLocalizedValue("shipped_only", "fallback"), "SHIPPED");
    EXPECT_EQ(service->GetLocalizedValue("empty", "fallback"), "fallback") << "an empty word is none";
    EXPECT_EQ(service->GetLocalizedValue("missing", "fallback"), "fallback");
    // The service has made itself reachable through Services by being added to its object; no
    // frame has run yet.
    EXPECT_EQ(Services::Localisation(), service);
    EXPECT_TRUE(service->IsAsianFont());
}

TEST_F(LocalizationObjectTest, WithoutAFormatTheWordIsShownOnTheFirstFrame) {
    // Without a format there is nothing to wait for, so the word appears with no call to SetValue.
    // The id without a word leaves the authored text standing.
    auto& known = Caption("level", "authored", "");
    auto& missing = Caption("missing", "AUTHORED", "");
    engine->RunFrames(1);
    EXPECT_EQ(Shown(known), "LEVEL");
    EXPECT_EQ(Shown(missing), "AUTHORED");
}

TEST_F(LocalizationObjectTest, AFormatWaitsForValuesAndPutsTheWordFirst) {
    auto& caption = Caption("level", "Level", "{0} {1}");
    auto& missing = Caption("missing", "Level", "{0} {1}");
    engine->RunFrames(1);
    EXPECT_EQ(Shown(caption), "Level") << "nothing before a value is given";
    // The word takes {0} and the given values follow from {1}: "{0} {1}" with "7" gives "LEVEL 7".
    // For the missing id the authored "Level" serves as the word, giving "Level 7".
    caption.SetValue({"7"});
    missing.SetValue({"7"});
    EXPECT_EQ(Shown(caption), "LEVEL 7");
    EXPECT_EQ(Shown(missing), "Level 7");
    // A format passed with the call is used in place of the component's own. "3" is {1}, "5" is
    // {2} and the word is still {0}, whatever their order in the format.
    caption.SetFormatValue("{1}/{2} {0}", {"3", "5"});
    EXPECT_EQ(Shown(caption), "3/5 LEVEL");
}

TEST_F(LocalizationObjectTest, ABrokenFormatShowsTheWord) {
    auto& caption = Caption("level", "Level", "{0} {1");
    engine->RunFrames(1);
    // The call still reports success, because a word was found and shown; only the formatting
    // around it was dropped.
    EXPECT_TRUE(caption.SetValue({"7"}));
    EXPECT_EQ(Shown(caption), "LEVEL");
}

TEST_F(LocalizationObjectTest, WithoutATextElementNothingIsLocalised) {
    auto* caption = Platform::GameObject::Create("Bare", scene)->AddComponent<LocalizationObject>();
    caption->Id = "level";
    // The id has a word, so false is due to the missing Text element alone, and the call must cope
    // with its absence.
    EXPECT_FALSE(caption->TryLocalize("", {}));
}
