/*
 * Drives a walker through its steps on a virtual clock and checks how far it goes, how long it
 * takes, what it plays and how it comes to rest. The fixture puts the walker at (500, 300) with
 * frames from a fake atlas and an audio service that only notes names, so no media is needed. A
 * test clicks the walker, then steps the runtime until clickAble() turns true again, since tweens,
 * timers and animations advance only with those frames. The parameterised tests repeat the same
 * checks over a table of colours and speeds; the rest cover turns, removal mid-step, missing
 * frames and unknown colours.
 */
#include "framework/WalkCycle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "support/StageDriver.h"

namespace emberkin {
namespace {

using test::StageDriver;

// Frames of the fake atlas: as many as the walker's art has of each sequence.
constexpr int kBlackBodyFrames = 10;
// Both counts feed the fake atlas and kBlackStep, so changing one moves the expected step time
// along with the art.
constexpr int kSmokeFrames = 8;

std::string frameName(const std::string& prefix, int n) {
    // Room for any int, so that no build warns of a cut-off number.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return prefix + buf;
}

// Lays each sequence out as its own row, 100 points per frame and 80 per row. Seven rows need 560
// points and the longest row, 10 frames, needs 1000, so everything fits the 2048 x 1024 root; a
// longer list must still fit.
ek::TextureAtlasPtr makeFakeAtlas() {
    const std::vector<std::pair<std::string, int>> sequences = {
        {"Dragon_Red_Jump_Cut_", 3},         {"Dragon_Blue_Slide_Cut_", 4},
        {"Dragon_Green_Loop_Cut_", 4},       {"Dragon_Brown_Burrow_Cut_", 5},
        {"Dragon_Brown_Burrow_Ground_", 4},  {"Dragon_Black_Poof_Cut_", kBlackBodyFrames},
        {"Black_Smoke_Puff_", kSmokeFrames},
    };
    std::vector<ek::SubTexture> frames;
    int y = 0;
    for (auto& [prefix, count] : sequences) {
        for (int i = 1; i <= count; ++i)
            frames.push_back({frameName(prefix, i), (i - 1) * 100, y, 100, 80});
        y += 80;
    }
    auto root = std::make_shared<ek::TextureData>(2048, 1024);
    return std::make_shared<ek::TextureAtlas>(ek::Texture::whole(root, "FakeWalkAtlas"), frames);
}

// Keeps names in playing order, repeats included, so comparing the whole list also catches a sound
// played twice.
class RecordingAudio : public ek::AudioService {
  public:
    bool loadSound(const std::string&, const std::uint8_t*, std::size_t) override { return true; }
    void playSound(const std::string& name) override { played.push_back(name); }
    bool loadMusic(const std::string&, const std::uint8_t*, std::size_t, int) override {
        return true;
    }
    void playMusic(const std::string&, double) override {}
    void stopMusic() override {}
    bool musicPlaying() const override { return false; }
    double musicPositionMs() const override { return 0; }
    std::vector<std::string> played;
};

// A fresh runtime in virtual time, with a walker of the fake atlas.
struct WalkFixture : ::testing::Test {
    ek::Runtime runtime;
    RecordingAudio audio;
    ek::TextureAtlasPtr atlas = makeFakeAtlas();
    // Initialised before the constructor body switches sound on, so it holds the earlier setting.
    // DataValue is shared between tests, and the destructor puts this value back.
    bool savedSound = DataValue::current()._soundActive;

    WalkFixture() {
        runtime.services.audio = &audio;
        DataValue::current()._soundActive = true;
    }
    ~WalkFixture() override { DataValue::current()._soundActive = savedSound; }

    std::shared_ptr<WalkCycle> makeWalker(const std::string& color, unsigned speed = 1) {
        auto a = atlas;
        // The loader captures its own copy of the atlas pointer rather than the fixture.
        return std::make_shared<WalkCycle>(
            color, "DragonWalkCycleAtlas", speed,
            [a](const std::string& prefix) { return a->getTextures(prefix); });
    }
    std::shared_ptr<WalkCycle> addWalker(const std::string& color, unsigned speed = 1) {
        auto w = makeWalker(color, speed);
        w->setPosition(500, 300);
        runtime.stage().addChild(w);
        return w;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) runtime.stepVirtualFrame();
    }
    // Runs frames until the walker is ready again; the time taken in seconds,
    // or a negative value if it never gets there.
    double runUntilReady(WalkCycle& w, int maxFrames = 400) {
        double start = runtime.nowMs();
        // If the walker is already ready the loop does not run and the result is 0. Tests
        // asserting a result above 0 therefore also fail when a click started no step. The frame
        // limit keeps a stuck walker from hanging the test.
        for (int i = 0; i < maxFrames && !w.clickAble(); ++i) runtime.stepVirtualFrame();
        return w.clickAble() ? (runtime.nowMs() - start) / 1000.0 : -1;
    }
};

struct StepCase {
    const char* color;
    unsigned speed;
    float distance;
    double seconds;  // length of one step
    const char* sound;
};

// The black step: the body vanishes, the smoke gathers and clears, the body
// comes back without one frame.
constexpr double kBlackStep =
    kBlackBodyFrames / 60.0 + 2 * kSmokeFrames / 20.0 + (kBlackBodyFrames - 1) / 60.0;

// Speed 2 doubles the distance of red and blue but not their time; brown covers 200 at either
// speed.
const StepCase kStepCases[] = {
    {"red", 1, 60, 0.5, "dragonWalkRedSound"},
    {"red", 2, 120, 0.5, "dragonWalkRedSound"},
    {"blue", 1, 60, 0.5, "dragonWalkBlueSound"},
    {"blue", 2, 120, 0.5, "dragonWalkBlueSound"},
    {"green", 2, 120, 0.5, "dragonWalkGreenSound"},
    {"brown", 1, 200, 1.3, "dragonWalkBrownSound"},
    {"brown", 2, 200, 1.3, "dragonWalkBrownSound"},
    {"black", 2, 200, kBlackStep, "dragonWalkBlackSound"},
};

// GoogleTest finds this by argument type and uses it to describe a failing case in words instead
// of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.color << " speed " << c.speed;
}

