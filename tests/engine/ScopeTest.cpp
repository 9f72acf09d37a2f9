// Enter and leave hooks and the scope of every display object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/FrameAnimation.h"
#include "engine/Image.h"
#include "engine/IntervalTimer.h"
#include "engine/Runtime.h"

namespace ek {
namespace {

// Every call builds its own 8 x 8 texture data, so objects made from it share no picture.
TexturePtr tex() {
    return Texture::whole(std::make_shared<TextureData>(8, 8));
}

// An object that starts one of everything when it joins the stage.
class Busy : public Container {
  public:
    // Only a reference to the other object is kept, so that object has to outlive this one.
    explicit Busy(DisplayObject& other) : other_(other) {}
    std::vector<std::string> log;
    // Two frames at rate 60 and no looping let the animation run to its end within the two steps
    // of World::poke, which is what puts "anim" in the log.
    std::shared_ptr<FrameAnimation> anim =
        std::make_shared<FrameAnimation>(std::vector<TexturePtr>{tex(), tex()}, 60);
    std::shared_ptr<Image> moving = std::make_shared<Image>(tex());
    int enters = 0, leaves = 0;

  protected:
    // Each thing started here logs its own word, so a test can tell from the log which of them is
    // still alive. The callbacks hold a raw this, so they depend on being ended before the object
    // is gone.
    void onEnter() override {
        ++enters;
        log.push_back("enter");
        listen(other_, "ping", [this](Event&) { log.push_back("ping"); });
        listenStage("shout", [this](Event&) { log.push_back("shout"); });
        onEnterFrame([this] { log.push_back("frame"); });
        auto t = makeTimer(10);
        t->onTimer = [this] { log.push_back("timer"); };
        t->start();
        // At length 100 this tween is still unfinished after a few steps, so a leave finds it
        // active. Its onUpdate logs on the way, not at the end.
        tweenTo(moving, 100, {{Prop::X, 100}}, {.onUpdate = [this] { log.push_back("tween"); }});
        delayedCall(1, [this] { log.push_back("call"); });
        anim->addEventListener(events::kComplete, [this](Event&) { log.push_back("anim"); });
        anim->setLoop(false);
        playAnimation(anim);
    }
    void onLeave() override {
        ++leaves;
        log.push_back("leave");
    }

