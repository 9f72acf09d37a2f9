/*
 * Checks where a text field puts its glyphs and which quads it draws for them, using a small
 * bitmap font with round metrics. The fixture registers the font by name before each test and
 * removes it afterwards, and a field finds it through that name. Layout tests compare the glyph
 * boxes with values worked out by hand. Drawing tests send the field into a recording sink and
 * compare the corners with the same layout.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/TextField.h"

namespace ek {
namespace {

// A font of size 10 with a line height of 12, laid out at size 20 (scale 2).
class TextFieldTest : public testing::Test {
  protected:
    void SetUp() override {
        auto page = std::make_shared<TextureData>(64, 64);
        auto font = std::make_shared<BitmapFont>("TestFont", 10, 12, 9);
        auto glyph = [&](int id, Rect r, float xOff, float yOff, float adv) {
            Glyph g;
            g.id = id;
            // A glyph without a width, here the space, gets no texture. It moves the pen on by its
            // advance but has nothing to draw.
            if (r.width > 0) g.texture = std::make_shared<Texture>(page, r);
            g.xOffset = xOff;
            g.yOffset = yOff;
            g.xAdvance = adv;
            font->addGlyph(g);
        };
        glyph('A', {0, 0, 8, 10}, 1, 2, 10);
        glyph('B', {10, 0, 6, 10}, 0, 2, 8);
        glyph('?', {20, 0, 4, 10}, 0, 2, 6);
        glyph(' ', {}, 0, 0, 5);
        // At size 20 this pair moves 2 closer. The second A then lands at 20 - 2 + 2 = 20, where
        // without kerning it would be at 22.
        font->addKerning('A', 'A', -1);
        BitmapFont::registerFont(font);
    }
    // Registered fonts outlive a single field, so they are cleared here to keep one test's fonts
    // from being found by the next.
    void TearDown() override { BitmapFont::unregisterAll(); }

    Runtime runtime_;  // the fonts are its run's
};

// The comparison is exact, which works because the metrics and scales used here give values that a
// float holds without rounding.
struct Placed {
    float x, y, w, h;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

std::vector<Placed> placed(const TextField& tf) {
    std::vector<Placed> out;
    // Entries without a width, such as spaces, are part of the layout but are left out of the
    // comparison.
    for (auto& g : tf.layout())
        if (g.w > 0) out.push_back({g.x, g.y, g.w, g.h});
    return out;
}

struct LayoutCase {
    const char* name;
    std::string text;
    float width, height;
    HAlign h;
    VAlign v;
    std::vector<Placed> glyphs;
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// At scale 2, A advances 20 and B 16, so "AB" is 36 wide, and a line is 24 high. Centred in 100 x
// 50 the line starts at (100 - 36) / 2 = 32 and (50 - 24) / 2 = 13; A's doubled offsets of 2 and 4
// put it at 34, 17. The line is measured by its advances, not by the visible edge of its last
// glyph. In the wrapping case both words and the space need 36 + 10 + 36 = 82, more than 60, so
// the second word moves down by 24.
const LayoutCase kLayoutCases[] = {
    {"leftTop", "AB", 100, 50, HAlign::Left, VAlign::Top, {{2, 4, 16, 20}, {20, 4, 12, 20}}},
    {"centred",
     "AB",
     100,
     50,
     HAlign::Center,
     VAlign::Center,
     {{34, 17, 16, 20}, {52, 17, 12, 20}}},
    {"rightBottom",
     "AB",
     100,
     50,
     HAlign::Right,
     VAlign::Bottom,
     {{66, 30, 16, 20}, {84, 30, 12, 20}}},
    {"lineBreak", "A\nB", 100, 50, HAlign::Left, VAlign::Top, {{2, 4, 16, 20}, {0, 28, 12, 20}}},
    {"eachLineCentred",
     "A\nBB",
     100,
     60,
     HAlign::Center,
     VAlign::Top,
     {{42, 4, 16, 20}, {34, 28, 12, 20}, {50, 28, 12, 20}}},
    {"twoLinesCentredVertically",
     "A\nB",
     100,
     60,
     HAlign::Left,
     VAlign::Center,
     {{2, 10, 16, 20}, {0, 34, 12, 20}}},
    {"kerning", "AA", 100, 50, HAlign::Left, VAlign::Top, {{2, 4, 16, 20}, {20, 4, 16, 20}}},
    {"unknownCharacterShowsQuestionMark", "Z", 100, 50, HAlign::Left, VAlign::Top, {{0, 4, 8, 20}}},
    {"wrapsAtTheLastSpace",
     "AB AB",
     60,
     60,
     HAlign::Left,
     VAlign::Top,
     {{2, 4, 16, 20}, {20, 4, 12, 20}, {2, 28, 16, 20}, {20, 28, 12, 20}}},
};

class TextLayoutTest : public TextFieldTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TextLayoutTest, PlacesGlyphsScaledFromTheFontsSize) {
    const LayoutCase& c = GetParam();
    TextField tf(c.width, c.height, c.text, "TestFont", 20);
    tf.setHAlign(c.h);
    tf.setVAlign(c.v);
    EXPECT_EQ(placed(tf), c.glyphs);
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Layouts, TextLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextFieldTest, LayoutFollowsChangesOfTextSizeAndFont) {
    TextField tf(200, 100, "A", "TestFont", 10);
    tf.setHAlign(HAlign::Left);
    tf.setVAlign(VAlign::Top);
    EXPECT_EQ(placed(tf), (std::vector<Placed>{{1, 2, 8, 10}}));
    tf.setFontSize(30);
    EXPECT_EQ(placed(tf), (std::vector<Placed>{{3, 6, 24, 30}}));
    tf.setText("BA");
    // At scale 3, B advances 24 and A's offset adds 3, so A starts at 27. It ends at 27 + 24 = 51,
    // which is the width of the text bounds below.
    EXPECT_EQ(placed(tf), (std::vector<Placed>{{0, 6, 18, 30}, {27, 6, 24, 30}}));
    EXPECT_EQ(tf.textBounds(), (Rect{0, 6, 51, 30}));
    // The field's own size is its bounds, whatever the text.
    EXPECT_EQ(tf.localBounds(), (Rect{0, 0, 200, 100}));

    // An unknown font empties the layout but leaves the text in place, so going back to the known
    // font restores both glyphs without setting the text again.
    tf.setFontName("NoSuchFont");
    EXPECT_TRUE(tf.layout().empty());
    EXPECT_EQ(tf.textBounds(), Rect{});
    tf.setFontName("TestFont");
    EXPECT_EQ(tf.layout().size(), 2u);
}

TEST_F(TextFieldTest, FontRegisteredLaterIsPickedUp) {
    TextField tf(100, 50, "A", "LateFont", 10);
    // Asking for the layout before the font exists matters: the empty result must not be kept once
    // the font is registered.
    EXPECT_TRUE(tf.layout().empty());
    auto late = std::make_shared<BitmapFont>("LateFont", 10, 12, 9);
    Glyph g;
    g.id = 'A';
    g.texture = Texture::whole(std::make_shared<TextureData>(5, 5));
    g.xAdvance = 6;
    late->addGlyph(g);
    BitmapFont::registerFont(late);
    EXPECT_EQ(tf.layout().size(), 1u);
}

// Four corners are stored for each quad, so quad number i starts at index 4 * i.
struct QuadRecorder : RenderSink {
    std::vector<Vertex> corners;
    void drawQuad(const TextureData&, const Vertex (&c)[4]) override {
        corners.insert(corners.end(), c, c + 4);
    }
};

TEST_F(TextFieldTest, DrawsOneTintedQuadPerVisibleGlyph) {
    TextField tf(100, 50, "A B", "TestFont", 10, 0xFF8000);
    tf.setPosition(10, 20);
    tf.setAlpha(0.5f);
    QuadRecorder sink;
    tf.render(sink, Matrix{}, 1);
    ASSERT_EQ(sink.corners.size(), 8u);  // the space draws nothing
    for (const Vertex& v : sink.corners) {
        EXPECT_EQ(v.r, 0xFF);
        EXPECT_EQ(v.g, 0x80);
        EXPECT_EQ(v.b, 0x00);
        // Half of 255 is 127.5, which is rounded up to 128.
        EXPECT_EQ(v.a, 128);
    }
    const auto& first = tf.layout().front();
    // No alignment is set in this test, so the corner is compared with the field's own layout plus
    // its position, not with fixed numbers.
    EXPECT_FLOAT_EQ(sink.corners[0].x, 10 + first.x);
    EXPECT_FLOAT_EQ(sink.corners[0].y, 20 + first.y);
}

TEST_F(TextFieldTest, AnOutlineDrawsTheGlyphsInItsColourAllRoundBeneathThem) {
    TextField tf(100, 50, "A", "TestFont", 10, 0xFFFFFF);
    tf.setOutline(0x201008, 2);
    QuadRecorder sink;
    tf.render(sink, Matrix{}, 1);
    // Eight rim copies, then the glyph itself on top.
    ASSERT_EQ(sink.corners.size(), 9u * 4);
    const auto& g = tf.layout().front();
    // A diagonal copy moves 2 * 0.7071 = 1.414 along both axes, so it lies 2 away from the glyph
    // just like the straight ones. The table also fixes the order in which the copies are drawn.
    const float k = 2 * 0.7071f;
    const float offsets[8][2] = {{2, 0}, {-2, 0}, {0, 2},  {0, -2},
                                 {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (int i = 0; i < 8; ++i) {
        const Vertex& v = sink.corners[std::size_t(i) * 4];
        EXPECT_EQ(v.r, 0x20) << i;
        EXPECT_EQ(v.g, 0x10) << i;
        EXPECT_EQ(v.b, 0x08) << i;
        EXPECT_NEAR(v.x, g.x + offsets[i][0], 1e-4f) << i;
        EXPECT_NEAR(v.y, g.y + offsets[i][1], 1e-4f) << i;
    }
    // The glyph is the ninth quad. Being drawn last puts it over the eight copies.
    const Vertex& top = sink.corners[8 * 4];
    EXPECT_EQ(top.r, 0xFF);
    EXPECT_FLOAT_EQ(top.x, g.x);
    EXPECT_FLOAT_EQ(top.y, g.y);
}

}  // namespace
}  // namespace ek