struct WalkStepTest : WalkFixture, ::testing::WithParamInterface<StepCase> {};

TEST_P(WalkStepTest, OneStepMovesItsDistanceInItsTime) {
    const StepCase& c = GetParam();
    auto w = addWalker(c.color, c.speed);
    ASSERT_TRUE(w->clickAble()) << "ready once on the stage";

    double start = runtime.nowMs();
    w->onClicked();
    EXPECT_FALSE(w->clickAble());
    EXPECT_FALSE(w->_dragonClicked);
    w->onClicked();  // during the step: ignored
    runFrames(5);
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0) << "the step never ended";
    // Measured from before the first click, because runUntilReady would leave out the five frames
    // already run.
    double took = (runtime.nowMs() - start) / 1000.0;
    // Animations started from another's end take a frame less; allow for it.
    EXPECT_GE(took, c.seconds - 3.5 / 60) << "took " << took << " s";
    // The half frames keep the limits between whole frames: a 0.5 s step, nominally 30 frames, may
    // take 27 to 31.
    EXPECT_LE(took, c.seconds + 1.5 / 60) << "took " << took << " s";
    EXPECT_FLOAT_EQ(w->x(), 500 + c.distance) << "one step only, whatever the extra calls";
    EXPECT_FLOAT_EQ(w->y(), 300);
    EXPECT_EQ(audio.played, std::vector<std::string>{c.sound});

    // Steps may hide, animate or lift the body, so its rest pose is checked apart from the
    // walker's own position.
    auto* body = StageDriver::named<ek::FrameAnimation>(*w, "DragonBody");
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->visible());
    EXPECT_EQ(body->currentFrame(), 0);
    EXPECT_FALSE(body->isPlaying());
    EXPECT_FLOAT_EQ(body->y(), 0);
}

TEST_P(WalkStepTest, ReverseTurnsTheWalkerAndTheSteps) {
    const StepCase& c = GetParam();
    auto w = addWalker(c.color, c.speed);
    w->doReverse();
    EXPECT_TRUE(w->dragonReverse());
    EXPECT_FLOAT_EQ(w->scaleX(), -1);
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0);
    // The second step undoes the first: red at speed 2 goes from 500 to 380 and back to 500.
    EXPECT_FLOAT_EQ(w->x(), 500 - c.distance);

    w->doReverse();
    EXPECT_FALSE(w->dragonReverse());
    EXPECT_FLOAT_EQ(w->scaleX(), 1);
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0);
    EXPECT_FLOAT_EQ(w->x(), 500);
}

TEST_P(WalkStepTest, ScaledWalkerStillMovesTheFullDistance) {
    const StepCase& c = GetParam();
    auto w = addWalker(c.color, c.speed);
    w->setScale(0.8f);
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0);
    // Distance counts in the parent's coordinates: red at speed 1 must reach 560, not the 548 that
    // a scaled 60 would give.
    EXPECT_FLOAT_EQ(w->x(), 500 + c.distance);
}

// Builds names such as redSpeed1. They must be unique, so a second row with the same colour and
// speed would need another suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, WalkStepTest, ::testing::ValuesIn(kStepCases), [](const auto& p) {
    return std::string(p.param.color) + "Speed" + std::to_string(p.param.speed);
});

