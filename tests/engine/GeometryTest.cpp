/*
 * Pins down the conventions of the matrix and rectangle code: the direction of rotation, the order
 * in which steps combine, what a failed inversion leaves behind, and which edges belong to a
 * rectangle. Matrices are mostly judged by where they send chosen points.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace ek {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rotations go through float sines and cosines, so a coordinate that should be 0 may come out as a
// tiny remainder.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(MatrixTest, PositiveRotationTurnsClockwiseOnScreen) {
    // With y pointing down, the x axis turns to point down after a quarter turn.
    Matrix m;
    m.rotate(kPi / 2);
    expectNear(m.transformPoint({1, 0}), {0, 1});
    expectNear(m.transformPoint({0, 1}), {-1, 0});
    expectNear(Matrix::rotation(kPi / 2).transformPoint({1, 0}), {0, 1});
}

TEST(MatrixTest, InPlaceStepsApplyInTheOrderTheyAreMade) {
    Matrix m;
    m.scale(2, 3);
    m.translate(10, 20);
    // Scaling comes first: (1, 1) becomes (2, 3), then (12, 23). In the opposite order below, it
    // becomes (11, 21), then (22, 63).
    expectNear(m.transformPoint({1, 1}), {12, 23});

    Matrix n;
    n.translate(10, 20);
    n.scale(2, 3);
    expectNear(n.transformPoint({1, 1}), {22, 63});

    Matrix viaConcat = Matrix::scaling(2, 3);
    viaConcat.concat(Matrix::translation(10, 20));
    EXPECT_EQ(viaConcat, m);
    EXPECT_EQ(Matrix::scaling(2, 3).then(Matrix::translation(10, 20)), m);
}

TEST(MatrixTest, InverseUndoesTheTransform) {
    Matrix skew{1, 0.5f, -0.25f, 1, 3, -7};
    Matrix rotated = Matrix::scaling(2, -1).then(Matrix::rotation(0.7f));
    rotated.translate(-40, 13);
    for (const Matrix& m : {skew, rotated, Matrix::scaling(-1, 1), Matrix::translation(5, 6)}) {
        // Inversion works in place, so a copy is inverted and the original is kept for the round
        // trip.
        Matrix inv = m;
        ASSERT_TRUE(inv.invert());
        for (Point p : {Point{0, 0}, Point{1, 0}, Point{-3, 8.5f}}) {
            expectNear(inv.transformPoint(m.transformPoint(p)), p);
            expectNear(m.transformPoint(inv.transformPoint(p)), p);
        }
        Matrix both = m.then(inv);
        expectNear({both.a, both.d}, {1, 1});
        expectNear({both.b, both.c}, {0, 0});
        expectNear({both.tx, both.ty}, {0, 0});
    }
}

TEST(MatrixTest, SingularOrBrokenMatrixInvertsToIdentity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The second matrix has no zero scale but is still singular: 1 * 4 - 2 * 2 = 0. A failed
    // inversion overwrites the matrix, translation included.
    for (Matrix m : {Matrix::scaling(0, 1), Matrix{1, 2, 2, 4, 5, 5}, Matrix{nan, 0, 0, 1, 0, 0}}) {
        EXPECT_FALSE(m.invert());
        EXPECT_EQ(m, Matrix::identity());
    }
}

TEST(MatrixTest, DeltaTransformIgnoresTranslation) {
    Matrix m = Matrix::scaling(2, 2).then(Matrix::translation(100, 100));
    expectNear(m.deltaTransformPoint({1, 1}), {2, 2});
}

TEST(MatrixTest, TransformRectGivesAxisAlignedBounds) {
    // The turn sends (x, y) to (-y, x), so corner (4, 2) lands on (-2, 4). The bounds run from -2
    // to 0 across and from 0 to 4 down.
    Rect r = Matrix::rotation(kPi / 2).transformRect(Rect{0, 0, 4, 2});
    EXPECT_NEAR(r.x, -2, 1e-4f);
    EXPECT_NEAR(r.y, 0, 1e-4f);
    EXPECT_NEAR(r.width, 2, 1e-4f);
    EXPECT_NEAR(r.height, 4, 1e-4f);
}

TEST(RectTest, ContainsExcludesRightAndBottomEdges) {
    Rect r{1, 1, 2, 2};
    EXPECT_TRUE(r.contains(Point{1, 1}));
    EXPECT_TRUE(r.contains(2.99f, 2.99f));
    EXPECT_FALSE(r.contains(3, 2));
    EXPECT_FALSE(r.contains(2, 3));
}

TEST(RectTest, IntersectionOfTouchingOrDisjointRectsIsEmpty) {
    Rect a{0, 0, 10, 10};
    EXPECT_EQ(a.intersection(Rect{5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
    // These share just the edge x = 10. Emptiness is tested here, while the fully separate pair
    // below must give the default rectangle.
    EXPECT_TRUE(a.intersection(Rect{10, 0, 5, 5}).isEmpty());
    EXPECT_EQ(a.intersection(Rect{20, 20, 1, 1}), Rect{});
    EXPECT_FALSE(a.intersects(Rect{10, 0, 5, 5}));
}

}  // namespace
}  // namespace ek
