/*
 * Checks how display objects are placed, measured, hit and owned, by building small trees of
 * containers and images and comparing the results with numbers worked out by hand. Positions,
 * pivots, scales and rotations are set on the objects, then read back through bounds, coordinate
 * conversion, hit tests and one recorded draw, so that these paths must agree on the same
 * transform. The later tests cover the child list itself: order, moves between parents, refused
 * cycles and the parent link after a release. Each test builds its own tree and shares nothing
 * that changes with the others.
 */
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

namespace ek {
namespace {

// Rotations are in radians. A float can't hold pi exactly, so a quarter or half turn leaves tiny
// errors and its results are compared with a tolerance.
constexpr float kPi = std::numbers::pi_v<float>;

TexturePtr makeTexture(int w, int h, std::string name = {}) {
    return Texture::whole(std::make_shared<TextureData>(w, h), std::move(name));
}

// Compares each field on its own, so a rectangle with a negative width or height fails even if it
// covers the same area as the expected one.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void expectPointNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A container at (100, 100) with the case's transform holds a 40 x 20 image at
// (10, 0); the expectations are in stage coordinates.
struct TransformCase {
    const char* name;
    // The pivot is in the container's own units, before scaling: it is the local point that lands
    // on the container's position.
    float pivotX, pivotY, scaleX, scaleY, rotation;
    Rect bounds;
    Point inside, outside;
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

const TransformCase kTransformCases[] = {
    {"plain", 0, 0, 1, 1, 0, {110, 100, 40, 20}, {111, 101}, {151, 101}},
    {"scaled", 0, 0, 2, 2, 0, {120, 100, 80, 40}, {199, 139}, {201, 110}},
    {"quarterTurnClockwise", 0, 0, 1, 1, kPi / 2, {80, 110, 20, 40}, {81, 149}, {90, 105}},
    {"mirroredX", 0, 0, -1, 1, 0, {50, 100, 40, 20}, {51, 101}, {95, 101}},
    {"pivotAndScale", 10, 0, 2, 2, 0, {100, 100, 80, 40}, {179, 139}, {99, 120}},
    {"mirroredYThenTurned", 0, 0, 1, -1, kPi / 2, {100, 110, 20, 40}, {101, 111}, {101, 105}},
};

class TransformTest : public testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, BoundsHitTestAndCoordinatesAgree) {
    const TransformCase& c = GetParam();
    auto stage = std::make_shared<Stage>();
    auto box = std::make_shared<Container>();
    box->setPosition(100, 100);
    box->setPivot(c.pivotX, c.pivotY);
    box->setScaleX(c.scaleX);
    box->setScaleY(c.scaleY);
    box->setRotation(c.rotation);
    auto img = std::make_shared<Image>(makeTexture(40, 20));
    img->setX(10);
    box->addChild(img);
    stage->addChild(box);

    expectRectNear(img->getBounds(stage.get()), c.bounds);
    // A null target space means the root's coordinates, which are the stage's here.
    expectRectNear(img->getBounds(nullptr), c.bounds);
    expectRectNear(box->getBounds(stage.get()), c.bounds);
    // The box's parent is the untransformed stage, so its size in the parent's space equals its
    // size on the stage.
    EXPECT_NEAR(box->width(), c.bounds.width, 1e-3f);
    EXPECT_NEAR(box->height(), c.bounds.height, 1e-3f);

    EXPECT_EQ(stage->hitTest(c.inside), img.get());
    EXPECT_NE(stage->hitTest(c.outside), img.get());

    // Takes the point into the image and back, so the inverse transform is checked against the
    // forward one and not only against the bounds.
    Point local = img->globalToLocal(c.inside);
    EXPECT_TRUE(img->localBounds().contains(local));
    expectPointNear(img->localToGlobal(local), c.inside);
}

// GoogleTest puts the case name into the test name, so names in the table must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Transforms, TransformTest, testing::ValuesIn(kTransformCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DisplayTreeTest, BoundsThroughNestedContainersInAnySpace) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Container>();
    outer->setScale(2);
    auto inner = std::make_shared<Container>();
    inner->setPosition(10, 10);
    inner->setRotation(kPi);  // half a turn: the image now lies up and left of (10, 10)
    auto img = std::make_shared<Image>(makeTexture(10, 10));
    inner->addChild(img);
    outer->addChild(inner);
    stage->addChild(outer);
    auto other = std::make_shared<Container>();
    other->setPosition(100, 0);
    other->setScale(0.5f);
    stage->addChild(other);

