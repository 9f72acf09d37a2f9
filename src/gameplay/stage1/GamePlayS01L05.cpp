#include "gameplay/stage1/GamePlayS01L05.h"

#include <cctype>

#include "engine/Runtime.h"
#include "framework/TimerClass.h"

namespace emberkin {

int GamePlayS01L05::timerCount() const {
    return _timer ? _timer->countTimer() : 0;
}

namespace {
// "Egg_Black" -> "black".
std::string colorOf(const std::string& eggFrame) {
    std::string c = eggFrame.substr(4);
    for (auto& ch : c) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return c;
}
}  // namespace

void GamePlayS01L05::startGame() {
    addTimerCounter();
    _dragonGreen = addDragon("DragonGreen", _parrentsARRAY[0], "green", 710, 220, 30);
    _dragonBlue = addDragon("DragonBlue", _parrentsARRAY[1], "blue", 710, 400, 30);
    _dragonRed = addDragon("DragonRed", _parrentsARRAY[2], "red", 710, 570, 30);
    _dragonBrown = addDragon("DragonBrown", _parrentsARRAY[3], "brown", 930, 300, 50);
    _dragonBlack = addDragon("DragonBlack", _parrentsARRAY[4], "black", 930, 500, 50);

    for (int i = 0; i < 5; ++i) {
        const auto pick = std::size_t(randomInt(int(_eggsARRAY.size())));
        const std::string name = _eggsARRAY[pick];
        _eggs = makeImage(name);
        _eggs->setName(name);
        _eggs->setPivot(_eggs->width() / 2, _eggs->height() / 2);
        _eggs->setScale(1.2f);
        _eggs->setPosition(kColumnX, 190.0f + 110.0f * i);
        std::weak_ptr<ek::Image> weakEgg = _eggs;
        _eggs->addEventListener(
            ek::events::kTouch, [this, weakEgg, color = colorOf(name)](ek::Event& e) {
                auto egg = weakEgg.lock();
                if (egg && static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Ended)
                    onEggTapped(egg, color);
            });
        addChild(_eggs);
        _eggsARRAY.erase(_eggsARRAY.begin() + std::ptrdiff_t(pick));
    }

    _eggHighlight = makeImage("Egg_Highlight");
    _eggHighlight->setPivot(_eggHighlight->width() / 2, _eggHighlight->height() / 2);
    _eggHighlight->setVisible(false);
    _eggHighlight->setTouchable(false);
    addChild(_eggHighlight);
}

void GamePlayS01L05::onFirstTouch(ek::TouchEvent&) {
    _timer->startTimer();
}

std::shared_ptr<ek::Image> GamePlayS01L05::addDragon(const std::string& name,
                                                     const std::string& frameName,
                                                     const std::string& color, float x, float y,
                                                     float offsetY) {
    auto dragon = makeImage(frameName);
    dragon->setName(name);
    dragon->setPivot(dragon->width() / 2, dragon->height() / 2);
    dragon->setScaleX(-1);  // faces the eggs on the left
    dragon->setPosition(x, y);
    std::weak_ptr<ek::Image> weakDragon = dragon;
    dragon->addEventListener(ek::events::kTouch, [this, weakDragon, color, offsetY](ek::Event& e) {
        auto dragon = weakDragon.lock();
        if (dragon && static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Ended)
            onDragonTapped(dragon, color, offsetY);
    });
    addChild(dragon);
    return dragon;
}

void GamePlayS01L05::onEggTapped(const std::shared_ptr<ek::Image>& egg, const std::string& color) {
    if (egg->x() != kColumnX) return;  // delivered or on its way
    _eggHighlight->setVisible(true);
    _eggHighlight->setPosition(egg->x(), egg->y());
    ek::tweens().killTweensOf(_eggHighlight.get());
    _eggHighlight->setScale(1);
    tweenTo(_eggHighlight, 15, {{ek::Prop::ScaleX, 0.8f}, {ek::Prop::ScaleY, 0.8f}});
    _touchString = color;
    _mcHolder = egg;
}

void GamePlayS01L05::onDragonTapped(const std::shared_ptr<ek::Image>& dragon,
                                    const std::string& color, float offsetY) {
    if (_touchString != color || !_mcHolder) return;
    _touchString = "empty";
    _eggHighlight->setVisible(false);
    tweenTo(_mcHolder, 15, {{ek::Prop::X, dragon->x() + 50}, {ek::Prop::Y, dragon->y() + offsetY}},
            {.onComplete = [this] {
                if (++_currentPoints == _totalPoints) {
                    _timer->stopTimer();
                    endLevel(_timer->countTimer(), true, true);
                }
            }});
    _mcHolder.reset();
}

}  // namespace emberkin
