/*
 * Sets out shuffled nests and eggs and matches them by name. A touch records the egg's place,
 * drags it and on release looks up the nest of its colour: a hit removes the egg and plays the
 * nest, a miss sends the egg back. The level ends from a nest's complete event, not from the drop,
 * so that a nest finishes its bounce first.
 */
#include "gameplay/stage1/GamePlayS01L02.h"

#include <cmath>

#include "framework/TimerClass.h"

namespace emberkin {

void GamePlayS01L02::startGame() {
    addTimerCounter();
    for (int i = 0; i < 5; ++i) {
        // Drawing an index and erasing it below gives a random order without repeats. It also uses
        // up the list, so startGame can fill the scene only once.
        const auto pick = std::size_t(randomInt(int(_nestsARRAY.size())));
        const std::string prefix = _nestsARRAY[pick];
        // With three frames 0 1 2, the insertion below makes the order 0 1 2 1.
        _nests = makeAnimation(prefix, 15, false, false);
        // The nest bounces back through its second frame before settling.
        if (_nests->numFrames() >= 3) _nests->addFrameAt(3, _nests->getFrameTexture(1));
        // onEggDropped finds the nest by this name.
        _nests->setName(prefix);
        _nests->setPosition(150.0f + 200.0f * i, 480);
        _nests->stop();
        std::weak_ptr<ek::FrameAnimation> weakNest = _nests;
        listen(*_nests, ek::events::kComplete, [this, weakNest](ek::Event&) {
            if (auto nest = weakNest.lock()) onNestDone(nest);
        });
        addChild(_nests);
        _nestsARRAY.erase(_nestsARRAY.begin() + std::ptrdiff_t(pick));
    }
    for (int i = 0; i < 10; ++i) {
        ++_totalPoints;
        const auto pick = std::size_t(randomInt(int(_eggsARRAY.size())));
        auto egg = makeImage(_eggsARRAY[pick], 145.0f + 100.0f * i, 220);
        egg->setName(_eggsARRAY[pick]);
        egg->setScale(1.2f);
        std::weak_ptr<ek::Image> weakEgg = egg;
        listen(*egg, ek::events::kTouch, [this, weakEgg](ek::Event& e) {
            auto touched = weakEgg.lock();
            if (touched && touched->parent() == this)
                onEggTouch(touched, static_cast<ek::TouchEvent&>(e));
        });
        addChild(egg);
        _eggsARRAY.erase(_eggsARRAY.begin() + std::ptrdiff_t(pick));
    }
}

void GamePlayS01L02::onEggTouch(const std::shared_ptr<ek::Image>& egg, ek::TouchEvent& te) {
    switch (te.phase()) {
        case ek::TouchPhase::Began:
            // Eggs start at whole coordinates and return to them, so the cast to int loses
            // nothing.
            _startX = int(egg->x());
            _startY = int(egg->y());
            break;
        case ek::TouchPhase::Moved: {
            const auto p = te.getLocation(this);
            egg->setPosition(p.x - egg->width() / 2, p.y - egg->height() / 2);
            break;
        }
        case ek::TouchPhase::Ended:
            onEggDropped(egg);
            break;
    }
}

void GamePlayS01L02::onEggDropped(const std::shared_ptr<ek::Image>& egg) {
    // "Egg_Red" belongs in "Nest_Red_".
    const std::string nestName = "Nest_" + egg->name().substr(4) + "_";
    // Null when no child has that name; the egg then goes back to its start.
    _mcHolder = std::dynamic_pointer_cast<ek::FrameAnimation>(getChildByName(nestName));
    if (_mcHolder) {
        const float cx = _mcHolder->x() + _mcHolder->width() / 2;
        const float cy = _mcHolder->y() + _mcHolder->height() / 2;
        if (std::hypot(egg->x() - cx, egg->y() - cy) < kNestReach) {
            playSound("pop08Sound");
            ++_currentPoints;
            removeChild(egg.get());
            // The nest may still be playing for the other egg of its colour, so it is stopped
            // before it plays again.
            _mcHolder->stop();
            playAnimation(_mcHolder);
            return;
        }
    }
    egg->setPosition(float(_startX), float(_startY));
}

void GamePlayS01L02::onNestDone(const std::shared_ptr<ek::FrameAnimation>& nest) {
    nest->stop();
    // Two nests may still be playing after the tenth egg; ended() lets only the first to finish
    // close the level.
    if (_currentPoints == _totalPoints && !ended()) {
        _timer->stopTimer();
        endLevel({.complete = true});
    }
}

}  // namespace emberkin
