/*
 * Shows one element at a time and checks the tapped dragon against it. A tap locks input and sends
 * the sign flying to that dragon; the outcome is applied only when it arrives. A right tap makes
 * the dragon hop and setupElement brings the next sign, while a wrong one goes to fail. Position
 * in kRingSeats, _dragons, _hops and the element pictures is one shared index, so their orders
 * must agree.
 */
#include "gameplay/stage2/GamePlayS02L09.h"

#include "engine/Runtime.h"
#include "framework/Pictures.h"
#include "framework/TimerClass.h"
#include "gameplay/stage2/DragonRing.h"

namespace emberkin {

std::string GamePlayS02L09::timerMessage() const {
    return _timer ? _timer->message() : std::string();
}

namespace {
constexpr float kSignX = 640, kSignY = 430;
constexpr float kFlightFrames = 10;
}  // namespace

std::shared_ptr<ek::Image> GamePlayS02L09::dragon(int element) const {
    // An index outside the ring, or any index before startGame has filled the list, gives null.
    if (element < 0 || element >= int(_dragons.size())) return nullptr;
    return _dragons[element];
}

void GamePlayS02L09::startGame() {
    addTimerCounter();
    for (int i = 0; i < int(kRingSeats.size()); ++i) {
        const auto& seat = kRingSeats[i];
        auto d = std::make_shared<ek::Image>(frameOf("DragonWalkCycleAtlas", seat.body));
        d->setName(std::string(colorName(seat.color)) + "_Dragon");
        pivoted(d, kCentre);
        d->setPosition(seat.x, seat.y);
        // The seat index is captured by value, so each dragon reports its own element.
        listen(*d, ek::events::kTouch, [this, i](ek::Event& e) {
            if (static_cast<ek::TouchEvent&>(e).phase() == ek::TouchPhase::Began)
                onDragonTouched(i);
        });
        _dragons.push_back(d);
        addChild(d);
    }

    _elementFrames = frames("Element_");
    _elementLogo =
        std::make_shared<ek::Image>(_elementFrames.empty() ? nullptr : _elementFrames[0]);
    _elementLogo->setName("ElementLogo");
    pivoted(_elementLogo, kCentre);
    _elementLogo->setPosition(kSignX, kSignY);
    _elementLogo->setVisible(false);
    addChild(decoration(_elementLogo));

    // This first pick is never shown: setupElement always chooses a different one, and it only
    // serves as the previous element.
    _elementFrame = randomInt(5);
    setupElement();
    _elementLogo->setVisible(true);
}

void GamePlayS02L09::onFirstTouch(ek::TouchEvent&) {
    _gameStatus = Status::Playing;
    _touchAble = true;
}

void GamePlayS02L09::setupElement() {
    _touchAble = true;
    // Also runs once while the level is being built, so the count starts at 1 and reaches 10 after
    // nine right taps.
    ++_currentPoints;
    // The last flight left the sign on a dragon at half size, so it is put back before the next
    // element shows.
    _elementLogo->setPosition(kSignX, kSignY);
    _elementLogo->setScale(1);
    if (_currentPoints == _totalPoints) {
        _elementLogo->setVisible(false);
        _timer->stopTimer();
        endLevel({.complete = true});
        return;
    }
    // Never the same element twice in a row.
    int next = randomInt(5);
    while (next == _elementFrame) next = randomInt(5);
    _elementFrame = next;
    // Matching goes by _elementFrame, not by the picture; with no picture for that index the
    // texture is left unchanged.
    if (_elementFrame < int(_elementFrames.size()))
        _elementLogo->setTexture(_elementFrames[_elementFrame]);
}

void GamePlayS02L09::onDragonTouched(int element) {
    if (_gameStatus != Status::Playing || !_touchAble) return;
    // Blocks further taps during the flight; setupElement unlocks them after a right answer, and
    // after a wrong one they stay locked.
    _touchAble = false;
    const auto& seat = kRingSeats[element];
    const bool right = element == _elementFrame;
    if (right) playSound("magicalSweepSound");
    tweenTo(_elementLogo, kFlightFrames,
            {{ek::Prop::X, seat.x},
             {ek::Prop::Y, seat.y},
             {ek::Prop::ScaleX, 0.5f},
             {ek::Prop::ScaleY, 0.5f}},
            {.onComplete = [this, element, right] {
                if (!right) {
                    fail(element);
                    return;
                }
                auto d = _dragons[element];
                const float seatY = kRingSeats[element].y;
                // A hop still playing from its last right tap starts again.
                if (_hops[element]) _hops[element]->kill();
                // The yoyo returns to the height it started from, so starting anywhere but the
                // seat would leave the dragon displaced.
                d->setY(seatY);
                _hops[element] = tweenTo(d, 10, {{ek::Prop::Y, seatY - 20}},
                                         {.ease = ek::Ease::CubicOut, .repeat = 1, .yoyo = true});
                setupElement();
            }});
}

void GamePlayS02L09::fail(int element) {
    playSound("wrongChoiceSound");
    _gameStatus = Status::Finish;
    _timer->stopTimer();
    _timer->setText("FAILED !!");
    auto mark = addDecoration("XFailed", kRingSeats[element].x, kRingSeats[element].y, kCentre);
    // The mark fades out and back in, 20 frames in all, before the level ends as failed.
    tweenTo(mark, 10, {{ek::Prop::Alpha, 0}},
            {.repeat = 1, .yoyo = true, .onComplete = [this] { endLevel({.complete = false}); }});
}

}  // namespace emberkin
