/*
 * Shows how a run ended, after a pause. onBuild sets a delayed tween whose callback calls build,
 * and build forks on _complete. A completed run goes through updateRecord first, because the
 * flames and the Best line need its result. The flames then come one by one: nextFlame adds one
 * and calls shakePanel, whose end calls nextFlame again until _currentFlame reaches _totalFlame.
 * DataValue holds the shared state: current stage and level, limits, flame codes and best results.
 * Tween callbacks hold weak pointers and check _removed before they go on.
 */
#include "framework/SummaryClass.h"
#include "data/SceneNames.h"

#include <cstdio>

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "framework/FireAnimation.h"
#include "framework/Pictures.h"
#include "framework/StoreLinks.h"

namespace emberkin {

namespace {
constexpr float kBuildDelay = 90;
// Used both to place the panel and to end its shake, so the panel comes to rest where it began.
constexpr float kPanelX = 285;

// Where a flame's centre lands on the panel, and the scale from which it shrinks to 1.
struct FlameSpot {
    const char* frame;
    float x, y, startScale;
};
constexpr FlameSpot kFlames[3] = {{"FlameIconL_Left", 553, 176, 5},
                                  {"FlameIconL_Mid", 641, 177, 5},
                                  {"FlameIconL_Right", 727, 176, 6}};

}  // namespace

SummaryClass::SummaryClass(int score, bool useTime, bool complete)
    : _score(score), _useTime(useTime), _complete(complete) {
    setName("SummaryClass");
}

// Serves times and points alike: 1250 gives "01:250", whichever it counts. A negative value shows
// as "00:000", and 123456 loses its leading digit and gives "23:456".
std::string SummaryClass::formatResult(int value) {
    if (value < 0) value = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%03d", (value / 1000) % 100, value % 1000);
    return buf;
}

// Limits are inclusive and tested from the strictest down, so t1 to t3 must rise for times and
// fall for points. With time limits 7000, 9000 and 12000, a result of 9000 fails the first test,
// passes the second and earns 2 flames.
int SummaryClass::rate(int result, bool useTime, int t1, int t2, int t3) {
    if (useTime) {
        if (result <= t1) return 3;
        if (result <= t2) return 2;
        if (result <= t3) return 1;
        return 0;
    }
    if (result >= t1) return 3;
    if (result >= t2) return 2;
    if (result >= t3) return 1;
    return 0;
}

// Stage and level count from 1, the tables from 0. A pair outside the tables returns 0 flames,
// best 0 and no change. The unlock comes before the rating and does not depend on it, so a
// completed run that earns no flame still opens the next level.
SummaryClass::RecordChange SummaryClass::updateRecord(int stage, int level, int score,
                                                      bool useTime) {
    RecordChange rc;
    if (stage < 1 || stage > DataValue::kStages || level < 1 || level > DataValue::kLevels)
        return rc;
    auto& codes = DataValue::current()._myFlameReward;
    int s = stage - 1, l = level - 1;
    // Unlock the next level, or level 1 of the next stage (the closing row
    // after stage 5 holds no level to open).
    if (level < 10) {
        // Only a locked entry is opened, so replaying a level never overwrites flames already
        // earned on the next one. For stage 2 level 4, s is 1 and l is 3, and codes[1][4] is level
        // 5.
        if (codes[s][l + 1] == DataValue::kLocked) {
            codes[s][l + 1] = DataValue::kUnlocked;
            rc.changed = true;
        }
    } else if (std::size_t(s + 1) < codes.size() && !codes[s + 1].empty() &&
               codes[s + 1][0] == DataValue::kLocked) {
        codes[s + 1][0] = DataValue::kUnlocked;
        rc.changed = true;
    }
    auto& t = DataValue::_myLimitScores[s][l];
    rc.flames = rate(score, useTime, t[0], t[1], t[2]);
    int& code = codes[s][l];
    // The stored code only rises: a 2 stays after a run with 1 flame and becomes 3 after a run
    // with 3. A run without flames leaves the code as it is.
    if (rc.flames >= 1 && code < rc.flames) {
        code = rc.flames;
        rc.changed = true;
    }
    int& best = DataValue::current()._myBestScores[s][l];
    // A best of 0 means no result yet. Times need that test, since no time could beat 0: 8500 is
    // stored over 0, then 8000 replaces it, while 9000 does not. A result of 0 over a best of 0
    // writes nothing, so it causes no save.
    bool better = useTime ? (best == 0 || best > score) : (best == 0 || best < score);
    if (better && best != score) {
        best = score;
        rc.changed = true;
    }
    rc.best = best;
    return rc;
}

void SummaryClass::onBuild() {
    _backgroundBlackImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgSummary"));
    _backgroundBlackImage->setAlpha(0);
    addChild(_backgroundBlackImage);
    auto weak = weakAs<SummaryClass>();
    // With a duration of 0 this tween is a timer: the backdrop stays invisible through the delay,
    // turns opaque at once, and the panel is built in the same callback.
    tweenTo(_backgroundBlackImage, 0, {{ek::Prop::Alpha, 1}},
            {.delay = kBuildDelay, .onComplete = [weak] {
                 if (auto self = weak.lock(); self && !self->_removed) self->build();
             }});
}

// Nothing clears the flag again, so a summary that has left the stage adds no further flames or
// particles.
void SummaryClass::onLeave() {
    _removed = true;
}

std::shared_ptr<ek::Button> SummaryClass::makeButton(const std::string& prefix, float x, float y) {
    auto b = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", prefix + "_0001"),
                                          Assets::frame("ButtonAtlas", prefix + "_0002"));
    b->setPosition(x, y);
    return b;
}

