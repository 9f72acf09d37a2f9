#include "assets/HitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "assets/BitmapDataCacher.h"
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

// One source along one work row: the pixel under the centre of work pixel x
// is covered or not. Where the source is drawn unscaled and unturned, its row
// is fixed and its columns advance one per work pixel, and 64 work pixels are
// read as one word of the mask.
class RowSampler {
  public:
    RowSampler(const ek::PixelMask& mask, const Inverse& inv, double sx0, double sy0)
        : _mask(mask), _inv(inv), _sx0(sx0), _sy0(sy0) {
        if (inv.ia != 1 || inv.ib != 0 || !(std::fabs(sx0) < kExactBelow)) return;
        // A column k + x is exactly int(sx0 + x) unless that sum rounds up to
        // the next whole number, which only a fraction this close to 1 can do.
        const double k = std::floor(sx0);
        if (sx0 - k > 1 - 1e-6) return;
        _unit = true;
        _column = long(k);
        _rowInside = sy0 >= 0 && sy0 < mask.height();
        _row = _rowInside ? std::min(int(sy0), mask.height() - 1) : 0;
    }

    bool unit() const { return _unit; }
    // The row is fixed and lies outside the picture: nothing along it is covered.
    bool nothing() const { return _unit && !_rowInside; }

    bool at(int x) const {
        if (_unit) return _rowInside && _mask.covered(int(_column + x), _row);
        const double sx = _sx0 + _inv.ia * x, sy = _sy0 + _inv.ib * x;
        const int w = _mask.width(), h = _mask.height();
        if (!(sx >= 0 && sx < w && sy >= 0 && sy < h)) return false;
        return _mask.covered(std::min(int(sx), w - 1), std::min(int(sy), h - 1));
    }
    // Bit i for work pixel x + i (unit samplers only).
    std::uint64_t bits(int x) const { return _mask.bitsAt(int(_column + x), _row); }

  private:
    static constexpr double kExactBelow = 1 << 20;
    const ek::PixelMask& _mask;
    const Inverse& _inv;
    double _sx0, _sy0;
    bool _unit = false, _rowInside = false;
    long _column = 0;
    int _row = 0;
};

// The lowest set bit of the pixels [from, to) shared by both, or -1.
int firstShared(const RowSampler& a, const RowSampler& b, int from, int to) {
    if (a.unit() && b.unit()) {
        for (int x = from; x < to; x += 64) {
            std::uint64_t both = a.bits(x) & b.bits(x);
            if (to - x < 64) both &= (std::uint64_t(1) << (to - x)) - 1;
            if (both) return x + __builtin_ctzll(both);
        }
        return -1;
    }
    if (a.unit() || b.unit()) {
        const RowSampler& words = a.unit() ? a : b;
        const RowSampler& other = a.unit() ? b : a;
        for (int x = from; x < to; x += 64) {
            std::uint64_t candidates = words.bits(x);
            if (to - x < 64) candidates &= (std::uint64_t(1) << (to - x)) - 1;
            for (; candidates; candidates &= candidates - 1) {
                const int at = x + __builtin_ctzll(candidates);
                if (other.at(at)) return at;
            }
        }
        return -1;
    }
    for (int x = from; x < to; ++x)
        if (a.at(x) && b.at(x)) return x;
    return -1;
}

// The highest shared pixel of [from, to), or -1.
int lastShared(const RowSampler& a, const RowSampler& b, int from, int to) {
    if (a.unit() || b.unit()) {
        for (int end = to; end > from;) {
            const int start = std::max(from, end - 64);
            const std::uint64_t span =
                end - start == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << (end - start)) - 1;
            std::uint64_t candidates =
                (a.unit() ? a.bits(start) : span) & (b.unit() ? b.bits(start) : span) & span;
            while (candidates) {
                const int bit = 63 - __builtin_clzll(candidates);
                const int at = start + bit;
                if ((a.unit() || a.at(at)) && (b.unit() || b.at(at))) return at;
                candidates &= ~(std::uint64_t(1) << bit);
            }
            end = start;
        }
        return -1;
    }
    for (int x = to - 1; x >= from; --x)
        if (a.at(x) && b.at(x)) return x;
    return -1;
}

