#pragma once
// Stage 3, level 6: drag three pieces off the tall totem so that what is left
// matches the little totem in the brown dragon's balloon.
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "framework/LevelScene.h"

namespace emberkin {

class GamePlayS03L06 : public LevelScene {
  public:
    GamePlayS03L06() : LevelScene(3, 6, LevelKind::Timed) {}

    // Read-only views for tests and tools.
    const std::vector<std::string>& totemBaseArray() const { return _totemBaseArray; }
    const std::vector<std::string>& totemTargetArray() const { return _totemTargetArray; }
    const std::vector<std::string>& totemTempArray() const { return _totemTempArray; }
    int totalSlide() const { return _totalSlide; }
    // The standing piece of the tall totem at index t from the bottom, or null.
    std::shared_ptr<ek::Image> pieceFromBottom(int t) const;
    // True when the five pieces left, bottom to top, are the model's.
    static bool totemsMatch(const std::vector<std::string>& target,
                            const std::vector<std::string>& base);

    static constexpr float kColumnX = 830;
    static constexpr float kPieceStep = 70;

  protected:
    void startGame() override;
    void onFirstTouch(ek::TouchEvent& e) override;

  private:
    void buildTotems();
    void onPieceTouch(const std::shared_ptr<ek::Image>& piece, ek::TouchEvent& te);
    void removeTotem(const std::string& displayName);
    void compareTotems();

    std::shared_ptr<ek::Image> _dragonBrown;
    std::shared_ptr<ek::Image> _baloonPopUp;
    std::vector<std::string> _totemBaseArray{"Totem_Red", "Totem_Blue", "Totem_Green",
                                             "Totem_Brown", "Totem_Black"};
    std::vector<std::string> _totemTargetArray;
    std::vector<std::string> _totemTempArray;
    std::vector<std::shared_ptr<ek::Image>> _pieces;  // by display index "Totem_" + t
    std::vector<float> _pieceRestY;                   // where each piece ends its drop
    std::vector<ek::TweenPtr> _slideBack;             // a released piece on its way back
    int _totalSlide = 0;
    int _maxSlide = 3;
    std::weak_ptr<ek::Image> _touch;  // the piece being dragged
    ek::Point _pos;
    float _distanceX = 0;
};

}  // namespace emberkin
