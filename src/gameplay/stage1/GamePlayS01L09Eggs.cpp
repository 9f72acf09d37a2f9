/*
 * Takes one egg through four calls of startHatch, with _eggCondition holding the number of stages
 * done. The first three calls show the crack that is due and start a one-shot timer whose tick
 * calls startHatch again; the fourth asks the level through mayHatch and, on a yes, calls hatch.
 * The constructor stacks all four pictures at once and later steps just switch their visibility,
 * so hatched() and crushed() are read off the pictures. checkHatchEgg goes by _eggTouchAble, which
 * hatch sets.
 */
#include "gameplay/stage1/GamePlayS01L09Eggs.h"

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
constexpr const char* kAtlas = "GamePlay01Atlas";
constexpr float kScale = 1.5f;

struct Offsets {
    const char* color;
    float crackX, crackY, hatchX, hatchY, crushX, crushY;
};
// Top left corners, in the egg's own space, that lay each picture over the egg.
constexpr Offsets kOffsets[5] = {
    {"Egg_Red", -27, -49.5f, -63, -39, -64, -29},
    {"Egg_Blue", -27, -43.5f, -66, -52.5f, -66, -33},
    {"Egg_Green", -27, -54, -64.5f, -54, -65, -36},
    {"Egg_Brown", -27, -51, -67.5f, -57, -67, -39},
    {"Egg_Black", -30, -48, -64.5f, -43.5f, -65, -44},
};

// An unlisted name falls back to the first entry, red. The reference points into a static table,
// so it stays valid after the call.
const Offsets& offsetsOf(const std::string& color) {
    for (const auto& o : kOffsets)
        if (color == o.color) return o;
    return kOffsets[0];
}

// Delays of the schedule, drawn as the stage before the draw: at least `base`
// and below base + span milliseconds.
struct Delay {
    int span, base;
};
constexpr Delay kDelays[3] = {{2000, 3000}, {3000, 2000}, {4000, 1000}};
}  // namespace

GamePlayS01L09Eggs::GamePlayS01L09Eggs(Links links, const std::string& color)
    : _links(std::move(links)), _color(color) {
    // An unknown colour is drawn as the red egg.
    const Offsets& o = offsetsOf(_color);
    // The corrected name must be in place before the frame names below are built from it; color()
    // then reports it too.
    if (_color != o.color) _color = o.color;

    _eggBase = std::make_shared<ek::Image>(Assets::frame(kAtlas, _color));
    pivoted(_eggBase, kCentre);
    _eggBase->setScale(kScale);
    addChild(_eggBase);

    _eggCrack =
        std::make_shared<ek::FrameAnimation>(Assets::frames(kAtlas, "Crack_Egg_Small_"), 60);
    _eggCrack->setLoop(false);
    // Held still, because startHatch picks the crack frame by hand.
    _eggCrack->stop();
    _eggCrack->setScale(kScale);
    _eggCrack->setPosition(o.crackX, o.crackY);
    _eggCrack->setVisible(false);
    addChild(_eggCrack);

    _eggHatch = std::make_shared<ek::Image>(Assets::frame(kAtlas, _color + "_Hatch"));
    _eggHatch->setScale(kScale);
    _eggHatch->setPosition(o.hatchX, o.hatchY);
    _eggHatch->setVisible(false);
    addChild(_eggHatch);

    _eggCrush = std::make_shared<ek::Image>(Assets::frame(kAtlas, _color + "_Crushed"));
    _eggCrush->setScale(kScale);
    _eggCrush->setPosition(o.crushX, o.crushY);
    _eggCrush->setVisible(false);
    addChild(_eggCrush);
}

void GamePlayS01L09Eggs::onLeave() {
    stopTimer();
}

void GamePlayS01L09Eggs::startHatch() {
    switch (_eggCondition) {
        case 0:
            break;
        case 1:
            Assets::getSound("eggSplatSound");
            _eggCrack->setCurrentFrame(0);
            _eggCrack->setVisible(true);
            break;
        case 2:
            Assets::getSound("eggSplatSound");
            _eggCrack->setCurrentFrame(1);
            break;
        default:
            if (_links.mayHatch && _links.mayHatch()) hatch();
            return;
    }
    // The stage before the increment picks the delay; the default case has returned, so the index
    // is 0 to 2. The waits are 3000 to 4999, 2000 to 4999 and 1000 to 4999 ms, so an egg is due 6
    // to 15 seconds after the first call.
    const Delay& d = kDelays[_eggCondition];
    ++_eggCondition;
    _rand = ek::rt().random().uniform(d.span) + d.base;
    _myTimer = makeTimer(_rand, 1);
    _myTimer->onTimer = [this] { startHatch(); };
    _myTimer->start();
}

void GamePlayS01L09Eggs::hatch() {
    Assets::getSound("eggHatchSound");
    _eggTouchAble = true;
    _eggBase->setVisible(false);
    _eggCrack->setVisible(false);
    _eggHatch->setVisible(true);
    // Told last, when hatched() already answers true.
    if (_links.onHatch) _links.onHatch();
}

bool GamePlayS01L09Eggs::checkHatchEgg() {
    if (_eggTouchAble) return true;
    crush();
    return false;
}

void GamePlayS01L09Eggs::crush() {
    Assets::getSound("eggHatchSound");
    _eggBase->setVisible(false);
    _eggCrack->setVisible(false);
    _eggHatch->setVisible(false);
    _eggCrush->setVisible(true);
}

// May be called with no delay running, or twice in a row.
void GamePlayS01L09Eggs::stopTimer() {
    if (_myTimer) _myTimer->stop();
    _myTimer.reset();
}

}  // namespace emberkin
