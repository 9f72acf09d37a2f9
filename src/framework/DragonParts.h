#pragma once
// Pictures several dragons are built from: flapping wings, the body that
// breathes fire and the glow in its mouth while it breathes in.
#include <memory>
#include <vector>

#include "engine/FrameAnimation.h"
#include "engine/Image.h"

namespace emberkin {

// A wing beating in a loop, on the animation clock and playing. Like the body
// below, it is on the clock while it is on the stage (and from its making until
// it first leaves), and off it after it leaves.
// Frames a, b, c play as a, b, a, c: the wing passes its rest pose on every beat.
std::shared_ptr<ek::FrameAnimation> makeDragonWing(std::vector<ek::TexturePtr> frames,
                                                   float fps = 30);

// The fire-breathing body: frame 0 stands, the breath frames follow. On the
// animation clock as the wing above, held on its standing frame.
std::shared_ptr<ek::FrameAnimation> makeBreathingDragon(ek::TexturePtr standing,
                                                        const std::vector<ek::TexturePtr>& breath);

// The glow in the mouth while the dragon breathes in: pivot at the bottom
// centre, hidden, untouchable.
std::shared_ptr<ek::Image> makeFireMouth(ek::TexturePtr texture);

// The standing frame may differ in size from the breath frames: keep the feet
// on the same spot whichever frame shows.
void footPivot(ek::FrameAnimation& dragon);
// Shows one frame, held, feet in place.
void holdFrame(ek::FrameAnimation& dragon, int index);

}  // namespace emberkin
