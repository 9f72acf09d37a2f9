/*
 * Puts the loading picture into the container and takes it out again.
 */
#include "screens/LoadingScreen.h"

#include "assets/Assets.h"
#include "assets/AssetsSource.h"

namespace emberkin {

void LoadingScreen::addLoading() {
    _backgroundImage =
        std::make_shared<ek::Image>(Assets::getTexture(AssetsSource::kLoadingPicture));
    addChild(_backgroundImage);
}

void LoadingScreen::removeLoading() {
    // The pointer outlives the removal, so the parent check keeps a repeated call harmless.
    if (_backgroundImage && _backgroundImage->parent() == this) removeChild(_backgroundImage.get());
}

}  // namespace emberkin
