/*
 * Checks the easing curves, and the tweens that move display objects along them frame by frame. No
 * runtime is involved: a test creates a manager, starts tweens on it and advances its frames by
 * hand, so the state after each number of frames can be worked out exactly. The middle tests cover
 * delays, takeovers between tweens, repeats and reversal. The last ones cover how tweens and
 * delayed calls end when their object or owner is released, or when they are killed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Easing.h"
#include "engine/Image.h"
#include "engine/Tween.h"

namespace ek {
namespace {

// Positions are computed in floats, so most results are compared within a thousandth and not
// exactly.
constexpr float kTol = 1e-3f;

void runFrames(TweenManager& m, int n) {
    for (int i = 0; i < n; ++i) m.advanceFrame();
}

// The size of 40 x 20 matters to the test that tweens width and height, since the scales follow
// from it.
DisplayObjectPtr makeObject() {
    return std::make_shared<Image>(Texture::whole(std::make_shared<TextureData>(40, 20)));
}

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;  // the curve's value at t = 0.5
};
// Tests list a case by its name, not by its bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

// Examples at t = 0.5: QuadIn is 0.5 * 0.5 = 0.25 and ExpoIn is 2^-5 = 0.03125. The back curves go
// beyond the range from 0 to 1, so a value below 0 or above 1 is right for them.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0.5f},         {"QuadIn", Ease::QuadIn, 0.25f},
    {"QuadOut", Ease::QuadOut, 0.75f},      {"QuadInOut", Ease::QuadInOut, 0.5f},
    {"CubicIn", Ease::CubicIn, 0.125f},     {"CubicOut", Ease::CubicOut, 0.875f},
    {"CubicInOut", Ease::CubicInOut, 0.5f}, {"SineIn", Ease::SineIn, 0.29289f},
    {"SineOut", Ease::SineOut, 0.70711f},   {"SineInOut", Ease::SineInOut, 0.5f},
    {"ExpoIn", Ease::ExpoIn, 0.03125f},     {"ExpoOut", Ease::ExpoOut, 0.96875f},
    {"BackIn", Ease::BackIn, -0.0876975f},  {"BackOut", Ease::BackOut, 1.0876975f},
    {"BackInOut", Ease::BackInOut, 0.5f},   {"BounceOut", Ease::BounceOut, 0.765625f},
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndHasItsShape) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(applyEase(c.ease, 0), 0);
    EXPECT_EQ(applyEase(c.ease, 1), 1);
    // Times outside the range from 0 to 1 are held at the nearer end, so no curve runs on past its
    // start or finish.
    EXPECT_EQ(applyEase(c.ease, -0.5f), 0);
    EXPECT_EQ(applyEase(c.ease, 1.5f), 1);
    // No jump at either end: the first and last frames of a tween move smoothly.
    EXPECT_NEAR(applyEase(c.ease, 1e-4f), 0, 2e-3f);
    EXPECT_NEAR(applyEase(c.ease, 1 - 1e-4f), 1, 2e-3f);
    EXPECT_NEAR(applyEase(c.ease, 0.5f), c.atHalf, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest, testing::ValuesIn(kEaseCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Each curve at a quarter and three quarters of its way, worked out by hand
// from its formula (back curves with the overshoot 1.70158, back ease-in-out
// with 1.70158 x 1.525), and bounce-out once on each of its four arcs.
struct EasePoint {
    Ease ease;
    float t, value;
};

// For bounce-out at 0.2 the first arc gives 7.5625 * 0.2 * 0.2 = 0.3025. The arcs meet at 1/2.75,
// 2/2.75 and 2.5/2.75, so the four times chosen fall on one arc each.
const EasePoint kEasePoints[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::Linear, 0.75f, 0.75f},
    {Ease::QuadIn, 0.25f, 0.0625f},        {Ease::QuadIn, 0.75f, 0.5625f},
    {Ease::QuadOut, 0.25f, 0.4375f},       {Ease::QuadOut, 0.75f, 0.9375f},
    {Ease::QuadInOut, 0.25f, 0.125f},      {Ease::QuadInOut, 0.75f, 0.875f},
    {Ease::CubicIn, 0.25f, 0.015625f},     {Ease::CubicIn, 0.75f, 0.421875f},
    {Ease::CubicOut, 0.25f, 0.578125f},    {Ease::CubicOut, 0.75f, 0.984375f},
    {Ease::CubicInOut, 0.25f, 0.0625f},    {Ease::CubicInOut, 0.75f, 0.9375f},
    {Ease::SineIn, 0.25f, 0.0761205f},     {Ease::SineIn, 0.75f, 0.6173166f},
    {Ease::SineOut, 0.25f, 0.3826834f},    {Ease::SineOut, 0.75f, 0.9238795f},
    {Ease::SineInOut, 0.25f, 0.1464466f},  {Ease::SineInOut, 0.75f, 0.8535534f},
    {Ease::ExpoIn, 0.25f, 0.0055243f},     {Ease::ExpoIn, 0.75f, 0.1767767f},
    {Ease::ExpoOut, 0.25f, 0.8232233f},    {Ease::ExpoOut, 0.75f, 0.9944757f},
    {Ease::BackIn, 0.25f, -0.0641366f},    {Ease::BackIn, 0.75f, 0.1825903f},
    {Ease::BackOut, 0.25f, 0.8174097f},    {Ease::BackOut, 0.75f, 1.0641366f},
    {Ease::BackInOut, 0.25f, -0.0996818f}, {Ease::BackInOut, 0.75f, 1.0996818f},
    {Ease::BounceOut, 0.2f, 0.3025f},      {Ease::BounceOut, 0.6f, 0.7725f},
    {Ease::BounceOut, 0.75f, 0.9726563f},  {Ease::BounceOut, 0.95f, 0.9845313f},
};

TEST(EaseTest, QuarterPointsOfEveryCurve) {
    for (const EasePoint& p : kEasePoints)
        EXPECT_NEAR(applyEase(p.ease, p.t), p.value, 2e-5f)
            << "curve " << int(p.ease) << " at " << p.t;
}

TEST(TweenTest, CountsFramesAndCompletesOnce) {
    TweenManager m;
    auto o = makeObject();
    int completed = 0;
    TweenOptions opts;
    opts.onComplete = [&] { ++completed; };
    // Without an ease in the options the tween is linear, so ten frames to 100 move x by 10 in
    // each.
    auto t = m.to(o, 10, {{Prop::X, 100}, {Prop::Alpha, 0}}, opts);
    for (int f = 1; f <= 10; ++f) {
        m.advanceFrame();
        EXPECT_NEAR(o->x(), 10.0f * f, kTol) << "frame " << f;
    }
    EXPECT_NEAR(o->alpha(), 0, kTol);
    EXPECT_EQ(completed, 1);
    // The handle can still be asked after the end; it reports the tween as no longer active.
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(m.isTweening(o.get()));
    // Further frames must not call the completion again or move anything.
    runFrames(m, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m.activeCount(), 0u);
}

TEST(TweenTest, SecondsAreSixtyFrames) {
    TweenManager m;
    auto o = makeObject();
    TweenOptions opts;
    opts.useSeconds = true;
    opts.delay = 0.25f;
    m.to(o, 0.5f, {{Prop::Y, 30}}, opts);
    // The delay of 0.25 s is 15 frames and the 0.5 s of movement 30. So nothing has moved after 15
    // frames, half the way is done after 30 and all of it after 45.
    runFrames(m, 15);
    EXPECT_EQ(o->y(), 0);
    runFrames(m, 15);
    EXPECT_NEAR(o->y(), 15, kTol);
    runFrames(m, 15);
    EXPECT_NEAR(o->y(), 30, kTol);
    EXPECT_FALSE(m.isTweening(o.get()));
}

TEST(TweenTest, DelayWaitsAndTakesTheStartValueWhenItStarts) {
    TweenManager m;
    auto o = makeObject();
    TweenOptions opts;
    opts.delay = 5;
    bool started = false;
    opts.onStart = [&] { started = true; };
    m.to(o, 10, {{Prop::X, 100}}, opts);
    runFrames(m, 3);
    o->setX(50);  // moved during the delay: the tween starts from here
    runFrames(m, 1);
    EXPECT_FALSE(started);
    // The fifth frame ends the delay: the tween starts and reads x = 50, but does not move yet.
    // Five frames later it has covered half of the remaining 50 and stands at 75.
    runFrames(m, 1);
    EXPECT_TRUE(started);
    EXPECT_NEAR(o->x(), 50, kTol);
    runFrames(m, 5);
    EXPECT_NEAR(o->x(), 75, kTol);
    runFrames(m, 5);
    EXPECT_NEAR(o->x(), 100, kTol);
    EXPECT_FALSE(m.isTweening(o.get()));
}

TEST(TweenTest, ZeroLengthTweenAfterADelayShowsThePictureOnThatFrame) {
    TweenManager m;
    auto o = makeObject();
    o->setAlpha(0);
    int completed = 0;
    TweenOptions opts;
    opts.delay = 30;
    opts.onComplete = [&] { ++completed; };
    m.to(o, 0, {{Prop::Alpha, 1}}, opts);
    runFrames(m, 29);
    EXPECT_EQ(o->alpha(), 0);
    EXPECT_EQ(completed, 0);
    // On frame 30 the delay ends, and a tween without length starts, sets its end value and
    // completes within that same frame.
    runFrames(m, 1);
    EXPECT_EQ(o->alpha(), 1);
    EXPECT_EQ(completed, 1);
    runFrames(m, 3);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, NewTweenTakesOverOnlyTheSharedProperty) {
    TweenManager m;
    auto o = makeObject();
    int firstCompleted = 0;
    TweenOptions opts;
    opts.onComplete = [&] { ++firstCompleted; };
    auto first = m.to(o, 10, {{Prop::X, 100}, {Prop::Y, 100}}, opts);
    runFrames(m, 4);
    auto second = m.to(o, 10, {{Prop::X, 0}});
    // The first tween has now run its ten frames. The second has run six of its own, from the 50
    // it started at towards 0, which gives 50 - 0.6 * 50 = 20.
    runFrames(m, 6);
    // The first tween still drives y and completes; x belongs to the second.
    EXPECT_NEAR(o->y(), 100, kTol);
    EXPECT_EQ(firstCompleted, 1);
    // The old tween still moved x to 50 in the frame the new one started from.
    EXPECT_NEAR(o->x(), 50 - 30, kTol);
    runFrames(m, 4);
    EXPECT_NEAR(o->x(), 0, kTol);
}

TEST(TweenTest, TweenLeftWithNoPropertyEndsWithoutItsCallback) {
    TweenManager m;
    auto o = makeObject();
    int firstCompleted = 0;
    TweenOptions opts;
    opts.onComplete = [&] { ++firstCompleted; };
    auto first = m.to(o, 10, {{Prop::Alpha, 0}}, opts);
    runFrames(m, 2);
    TweenOptions later;
    later.delay = 3;  // takes over only once it starts
    m.to(o, 5, {{Prop::Alpha, 1}}, later);
    runFrames(m, 2);
    // After four frames the first tween still owns alpha and has brought it to 0.6, because the
    // later one is waiting out its delay.
    EXPECT_TRUE(first->isActive());
    EXPECT_NEAR(o->alpha(), 0.6f, kTol);
    // On the fifth frame the later tween starts and takes alpha away. With no property left the
    // first one ends, and since it did not reach its goal its completion is not called.
    runFrames(m, 1);
    EXPECT_FALSE(first->isActive());
    runFrames(m, 10);
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_NEAR(o->alpha(), 1, kTol);

    // Other objects' tweens are never taken over.
    auto other = makeObject();
    auto a = m.to(o, 10, {{Prop::X, 10}});
    auto b = m.to(other, 10, {{Prop::X, 10}});
    runFrames(m, 10);
    EXPECT_NEAR(o->x(), 10, kTol);
    EXPECT_NEAR(other->x(), 10, kTol);
}

TEST(TweenTest, RepeatReplaysFromTheStart) {
    TweenManager m;
    auto o = makeObject();
    int repeats = 0, completed = 0;
    TweenOptions opts;
    // A repeat of 2 means two plays after the first, so three plays and 30 frames in all.
    opts.repeat = 2;
    opts.onRepeat = [&] { ++repeats; };
    opts.onComplete = [&] { ++completed; };
    m.to(o, 10, {{Prop::X, 10}}, opts);
    // Frame 11 is already the first moving frame of the second play. No frame is spent on going
    // back to the start, so x is 1.
    runFrames(m, 11);
    EXPECT_NEAR(o->x(), 1, kTol);
    EXPECT_EQ(repeats, 1);
    // Frame 29 is the ninth of the third play. The completion waits for frame 30, while onRepeat
    // has run twice, once for each replay.
    runFrames(m, 18);
    EXPECT_NEAR(o->x(), 9, kTol);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completed, 0);
    runFrames(m, 1);
    EXPECT_NEAR(o->x(), 10, kTol);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, EndlessRepeatNeverCompletes) {
    TweenManager m;
    auto o = makeObject();
    bool completed = false;
    TweenOptions opts;
    // A repeat of -1 stands for no end, so only killing the tween or releasing its object would
    // stop it.
    opts.repeat = -1;
    opts.yoyo = true;
    opts.onComplete = [&] { completed = true; };
    auto t = m.to(o, 10, {{Prop::Rotation, 1}}, opts);
    runFrames(m, 1005);
    EXPECT_TRUE(t->isActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(o->rotation(), 0.5f, kTol);  // 100 plays and half of the next (a forward one)
}

TEST(TweenTest, YoyoBlinksOneZeroOneZeroOne) {
    // alpha to 0 in 10 frames, repeat 3, yoyo: 1, 0, 1, 0, 1 over 40 frames.
    TweenManager m;
    auto o = makeObject();
    int completed = 0;
    TweenOptions opts;
    opts.repeat = 3;
    opts.yoyo = true;
    opts.onComplete = [&] { ++completed; };
    m.to(o, 10, {{Prop::Alpha, 0}}, opts);
    // Creating the tween changes nothing yet; the first advanced frame does.
    EXPECT_EQ(o->alpha(), 1);
    // These are the values at the end of each play: odd plays run to 0 and even ones back to 1.
    // With four plays the tween ends where it began.
    const float expected[] = {0, 1, 0, 1};
    for (int play = 0; play < 4; ++play) {
        runFrames(m, 5);
        EXPECT_NEAR(o->alpha(), 0.5f, kTol) << "middle of play " << play;
        runFrames(m, 5);
        EXPECT_NEAR(o->alpha(), expected[play], kTol) << "end of play " << play;
        EXPECT_EQ(completed, play == 3 ? 1 : 0);
    }
    runFrames(m, 10);
    EXPECT_EQ(o->alpha(), 1);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, YoyoRunsBackwardsAlongTheSameCurve) {
    TweenManager m;
    auto o = makeObject();
    TweenOptions opts;
    opts.repeat = 1;
    opts.yoyo = true;
    opts.ease = Ease::QuadIn;
    m.to(o, 10, {{Prop::Y, 100}}, opts);
    std::vector<float> ys;
    for (int f = 0; f < 20; ++f) {
        m.advanceFrame();
        ys.push_back(o->y());
    }
    // ys[9] is the turning point at frame 10, and the way back must mirror the way there. Frame 11
    // therefore equals frame 9 with 81; a curve started afresh from the top would give 99.
    for (int k = 1; k < 10; ++k) EXPECT_NEAR(ys[9 + k], ys[9 - k], kTol) << k;
    EXPECT_NEAR(ys[2], 9, kTol);  // 100 * 0.3^2
    EXPECT_NEAR(ys[19], 0, kTol);
}

TEST(TweenTest, ReversePlaysBackAlongTheSameCurveAfterCompleting) {
    // "Up and back down along the same curve": reverse from the completion callback.
    TweenManager m;
    auto o = makeObject();
    o->setY(100);
    int reversed = 0;
    // The handle is declared before the options because the completion callback captures it by
    // reference. It is filled when to() returns, before any frame can run the callback.
    TweenPtr t;
    TweenOptions opts;
    opts.ease = Ease::QuadOut;
    opts.onComplete = [&] { t->reverse(); };
    // The way back ends with this callback and not with onComplete. Otherwise the reversal would
    // be started over and over.
    opts.onReverseComplete = [&] { ++reversed; };
    t = m.to(o, 10, {{Prop::Y, 0}}, opts);
    std::vector<float> ys;
    for (int f = 0; f < 20; ++f) {
        m.advanceFrame();
        ys.push_back(o->y());
    }
    EXPECT_NEAR(ys[9], 0, kTol);
    EXPECT_NEAR(ys[0], 100 - 19, kTol);  // QuadOut(0.1) = 0.19
    // The turn happens inside frame 10, and frame 11 is already one step back, so the values
    // mirror around ys[9].
    for (int k = 1; k < 10; ++k) EXPECT_NEAR(ys[9 + k], ys[9 - k], kTol) << k;
    EXPECT_NEAR(ys[19], 100, kTol);
    EXPECT_EQ(reversed, 1);
    EXPECT_FALSE(t->isActive());
    runFrames(m, 5);
    EXPECT_EQ(reversed, 1);
    EXPECT_NEAR(o->y(), 100, kTol);
}

TEST(TweenTest, ReverseMidwayReturnsWithoutCompleting) {
    TweenManager m;
    auto o = makeObject();
    bool completed = false, reversed = false;
    TweenOptions opts;
    opts.onComplete = [&] { completed = true; };
    opts.onReverseComplete = [&] { reversed = true; };
    auto t = m.to(o, 10, {{Prop::X, 100}}, opts);
    runFrames(m, 4);
    // Four frames have brought x to 40. The way back takes just as many frames as were played, so
    // x is 20 after two and 0 after four.
    t->reverse();
    EXPECT_TRUE(t->isReversed());
    runFrames(m, 2);
    EXPECT_NEAR(o->x(), 20, kTol);
    runFrames(m, 2);
    EXPECT_NEAR(o->x(), 0, kTol);
    EXPECT_TRUE(reversed);
    runFrames(m, 20);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(o->x(), 0, kTol);
}

TEST(TweenTest, FromSetsNowAndTweensBack) {
    TweenManager m;
    auto o = makeObject();
    o->setScale(1);
    m.from(o, 4, {{Prop::ScaleX, 0}, {Prop::ScaleY, 0}});
    // The given value is applied at once, before any frame, so the object is not shown at its old
    // scale first. The goal is the scale of 1 that it had before the call.
    EXPECT_EQ(o->scaleX(), 0);
    runFrames(m, 2);
    EXPECT_NEAR(o->scaleY(), 0.5f, kTol);
    runFrames(m, 2);
    EXPECT_NEAR(o->scaleX(), 1, kTol);
}

TEST(TweenTest, WidthAndHeightTweensScale) {
    TweenManager m;
    auto o = makeObject();  // 40 x 20
    m.to(o, 4, {{Prop::Width, 80}, {Prop::Height, 10}});
    // Width goes from 40 to 80, so it is 60 at half time. The object reaches it through its scale:
    // 80 / 40 = 2 across and 10 / 20 = 0.5 down.
    runFrames(m, 2);
    EXPECT_NEAR(o->width(), 60, kTol);
    runFrames(m, 2);
    EXPECT_NEAR(o->width(), 80, kTol);
    EXPECT_NEAR(o->height(), 10, kTol);
    EXPECT_NEAR(o->scaleX(), 2, kTol);
    EXPECT_NEAR(o->scaleY(), 0.5f, kTol);
}

TEST(PhysicsTweenTest, VelocityAndAccelerationPerSecond) {
    TweenManager m;
    auto mover = makeObject();
    auto faller = makeObject();
    faller->setY(10);
    int completed = 0;
    TweenOptions opts;
    opts.useSeconds = true;
    opts.onComplete = [&] { ++completed; };
    // The three numbers of an axis are velocity, acceleration and friction. With seconds in use, a
    // velocity of 120 moves the object 60 in the 30 frames of the first half second.
    m.physics(mover, 1, {{Prop::X, PhysicsAxis{120, 0, 0}}}, opts);
    m.physics(faller, 2, {{Prop::Y, PhysicsAxis{0, 100, 0}}}, opts);
    runFrames(m, 30);
    EXPECT_NEAR(mover->x(), 60, kTol);
    runFrames(m, 30);
    EXPECT_NEAR(mover->x(), 120, kTol);
    EXPECT_NEAR(faller->y(), 10 + 50, 0.01f);  // a t^2 / 2 after 1 s
    EXPECT_EQ(completed, 1);
    runFrames(m, 60);
    // After 2 s the fall is 100 * 2 * 2 / 2 = 200, added to the starting y of 10.
    EXPECT_NEAR(faller->y(), 10 + 200, 0.01f);
    EXPECT_EQ(completed, 2);
    // Once its time is up a physics tween stops the object dead: velocity and acceleration have no
    // effect after the end.
    runFrames(m, 10);
    EXPECT_NEAR(mover->x(), 120, kTol);
    EXPECT_NEAR(faller->y(), 210, 0.01f);
}

TEST(PhysicsTweenTest, FrictionTakesItsShareOfTheVelocityEachFrame) {
    TweenManager m;
    auto o = makeObject();
    // Here the units are frames. Friction is taken off before the move, so a velocity of 10 moves
    // x by 5, then 2.5, then 1.25. The third frame is the last, and x stays at 8.75.
    m.physics(o, 3, {{Prop::X, PhysicsAxis{10, 0, 0.5f}}});
    runFrames(m, 1);
    EXPECT_NEAR(o->x(), 5, kTol);
    runFrames(m, 2);
    EXPECT_NEAR(o->x(), 5 + 2.5f + 1.25f, kTol);
    runFrames(m, 2);
    EXPECT_NEAR(o->x(), 8.75f, kTol);
}

TEST(TweenLifetimeTest, TweensOfAReleasedObjectDieSilently) {
    TweenManager m;
    auto o = makeObject();
    int updates = 0, completed = 0;
    TweenOptions opts;
    opts.onUpdate = [&] { ++updates; };
    opts.onComplete = [&] { ++completed; };
    m.to(o, 10, {{Prop::X, 100}}, opts);
    TweenOptions delayed = opts;
    delayed.delay = 5;
    // The second tween is still in its delay when the object goes, so a waiting tween has to be
    // dropped as well as a running one.
    m.to(o, 10, {{Prop::Y, 100}}, delayed);
    runFrames(m, 2);
    EXPECT_EQ(updates, 2);
    // This was the last reference, so the object is destroyed although tweens on it exist: the
    // manager does not keep its targets alive.
    o.reset();
    runFrames(m, 20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(m.activeCount(), 0u);
}

TEST(TweenLifetimeTest, OwnerGuardedCallsAndTweensDieWithTheirOwner) {
    TweenManager m;
    DisplayObjectPtr owner = makeObject();
    DisplayObjectPtr keeper = makeObject();
    auto target = makeObject();
    int ownedCalls = 0, keptCalls = 0;
    m.delayedCall(
        5, [&] { ++ownedCalls; }, false, owner);
    m.delayedCall(
        5, [&] { ++keptCalls; }, false, keeper);
    TweenOptions opts;
    // The owner is a separate object from the target. The target outlives it, yet the tween stops
    // with the owner after two frames, at x = 20.
    opts.owner = owner;
    m.to(target, 10, {{Prop::X, 100}}, opts);
    runFrames(m, 2);
    owner.reset();
    // These frames pass the fifth, when both calls are due. Only the one whose owner still exists
    // is made.
    runFrames(m, 10);
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_NEAR(target->x(), 20, kTol);  // stopped where it was
}

TEST(DelayedCallTest, RunsOnItsFrameOrNotAtAllWhenCancelled) {
    TweenManager m;
    std::vector<std::string> calls;
    m.delayedCall(3, [&] { calls.push_back("three"); });
    auto cancelled = m.delayedCall(3, [&] { calls.push_back("cancelled"); });
    // The last argument makes the delay count in seconds, so half a second is 30 frames: nothing
    // on frame 29, the call on frame 30.
    m.delayedCall(
        0.5f, [&] { calls.push_back("half second"); }, true);
    runFrames(m, 2);
    // The kill comes after the second frame, one before the call was due, so it must still take
    // effect.
    cancelled->kill();
    EXPECT_TRUE(calls.empty());
    runFrames(m, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"three"}));
    runFrames(m, 26);
    EXPECT_EQ(calls.size(), 1u);
    runFrames(m, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"three", "half second"}));
    runFrames(m, 10);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(DelayedCallTest, ChainedCallsAdvanceFromTheNextFrame) {
    TweenManager m;
    std::vector<int> frames;
    int frame = 0;
    m.delayedCall(1, [&] {
        frames.push_back(frame);
        // This call is added while the manager is working through frame 1. It must not count that
        // frame too, or it would run at once and log 1 again.
        m.delayedCall(1, [&] { frames.push_back(frame); });
    });
    // The loop uses the outer variable, which the callbacks capture by reference, so they log the
    // number of the frame being advanced.
    for (frame = 1; frame <= 4; ++frame) m.advanceFrame();
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST(TweenKillTest, KillTweensOfAndOfATree) {
    TweenManager m;
    auto scene = std::make_shared<Container>();
    auto inside = makeObject();
    auto outside = makeObject();
    scene->addChild(inside);
    int sceneCalls = 0, freeCalls = 0;
    m.to(inside, 10, {{Prop::X, 100}});
    m.to(scene, 10, {{Prop::Alpha, 0}});
    m.to(outside, 10, {{Prop::X, 100}});
    // The delayed call belongs to inside, so killing the tree of scene has to find it too. The
    // call below has no owner and survives.
    m.delayedCall(
        3, [&] { ++sceneCalls; }, false, inside);
    m.delayedCall(3, [&] { ++freeCalls; });
    runFrames(m, 1);
    m.killTweensOf(outside.get());
    EXPECT_FALSE(m.isTweening(outside.get()));
    EXPECT_TRUE(m.isTweening(inside.get()));
    m.killTweensOfTree(scene.get());
    EXPECT_FALSE(m.isTweening(inside.get()));
    EXPECT_FALSE(m.isTweening(scene.get()));
    runFrames(m, 10);
    // Every tween ran for the one frame before the kills, so both objects stay at 100 / 10 = 10.
    EXPECT_NEAR(inside->x(), 10, kTol);
    EXPECT_NEAR(outside->x(), 10, kTol);
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_EQ(freeCalls, 1);
    m.to(inside, 10, {{Prop::X, 100}});
    m.killAll();
    EXPECT_EQ(m.activeCount(), 0u);
}

}  // namespace
}  // namespace ek
