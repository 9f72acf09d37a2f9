#pragma once
// The loading overlay: the embedded loading picture, shown below every scene
// while the library or a scene's textures load.
#include "engine/Container.h"
#include "engine/Image.h"

namespace emberkin {

class LoadingScreen : public ek::Container {
  public:
    LoadingScreen() { setName("LoadingScreen"); }
    // Adds a new loading picture on top of the overlay's children.
    void addLoading();
    // Removes the picture shown last, if it is still here.
    void removeLoading();
    const char* className() const override { return "LoadingScreen"; }

  private:
    std::shared_ptr<ek::Image> _backgroundImage;
};

}  // namespace emberkin
