#include "assets/HitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Stage.h"

namespace emberkin {
namespace {

using ek::PixelImage;
using ek::Rect;

constexpr std::uint32_t kInk = 0xFF336699u;

// An image of w x h points standing on the stage at (x, y).
std::shared_ptr<ek::Image> imageOf(int w, int h, float x, float y) {
    auto img =
        std::make_shared<ek::Image>(ek::Texture::whole(std::make_shared<ek::TextureData>(w, h)));
    img->setPosition(x, y);
    return img;
}

PixelImage filled(int w, int h, std::uint32_t argb = kInk) {
    return PixelImage(w, h, argb);
}

// How an object stands: its container's offset (containers are only moved),
// its position, pivot, scale and rotation.
struct Placement {
    float boxX = 0, boxY = 0;
    float x = 0, y = 0, px = 0, py = 0, sx = 1, sy = 1, rot = 0;
};

// The object's pixels placed into a work image whose (0, 0) is (r.x, r.y), at
// `accuracy` work pixels per point, built from the placement alone.
ek::Matrix referenceMatrix(const Placement& p, const Rect& r, float accuracy) {
    ek::Matrix m = ek::Matrix::translation(-p.px, -p.py)
                       .then(ek::Matrix::scaling(p.sx, p.sy))
                       .then(ek::Matrix::rotation(p.rot))
                       .then(ek::Matrix::translation(p.boxX + p.x - r.x, p.boxY + p.y - r.y));
    if (accuracy != 1) m = m.then(ek::Matrix::scaling(accuracy, accuracy));
    return m;
}

// The work-image method itself: A drawn opaque red and B opaque white with the
// difference blend into opaque black, then the bounds of the exact cyan pixels.
Rect byWorkImage(const ek::DisplayObject& a, const Placement& la, const PixelImage& pa,
                 const ek::DisplayObject& b, const Placement& lb, const PixelImage& pb,
                 float accuracy) {
    const Rect r = HitTest::intersectionRectangle(a, b);
    if (r.isEmpty() || r.width * accuracy < 1 || r.height * accuracy < 1) return Rect{};
    PixelImage work(int(r.width * accuracy), int(r.height * accuracy), 0xFF000000u);
    ek::ColorTransform red;
    red.redOffset = 255, red.greenOffset = -255, red.blueOffset = -255, red.alphaOffset = 255;
    ek::ColorTransform white;
    white.redOffset = white.greenOffset = white.blueOffset = white.alphaOffset = 255;
    work.draw(pa, referenceMatrix(la, r, accuracy), red);
    work.draw(pb, referenceMatrix(lb, r, accuracy), white, ek::BlendMode::Difference);
    Rect found = work.getColorBoundsRect(0xFFFFFFFFu, 0xFF00FFFFu);
    if (found.isEmpty()) return Rect{};
    if (accuracy != 1)
        found = Rect{found.x / accuracy, found.y / accuracy, found.width / accuracy,
                     found.height / accuracy};
    return Rect{found.x + r.x, found.y + r.y, found.width, found.height};
}

class HitTestTest : public ::testing::Test {
  protected:
    std::shared_ptr<ek::Stage> stage = std::make_shared<ek::Stage>();
};

TEST_F(HitTestTest, BoundsOverlapButCoveredPixelsApartIsNoHit) {
    // A covers its left half, B its right half; their bounds overlap by 7.
    auto a = imageOf(10, 10, 0, 0);
    auto b = imageOf(10, 10, 3, 0);
    stage->addChild(a);
    stage->addChild(b);
    PixelImage pa(10, 10), pb(10, 10);
    pa.fillRect(Rect{0, 0, 5, 10}, kInk);
    pb.fillRect(Rect{5, 0, 5, 10}, kInk);
    EXPECT_TRUE(HitTest::simpleHitTestObject(*a, *b));
    EXPECT_EQ(HitTest::intersectionRectangle(*a, *b), (Rect{3, 0, 7, 10}));
    EXPECT_FALSE(HitTest::complexHitTestObject(*a, &pa, *b, &pb));
    EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &pa, *b, &pb), Rect{});
}

