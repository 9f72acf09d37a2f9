/*
 * Steps through a memory game with one-shot timers. startShuffle(), afterPeek() and afterHidden()
 * form one round; after kShuffles rounds askQuestion() shows the board and then opens the bushes
 * to touch. A right answer goes through checkDragon() to afterAnswer(), which starts the next
 * question or ends the level. _bushTouchAble is true only while an answer is awaited, and the
 * clock is resumed and paused along with it.
 */
#include "gameplay/stage3/GamePlayS03L09.h"

#include "engine/IntervalTimer.h"
#include "framework/TimerClass.h"
#include "gameplay/stage3/GamePlayS03L09Board.h"

namespace emberkin {

const std::array<ek::Point, GamePlayS03L09::kSlots>& GamePlayS03L09::bushPosition() {
    static const std::array<ek::Point, kSlots> kSlotsXY{
        {{200, 170}, {500, 170}, {800, 170}, {200, 420}, {500, 420}, {800, 420}}};
    return kSlotsXY;
}

// A bush keeps its colour and name for life; shuffling reorders _dragonPosition, and this lookup
// finds the bush to move to each slot.
std::shared_ptr<GamePlayS03L09Bushes> GamePlayS03L09::bushOf(DragonColor color) const {
    return std::dynamic_pointer_cast<GamePlayS03L09Bushes>(
        getChildByName(std::string("bush_") + colorName(color)));
}

void GamePlayS03L09::startGame() {
    addTimerCounter();
    for (int i = 0; i < kSlots; ++i) {
        _bush = std::make_shared<GamePlayS03L09Bushes>(
            _dragonPosition[i], [this](DragonColor color) { return checkDragon(color); });
        _bush->setPosition(bushPosition()[i].x, bushPosition()[i].y);
        // The listener lives on the bush, so it holds the bush weakly to avoid a cycle.
        std::weak_ptr<GamePlayS03L09Bushes> weak = _bush;
        listen(*_bush, ek::events::kTouch, [this, weak](ek::Event& e) {
            auto& te = static_cast<ek::TouchEvent&>(e);
            if (te.phase() != ek::TouchPhase::Ended || !_bushTouchAble) return;
            if (auto b = weak.lock()) {
                _mcHolder = b;
                b->openBushes();
            }
        });
        addChild(_bush);
    }
    _bushTouchAble = false;
    _dragonShow = 0;
    _dragonQuestion = 0;
}

void GamePlayS03L09::onFirstTouch(ek::TouchEvent&) {
    _timer->setTextGo();
    startShuffle();
}

// Each call replaces _myTimer, as the chain has just one pending step at a time.
void GamePlayS03L09::wait(double ms, void (GamePlayS03L09::*next)()) {
    _myTimer = makeTimer(ms, 1);
    _myTimer->onTimer = [this, next] { (this->*next)(); };
    _myTimer->start();
}

void GamePlayS03L09::startShuffle() {
    shuffleSlots(_dragonPosition, [](int n) { return randomInt(n); });
    for (int i = 0; i < kSlots; ++i) {
        if (auto b = bushOf(_dragonPosition[i])) {
            b->setPosition(bushPosition()[i].x, bushPosition()[i].y);
            b->showDragon(30);
        }
    }
    // _dragonQuestion is 0, 1 or 2 here, giving 2000, 1500 or 500 ms. It rises only in
    // askQuestion(), and no shuffle follows the third question, so the index stays in range.
    wait(_dragonWait[_dragonQuestion], &GamePlayS03L09::afterPeek);
}

void GamePlayS03L09::afterPeek() {
    for (const auto& color : _dragonPosition)
        if (auto b = bushOf(color)) b->hideDragon(30);
    wait(kHiddenMs, &GamePlayS03L09::afterHidden);
}

void GamePlayS03L09::afterHidden() {
    // Counts first: rounds one and two shuffle again, the third asks.
    if (++_dragonShow == kShuffles)
        askQuestion();
    else
        startShuffle();
}

void GamePlayS03L09::askQuestion() {
    // The empty bush is never asked for: draw again until a dragon comes up.
    do {
        // Five of the six slots hold dragons, so the loop seldom needs a second draw.
        _dragonColor = _dragonPosition[randomInt(kSlots)];
    } while (_dragonColor == DragonColor::Empty);
    ++_dragonQuestion;
    _board = std::make_shared<GamePlayS03L09Board>(_dragonColor);
    _board->setPosition(512, -100);
    addChild(decoration(_board));
    tweenTo(_board, 30, {{ek::Prop::Y, 384}});
    std::weak_ptr<GamePlayS03L09Board> weak = _board;
    // Both tweens start together: the board lands at 30, rests until 60 and has faded out at 70.
    tweenTo(_board, 10, {{ek::Prop::Alpha, 0}}, {.delay = 60, .onComplete = [this, weak] {
                                                     if (auto b = weak.lock())
                                                         b->removeFromParent();
                                                     // Drops the member only if it still points to this
                                                     // board.
                                                     if (_board == weak.lock()) _board = nullptr;
                                                     _timer->setTextGo();
                                                     // The clock and the touches start together, so
                                                     // watching the shuffle and the board costs no time.
                                                     _timer->resumeTimer();
                                                     _bushTouchAble = true;
                                                 }});
}

bool GamePlayS03L09::checkDragon(DragonColor color) {
    // A wrong bush leaves the clock running and the others open to touch, so the player pays in
    // time and tries again.
    if (color != _dragonColor) return false;
    _bushTouchAble = false;
    _timer->pauseTimer();
    wait(kAnswerMs, &GamePlayS03L09::afterAnswer);
    return true;
}

void GamePlayS03L09::afterAnswer() {
    if (_dragonQuestion == kQuestions) {
        // The clock stays paused: its count is the sum of the three answers.
        endLevel({.complete = true});
        return;
    }
    // Closing makes the opened bushes clickable again; without it they would ignore taps in the
    // next question.
    for (const auto& color : _dragonPosition)
        if (auto b = bushOf(color)) b->closeBushes();
    _dragonShow = 0;
    startShuffle();
}

}  // namespace emberkin
