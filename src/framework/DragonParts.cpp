#include "framework/DragonParts.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
// A part on the animation clock through its own scope: it runs from the start
// (as its dragon is built), leaves the clock when it or its dragon leaves the
// stage, and comes back with it. No one has to empty the clock after a level.
class ClockedPart final : public ek::FrameAnimation {
  public:
    using ek::FrameAnimation::FrameAnimation;
    void clockOn() { addAnimation(sharedAs<ek::FrameAnimation>()); }

  protected:
    void onEnter() override { clockOn(); }
};

std::shared_ptr<ClockedPart> makePart(std::vector<ek::TexturePtr> frames, float fps) {
    return std::make_shared<ClockedPart>(std::move(frames), fps);
}
}  // namespace

std::shared_ptr<ek::FrameAnimation> makeDragonWing(std::vector<ek::TexturePtr> frames, float fps) {
    auto wing = makePart(std::move(frames), fps);
    if (wing->numFrames() >= 2) wing->addFrameAt(2, wing->getFrameTexture(0));
    wing->setLoop(true);
    untouchable(wing);
    wing->clockOn();
    wing->play();
    return wing;
}

std::shared_ptr<ek::FrameAnimation> makeBreathingDragon(ek::TexturePtr standing,
                                                        const std::vector<ek::TexturePtr>& breath) {
    std::vector<ek::TexturePtr> frames{std::move(standing)};
    frames.insert(frames.end(), breath.begin(), breath.end());
    auto dragon = makePart(std::move(frames), 15);
    dragon->setLoop(false);
    dragon->stop();
    dragon->clockOn();
    return dragon;
}

std::shared_ptr<ek::Image> makeFireMouth(ek::TexturePtr texture) {
    auto mouth = std::make_shared<ek::Image>(std::move(texture));
    pivoted(mouth, kBottomCentre);
    mouth->setVisible(false);
    untouchable(mouth);
    return mouth;
}

void footPivot(ek::FrameAnimation& dragon) {
    // Its own bounds rather than pivoted(): the dragon is scaled by then.
    const ek::Rect b = dragon.localBounds();
    dragon.setPivot(b.width / 2, b.height);
}

void holdFrame(ek::FrameAnimation& dragon, int index) {
    dragon.setCurrentFrame(index);
    dragon.pause();
    footPivot(dragon);
}

}  // namespace emberkin