TEST_F(HitTestTest, OneSharedPixelIsAOnePixelRectangle) {
    auto a = imageOf(10, 10, 20, 30);
    auto b = imageOf(10, 10, 29, 39);
    stage->addChild(a);
    stage->addChild(b);
    PixelImage pa(10, 10), pb(10, 10);
    pa.setPixel32(9, 9, kInk);
    pb.setPixel32(0, 0, 0x01000000u);  // barely covered still counts
    EXPECT_TRUE(HitTest::complexHitTestObject(*a, &pa, *b, &pb));
    EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &pa, *b, &pb), (Rect{29, 39, 1, 1}));
    pb.setPixel32(0, 0, 0x00FFFFFFu);  // alpha 0 is empty, whatever its colour
    EXPECT_FALSE(HitTest::complexHitTestObject(*a, &pa, *b, &pb));
}

TEST_F(HitTestTest, OverlapUnderOnePointIsNoHit) {
    auto a = imageOf(10, 10, 0, 0);
    auto b = imageOf(10, 10, 9.5f, 0);
    stage->addChild(a);
    stage->addChild(b);
    const PixelImage pa = filled(10, 10), pb = filled(10, 10);
    EXPECT_TRUE(HitTest::simpleHitTestObject(*a, *b));
    EXPECT_FALSE(HitTest::complexHitTestObject(*a, &pa, *b, &pb));
    b->setX(9);  // a whole point: a hit along one column
    EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &pa, *b, &pb), (Rect{9, 0, 1, 10}));
}

TEST_F(HitTestTest, AccuracyZeroOrLessRaisesError5001) {
    auto a = imageOf(10, 10, 0, 0);
    auto b = imageOf(10, 10, 50, 50);  // not even overlapping: checked first
    stage->addChild(a);
    stage->addChild(b);
    const PixelImage p = filled(10, 10);
    for (float accuracy : {0.0f, -1.0f}) {
        try {
            HitTest::complexHitTestObject(*a, &p, *b, &p, accuracy);
            FAIL() << "accuracy " << accuracy;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.errorID(), 5001);
            EXPECT_STREQ(e.what(), "ArgumentError: Error #5001: Invalid value for accurracy");
        }
    }
}

TEST_F(HitTestTest, ObjectsOffTheTreeNeverHit) {
    auto a = imageOf(10, 10, 0, 0);
    auto b = imageOf(10, 10, 0, 0);
    stage->addChild(a);
    const PixelImage p = filled(10, 10);
    EXPECT_FALSE(HitTest::simpleHitTestObject(*a, *b));
    EXPECT_FALSE(HitTest::complexHitTestObject(*a, &p, *b, &p));
    EXPECT_EQ(HitTest::intersectionRectangle(*a, *b), Rect{});
}