    expectRectNear(img->getBounds(img.get()), {0, 0, 10, 10});
    expectRectNear(img->getBounds(inner.get()), {0, 0, 10, 10});
    expectRectNear(img->getBounds(outer.get()), {0, 0, 10, 10});
    expectRectNear(img->getBounds(stage.get()), {0, 0, 20, 20});
    // A sibling's space: stage (0..20) is (-200..-160) in a half-size space at x 100.
    expectRectNear(img->getBounds(other.get()), {-200, 0, 40, 40});
    // An ancestor's bounds in a descendant's space.
    expectRectNear(outer->getBounds(img.get()), {0, 0, 10, 10});

    // The half turn sends the image's (x, y) to (10 - x, 10 - y) in outer, which doubles it: the
    // origin goes to (20, 20) and (10, 0) to (0, 20). Backwards, (2, 2) halves to (1, 1) and turns
    // to (9, 9).
    expectPointNear(img->localToGlobal({0, 0}), {20, 20});
    expectPointNear(img->localToGlobal({10, 0}), {0, 20});
    expectPointNear(img->globalToLocal({2, 2}), {9, 9});
    EXPECT_EQ(stage->hitTest({2, 2}), img.get());
    EXPECT_EQ(stage->hitTest({22, 2}), stage.get());
}

TEST(DisplayTreeTest, WidthAndHeightAreInTheParentsSpaceAndSettingThemScales) {
    auto parent = std::make_shared<Container>();
    parent->setScale(3);  // must not count: width is in the parent's space
    auto img = std::make_shared<Image>(makeTexture(40, 20));
    parent->addChild(img);
    EXPECT_FLOAT_EQ(img->width(), 40);
    EXPECT_FLOAT_EQ(img->height(), 20);

    img->setWidth(80);
    img->setHeight(10);
    EXPECT_FLOAT_EQ(img->scaleX(), 2);
    EXPECT_FLOAT_EQ(img->scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(img->width(), 80);
    EXPECT_FLOAT_EQ(img->height(), 10);

    img->setScaleX(-2);  // mirrored: the size stays positive
    EXPECT_FLOAT_EQ(img->width(), 80);
    // Setting a width keeps the mirroring: 80 wide at scale -2 becomes 40 wide at scale -1, not 1.
    img->setWidth(40);
    EXPECT_FLOAT_EQ(img->scaleX(), -1);

    // After a quarter turn the sides change places: the scaled 40 x 10 image measures 10 wide and
    // 40 high.
    img->setRotation(kPi / 2);
    EXPECT_NEAR(img->width(), 10, 1e-3f);
    EXPECT_NEAR(img->height(), 40, 1e-3f);

    // A container's size is that of its children's bounds.
    auto box = std::make_shared<Container>();
    auto a = std::make_shared<Image>(makeTexture(10, 10));
    auto b = std::make_shared<Image>(makeTexture(10, 10));
    b->setPosition(30, 20);
    box->addChild(a);
    box->addChild(b);
    // The children cover x 0..10 and 30..40, and y 0..10 and 20..30; the gap between them counts,
    // giving 40 x 30.
    EXPECT_FLOAT_EQ(box->width(), 40);
    EXPECT_FLOAT_EQ(box->height(), 30);
    box->setWidth(80);
    EXPECT_FLOAT_EQ(box->scaleX(), 2);
}

TEST(DisplayTreeTest, ImageSizeIsItsTexturesOrAtlasFramesSize) {
    auto sheet = makeTexture(256, 128, "sheet");
    TextureAtlas atlas(sheet, {{"egg_0002", 64, 0, 30, 40},
                               {"egg_0001", 0, 0, 32, 48},
                               {"eggShadow", 0, 64, 50, 10},
                               {"nest", 100, 0, 60, 30}});
    auto frame = atlas.getTexture("egg_0001");
    ASSERT_TRUE(frame);
    Image img(frame);
    EXPECT_FLOAT_EQ(img.width(), 32);
    EXPECT_FLOAT_EQ(img.height(), 48);
    EXPECT_EQ(img.textureName(), "egg_0001");

    // The frames are listed in the atlas with 0002 first, so this checks that a prefix lookup
    // returns them in name order, as an animation needs. The shorter prefix "egg" also takes in
    // eggShadow.
    auto frames = atlas.getTextures("egg_");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name(), "egg_0001");
    EXPECT_EQ(frames[1]->name(), "egg_0002");
    EXPECT_EQ(frames[1]->region(), (Rect{64, 0, 30, 40}));
    EXPECT_EQ(atlas.getTextures("egg").size(), 3u);
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
}

struct QuadRecorder : RenderSink {
    std::vector<std::array<Vertex, 4>> quads;
    // The corners are copied, so the test can read them once render has returned. Below, corner 0
    // is the top left and corner 3 the bottom right.
    void drawQuad(const TextureData&, const Vertex (&c)[4]) override {
        quads.push_back({c[0], c[1], c[2], c[3]});
    }
};

TEST(DisplayTreeTest, ACroppedFrameKeepsItsSizeAndDrawsItsPixelsWhereTheySat) {
    // A 120 x 100 frame whose kept 92 x 80 pixels sit at (14, 6) in it, at
    // (200, 0) of a 400 x 200 atlas.
    auto sheet = makeTexture(400, 200, "sheet");
    TextureAtlas atlas(sheet, {{"egg", 200, 0, 92, 80, 14, 6, 120, 100}});
    auto frame = atlas.getTexture("egg");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->width(), 120);
    EXPECT_FLOAT_EQ(frame->height(), 100);
    // The region is the kept pixels' place in the atlas, while width and height give the uncropped
    // frame.
    EXPECT_EQ(frame->region(), (Rect{200, 0, 92, 80}));