std::shared_ptr<ek::TextField> SummaryClass::makeText(float w, float h, const std::string& text,
                                                      float size, ek::HAlign align, float x,
                                                      float y) {
    auto tf = std::make_shared<ek::TextField>(w, h, text, "DragonFont", size, 0xFFFFFF);
    tf->setHAlign(align);
    tf->setPosition(x, y);
    return tf;
}

void SummaryClass::build() {
    // Keeps a second call from stacking another panel on the first.
    if (_built) return;
    _built = true;
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgSummary2"));
    _backgroundImage->setPosition(kPanelX, 0);
    addChild(_backgroundImage);
    if (_complete)
        buildCompleted();
    else
        buildFailed();
}

void SummaryClass::buildCompleted() {
    _lineFiller = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "LineFiller"));
    _lineFiller->setPosition(591, 346);
    _lineFiller->setWidth(1);
    addChild(_lineFiller);
    // The bar grows from 1 to 280 after 30 frames. The LineFake picture is added later at the same
    // position and so lies over it.
    tweenTo(_lineFiller, 30, {{ek::Prop::Width, 280}}, {.delay = 30});
    _lineFake = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "LineFake"));
    _lineFake->setPosition(591, 346);
    addChild(_lineFake);

    int s = DataValue::current()._myCurrentStage, l = DataValue::current()._myCurrentLevel;
    // Must run before the flames, the Best line and the Next button are made: it supplies the
    // first two, and it may change the codes that the button's visibility is read from.
    RecordChange rc = updateRecord(s, l, _score, _useTime);
    _totalFlame = rc.flames;
    _bestScore = rc.best;
    if (rc.changed) dispatchEventWith(events::kSaveData, true);
    auto& rt = ek::rt();
    if (rt.trace().enabled())
        rt.trace().emit("rating", {{"flames", std::int64_t(rc.flames)},
                                   {"best", std::int64_t(rc.best)},
                                   {"saved", rc.changed}});

    _textResult =
        std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "Summary_Text_Result_0001"));
    pivoted(_textResult, kCentre);
    float th = _textResult->height();
    // The pivot is the centre, so at y = -th the lower edge lies at -th / 2 and the whole picture
    // starts above the screen.
    _textResult->setPosition(640, -th);
    addChild(_textResult);
    tweenTo(_textResult, 60, {{ek::Prop::Y, 60}}, {.ease = ek::Ease::BounceOut});

    _dragonResult =
        std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "Summary_Dragon_Result_0001"));
    _dragonResult->setPosition(244, 720);
    addChild(_dragonResult);
    tweenTo(_dragonResult, 30, {{ek::Prop::Y, 550}}, {});

    _flameSlotImage = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "FlameSlot"));
    _flameSlotImage->setPosition(510, 100);
    addChild(_flameSlotImage);
    // Rows of three, two and one icons, each beside the limit that earns that many flames: t[0] at
    // y = 280, t[1] at 330 and t[2] at 380.
    const float stats[6][2] = {{348, 275}, {378, 275}, {408, 275},
                               {358, 325}, {388, 325}, {368, 375}};
    for (auto& p : stats) {
        auto img = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "FlameStats"));
        img->setPosition(p[0], p[1]);
        addChild(img);
        _flameStatsImage.push_back(img);
    }
    auto& t = DataValue::_myLimitScores[s - 1][l - 1];
    addChild(makeText(150, 40, formatResult(t[0]), 30, ek::HAlign::Left, 438, 280));
    addChild(makeText(150, 40, formatResult(t[1]), 30, ek::HAlign::Left, 438, 330));
    addChild(makeText(150, 40, formatResult(t[2]), 30, ek::HAlign::Left, 438, 380));

    // Adds only the first flame; the others follow from tween callbacks. The buttons and result
    // texts added below therefore lie over the first flame but under the later ones.
    nextFlame();

    _buttonLevel = makeButton("Button_Level", 388, 420);
    _buttonRestart = makeButton("Button_Restart", 588, 420);
    _buttonNext = makeButton("Button_Next", 788, 420);
    const auto& codes = DataValue::current()._myFlameReward;
    // Here s still counts from 1, so codes[s] is the row of the following stage. After level 10,
    // Next is hidden when that row begins with kNoNextStage.
    bool lastStage = l == 10 && std::size_t(s) < codes.size() && !codes[s].empty() &&
                     codes[s][0] == DataValue::kNoNextStage;
    _buttonNext->setVisible(!lastStage);
    addChild(_buttonLevel);
    addChild(_buttonRestart);
    addChild(_buttonNext);
    _buttonLevel->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kLevel));
    });
    // Stage and level are read at the tap, not when the button is made.
    _buttonRestart->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true,
                          scenes::level(DataValue::current()._myCurrentStage,
                                        DataValue::current()._myCurrentLevel));
    });
    _buttonNext->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        int stage = DataValue::current()._myCurrentStage;
        int level = DataValue::current()._myCurrentLevel;
        if (level < 10) {
            // The current level is moved on before the scene is requested, so a later Restart,
            // which reads the same field, repeats the new level.
            DataValue::current()._myCurrentLevel = level + 1;
            dispatchEventWith(events::kGotoScene, true, scenes::level(stage, level + 1));
        } else {
            // Level 10 is the last of its stage, so the stage's textures are released and the
            // player goes to the kStage scene instead of another level.
            Assets::disposeAssetsTextures(Assets::stageSet(stage));
            dispatchEventWith(events::kGotoScene, true, std::string(scenes::kStage));
        }
    });

    addChild(makeText(200, 40, "Current", 30, ek::HAlign::Left, 608, 260));
    addChild(makeText(100, 40, "Best", 30, ek::HAlign::Left, 608, 380));
    auto result = makeText(250, 60, formatResult(_score), 60, ek::HAlign::Center, 608, 300);
    result->setName("SummaryResult");
    addChild(result);
    auto best = makeText(300, 40, formatResult(_bestScore), 40, ek::HAlign::Left, 708, 380);
    best->setName("SummaryBest");
    addChild(best);
    Assets::getSound("summaryWinSound");
}