// Worked out by hand: a mirrored picture whose covered pixels are only its
// two left columns, and overlaps thinner than a point at accuracy 2 and 0.5.
TEST_F(HitTestTest, MirroringAndAccuracyByHand) {
    PixelImage edge(10, 10);  // covered: columns 0 and 1
    edge.fillRect(Rect{0, 0, 2, 10}, kInk);
    const PixelImage full = filled(10, 10);
    {
        // Mirrored at x = 50, its columns 0 and 1 land on x 49..50 and 48..49.
        auto a = imageOf(10, 10, 50, 0);
        a->setScaleX(-1);
        auto b = imageOf(10, 10, 45, 0);
        stage->addChild(a);
        stage->addChild(b);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &edge, *b, &full),
                  (Rect{48, 0, 2, 10}));
        b->setX(38);  // B covers 40..48: the mirrored columns lie outside it
        EXPECT_TRUE(HitTest::simpleHitTestObject(*a, *b));
        EXPECT_FALSE(HitTest::complexHitTestObject(*a, &edge, *b, &full));
        // Unmirrored the same picture covers 40..42, inside B.
        a->setScaleX(1);
        a->setX(40);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &edge, *b, &full),
                  (Rect{40, 0, 2, 10}));
        stage->removeChildren();
    }
    {
        // Half a point of overlap: nothing at accuracy 1, one work column at 2.
        auto a = imageOf(10, 10, 0, 0);
        auto b = imageOf(10, 10, 9.5f, 0);
        stage->addChild(a);
        stage->addChild(b);
        EXPECT_FALSE(HitTest::complexHitTestObject(*a, &full, *b, &full, 1));
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &full, *b, &full, 2),
                  (Rect{9.5f, 0, 0.5f, 10}));
        // Two points of overlap at accuracy 0.5: one work pixel of two points.
        b->setX(8);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &full, *b, &full, 0.5f),
                  (Rect{8, 0, 2, 10}));
        // One point is a hit at accuracy 1 but less than a work pixel at 0.5.
        b->setX(9);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &full, *b, &full, 1),
                  (Rect{9, 0, 1, 10}));
        EXPECT_FALSE(HitTest::complexHitTestObject(*a, &full, *b, &full, 0.5f));
        stage->removeChildren();
    }
}

// Turned, scaled, mirrored and pivoted objects inside moved containers: the
// direct scan gives exactly what the work image gives.
TEST_F(HitTestTest, MatchesTheWorkImageUnderTransforms) {
    struct Case {
        float ax, ay, apx, apy, asx, asy, arot;
        float bx, by, bpx, bpy, bsx, bsy, brot;
        float accuracy;
    };
    const Case cases[] = {
        {100, 100, 0, 0, 1, 1, 0, 130, 120, 0, 0, 1, 1, 0, 1},
        {100, 100, 30, 20, 1, 1, 0.7f, 120, 110, 25, 25, 1, 1, -1.3f, 1},
        {200, 150, 30, 40, -1, 1, 0, 190, 160, 25, 25, 0.8f, 1.2f, 0.3f, 1},
        {300, 300, 30, 40, 1, 0.9f, 0, 310, 280, 25, 25, 0.1f, 0.1f, 2.0f, 1},
        {100, 100, 30, 20, 1, 1, 0.7f, 120, 110, 25, 25, 1, 1, -1.3f, 2},
        {100, 100, 30, 20, 1, 1, 0.7f, 120, 110, 25, 25, 1, 1, -1.3f, 0.5f},
    };
    // A ring and a diagonal bar: shapes whose bounds overlap far more than they do.
    PixelImage pa(60, 80), pb(50, 50);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x) {
            const float dx = (x - 30) / 30.0f, dy = (y - 40) / 40.0f, d = dx * dx + dy * dy;
            if (d < 1 && d > 0.5f) pa.setPixel32(x, y, kInk);
        }
    for (int i = 0; i < 50; ++i)
        for (int k = -3; k <= 3; ++k) pb.setPixel32(i, i + k, 0x80FF0000u);
    auto boxA = std::make_shared<ek::Container>();
    auto boxB = std::make_shared<ek::Container>();
    boxA->setPosition(-40, 15);
    boxB->setPosition(25, -5);
    stage->addChild(boxA);
    stage->addChild(boxB);
    int hits = 0;
    for (const Case& c : cases) {
        auto a = imageOf(60, 80, c.ax + 40, c.ay - 15);
        auto b = imageOf(50, 50, c.bx - 25, c.by + 5);
        a->setPivot(c.apx, c.apy);
        a->setScaleX(c.asx);
        a->setScaleY(c.asy);
        a->setRotation(c.arot);
        b->setPivot(c.bpx, c.bpy);
        b->setScaleX(c.bsx);
        b->setScaleY(c.bsy);
        b->setRotation(c.brot);
        boxA->addChild(a);
        boxB->addChild(b);
        for (float shift = -30; shift <= 30; shift += 7.5f) {
            b->setX(c.bx - 25 + shift);
            const Placement la{-40, 15, c.ax + 40, c.ay - 15, c.apx, c.apy, c.asx, c.asy, c.arot};
            const Placement lb{25,    -5,    c.bx - 25 + shift, c.by + 5, c.bpx, c.bpy, c.bsx,
                               c.bsy, c.brot};
            const Rect expected = byWorkImage(*a, la, pa, *b, lb, pb, c.accuracy);
            EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &pa, *b, &pb, c.accuracy), expected)
                << "case at " << c.ax << "," << c.ay << " accuracy " << c.accuracy << " shift "
                << shift;
            EXPECT_EQ(HitTest::complexHitTestObject(*a, &pa, *b, &pb, c.accuracy),
                      expected.width != 0);
            hits += expected.width != 0;
        }
        boxA->removeChild(a.get());
        boxB->removeChild(b.get());
    }
    EXPECT_GT(hits, 5);  // the table exercises hits as well as misses
}

