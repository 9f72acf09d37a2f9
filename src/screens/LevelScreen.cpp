/*
 * Shows the ten level icons of the current stage, in an order driven by loading and animation.
 * When the stage set is ready, draw() puts up the background, the flag and the Back button; when
 * the flag has dropped into place, buildIcons() reads the flame record and lets the icons slide
 * out. The icons start their levels themselves, while the flag and the Back button send their
 * scene changes from here. Until the flag lands there are no holders.
 */
#include "screens/LevelScreen.h"
#include "data/SceneNames.h"

#include "assets/Assets.h"
#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "screens/LevelHolder.h"

namespace emberkin {

namespace {
constexpr float kFlagX = 170;
constexpr float kFlagY = 60;
constexpr float kFlagFrames = 30;
constexpr float kSlideFrames = 30;
}  // namespace

LevelScreen::LevelScreen() {
    setName("LevelScreen");
}

void LevelScreen::onEnter() {
    // Kept for the life of the screen, so that onBack() releases the same set that was loaded here
    // even if the shared value has changed since.
    _stage = DataValue::current()._myCurrentStage;
    dispatchEventWith(events::kLoading, false, true);
    std::vector<std::string> set = Assets::stageSet(_stage);
    if (set.empty()) {
        // No stage set: the stage cannot be entered. Keep a way back rather
        // than leaving the loading flag up.
        _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgScreenSelect"));
        addChild(_backgroundImage);
        _buttonBack =
            std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Back_0001"),
                                         Assets::frame("ButtonAtlas", "Button_Back_0002"));
        _buttonBack->setPosition(20, 560);
        _buttonBack->addEventListener(ek::events::kTriggered, [this](ek::Event&) { onBack(); });
        addChild(_buttonBack);
        dispatchEventWith(events::kLoading, false, false);
        return;
    }
    auto weak = weakAs<LevelScreen>();
    Assets::prepareAssetsTextures(set, [weak] {
        if (auto self = weak.lock(); self && !self->_removed && !self->_drawn) self->draw();
    });
}

void LevelScreen::draw() {
    _drawn = true;
    _backgroundImage = std::make_shared<ek::Image>(Assets::getAssetsTexture("BgScreenSelect"));
    addChild(_backgroundImage);

    std::string n = std::to_string(_stage);
    _iconStageImage =
        std::make_shared<ek::Button>(Assets::frame("IconLevel0" + n + "Atlas", "LevelFlag_0" + n));
    _iconStageImage->setName("LevelFlag_0" + n);
    // Starts just above the top edge, fully hidden, and drops to kFlagY.
    _iconStageImage->setPosition(kFlagX, -_iconStageImage->height());
    _iconStageImage->addEventListener(ek::events::kTriggered, [this](ek::Event&) {
        dispatchEventWith(events::kGotoScene, false, std::string(scenes::kComic));
    });
    addChild(_iconStageImage);
    auto weak = weakAs<LevelScreen>();
    tweenTo(_iconStageImage, kFlagFrames, {{ek::Prop::Y, kFlagY}},
            {.ease = ek::Ease::BackOut, .onComplete = [weak] {
                 if (auto self = weak.lock(); self && !self->_removed) self->buildIcons();
             }});

    _buttonBack = std::make_shared<ek::Button>(Assets::frame("ButtonAtlas", "Button_Back_0001"),
                                               Assets::frame("ButtonAtlas", "Button_Back_0002"));
    _buttonBack->setName("Button_Back");
    _buttonBack->setPosition(20, 560);
    _buttonBack->addEventListener(ek::events::kTriggered, [this](ek::Event&) { onBack(); });
    addChild(_buttonBack);
    dispatchEventWith(events::kLoading, false, false);
}

void LevelScreen::buildIcons() {
    // Guards against a second set of icons, as holder() relies on _holders having exactly one
    // entry per level, in level order.
    if (!_holders.empty()) return;
    const auto& rows = DataValue::current()._myFlameReward;
    // A stage of 0 would wrap to a huge index here, which the size check below turns into locked
    // icons rather than a bad read.
    std::size_t row = std::size_t(_stage - 1);
    for (int level = 1; level <= _boardColumn * _boardRow; ++level) {
        // A level missing from the record is treated as locked.
        int code = DataValue::kLocked;
        if (row < rows.size() && std::size_t(level - 1) < rows[row].size())
            code = rows[row][std::size_t(level - 1)];
        bool locked = code == DataValue::kLocked;
        // For an open level the record's code is also the flame count; LevelHolder shows no flames
        // for codes outside 1 to 3.
        auto icon = std::make_shared<LevelHolder>(locked, _stage, level, locked ? 0 : code);
        // Each icon starts at x 210 in its own row and only x is animated: level 7 slides from
        // (210, 320) to (550, 320).
        icon->setPosition(iconStartX(), iconY(level));
        _holders.push_back(icon);
        // Directly above the background: icons built earlier stay on top.
        addChildAt(icon, getChildIndex(_backgroundImage.get()) + 1);
        tweenTo(icon, kSlideFrames, {{ek::Prop::X, iconX(level)}});
    }
}

// Asks the icons first and falls back to the normal search, which would otherwise find the flag
// wherever it overlaps an icon.
ek::DisplayObject* LevelScreen::hitTest(ek::Point local) {
    if (visible() && touchable()) {
        // Earlier icons lie above later ones, as they are drawn.
        for (const auto& icon : _holders) {
            if (!icon->visible() || !icon->touchable()) continue;
            // The point is in this screen's coordinates, so the inverse of the icon's matrix is
            // needed to bring it into the icon's own. A matrix without an inverse, such as one
            // scaled to zero, covers no area and is skipped.
            ek::Matrix m = icon->transformationMatrix();
            if (!m.invertible()) continue;
            if (ek::DisplayObject* hit = icon->hitTest(m.inverted().transform(local))) return hit;
        }
    }
    return ek::Container::hitTest(local);
}

void LevelScreen::onBack() {
    // The flag and the level icons leave without this call, because the scenes they lead to still
    // use the set.
    Assets::disposeAssetsTextures(Assets::stageSet(_stage));
    dispatchEventWith(events::kGotoScene, false, std::string(scenes::kStage));
}

void LevelScreen::onLeave() {
    _removed = true;
}

LevelHolder* LevelScreen::holder(int level) const {
    if (level < 1 || level > int(_holders.size())) return nullptr;
    return _holders[std::size_t(level - 1)].get();
}

}  // namespace emberkin
