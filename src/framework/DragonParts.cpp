#include "framework/DragonParts.h"

#include "engine/Runtime.h"

namespace emberkin {

std::shared_ptr<ek::FrameAnimation> makeDragonWing(std::vector<ek::TexturePtr> frames, float fps) {
    auto wing = std::make_shared<ek::FrameAnimation>(std::move(frames), fps);
    if (wing->numFrames() >= 2) wing->addFrameAt(2, wing->getFrameTexture(0));
    wing->setLoop(true);
    wing->setTouchable(false);
    ek::rt().animations().add(wing);
    wing->play();
    return wing;
}

std::shared_ptr<ek::FrameAnimation> makeBreathingDragon(ek::TexturePtr standing,
                                                        const std::vector<ek::TexturePtr>& breath) {
    std::vector<ek::TexturePtr> frames{std::move(standing)};
    frames.insert(frames.end(), breath.begin(), breath.end());
    auto dragon = std::make_shared<ek::FrameAnimation>(std::move(frames), 15);
    dragon->setLoop(false);
    dragon->stop();
    ek::rt().animations().add(dragon);
    return dragon;
}

std::shared_ptr<ek::Image> makeFireMouth(ek::TexturePtr texture) {
    auto mouth = std::make_shared<ek::Image>(std::move(texture));
    mouth->setPivot(mouth->width() / 2, mouth->height());
    mouth->setVisible(false);
    mouth->setTouchable(false);
    return mouth;
}

void footPivot(ek::FrameAnimation& dragon) {
    const ek::Rect b = dragon.localBounds();
    dragon.setPivot(b.width / 2, b.height);
}

void holdFrame(ek::FrameAnimation& dragon, int index) {
    dragon.setCurrentFrame(index);
    dragon.pause();
    footPivot(dragon);
}

}  // namespace emberkin