TEST_F(WalkFixture, NotReadyBeforeItIsOnTheStage) {
    auto w = makeWalker("red");
    w->setPosition(500, 300);
    EXPECT_FALSE(w->clickAble());
    w->onClicked();
    runFrames(60);
    EXPECT_FLOAT_EQ(w->x(), 500);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(WalkFixture, RedHopRisesAndComesDown) {
    auto w = addWalker("red");
    w->onClicked();
    float highest = w->y();
    while (!w->clickAble() && runtime.virtualTicks() < 100) {
        runtime.stepVirtualFrame();
        // Y grows downwards, so the smallest y is the top of the hop: 300 - 30 = 270.
        highest = std::min(highest, w->y());
    }
    EXPECT_NEAR(highest, 270, 0.5);
    EXPECT_FLOAT_EQ(w->y(), 300);
}

TEST_F(WalkFixture, BrownBurrowsWithItsBodyNotTheWalker) {
    auto w = addWalker("brown");
    w->onClicked();
    float walkerHighest = w->y(), bodyHighest = 0;
    while (!w->clickAble() && runtime.virtualTicks() < 200) {
        runtime.stepVirtualFrame();
        walkerHighest = std::min(walkerHighest, w->y());
        bodyHighest =
            std::min(bodyHighest, StageDriver::the<ek::FrameAnimation>(*w, "DragonBody").y());
    }
    EXPECT_FLOAT_EQ(walkerHighest, 300);
    EXPECT_NEAR(bodyHighest, -30, 0.5);
}

// A turn made before the walker comes out again sends the coming jump the new way.
TEST_F(WalkFixture, TurnDuringABurrowCountsForItsJump) {
    for (const char* color : {"brown", "black"}) {
        SCOPED_TRACE(color);
        auto w = addWalker(color);
        w->onClicked();
        runFrames(10);
        w->doReverse();
        ASSERT_GT(runUntilReady(*w), 0);
        // The jump goes 200 to the left, 500 to 300; a direction fixed at the click would end at
        // 700.
        EXPECT_FLOAT_EQ(w->x(), 300);
        w->removeFromParent();
    }
}

// A red or blue turn mid-step leaves the step under way going where it went.
TEST_F(WalkFixture, TurnDuringAHopKeepsTheHop) {
    auto w = addWalker("red");
    w->onClicked();
    runFrames(5);
    w->doReverse();
    ASSERT_GT(runUntilReady(*w), 0);
    EXPECT_FLOAT_EQ(w->x(), 560);
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0);
    // The turn takes effect with the next step, which leads back from 560 to 500.
    EXPECT_FLOAT_EQ(w->x(), 500);
}

TEST_F(WalkFixture, RemovalMidStepStopsEverythingAndReturnStartsAtRest) {
    for (const char* color : {"red", "blue", "brown", "black"}) {
        SCOPED_TRACE(color);
        auto w = addWalker(color);
        w->onClicked();
        runFrames(20);  // brown: its ground timer is still to fire
        float stoppedAt = w->x();
        w->removeFromParent();
        EXPECT_FALSE(w->clickAble());
        // These counts cover the whole runtime, so each walker must leave the stage before the
        // next colour starts.
        EXPECT_EQ(runtime.timers().runningCount(), 0u);
        EXPECT_EQ(runtime.tweens().activeCount(), 0u);
        EXPECT_EQ(runtime.animations().size(), 0u);
        // 120 frames outlast the longest step, 1.3 s or 78 frames, so a leftover callback would
        // have shown itself.
        runFrames(120);
        EXPECT_FLOAT_EQ(w->x(), stoppedAt) << "nothing moves it once it is gone";
        EXPECT_FLOAT_EQ(w->y(), 300) << "an abandoned hop lands";
        EXPECT_TRUE(StageDriver::the<ek::FrameAnimation>(*w, "DragonBody").visible());

        runtime.stage().addChild(w);
        ASSERT_TRUE(w->clickAble());
        w->onClicked();
        ASSERT_GT(runUntilReady(*w), 0);
        EXPECT_FLOAT_EQ(w->y(), 300);
        w->removeFromParent();
    }
}

// Missing art must not leave the walker stuck mid-step for ever.
TEST_F(WalkFixture, WalkerWithoutFramesStillFinishesItsSteps) {
    for (const char* color : {"red", "brown", "black"}) {
        SCOPED_TRACE(color);
        auto w = std::make_shared<WalkCycle>(
            color, "DragonWalkCycleAtlas", 1,
            [](const std::string&) { return std::vector<ek::TexturePtr>{}; });
        runtime.stage().addChild(w);
        w->onClicked();
        // Without frames a step may end at once and give 0, which is accepted; only the -1 of a
        // walker that never gets ready fails.
        EXPECT_GT(runUntilReady(*w), -0.5);
        w->onClicked();
        EXPECT_GT(runUntilReady(*w), -0.5);
        w->removeFromParent();
    }
}

TEST_F(WalkFixture, UnknownColourWalksAsRed) {
    auto w = addWalker("purple");
    EXPECT_EQ(w->dragonColor(), "red");
    w->onClicked();
    ASSERT_GT(runUntilReady(*w), 0);
    EXPECT_FLOAT_EQ(w->x(), 560);
    EXPECT_EQ(audio.played, std::vector<std::string>{"dragonWalkRedSound"});
}

}  // namespace
}  // namespace emberkin
