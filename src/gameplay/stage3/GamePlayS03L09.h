#pragma once
// Stage 3, level 9: six bushes swap places while five dragons hide in them;
// find the dragon the board asks for. Only the answering time counts.
#include <array>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "framework/LevelScene.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"

namespace emberkin {

class GamePlayS03L09Board;

class GamePlayS03L09 : public LevelScene {
  public:
    static constexpr int kSlots = 6;
    static constexpr int kShuffles = 3;
    static constexpr int kQuestions = 3;
    static constexpr double kHiddenMs = 1000;
    static constexpr double kAnswerMs = 2000;

    GamePlayS03L09() : LevelScene(3, 9, LevelKind::Timed, PlayStart::LevelStartsCounter) {}

    // Shuffles the slots in place the way the level does: each index swaps
    // with one drawn from all six, itself included.
    template <class Draw>
    static void shuffleSlots(std::array<DragonColor, kSlots>& slots, Draw&& draw) {
        for (int i = 0; i < kSlots; ++i) std::swap(slots[i], slots[draw(kSlots)]);
    }

    static const std::array<ek::Point, kSlots>& bushPosition();
    std::shared_ptr<GamePlayS03L09Bushes> bushOf(DragonColor color) const;
    int dragonShow() const { return _dragonShow; }
    int dragonQuestion() const { return _dragonQuestion; }
    DragonColor dragonColor() const { return _dragonColor; }
    bool bushTouchAble() const { return _bushTouchAble; }

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    // Asked by a bush when it is opened: true if it hides the asked dragon.
    bool checkDragon(DragonColor color);
    void startShuffle();
    void afterPeek();
    void afterHidden();
    void askQuestion();
    void afterAnswer();
    void wait(double ms, void (GamePlayS03L09::*next)());

    std::shared_ptr<GamePlayS03L09Board> _board;
    std::shared_ptr<GamePlayS03L09Bushes> _bush;
    std::shared_ptr<GamePlayS03L09Bushes> _mcHolder;
    int _dragonShow = 0;
    int _dragonQuestion = 0;
    DragonColor _dragonColor = DragonColor::Empty;
    bool _bushTouchAble = false;
    std::shared_ptr<ek::IntervalTimer> _myTimer;
    std::array<double, kQuestions> _dragonWait{2000, 1500, 500};
    std::array<DragonColor, kSlots> _dragonPosition{DragonColor::Red,   DragonColor::Blue,
                                                    DragonColor::Green, DragonColor::Brown,
                                                    DragonColor::Black, DragonColor::Empty};
};

}  // namespace emberkin
