/*
 * Runs a match-the-colour game in two taps: the first on an egg stores it with its colour, the
 * second on a dragon compares colours and sends the stored egg gliding. _touchColor and _mcHolder
 * carry the pick from one handler to the other and are set and cleared together. A point counts
 * when an egg arrives, and the fifth arrival ends the level.
 */
#include "gameplay/stage1/GamePlayS01L05.h"

#include "framework/TimerClass.h"

namespace emberkin {

namespace {
using EggColor = GamePlayS01L05::EggColor;

// "Egg_Black" -> EggColor::Black.
EggColor colorOf(const std::string& eggFrame) {
    // Drops the four characters of "Egg_", so "Egg_Blue" leaves "Blue". A name shorter than four
    // characters would make substr throw.
    const std::string c = eggFrame.substr(4);
    if (c == "Black") return EggColor::Black;
    if (c == "Blue") return EggColor::Blue;
    if (c == "Brown") return EggColor::Brown;
    if (c == "Green") return EggColor::Green;
    if (c == "Red") return EggColor::Red;
    return EggColor::None;
}
}  // namespace

void GamePlayS01L05::startGame() {
    addTimerCounter();
    _dragonGreen = addDragon("DragonGreen", _parrentsARRAY[0], EggColor::Green, 710, 220, 30);
    _dragonBlue = addDragon("DragonBlue", _parrentsARRAY[1], EggColor::Blue, 710, 400, 30);
    _dragonRed = addDragon("DragonRed", _parrentsARRAY[2], EggColor::Red, 710, 570, 30);
    _dragonBrown = addDragon("DragonBrown", _parrentsARRAY[3], EggColor::Brown, 930, 300, 50);
    _dragonBlack = addDragon("DragonBlack", _parrentsARRAY[4], EggColor::Black, 930, 500, 50);

    for (int i = 0; i < 5; ++i) {
        const auto pick = std::size_t(randomInt(int(_eggsARRAY.size())));
        const std::string name = _eggsARRAY[pick];
        _eggs = makeImage(name, kColumnX, 190.0f + 110.0f * i, kCentre);
        _eggs->setName(name);
        _eggs->setScale(1.2f);
        // A strong pointer kept in the egg's own listener could hold the egg alive for good.
        std::weak_ptr<ek::Image> weakEgg = _eggs;
        listen(*_eggs, ek::events::kTouch, [this, weakEgg, color = colorOf(name)](ek::Event& e) {
            auto egg = weakEgg.lock();
            if (egg && static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Ended)
                onEggTapped(egg, color);
        });
        addChild(_eggs);
        // Removing the drawn name gives each colour one egg; the list is empty afterwards, so the
        // eggs can be dealt only once per level object.
        _eggsARRAY.erase(_eggsARRAY.begin() + std::ptrdiff_t(pick));
    }

    _eggHighlight = addDecoration("Egg_Highlight", 0, 0, kCentre);
    _eggHighlight->setName("EggHighlight");
    _eggHighlight->setVisible(false);
}

std::shared_ptr<ek::Image> GamePlayS01L05::addDragon(const std::string& name,
                                                     const std::string& frameName, EggColor color,
                                                     float x, float y, float offsetY) {
    auto dragon = makeImage(frameName, x, y, kCentre);
    dragon->setName(name);
    dragon->setScaleX(-1);  // faces the eggs on the left
    std::weak_ptr<ek::Image> weakDragon = dragon;
    listen(*dragon, ek::events::kTouch, [this, weakDragon, color, offsetY](ek::Event& e) {
        auto tapped = weakDragon.lock();
        if (tapped && static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Ended)
            onDragonTapped(tapped, color, offsetY);
    });
    addChild(dragon);
    return dragon;
}

void GamePlayS01L05::onEggTapped(const std::shared_ptr<ek::Image>& egg, EggColor color) {
    // Exact comparison works because the egg was placed with this same constant, and glides end at
    // x 760 or 980.
    if (egg->x() != kColumnX) return;  // delivered or on its way
    _eggHighlight->setVisible(true);
    _eggHighlight->setPosition(egg->x(), egg->y());
    if (_highlightTween) _highlightTween->kill();
    _eggHighlight->setScale(1);
    _highlightTween =
        tweenTo(_eggHighlight, 15, {{ek::Prop::ScaleX, 0.8f}, {ek::Prop::ScaleY, 0.8f}});
    _touchColor = color;
    _mcHolder = egg;
}

void GamePlayS01L05::onDragonTapped(const std::shared_ptr<ek::Image>& dragon, EggColor color,
                                    float offsetY) {
    // A wrong dragon leaves the pick as it is, so the player can try another one.
    if (_touchColor != color || !_mcHolder) return;
    _touchColor = EggColor::None;
    _eggHighlight->setVisible(false);
    // For the green dragon at 710, 220 with offset 30 the egg lands at 760, 250.
    tweenTo(_mcHolder, 15, {{ek::Prop::X, dragon->x() + 50}, {ek::Prop::Y, dragon->y() + offsetY}},
            {.onComplete = [this] {
                if (++_currentPoints == _totalPoints) {
                    _timer->stopTimer();
                    endLevel({.complete = true});
                }
            }});
    // Emptied while the egg still glides, so another can be picked and sent in the meantime.
    _mcHolder.reset();
}

}  // namespace emberkin
