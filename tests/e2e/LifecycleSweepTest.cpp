// A finger down on every shown touchable object of every scene, the scene
// left under it (the back key, or one of the scene's own buttons), then the
// finger moved and lifted: nothing may reach freed memory (run under
// AddressSanitizer and UBSan). And keys and taps in each of the first frames
// after start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/EmberkinAndroid.h"
#include "app/GameClass.h"
#include "assets/Assets.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "engine/Button.h"
#include "engine/Stage.h"
#include "framework/LevelScene.h"
#include "framework/SummaryClass.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"

namespace emberkin::test {
namespace {

// The state a scene is swept in.
enum class Phase {
    Shown,     // a menu, or a level with its overlay closed (field built)
    Tutorial,  // a level with its tutorial overlay open
    Summary,   // a level played to its summary
};

// One scene; a level is swept in each of its phases in turn.
struct SweepCase {
    std::string scene;
    int stage = 1, level = 0;  // level 0: a menu scene
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.scene;
}

std::vector<SweepCase> allCases() {
    std::vector<SweepCase> out = {{scenes::kWelcome},
                                  {scenes::kStage},
                                  {scenes::kLevel},
                                  {scenes::kComic},
                                  {scenes::kCredit}};
    for (int s = 1; s <= 3; ++s)
        for (int l = 1; l <= 10; ++l) out.push_back({scenes::level(s, l), s, l});
    return out;
}

bool shownAndTouchable(const ek::DisplayObject& o) {
    for (const ek::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || !p->touchable() || p->alpha() <= 0) return false;
    return true;
}

void collect(const ek::DisplayObjectPtr& o, std::vector<ek::DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto* c = dynamic_cast<ek::Container*>(o.get()))
        for (const auto& ch : c->children()) collect(ch, out);
}

class Sweep {
  public:
    Sweep(GameHarness& h, const SweepCase& c) : h_(h), c_(c) {}
    void setPhase(Phase p) {
        phase_ = p;
        entered_ = false;
    }

    // Shows the scene afresh, in its phase.
    bool enter() {
        GameClass* d = h_.director();
        if (!d) return false;
        if (d->quitShown()) h_.key();
        DataValue::current()._tutorialActive = phase_ == Phase::Tutorial;
        DataValue::current()._myCurrentStage = c_.stage;
        if (c_.level > 0) {
            // A way out (Next after level 10, say) may have released the
            // stage's set: the level list loads it again.
            if (!stageSetLoaded()) {
                d->onToScene(scenes::kLevel);
                settle();
            }
            DataValue::current()._myCurrentLevel = c_.level;
        }
        d->onToScene(c_.scene);
        settle();
        if (phase_ == Phase::Summary) {
            auto* level = dynamic_cast<LevelScene*>(h_.currentScene());
            if (!level || !solveLevel(h_, *level)) return false;
            h_.frames(150);  // the summary rates the run and shows its buttons
        }
        const bool shown = d->currentSceneName() == c_.scene;
        entered_ = true;
        scene_ = h_.currentScene();
        return shown;
    }

    // Whether the last try took the game out of the scene's phase, so that
    // the next one has to show it again (a tutorial overlay closes at a tap).
    bool left() const { return h_.currentScene() != scene_ || phase_ == Phase::Tutorial; }

    // The distinct objects that a touch at the centre of a shown, touchable
    // object reaches, as the points to touch.
    std::vector<ek::Point> targets() const {
        std::vector<ek::Point> points;
        std::vector<const ek::DisplayObject*> hits;
        auto* scene = h_.currentScene();
        if (!scene) return points;
        std::vector<ek::DisplayObjectPtr> all;
        collect(scene->sharedAs<ek::DisplayObject>(), all);
        ek::Stage& stage = h_.runtime().stage();
        for (const auto& o : all) {
            if (o.get() == scene || !shownAndTouchable(*o)) continue;
            ek::Rect b = o->getBounds(&stage);
            if (b.width <= 0 || b.height <= 0) continue;
            ek::Point p{b.x + b.width / 2, b.y + b.height / 2};
            if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 720) continue;
            const ek::DisplayObject* hit = stage.hitTest(p);
            if (!hit || !scene->contains(hit)) continue;
            if (std::find(hits.begin(), hits.end(), hit) != hits.end()) continue;
            hits.push_back(hit);
            points.push_back(p);
        }
        return points;
    }

    // The scene's own buttons, as their index among the shown buttons.
    int buttonCount() const { return int(buttons().size()); }

    // Finger down at p, the scene left (by the back key, or by the button of
    // that index), then the finger moved and lifted.
    void downLeaveMoveUp(ek::Point p, int button) {
        ek::Stage& stage = h_.runtime().stage();
        std::weak_ptr<ek::DisplayObject> touched;
        if (ek::DisplayObject* hit = stage.hitTest(p)) touched = hit->weak_from_this();
        h_.down(p.x, p.y);
        if (button < 0) {
            h_.key();
        } else {
            auto b = buttons();
            if (button < int(b.size()))
                b[std::size_t(button)]->dispatchEventWith(ek::events::kTriggered, true);
            h_.frames(1);
        }
        // Once the touched object is off the stage, no later phase of this
        // touch may reach it (a way out that keeps it shown, such as Close of
        // the tutorial, leaves the touch alive).
        int late = 0;
        ek::ListenerId probe = 0;
        std::shared_ptr<ek::DisplayObject> gone = touched.lock();
        if (gone && !gone->isOnStage())
            probe = gone->addEventListener(ek::events::kTouch, [&late](ek::Event&) { ++late; });
        else
            gone.reset();
        h_.move(p.x + 15, p.y + 10);
        h_.move(p.x - 30, p.y + 40);
        h_.up(p.x - 30, p.y + 40);
        if (gone) gone->removeEventListener(probe);
        EXPECT_EQ(late, 0) << "phases of the touch reached " << gone->name()
                           << " after it left the stage";
        h_.frames(20);
        // A new touch works wherever the game now is.
        h_.tap(640, 360);
        h_.frames(5);
    }

