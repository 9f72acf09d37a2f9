#pragma once
// One fire particle of a flame's burst: it spurts up, curves down under a
// growing fall, spins and fades, then removes itself. Removal stops it.
#include "engine/Container.h"
#include "engine/Image.h"
#include "framework/ClassName.h"

namespace emberkin {

class FireAnimation : public ek::Container {
  public:
    FireAnimation();
    EMBERKIN_CLASS_NAME
    int xMove() const { return _xMove; }
    int yMove() const { return _yMove; }

  protected:
    void onBuild() override;
    void onEnter() override;

  private:
    void onFrame();
    std::shared_ptr<ek::Image> _fireParticle;
    int _xMove = 0;
    int _yMove = 0;
    float _yDown = 0;
};

}  // namespace emberkin
