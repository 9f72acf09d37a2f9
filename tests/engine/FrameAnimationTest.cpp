/*
 * Checks how a frame animation turns elapsed time into a shown frame, and how an AnimationClock
 * drives several of them. A test registers animations with a clock, advances it by sixtieths of a
 * second and compares the frame index after the ticks; the end of a run is observed through the
 * "complete" event. An animation moves only while it is playing and also registered with a clock
 * that is being advanced. The last cases change the clock from a "complete" handler, in the middle
 * of a round, and check which animations still get that tick. Frame indices start at 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AnimationClock.h"
#include "engine/FrameAnimation.h"
#include "engine/Runtime.h"

namespace ek {
namespace {

// In seconds. At this step rates of 60, 30 and 12 frames a second come to 1, 2 and 5 whole ticks
// per frame.
constexpr double kTick = 1.0 / 60.0;

// The textures are 64-pixel cells side by side on one shared sheet. Their names count from 1, so
// frame 0 is "walk_0001".
std::vector<TexturePtr> makeFrames(int n) {
    auto sheet = std::make_shared<TextureData>(64 * n, 64);
    std::vector<TexturePtr> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back(std::make_shared<Texture>(sheet, Rect{64.0f * i, 0, 64, 64},
                                                   "walk_000" + std::to_string(i + 1)));
    return frames;
}

// The frame shown after each of `ticks` sixtieths of a second.
std::vector<int> frameSequence(AnimationClock& clock, const FrameAnimation& anim, int ticks) {
    // Each sample is taken after its tick, so at two ticks a frame the list starts 0, 1 and not 0,
    // 0.
    std::vector<int> seq;
    for (int i = 0; i < ticks; ++i) {
        clock.advanceTime(kTick);
        seq.push_back(anim.currentFrame());
    }
    return seq;
}

struct DurationCase {
    const char* name;
    float fps;
    std::vector<float> durations;  // per frame; -1 keeps the rate's
    std::vector<int> changeTicks;  // the ticks at which frames 1, 2, ... appear
    // The sum of all durations in ticks: the last frame is shown for its full time before the
    // animation completes.
    int completeTick;
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.name;
}

// At 12 frames a second a frame lasts 60 / 12 = 5 ticks, so changes fall on 5 and 10 and the end
// on 15. With own durations, 0.5 s is 30 ticks, the middle frame keeps its 5 and 0.1 s is 6, which
// gives 30, 35 and 41.
const DurationCase kDurationCases[] = {
    {"twelvePerSecond", 12, {-1, -1, -1}, {5, 10}, 15},
    {"thirtyPerSecond", 30, {-1, -1, -1, -1}, {2, 4, 6}, 8},
    {"ownDurations", 12, {0.5f, -1, 0.1f}, {30, 35}, 41},
    {"oneTickFrames", 60, {-1, -1}, {1}, 2},
};

class FrameDurationTest : public testing::TestWithParam<DurationCase> {};

TEST_P(FrameDurationTest, EachFrameLastsItsDurationThenCompleteOnce) {
    const DurationCase& c = GetParam();
    auto anim = std::make_shared<FrameAnimation>(makeFrames(int(c.durations.size())), c.fps);
    anim->setLoop(false);
    for (int i = 0; i < int(c.durations.size()); ++i)
        if (c.durations[i] >= 0) anim->setFrameDuration(i, c.durations[i]);
    std::vector<int> completeTicks;
    // Declared before the listener, which captures it by reference, and reused as the loop counter
    // below, so the handler records the tick during which it was called.
    int tick = 0;
    anim->addEventListener(events::kComplete, [&](Event&) { completeTicks.push_back(tick); });
    AnimationClock clock;
    clock.add(anim);
    std::vector<int> changes;
    int last = 0;
    // Runs 20 ticks past the end, so that a second "complete" or a jump back to frame 0 would be
    // caught.
    for (tick = 1; tick <= c.completeTick + 20; ++tick) {
        clock.advanceTime(kTick);
        if (anim->currentFrame() != last) {
            last = anim->currentFrame();
            changes.push_back(tick);
        }
    }
    EXPECT_EQ(changes, c.changeTicks);
    EXPECT_EQ(completeTicks, std::vector<int>{c.completeTick});
    EXPECT_EQ(anim->currentFrame(), int(c.durations.size()) - 1);
    EXPECT_TRUE(anim->isComplete());
    EXPECT_FALSE(anim->isPlaying());
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Durations, FrameDurationTest, testing::ValuesIn(kDurationCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FrameAnimationTest, LoopingWrapsAroundWithoutComplete) {
    auto anim = std::make_shared<FrameAnimation>(makeFrames(2), 30);
    bool completed = false;
    anim->addEventListener(events::kComplete, [&](Event&) { completed = true; });
    AnimationClock clock;
    clock.add(anim);
    // Two ticks a frame make a cycle of four: frame 1 appears on tick 2, frame 0 returns on tick
    // 4, and tick 8 ends on frame 0 again.
    EXPECT_EQ(frameSequence(clock, *anim, 8), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0}));
    EXPECT_FALSE(completed);
    EXPECT_EQ(anim->texture()->name(), "walk_0001");
}

TEST(FrameAnimationTest, PauseHoldsAndStopReturnsToTheFirstFrame) {
    auto frames = makeFrames(4);
    auto anim = std::make_shared<FrameAnimation>(frames, 30);
    AnimationClock clock;
    clock.add(anim);
    frameSequence(clock, *anim, 5);  // two ticks a frame: half way through frame 2
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->pause();
    frameSequence(clock, *anim, 10);
    EXPECT_EQ(anim->currentFrame(), 2);
    EXPECT_EQ(anim->texture(), frames[2]);
    anim->play();
    // Frame 2 had used one of its two ticks before the pause, so the next tick already shows frame
    // 3. Restarting the frame would give 2, 3.
    EXPECT_EQ(frameSequence(clock, *anim, 2), (std::vector<int>{3, 3}));  // resumes mid-frame

    anim->stop();
    EXPECT_EQ(anim->currentFrame(), 0);
    EXPECT_EQ(anim->texture(), frames[0]);
    EXPECT_FALSE(anim->isPlaying());
    frameSequence(clock, *anim, 10);
    EXPECT_EQ(anim->currentFrame(), 0);
    anim->play();
    // Unlike a pause, stop() drops the time already spent: the first frame gets its full two ticks
    // again.
    EXPECT_EQ(frameSequence(clock, *anim, 2), (std::vector<int>{0, 1}));
}

TEST(FrameAnimationTest, PlaysOnceMoreAfterCompleting) {
    auto anim = std::make_shared<FrameAnimation>(makeFrames(2), 30);
    anim->setLoop(false);
    int completed = 0;
    anim->addEventListener(events::kComplete, [&](Event&) { ++completed; });
    AnimationClock clock;
    clock.add(anim);
    // The run ends on tick 4; the six ticks after that must not report it again.
    frameSequence(clock, *anim, 10);
    EXPECT_EQ(completed, 1);

    anim->stop();
    anim->play();
    EXPECT_FALSE(anim->isComplete());
    // The last frame appears on tick 2, its time is up on tick 4, and it stays on show after
    // completion.
    EXPECT_EQ(frameSequence(clock, *anim, 4), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(completed, 2);

    // Rewinding by hand replays it as well.
    anim->setCurrentFrame(0);
    anim->play();
    EXPECT_EQ(frameSequence(clock, *anim, 4), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(completed, 3);
}

TEST(FrameAnimationTest, FramesCanBeInsertedRemovedAndReplaced) {
    auto frames = makeFrames(3);
    auto anim = std::make_shared<FrameAnimation>(std::vector<TexturePtr>{frames[0]}, 10);
    anim->addFrame(frames[2]);
    // Only this frame has its own duration; the other two take 1 / 10 s from the rate, so the
    // total is 0.1 + 0.5 + 0.1 = 0.7.
    anim->addFrameAt(1, frames[1], 0.5f);
    ASSERT_EQ(anim->numFrames(), 3);
    EXPECT_EQ(anim->getFrameTexture(1), frames[1]);
    EXPECT_FLOAT_EQ(anim->getFrameDuration(1), 0.5f);
    EXPECT_FLOAT_EQ(anim->getFrameDuration(2), 0.1f);
    EXPECT_FLOAT_EQ(anim->totalTime(), 0.7f);

    anim->setCurrentFrame(2);
    EXPECT_EQ(anim->texture(), frames[2]);
    anim->setFrameTexture(2, frames[0]);
    EXPECT_EQ(anim->texture(), frames[0]);  // the shown frame is replaced at once
    // The removed frame is the one on show and also the last, so the current index falls back to
    // the new last frame, 1.
    anim->removeFrameAt(2);
    EXPECT_EQ(anim->numFrames(), 2);
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_EQ(anim->texture(), frames[1]);

    // Going from 10 to 20 halves the durations, including the one set by hand: 0.1 becomes 0.05
    // and 0.5 becomes 0.25.
    anim->setFps(20);  // rate changes scale every duration
    EXPECT_FLOAT_EQ(anim->getFrameDuration(0), 0.05f);
    EXPECT_FLOAT_EQ(anim->getFrameDuration(1), 0.25f);

    // Out-of-range requests change nothing.
    anim->removeFrameAt(5);
    anim->setFrameDuration(-1, 3);
    // Reads outside the range answer with a null texture and a duration of 0.
    EXPECT_EQ(anim->getFrameTexture(9), nullptr);
    EXPECT_EQ(anim->numFrames(), 2);
    EXPECT_EQ(anim->getFrameDuration(9), 0);
}

TEST(AnimationClockTest, AnimationsAdvanceOnlyWhileRegistered) {
    Runtime runtime;
    auto walking = std::make_shared<FrameAnimation>(makeFrames(4), 60);
    auto idle = std::make_shared<FrameAnimation>(makeFrames(4), 60);
    runtime.stage().addChild(walking);
    runtime.stage().addChild(idle);
    runtime.animations().add(walking);
    runtime.animations().add(walking);  // once only
    EXPECT_EQ(runtime.animations().size(), 1u);
    runtime.stepVirtualFrame();
    runtime.stepVirtualFrame();
    // One tick is one frame at this rate. Had the second add() counted, two steps would have made
    // four ticks and wrapped round to frame 0.
    EXPECT_EQ(walking->currentFrame(), 2);
    EXPECT_EQ(idle->currentFrame(), 0);

    runtime.animations().remove(walking.get());
    EXPECT_FALSE(runtime.animations().contains(walking.get()));
    runtime.stepVirtualFrame();
    EXPECT_EQ(walking->currentFrame(), 2);

    runtime.animations().add(walking);
    runtime.animations().add(idle);
    runtime.animations().clear();
    runtime.stepVirtualFrame();
    EXPECT_EQ(walking->currentFrame(), 2);
    EXPECT_EQ(idle->currentFrame(), 0);
    EXPECT_EQ(runtime.animations().size(), 0u);
}

TEST(AnimationClockTest, ReleasedAnimationsDropOutAndHandlersMayClear) {
    AnimationClock clock;
    auto gone = std::make_shared<FrameAnimation>(makeFrames(2), 60);
    auto ender = std::make_shared<FrameAnimation>(makeFrames(1), 60);
    auto after = std::make_shared<FrameAnimation>(makeFrames(3), 60);
    ender->setLoop(false);
    clock.add(gone);
    clock.add(ender);
    clock.add(after);
    // The animation is released while still listed, so the round has to get past its entry to
    // reach the ender.
    gone.reset();
    // A single frame at 60 a second without looping ends on the first tick, so the clear happens
    // in the middle of that round.
    ender->addEventListener(events::kComplete, [&](Event&) { clock.clear(); });
    clock.advanceTime(kTick);
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_EQ(after->currentFrame(), 0);  // cleared before its turn
}

// Three looping animations of four frames and one that ends on the first tick
// (second in the list); its "complete" handler changes the clock mid-round.
struct RoundCase {
    const char* what;
    // Receives the live list, with the ender at index 1. A handler may append to it, and the
    // expected lists then have one more entry.
    std::function<void(AnimationClock&, std::vector<FrameAnimationPtr>&)> onComplete;
    std::vector<int> framesAfterOneTick;  // first, ender skipped, third, fourth
    std::vector<int> framesAfterTwoTicks;
};

TEST(AnimationClockTest, HandlersChangingTheClockMidRound) {
    // Undisturbed, the three would show 1 and then 2. In the nested advance the first has its
    // outer tick and gains the inner one, while the later ones get the inner tick first and the
    // outer one afterwards, so all reach 2. The ender has completed by then and does not call its
    // handler again.
    const RoundCase cases[] = {
        {"removes an animation it has passed: that one keeps its frame",
         [](AnimationClock& c, auto& a) { c.remove(a[0].get()); },
         {1, 1, 1},
         {1, 2, 2}},
        {"removes a later animation: it is not advanced",
         [](AnimationClock& c, auto& a) { c.remove(a[2].get()); },
         {1, 0, 1},
         {2, 0, 2}},
        {"removes and adds again a later animation: it is still advanced",
         [](AnimationClock& c, auto& a) {
             // Coming back within the same round does not cost the animation its turn, whereas one
             // the clock has not seen before waits for the next round.
             c.remove(a[2].get());
             c.add(a[2]);
         },
         {1, 1, 1},
         {2, 2, 2}},
        {"adds a new animation: its first tick is the next round's",
         [](AnimationClock& c, auto& a) {
             a.push_back(std::make_shared<FrameAnimation>(makeFrames(4), 60));
             c.add(a.back());
         },
         {1, 1, 1, 0},
         {2, 2, 2, 1}},
        {"advances the clock again itself: every animation gets both ticks",
         [](AnimationClock& c, auto&) { c.advanceTime(kTick); },
         {2, 2, 2},
         {3, 3, 3}},
        {"clears and adds a later animation: only that one goes on",
         [](AnimationClock& c, auto& a) {
             // The first had its tick before the clear and stays at 1, the third never moves, and
             // the fourth still advances in this round.
             c.clear();
             c.add(a[3]);
         },
         {1, 0, 1},
         {1, 0, 2}},
    };
    for (const auto& tc : cases) {
        AnimationClock clock;
        std::vector<FrameAnimationPtr> anims;
        // The second animation gets a single frame, which together with the loop switched off
        // below makes it the ender.
        for (int i = 0; i < 4; ++i) {
            anims.push_back(std::make_shared<FrameAnimation>(makeFrames(i == 1 ? 1 : 4), 60));
            clock.add(anims.back());
        }
        anims[1]->setLoop(false);
        anims[1]->addEventListener(events::kComplete, [&](Event&) { tc.onComplete(clock, anims); });
        // Reads the list's size on each call, so an animation appended by the handler is included.
        auto frames = [&] {
            std::vector<int> seen;
            for (std::size_t i = 0; i < anims.size(); ++i)
                if (i != 1) seen.push_back(anims[i]->currentFrame());
            return seen;
        };
        clock.advanceTime(kTick);
        EXPECT_EQ(frames(), tc.framesAfterOneTick) << tc.what;
        clock.advanceTime(kTick);
        EXPECT_EQ(frames(), tc.framesAfterTwoTicks) << tc.what;
    }
}

}  // namespace
}  // namespace ek