// Pictures wider than a word of the mask, at fractional positions, turned and
// not, mirrored and not: every placement of the sweep gives exactly what the
// pixel-by-pixel work image gives.
TEST_F(HitTestTest, SweepMatchesTheWorkImagePixelForPixel) {
    // A ragged crescent and a comb: covered pixels far from their bounds' edges.
    PixelImage pa(150, 90), pb(131, 70);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x) {
            const float dx = (x - 75) / 75.0f, dy = (y - 45) / 45.0f;
            const float ex = (x - 100) / 60.0f, ey = (y - 45) / 40.0f;
            if (dx * dx + dy * dy < 1 && ex * ex + ey * ey > 1 && (x * 7 + y * 3) % 11 != 0)
                pa.setPixel32(x, y, kInk);
        }
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 131; ++x)
            if (y < 8 || (x % 13 < 3 && y < 66)) pb.setPixel32(x, y, 0x01FFFFFFu);
    struct Turn {
        float rotA, scaleA, rotB;
    };
    const Turn turns[] = {{0, 1, 0}, {0, -1, 0}, {0, 1, 0.4f}, {0.25f, 1, 0}, {0.25f, -1, -1.1f}};
    int hits = 0, misses = 0;
    for (const Turn& t : turns) {
        for (float bx = -120.3f; bx < 160; bx += 13.71f)
            for (float by = -60.6f; by < 95; by += 17.37f) {
                auto a = imageOf(150, 90, 200.25f, 150.5f);
                auto b = imageOf(131, 70, 200.25f + bx, 150.5f + by);
                a->setPivot(75, 45);
                a->setScaleX(t.scaleA);
                a->setRotation(t.rotA);
                b->setPivot(10, 5);
                b->setRotation(t.rotB);
                stage->addChild(a);
                stage->addChild(b);
                const Placement la{0, 0, 200.25f, 150.5f, 75, 45, t.scaleA, 1, t.rotA};
                const Placement lb{0, 0, 200.25f + bx, 150.5f + by, 10, 5, 1, 1, t.rotB};
                const Rect expected = byWorkImage(*a, la, pa, *b, lb, pb, 1);
                EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, &pa, *b, &pb), expected)
                    << "turn " << t.rotA << "/" << t.scaleA << "/" << t.rotB << " at " << bx << ","
                    << by;
                EXPECT_EQ(HitTest::complexHitTestObject(*a, &pa, *b, &pb), expected.width != 0);
                const bool overlap = !HitTest::intersectionRectangle(*a, *b).isEmpty();
                hits += expected.width != 0;
                misses += overlap && expected.width == 0;
                stage->removeChild(a.get());
                stage->removeChild(b.get());
            }
    }
    // The sweep has hits and misses inside overlapping bounds alike.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 20);
}

}  // namespace
}  // namespace emberkin