    auto stage = std::make_shared<Stage>();
    auto img = std::make_shared<Image>(frame);
    img->setPosition(300, 200);
    img->setPivot(60, 50);
    img->setScale(2);
    stage->addChild(img);
    // Bounds and touches are the whole frame's, margins included.
    expectRectNear(img->getBounds(stage.get()), Rect{180, 100, 240, 200});
    // This point lies in the cropped margin, since the drawn pixels start only at (208, 112).
    EXPECT_EQ(stage->hitTest({182, 102}), img.get());

    QuadRecorder sink;
    stage->render(sink, Matrix{}, 1);
    ASSERT_EQ(sink.quads.size(), 1u);
    const auto& q = sink.quads[0];
    // (14, 6) of the frame at twice the size: 180 + 28, 100 + 12; 184 x 160.
    expectPointNear({q[0].x, q[0].y}, {208, 112});
    expectPointNear({q[3].x, q[3].y}, {392, 272});
    // Texture coordinates are fractions of the whole atlas: 200 / 400 = 0.5, (200 + 92) / 400 =
    // 0.73 and 80 / 200 = 0.4.
    EXPECT_FLOAT_EQ(q[0].u, 0.5f);
    EXPECT_FLOAT_EQ(q[3].u, 0.73f);
    EXPECT_FLOAT_EQ(q[3].v, 0.4f);
}

