/*
 * Keeps one dragon's sleepiness score and turns it into eyes, balloons and reports to the level.
 * While the dragon is awake, a per-frame update lowers the score, picks the eye picture and
 * reports; at the threshold that update stops itself and hands over to two timers, one for
 * balloons and one for waking. Waking starts the update again. Both timers are made in onEnter()
 * before the first update, because falling asleep uses them unchecked.
 */
#include "gameplay/stage2/GamePlayS02L10Dragons.h"

#include <algorithm>

#include "assets/Assets.h"
#include "framework/Pictures.h"
#include "gameplay/stage2/GamePlayS02L10TextZ.h"

namespace emberkin {

namespace {
struct Eyes {
    HillDragon color;
    const char* strip;
    float x, y;  // from the dragon's centre
};
constexpr Eyes kEyes[] = {
    {HillDragon::Red, "Dragon_Eye_Red_", 18, -17.5f},
    {HillDragon::Blue, "Dragon_Eye_Blue_", 19, -24},
    {HillDragon::Green, "Dragon_Eye_Green_", 8.5f, -0.5f},
    {HillDragon::Brown, "Dragon_Eye_Brown_", 22, -11},
    {HillDragon::Black, "Dragon_Eye_Black_", 15, -16.5f},
};

// Finds a colour's row in either table, falling back to the first row. The result refers into the
// table itself, not to a copy.
template <class Table>
const auto& entryOf(const Table& table, HillDragon color) {
    for (const auto& e : table)
        if (e.color == color) return e;
    return table[0];
}
}  // namespace

GamePlayS02L10Dragons::GamePlayS02L10Dragons(HillDragon color, StatusReport onStatus)
    : _color(color), _onStatus(std::move(onStatus)) {
    const Eyes& look = entryOf(kEyes, _color);
    _dragonBody = std::make_shared<ek::Image>(
        Assets::frame("DragonWalkCycleAtlas", entryOf(kRingSeats, _color).body));
    pivoted(_dragonBody, kCentre);
    addChild(_dragonBody);

    _eyeFrames = Assets::frames("GamePlay02Atlas", look.strip);
    _dragonEyes = std::make_shared<ek::Image>(_eyeFrames.empty() ? nullptr : _eyeFrames[0]);
    pivoted(_dragonEyes, kCentre);
    _dragonEyes->setPosition(look.x, look.y);
    // The eyes never take touches.
    untouchable(_dragonEyes);
    _dragonEyes->setVisible(false);
    addChild(_dragonEyes);
}

GamePlayS02L10Dragons::~GamePlayS02L10Dragons() = default;

// The limits are inclusive: 99 hides the eyes, 100 shows frame 1, and 999 still shows frame 3.
int GamePlayS02L10Dragons::eyeFrameFor(int pointSleep) {
    if (pointSleep >= kAsleep) return 4;
    if (pointSleep >= 600) return 3;
    if (pointSleep >= 300) return 2;
    if (pointSleep >= 100) return 1;
    return 0;
}

void GamePlayS02L10Dragons::onEnter() {
    _myTimerZ1 = makeTimer(1000);
    _myTimerZ1->onTimer = [this] { addBalloon(); };
    _myTimerZ2 = makeTimer(5000, 1);
    _myTimerZ2->onTimer = [this] { wake(); };
    startUpdate();
}

void GamePlayS02L10Dragons::onLeave() {
    // The scope stops the update and both timers; a dragon is never added again.
    _removed = true;
    _updating = false;
}

void GamePlayS02L10Dragons::startUpdate() {
    // Without the _updating check a second call would register update() again; _removed stops a
    // late wake from restarting a dragon that has left.
    if (_updating || _removed) return;
    onEnterFrame([this] { update(); });
    _updating = true;
}

void GamePlayS02L10Dragons::stopUpdate() {
    stopEnterFrame();
    _updating = false;
}

void GamePlayS02L10Dragons::addSleepPoint() {
    if (!_dragonSleep) _pointSleep += kRubPoints;
}

void GamePlayS02L10Dragons::forceStop() {
    stopUpdate();
    if (_myTimerZ2) _myTimerZ2->stop();
}

void GamePlayS02L10Dragons::update() {
    // The loss comes before the test, so a score of exactly 1000 drops to 999 and the dragon stays
    // awake. With a rub in each frame the score gains 9 a frame and passes the limit at 9 * 112 =
    // 1008.
    _pointSleep = std::max(0, _pointSleep - 1);
    if (_pointSleep >= kAsleep) {
        stopUpdate();
        _dragonSleep = true;
        showEyes(4);
        addBalloon();
        _myTimerZ1->reset();
        _myTimerZ1->start();
        _myTimerZ2->reset();
        _myTimerZ2->start();
        // Last: reporting the fifth sleeper ends play and stops every dragon.
        if (_onStatus) _onStatus(_color, true);
        return;
    }
    if (_onStatus) _onStatus(_color, false);
    showEyes(eyeFrameFor(_pointSleep));
}

void GamePlayS02L10Dragons::showEyes(int frame) {
    _eyeFrame = frame;
    if (frame <= 0 || _eyeFrames.empty()) {
        _dragonEyes->setVisible(false);
        return;
    }
    // Frames count from 1, the list from 0. With only 3 pictures, frame 4 gives index min(4, 3) -
    // 1 = 2, the last one.
    _dragonEyes->setTexture(_eyeFrames[std::min<std::size_t>(frame, _eyeFrames.size()) - 1]);
    _dragonEyes->setVisible(true);
}

void GamePlayS02L10Dragons::addBalloon() {
    if (_removed) return;
    _zText = std::make_shared<GamePlayS02L10TextZ>();
    _zText->setPosition(0, -50);
    addChild(_zText);
}

void GamePlayS02L10Dragons::wake() {
    _myTimerZ1->stop();
    _myTimerZ2->stop();
    // The level learns of the waking from the next update(), which without a rub lowers 990 to 989
    // and reports false.
    _pointSleep = kWakePoints;
    _dragonSleep = false;
    startUpdate();
}

}  // namespace emberkin
