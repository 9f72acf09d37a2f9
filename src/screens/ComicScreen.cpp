/*
 * Plays the comic of the stage held in _myCurrentStage as a chain of numbered steps. Once the
 * textures are ready, draw() runs step 1; each runStep() shows one panel, starts its fade and
 * schedules the step after it, so the timer and a tap both advance through the same function. The
 * step after the last panel sets _endPage and adds the Next button, and from then on neither moves
 * anything. A stage with no panels goes straight to the button.
 */
#include "screens/ComicScreen.h"
#include "data/SceneNames.h"

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"

namespace emberkin {

namespace {
constexpr float kFadeFrames = 30;
constexpr float kFirstFadeDelay = 30;
// Counted from the start of step 1: 30 frames of delay and 30 of fade leave the first panel fully
// shown for 60 frames, as long as later panels get from 90 - 30.
constexpr float kFirstStepFrames = 120;
constexpr float kStepFrames = 90;

constexpr ek::Point kPanels[3][6] = {
    {{170, 20}, {490, 20}, {800, 20}, {175, 290}},
    {{190, 20}, {570, 20}, {570, 250}, {190, 320}, {570, 490}},
    {{170, 20}, {170, 280}, {390, 280}, {812, 280}, {170, 510}, {645, 510}},
};

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

int ComicScreen::panelCount(int stage) {
    switch (stage) {
        case 1:
            return 4;
        case 2:
            return 5;
        case 3:
            return 6;
        default:
            return 0;
    }
}

ek::Point ComicScreen::panelPosition(int stage, int panel) {
    // An unknown stage has a count of 0, so no panel number passes and the table is not indexed.
    // Stage 2, panel 3 reads kPanels[1][2], which is {570, 250}.
    if (panel < 1 || panel > panelCount(stage)) return {};
    return kPanels[stage - 1][panel - 1];
}

std::string ComicScreen::panelName(int stage, int panel) {
    // Stage 2, panel 3 gives "BgScreenComic0203".
    return "BgScreenComic" + twoDigits(stage) + twoDigits(panel);
}

std::vector<std::string> ComicScreen::comicTextures(int stage) {
    int n = panelCount(stage);
    if (n == 0) return {};
    std::vector<std::string> names = {"BgScreenComic"};
    for (int p = 1; p <= n; ++p) names.push_back(panelName(stage, p));
    return names;
}

ComicScreen::ComicScreen() {
    setName("ComicScreen");
}

void ComicScreen::onEnter() {
    _stage = DataValue::current()._myCurrentStage;
    dispatchEventWith(events::kLoading, false, true);
    std::vector<std::string> names = comicTextures(_stage);
    if (names.empty()) {
        // A stage without a comic: nothing to show but the way on.
        _endPage = true;
        addNext();
        dispatchEventWith(events::kLoading, false, false);
        return;
    }
    auto weak = weakAs<ComicScreen>();
    // The names are captured by value because the callback may have to release them after the
    // screen object is gone.
    Assets::prepareAssetsTextures(names, [weak, names] {
        auto self = weak.lock();
        if (self && !self->_removed) {
            if (!self->_drawn) self->draw();
        } else {
            // Left before the pictures arrived: they are not needed any more.
            Assets::disposeAssetsTextures(names);
        }
    });
}

void ComicScreen::draw() {
    _drawn = true;
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgScreenComic"));
    addChild(_backgroundImage);
    runStep(1);
    listen(*this, ek::events::kTouch, [this](ek::Event& e) { onTouch(e); });
    dispatchEventWith(events::kLoading, false, false);
}

void ComicScreen::schedule(float frames, int step) {
    auto weak = weakAs<ComicScreen>();
    _pending = delayedCall(frames, [weak, step] {
        if (auto self = weak.lock(); self && !self->_removed) self->runStep(step);
    });
}

// Finishes the current panel at once. The waiting step is stopped so that a tap is not followed by
// a second advance, and alpha is set to 1 because a fade stopped halfway would leave the panel
// half transparent.
void ComicScreen::settlePanel() {
    if (_pending) _pending->kill();
    _pending.reset();
    if (_fade) _fade->kill();
    _fade.reset();
    if (_comicImage) _comicImage->setAlpha(1);
}

void ComicScreen::runStep(int step) {
    int n = panelCount(_stage);
    // Step n + 1 is valid: it is the one that brings the button.
    if (_endPage || step < 1 || step > n + 1) return;
    settlePanel();
    _currentPage = step;
    if (step == n + 1) {
        _endPage = true;
        addNext();
        return;
    }
    ek::Point at = panelPosition(_stage, step);
    _comicImage = std::make_shared<ek::Image>(Assets::getAssetsTexture(panelName(_stage, step)));
    _comicImage->setName(panelName(_stage, step));
    _comicImage->setPosition(at.x, at.y);
    _comicImage->setAlpha(0);
    addChild(_comicImage);
    bool first = step == 1;
    _fade = tweenTo(_comicImage, kFadeFrames, {{ek::Prop::Alpha, 1.0f}},
                    {.delay = first ? kFirstFadeDelay : 0});
    schedule(first ? kFirstStepFrames : kStepFrames, step + 1);
}

void ComicScreen::addNext() {
    if (_buttonNext) return;
    _buttonNext = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Next_0001"),
                                               Assets::frame("ButtonAtlas", "Button_Next_0002"));
    _buttonNext->setName("Button_Next");
    _buttonNext->setPosition(1150, 560);
    _buttonNext->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kLevel));
    });
    addChild(_buttonNext);
}

void ComicScreen::onTouch(ek::Event& e) {
    auto& te = static_cast<ek::TouchEvent&>(e);
    if (te.phase() != ek::TouchPhase::Ended || _endPage) return;
    // On stage 1 a tap on page 4 runs step 5 and shows the button at once. On stage 3 a tap on
    // page 5 shows panel 6, but page 6 then waits for its timer.
    if (_currentPage >= 1 && _currentPage <= kLastTappablePage) runStep(_currentPage + 1);
}

void ComicScreen::onLeave() {
    // The pending step, the fade and the touches stop with the scope.
    _removed = true;
    _pending.reset();
    _fade.reset();
    // If the screen goes before draw(), the callback in onEnter() sees _removed and releases the
    // textures instead, so one of the two places does it, not both.
    if (_drawn) Assets::disposeAssetsTextures(comicTextures(_stage));
}

}  // namespace emberkin
