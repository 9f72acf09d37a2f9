/*
 * Files an 8 x 8 picture under a name, with or without an atlas description, and checks which
 * frame images come back for a name prefix and an index. The calls are static and share one cache,
 * which belongs to the ek::Runtime that the fixture makes anew for every test. Comparing the
 * returned pointers tells an image served again from one newly cut, and extractionsCount() tells
 * how many cuts were made. The later tests file a second picture under the same name, go past the
 * size limit and pass no pixels at all.
 */
#include "assets/BitmapDataCacher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"

namespace emberkin {
namespace {

// Frames in document order; the wing frames deliberately not sorted by name.
const char* const kAtlas = R"(<TextureAtlas imagePath="Dragon.png">
  <SubTexture name="Tail" x="0" y="0" width="4" height="4"/>
  <SubTexture name="Dragon_Green_Wings_0002" x="4" y="0" width="4" height="2"/>
  <SubTexture name="Dragon_Green_Wings_0001" x="0" y="4" width="8" height="4" frameX="-3"/>
</TextureAtlas>)";

// The frames stay inside the 8 x 8 pixels that picture() makes: the largest,
// Dragon_Green_Wings_0001, spans x 0 to 8 and y 4 to 8.
AtlasDescription description() {
    auto parsed = AtlasDescription::parse(kAtlas, "Dragon.xml", 8, 8);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.value();
}

// Every pixel different, alpha included, so a misplaced copy shows.
ek::PixelImage picture(std::uint32_t seed) {
    ek::PixelImage p(8, 8);
    // Alpha x * 30 + y is at most 217, so it fits its byte, and it never repeats because y stays
    // below 30. The seed sits above the low byte, so pictures of different seeds differ at every
    // pixel. picture(1) has 0x1F000109 at (1, 1).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.setPixel32(
                x, y, (std::uint32_t(x * 30 + y) << 24) | (seed << 8) | std::uint32_t(y * 8 + x));
    return p;
}

class BitmapDataCacherTest : public ::testing::Test {
  protected:
    ek::Runtime runtime_;  // a fresh cache for every test
};

TEST_F(BitmapDataCacherTest, CutsFramesByPrefixAndIndexInDocumentOrder) {
    BitmapDataCacher::cacheBitmap("Dragon", picture(1), description());
    auto byFullName = BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings_0001");
    ASSERT_NE(byFullName, nullptr);
    // The size is that of the frame's rectangle, 8 x 4; its frameX of -3 adds no empty columns.
    EXPECT_EQ(byFullName->width(), 8);
    EXPECT_EQ(byFullName->height(), 4);
    const ek::PixelImage whole = picture(1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(byFullName->getPixel32(x, y), whole.getPixel32(x, y + 4));

    // Index 0 of the bare prefix is the first match in the document: 0002.
    auto first = BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings", 0);
    // Index 1 reaches the frame already cut by its full name, so both ways of asking must share
    // one image.
    auto second = BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->height(), 2);
    EXPECT_EQ(second, byFullName);  // served from the extraction cache
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings", 0), first);
    EXPECT_EQ(BitmapDataCacher::extractionsCount(), 2);

    // Two frames match the prefix, so 2 and -1 are both out of range. These and unknown names give
    // null, not an exception.
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings", 2), nullptr);
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings", -1), nullptr);
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Wheel"), nullptr);
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Nothing", "Tail"), nullptr);
}

TEST_F(BitmapDataCacherTest, WithoutDescriptionTheWholePictureIsServed) {
    BitmapDataCacher::cacheBitmap("Plain", picture(2), std::nullopt);
    auto p = BitmapDataCacher::getBitmapData("Plain", "anything", 3);
    ASSERT_NE(p, nullptr);
    // Neither the frame name nor index 3 matters here, and serving the whole picture counts as no
    // extraction.
    EXPECT_EQ(*p, picture(2));
    EXPECT_EQ(BitmapDataCacher::extractionsCount(), 0);
}

TEST_F(BitmapDataCacherTest, ReloadReplacesPixelsWhileExtractedFramesStayServed) {
    BitmapDataCacher::cacheBitmap("Dragon", picture(1), description());
    auto held = BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings_0001");
    ASSERT_NE(held, nullptr);
    // A copy of the pixels, so that a reload writing into the held image would show.
    const ek::PixelImage before = *held;

    BitmapDataCacher::cacheBitmap("Dragon", picture(7), description());  // stage set reloaded
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings_0001"), held);
    EXPECT_EQ(*held, before);
    // A frame never cut before comes from the new pixels.
    auto tail = BitmapDataCacher::getBitmapData("Dragon", "Tail");
    ASSERT_NE(tail, nullptr);
    // Tail starts at (0, 0), so frame and picture coordinates agree, and the seed bits tell
    // picture 7 from picture 1.
    EXPECT_EQ(tail->getPixel32(1, 1), picture(7).getPixel32(1, 1));
}

TEST_F(BitmapDataCacherTest, PastTheLimitTheExtractionCacheIsEmptied) {
    BitmapDataCacher::CACHE_MAX_SIZE() = 1;
    BitmapDataCacher::cacheBitmap("Dragon", picture(1), description());
    auto tail = BitmapDataCacher::getBitmapData("Dragon", "Tail");
    BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings_0001");  // 2 made, still kept
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Dragon", "Tail"), tail);
    BitmapDataCacher::getBitmapData("Dragon", "Dragon_Green_Wings_0002");  // more than 1: emptied
    auto again = BitmapDataCacher::getBitmapData("Dragon", "Tail");
    ASSERT_NE(again, nullptr);
    // The test still holds the first image, so the new one cannot share its address. That image
    // must also stay readable after the cache has let go of it.
    EXPECT_NE(again, tail);
    EXPECT_EQ(*again, *tail);
    // Tail, 0001, 0002 and Tail again: emptying the cache does not reset the count.
    EXPECT_EQ(BitmapDataCacher::extractionsCount(), 4);
}

TEST_F(BitmapDataCacherTest, NoPixelsFilesNothing) {
    BitmapDataCacher::cacheBitmapData("Broken", nullptr, description());
    EXPECT_FALSE(BitmapDataCacher::has("Broken"));
    EXPECT_EQ(BitmapDataCacher::getBitmapData("Broken", "Tail"), nullptr);
}

}  // namespace
}  // namespace emberkin
