#pragma once
// Pictures that levels and their children (eggs, dragons, trees, signs) build
// again and again: a pivot as a fraction of a picture's size, and
// decorations, which take no touches so that touches reach what lies below.
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "engine/Image.h"

namespace emberkin {

// A pivot as a fraction of an object's own size ({0.5f, 0.5f}: its centre).
struct Pivot {
    float x = 0, y = 0;
};
inline constexpr Pivot kCentre{0.5f, 0.5f};
inline constexpr Pivot kBottomCentre{0.5f, 1};
inline constexpr Pivot kTopCentre{0.5f, 0};

// The pivot at that fraction of the object's size as it stands now (before
// any scale is set).
template <class T>
std::shared_ptr<T> pivoted(std::shared_ptr<T> obj, Pivot pivot) {
    obj->setPivot(obj->width() * pivot.x, obj->height() * pivot.y);
    return obj;
}

template <class T>
std::shared_ptr<T> untouchable(std::shared_ptr<T> obj) {
    obj->setTouchable(false);
    return obj;
}
// For an object that is a decoration as a whole, from its own constructor
// (it has no shared pointer yet): untouchable(*this).
inline void untouchable(ek::DisplayObject& obj) {
    obj.setTouchable(false);
}

// A frame of an atlas with its pivot at that fraction of its size.
inline std::shared_ptr<ek::Image> picture(const std::string& atlas, const std::string& frame,
                                          Pivot pivot) {
    return pivoted(std::make_shared<ek::Image>(Assets::frame(atlas, frame)), pivot);
}

}  // namespace emberkin
