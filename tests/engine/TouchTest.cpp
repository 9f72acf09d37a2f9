/*
 * Feeds touches into a Stage, directly or through a Runtime, and records which listeners hear them
 * and in what order. A Began picks the target by position; the Moved and Ended after it go to that
 * same target, then up through its ancestors to the stage. The tests vary what can upset this
 * path: a straying finger, a second finger, an object leaving the tree, a stage or scene released
 * in mid-touch. The button tests rest on the same path and watch the press state, the triggered
 * event and the drawn quad. A touch left open affects the next call, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "engine/TouchEvent.h"

namespace ek {
namespace {

// The size given here becomes the size of the image or button built on it, and so the area a touch
// can hit.
TexturePtr makeTexture(int w, int h) {
    return Texture::whole(std::make_shared<TextureData>(w, h));
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
    }
    // Reached only for a value outside the enumerators; with no default case, compilers that check
    // switches can point out a phase added later.
    return "?";
}

TEST(TouchTest, GoesToTheTargetThenItsAncestorsThenTheStage) {
    auto stage = std::make_shared<Stage>();
    auto scene = std::make_shared<Container>();
    auto egg = std::make_shared<Image>(makeTexture(100, 100));
    // At (200, 200) with a side of 100 the egg spans 200 to 300 on both axes, so a touch at (250,
    // 250) lands on it.
    egg->setPosition(200, 200);
    scene->addChild(egg);
    stage->addChild(scene);
    std::vector<std::string> log;
    auto listen = [&](DisplayObject& o, const std::string& name) {
        // The name is copied because the parameter is gone once listen returns, while log outlives
        // all the touches. The target is a raw pointer, so that the egg's own listener does not
        // own the egg.
        o.addEventListener(events::kTouch, [&log, name, target = egg.get()](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            // The target stays the egg even while the scene and the stage are being told.
            EXPECT_EQ(te.touchTarget(), target);
            log.push_back(name + ":" + phaseName(te.phase()));
        });
    };
    listen(*egg, "egg");
    listen(*scene, "scene");
    listen(*stage, "stage");
    stage->touch(TouchPhase::Began, 250, 250);
    EXPECT_TRUE(stage->touchActive());
    stage->touch(TouchPhase::Ended, 250, 250);
    EXPECT_FALSE(stage->touchActive());
    EXPECT_EQ(log, (std::vector<std::string>{"egg:began", "scene:began", "stage:began", "egg:ended",
                                             "scene:ended", "stage:ended"}));
}

TEST(TouchTest, KeepsItsTargetFromBeganToEndedWhereverTheFingerGoes) {
    auto stage = std::make_shared<Stage>();
    auto egg = std::make_shared<Image>(makeTexture(100, 100));
    auto nest = std::make_shared<Image>(makeTexture(100, 100));
    // The egg covers x from 0 to 100 and the nest 500 to 600, so each x below falls clearly on one
    // or the other.
    nest->setX(500);
    stage->addChild(egg);
    stage->addChild(nest);
    std::vector<std::string> eggLog;
    int nestTouches = 0;
    egg->addEventListener(events::kTouch, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        Point local = te.getLocation(egg.get());
        // Builds entries such as "moved-550": the sign tells whether the finger is over the egg
        // (+) or not (-) and does not belong to the number, which is x in the egg's coordinates.
        eggLog.push_back(std::string(phaseName(te.phase())) + (te.isOver(egg.get()) ? "+" : "-") +
                         std::to_string(int(local.x)));
    });
    nest->addEventListener(events::kTouch, [&](Event&) { ++nestTouches; });

    stage->touch(TouchPhase::Began, 50, 50);
    stage->touch(TouchPhase::Moved, 550, 50);  // now over the nest
    stage->touch(TouchPhase::Began, 520, 20);  // a second finger is ignored
    stage->touch(TouchPhase::Ended, 560, 50);
    EXPECT_EQ(eggLog, (std::vector<std::string>{"began+50", "moved-550", "ended-560"}));
    EXPECT_EQ(nestTouches, 0);

    // Moves and ends without a touch that began go nowhere.
    stage->touch(TouchPhase::Moved, 50, 50);
    // The log still has three entries because the first Ended closed the touch, even though (50,
    // 50) lies on the egg.
    stage->touch(TouchPhase::Ended, 50, 50);
    EXPECT_EQ(eggLog.size(), 3u);
}

TEST(TouchTest, LocationInAnyObjectsCoordinates) {
    auto stage = std::make_shared<Stage>();
    auto board = std::make_shared<Container>();
    board->setPosition(100, 50);
    // The scale applies to whatever is inside the board: the tile's 20 units from 10 to 30 cover
    // 120 to 160 across the stage and 70 to 110 down it.
    board->setScale(2);
    auto tile = std::make_shared<Image>(makeTexture(20, 20));
    tile->setPosition(10, 10);
    board->addChild(tile);
    stage->addChild(board);
    Point onBoard, onTile, onStage;
    tile->addEventListener(events::kTouch, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        onBoard = te.getLocation(board.get());
        onTile = te.getLocation(tile.get());
        // A null object asks for stage coordinates here, whereas interactsWith answers false for
        // null.
        onStage = te.getLocation(nullptr);
        EXPECT_TRUE(te.interactsWith(board.get()));
        EXPECT_TRUE(te.interactsWith(tile.get()));
        EXPECT_FALSE(te.interactsWith(nullptr));
    });
    stage->touch(TouchPhase::Began, 130, 80);
    // From the stage to the board, (130 - 100) / 2 = 15 and (80 - 50) / 2 = 15; taking off the
    // tile's offset of 10 leaves 5 on each axis.
    EXPECT_EQ(onStage, (Point{130, 80}));
    EXPECT_EQ(onBoard, (Point{15, 15}));
    EXPECT_EQ(onTile, (Point{5, 5}));
}

TEST(TouchTest, EmptySpaceTouchesTheStageItself) {
    auto stage = std::make_shared<Stage>();
    // Starts as null so that a listener that is not called fails the comparison below.
    DisplayObject* target = nullptr;
    stage->addEventListener(events::kTouch,
                            [&](Event& e) { target = static_cast<TouchEvent&>(e).touchTarget(); });
    stage->touch(TouchPhase::Began, 640, 360);
    EXPECT_EQ(target, stage.get());
    stage->touch(TouchPhase::Ended, 640, 360);
}

// With nothing under the finger the stage is its own target. If it kept an owning pointer to that
// target it would own itself, and the reset below could not free it.
TEST(TouchTest, StageLetGoDuringATouchOnEmptySpaceIsFreed) {
    auto stage = std::make_shared<Stage>();
    std::weak_ptr<Stage> watch = stage;
    stage->touch(TouchPhase::Began, 640, 360);
    EXPECT_TRUE(stage->touchActive());
    stage.reset();  // the application quits with a finger down
    EXPECT_TRUE(watch.expired());
}

// A finger down on an object, then the object (or an ancestor) leaves the
// stage: the rest of that touch reaches nobody, and the next touch works.
TEST(TouchTest, ATouchWhoseObjectLeavesTheStageIsDroppedAtOnce) {
    struct Case {
        const char* what;
        bool ancestor;  // remove the egg's nest instead of the egg
        bool readd;     // put it back before the finger moves
        bool release;   // the removed tree is also released
    };
    const Case cases[] = {
        {"egg removed", false, false, false},
        {"nest removed", true, false, false},
        {"egg removed and put back", false, true, false},
        {"nest removed and put back", true, true, false},
        {"nest removed and released", true, false, true},
    };
    // Each case gets a new tree, so a touch or a listener from one case cannot reach the next.
    for (const auto& c : cases) {
        auto stage = std::make_shared<Stage>();
        auto nest = std::make_shared<Container>();
        auto egg = std::make_shared<Image>(makeTexture(100, 100));
        auto other = std::make_shared<Image>(makeTexture(100, 100));
        other->setPosition(500, 0);
        nest->addChild(egg);
        stage->addChild(nest);
        stage->addChild(other);
        std::vector<std::string> log;
        // Makes one listener per object; who is copied into it because the parameter ends when
        // logTo returns.
        auto logTo = [&log](const std::string& who) {
            return [&log, who](Event& e) {
                log.push_back(who + " " + phaseName(static_cast<TouchEvent&>(e).phase()));
            };
        };
        egg->addEventListener(events::kTouch, logTo("egg"));
        nest->addEventListener(events::kTouch, logTo("nest"));
        stage->addEventListener(events::kTouch, logTo("stage"));
        other->addEventListener(events::kTouch, logTo("other"));

        stage->touch(TouchPhase::Began, 10, 10);
        EXPECT_EQ(log, (std::vector<std::string>{"egg began", "nest began", "stage began"}))
            << c.what;
        log.clear();
        // Both arms are cast to the same pointer type, as the conditional needs. This extra owner
        // keeps the removed object alive until the release case lets it go.
        std::shared_ptr<DisplayObject> gone = c.ancestor
                                                  ? std::static_pointer_cast<DisplayObject>(nest)
                                                  : std::static_pointer_cast<DisplayObject>(egg);
        gone->removeFromParent();
        // The touch ends with the removal itself, not with the next move.
        EXPECT_FALSE(stage->touchActive()) << c.what;
        // Puts the object back where it was: the nest into the stage, the egg into the nest. Being
        // under the finger again does not revive the touch.
        if (c.readd) (c.ancestor ? static_cast<Container&>(*stage) : *nest).addChild(gone);
        std::weak_ptr<Image> watch = egg;
        // The egg is owned by its variable and by the nest, and the nest by nest and gone. Once
        // all three variables are reset, only a target held by the stage could keep the egg alive.
        if (c.release) {
            gone.reset();
            nest.reset();
            egg.reset();
            EXPECT_TRUE(watch.expired()) << c.what << ": the stage holds a dropped target";
        }
        stage->touch(TouchPhase::Moved, 20, 20);
        stage->touch(TouchPhase::Ended, 20, 20);
        EXPECT_EQ(log, std::vector<std::string>{}) << c.what;

        // The other image spans 500 to 600 and sits directly in the stage, so the nest is not on
        // its path and does not appear in the log.
        stage->touch(TouchPhase::Began, 510, 10);
        stage->touch(TouchPhase::Ended, 510, 10);
        EXPECT_EQ(log, (std::vector<std::string>{"other began", "stage began", "other ended",
                                                 "stage ended"}))
            << c.what;
    }
}

TEST(TouchTest, RemovingAnotherObjectKeepsTheTouch) {
    auto stage = std::make_shared<Stage>();
    auto egg = std::make_shared<Image>(makeTexture(100, 100));
    auto other = std::make_shared<Image>(makeTexture(100, 100));
    other->setPosition(500, 0);
    stage->addChild(egg);
    stage->addChild(other);
    int eggEnded = 0;
    egg->addEventListener(events::kTouch, [&](Event& e) {
        if (static_cast<TouchEvent&>(e).phase() == TouchPhase::Ended) ++eggEnded;
    });
    stage->touch(TouchPhase::Began, 10, 10);
    // The counterpart of the test above: a removal ends the touch only if it takes the target off
    // the stage.
    other->removeFromParent();
    stage->touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(eggEnded, 1);
}

TEST(ButtonTest, TriggersOnlyWhenTheTouchEndsOverIt) {
    auto stage = std::make_shared<Stage>();
    auto button = std::make_shared<Button>(makeTexture(100, 50), makeTexture(100, 50));
    // The button spans 100 to 200 across and 100 to 150 down; (150, 120) and (160, 120) are on it,
    // (400, 400) is not.
    button->setPosition(100, 100);
    stage->addChild(button);
    int triggered = 0, heardAtStage = 0;
    button->addEventListener(events::kTriggered, [&](Event&) { ++triggered; });
    stage->addEventListener(events::kTriggered, [&](Event&) { ++heardAtStage; });

    stage->touch(TouchPhase::Began, 150, 120);
    EXPECT_TRUE(button->isPressed());
    // Leaving the area lifts the button but keeps the touch, so coming back presses it again and
    // the release still counts.
    stage->touch(TouchPhase::Moved, 400, 400);
    EXPECT_FALSE(button->isPressed());
    stage->touch(TouchPhase::Moved, 160, 120);
    EXPECT_TRUE(button->isPressed());
    stage->touch(TouchPhase::Ended, 160, 120);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(heardAtStage, 1);  // it bubbles

    stage->touch(TouchPhase::Began, 150, 120);
    stage->touch(TouchPhase::Ended, 400, 400);  // released elsewhere
    EXPECT_EQ(triggered, 1);

    stage->touch(TouchPhase::Began, 400, 400);  // began elsewhere, ended over it
    stage->touch(TouchPhase::Ended, 150, 120);
    EXPECT_EQ(triggered, 1);

    // The same two touches that triggered it when enabled leave the count at 1.
    button->setEnabled(false);
    stage->touch(TouchPhase::Began, 150, 120);
    stage->touch(TouchPhase::Ended, 150, 120);
    EXPECT_EQ(triggered, 1);
}

// Stands in for a real renderer and keeps the four corners of each quad drawn. They are copied
// into a std::array because a plain array cannot be a vector element.
struct QuadRecorder : RenderSink {
    std::vector<std::array<Vertex, 4>> quads;
    void drawQuad(const TextureData&, const Vertex (&c)[4]) override {
        quads.push_back({c[0], c[1], c[2], c[3]});
    }
};

TEST(ButtonTest, WithoutAPressedTextureItShrinksAboutItsCentreWhileHeld) {
    auto stage = std::make_shared<Stage>();
    auto button = std::make_shared<Button>(makeTexture(100, 50));
    stage->addChild(button);
    stage->touch(TouchPhase::Began, 50, 25);
    QuadRecorder sink;
    stage->render(sink, Matrix{}, 1);
    ASSERT_EQ(sink.quads.size(), 1u);
    const auto& q = sink.quads[0];
    // Corner 0 to corner 1 gives the width, corner 0 to corner 2 the height.
    float w = q[1].x - q[0].x, h = q[2].y - q[0].y;
    // The bounds leave the exact shrink factor open; what is fixed is the centre at (50, 25) and
    // the same factor on both axes.
    EXPECT_LT(w, 100);
    EXPECT_GT(w, 80);
    EXPECT_NEAR((q[0].x + q[1].x) / 2, 50, 1e-3f);
    EXPECT_NEAR((q[0].y + q[2].y) / 2, 25, 1e-3f);
    EXPECT_NEAR(w / 100, h / 50, 1e-4f);
    // Its touch area does not shrink with the picture.
    EXPECT_EQ(stage->hitTest({1, 1}), button.get());

    stage->touch(TouchPhase::Ended, 50, 25);
    sink.quads.clear();
    stage->render(sink, Matrix{}, 1);
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_FLOAT_EQ(sink.quads[0][1].x - sink.quads[0][0].x, 100);
}

TEST(ButtonTest, SceneReleasedInsideItsOwnButtonsHandler) {
    // The director replaces the scene from inside the button's "triggered"
    // handler: the scene and its button are gone before the touch returns.
    Runtime runtime;
    Stage& stage = runtime.stage();
    ContainerPtr scene = std::make_shared<Container>();
    auto button = std::make_shared<Button>(makeTexture(100, 50));
    scene->addChild(button);
    stage.addChild(scene);
    std::weak_ptr<Container> sceneWatch = scene;
    std::weak_ptr<Button> buttonWatch = button;
    // From here on the scene is the button's only owner, so the button goes when the scene does.
    button.reset();
    int replaced = 0, stageEnded = 0;
    stage.addEventListener(events::kTouch, [&](Event& e) {
        if (static_cast<TouchEvent&>(e).phase() == TouchPhase::Ended) ++stageEnded;
    });
    // Hears the button's event as it bubbles. The lambda belongs to the old scene yet still uses
    // its captures after the assignment, so the dispatch has to keep it alive until it returns.
    scene->addEventListener(events::kTriggered, [&](Event&) {
        ++replaced;
        stage.removeChild(scene.get());
        scene = std::make_shared<Container>();  // the old scene's last owner lets go
        stage.addChild(scene);
    });
    // Queued touches wait for the next frame, so a single step delivers both the press and the
    // release.
    runtime.queueTouch(TouchPhase::Began, 50, 25);
    runtime.queueTouch(TouchPhase::Ended, 50, 25);
    runtime.stepVirtualFrame();
    EXPECT_EQ(replaced, 1);
    // Whatever kept the old scene alive during the dispatch has let go by the end of the frame.
    EXPECT_TRUE(sceneWatch.expired());
    EXPECT_TRUE(buttonWatch.expired());
    EXPECT_FALSE(stage.touchActive());
    EXPECT_EQ(stageEnded, 1);  // the stage-wide listeners hear the end exactly once
    EXPECT_EQ(stage.numChildren(), 1);
    // One more frame runs on the new scene, to show that nothing from the finished touch is still
    // referred to.
    runtime.stepVirtualFrame();
}

}  // namespace
}  // namespace ek
