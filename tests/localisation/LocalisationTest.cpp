// The language state and the components bound to it: texts and fonts per language, one change
// event after both are in place, and elements that keep their authored text where a language has none.
#include "LocalisationFixture.h"

#include "localisation/LocalisationTextMesh.h"
#include "localisation/LocalisationTextMeshFont.h"
#include "localisation/LocalisationTextMeshValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

using Norvo::Localisation::LanguageType;
using Norvo::Localisation::LocalisationId;
using Norvo::Localisation::LocalisationSingleton;
using Norvo::Localisation::LocalisationTextMesh;
using Norvo::Localisation::LocalisationTextMeshFont;
using Norvo::Localisation::LocalisationTextMeshValue;
using Platform::UI::Text;
using Testing::LocalisationTest;

namespace {

/// A text element authored with text, bound to id by a component of type T.
template <typename T>
T& BoundText(Platform::Scene& scene, const std::string& id, const std::string& text) {
    // The text and the id go on the object before the component of type T, so both are there
    // whenever T first looks for them. The returned reference is to a component of an object in
    // the scene, and is of no use once Boot has replaced that scene.
    Platform::GameObject& object = *Platform::GameObject::Create("Caption", &scene);
    object.AddComponent<Text>()->Value = text;
    object.AddComponent<LocalisationId>()->Id = id;
    return *object.AddComponent<T>();
}

} // namespace

TEST_F(LocalisationTest, ALanguageBringsItsTextsAndFont) {
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    EXPECT_EQ(LocalisationSingleton::GetText("play"), "开始");
    EXPECT_EQ(LocalisationSingleton::Font(), Platform::UI::FontLibrary::CJK);

    // The second switch replaces both the text and the font of the first: "play" changes from
    // Chinese to Russian and the font goes back from CJK to LATIN. An id that is not in the data
    // gives nullopt, which a caller can tell from a text.
    LocalisationSingleton::SetLanguage(LanguageType::Russian);
    EXPECT_EQ(LocalisationSingleton::GetText("play"), "ИГРАТЬ");
    EXPECT_EQ(LocalisationSingleton::Font(), Platform::UI::FontLibrary::LATIN);
    EXPECT_EQ(LocalisationSingleton::GetText("no such id"), std::nullopt);
}

TEST_F(LocalisationTest, ALanguageWithoutDataHasNoTextsButStillItsFont) {
    // Simplified Chinese comes first so that there are texts to lose. Were the old table kept when
    // the new language has no data, "play" would still read as Simplified Chinese below instead of
    // nullopt.
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    LocalisationSingleton::SetLanguage(LanguageType::ChineseTraditional);
    EXPECT_EQ(LocalisationSingleton::GetText("play"), std::nullopt);
    EXPECT_EQ(LocalisationSingleton::Font(), Platform::UI::FontLibrary::CJK);
    LocalisationSingleton::SetLanguage(LanguageType::Unknown);
    EXPECT_EQ(LocalisationSingleton::GetText("play"), std::nullopt);
    // The font was CJK a moment ago, so LATIN here shows that Unknown sets a font of its own and
    // does not keep the last one.
    EXPECT_EQ(LocalisationSingleton::Font(), Platform::UI::FontLibrary::LATIN);
}

TEST_F(LocalisationTest, TheChangeIsRaisedOnceWithTextsAndFontInPlace) {
    std::vector<std::string> seen;
    // The listener reads the text and font back from the singleton while the event is being
    // raised, so each entry records what a subscriber would find at that moment. Were the event
    // raised before the texts are in place, the entry would hold "-" or an older text for "shop".
    LocalisationSingleton::OnLanguageChanged.Add([&seen](LanguageType language) {
        seen.push_back(std::string(Norvo::Localisation::LanguageName(language)) + " " +
                       LocalisationSingleton::GetText("shop").value_or("-") + " " +
                       LocalisationSingleton::Font());
    });
    LocalisationSingleton::ChangeLanguage(LanguageType::Korean);
    // Comparing with a list of one entry checks the count as well: a second raise for the same
    // change would add a second entry and fail.
    EXPECT_EQ(seen, std::vector<std::string>{"Korean 상점 WenQuanYiMicroHei"});
}

TEST_F(LocalisationTest, ABrokenDataFileIsReportedAndTheAuthoredTextsStay) {
    Testing::TempFolder data;
    data.Write("Norvo/Localisation/Localisation Fonts.json", R"({"DefaultAsset": "DejaVuSans"})");
    // The entry has an Id but no Content, which is enough to make the whole file count as broken.
    // The font list next to it is well formed, so the fault is confined to the texts.
    data.Write("Norvo/Localisation/Data/English.json", R"({"LocalisationData": [{"Id": "play"}]})");
    // Boot replaces the engine that SetUp made and points scene at a new scene, so the bound text
    // has to be created after it.
    Boot(data.Path());
    auto& bound = BoundText<LocalisationTextMesh>(*scene, "play", "PLAY");
    LocalisationSingleton::SetLanguage(LanguageType::English);
    EXPECT_EQ(bound.GetComponent<Text>()->Value, "PLAY");
    EXPECT_EQ(LocalisationSingleton::GetText("play"), std::nullopt);
}

