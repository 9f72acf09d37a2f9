#pragma once
// The loading overlay: the embedded loading picture, shown below every scene
// while the library or a scene's textures load. Where pictures are downloaded
// first (a browser, the first time a stage is entered), it shows how many are
// in, and when a download fails a message with a button that tries again.
#include <cstddef>
#include <functional>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "framework/ClassName.h"

namespace emberkin {

class LoadingScreen : public ek::Container {
  public:
    LoadingScreen() { setName("LoadingScreen"); }
    // Adds a new loading picture on top of the overlay's children.
    void addLoading();
    // Removes the picture shown last, if it is still here, and with it the
    // download's figure or message.
    void removeLoading();
    // "LOADING 40%" over the picture: `ready` of `total` files are in.
    void showProgress(std::size_t ready, std::size_t total);
    // A file could not be downloaded: the message and a button that hides
    // them and calls `retry`.
    void showFailure(std::function<void()> retry);
    bool failureShown() const { return _failure && _failure->parent() == this; }
    EMBERKIN_CLASS_NAME

    static constexpr const char* kFailureText = "THE PICTURES DID NOT COME.\nCHECK THE CONNECTION.";

  protected:
    void onLeave() override;

  private:
    void hideDownload();

    std::shared_ptr<ek::Image> _backgroundImage;
    std::shared_ptr<ek::TextField> _progress;
    std::shared_ptr<ek::Container> _failure;
    std::shared_ptr<ek::Button> _retry;
    ek::ListenerId _retryId = 0;
};

}  // namespace emberkin
