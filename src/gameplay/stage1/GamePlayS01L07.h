#pragma once
// Stage 1, level 7: hold a finger on the egg while the thermometer rises and
// let go at the hatching mark. One hold per run: a good release scores up to
// 100 points; too early, too late, a wandering finger or a full column fails.
#include <memory>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS01L07 : public LevelScene {
  public:
    // Column height of a hold of `frames` frames (the column's curve).
    static float columnHeight(float frames);
    // Points of a release at column height h, or -1 when the release fails.
    static int releasePoints(float h);

    // The hold on the egg starts the score counter, not the first touch.
    GamePlayS01L07() : LevelScene(1, 7, LevelKind::Scored, PlayStart::LevelStartsCounter) {}

    int currentPoints() const { return _currentPoints; }
    float columnHeightNow() const;

  protected:
    void startGame() override;

  private:
    void onEggTouch(ek::TouchEvent& e);
    void hatch(int points);
    void fail();
    void endHold();

    std::shared_ptr<ek::Image> _nestBack, _eggClean, _eggCrack, _nestFront;
    std::shared_ptr<ek::Image> _hatchMeterBase, _hatchMeterCore, _hatchMeterFilter, _hatchSign;
    // The column height of a perfect release.
    static constexpr int _totalPoints = 285;
    int _currentPoints = 0;
    float _rangeMoved = 0;
    float _rangeMovedMax = 25;

    ek::ListenerId _eggListener = 0;
    ek::TweenPtr _columnTween;
    bool _holding = false;
    bool _over = false;
};

}  // namespace emberkin