TEST_F(LocalisationTest, ABoundTextFollowsTheLanguageAndKeepsItsOwnWhereThereIsNone) {
    auto& known = BoundText<LocalisationTextMesh>(*scene, "continue", "CONTINUE");
    auto& unknown = BoundText<LocalisationTextMesh>(*scene, "not in the data", "AUTHORED");
    // The components get their first frame before the language changes. The Spanish text must then
    // arrive through the change itself and not through their start.
    engine->RunFrames(1);
    LocalisationSingleton::SetLanguage(LanguageType::Spanish);
    EXPECT_EQ(known.GetComponent<Text>()->Value, "CONTINUAR ▶");
    EXPECT_EQ(unknown.GetComponent<Text>()->Value, "AUTHORED");

    // A second change shows that the binding lasts beyond the first. For the id without a text the
    // font is left alone too: CJK comes with a text of the language, and the authored text keeps
    // the font it was made with.
    LocalisationSingleton::SetLanguage(LanguageType::Japanese);
    EXPECT_EQ(known.GetComponent<Text>()->Value, "つづける ▶");
    EXPECT_EQ(known.GetComponent<Text>()->FontName, Platform::UI::FontLibrary::CJK);
    EXPECT_EQ(unknown.GetComponent<Text>()->FontName, Platform::UI::FontLibrary::LATIN) << "left unchanged";
}

TEST_F(LocalisationTest, ADisabledBoundTextIsUpdatedButShownOnlyWhenEnabledAgain) {
    auto& bound = BoundText<LocalisationTextMesh>(*scene, "next", "NEXT");
    engine->RunFrames(1);
    // Disabling the binding hides the text element along with it, so the two are switched as one.
    bound.SetEnabled(false);
    EXPECT_FALSE(bound.GetComponent<Text>()->Enabled());

    // The change still reaches a disabled binding. It writes the new text but must not enable the
    // element, or a caption hidden on purpose would appear on a language switch.
    LocalisationSingleton::SetLanguage(LanguageType::Russian);
    EXPECT_EQ(bound.GetComponent<Text>()->Value, "ДАЛЕЕ");
    EXPECT_FALSE(bound.GetComponent<Text>()->Enabled());

    bound.SetEnabled(true);
    EXPECT_TRUE(bound.GetComponent<Text>()->Enabled());
}

TEST_F(LocalisationTest, AValueTextFormatsItsValueAndShowsABrokenFormatAsItIs) {
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    auto& caption = BoundText<LocalisationTextMeshValue>(*scene, "level_caption", "LEVEL {0}");
    engine->RunFrames(1);
    // The language's own format is filled in, not the authored one: "第 {0} 关" with "7" gives "第 7
    // 关", while the authored "LEVEL {0}" would have given "LEVEL 7".
    caption.SetValue("7");
    EXPECT_EQ(caption.GetComponent<Text>()->Value, "第 7 关");

    Testing::TempFolder data;
    data.Write("Norvo/Localisation/Localisation Fonts.json", R"({"DefaultAsset": "DejaVuSans"})");
    // The closing brace is missing, so the format cannot be applied. The player then sees the raw
    // "LEVEL {0", neither the authored text nor an empty element.
    data.Write("Norvo/Localisation/Data/English.json",
               R"({"LocalisationData": [{"Id": "broken", "Content": "LEVEL {0"}]})");
    // The first engine and its scene go here, so caption must not be used below this line.
    Boot(data.Path());
    LocalisationSingleton::SetLanguage(LanguageType::English);
    auto& broken = BoundText<LocalisationTextMeshValue>(*scene, "broken", "authored");
    engine->RunFrames(1);
    broken.SetValue("7");
    EXPECT_EQ(broken.GetComponent<Text>()->Value, "LEVEL {0");
}

TEST_F(LocalisationTest, AFontBindingFollowsTheLanguageWithoutTouchingTheText) {
    Platform::GameObject& object = *Platform::GameObject::Create("Number", scene);
    object.AddComponent<Text>()->Value = "42";
    // This binding has no id, as it looks up no text; it needs just the Text element beside it.
    object.AddComponent<LocalisationTextMeshFont>();
    // English is set first so that the step to Chinese is a real change of font, met by a binding
    // that has already had its first frame.
    LocalisationSingleton::SetLanguage(LanguageType::English);
    engine->RunFrames(1);
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    EXPECT_EQ(object.GetComponent<Text>()->FontName, Platform::UI::FontLibrary::CJK);
    EXPECT_EQ(object.GetComponent<Text>()->Value, "42");
}
