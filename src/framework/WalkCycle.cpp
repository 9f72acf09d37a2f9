/*
 * Plays one step of a dragon as a chain of one-shot animations, tweens and, for the brown one, a
 * timer. onBuild makes the animations for the colour, onEnter makes the walker ready, and
 * onClicked starts a step; from there complete events lead from one animation to the next until
 * the last one calls stepDone. The flags _dragonClicked and _stepping keep steps from overlapping.
 * Hops and slides move the walker by tween, while burrowing and vanishing shift its x in one go
 * with the body hidden.
 */
#include "framework/WalkCycle.h"

#include <algorithm>
#include <utility>

#include "assets/Assets.h"
#include "engine/Runtime.h"
#include "framework/Pictures.h"

namespace emberkin {

namespace {

// Burrowing and vanishing carry the dragon this far, whatever its speed.
constexpr float kJumpDistance = 200;
// Hops, slides and loops carry it this far per unit of speed.
constexpr float kStepDistance = 60;
constexpr float kHopHeight = 30;
constexpr double kBurrowEffectDelayMs = 400;

// Times go to frames 0, 1, 2 and so on in list order; frames past the end of the list keep the
// duration they had.
void setDurations(ek::FrameAnimation& anim, std::initializer_list<float> seconds) {
    int i = 0;
    for (float s : seconds) anim.setFrameDuration(i++, s);
}

}  // namespace

// The lambda holds its own copy of the atlas name, and the frames are looked up when the walker is
// built, not here.
WalkCycle::WalkCycle(const std::string& color, const std::string& atlas, unsigned int speed)
    : WalkCycle(color, atlas, speed,
                [atlas](const std::string& prefix) { return Assets::frames(atlas, prefix); }) {}

WalkCycle::WalkCycle(const std::string& color, const std::string& atlas, unsigned int speed,
                     FrameSource frames)
    : _dragonColor(color), _dragonAtlas(atlas), _dragonSpeed(speed), _frames(std::move(frames)) {
    if (color == "blue") {
        _kind = Kind::Blue;
    } else if (color == "green") {
        _kind = Kind::Green;
    } else if (color == "brown") {
        _kind = Kind::Brown;
    } else if (color == "black") {
        _kind = Kind::Black;
    } else {
        // The stored name changes too, so dragonColor() reports "red" for a colour such as "pink".
        _kind = Kind::Red;
        _dragonColor = "red";
    }
    // Calling an empty std::function would throw in build(). This one yields no frames, and
    // startOnce ends such an animation at once.
    if (!_frames) _frames = [](const std::string&) { return std::vector<ek::TexturePtr>{}; };
    setName("WalkCycle");
}

void WalkCycle::onBuild() {
    build();
}

void WalkCycle::onEnter() {
    // Red, blue and green have only the body, so the other three pointers are null for them.
    for (auto* a : {&_dragonMC, &_dragonMC2, &_firstEffect, &_secondEffect})
        if (*a) addAnimation(*a);
    restPose();
    _stepping = false;
    _dragonClicked = true;
}

void WalkCycle::onLeave() {
    // A step cut short by the removal is abandoned (its timer, tweens and
    // animations stop with the scope), and a later return to the stage starts
    // from rest, on the ground.
    if (_stepping) setY(_groundY);
    restPose();
    _stepping = false;
    _dragonClicked = false;
}

void WalkCycle::build() {
    switch (_kind) {
        case Kind::Red:
            buildRed();
            break;
        case Kind::Blue:
            buildBlueOrGreen("Dragon_Blue_Slide_Cut_");
            break;
        case Kind::Green:
            buildBlueOrGreen("Dragon_Green_Loop_Cut_");
            break;
        case Kind::Brown:
            buildBrown();
            break;
        case Kind::Black:
            buildBlack();
            break;
    }
    _dragonMC->setName("DragonBody");
}

// The result is held still until startOnce plays it. It must not loop: the complete event at the
// end of a single run is what drives a step on.
ek::FrameAnimationPtr WalkCycle::makeAnimation(std::vector<ek::TexturePtr> frames, float fps,
                                               bool shown) {
    auto anim = std::make_shared<ek::FrameAnimation>(std::move(frames), fps);
    anim->setLoop(false);
    anim->stop();
    pivoted(anim, kCentre);
    anim->setVisible(shown);
    return anim;
}

void WalkCycle::onComplete(const ek::FrameAnimationPtr& anim, std::function<void()> fn) {
    anim->addEventListener(ek::events::kComplete, [fn = std::move(fn)](ek::Event&) { fn(); });
}

void WalkCycle::buildRed() {
    _dragonMC = makeAnimation(_frames("Dragon_Red_Jump_Cut_"), 60, true);
    // The times add up to 0.5 s, the moment the red tweens in onClicked end. Change one side and
    // the other must follow, or the walker is ready while still moving.
    setDurations(*_dragonMC, {0.05f, 0.25f, 0.2f});
    addChild(_dragonMC);
    onComplete(_dragonMC, [this] {
        rest(_dragonMC, true);
        stepDone();
    });
}

void WalkCycle::buildBlueOrGreen(const std::string& prefix) {
    _dragonMC = makeAnimation(_frames(prefix), 60, true);
    // Again 0.5 s in total, matching the 0.1 s delay and 0.4 s slide in onClicked.
    setDurations(*_dragonMC, {0.05f, 0.05f, 0.3f, 0.1f});
    addChild(_dragonMC);
    onComplete(_dragonMC, [this] {
        rest(_dragonMC, true);
        stepDone();
    });
}

void WalkCycle::buildBrown() {
    auto body = _frames("Dragon_Brown_Burrow_Cut_");
    _dragonMC = makeAnimation(body, 60, true);
    setDurations(*_dragonMC, {0.02f, 0.08f, 0.3f, 0.1f, 0.1f});

    // Coming up is the burrowing played backwards, from the fifth frame down.
    std::vector<ek::TexturePtr> up;
    // Testing before decrementing keeps the unsigned index from wrapping. Five or more frames give
    // 4, 3, 2, 1, 0; three give 2, 1, 0; none give an empty list.
    for (std::size_t i = std::min<std::size_t>(body.size(), 5); i-- > 0;) up.push_back(body[i]);
    _dragonMC2 = makeAnimation(up, 60, false);
    setDurations(*_dragonMC2, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f});

