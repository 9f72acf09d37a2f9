/*
 * Exercises event dispatch between display objects: bubbling and its stops, payloads, changes made
 * to listeners or to the tree from inside handlers, and the enter-frame event that goes to objects
 * on the stage. Handlers write to a local log or counter, and each test compares that record with
 * the expected one once the dispatch has returned. Events are raised directly with
 * dispatchEventWith, indirectly by addChild and removeChild, or by Runtime::stepVirtualFrame,
 * which runs a whole frame. Most listeners capture locals by reference, so those locals must live
 * as long as a dispatch can reach them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"

namespace ek {
namespace {

// Builds the chain stage > scene > panel > leaf. The names matter: log entries are made from them,
// so they must stay distinct.
struct Tree {
    StagePtr stage = std::make_shared<Stage>();
    ContainerPtr scene = std::make_shared<Container>();
    ContainerPtr panel = std::make_shared<Container>();
    DisplayObjectPtr leaf = std::make_shared<Image>();
    Tree() {
        stage->setName("stage");
        scene->setName("scene");
        panel->setName("panel");
        leaf->setName("leaf");
        panel->addChild(leaf);
        scene->addChild(panel);
        stage->addChild(scene);
    }
};

TEST(EventTest, BubblesFromTheTargetThroughEveryAncestorToTheStage) {
    Tree t;
    std::vector<std::string> order;
    // Listeners are registered from the stage down, the reverse of the bubbling order, so the
    // expected log can only come from the walk up the parents. The casts give the braced list a
    // single element type.
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(t.stage.get()), static_cast<DisplayObject*>(t.scene.get()),
          static_cast<DisplayObject*>(t.panel.get()), t.leaf.get()}) {
        o->addEventListener("ping", [&order, o](Event& e) {
            EXPECT_EQ(e.currentTarget(), o);
            // The target stays the leaf while the current target climbs, so the entry made at the
            // panel reads "leaf>panel".
            order.push_back(e.target()->name() + ">" + o->name());
        });
    }
    t.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(order,
              (std::vector<std::string>{"leaf>leaf", "leaf>panel", "leaf>scene", "leaf>stage"}));

    order.clear();
    t.leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf>leaf"}));
}

TEST(EventTest, StopPropagationEndsBubblingAfterTheCurrentObject) {
    Tree t;
    std::vector<std::string> order;
    t.leaf->addEventListener("ping", [&](Event&) { order.push_back("leaf"); });
    t.panel->addEventListener("ping", [&](Event& e) {
        order.push_back("panel1");
        // This stop takes effect between objects, not between listeners: panel2 is on the same
        // object and still runs, while the scene hears nothing.
        e.stopPropagation();
    });
    t.panel->addEventListener("ping", [&](Event&) { order.push_back("panel2"); });
    t.scene->addEventListener("ping", [&](Event&) { order.push_back("scene"); });
    t.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "panel1", "panel2"}));

    order.clear();
    // The scene keeps its listener from the first half, so its absence from the second result
    // shows that the immediate stop ends the bubbling as well as the panel's own remaining calls.
    t.leaf->removeEventListeners("ping");
    t.panel->removeEventListeners("ping");
    t.panel->addEventListener("ping", [&](Event& e) {
        order.push_back("panel1");
        e.stopImmediatePropagation();
    });
    t.panel->addEventListener("ping", [&](Event&) { order.push_back("panel2"); });
    t.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(order, (std::vector<std::string>{"panel1"}));
}

TEST(EventTest, CarriesNoneTextFlagOrNumber) {
    DisplayObjectPtr o = std::make_shared<Image>();
    std::vector<std::string> seen;
    o->addEventListener("gotoScene", [&](Event& e) { seen.push_back("text:" + e.text()); });
    o->addEventListener("loading", [&](Event& e) { seen.push_back(e.flag() ? "on" : "off"); });
    o->addEventListener("score", [&](Event& e) { seen.push_back(std::to_string(e.number())); });
    o->dispatchEventWith("gotoScene", true, std::string("screens.WelcomeScreen"));
    o->dispatchEventWith("loading", true, true);
    o->dispatchEventWith("loading", true, false);
    o->dispatchEventWith("score", false, 1250);
    o->dispatchEventWith("score");  // no data reads as 0
    EXPECT_EQ(seen,
              (std::vector<std::string>{"text:screens.WelcomeScreen", "on", "off", "1250", "0"}));
}

TEST(EventTest, ListenersAddedOrRemovedDuringDispatch) {
    DisplayObjectPtr o = std::make_shared<Image>();
    std::vector<std::string> calls;
    // Both ids are declared ahead of the listeners because the handlers capture them by reference
    // and read them at dispatch time, after the registrations below have filled them in.
    ListenerId second = 0, self = 0;
    o->addEventListener("tick", [&](Event&) {
        calls.push_back("first");
        o->removeEventListener(second);  // a later listener removed: it is not called
        o->addEventListener("tick", [&](Event&) { calls.push_back("added"); });
    });
    second = o->addEventListener("tick", [&](Event&) { calls.push_back("second"); });
    self = o->addEventListener("tick", [&](Event&) {
        calls.push_back("once");
        // A listener may take itself off while it is running; the entry it has just logged shows
        // that its call was still made.
        o->removeEventListener(self);
    });
    o->dispatchEventWith("tick");
    // The listener added during the dispatch only hears the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
    EXPECT_FALSE(o->hasEventListener("other"));
    EXPECT_TRUE(o->hasEventListener("tick"));

    calls.clear();
    // This also clears the listener that "first" added during the dispatch, which would otherwise
    // log "added" here.
    o->removeAllEventListeners();
    o->dispatchEventWith("tick");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(o->hasEventListener("tick"));
}

TEST(EventTest, ObjectReleasedInsideItsOwnHandlerIsSafe) {
    auto holder = std::make_shared<Container>();
    DisplayObjectPtr obj = std::make_shared<Image>();
    // A weak pointer observes the object's lifetime without extending it; a shared one would keep
    // the object alive and defeat the test.
    std::weak_ptr<DisplayObject> watch = obj;
    holder->addChild(obj);
    int later = 0, parentHeard = 0;
    holder->addEventListener("close", [&](Event&) { ++parentHeard; });
    obj->addEventListener("close", [&](Event&) {
        // Removal drops the parent's reference and the reset below drops the test's. From there
        // the dispatch itself has to keep the object alive for its second listener, and it must
        // still reach the holder although the parent link is gone.
        holder->removeChild(obj.get());
        obj.reset();  // the last owner outside the dispatch lets go
    });
    obj->addEventListener("close", [&](Event&) { ++later; });
    // The call goes through a plain pointer because obj becomes null in the middle of it, and a
    // second shared pointer here would be one more owner.
    DisplayObject* raw = obj.get();
    raw->dispatchEventWith("close", true);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(later, 1);        // the rest of its listeners still ran
    EXPECT_EQ(parentHeard, 1);  // and the bubble reached the former parent
}

TEST(LifecycleTest, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>();
    auto scene = std::make_shared<Container>();
    auto panel = std::make_shared<Container>();
    auto leaf = std::make_shared<Image>();
    // The inner links are made before the listeners are attached, so the "added" events of leaf
    // and panel do not appear in the log.
    panel->addChild(leaf);
    scene->addChild(panel);
    std::vector<std::string> log;
    auto watch = [&](const DisplayObjectPtr& o, const std::string& name) {
        // The handler captures the object as a raw pointer. A shared pointer held by a listener
        // that the object itself owns would form a cycle, and the object would never be freed.
        for (const char* type :
             {events::kAdded, events::kAddedToStage, events::kRemoved, events::kRemovedFromStage})
            o->addEventListener(type, [&log, name, type, raw = o.get()](Event& e) {
                // "added" and "removed" bubble; record only the object's own.
                if (e.target() == raw) log.push_back(name + ":" + type);
            });
    };
    watch(scene, "scene");
    watch(panel, "panel");
    watch(leaf, "leaf");

    // Only the scene gets a new parent, so only it reports "added"; then every member of its
    // subtree reports "addedToStage", parents before children. The removal below follows the same
    // pattern.
    stage->addChild(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:added", "scene:addedToStage",
                                             "panel:addedToStage", "leaf:addedToStage"}));
    log.clear();
    stage->removeChild(scene.get());
    EXPECT_EQ(log, (std::vector<std::string>{"scene:removed", "scene:removedFromStage",
                                             "panel:removedFromStage", "leaf:removedFromStage"}));
    log.clear();
    // Off the stage, only "added" and "removed".
    auto extra = std::make_shared<Image>();
    watch(extra, "extra");
    // The panel still hangs under the scene, but the scene has left the stage, so no stage events
    // are expected for the extra image.
    panel->addChild(extra);
    panel->removeChild(extra.get());
    EXPECT_EQ(log, (std::vector<std::string>{"extra:added", "extra:removed"}));
}

TEST(LifecycleTest, RemovalHandlerSeesTheStageAndMayReorganiseTheTree) {
    auto stage = std::make_shared<Stage>();
    auto scene = std::make_shared<Container>();
    auto other = std::make_shared<Container>();
    stage->addChild(scene);
    stage->addChild(other);
    bool sawStage = false;
    // Runs inside removeChild, before the scene is detached. Its handler takes out a second child
    // of the same stage, so the removal in progress has to cope with a child list that changes
    // under it and still leave the stage empty.
    scene->addEventListener(events::kRemovedFromStage, [&](Event&) {
        sawStage = scene->stage() == stage.get();  // still attached while it cleans up
        other->removeFromParent();
    });
    stage->removeChild(scene.get());
    EXPECT_TRUE(sawStage);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(scene->parent(), nullptr);

    // A child that leaves its new parent as soon as it arrives.
    auto jumpy = std::make_shared<Image>();
    // The event arrives while addChild is still at work, so addChild must accept that the child is
    // gone again when the handler returns. Capturing jumpy by reference avoids an ownership cycle.
    jumpy->addEventListener(events::kAddedToStage, [&](Event&) { jumpy->removeFromParent(); });
    stage->addChild(jumpy);
    EXPECT_EQ(jumpy->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST(EnterFrameTest, ReachesOnlyListenersOnTheStage) {
    Runtime runtime;
    Stage& stage = runtime.stage();
    auto onStage = std::make_shared<Container>();
    auto nested = std::make_shared<Image>();
    auto offStage = std::make_shared<Image>();
    onStage->addChild(nested);
    stage.addChild(onStage);
    int stageFrames = 0, nestedFrames = 0, offFrames = 0;
    stage.addEventListener(events::kEnterFrame, [&](Event&) { ++stageFrames; });
    nested->addEventListener(events::kEnterFrame, [&](Event&) { ++nestedFrames; });
    offStage->addEventListener(events::kEnterFrame, [&](Event&) { ++offFrames; });
    runtime.stepVirtualFrame();
    runtime.stepVirtualFrame();
    EXPECT_EQ(stageFrames, 2);
    EXPECT_EQ(nestedFrames, 2);
    EXPECT_EQ(offFrames, 0);

    // Taking the container away silences the nested image too, although its own parent link is
    // untouched. The other image registered its listener long before it joined the stage and is
    // heard from the next frame on.
    onStage->removeFromParent();
    stage.addChild(offStage);
    runtime.stepVirtualFrame();
    EXPECT_EQ(nestedFrames, 2);
    EXPECT_EQ(offFrames, 1);
}

TEST(EnterFrameTest, ObjectRemovedByAnEarlierHandlerGetsNoMoreFrames) {
    Runtime runtime;
    auto first = std::make_shared<Image>();
    auto second = std::make_shared<Image>();
    runtime.stage().addChild(first);
    runtime.stage().addChild(second);
    int secondFrames = 0;
    // The handler runs in both frames; by the second one the pointer is already null, hence the
    // check.
    first->addEventListener(events::kEnterFrame, [&](Event&) {
        if (!second) return;
        second->removeFromParent();
        second.reset();  // released: the frame loop must not touch it
    });
    second->addEventListener(events::kEnterFrame, [&](Event&) { ++secondFrames; });
    runtime.stepVirtualFrame();
    runtime.stepVirtualFrame();
    EXPECT_EQ(secondFrames, 0);
}

TEST(EnterFrameTest, AFrameSentFromAHandlerReachesEveryReceiverOnce) {
    Runtime runtime;
    auto first = std::make_shared<Image>();
    auto second = std::make_shared<Image>();
    runtime.stage().addChild(first);
    runtime.stage().addChild(second);
    std::vector<std::string> log;
    bool nested = false;
    first->addEventListener(events::kEnterFrame, [&](Event&) {
        log.push_back("first");
        if (nested) return;
        // Set before the inner dispatch, since that dispatch calls this same handler again and
        // would otherwise recurse without end.
        nested = true;
        runtime.stage().dispatchEnterFrame();  // a driver stepping the stage from a handler
    });
    second->addEventListener(events::kEnterFrame, [&](Event&) { log.push_back("second"); });
    // The outer frame calls first, which sends the inner frame to first and second; the outer one
    // then goes on to second. That gives first, first, second, second, with neither receiver
    // skipped or called a third time.
    runtime.stepVirtualFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second", "second"}));
}

TEST(EnterFrameTest, ReceiversAreNotKeptAfterTheFrame) {
    Runtime runtime;
    auto piece = std::make_shared<Image>();
    std::weak_ptr<Image> watch = piece;
    runtime.stage().addChild(piece);
    // The handler is empty on purpose: it only has to make the piece a receiver of the frame.
    piece->addEventListener(events::kEnterFrame, [&](Event&) {});
    // From here the stage holds the remaining reference, so anything the frame kept behind would
    // show up as a pointer that has not expired.
    piece.reset();
    runtime.stepVirtualFrame();
    runtime.stage().removeChildren();
    EXPECT_TRUE(watch.expired());  // freed with its removal, not a frame later
}

// A stage of a, b, c (each listening), d (not listening) and an empty box; e
// listens off the stage. One frame goes by, then a change, then the frame
// whose receivers are checked.
struct FrameTree {
    Runtime runtime;
    std::vector<std::string> log;
    DisplayObjectPtr a, b, c, d, e;
    std::shared_ptr<Container> box = std::make_shared<Container>();
    // Kept so that one of the cases can remove b's listener by id instead of by type.
    ListenerId bListens = 0;
    FrameTree() {
        // Iterates over the addresses of the members; a list of the pointers themselves would hold
        // copies, and the assignment would leave the members null.
        for (auto* o : {&a, &b, &c, &d, &e}) *o = std::make_shared<Image>();
        // The handlers capture this, so a FrameTree must stay where it was built and not be copied
        // or moved.
        a->addEventListener(events::kEnterFrame, [this](Event&) { log.push_back("a"); });
        bListens = b->addEventListener(events::kEnterFrame, [this](Event&) { log.push_back("b"); });
        c->addEventListener(events::kEnterFrame, [this](Event&) { log.push_back("c"); });
        e->addEventListener(events::kEnterFrame, [this](Event&) { log.push_back("e"); });
        // Children go in as a, b, c, d and then the box, which gives indices 0 to 4. The expected
        // frame orders rest on this.
        for (auto& o : {a, b, c, d}) runtime.stage().addChild(o);
        runtime.stage().addChild(box);
    }
};

TEST(EnterFrameTest, EachChangeBetweenFramesChangesTheReceivers) {
    // The change is applied between two frames, and nextFrame is the complete log of the second
    // one, in order.
    struct Case {
        const char* what;
        std::function<void(FrameTree&)> change;
        std::vector<std::string> nextFrame;
    };
    // Receivers are called in tree order, not in order of registration: a registered first, but
    // once moved to index 4, the last of five, it is heard after b and c.
    const Case cases[] = {
        {"nothing changes", [](FrameTree&) {}, {"a", "b", "c"}},
        {"an object on the stage starts listening",
         [](FrameTree& t) {
             t.d->addEventListener(events::kEnterFrame, [&t](Event&) { t.log.push_back("d"); });
         },
         {"a", "b", "c", "d"}},
        {"a listener removed by its id",
         [](FrameTree& t) { t.b->removeEventListener(t.bListens); },
         {"a", "c"}},
        {"the listeners of the type removed",
         [](FrameTree& t) { t.b->removeEventListeners(events::kEnterFrame); },
         {"a", "c"}},
        {"every listener removed",
         [](FrameTree& t) { t.b->removeAllEventListeners(); },
         {"a", "c"}},
        {"a child moved to the top",
         [](FrameTree& t) { t.runtime.stage().setChildIndex(t.a.get(), 4); },
         {"b", "c", "a"}},
        {"a child removed", [](FrameTree& t) { t.c->removeFromParent(); }, {"a", "b"}},
        {"a listening object added deeper",
         [](FrameTree& t) { t.box->addChild(t.e); },
         {"a", "b", "c", "e"}},
        {"a scene's own frame handler",
         [](FrameTree& t) { t.d->onEnterFrame([&t] { t.log.push_back("d"); }); },
         {"a", "b", "c", "d"}},
    };
    for (const auto& tc : cases) {
        // Each case gets a new tree, so that one change cannot carry over into the next case.
        FrameTree t;
        t.runtime.stepVirtualFrame();
        // The first frame fixes a known set of receivers before the change; if that set were
        // reused unchanged, the second frame would still log a, b, c.
        EXPECT_EQ(t.log, (std::vector<std::string>{"a", "b", "c"})) << tc.what;
        t.log.clear();
        tc.change(t);
        t.runtime.stepVirtualFrame();
        EXPECT_EQ(t.log, tc.nextFrame) << tc.what;
    }
}

}  // namespace
}  // namespace ek
