#pragma once
// Overlap tests between two displayed objects: by their bounds, and pixel by
// pixel with the pixels each object shows.
//
// The pixel test works on the intersection of the two bounds only, one work
// pixel per design point at accuracy 1. A work pixel counts as shared when the
// pixel of A and the pixel of B that land on its centre are both covered
// (alpha above zero); the result is the bounding rectangle of the shared work
// pixels in design-space coordinates.
//
// The pixels handed with an object must have their (0, 0) at the object's own
// origin. Only the objects' own scale, rotation and pivot are applied to their
// pixels; of their ancestors only the translation counts.
#include <stdexcept>
#include <string>

#include "engine/DisplayObject.h"
#include "engine/Geometry.h"
#include "engine/PixelImage.h"
#include "engine/PixelMask.h"

namespace emberkin {

// Raised for an accuracy of 0 or less.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(const std::string& message, int errorID)
        : std::invalid_argument(message), _errorID(errorID) {}
    int errorID() const { return _errorID; }

  private:
    int _errorID;
};

class HitTest {
  public:
    static constexpr int kInvalidAccuracy = 5001;

    // True when the two objects share at least one covered pixel.
    static bool complexHitTestObject(const ek::DisplayObject& a, const ek::PixelImage* pixelsA,
                                     const ek::DisplayObject& b, const ek::PixelImage* pixelsB,
                                     float accuracy = 1);
    // The bounding rectangle of the shared covered pixels (design space), or
    // the empty rectangle.
    static ek::Rect complexIntersectionRectangle(const ek::DisplayObject& a,
                                                 const ek::PixelImage* pixelsA,
                                                 const ek::DisplayObject& b,
                                                 const ek::PixelImage* pixelsB, float accuracy = 1);
    // The intersection of the two objects' bounds; empty when either is not on
    // the display tree or they do not overlap.
    static ek::Rect intersectionRectangle(const ek::DisplayObject& a, const ek::DisplayObject& b);
    // Whether the two objects' bounds intersect (never for objects off the tree).
    static bool simpleHitTestObject(const ek::DisplayObject& a, const ek::DisplayObject& b);
    // Places the object's pixels into a work image whose (0, 0) is the corner
    // (r.x, r.y) of the design space, at `accuracy` work pixels per point.
    static ek::Matrix getDrawMatrix(const ek::DisplayObject& obj, const ek::Rect& r,
                                    float accuracy);

  private:
    static ek::Rect scan(const ek::DisplayObject& a, const ek::PixelImage* pixelsA,
                         const ek::DisplayObject& b, const ek::PixelImage* pixelsB, float accuracy,
                         bool firstOnly);
    static ek::Rect scan(const ek::DisplayObject& a, const ek::PixelMask& maskA,
                         const ek::DisplayObject& b, const ek::PixelMask& maskB, const ek::Rect& r,
                         float accuracy, bool firstOnly);
};

}  // namespace emberkin