    auto ground = _frames("Dragon_Brown_Burrow_Ground_");
    _firstEffect = makeAnimation(ground, 60, false);
    _secondEffect = makeAnimation(ground, 60, false);
    for (auto* fx : {&_firstEffect, &_secondEffect}) {
        setDurations(**fx, {0.1f, 0.1f, 0.1f, 0.1f});
        (*fx)->setPosition(20, 40);
    }

    addChild(_dragonMC);
    addChild(_firstEffect);
    addChild(_dragonMC2);
    addChild(_secondEffect);

    // Timer and body start together in onClicked. By the frame times above, the ground effect runs
    // from 0.4 s to 0.8 s, then x shifts and coming up takes 0.5 s, so a step lasts about 1.3 s.
    _myTimer = makeTimer(kBurrowEffectDelayMs, 1);
    _myTimer->onTimer = [this] { startOnce(_firstEffect); };

    onComplete(_dragonMC, [this] { rest(_dragonMC, false); });
    onComplete(_firstEffect, [this] {
        rest(_firstEffect, false);
        // The direction is read now: a turn made while underground counts.
        setX(x() + forward() * kJumpDistance);
        startOnce(_dragonMC2);
        startOnce(_secondEffect);
    });
    onComplete(_secondEffect, [this] { rest(_secondEffect, false); });
    // The step ends with the dragon's picture, whose 0.5 s outlast the 0.4 s of the second effect.
    onComplete(_dragonMC2, [this] {
        rest(_dragonMC2, false);
        rest(_dragonMC, true);
        stepDone();
    });
}

void WalkCycle::buildBlack() {
    auto body = _frames("Dragon_Black_Poof_Cut_");
    _dragonMC = makeAnimation(body, 60, true);

    // Coming back: the body without its third frame, led by the third and
    // then the first frame. With too few frames it simply plays the body.
    std::vector<ek::TexturePtr> back = body;
    if (back.size() >= 3) {
        // With body frames 0 1 2 3 4 the erase leaves 0 1 3 4 and the two writes make it 2 0 3 4,
        // so frame 1 is not shown on the way back.
        back.erase(back.begin() + 2);
        back[0] = body[2];
        back[1] = body[0];
    }
    _dragonMC2 = makeAnimation(back, 60, false);

    // The first puff runs its opening backwards (the smoke gathers), the
    // second runs forwards (the smoke clears).
    auto puff = _frames("Black_Smoke_Puff_");
    auto gather = puff;
    // Frames 0 1 2 3 4 5 become 3 2 1 0 4 5. The minimum keeps the end iterator in range when
    // there are fewer than four.
    std::reverse(gather.begin(), gather.begin() + std::min<std::size_t>(gather.size(), 4));
    _firstEffect = makeAnimation(gather, 20, false);
    _secondEffect = makeAnimation(puff, 20, false);

    addChild(_dragonMC);
    addChild(_firstEffect);
    addChild(_secondEffect);
    addChild(_dragonMC2);

    // Here the parts run strictly in turn: body, gathering smoke, shift in x, clearing smoke,
    // returning body.
    onComplete(_dragonMC, [this] {
        rest(_dragonMC, false);
        startOnce(_firstEffect);
    });
    onComplete(_firstEffect, [this] {
        rest(_firstEffect, false);
        setX(x() + forward() * kJumpDistance);
        startOnce(_secondEffect);
    });
    onComplete(_secondEffect, [this] {
        rest(_secondEffect, false);
        startOnce(_dragonMC2);
    });
    onComplete(_dragonMC2, [this] {
        rest(_dragonMC2, false);
        rest(_dragonMC, true);
        stepDone();
    });
}