// Never calls updateRecord, so a failed run opens nothing, stores no result and sends no save.
void SummaryClass::buildFailed() {
    _textResult =
        std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "Summary_Text_Result_0002"));
    pivoted(_textResult, kCentre);
    _textResult->setPosition(640, -_textResult->height());
    addChild(_textResult);
    tweenTo(_textResult, 60, {{ek::Prop::Y, 260}}, {.ease = ek::Ease::BounceOut});
    _dragonResult =
        std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "Summary_Dragon_Result_0002"));
    _dragonResult->setPosition(244, 720);
    addChild(_dragonResult);
    tweenTo(_dragonResult, 30, {{ek::Prop::Y, 550}}, {});
    _buttonLevel = makeButton("Button_Level", 478, 420);
    _buttonRestart = makeButton("Button_Restart", 678, 420);
    addChild(_buttonLevel);
    addChild(_buttonRestart);
    _buttonLevel->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kLevel));
    });
    _buttonRestart->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true,
                          scenes::level(DataValue::current()._myCurrentStage,
                                        DataValue::current()._myCurrentLevel));
    });
    // The two extra buttons appear only with this flag, and their addresses are built at the tap.
    if (DataValue::current()._devVantor) {
        _buttonMore = makeButton("Button_More", 720, 25);
        _buttonRate = makeButton("Button_Rating", 820, 25);
        addChild(_buttonMore);
        addChild(_buttonRate);
        _buttonMore->addEventListener(ek::events::kTriggered,
                                      [](ek::Event&) { openStoreLink(moreGamesUrl()); });
        _buttonRate->addEventListener(ek::events::kTriggered,
                                      [](ek::Event&) { openStoreLink(rateUrl()); });
    }
    Assets::getSound("summaryLoseSound");
}

