/*
 * Checks a run as a whole: the order of work in a frame, virtual time, the background state, which
 * Runtime is current, what handlers can still do during shutdown, and random numbers. Frames come
 * from stepVirtualFrame, so time moves in fixed steps and the results are repeatable. A new
 * Runtime becomes the one that free functions such as rt() and tweens() reach, and its destruction
 * hands that place back; the inner scopes in several tests end a run at a chosen point.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace ek {
namespace {

TEST(RuntimeTest, FixedOrderOfWorkInOneFrame) {
    Runtime runtime;
    Stage& stage = runtime.stage();
    std::vector<std::string> log;

    // Due after 10 ms, within the first frame of about 16.7 ms, and it fires only once, so it is
    // missing from the second log.
    IntervalTimer timer(10, 1);
    timer.onTimer = [&] { log.push_back("timer"); };
    timer.start();
    stage.addEventListener(events::kTouch, [&](Event&) { log.push_back("input"); });
    stage.addEventListener(events::kKeyDown,
                           [&](Event& e) { log.push_back("key" + std::to_string(e.number())); });
    auto obj = std::make_shared<Image>();
    stage.addChild(obj);
    TweenOptions opts;
    opts.onUpdate = [&] { log.push_back("tween"); };
    runtime.tweens().to(obj, 5, {{Prop::X, 10}}, opts);
    auto sheet = std::make_shared<TextureData>(8, 8);
    // Two frames at 60 a second without looping end on the second tick, which is why "animation"
    // first appears in the second log.
    auto anim = std::make_shared<FrameAnimation>(
        std::vector<TexturePtr>{Texture::whole(sheet), Texture::whole(sheet)}, 60);
    anim->addEventListener(events::kComplete, [&](Event&) { log.push_back("animation"); });
    anim->setLoop(false);
    stage.addChild(anim);
    runtime.animations().add(anim);
    stage.addEventListener(events::kEnterFrame, [&](Event&) { log.push_back("enterFrame"); });

    // Input waits in the queue until the step. The key sits between two touches to show that
    // delivery follows the queue and does not group events by kind.
    runtime.queueTouch(TouchPhase::Began, 5, 5);
    runtime.queueKey(4);
    runtime.queueTouch(TouchPhase::Ended, 5, 5);
    runtime.stepVirtualFrame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"timer", "input", "key4", "input", "tween", "enterFrame"}));
    log.clear();
    runtime.stepVirtualFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "animation", "enterFrame"}));
    EXPECT_EQ(runtime.frameCount(), 2u);
}

TEST(RuntimeTest, VirtualFramesAreExactlyASixtiethOfASecond) {
    Runtime runtime;
    std::vector<double> times;
    runtime.stage().addEventListener(events::kEnterFrame,
                                     [&](Event&) { times.push_back(runtime.nowMs()); });
    for (int i = 0; i < 600; ++i) runtime.stepVirtualFrame();
    ASSERT_EQ(times.size(), 600u);
    // The clock moves on before the enter-frame event is sent, so the first handler call reads one
    // full step and not 0.
    EXPECT_DOUBLE_EQ(times[0], 1000.0 / 60);
    EXPECT_DOUBLE_EQ(times[59], 1000.0);
    EXPECT_DOUBLE_EQ(times[599], 10000.0);  // no drift after ten seconds
    EXPECT_EQ(runtime.getTimer(), 10000);
    EXPECT_EQ(getTimer(), 10000);
}

TEST(RuntimeTest, BackgroundStopsFramesAndDropsInput) {
    Runtime runtime;
    std::vector<std::string> notices;
    runtime.stage().addEventListener(events::kActivate,
                                     [&](Event&) { notices.push_back("activate"); });
    runtime.stage().addEventListener(events::kDeactivate,
                                     [&](Event&) { notices.push_back("deactivate"); });
    int touches = 0;
    runtime.stage().addEventListener(events::kTouch, [&](Event&) { ++touches; });
    auto obj = std::make_shared<Image>();
    runtime.stage().addChild(obj);
    runtime.tweens().to(obj, 10, {{Prop::X, 100}});

    runtime.setActive(false);
    runtime.setActive(false);  // no change, no notice
    // Input queued in the background is discarded, not held back: the touch count is still 0 after
    // the return to the foreground.
    runtime.queueTouch(TouchPhase::Began, 1, 1);
    for (int i = 0; i < 30; ++i) runtime.stepVirtualFrame();
    EXPECT_EQ(obj->x(), 0);
    // Virtual time and ticks go on in the background, 30 steps making 500 ms, but no frame is
    // counted and the tween stands still.
    EXPECT_EQ(runtime.frameCount(), 0u);
    EXPECT_EQ(runtime.virtualTicks(), 30u);
    EXPECT_DOUBLE_EQ(runtime.nowMs(), 500);
    runtime.setActive(true);
    runtime.stepVirtualFrame();
    EXPECT_EQ(touches, 0);
    // One active frame of a ten-frame tween covers a tenth of 100. Catching up on the 30 skipped
    // steps would have put it at its end.
    EXPECT_NEAR(obj->x(), 10, 1e-3f);
    EXPECT_EQ(notices, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(RuntimeTest, NewestRuntimeIsCurrentForItsLifetime) {
    EXPECT_FALSE(Runtime::hasCurrent());
    {
        Runtime outer;
        EXPECT_EQ(&Runtime::current(), &outer);
        {
            Runtime inner;
            EXPECT_EQ(&rt(), &inner);
            EXPECT_EQ(&tweens(), &inner.tweens());
        }
        EXPECT_EQ(&Runtime::current(), &outer);
    }
    EXPECT_FALSE(Runtime::hasCurrent());
}

TEST(RuntimeTest, ScenesCleanUpWhileTheRuntimeEnds) {
    // A scene stops its own timer and tweens when it leaves the stage, also
    // when the whole runtime shuts down.
    auto timer = std::make_shared<std::unique_ptr<IntervalTimer>>();
    bool cleaned = false;
    {
        Runtime runtime;
        auto scene = std::make_shared<Container>();
        runtime.stage().addChild(scene);
        *timer = std::make_unique<IntervalTimer>(100);
        (*timer)->start();
        // Far from due when the scope ends, so a pending call tied to the scene is left for the
        // handler to kill.
        runtime.tweens().delayedCall(
            10, [] {}, false, scene);
        // Captures the scene as a raw pointer to avoid a cycle with the listener it owns; the
        // timer holder is shared, since it is needed after the runtime is gone.
        scene->addEventListener(events::kRemovedFromStage,
                                [&cleaned, timer, raw = scene.get()](Event&) {
                                    // Called while the Runtime is being destroyed: it must still
                                    // be current, with its tweens usable, until the stage has let
                                    // go of its scenes.
                                    EXPECT_TRUE(Runtime::hasCurrent());
                                    (*timer)->stop();
                                    tweens().killTweensOfTree(raw);
                                    EXPECT_EQ(tweens().activeCount(), 0u);
                                    cleaned = true;
                                });
    }
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE((*timer)->running());
}

TEST(RuntimeTest, TheMissingAssetHandlerGoesWithItsRun) {
    std::vector<std::string> heard;
    {
        Runtime first;
        // The log is declared outside both runs because the handler refers to it. The handler ends
        // with the first run, so "frame B" is not recorded.
        setMissingAssetHandler([&](const std::string& what) { heard.push_back(what); });
        reportMissingAsset("frame A");
    }
    Runtime second;
    reportMissingAsset("frame B");
    EXPECT_EQ(heard, (std::vector<std::string>{"frame A"}));
}

TEST(RuntimeTest, ListenerIdsAreUniqueAcrossObjectsAndStartAgainWithEachRun) {
    std::vector<ListenerId> firstRun;
    {
        Runtime runtime;
        auto a = std::make_shared<Image>(), b = std::make_shared<Image>();
        // Taking ids from the two objects in turn would expose a counter kept per object, which
        // would hand out the same id twice.
        for (int i = 0; i < 3; ++i) {
            firstRun.push_back(a->addEventListener("x", [](Event&) {}));
            firstRun.push_back(b->addEventListener("x", [](Event&) {}));
        }
    }
    EXPECT_EQ(std::set<ListenerId>(firstRun.begin(), firstRun.end()).size(), firstRun.size());
    Runtime next;
    auto c = std::make_shared<Image>();
    // A fresh run counts from where a fresh start of the program would.
    EXPECT_EQ(c->addEventListener("x", [](Event&) {}), firstRun.front());
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<double> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.real());
        vb.push_back(b.real());
        vc.push_back(c.real());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // Seeding again restarts the sequence from its first value.
    a.setSeed(42);
    EXPECT_EQ(a.real(), va[0]);

    // Both runtimes are alive and draw in turn, so equal results also show that neither takes
    // numbers from the other's generator.
    Runtime r1(nullptr, 7), r2(nullptr, 7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r1.random().uniform(1000), r2.random().uniform(1000));
}

TEST(RandomTest, UniformCoversZeroToNMinusOneEvenly) {
    Random r(3);
    for (int n : {1, 2, 3, 6, 7, 100}) {
        std::vector<int> counts(n, 0);
        // Each value is expected about 1000 times whatever n is, so one tolerance of 15 percent,
        // 850 to 1150, fits every case. The fixed seed keeps the counts the same from run to run.
        const int draws = 1000 * n;
        for (int i = 0; i < draws; ++i) {
            int v = r.uniform(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++counts[v];
        }
        for (int k = 0; k < n; ++k) {
            EXPECT_GT(counts[k], 850) << "n=" << n << " k=" << k;
            EXPECT_LT(counts[k], 1150) << "n=" << n << " k=" << k;
        }
    }
    // With no values to choose from, a zero or negative bound yields 0.
    EXPECT_EQ(r.uniform(0), 0);
    EXPECT_EQ(r.uniform(-5), 0);
    for (int i = 0; i < 10000; ++i) {
        double x = r.real();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

}  // namespace
}  // namespace ek