  private:
    bool stageSetLoaded() const {
        const AssetsLoader* loader = AssetsLoader::getIntance();
        for (const std::string& name : Assets::stageSet(c_.stage))
            if (!loader->isLoaded(name)) return false;
        return true;
    }

    // Until loaded, then long enough for the scene to come in the first time
    // (its objects are listed then); shorter on the later entries.
    void settle() {
        GameClass* d = h_.director();
        for (int i = 0; i < 300 && d->loadingFlag(); ++i) h_.frames(1);
        h_.frames(entered_ ? 45 : 90);
    }

    // The scene's shown buttons; on a summary only the summary's own (the
    // level's were swept before it ended).
    std::vector<std::shared_ptr<ek::Button>> buttons() const {
        std::vector<std::shared_ptr<ek::Button>> out;
        ek::DisplayObject* root = h_.currentScene();
        if (phase_ == Phase::Summary)
            if (auto* level = dynamic_cast<LevelScene*>(root); level && level->summary())
                root = level->summary().get();
        if (!root) return out;
        std::vector<ek::DisplayObjectPtr> all;
        collect(root->sharedAs<ek::DisplayObject>(), all);
        for (const auto& o : all)
            if (auto b = std::dynamic_pointer_cast<ek::Button>(o); b && shownAndTouchable(*b))
                out.push_back(b);
        return out;
    }

    GameHarness& h_;
    SweepCase c_;
    Phase phase_ = Phase::Shown;
    bool entered_ = false;
    const ek::Container* scene_ = nullptr;
};

class LifecycleSweep : public ::testing::TestWithParam<SweepCase> {};

// Every shown touchable object gets a finger and the back key; each of the
// scene's own buttons is the way out once, under the finger of the next
// object in turn, so that every way out and every object are covered without
// trying every pair. A summary costs a whole play each time it is shown again:
// it keeps to its first object.
TEST_P(LifecycleSweep, FingerDownTheSceneLeftThenMovedAndLifted) {
    const SweepCase& c = GetParam();
    GameHarness h;
    h.startGame();
    Sweep sweep(h, c);
    std::vector<Phase> phases{Phase::Shown};
    if (c.level > 0) phases = {Phase::Shown, Phase::Tutorial, Phase::Summary};
    for (Phase phase : phases) {
        SCOPED_TRACE(phase == Phase::Tutorial  ? "tutorial"
                     : phase == Phase::Summary ? "summary"
                                               : "shown");
        sweep.setPhase(phase);
        ASSERT_TRUE(sweep.enter()) << "the scene did not show";
        std::vector<ek::Point> points = sweep.targets();
        const int buttons = sweep.buttonCount();
        ASSERT_FALSE(points.empty()) << "nothing to touch";
        if (phase == Phase::Summary && points.size() > 1) points.resize(1);
        struct Try {
            std::size_t point;
            int leave;  // -1: the back key, else the index of a button
        };
        std::vector<Try> tries;
        for (std::size_t i = 0; i < points.size(); ++i) tries.push_back({i, -1});
        for (int b = 0; b < buttons; ++b) tries.push_back({std::size_t(b + 1) % points.size(), b});
        for (std::size_t t = 0; t < tries.size(); ++t) {
            if (t > 0 && sweep.left()) {
                ASSERT_TRUE(sweep.enter()) << "try " << t;
            }
            sweep.downLeaveMoveUp(points[tries[t].point], tries[t].leave);
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LifecycleSweep, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& p) {
                             std::string n = p.param.scene;
                             for (auto& ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

// From the very first frame: keys and touches in every frame while the game
// starts up, loads its library and shows the welcome screen.
TEST(LifecycleSweepStartUp, KeysAndTapsInEachOfTheFirstFrames) {
    struct Case {
        const char* what;
        bool keys, taps;
    };
    for (const Case& c : {Case{"keys", true, false}, Case{"taps", false, true},
                          Case{"keys and taps", true, true}}) {
        GameHarness h;
        auto entry = std::make_shared<EmberkinAndroid>();
        h.runtime().stage().addChild(entry);
        for (int f = 0; f < 400; ++f) {
            if (c.keys && f % 3 == 0) h.runtime().queueKey(0);
            if (c.taps) {
                float x = float((f * 97) % 1280), y = float((f * 53) % 720);
                h.runtime().queueTouch(f % 2 ? ek::TouchPhase::Ended : ek::TouchPhase::Began, x, y);
            }
            h.frames(1);
        }
        EXPECT_NE(entry->director(), nullptr) << c.what;
        h.runtime().stage().removeChildren();
    }
}

}  // namespace
}  // namespace emberkin::test
