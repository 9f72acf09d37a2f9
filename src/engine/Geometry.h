#pragma once
// Value types of the 2D design space: points, rectangles and affine matrices.
// Coordinates are in points, origin top-left, y downwards; a positive rotation
// turns clockwise on screen.
#include <algorithm>
#include <cmath>

namespace ek {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(Point p) const { return contains(p.x, p.y); }
    // Overlap of two rectangles; an empty rectangle (0, 0, 0, 0) when they do not overlap.
    Rect intersection(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return Rect{};
        return Rect{l, t, r - l, b - t};
    }
    bool intersects(const Rect& o) const { return !intersection(o).isEmpty(); }
    // Smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return Rect{l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return Matrix{}; }
    static Matrix translation(float dx, float dy) { return Matrix{1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(float sx, float sy) { return Matrix{sx, 0, 0, sy, 0, 0}; }
    // Clockwise on screen (y points down).
    static Matrix rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return Matrix{cs, sn, -sn, cs, 0, 0};
    }

    // The matrix that applies *this first, then `m`.
    Matrix then(const Matrix& m) const {
        return Matrix{a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                      c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    Point transform(float x, float y) const {
        return Point{a * x + c * y + tx, b * x + d * y + ty};
    }
    Point transform(Point p) const { return transform(p.x, p.y); }
    float determinant() const { return a * d - b * c; }
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    // The inverse; identity when the matrix cannot be inverted (a zero scale).
    Matrix inverted() const {
        float det = determinant();
        if (!invertible()) return Matrix{};  // also catches a NaN determinant
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a rectangle after the transform.
    Rect transformRect(const Rect& r) const {
        Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                      transform(r.right(), r.bottom())};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return Rect{l, t, rr - l, bb - t};
    }

    // In-place forms: each appends its step after the transform held so far, so
    // m.scale(2, 2); m.translate(10, 0); scales first and then moves by 10.
    Matrix& concat(const Matrix& m) { return *this = then(m); }
    Matrix& translate(float dx, float dy) {
        tx += dx;
        ty += dy;
        return *this;
    }
    Matrix& scale(float sx, float sy) { return concat(scaling(sx, sy)); }
    Matrix& rotate(float radians) { return concat(rotation(radians)); }
    // Replaces the matrix by its inverse. A matrix that cannot be inverted becomes
    // the identity and false is returned.
    bool invert() {
        bool ok = invertible();
        *this = inverted();
        return ok;
    }
    Point transformPoint(Point p) const { return transform(p); }
    // The linear part only (no translation): for directions and sizes.
    Point deltaTransformPoint(Point p) const { return Point{a * p.x + c * p.y, b * p.x + d * p.y}; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace ek