  private:
    DisplayObject& other_;
};

// The order of the members matters: busy is built from *other, so other comes first, and the
// runtime is declared before them all so that it is destroyed last.
struct World {
    Runtime runtime;
    std::shared_ptr<Image> other = std::make_shared<Image>(tex());
    std::shared_ptr<Container> holder = std::make_shared<Container>();
    std::shared_ptr<Busy> busy = std::make_shared<Busy>(*other);
    // busy is left out of the tree here, so each test decides when, and under which parent, it
    // enters.
    World() {
        runtime.stage().addChild(other);
        runtime.stage().addChild(holder);
    }
    // Two frames of everything (timer, listeners, frames, tweens, animation).
    void poke() {
        // The two listeners are called directly, and the two steps drive the rest. One step lasts
        // about 16.67 ms, so the 10 ms timer is already due in the first.
        Event ping("ping");
        other->invokeListeners(ping);
        Event shout("shout");
        runtime.stage().invokeListeners(shout);
        runtime.stepVirtualFrame();
        runtime.stepVirtualFrame();
    }
};

TEST(ScopeTest, EverythingStartedRunsOnTheStage) {
    World w;
    w.holder->addChild(w.busy);
    w.poke();
    // Only the presence of each word is checked, not its place or how often it occurs, since
    // several sources log on every step.
    for (const char* what : {"enter", "ping", "shout", "frame", "timer", "tween", "call", "anim"})
        EXPECT_NE(std::find(w.busy->log.begin(), w.busy->log.end(), what), w.busy->log.end())
            << what;
}

TEST(ScopeTest, LeavingTheStageStopsEverythingAndEnteringAgainRestartsIt) {
    struct Case {
        const char* what;
        std::function<void(World&)> leave;
    };
    // In the first case busy loses its own parent. In the second it stays a child of holder and
    // leaves only because holder does, so the leave has to reach down the tree.
    const Case cases[] = {
        {"removed itself", [](World& f) { f.holder->removeChild(f.busy.get()); }},
        {"an ancestor removed", [](World& f) { f.holder->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        World f;
        f.holder->addChild(f.busy);
        c.leave(f);
        EXPECT_EQ(f.busy->leaves, 1) << c.what;
        // The count is taken before poke runs, so a zero shows that the leave itself ended the
        // tween and not a later step.
        std::size_t onStageTweens = f.runtime.tweens().activeCount();
        // Clearing drops the "enter" and "leave" entries. Whatever appears after this line comes
        // from something that is still running.
        f.busy->log.clear();
        f.poke();
        f.poke();
        EXPECT_EQ(f.busy->log, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(onStageTweens, 0u) << c.what;
        EXPECT_FALSE(f.runtime.animations().contains(f.busy->anim.get())) << c.what;
        EXPECT_EQ(f.runtime.timers().runningCount(), 0u) << c.what;
        EXPECT_FALSE(f.other->hasEventListener("ping")) << c.what;
        EXPECT_FALSE(f.runtime.stage().hasEventListener("shout")) << c.what;

        // Back on the stage, its hook starts it all again.
        f.runtime.stage().addChild(f.holder);
        // Putting holder back is enough when an ancestor was removed, as busy is still its child.
        // After busy removed itself it has no parent and must be added again.
        if (!f.busy->isOnStage()) f.holder->addChild(f.busy);
        EXPECT_EQ(f.busy->enters, 2) << c.what;
        f.poke();
        EXPECT_NE(std::find(f.busy->log.begin(), f.busy->log.end(), "ping"), f.busy->log.end())
            << c.what;
        EXPECT_NE(std::find(f.busy->log.begin(), f.busy->log.end(), "timer"), f.busy->log.end())
            << c.what;
    }
}

TEST(ScopeTest, OtherAnimationsOnTheClockKeepRunning) {
    World w;
    auto mine = std::make_shared<FrameAnimation>(std::vector<TexturePtr>{tex(), tex(), tex()}, 60);
    w.runtime.stage().addChild(mine);
    w.runtime.animations().add(mine);
    // Entering and leaving puts busy's own animation on the shared clock and takes it off again.
    // The animation added directly must not go with it.
    w.holder->addChild(w.busy);
    w.holder->removeChild(w.busy.get());
    EXPECT_TRUE(w.runtime.animations().contains(mine.get()));
    w.runtime.stepVirtualFrame();
    // One step at rate 60 moves the animation from frame 0 to frame 1, so it is still being
    // advanced and not merely still listed.
    EXPECT_EQ(mine->currentFrame(), 1);
}

TEST(ScopeTest, ADestroyedObjectLeavesNoListenerBehind) {
    World w;
    auto offStage = std::make_shared<Container>();
    offStage->addChild(w.busy);
    int heard = 0;
    // Unlike listenStage, listen works off the stage, because its target is passed in. The handler
    // holds a raw pointer to busy, so it must be gone before busy is.
    w.busy->listen(*w.other, "ping", [&heard, b = w.busy.get()](Event&) { heard += b->enters; });
    w.busy->makeTimer(10)->start();
    offStage.reset();  // the tree released without a removal
    // Two references kept busy alive, the parent's and this one. It is destroyed here, without
    // ever having had a leave to clean up after it.
    w.busy.reset();
    EXPECT_FALSE(w.other->hasEventListener("ping"));
    EXPECT_EQ(w.runtime.timers().runningCount(), 0u);
    Event ping("ping");
    w.other->invokeListeners(ping);  // would reach freed memory
    EXPECT_EQ(heard, 0);
}

TEST(HookTest, EachChangeRunsItsHookOnceBeforeTheObjectsOwnListeners) {
    Runtime runtime;
    std::vector<std::string> log;
    class Logged : public Container {
      public:
        // The listeners are added in the constructor, before any hook can run, so the log shows
        // that the hook comes first by rule and not by order of registration.
        Logged(std::vector<std::string>& log, std::string name) : log_(log), name_(name) {
            addEventListener(events::kAddedToStage,
                             [this](Event&) { log_.push_back(name_ + " added"); });
            addEventListener(events::kRemovedFromStage,
                             [this](Event&) { log_.push_back(name_ + " removed"); });
        }

      protected:
        void onEnter() override { log_.push_back(name_ + " enter"); }
        void onLeave() override { log_.push_back(name_ + " leave"); }

      private:
        std::vector<std::string>& log_;
        std::string name_;
    };
    auto parent = std::make_shared<Logged>(log, "parent");
    auto child = std::make_shared<Logged>(log, "child");
    parent->addChild(child);  // not on the stage yet: nothing
    EXPECT_TRUE(log.empty());
    runtime.stage().addChild(parent);
    runtime.stage().addChild(parent);  // already there: no change
    parent->removeFromParent();
    // Two objects, two changes and two records each make the eight entries. A parent finishes its
    // hook and listeners before its child starts, both on the way in and on the way out.
    EXPECT_EQ(log, (std::vector<std::string>{"parent enter", "parent added", "child enter",
                                             "child added", "parent leave", "parent removed",
                                             "child leave", "child removed"}));
}

TEST(HookTest, MovingToAnotherParentIsALeaveAndAnEnter) {
    Runtime runtime;
    class Counted : public Image {
      public:
        int enters = 0, leaves = 0;

      protected:
        void onEnter() override { ++enters; }
        void onLeave() override { ++leaves; }
    };
    auto a = std::make_shared<Container>(), b = std::make_shared<Container>();
    runtime.stage().addChild(a);
    runtime.stage().addChild(b);
    auto obj = std::make_shared<Counted>();
    a->addChild(obj);
    // Adding to b takes obj out of a first. That gives enter under a, leave, enter under b: two
    // enters and one leave.
    b->addChild(obj);
    EXPECT_EQ(obj->enters, 2);
    EXPECT_EQ(obj->leaves, 1);
}

TEST(HookTest, BuildRunsOnceBeforeTheFirstEnterAndEnterRestartsOnEachEntry) {
    Runtime runtime;
    class Built : public Container {
      public:
        std::vector<std::string> log;
        int frames = 0;

      protected:
        // The child is added in the build hook so that the count logged by onEnter proves two
        // things: it is 1 at the first entry, so the build came before, and still 1 at the second,
        // so the build did not run again.
        void onBuild() override {
            log.push_back("build");
            addChild(std::make_shared<Image>());
        }
        void onEnter() override {
            log.push_back("enter " + std::to_string(numChildren()));
            // The leave ends this handler, so it has to be registered at each entry. Three frames
            // run in all and the middle one is off the stage, which leaves a count of 2.
            onEnterFrame([this] { ++frames; });
        }
        void onLeave() override { log.push_back("leave"); }
    };
    auto obj = std::make_shared<Built>();
    runtime.stage().addChild(obj);
    runtime.frame();
    obj->removeFromParent();
    runtime.frame();  // off the stage: its per-frame handler has stopped
    runtime.stage().addChild(obj);
    runtime.frame();
    EXPECT_EQ(obj->log, (std::vector<std::string>{"build", "enter 1", "leave", "enter 1"}));
    EXPECT_EQ(obj->numChildren(), 1);
    EXPECT_EQ(obj->frames, 2);
}

TEST(ScopeTest, AStageListenerNeedsTheStage) {
    Runtime runtime;
    auto obj = std::make_shared<Image>();
    int heard = 0;
    // Off the stage there is nothing to listen to, so the call registers nothing and returns 0 in
    // place of a listener's id.
    EXPECT_EQ(obj->listenStage("shout", [&](Event&) { ++heard; }), 0u);
    Event shout("shout");
    runtime.stage().invokeListeners(shout);
    EXPECT_EQ(heard, 0);
}

TEST(ScopeTest, ATimerStartedAgainAfterTheLeaveIsStoppedAtTheNextLeave) {
    Runtime runtime;
    auto obj = std::make_shared<Image>();
    runtime.stage().addChild(obj);
    // The timer is made during the first stay and started again by the test in the second. The
    // object must therefore still know its earlier timers when it leaves again.
    auto t = obj->makeTimer(10);
    t->start();
    obj->removeFromParent();
    EXPECT_FALSE(t->running());
    runtime.stage().addChild(obj);
    t->start();
    obj->removeFromParent();
    EXPECT_FALSE(t->running());
}

}  // namespace
}  // namespace ek
