/*
 * Builds a five-piece model, hides it in an eight-piece column and judges the column after three
 * pieces are thrown away. The orders differ: _totemBaseArray, _totemTargetArray and _pieces run
 * bottom to top, _totemTempArray top to bottom. A piece released far enough aside goes from
 * onPieceTouch() to removeTotem(), which keeps the target and temp arrays in step, while _pieces
 * keeps all eight images so that its indices stay fixed. The third removal calls compareTotems()
 * and ends the level.
 */
#include "gameplay/stage3/GamePlayS03L06.h"

#include <algorithm>
#include <cmath>

#include "framework/Pictures.h"
#include "framework/TimerClass.h"

namespace emberkin {

namespace {
constexpr int kTallPieces = 8;
constexpr int kModelPieces = 5;
constexpr float kModelX = 485;
constexpr float kModelTop = 380;
constexpr float kModelStep = 35;
constexpr float kReach = 100;  // how far off the column a released piece is thrown away
}  // namespace

bool GamePlayS03L06::totemsMatch(const std::vector<std::string>& target,
                                 const std::vector<std::string>& base) {
    // std::equal reads five names from both lists, so shorter ones must be refused first. The
    // names are picture names: either of two equal pieces may go if the order left is right.
    if (target.size() < kModelPieces || base.size() < kModelPieces) return false;
    return std::equal(base.begin(), base.begin() + kModelPieces, target.begin());
}

std::shared_ptr<ek::Image> GamePlayS03L06::pieceFromBottom(int t) const {
    const int n = int(_totemTempArray.size());
    if (t < 0 || t >= n) return nullptr;
    // The temp list is top first. With eight pieces t = 0 reads index 7, Totem_0; once that is
    // gone, index 6 of seven gives Totem_1.
    const std::string& name = _totemTempArray[n - 1 - t];
    for (const auto& p : _pieces)
        if (p->name() == name) return p;
    return nullptr;
}

void GamePlayS03L06::buildTotems() {
    for (int i = 0; i < kModelPieces; ++i) {
        const int j = randomInt(kModelPieces);
        std::swap(_totemBaseArray[i], _totemBaseArray[j]);
    }
    _totemTargetArray = _totemBaseArray;
    for (int i = 0; i < kTallPieces - kModelPieces; ++i) {
        const double n = double(_totemTargetArray.size());
        // Rounded, halves upwards: the ends are half as likely as the gaps between.
        const int k = int(std::floor(n * randomReal() + 0.5));
        // k may equal the size, which appends on top. With five pieces a draw of 0.05 gives 0, 0.5
        // gives 3 and 0.95 gives 5. Taking the inserted copies out again leaves the model, so a
        // solution exists.
        _totemTargetArray.insert(_totemTargetArray.begin() + k, _totemBaseArray[i]);
    }
}

void GamePlayS03L06::startGame() {
    addTimerCounter();
    buildTotems();

    _dragonBrown = makeImage("Dragon_Brown_Burrow_Cut_0001", 540, 700, {0.5f, 1});
    addChild(_dragonBrown);
    tweenTo(_dragonBrown, 30, {{ek::Prop::ScaleY, 0.98f}}, {.repeat = -1, .yoyo = true});

    _baloonPopUp = makeImage("Balloon_PopUp", 410, 330);
    addChild(_baloonPopUp);

    // Top piece first, so the lower pieces lie over the ones above them.
    _pieces.assign(kTallPieces, nullptr);
    _pieceRestY.assign(kTallPieces, 0);
    _slideBack.assign(kTallPieces, nullptr);
    // t = 7 stands at y 180 and t = 0 at 670.
    for (int t = kTallPieces - 1; t >= 0; --t) {
        auto piece = makeImage(_totemTargetArray[t], kColumnX,
                               kPieceStep * float(kTallPieces - 1 - t) + 180, kCentre);
        // Names come from the position because three pictures occur twice in the column.
        piece->setName("Totem_" + std::to_string(t));
        // A strong pointer here would let the piece's own listener keep it alive.
        std::weak_ptr<ek::Image> weak = piece;
        listen(*piece, ek::events::kTouch, [this, weak](ek::Event& e) {
            if (auto p = weak.lock()) onPieceTouch(p, static_cast<ek::TouchEvent&>(e));
        });
        addChild(piece);
        _pieces[t] = piece;
        _pieceRestY[t] = piece->y();
        _totemTempArray.push_back(piece->name());
    }
}

void GamePlayS03L06::onFirstTouch(ek::TouchEvent&) {
    for (int b = 0; b < kModelPieces; ++b) {
        auto piece = addDecoration(_totemBaseArray[b], kModelX,
                                   kModelStep * float(kModelPieces - 1 - b) + kModelTop, kCentre);
        piece->setScale(0.5f);
    }
}

void GamePlayS03L06::onPieceTouch(const std::shared_ptr<ek::Image>& piece, ek::TouchEvent& te) {
    if (ended() || !piece->touchable()) return;
    _pos = te.globalPosition();
    switch (te.phase()) {
        case ek::TouchPhase::Began:
            // Caught again on its way back: the finger has it now.
            for (int t = 0; t < kTallPieces; ++t)
                if (_pieces[t] == piece && _slideBack[t]) {
                    _slideBack[t]->kill();
                    _slideBack[t] = nullptr;
                }
            _touch = piece;
            // Keeps the grip: a finger at 850 on a piece at 830 stores -20, so moving to 900 puts
            // the piece at 880.
            _distanceX = piece->x() - _pos.x;
            break;
        case ek::TouchPhase::Moved:
            if (_touch.lock() == piece) piece->setX(_pos.x + _distanceX);
            break;
        case ek::TouchPhase::Ended: {
            if (_touch.lock() != piece) break;
            _touch.reset();
            const float x = piece->x();
            if (x < kColumnX - kReach || x > kColumnX + kReach) {
                playSound("pop08Sound");
                tweenTo(piece, 10, {{ek::Prop::Alpha, 0}}, {.ease = ek::Ease::ExpoIn});
                removeTotem(piece->name());
            } else {
                // Ten points a frame: 35 off takes 3 frames, and under 10 gives 0, so the piece is
                // set in place without a tween.
                const int frames = int(std::abs(x - kColumnX) / 10);
                if (frames == 0)
                    piece->setX(kColumnX);
                else
                    for (int t = 0; t < kTallPieces; ++t)
                        if (_pieces[t] == piece)
                            _slideBack[t] =
                                tweenTo(piece, float(frames), {{ek::Prop::X, kColumnX}});
            }
            break;
        }
    }
}

void GamePlayS03L06::removeTotem(const std::string& displayName) {
    auto it = std::find(_totemTempArray.begin(), _totemTempArray.end(), displayName);
    if (it == _totemTempArray.end()) return;
    const int k = int(it - _totemTempArray.begin());
    // The two lists run in opposite directions: with n = 8, k = 2 is Totem_5, at target index 5. n
    // has to be the size before the erase.
    const int n = int(_totemTargetArray.size());
    for (auto& p : _pieces)
        if (p->name() == displayName) untouchable(p);
    _totemTempArray.erase(it);
    _totemTargetArray.erase(_totemTargetArray.begin() + (n - k - 1));
    // The pieces above close the gap. Each keeps the spot it is heading for, so
    // a second removal during a drop starts from where the piece has got to and
    // still lands it on the column's next place down.
    for (int above = 0; above < k; ++above) {
        const std::string& name = _totemTempArray[above];
        for (int t = 0; t < kTallPieces; ++t) {
            if (_pieces[t]->name() != name) continue;
            _pieceRestY[t] += kPieceStep;
            tweenTo(_pieces[t], 10, {{ek::Prop::Y, _pieceRestY[t]}}, {.ease = ek::Ease::ExpoIn});
        }
    }
    // Compared at once, while pieces may still be dropping, since the lists and not the positions
    // decide.
    if (++_totalSlide == _maxSlide) compareTotems();
}

void GamePlayS03L06::compareTotems() {
    const bool match = totemsMatch(_totemTargetArray, _totemBaseArray);
    _timer->stopTimer();
    endLevel({.complete = match});
}

}  // namespace emberkin
