/*
 * Moves one fruit at a time through a small state machine. A permitted tap turns a hanging fruit
 * into a falling one; from there it either meets the dragon and is drawn in, or lands and fades.
 * Both ends go through fruitDone(), which drops the picture and spawns the next fruit until the
 * place is used up. The per-frame update acts only while a fruit falls or is drawn in, and the
 * other states wait for a touch or a tween.
 */
#include "gameplay/stage3/GamePlayS03L01Fruits.h"

#include <cmath>

#include "assets/Assets.h"
#include "assets/HitTest.h"
#include "engine/Runtime.h"
#include "engine/TouchEvent.h"
#include "engine/Tween.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {
const char* const kAtlas = "GamePlay03Atlas";
constexpr float kHangY = 155;
constexpr float kSmallest = 0.8f;
}  // namespace

GamePlayS03L01Fruits::GamePlayS03L01Fruits(Links links, int position)
    : _links(std::move(links)), _position(position) {}

GamePlayS03L01Fruits::~GamePlayS03L01Fruits() = default;

float GamePlayS03L01Fruits::frictionOf(const std::string& kind) {
    if (kind == "Apple") return 0.92f;
    if (kind == "Orange") return 0.94f;
    if (kind == "Grape") return 0.96f;
    if (kind == "Banana") return 0.98f;
    return 1;
}

void GamePlayS03L01Fruits::onBuild() {
    spawn();
}

void GamePlayS03L01Fruits::onEnter() {
    onEnterFrame([this] { update(); });
}

void GamePlayS03L01Fruits::spawn() {
    _fruitName = _fruitArray[ek::rt().random().uniform(int(_fruitArray.size()))];
    // Places 0 to 4 hang at x 342, 492, 642, 792 and 942.
    const float x = 150.0f * _position + 342;
    _fruitImage = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Fruits_" + _fruitName));
    _fruitImage->setName("FruitImage");
    pivoted(_fruitImage, kTopCentre);
    _fruitImage->setPosition(x, kHangY);
    untouchable(_fruitImage);
    addChild(_fruitImage);
    // One touch area for every kind, its left edge on the fruit's.
    _fruitTouch = std::make_shared<ek::Image>(Assets::frame(kAtlas, "Fruits_Melon"));
    _fruitTouch->setName("FruitTouch");
    // With a fruit 60 wide at x 642, both left edges lie at 642 - 30 = 612, and a wider touch area
    // reaches further to the right only.
    _fruitTouch->setPivot(_fruitImage->width() / 2, 0);
    _fruitTouch->setPosition(x, kHangY);
    _fruitTouch->setAlpha(0);
    listen(*_fruitTouch, ek::events::kTouch, [this](ek::Event& e) { onTouch(e); });
    addChild(_fruitTouch);
    _vy = 0;
    _friction = 1;
    _mode = Mode::Hanging;
}

void GamePlayS03L01Fruits::onTouch(ek::Event& e) {
    if (static_cast<ek::TouchEvent&>(e).phase() != ek::TouchPhase::Began) return;
    if (_mode != Mode::Hanging || !_fruitTouch) return;
    if (!_links.canRelease || !_links.canRelease()) return;
    Assets::getSound("pop08Sound");
    _fruitTouch->removeFromParent();  // a fruit is tapped once
    _fruitTouch.reset();
    _friction = frictionOf(_fruitName);
    _mode = Mode::Falling;
}

void GamePlayS03L01Fruits::update() {
    if (_mode == Mode::Falling)
        fall();
    else if (_mode == Mode::DrawingIn)
        drawIn();
}

void GamePlayS03L01Fruits::fall() {
    // Damping sets a top speed of gravity / (1 - friction): 0.59 / 0.08 = 7.375 a frame for an
    // Apple, 0.59 / 0.02 = 29.5 for a Banana. A Melon has friction 1 and keeps gaining speed.
    _vy = _vy * _friction + _gravity;
    const float h = _fruitImage->height();
    // The pivot is at the top, so y + h is the lower edge. Testing the step before taking it keeps
    // the fruit from sinking past the ground: at y 635, height 60 and speed 7, 702 exceeds 700 and
    // y becomes 640.
    if (_fruitImage->y() + _vy + h > kGround) {
        _vy = 0;
        _fruitImage->setY(kGround - h);
        _mode = Mode::Resting;
        Assets::getSound("groundWoodSound");
        tweenTo(_fruitImage, 30, {{ek::Prop::Alpha, 0}}, {.onComplete = [this] { fruitDone(); }});
    } else {
        _fruitImage->setY(_fruitImage->y() + _vy);
    }
    // The test also runs in the landing frame. The fade must then be killed, as its completion
    // would remove the picture that drawIn() still needs.
    auto dragon = _links.dragon.lock();
    if (dragon && HitTest::simpleHitTestObject(*_fruitImage, *dragon)) {
        // Caught as it landed: the catch wins over the fade.
        ek::tweens().killTweensOf(_fruitImage.get());
        _fruitImage->setAlpha(1);
        _vy = 0;
        _mode = Mode::DrawingIn;
        if (_links.onCatch) _links.onCatch();
    }
}

void GamePlayS03L01Fruits::drawIn() {
    // Two steps of 0.1 take the scale from 1 to 0.8; the small tolerance keeps a rounding error
    // from causing a third.
    if (_fruitImage->scaleX() > kSmallest + 1e-4f || _fruitImage->scaleY() > kSmallest + 1e-4f) {
        _fruitImage->setScaleX(_fruitImage->scaleX() - 0.1f);
        _fruitImage->setScaleY(_fruitImage->scaleY() - 0.1f);
    }
    auto dragon = _links.dragon.lock();
    if (!dragon) return;
    // The goal lies 100 below the dragon's position and is worked out anew each frame, since the
    // dragon moves. A gap of 100 by 100 closes by 25 across and 15 down in one frame; under 25 in
    // all, the fruit counts as bagged.
    vx = dragon->x() - _fruitImage->x();
    vy = dragon->y() - _fruitImage->y() + 100;
    distance = std::sqrt(vx * vx + vy * vy);
    if (distance >= 25) {
        _fruitImage->setX(_fruitImage->x() + vx / 4);
        _fruitImage->setY(_fruitImage->y() + vy * 0.15f);
        return;
    }
    if (_links.onInBag) _links.onInBag();
    fruitDone();
}

void GamePlayS03L01Fruits::fruitDone() {
    removeChild(_fruitImage.get());
    _fruitImage.reset();
    _mode = Mode::Gone;
    // The first fruit raises the count to 1 and a second spawns; the next raises it to 2 and the
    // place stays Gone, with no picture left to use.
    ++_currentSpawn;
    if (_currentSpawn < _maxSpawn) spawn();
}

}  // namespace emberkin
