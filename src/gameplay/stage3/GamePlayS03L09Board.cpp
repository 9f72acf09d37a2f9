/*
 * Builds the sign once, in the constructor: the board first, then the asked dragon over it, sized
 * by the same fitScale as the dragons in the bushes.
 */
#include "gameplay/stage3/GamePlayS03L09Board.h"

#include "assets/Assets.h"
#include "framework/Pictures.h"

namespace emberkin {

GamePlayS03L09Board::GamePlayS03L09Board(DragonColor color) : _color(color) {
    _board = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", "Board"));
    pivoted(_board, kCentre);
    addChild(_board);
    const std::string frame = GamePlayS03L09Bushes::dragonFrame(_color);
    // Empty has no frame, so its sign stays blank and _dragon stays null.
    if (!frame.empty()) {
        _dragon = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", frame));
        pivoted(_dragon, kCentre);
        _dragon->setScale(GamePlayS03L09Bushes::fitScale(*_dragon));
        _dragon->setPosition(-30, -10);
        addChild(_dragon);
    }
}

}  // namespace emberkin