// The work rows [from, to) whose pixel centres can land on the covered pixels
// of a source: its covered bounds carried into the work image, with slack.
void coveredRows(const ek::Matrix& m, const ek::PixelMask& mask, int workH, int& from, int& to) {
    double lo = 1e300, hi = -1e300;
    for (double sx : {double(mask.left()), double(mask.right())})
        for (double sy : {double(mask.top()), double(mask.bottom())}) {
            const double y = double(m.b) * sx + double(m.d) * sy + double(m.ty);
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
    if (!(lo <= hi)) return;  // not finite: keep every row, each is checked anyway
    from = std::max(from, int(std::clamp(std::floor(lo) - 2, -1.0, double(workH))));
    to = std::min(to, int(std::clamp(std::ceil(hi) + 2, -1.0, double(workH))));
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
    // Pixels that the cacher handed out come with their masks; others are
    // read once here.
    std::shared_ptr<const ek::PixelMask> maskA = BitmapDataCacher::maskOf(pixelsA);
    std::shared_ptr<const ek::PixelMask> maskB = BitmapDataCacher::maskOf(pixelsB);
    if (!maskA) maskA = std::make_shared<const ek::PixelMask>(*pixelsA);
    if (!maskB) maskB = std::make_shared<const ek::PixelMask>(*pixelsB);
    return scan(a, *maskA, b, *maskB, r, accuracy, firstOnly);
}

// Same result as drawing A in red and B in white with the difference blend
// into an opaque black work image and taking the bounds of the exact cyan
// pixels: a work pixel turns cyan exactly when both sources cover it. Done
// without the work image, row by row over the span where the covered bounds
// of both sources meet.
ek::Rect HitTest::scan(const ek::DisplayObject& a, const ek::PixelMask& maskA,
                       const ek::DisplayObject& b, const ek::PixelMask& maskB, const ek::Rect& r,
                       float accuracy, bool firstOnly) {
    if (maskA.noneCovered() || maskB.noneCovered()) return ek::Rect{};

    const int workW = int(r.width * accuracy), workH = int(r.height * accuracy);
    const ek::Matrix mA = getDrawMatrix(a, r, accuracy), mB = getDrawMatrix(b, r, accuracy);
    const Inverse invA(mA), invB(mB);
    if (!invA.ok || !invB.ok) return ek::Rect{};
    int rowFrom = 0, rowTo = workH;
    coveredRows(mA, maskA, workH, rowFrom, rowTo);
    coveredRows(mB, maskB, workH, rowFrom, rowTo);
    const double lA = maskA.left(), tA = maskA.top();
    const double cwA = maskA.right() - maskA.left(), chA = maskA.bottom() - maskA.top();
    const double lB = maskB.left(), tB = maskB.top();
    const double cwB = maskB.right() - maskB.left(), chB = maskB.bottom() - maskB.top();

    int left = workW, right = -1, top = workH, bottom = -1;
    for (int y = rowFrom; y < rowTo; ++y) {
        const double py = y + 0.5;
        // Source positions of the centre of work pixel (0, y); each step right
        // adds (ia, ib).
        const double axRow = invA.ic * py + invA.itx + invA.ia * 0.5;
        const double ayRow = invA.id * py + invA.ity + invA.ib * 0.5;
        const double bxRow = invB.ic * py + invB.itx + invB.ia * 0.5;
        const double byRow = invB.id * py + invB.ity + invB.ib * 0.5;
        double lo = 0, hi = workW;
        narrow(axRow - lA, invA.ia, cwA, lo, hi);
        narrow(ayRow - tA, invA.ib, chA, lo, hi);
        narrow(bxRow - lB, invB.ia, cwB, lo, hi);
        narrow(byRow - tB, invB.ib, chB, lo, hi);
        if (hi <= lo) continue;
        const int from = int(std::max(lo, 0.0)), to = int(std::min(hi, double(workW)));
        if (from >= to) continue;
        const RowSampler sa(maskA, invA, axRow, ayRow), sb(maskB, invB, bxRow, byRow);
        if (sa.nothing() || sb.nothing()) continue;
        // Like a colour-bounds search: the first shared pixel from the left,
        // then from the right only as far as it can still widen the result.
        const int first = firstShared(sa, sb, from, to);
        if (first < 0) continue;
        if (firstOnly)
            return ek::Rect{r.x + first / accuracy, r.y + y / accuracy, 1 / accuracy, 1 / accuracy};
        left = std::min(left, first);
        right = std::max(right, first);
        right = std::max(right, lastShared(sa, sb, right + 1, to));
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
