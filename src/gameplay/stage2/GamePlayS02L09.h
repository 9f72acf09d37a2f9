#pragma once
// Stage 2, level 9: five dragons sit round an element sign; tap the dragon of
// the element shown. Nine right taps win; one wrong tap fails.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS02L09 : public LevelScene {
  public:
    GamePlayS02L09() : LevelScene(2, 9, LevelKind::Timed) {}
    std::string timerMessage() const;

    // Ready until the first touch, Playing, Finish after a wrong tap.
    enum class Status { Ready, Playing, Finish };
    Status gameStatus() const { return _gameStatus; }
    int elementFrame() const { return _elementFrame; }
    int currentPoints() const { return _currentPoints; }
    bool touchAble() const { return _touchAble; }
    // The dragons sit in the ring order, which is also the order of the
    // elements: dragon(i) matches element frame i.
    std::shared_ptr<ek::Image> dragon(int element) const;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void setupElement();
    void onDragonTouched(int element);
    void fail(int element);

    std::shared_ptr<ek::Image> _elementLogo;
    std::vector<ek::TexturePtr> _elementFrames;
    std::array<std::shared_ptr<ek::Tween>, 5> _hops;
    std::vector<std::shared_ptr<ek::Image>> _dragons;
    int _totalPoints = 10;
    int _currentPoints = 0;
    int _elementFrame = 0;
    Status _gameStatus = Status::Ready;
    bool _touchAble = false;
};

}  // namespace emberkin
