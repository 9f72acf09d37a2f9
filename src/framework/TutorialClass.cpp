#include "framework/TutorialClass.h"
#include "data/SceneNames.h"

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "data/LevelFacts.h"
#include "engine/Runtime.h"

namespace emberkin {

namespace {
// Where the pictures' top left corners may lie on the panel.
constexpr float kAreaLeft = 330, kAreaRight = 790, kAreaTop = 260, kAreaBottom = 500;
// The row of pictures ends where the Close button begins, so that even the
// widest row (540 points of pictures) keeps clear of it.
constexpr float kRowRight = 900;
constexpr float kMaxGap = 20;
// A row packed to the left edge of the area, its pictures closer together.
constexpr float kPackedGap = 10;
// Space between the instruction's last line and the pictures.
constexpr float kTextGap = 8;
// The pictures start below the panel's text band (its lower edge at y = 282).
constexpr float kBandBottom = 286;
}  // namespace

void TutorialClass::layOutPictures(float textBottom, bool mirrorThird, bool packLeft) {
    if (_pictures.empty()) return;
    // Visual order, left to right: the mirrored copy goes first.
    std::vector<ek::Image*> row;
    if (mirrorThird) row.push_back(_pictures[2].get());
    for (std::size_t i = 0; i < _pictures.size(); ++i)
        if (!(mirrorThird && i == 2)) row.push_back(_pictures[i].get());
    float total = 0, tallest = 0;
    for (auto* p : row) {
        total += p->localBounds().width;
        tallest = std::max(tallest, p->localBounds().height);
    }
    const float room = kRowRight - kAreaLeft;
    const float gaps = float(row.size() - 1);
    const float widest = gaps > 0 ? std::clamp((room - total) / gaps, 0.0f, kMaxGap) : 0;
    const float gap = packLeft ? std::min(widest, kPackedGap) : widest;
    float x =
        packLeft ? kAreaLeft : std::max(kAreaLeft, kAreaLeft + (room - total - gap * gaps) / 2);
    const float top =
        std::clamp(std::max(kBandBottom, std::ceil(textBottom + kTextGap)), kAreaTop, kAreaBottom);
    for (auto* p : row) {
        const float w = p->localBounds().width, h = p->localBounds().height;
        // A mirrored picture hangs to the left of its own x.
        p->setPosition(std::min(x, kAreaRight) + (p->scaleX() < 0 ? w : 0),
                       top + (tallest - h) / 2);
        x += w + gap;
    }
}

TutorialContent TutorialClass::content(int stage, int level) {
    const LevelFacts* f = findLevelFacts(stage, level);
    if (!f) return {};
    TutorialContent c{{}, f->instruction};
    for (const char* picture : f->pictures)
        if (picture) c.pictures.emplace_back(picture);
    return c;
}

std::string TutorialClass::restartScene() {
    return scenes::level(DataValue::current()._myCurrentStage,
                         DataValue::current()._myCurrentLevel);
}

TutorialClass::TutorialClass() {
    setName("TutorialClass");
}

void TutorialClass::onBuild() {
    if (!DataValue::current()._tutorialActive) {
        addLevelButtons();
        _blackImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgBlack"));
        _blackImage->setName("TutorialBlack");
        addChild(_blackImage);
        return;
    }
    int stage = DataValue::current()._myCurrentStage, level = DataValue::current()._myCurrentLevel;
    TutorialContent c = content(stage, level);
    _backgroundImage = std::make_shared<ek::Image>(Assets::frame("DragonAtlas", "TutorialBase"));
    _backgroundImage->setPosition(267, 92);
    addChild(_backgroundImage);

    _tutorialFont =
        std::make_shared<ek::TextField>(680, 120, c.instruction, "DragonFont", 40, 0xFFFFFF);
    _tutorialFont->setName("TutorialText");
    _tutorialFont->setPosition(290, 160);
    _tutorialFont->setHAlign(ek::HAlign::Center);
    _tutorialFont->setVAlign(ek::VAlign::Center);

    std::string atlas = "Tutorial0" + std::to_string(stage) + "Atlas";
    for (auto& name : c.pictures)
        _pictures.push_back(std::make_shared<ek::Image>(Assets::frame(atlas, name)));
    // Stage 3 level 3 shows its second picture again, mirrored, on the left.
    const bool mirrorThird = (stage == 3 && level == 3 && _pictures.size() == 3);
    if (mirrorThird) _pictures[2]->setScaleX(-1);
    // Stage 1 level 9 shares level 8's pictures but draws its hatched egg
    // further left, closer to the cracking one.
    const bool packLeft = stage == 1 && level == 9;
    const ek::Rect text = _tutorialFont->textBounds();
    layOutPictures(_tutorialFont->y() + text.y + text.height, mirrorThird, packLeft);
    for (auto& p : _pictures) addChild(p);
    addChild(_tutorialFont);

    _buttonClose = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Close_0001"),
                                                Assets::frame("ButtonAtlas", "Button_Close_0002"));
    _buttonClose->setPosition(900, 500);
    _buttonClose->addEventListener(ek::events::kTriggered, [this](ek::Event&) { onClose(); });
    addChild(_buttonClose);
}

void TutorialClass::onEnter() {
    // The fade from black goes on (again after a leave) until the cover is gone.
    if (!_blackImage || _blackImage->parent() != this) return;
    auto weak = weakAs<TutorialClass>();
    _fade = tweenTo(_blackImage, 20, {{ek::Prop::Alpha, 0}}, {.onComplete = [weak] {
                        auto self = weak.lock();
                        if (!self) return;
                        self->removeChild(self->_blackImage.get());
                        self->sendClose();
                    }});
}

void TutorialClass::onClose() {
    // A second trigger after closing would otherwise add another pair of buttons.
    if (_closed) return;
    removeChild(_backgroundImage.get());
    removeChild(_tutorialFont.get());
    removeChild(_buttonClose.get());
    for (auto& p : _pictures) removeChild(p.get());
    _pictures.clear();
    // The panel is gone and the buttons are in place before the event goes out, so listeners meet
    // the overlay in its final state.
    addLevelButtons();
    sendClose();
}

void TutorialClass::addLevelButtons() {
    _buttonLevel = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Level_0001"),
                                                Assets::frame("ButtonAtlas", "Button_Level_0002"));
    _buttonLevel->setPosition(20, 560);
    _buttonLevel->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true, std::string(scenes::kLevel));
    });
    _buttonRestart =
        std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Restart_0001"),
                                     Assets::frame("ButtonAtlas", "Button_Restart_0002"));
    _buttonRestart->setPosition(1150, 560);
    _buttonRestart->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, true, restartScene());
    });
    addChild(_buttonLevel);
    addChild(_buttonRestart);
}

void TutorialClass::sendClose() {
    if (_closed) return;
    _closed = true;
    dispatchEventWith(events::kCloseTutorial);
}

}  // namespace emberkin