void SummaryClass::nextFlame() {
    // Ends the chain when the earned flames are shown, at once if there are none. The limit of 3
    // also keeps the index inside kFlames.
    if (_removed || _currentFlame >= _totalFlame || _currentFlame >= 3) return;
    const FlameSpot& spot = kFlames[_currentFlame];
    auto flame = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", spot.frame));
    pivoted(flame, kCentre);
    flame->setPosition(spot.x, spot.y);
    flame->setScale(spot.startScale);
    if (_currentFlame == 0) _flameLeftImage = flame;
    if (_currentFlame == 1) _flameMidImage = flame;
    if (_currentFlame == 2) _flameRightImage = flame;
    // Counted before the shake starts, because the shake's end calls this method again and must
    // find the next spot.
    ++_currentFlame;
    addChild(flame);
    auto weak = weakAs<SummaryClass>();
    std::weak_ptr<ek::Image> weakFlame = flame;
    tweenTo(flame, 15, {{ek::Prop::ScaleX, 1}, {ek::Prop::ScaleY, 1}},
            {.onComplete = [weak, weakFlame, spot] {
                auto self = weak.lock();
                auto fl = weakFlame.lock();
                if (!self || !fl || self->_removed) return;
                Assets::getSound("fireParticleSound");
                for (int i = 0; i < 20; ++i) {
                    auto p = std::make_shared<FireAnimation>();
                    p->setPosition(spot.x, spot.y);
                    // The flame's index is looked up for every particle, since each insertion
                    // moves the flame up by one; all 20 thus end up beneath it.
                    self->addChildAt(p, self->getChildIndex(fl.get()));
                }
            }});
    shakePanel();
}

void SummaryClass::shakePanel() {
    // After 15 frames: to 275 and back, twice (four moves of 5 frames), then
    // the next flame.
    auto weak = weakAs<SummaryClass>();
    // The delay equals the 15 frames a flame takes to shrink, so the panel shakes as the flame
    // lands. With four moves of 5 frames, the next flame comes 35 frames after this one.
    tweenTo(
        _backgroundImage, 5, {{ek::Prop::X, kPanelX - 10}},
        {.ease = ek::Ease::BackIn, .delay = 15, .repeat = 3, .yoyo = true, .onComplete = [weak] {
             auto self = weak.lock();
             if (!self || self->_removed) return;
             self->_backgroundImage->setX(kPanelX);
             self->nextFlame();
         }});
}

}  // namespace emberkin
