#include "assets/HitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Stage.h"

namespace emberkin {

namespace {

const ek::DisplayObject* treeTop(const ek::DisplayObject& obj) {
    const ek::DisplayObject* o = &obj;
    while (o->parent()) o = o->parent();
    return o;
}

// The inverse of a draw transform in double precision: a work pixel's centre
// back to a source position. False when the transform draws nothing.
struct Inverse {
    double ia = 1, ib = 0, ic = 0, id = 1, itx = 0, ity = 0;
    bool ok = false;

    explicit Inverse(const ek::Matrix& m) {
        const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
        if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
              std::isfinite(tx) && std::isfinite(ty)))
            return;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
        ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);
        ok = true;
    }
};

// Narrows [lo, hi) to the x for which 0 <= v0 + step * x < size, with a pixel
// of slack on each side: every pixel is still checked exactly afterwards.
void narrow(double v0, double step, double size, double& lo, double& hi) {
    if (step == 0) {
        if (!(v0 >= 0 && v0 < size)) hi = lo;
        return;
    }
    double x1 = (0 - v0) / step, x2 = (size - v0) / step;
    if (x1 > x2) std::swap(x1, x2);
    lo = std::max(lo, std::floor(x1) - 1);
    hi = std::min(hi, std::ceil(x2) + 1);
}

// A source's pixel under a work pixel centre: covered when its alpha is above 0.
inline bool covered(const ek::PixelImage& img, double sx, double sy) {
    const int w = img.width(), h = img.height();
    if (!(sx >= 0 && sx < w && sy >= 0 && sy < h)) return false;
    const int ix = std::min(int(sx), w - 1), iy = std::min(int(sy), h - 1);
    return (img.pixels()[std::size_t(iy) * std::size_t(w) + std::size_t(ix)] >> 24) != 0;
}

}  // namespace

ek::Rect HitTest::intersectionRectangle(const ek::DisplayObject& a, const ek::DisplayObject& b) {
    ek::Stage* stage = a.stage();
    if (!stage || b.stage() != stage) return ek::Rect{};
    return a.getBounds(stage).intersection(b.getBounds(stage));
}

bool HitTest::simpleHitTestObject(const ek::DisplayObject& a, const ek::DisplayObject& b) {
    return !intersectionRectangle(a, b).isEmpty();
}

ek::Matrix HitTest::getDrawMatrix(const ek::DisplayObject& obj, const ek::Rect& r, float accuracy) {
    ek::Matrix m = obj.transformationMatrix();
    const ek::DisplayObject* top = obj.stage();
    if (!top) top = treeTop(obj);
    const ek::Point origin = obj.transformationMatrixTo(top).transform(0, 0);
    m.tx = origin.x - r.x;
    m.ty = origin.y - r.y;
    if (accuracy != 1) m = m.then(ek::Matrix::scaling(accuracy, accuracy));
    return m;
}

ek::Rect HitTest::complexIntersectionRectangle(const ek::DisplayObject& a,
                                               const ek::PixelImage* pixelsA,
                                               const ek::DisplayObject& b,
                                               const ek::PixelImage* pixelsB, float accuracy) {
    return scan(a, pixelsA, b, pixelsB, accuracy, false);
}

bool HitTest::complexHitTestObject(const ek::DisplayObject& a, const ek::PixelImage* pixelsA,
                                   const ek::DisplayObject& b, const ek::PixelImage* pixelsB,
                                   float accuracy) {
    return scan(a, pixelsA, b, pixelsB, accuracy, true).width != 0;
}

// Same result as drawing A in red and B in white with the difference blend
// into an opaque black work image and taking the bounds of the exact cyan
// pixels: a work pixel turns cyan exactly when both sources cover it. Done
// without the work image, row by row over the span both sources can reach.
ek::Rect HitTest::scan(const ek::DisplayObject& a, const ek::PixelImage* pixelsA,
                       const ek::DisplayObject& b, const ek::PixelImage* pixelsB, float accuracy,
                       bool firstOnly) {
    if (!(accuracy > 0))
        throw ArgumentError("ArgumentError: Error #5001: Invalid value for accurracy",
                            kInvalidAccuracy);
    const ek::Rect r = intersectionRectangle(a, b);
    if (r.isEmpty()) return ek::Rect{};
    if (r.width * accuracy < 1 || r.height * accuracy < 1) return ek::Rect{};
    if (!pixelsA || !pixelsB || pixelsA->isEmpty() || pixelsB->isEmpty()) return ek::Rect{};

    const int workW = int(r.width * accuracy), workH = int(r.height * accuracy);
    const Inverse invA(getDrawMatrix(a, r, accuracy)), invB(getDrawMatrix(b, r, accuracy));
    if (!invA.ok || !invB.ok) return ek::Rect{};
    const double wA = pixelsA->width(), hA = pixelsA->height();
    const double wB = pixelsB->width(), hB = pixelsB->height();

    int left = workW, right = -1, top = workH, bottom = -1;
    for (int y = 0; y < workH; ++y) {
        const double py = y + 0.5;
        // Source positions of the centre of work pixel (0, y); each step right
        // adds (ia, ib).
        const double axRow = invA.ic * py + invA.itx + invA.ia * 0.5;
        const double ayRow = invA.id * py + invA.ity + invA.ib * 0.5;
        const double bxRow = invB.ic * py + invB.itx + invB.ia * 0.5;
        const double byRow = invB.id * py + invB.ity + invB.ib * 0.5;
        double lo = 0, hi = workW;
        narrow(axRow, invA.ia, wA, lo, hi);
        narrow(ayRow, invA.ib, hA, lo, hi);
        narrow(bxRow, invB.ia, wB, lo, hi);
        narrow(byRow, invB.ib, hB, lo, hi);
        if (hi <= lo) continue;
        const int from = int(std::max(lo, 0.0)), to = int(std::min(hi, double(workW)));
        auto shared = [&](int x) {
            return covered(*pixelsA, axRow + invA.ia * x, ayRow + invA.ib * x) &&
                   covered(*pixelsB, bxRow + invB.ia * x, byRow + invB.ib * x);
        };
        // Like a colour-bounds search: the first shared pixel from the left,
        // then from the right only as far as it can still widen the result.
        int first = from;
        while (first < to && !shared(first)) ++first;
        if (first >= to) continue;
        if (firstOnly)
            return ek::Rect{r.x + first / accuracy, r.y + y / accuracy, 1 / accuracy, 1 / accuracy};
        left = std::min(left, first);
        right = std::max(right, first);
        for (int x = to - 1; x > right; --x) {
            if (shared(x)) {
                right = x;
                break;
            }
        }
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return ek::Rect{};
    ek::Rect found{float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
    if (accuracy != 1) {
        found.x /= accuracy;
        found.y /= accuracy;
        found.width /= accuracy;
        found.height /= accuracy;
    }
    found.x += r.x;
    found.y += r.y;
    return found;
}

}  // namespace emberkin
