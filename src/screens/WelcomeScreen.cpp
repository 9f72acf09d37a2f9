/*
 * Builds the home screen in layers once its textures are ready, then answers its buttons through
 * one listener. onEnter announces loading and requests the welcome set; the callback runs draw,
 * which adds the pictures from back to front, starts the entrance tweens and ends the loading
 * state. From then on onTriggered compares the event's target with the buttons and changes scene,
 * slides the settings panel, flips a setting in DataValue or opens a link. _drawn and _removed
 * gate both paths, so nothing is built twice or after leaving.
 */
#include "screens/WelcomeScreen.h"
#include "data/SceneNames.h"

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/StoreLinks.h"
#include "screens/WelcomeScreenDragons.h"

namespace emberkin {

namespace {

constexpr float kPanelY = 450;
constexpr float kPanelWidth = 300;
constexpr float kToggleStartTutorialX = -40;
constexpr float kSlideFrames = 30;

// Hop and squash go out and back, so each lasts twice hopFrames: Dragon_Red hops for 15 + 15
// frames, just as long as its slide of 30.
struct DragonEntry {
    const char* color;
    float y;
    float slideDelay;
    float targetX;
    float slideFrames;
    float hopDelay;
    float squashDelay;
    float hopFrames;
};
constexpr float kDragonStartX = 1280;
constexpr float kHopHeight = 90;
constexpr float kHopScale = 0.8f;

}  // namespace

WelcomeScreen::WelcomeScreen() {
    setName("WelcomeScreen");
    addEventListener(ek::events::kTriggered, [this](ek::Event& e) { onTriggered(e); });
}

void WelcomeScreen::onEnter() {
    // Must come before the request: when the textures are already loaded, the callback runs inside
    // it, and the "false" at the end of draw has to be the last word.
    dispatchEventWith(events::kLoading, false, true);
    auto weak = weakAs<WelcomeScreen>();
    Assets::prepareAssetsTextures(Assets::welcomeSet(), [weak] {
        if (auto self = weak.lock(); self && !self->_removed && !self->_drawn) self->draw();
    });
}

void WelcomeScreen::onLeave() {
    // Nothing here sets this back, so a screen that has left neither draws nor reacts again.
    _removed = true;
}

// The prefix picks both frames: "Button_Play" gives Button_Play_0001 and Button_Play_0002. The
// button is added at once, so the order of calls decides which one lies on top.
std::shared_ptr<ek::Button> WelcomeScreen::makeButton(const std::string& prefix, float x, float y) {
    auto b = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", prefix + "_0001"),
                                          Assets::frame("ButtonAtlas", prefix + "_0002"));
    b->setName(prefix);
    b->setPosition(x, y);
    addChild(b);
    return b;
}

void WelcomeScreen::draw() {
    _drawn = true;
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgMenuScreen"));
    addChild(_backgroundImage);

    // Added before the hill, which therefore covers the dragons where they overlap.
    addDragons();

    _hillForegroundImage =
        std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", "HillForeground"));
    _hillForegroundImage->setPosition(502, 340);
    addChild(_hillForegroundImage);

    _sliderButton = std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", "SliderButton"));
    if (_sliderButton->width() > 0) _sliderButton->setWidth(kPanelWidth);
    _sliderButton->setPosition(kPanelClosedX, kPanelY);
    addChild(_sliderButton);

    // The two buttons of a switch share one spot; showToggles leaves one of each pair visible.
    _buttonSoundOff = makeButton("Button_SoundOff", kSoundClosedX, kPanelY);
    _buttonSoundOn = makeButton("Button_SoundOn", kSoundClosedX, kPanelY);
    _buttonTutorialOff = makeButton("Button_TutorialOff", kToggleStartTutorialX, kPanelY);
    _buttonTutorialOn = makeButton("Button_TutorialOn", kToggleStartTutorialX, kPanelY);
    showToggles();

    // Without this flag both pointers stay null, which is why onTriggered tests them before
    // comparing.
    if (DataValue::current()._devVantor) {
        _buttonMore = makeButton("Button_More", 265, 200);
        _buttonRate = makeButton("Button_Rating", 265, 320);
    }

    _backgroundMaskImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgMenuScreen2"));
    // The front picture covers the whole screen but must let touches through
    // to the settings panel drawn beneath it.
    untouchable(_backgroundMaskImage);
    addChild(_backgroundMaskImage);

    // Made after the mask, so these two lie above it while the panel and its toggles stay below.
    _buttonPlay = makeButton("Button_Play", 105, 250);
    _buttonSetting = makeButton("Button_Setting", 105, 440);

    _headlineImage = std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", "HeadlineTag"));
    _headlineImage->setPosition(50, -120);
    untouchable(_headlineImage);
    addChild(_headlineImage);
    _titleImage = std::make_shared<ek::Image>(Assets::frame("WelcomeAtlas", kTitleFrame));
    _titleImage->setPosition(1280, 100);
    untouchable(_titleImage);
    addChild(_titleImage);

    // getSound also plays the sound, unless sound is switched off.
    Assets::getSound("logoSound");
    tweenTo(_headlineImage, 30, {{ek::Prop::Y, 50}}, {.ease = ek::Ease::BounceOut});
    tweenTo(_titleImage, 30, {{ek::Prop::X, 800}}, {.ease = ek::Ease::BounceOut, .delay = 15});
    // Sent once all children exist, because the back key is held off while loading is on.
    dispatchEventWith(events::kLoading, false, false);
}