// Null is accepted so that restPose can treat each colour alike.
void WalkCycle::rest(const ek::FrameAnimationPtr& anim, bool shown) {
    if (!anim) return;
    anim->stop();
    anim->setVisible(shown);
}

void WalkCycle::startOnce(const ek::FrameAnimationPtr& anim) {
    if (!anim) return;
    anim->stop();
    anim->setVisible(true);
    anim->play();
    // Without frames it would never end, and the walker would never be ready
    // again: such an animation ends at once.
    if (anim->numFrames() == 0) {
        anim->pause();
        anim->dispatchEventWith(ek::events::kComplete);
    }
}

void WalkCycle::restPose() {
    // The brown step tweens the body's own y, so a step cut short can leave it away from 0.
    if (_dragonMC) _dragonMC->setY(0);
    rest(_dragonMC, true);
    rest(_dragonMC2, false);
    rest(_firstEffect, false);
    rest(_secondEffect, false);
}

void WalkCycle::stepDone() {
    // A completion that arrives with no step under way must not make the walker ready.
    if (!_stepping) return;
    _stepping = false;
    // Only a walker on the stage takes steps.
    _dragonClicked = isOnStage();
}

void WalkCycle::onClicked() {
    // _dragonClicked is public and can be set from outside, so _stepping is checked as well.
    if (!_dragonClicked || _stepping) return;
    // Indexed by Kind, so the order must match the enum.
    static constexpr const char* kSounds[] = {"dragonWalkRedSound", "dragonWalkBlueSound",
                                              "dragonWalkGreenSound", "dragonWalkBrownSound",
                                              "dragonWalkBlackSound"};
    Assets::getSound(kSounds[static_cast<int>(_kind)]);
    // Both flags are set before anything starts: an animation without frames completes inside
    // startOnce, and stepDone does nothing unless _stepping is already true.
    _dragonClicked = false;
    _stepping = true;
    _groundY = y();

    auto self = sharedAs<ek::DisplayObject>();
    // Reversed at speed 2 this is -1 * 60 * 2 = -120. Brown and black leave it unused and go
    // kJumpDistance at any speed.
    const float step = forward() * kStepDistance * float(_dragonSpeed);
    switch (_kind) {
        case Kind::Red:
            // Waits out the first two frames (0.3 s), then takes 0.1 s up and 0.1 s down. The x
            // tween covers the same 0.2 s, so the dragon lands as it arrives.
            tweenTo(self, 0.1f, {{ek::Prop::Y, y() - kHopHeight}},
                    {.ease = ek::Ease::CubicOut,
                     .delay = 0.3f,
                     .repeat = 1,
                     .yoyo = true,
                     .useSeconds = true});
            tweenTo(self, 0.2f, {{ek::Prop::X, x() + step}},
                    {.ease = ek::Ease::Linear, .delay = 0.3f, .useSeconds = true});
            startOnce(_dragonMC);
            break;
        case Kind::Blue:
        case Kind::Green:
            tweenTo(self, 0.4f, {{ek::Prop::X, x() + step}},
                    {.ease = ek::Ease::CubicOut, .delay = 0.1f, .useSeconds = true});
            startOnce(_dragonMC);
            break;
        case Kind::Brown:
            // The body dips in the ground; the walker itself stays put until
            // it comes up further on.
            tweenTo(_dragonMC, 0.15f, {{ek::Prop::Y, _dragonMC->y() - kHopHeight}},
                    {.ease = ek::Ease::CubicOut,
                     .delay = 0.1f,
                     .repeat = 1,
                     .yoyo = true,
                     .useSeconds = true});
            // The same one-shot timer serves each step, so it is reset before it starts.
            _myTimer->reset();
            _myTimer->start();
            startOnce(_dragonMC);
            break;
        case Kind::Black:
            startOnce(_dragonMC);
            break;
    }
}

// A hop or slide under way keeps the target fixed when it began; a burrow or vanishing reads the
// direction at its shift and can still turn.
void WalkCycle::doReverse() {
    _dragonReverse = !_dragonReverse;
    setScaleX(-scaleX());
}

}  // namespace emberkin
