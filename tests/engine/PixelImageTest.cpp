/*
 * Checks how pictures of 32-bit pixels are filled, copied, drawn through a matrix, blended and
 * searched by colour. The copy and transform tests use a source whose pixels encode their own
 * coordinates, and compare the result with a rule that names the source pixel expected at each
 * place. Later tests paint shapes in flat colours, combine them by difference and use the bounds
 * of a colour to find where they overlap. Self-copies, broken matrices and large buffers are
 * covered too.
 */
#include "engine/PixelImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

namespace ek {
namespace {

// Colours are written as alpha, red, green, blue from the highest byte to the lowest.
constexpr std::uint32_t kTransparent = 0x00000000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kCyan = 0xFF00FFFF;

// An opaque picture whose every pixel tells where it came from.
std::uint32_t marker(int x, int y) {
    // Puts x in the green byte and y in the blue one, so (2, 3) gives 0xFF000203. Both must stay
    // below 256 or they spill into the next byte.
    return 0xFF000000u | std::uint32_t(x) << 8 | std::uint32_t(y);
}

PixelImage markedImage(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel32(x, y, marker(x, y));
    return img;
}

using SourceOf = std::function<std::optional<Point>(int x, int y)>;

// Every destination pixel must hold the source pixel `sourceOf` names, or stay
// transparent where it names none.
void expectPixels(const PixelImage& dest, const SourceOf& sourceOf) {
    for (int y = 0; y < dest.height(); ++y) {
        for (int x = 0; x < dest.width(); ++x) {
            std::optional<Point> s = sourceOf(x, y);
            std::uint32_t expected = s ? marker(int(s->x), int(s->y)) : kTransparent;
            // A fatal assertion leaves this helper at the first wrong pixel, but the calling test
            // carries on with its next case.
            ASSERT_EQ(dest.getPixel32(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(PixelImageTest, CreationFillsAndOutOfRangeAccessIsHarmless) {
    PixelImage img(3, 2, kRed);
    EXPECT_EQ(img.getPixel32(2, 1), kRed);
    // One past the right edge must read as 0, not wrap round to the red pixel that starts the next
    // row.
    EXPECT_EQ(img.getPixel32(3, 0), 0u);
    EXPECT_EQ(img.getPixel32(-1, 0), 0u);
    img.setPixel32(0, 2, kWhite);  // ignored
    img.setPixel32(-5, -5, kWhite);
    EXPECT_EQ(img, PixelImage(3, 2, kRed));
    EXPECT_TRUE(PixelImage(-4, 10).isEmpty());
    EXPECT_THROW(PixelImage(PixelImage::kMaxSide + 1, 1), std::length_error);
    // A 3 x 1 picture needs three pixels and just two are supplied.
    std::uint32_t two[2] = {1, 2};
    EXPECT_THROW(PixelImage::fromArgb(3, 1, two), std::invalid_argument);
}

// One copy and its expected result. The receiving area is half-open: x0 and y0 are inside it, x1
// and y1 are not.
struct CopyCase {
    const char* what;
    Rect srcRect;
    int destX, destY;
    int x0, y0, x1, y1;  // destination pixels that receive a copy
    int offX, offY;      // source = destination - offset
};

TEST(PixelImageTest, CopyPixelsClipsAgainstBothImages) {
    // When the source rectangle starts at -1 and is placed at 0, source pixel 0 lands on
    // destination 1. The rectangle covers source pixels 0 and 1 on each axis, so destinations 1
    // and 2 are filled with an offset of 1.
    const CopyCase cases[] = {
        {"whole image", {0, 0, 4, 4}, 0, 0, 0, 0, 4, 4, 0, 0},
        {"inner rectangle", {1, 1, 2, 2}, 2, 2, 2, 2, 4, 4, 1, 1},
        {"source rect above-left of the picture", {-1, -1, 3, 3}, 0, 0, 1, 1, 3, 3, 1, 1},
        {"destination off the left and top", {0, 0, 4, 4}, -2, -1, 0, 0, 2, 3, -2, -1},
        {"destination past the right and bottom", {0, 0, 4, 4}, 3, 2, 3, 2, 4, 4, 3, 2},
        {"entirely outside", {0, 0, 4, 4}, 9, 9, 0, 0, 0, 0, 0, 0},
        {"empty rectangle", {1, 1, 0, 3}, 0, 0, 0, 0, 0, 0, 0, 0},
        {"huge rectangle", {0, 0, 3e30f, 3e30f}, 0, 0, 0, 0, 4, 4, 0, 0},
        // The destination follows the rectangle's top-left, which lies far away.
        {"huge rectangle far above-left", {-1e30f, -1e30f, 3e30f, 3e30f}, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const PixelImage src = markedImage(4, 4);
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage dest(4, 4);
        dest.copyPixels(src, c.srcRect, c.destX, c.destY);
        expectPixels(dest, [&](int x, int y) -> std::optional<Point> {
            if (x < c.x0 || y < c.y0 || x >= c.x1 || y >= c.y1) return std::nullopt;
            return Point{float(x - c.offX), float(y - c.offY)};
        });
    }
}

TEST(PixelImageTest, CopyPixelsReplacesAlphaAndHandlesOverlapWithItself) {
    PixelImage dest(2, 1, kRed);
    // The copied pixel is fully transparent. Blending would have left the red as it was; a copy
    // overwrites it, alpha included.
    dest.copyPixels(PixelImage(1, 1), Rect{0, 0, 1, 1}, 1, 0);
    EXPECT_EQ(dest.getPixel32(1, 0), kTransparent);

    PixelImage row = markedImage(4, 1);
    // Source and destination share a row. Copying from left to right in place would smear pixel 0
    // along it, so the old values must be read before they are overwritten.
    row.copyPixels(row, Rect{0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(row.getPixel32(0, 0), marker(0, 0));
    EXPECT_EQ(row.getPixel32(1, 0), marker(0, 0));
    EXPECT_EQ(row.getPixel32(2, 0), marker(1, 0));
    EXPECT_EQ(row.getPixel32(3, 0), marker(2, 0));
}

TEST(PixelImageTest, FillRectTakesThePixelsWhoseCentresItCovers) {
    PixelImage img(4, 4);
    img.fillRect(Rect{0.6f, 0.6f, 1, 1}, kRed);  // only the centre (1.5, 1.5) is inside
    EXPECT_EQ(img.getColorBoundsRect(0xFFFFFFFF, kRed), (Rect{1, 1, 1, 1}));
    // The rectangle is clipped to the picture: columns 2 and 3 remain, and from -10 to 2 downwards
    // rows 0 and 1.
    img.fillRect(Rect{2, -10, 100, 12}, kWhite);
    EXPECT_EQ(img.getColorBoundsRect(0xFFFFFFFF, kWhite), (Rect{2, 0, 2, 2}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PixelImage before = img;
    // A rectangle with a coordinate that is not a number fills nothing.
    img.fillRect(Rect{nan, 0, 2, 2}, kBlack);
    EXPECT_EQ(img, before);
}

struct DrawCase {
    const char* what;
    Matrix m;
    SourceOf sourceOf;  // destination pixel -> source pixel of the 2 x 3 picture
};

TEST(PixelImageTest, DrawMapsEveryPixelThroughTheTransform) {
    const float quarter = std::numbers::pi_v<float> / 2;
    // Limits a computed position to the 2 x 3 source, so a case's rule can be plain arithmetic and
    // everything outside counts as transparent.
    auto inSource = [](int sx, int sy) -> std::optional<Point> {
        if (sx < 0 || sy < 0 || sx >= 2 || sy >= 3) return std::nullopt;
        return Point{float(sx), float(sy)};
    };
    // The rules run backwards, from destination to source. For "rotate", a point (x, y) goes to (3
    // - y, x), so the centre of source pixel (0, 2) lands at (0.5, 0.5). Destination (0, 0)
    // therefore reads source (0, 2), which is what (y, 2 - x) gives.
    const DrawCase cases[] = {
        {"identity", Matrix{}, [&](int x, int y) { return inSource(x, y); }},
        {"translate", Matrix::translation(3, 1),
         [&](int x, int y) { return inSource(x - 3, y - 1); }},
        {"scale up", Matrix::scaling(2, 2), [&](int x, int y) { return inSource(x / 2, y / 2); }},
        {"mirror", Matrix::scaling(-1, 1).then(Matrix::translation(2, 0)),
         [&](int x, int y) { return inSource(1 - x, y); }},
        {"flip", Matrix::scaling(1, -1).then(Matrix::translation(0, 3)),
         [&](int x, int y) { return inSource(x, 2 - y); }},
        // A quarter turn clockwise: the left column of the picture becomes the top row.
        {"rotate", Matrix::rotation(quarter).then(Matrix::translation(3, 0)),
         [&](int x, int y) { return inSource(y, 2 - x); }},
        {"rotate back", Matrix::rotation(-quarter).then(Matrix::translation(0, 2)),
         [&](int x, int y) { return inSource(1 - y, x); }},
        {"partly outside", Matrix::translation(-1, -2),
         [&](int x, int y) { return inSource(x + 1, y + 2); }},
        {"far away", Matrix::translation(1e9f, 0), [](int, int) { return std::optional<Point>{}; }},
        {"singular", Matrix::scaling(0, 1), [](int, int) { return std::optional<Point>{}; }},
        {"not finite", Matrix{std::numeric_limits<float>::infinity(), 0, 0, 1, 0, 0},
         [](int, int) { return std::optional<Point>{}; }},
    };
    const PixelImage src = markedImage(2, 3);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage dest(6, 6);
        dest.draw(src, c.m);
        expectPixels(dest, c.sourceOf);
    }
}

TEST(PixelImageTest, DrawAtAnAngleKeepsTheCentrePixel) {
    // A 3 x 3 block turned by 45 degrees about its centre, placed on the centre of
    // pixel (5, 5): a diamond reaching two pixels out along the axes.
    PixelImage src = markedImage(3, 3);
    // The order matters: the block's centre is moved to the origin, turned there, and then placed
    // on the centre of pixel (5, 5). Turning first would swing the block around its corner.
    Matrix m = Matrix::translation(-1.5f, -1.5f).then(Matrix::rotation(0.785f));
    m.translate(5.5f, 5.5f);
    PixelImage dest(10, 10);
    dest.draw(src, m);
    EXPECT_EQ(dest.getPixel32(5, 5), marker(1, 1));
    // This pixel's centre lies 2 to the left of the pivot. Turned back by 45 degrees, that is
    // about (-1.41, 1.41), or (0.09, 2.91) in the source, which is pixel (0, 2).
    EXPECT_EQ(dest.getPixel32(3, 5), marker(0, 2));  // the lower-left corner swung left
    EXPECT_EQ(dest.getPixel32(3, 4), kTransparent);
    EXPECT_EQ(dest.getColorBoundsRect(0xFF000000, 0xFF000000), (Rect{3, 3, 5, 5}));
}

TEST(PixelImageTest, ColourTransformPaintsCoveredPixelsOnly) {
    // The collision paint: every covered pixel, however faint, turns opaque red;
    // empty space stays as it was.
    const ColorTransform toRed{1, 1, 1, 1, 255, -255, -255, 255};
    PixelImage src(3, 1);
    src.setPixel32(0, 0, 0x0100FF00);  // barely visible green
    src.setPixel32(2, 0, 0xFF123456);
    PixelImage work(3, 1, kBlack);
    // The offsets are added and the results clamped. The faint green pixel gets 0 + 255 red, 255 -
    // 255 green and 1 + 255 alpha, which is held at 255.
    work.draw(src, Matrix{}, toRed);
    EXPECT_EQ(work.getPixel32(0, 0), kRed);
    // The source pixel here has alpha 0 and is skipped; applying the alpha offset to it would have
    // painted it opaque as well.
    EXPECT_EQ(work.getPixel32(1, 0), kBlack);
    EXPECT_EQ(work.getPixel32(2, 0), kRed);
}

// Each case blends one pixel over another. Difference takes the distance per channel, so red and
// cyan give white. An alpha of 0x80 mixes that result in by about half: white on black becomes
// 0x80 per channel with the opaque alpha kept.
TEST(PixelImageTest, BlendModesOnOpaqueAndHalfTransparentPixels) {
    struct Case {
        const char* what;
        std::uint32_t dst, src;
        BlendMode mode;
        std::uint32_t expected;
    } cases[] = {
        {"difference of red and cyan", kRed, kCyan, BlendMode::Difference, kWhite},
        {"difference of red and white", kRed, kWhite, BlendMode::Difference, kCyan},
        {"difference of black and white", kBlack, kWhite, BlendMode::Difference, kWhite},
        {"difference, half white on black", kBlack, 0x80FFFFFF, BlendMode::Difference, 0xFF808080},
        {"difference, onto nothing", kTransparent, 0x80FFFFFF, BlendMode::Difference, 0x80808080},
        {"normal, opaque replaces", kRed, 0xFF0000FF, BlendMode::Normal, 0xFF0000FF},
        {"normal, half white on black", kBlack, 0x80FFFFFF, BlendMode::Normal, 0xFF808080},
        {"normal, half red onto nothing", kTransparent, 0x80FF0000, BlendMode::Normal, 0x80FF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage dest(1, 1, c.dst);
        dest.draw(PixelImage(1, 1, c.src), Matrix{}, ColorTransform{}, c.mode);
        EXPECT_EQ(dest.getPixel32(0, 0), c.expected);
    }
}

TEST(PixelImageTest, OverlapOfTwoShapesShowsAsCyan) {
    // The pixel test in miniature: A painted red, B painted white by difference; only
    // the shared pixels are cyan.
    PixelImage a(4, 4), b(4, 4);
    // After the shift by (1, 1), A covers columns 1 to 3 and rows 1 to 3, and B covers columns 2
    // to 4 and rows 3 and 4. They share columns 2 and 3 of row 3.
    a.fillRect(Rect{0, 0, 3, 3}, 0xFF336699);
    b.fillRect(Rect{1, 2, 3, 2}, 0x40FFFFFF);
    PixelImage work(8, 8, kBlack);
    work.draw(a, Matrix::translation(1, 1), ColorTransform{1, 1, 1, 1, 255, -255, -255, 255});
    // The transform makes B opaque white in spite of its low alpha. Difference then leaves B white
    // on black and turns it cyan on A's red.
    work.draw(b, Matrix::translation(1, 1), ColorTransform{1, 1, 1, 1, 255, 255, 255, 255},
              BlendMode::Difference);
    EXPECT_EQ(work.getColorBoundsRect(0xFFFFFFFF, kCyan), (Rect{2, 3, 2, 1}));
    // Bounds enclose the matching pixels, not a solid block: the red and white rectangles overlap
    // here, although each pixel has one colour.
    EXPECT_EQ(work.getColorBoundsRect(0xFFFFFFFF, kRed), (Rect{1, 1, 3, 3}));
    EXPECT_EQ(work.getColorBoundsRect(0xFFFFFFFF, kWhite), (Rect{2, 3, 3, 2}));
    EXPECT_EQ(work.getPixel32(1, 3), kRed);
    EXPECT_EQ(work.getPixel32(2, 4), kWhite);

    PixelImage apart(8, 8, kBlack);
    apart.draw(a, Matrix{}, ColorTransform{1, 1, 1, 1, 255, -255, -255, 255});
    apart.draw(b, Matrix::translation(4, 4), ColorTransform{1, 1, 1, 1, 255, 255, 255, 255},
               BlendMode::Difference);
    // With nothing shared no pixel is cyan, and an unsuccessful search returns the default
    // rectangle.
    EXPECT_EQ(apart.getColorBoundsRect(0xFFFFFFFF, kCyan), Rect{});
}

TEST(PixelImageTest, ColorBoundsHonourMaskAndFindColor) {
    PixelImage img(5, 4, kBlack);
    img.setPixel32(1, 2, 0xFE00FFFF);  // cyan, not quite opaque
    img.setPixel32(3, 1, kCyan);
    EXPECT_EQ(img.getColorBoundsRect(0xFFFFFFFF, kCyan), (Rect{3, 1, 1, 1}));
    // Leaving alpha out of the mask lets both cyan pixels match. They sit at (3, 1) and (1, 2), so
    // the bounds start at (1, 1) and measure 3 by 2.
    EXPECT_EQ(img.getColorBoundsRect(0x00FFFFFF, 0x0000FFFF), (Rect{1, 1, 3, 2}));
    // The last argument reverses the search: it bounds the pixels that differ from the colour.
    EXPECT_EQ(img.getColorBoundsRect(0xFFFFFFFF, kBlack, false), (Rect{1, 1, 3, 2}));
    EXPECT_EQ(img.getColorBoundsRect(0xFFFFFFFF, kRed), Rect{});
    // A mask of 0 and a colour of 0 would match whatever pixel there is, so the empty result comes
    // from the picture having none.
    EXPECT_EQ(PixelImage().getColorBoundsRect(0, 0), Rect{});
}

TEST(PixelImageTest, DrawingAnImageIntoItselfReadsTheOldPixels) {
    PixelImage img = markedImage(3, 1);
    // Pixel 0 is not covered by the shifted drawing and keeps its value. The others must come from
    // the state before the call, or pixel 0 would spread across the row.
    img.draw(img, Matrix::translation(1, 0));
    EXPECT_EQ(img.getPixel32(0, 0), marker(0, 0));
    EXPECT_EQ(img.getPixel32(1, 0), marker(0, 0));
    EXPECT_EQ(img.getPixel32(2, 0), marker(1, 0));
}

// Pictures of a megabyte and more live in buffers of their own: they copy,
// move, compare and go like any other.
TEST(PixelImageTest, BigPicturesBehaveLikeSmallOnes) {
    // At four bytes a pixel, side 16 takes 1 KiB, 512 exactly 1 MiB and 1024 exactly 4 MiB, so
    // sizes below, at and above a megabyte are covered.
    for (int side : {16, 512, 1024, 1100}) {
        SCOPED_TRACE(side);
        PixelImage a(side, side, 0xFF102030u);
        // A distinct last pixel shows whether a copy reaches the very end of the buffer.
        a.setPixel32(side - 1, side - 1, 0x80FFFFFFu);
        PixelImage copy = a;
        EXPECT_EQ(copy, a);
        EXPECT_EQ(copy.getPixel32(side - 1, side - 1), 0x80FFFFFFu);
        // Changing the copy must leave the source alone, which the following comparison shows.
        copy.setPixel32(0, 0, 0u);
        EXPECT_NE(copy, a);
        PixelImage moved = std::move(copy);
        EXPECT_TRUE(copy.isEmpty());  // NOLINT: an empty picture, not a size without pixels
        EXPECT_EQ(copy.pixels().size(), 0u);
        EXPECT_EQ(copy.getPixel32(0, 0), 0u);
        EXPECT_EQ(moved.getPixel32(0, 0), 0u);
        EXPECT_EQ(moved.getPixel32(1, 0), 0xFF102030u);
        // Assigns over a picture that already holds pixels; both sides must be equal afterwards.
        a = moved;
        EXPECT_EQ(a, moved);
        // Replaces a picture by a far smaller one: the pixel count must fall to four, whatever the
        // buffer held before.
        a = PixelImage(2, 2);
        EXPECT_EQ(a.pixels().size(), 4u);
    }
}

}  // namespace
}  // namespace ek
