// Text: UTF-8 decoding with replacement characters, line breaking and alignment, best fit.

#include "engine/data/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Checks text from bytes to quads: decoding and editing UTF-8 strings, then laying out lines in a
// box, then the Text component that joins the two. The decoder tests need no engine, while the
// layout tests run on a started UI with a real font. Because glyph sizes depend on that font, they
// check line counts, limits and shifts between two layouts instead of exact glyph positions.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = utf8::kReplacement;
    // Each byte that can't be part of a valid sequence gives one replacement, and decoding goes on
    // at the next byte: the cut sequence has two bytes left and gives two, the surrogate three. A
    // good byte after a bad lead, such as the bracket, is kept. One literal is split in two
    // because "b" is a hex digit and would otherwise join the escape before it.
    const std::vector<Case> cases = {
        {"plain", "Fizz", U"Fizz"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xBA", U"\u00E9\u20AC\U0001F37A"},
        {"a stray continuation byte", "a\x80" "b", {U'a', R, U'b'}},
        {"a cut sequence", "a\xE2\x82", {U'a', R, R}},
        {"an overlong form", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"a lead byte then ASCII", "\xC3(", {R, U'('}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Decode(c.bytes), c.expected) << c.what;
        // Length must count what Decode would return, replacements included, not bytes.
        EXPECT_EQ(utf8::Length(c.bytes), c.expected.size()) << c.what;
    }
    std::string s = "ab\xC3\xA9";
    // Removes a whole character, here the two bytes of the last one, so no half sequence stays
    // behind.
    ASSERT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, "ab");
    // The limit counts characters: two of them are three bytes here.
    EXPECT_EQ(utf8::Truncate("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(utf8::Encode(U"\u00E9\U0001F37A"), "\xC3\xA9\xF0\x9F\x8D\xBA");
}

// Starts the UI and loads one font for the layout tests; Lay runs the layout directly, without a
// scene object.
class TextLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartUI();
        font = Resources::Load<Font>("Quicksand-Regular");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use font
        // without checking it.
        ASSERT_NE(font, nullptr) << "fonts-quicksand is not installed";
    }
    TextLayoutResult Lay(const std::u32string& text, Vector2 box, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true,
                         bool truncate = true) {
        TextLayoutSettings s;
        // The settings hold a plain pointer; the fixture's shared one keeps the font alive during
        // the call.
        s.font = font.get();
        s.pixelSize = 40;
        s.alignment = a;
        s.wrap = wrap;
        s.truncate = truncate;
        s.box = box;
        TextLayoutResult r;
        LayoutText(text, s, r);
        return r;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesNewlinesAndTheWidth) {
    EXPECT_EQ(Lay(U"Select Juice", {1000, 400}).lineCount, 1);
    EXPECT_EQ(Lay(U"Name Your\nNew Cocktail!", {1000, 400}).lineCount, 2);
    const TextLayoutResult narrow = Lay(U"one two three", {130, 400});
    EXPECT_EQ(narrow.lineCount, 3);
    // The half pixel leaves room for rounding at the right edge.
    for (const PlacedGlyph& g : narrow.glyphs) EXPECT_LE(g.rect.xMax(), 130.5f);
    EXPECT_EQ(Lay(U"one two three", {130, 400}, TextAnchor::UpperLeft, false).lineCount, 1) << "overflow: no wrapping";
    // Four lines at 40 px don't fit in a height of 110, so two are kept. Without truncation all
    // four are laid out past the box, and fits is false when lines don't fit.
    EXPECT_EQ(Lay(U"a\nb\nc\nd", {400, 110}).lineCount, 2) << "only whole lines that fit";
    EXPECT_EQ(Lay(U"a\nb\nc\nd", {400, 110}, TextAnchor::UpperLeft, true, false).lineCount, 4);
    EXPECT_FALSE(Lay(U"a\nb\nc\nd", {400, 110}).fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAnchor a;
        float left, right, bottom, top;  // the margins expected (pixels), -1: not checked
    };
    const Vector2 box{600, 300};
    const TextLayoutResult base = Lay(U"Finished !", box);
    const float width = base.width, height = base.height;
    // Gives the smallest rectangle around all glyphs. It starts from the first glyph, so the text
    // must not be empty. The far edges are kept apart because moving b.x or b.y would shift them
    // too.
    auto bounds = [](const TextLayoutResult& r) {
        Rect b = r.glyphs.front().rect;
        float x1 = b.xMax(), y1 = b.yMax();
        for (const PlacedGlyph& g : r.glyphs) {
            b.x = std::min(b.x, g.rect.x);
            b.y = std::min(b.y, g.rect.y);
            x1 = std::max(x1, g.rect.xMax());
            y1 = std::max(y1, g.rect.yMax());
        }
        b.width = x1 - b.x;
        b.height = y1 - b.y;
        return b;
    };
    // The reference: comparing shifts from this layout cancels the space between a glyph's edge
    // and the line's.
    const Rect upperLeft = bounds(base);
    for (TextAnchor a : {TextAnchor::MiddleCenter, TextAnchor::LowerRight, TextAnchor::UpperRight}) {
        const Rect r = bounds(Lay(U"Finished !", box, a));
        // Relies on the anchors being numbered row by row from the upper left: LowerRight is 8, so
        // column 2 and row 2.
        const int column = int(a) % 3, row = int(a) / 3;
        const float dx = column == 1 ? std::round((box.x - width) / 2) : column == 2 ? box.x - width : 0;
        const float dy = row == 1 ? std::round((box.y - height) / 2) : row == 2 ? box.y - height : 0;
        EXPECT_NEAR(r.x - upperLeft.x, dx, 1.f) << int(a);
        // The y axis points up, so a lower line has a smaller y and the difference is taken the
        // other way round.
        EXPECT_NEAR(upperLeft.y - r.y, dy, 1.f) << int(a);
    }
}

TEST_F(TextLayoutTest, InvalidUtf8ShowsAGlyphForEveryReplacement) {
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    SceneObject* o = SceneObject::Create("Label", canvas);
    o->UseTransform<RectTransform>()->setSizeDelta({800, 200});
    auto* text = o->AddComponent<Text>();
    text->fontSize = 80;
    // 0xFF and 0xFE never occur in valid UTF-8, so each becomes a replacement.
    text->setText("ok\xFF\xFEok");
    DrawList list;
    text->Emit(list, SortKey{}, 1.f);
    EXPECT_EQ(list.quadCount(), 6u) << "o, k, two replacement characters, o, k";
    // The font size of 80 units is 40 px on a canvas at half scale.
    const Glyph& g = GlyphCache::Get(*Font::Default(), 40, utf8::kReplacement);
    EXPECT_GT(g.width, 0) << "drawn from the fallback font, or as '?'";
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    SceneObject* o = SceneObject::Create("Title", canvas);
    o->UseTransform<RectTransform>()->setSizeDelta({400, 100});
    auto* text = o->AddComponent<Text>();
    text->setText("Select Decorations");
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 200;
    const int size = text->usedFontSize();
    // A size strictly between the limits shows that the fit was searched for and not just clamped.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 200);
    EXPECT_EQ(text->lineCount(), 1) << "wrapping only if it must";
    // Set with no new text, so the size has to be worked out again from the changed limit.
    text->resizeTextMaxSize = 12;
    EXPECT_EQ(text->usedFontSize(), 12) << "capped by the maximum";
}

}  // namespace
}  // namespace fizztest