// The rows run from back to front, not by arrival: the delays bring in red at 30, then blue at 50,
// black at 70, brown at 90 and green at 120.
void WelcomeScreen::addDragons() {
    static constexpr DragonEntry kEntries[] = {
        {"Dragon_Green", 197, 120, 806, 20, 120, 120, 10},
        {"Dragon_Black", 396, 70, 506, 30, 70, 70, 15},
        {"Dragon_Blue", 312, 50, 660, 30, 50, 50, 15},
        {"Dragon_Red", 187, 30, 906, 30, 30, 30, 15},
        {"Dragon_Brown", 208, 90, 1096, 30, 90, 100, 15},
    };
    // Must keep the order of kEntries, since one index serves both lists.
    std::shared_ptr<WelcomeScreenDragons>* fields[] = {&_dragonGreen, &_dragonBlack, &_dragonBlue,
                                                       &_dragonRed, &_dragonBrown};
    for (int i = 0; i < 5; ++i) {
        const DragonEntry& d = kEntries[i];
        auto dragon = std::make_shared<WelcomeScreenDragons>(d.color);
        dragon->setPosition(kDragonStartX, d.y);
        addChild(dragon);
        *fields[i] = dragon;
        std::weak_ptr<WelcomeScreenDragons> weak = dragon;
        tweenTo(dragon, d.slideFrames, {{ek::Prop::X, d.targetX}},
                {.delay = d.slideDelay, .onComplete = [weak] {
                     if (auto dr = weak.lock()) dr->startAnimation();
                 }});
        tweenTo(dragon, d.hopFrames, {{ek::Prop::Y, d.y - kHopHeight}},
                {.ease = ek::Ease::CubicOut, .delay = d.hopDelay, .repeat = 1, .yoyo = true});
        // Brown's squash runs from frame 100 to 130, past the end of its slide at 120. The idle
        // begun there scales the picture inside the dragon, so the two tweens do not fight over
        // one ScaleY.
        tweenTo(dragon, d.hopFrames, {{ek::Prop::ScaleY, kHopScale}},
                {.ease = ek::Ease::CubicOut, .delay = d.squashDelay, .repeat = 1, .yoyo = true});
    }
}

void WelcomeScreen::showToggles() {
    _buttonSoundOn->setVisible(DataValue::current()._soundActive);
    _buttonSoundOff->setVisible(!DataValue::current()._soundActive);
    _buttonTutorialOn->setVisible(DataValue::current()._tutorialActive);
    _buttonTutorialOff->setVisible(!DataValue::current()._tutorialActive);
}

// Moves the hidden button of each pair too, so that a flipped switch shows its partner in the same
// place.
void WelcomeScreen::slidePanel(float panelX, float soundX, float tutorialX) {
    auto slide = [&](const ek::DisplayObjectPtr& obj, float x) {
        tweenTo(obj, kSlideFrames, {{ek::Prop::X, x}}, {.ease = ek::Ease::QuadIn});
    };
    slide(_sliderButton, panelX);
    slide(_buttonSoundOff, soundX);
    slide(_buttonSoundOn, soundX);
    slide(_buttonTutorialOff, tutorialX);
    slide(_buttonTutorialOn, tutorialX);
}

void WelcomeScreen::onTriggered(ek::Event& e) {
    if (!_drawn || _removed) return;
    ek::DisplayObject* t = e.target();
    if (t == _buttonPlay.get()) {
        dispatchEventWith(events::kGotoScene, false, std::string(scenes::kStage));
    } else if (t == _buttonSetting.get()) {
        // The panel only turns round once it is at rest.
        if (_sliderButton->x() == kPanelClosedX)
            slidePanel(kPanelOpenX, kSoundOpenX, kTutorialOpenX);
        else if (_sliderButton->x() == kPanelOpenX)
            slidePanel(kPanelClosedX, kSoundClosedX, kTutorialClosedX);
    } else if (t == _buttonSoundOff.get()) {
        // Taps count only at the exact open position, so they are dropped while the panel is shut
        // or sliding. The comparison relies on slidePanel being given these same constants as
        // targets.
        if (_buttonSoundOff->x() != kSoundOpenX) return;
        // Set before the click, which would be silent while sound is still off.
        DataValue::current()._soundActive = true;
        showToggles();
        Assets::getSound("clickSound");
        Assets::playMusic();
    } else if (t == _buttonSoundOn.get()) {
        if (_buttonSoundOn->x() != kSoundOpenX) return;
        DataValue::current()._soundActive = false;
        showToggles();
        // The position is kept, and playMusic resumes from it.
        Assets::stopMusic(true);
    } else if (t == _buttonTutorialOff.get()) {
        if (_buttonTutorialOff->x() != kTutorialOpenX) return;
        DataValue::current()._tutorialActive = true;
        showToggles();
    } else if (t == _buttonTutorialOn.get()) {
        if (_buttonTutorialOn->x() != kTutorialOpenX) return;
        DataValue::current()._tutorialActive = false;
        showToggles();
    } else if (_buttonMore && t == _buttonMore.get()) {
        openStoreLink(moreGamesUrl());
    } else if (_buttonRate && t == _buttonRate.get()) {
        openStoreLink(rateUrl());
    }
}

}  // namespace emberkin
