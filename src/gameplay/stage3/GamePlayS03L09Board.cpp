/*
 * Composes a sign centred on its own origin, with the asked dragon's still frame on top.
 */
#include "gameplay/stage3/GamePlayS03L09Board.h"

#include "assets/Assets.h"

namespace emberkin {

GamePlayS03L09Board::GamePlayS03L09Board(DragonColor color) : _color(color) {
    _board = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", "Board"));
    _board->setPivot(_board->width() / 2, _board->height() / 2);
    addChild(_board);
    const std::string frame = GamePlayS03L09Bushes::dragonFrame(_color);
    // Empty has no frame, so the sign stays bare and _dragon null.
    if (!frame.empty()) {
        _dragon = std::make_shared<ek::Image>(Assets::frame("GamePlay03Atlas", frame));
        _dragon->setPivot(_dragon->width() / 2, _dragon->height() / 2);
        // The same fit as in the bushes, so both show the dragon at one size.
        _dragon->setScale(GamePlayS03L09Bushes::fitScale(*_dragon));
        _dragon->setPosition(-30, -10);
        addChild(_dragon);
    }
}

}  // namespace emberkin
