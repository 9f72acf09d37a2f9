/*
 * Turns a picture's size into an error text or an empty string: 4096 x 4096 passes, 4097 x 1 does
 * not.
 */
#include "engine/PictureSize.h"

namespace ek {

std::string checkImageSize(int width, int height, const std::string& fileName) {
    if (width <= 0 || height <= 0) {
        return fileName + ": picture has no pixels (" + std::to_string(width) + " x " +
               std::to_string(height) + ")";
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        // The limit is spelled out here, so change it together with kMaxImageSide.
        return fileName + ": picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is larger than 4096 pixels on a side";
    }
    return {};
}

}  // namespace ek
