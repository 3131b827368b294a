/*
 * Checks how a Text turns its string into placed glyphs: colour tags, Chinese characters,
 * wrapping, automatic size, format templates and a missing font. Most tests build a label with
 * MakeText, change its public fields and read Layout() again, so they also require the layout to
 * follow the current field values. Fonts come from the machine through FontLibrary, and a missing
 * Latin font fails the setup. The UTF-8 test at the end needs neither an engine nor a font.
 */
#include "UIFixture.h"

#include "platform/engine/ObjectLoader.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Platform::UI;

class TextElement : public Testing::UITest {
protected:
    // Makes a label in the middle of the canvas at font size 40. The value is set before
    // Refresh(), so the refresh already sees the final string; fields changed by a test afterwards
    // are picked up when it calls Layout().
    Text& MakeText(const std::string& value, glm::vec2 size = {600, 200}) {
        GameObject& object = MakeElement("Label", *canvas, {.Size = size});
        auto* text = object.AddComponent<Text>();
        text->Value = value;
        text->FontSize = 40;
        ui->Refresh();
        return *text;
    }
    void SetUp() override {
        // The base setup creates the scene and the UI system that MakeCanvas works with, so it has
        // to run first.
        UITest::SetUp();
        canvas = &MakeCanvas();
        ASSERT_NE(FontLibrary::Instance().Get(FontLibrary::LATIN), nullptr)
            << "fonts-dejavu-core is not installed";
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextElement, ColourTagColoursOnlyItsSpan) {
    Text& text = MakeText("ab<color=#FF000080>cd</color>ef");
    // Set after the label was refreshed: untagged glyphs must show this blue and not the colour
    // the text had when it was made.
    text.Color = {0, 0, 1, 1};
    const auto& glyphs = text.Layout().Glyphs;
    ASSERT_EQ(glyphs.size(), 6u) << "tags are not drawn";
    std::u32string shown;
    for (const PlacedGlyph& glyph : glyphs) {
        shown.push_back(glyph.Codepoint);
        const bool tagged = glyph.Codepoint == U'c' || glyph.Codepoint == U'd';
        // The tag's alpha 80 is hexadecimal, 128 of 255. The comparison is exact, so the parser
        // has to arrive at the same float.
        EXPECT_EQ(glyph.Color, tagged ? glm::vec4(1, 0, 0, 128.0f / 255.0f) : glm::vec4(0, 0, 1, 1));
    }
    EXPECT_EQ(shown, U"abcdef");
}

// A tag that cannot be used must come out character by character: an invalid colour value, a
// closing tag with no opening one, and a valid pair while rich text is switched off.
TEST_F(TextElement, BrokenOrDisabledTagsStayText) {
    struct Case {
        std::string input;
        bool rich;
        std::u32string shown;
    };
    for (const auto& [input, rich, shown] :
         {Case{"<color=#XYZ>a", true, U"<color=#XYZ>a"}, Case{"a</color>b", true, U"a</color>b"},
          Case{"<color=#00FF00>a</color>", false, U"<color=#00FF00>a</color>"}}) {
        std::u32string actual;
        for (const StyledChar& c : ParseRichText(input, glm::vec4(1), rich)) {
            actual.push_back(c.Codepoint);
        }
        EXPECT_EQ(actual, shown) << input;
    }
}

TEST_F(TextElement, ChineseTextProducesGlyphsFromTheCjkFont) {
    ASSERT_NE(FontLibrary::Instance().Get(FontLibrary::CJK), nullptr)
        << "fonts-wqy-microhei is not installed";
    Text& text = MakeText("领取奖励");
    const auto& glyphs = text.Layout().Glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    for (const PlacedGlyph& glyph : glyphs) {
        EXPECT_GT(glyph.Area.Size.x, 10.0f);
        EXPECT_GT(glyph.Area.Size.y, 10.0f);
        // The cast of Source to GlyphPage below relies on this kind.
        EXPECT_EQ(glyph.Page.Type, TextureHandle::Kind::GlyphPage);
        // The glyph's pixels are really in the atlas: some coverage inside its uv rectangle.
        const auto* page = static_cast<const GlyphPage*>(glyph.Page.Source);
        int covered = 0;
        // Uv is a fraction of the page, so multiplying by the page size gives texels. A Uv.Min.x
        // of 0.25 on a page 512 wide would start at column 128.
        const int x0 = static_cast<int>(glyph.Uv.Min.x * page->Width);
        const int y0 = static_cast<int>(glyph.Uv.Min.y * page->Height);
        for (int y = y0; y < y0 + static_cast<int>(glyph.Uv.Size.y * page->Height); ++y) {
            for (int x = x0; x < x0 + static_cast<int>(glyph.Uv.Size.x * page->Width); ++x) {
                covered += page->CoverageAt(x, y) > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 20);
    }
    EXPECT_LT(glyphs[0].Area.Min.x, glyphs[1].Area.Min.x) << "left to right";
}

TEST_F(TextElement, WrapsAtSpacesAndBetweenChineseCharacters) {
    Text& latin = MakeText("one two three four five six", {200, 400});
    EXPECT_GT(latin.Layout().LineCount, 1);
    EXPECT_LE(latin.Layout().Extent.x, 200.0f);
    for (const PlacedGlyph& glyph : latin.Layout().Glyphs) {
        // Glyph areas are measured from the pivot in the middle of the box, so a width of 200 runs
        // from -100 to 100. The extra 0.5 allows for rounding.
        EXPECT_GE(glyph.Area.Min.x, -100.5f);
        EXPECT_LE(glyph.Area.Max().x, 100.5f);
    }
    Text& chinese = MakeText("这是一个很长的中文句子没有空格", {200, 400});
    EXPECT_GT(chinese.Layout().LineCount, 1);
    EXPECT_LE(chinese.Layout().Extent.x, 200.0f);
    // The same string on one line shows that the earlier breaks came from wrapping and that
    // changing Wrap renews the layout.
    latin.Wrap = false;
    EXPECT_EQ(latin.Layout().LineCount, 1);
}

TEST_F(TextElement, AutoSizePicksTheLargestSizeThatFits) {
    Text& text = MakeText("Collect the reward", {300, 60});
    text.AutoSize = true;
    text.MinSize = 10;
    text.MaxSize = 80;
    text.Wrap = false;
    const int size = text.ResolvedFontSize();
    // A result strictly between MinSize and MaxSize shows that the size was fitted and not just
    // clamped to a limit.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    EXPECT_LE(text.Layout().Extent.x, 300.0f);
    // Measures the next size up with fitting switched off. The factor 0.98 accepts widths from
    // just above 294, since glyph widths do not grow evenly with the font size.
    text.FontSize = size + 1;
    text.AutoSize = false;
    EXPECT_GT(text.Layout().Extent.x, 300.0f * 0.98f) << "one size up no longer fits (or only just)";
}

TEST_F(TextElement, AuthoredTextStaysAFormatTemplate) {
    const auto node = nlohmann::json::parse(R"({"name": "Coins", "components": [
        {"type": "RectTransform", "SizeDelta": [300, 80]},
        {"type": "Text", "Text": "+{0} coins", "Color": "#FFCC00", "Alignment": "MiddleCenter"}]})");
    ObjectLoader loader(engine->Assets());
    auto loaded = loader.LoadObject(node, "test", *scene,
                                    {.Parent = &canvas->GetTransform(), .Position = {}, .Rotation = {}});
    ASSERT_TRUE(loaded) << loaded.Error();
    auto* text = loaded.Value()->GetComponent<Text>();
    text->SetFormatted(25);
    EXPECT_EQ(text->Value, "+25 coins");
    // After the first call Value no longer holds {0}, so this works only if the number goes into
    // the kept template.
    text->SetFormatted(300);
    EXPECT_EQ(text->Value, "+300 coins");
    EXPECT_EQ(text->Template(), "+{0} coins");
    EXPECT_EQ(text->Alignment, TextAnchor::MiddleCenter);
}

TEST_F(TextElement, MissingFontIsReportedOnceAndDrawsNothing) {
    // Capturing starts before the label exists, so an error logged at any later step is counted.
    Testing::LogCapture log;
    Text& text = MakeText("hello");
    text.FontName = "NoSuchFont";
    EXPECT_TRUE(text.Layout().Glyphs.empty());
    // Two more frames after the explicit Layout() call must not repeat the error, hence exactly
    // one entry below.
    engine->RunFrames(2);
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_NE(log.Errors[0].find("\"NoSuchFont\" not found"), std::string::npos) << log.Errors[0];
    EXPECT_NE(log.Errors[0].find("fonts-dejavu-core"), std::string::npos);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD"), U"a\u00E9\u4E2D");
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFb" would
    // be read as one escape.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    // Each byte of the unfinished sequence gives its own replacement character, so two bytes give
    // two.
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD") << "a cut-off sequence";
    // Decoded naively, C0 AF yields 0x2F, the slash. UTF-8 allows only the shortest form, so both
    // bytes are replaced.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong slash";
}