TEST(DisplayTreeTest, HitTestFindsOnlyVisibleTouchableObjectsTopmostFirst) {
    auto stage = std::make_shared<Stage>();
    auto below = std::make_shared<Image>(makeTexture(100, 100));
    auto above = std::make_shared<Image>(makeTexture(100, 100));
    stage->addChild(below);
    stage->addChild(above);
    EXPECT_EQ(stage->hitTest({50, 50}), above.get());

    above->setVisible(false);
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());
    above->setVisible(true);
    above->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());

    // An untouchable container hides its whole subtree.
    auto box = std::make_shared<Container>();
    auto inBox = std::make_shared<Image>(makeTexture(100, 100));
    box->addChild(inBox);
    stage->addChild(box);
    EXPECT_EQ(stage->hitTest({50, 50}), inBox.get());
    box->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());

    below->setVisible(false);
    // With nothing else to hit, the stage itself answers for a point inside it; a point beyond its
    // edge gives null.
    EXPECT_EQ(stage->hitTest({50, 50}), stage.get());
    EXPECT_EQ(stage->hitTest({1300, 50}), nullptr);
}

TEST(DisplayTreeTest, ObjectScaledToNothingCannotBeHit) {
    // Pop-in animations start buttons at scale 0: they must not catch touches
    // anywhere while they have no size.
    auto stage = std::make_shared<Stage>();
    auto img = std::make_shared<Image>(makeTexture(50, 50));
    img->setPosition(400, 300);
    img->setScale(0);
    stage->addChild(img);
    // A scale of 0 has no inverse, so no stage point maps back into the image. Both a distant
    // point and the very spot it has shrunk to must fall through to the stage.
    EXPECT_EQ(stage->hitTest({10, 10}), stage.get());
    EXPECT_EQ(stage->hitTest({400, 300}), stage.get());
    img->setScale(1);
    EXPECT_EQ(stage->hitTest({410, 310}), img.get());
}

TEST(ContainerTest, ChildOrderLookupAndMoves) {
    auto box = std::make_shared<Container>();
    auto a = std::make_shared<Image>();
    auto b = std::make_shared<Image>();
    auto c = std::make_shared<Image>();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    box->addChild(a);
    box->addChild(c);
    // Inserting at 1 pushes c up to 2, so the order becomes a, b, c.
    box->addChildAt(b, 1);
    ASSERT_EQ(box->numChildren(), 3);
    EXPECT_EQ(box->getChildAt(0), a);
    EXPECT_EQ(box->getChildAt(1), b);
    EXPECT_EQ(box->getChildAt(2), c);
    EXPECT_EQ(box->getChildAt(3), nullptr);
    EXPECT_EQ(box->getChildAt(-1), nullptr);
    EXPECT_EQ(box->getChildByName("c"), c);
    EXPECT_EQ(box->getChildByName("none"), nullptr);
    EXPECT_EQ(box->getChildIndex(b.get()), 1);
    EXPECT_EQ(b->parent(), box.get());

    // The index is the final place, after the child has left its old one: a, b, c becomes b, c, a.
    box->setChildIndex(a.get(), 2);
    EXPECT_EQ(box->getChildIndex(a.get()), 2);
    EXPECT_EQ(box->getChildAt(0), b);

    // Adding a child of another container moves it.
    auto other = std::make_shared<Container>();
    other->addChild(b);
    EXPECT_EQ(box->numChildren(), 2);
    EXPECT_EQ(b->parent(), other.get());

    // With b gone the box holds c and a, so index 0 is c.
    box->removeChildAt(0);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(box->numChildren(), 1);
    a->removeFromParent();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);

    other->addChild(a);
    other->removeChildren();
    EXPECT_EQ(other->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

// A cycle would leave walks up the parents or down the children without an end. Both the indirect
// case and a container added to itself must change nothing, so outer still has its one child.
TEST(ContainerTest, RefusesToMakeACycle) {
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    outer->addChild(inner);
    inner->addChild(outer);
    outer->addChild(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->numChildren(), 1);
}

TEST(ContainerTest, ChildrenOutliveTheirReleasedParentWithoutADanglingParent) {
    auto img = std::make_shared<Image>();
    {
        auto box = std::make_shared<Container>();
        box->addChild(img);
    }
    // The box died at the end of the block while the test still held the image, so the parent link
    // must have been cleared, or stage() would follow a pointer to a destroyed container.
    EXPECT_EQ(img->parent(), nullptr);
    EXPECT_EQ(img->stage(), nullptr);
}

}  // namespace
}  // namespace ek
