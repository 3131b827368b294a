// The shipped screens in another language: their bound texts change with it, back again included,
// and Chinese is drawn with glyphs the CJK font really has.
#include "ScreensFixture.h"

#include "localisation/LocalisationSingleton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "ui/screens/TitleUI.h"

using Norvo::Localisation::LanguageType;
using Norvo::Localisation::LocalisationSingleton;
using Platform::UI::FontLibrary;
using Platform::UI::Text;
using Testing::ScreensTest;

class LocalisedScreens : public ScreensTest {
protected:
    void TearDown() override {
        // The language lives in a singleton shared by the whole test process. Without the reset
        // the next test would start in the language this one left behind.
        LocalisationSingleton::Reset();
        ScreensTest::TearDown();
    }
    Text& PlayLabel() {
        // Looks the label up anew on each call. The title screen must exist, so LoadRoot has to
        // come first.
        auto* label = UIController::Instance->Get<TitleUI>()->PlayButton->GetComponentInChildren<Text>();
        EXPECT_NE(label, nullptr);
        return *label;
    }
};

TEST_F(LocalisedScreens, TheTitleSpeaksTheLanguageAndFollowsItsChanges) {
    LoadRoot();
    Open<TitleUI>();
    // The screen is already open here, so its text has to follow the change by itself. The next
    // test sets the language before loading, which covers the other order.
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    EXPECT_EQ(PlayLabel().Value, "开始");
    LocalisationSingleton::SetLanguage(LanguageType::Korean);
    EXPECT_EQ(PlayLabel().Value, "플레이");
    LocalisationSingleton::SetLanguage(LanguageType::English);
    EXPECT_EQ(PlayLabel().Value, "PLAY");
    // The font changes with the language too, so going back to English must also bring back the
    // Latin font.
    EXPECT_EQ(PlayLabel().FontName, FontLibrary::LATIN);
}

TEST_F(LocalisedScreens, ChineseTextIsLaidOutWithGlyphsOfTheCjkFont) {
    LocalisationSingleton::SetLanguage(LanguageType::ChineseSimplified);
    LoadRoot();
    Open<TitleUI>();
    Text& label = PlayLabel();
    ASSERT_EQ(label.FontName, FontLibrary::CJK);
    const auto& layout = label.Layout();
    // The Chinese caption has two characters, and each must give one glyph; an empty layout would
    // let the loop below pass unnoticed.
    ASSERT_EQ(layout.Glyphs.size(), 2u);
    FontLibrary& fonts = FontLibrary::Instance();
    Platform::UI::Font* cjk = fonts.Get(FontLibrary::CJK);
    ASSERT_NE(cjk, nullptr);
    for (const auto& placed : layout.Glyphs) {
        // Asks the CJK font itself, at the size the label is really drawn, whether it has the
        // character.
        EXPECT_TRUE(cjk->Provides(label.ResolvedFontSize(), placed.Codepoint))
            << static_cast<int>(placed.Codepoint);
        EXPECT_EQ(placed.Page.Type, Platform::UI::TextureHandle::Kind::GlyphPage) << "drawn from the atlas";
        // A blank glyph has no area, so the product would be 0.
        EXPECT_GT(placed.Area.Size.x * placed.Area.Size.y, 0.0f) << "an inked glyph";
    }
}
