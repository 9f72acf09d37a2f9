#pragma once
// Bots that play each of the thirty levels to its end by reading the level's
// own state, as a quick and attentive player would. They start on a level
// whose tutorial overlay has closed (the field is built, play not started) and
// return once the level has ended (its summary is added) or gave up.
//
//   auto level = h.startLevel(2, 6);
//   test::solveLevel(h, *level);           // then wait for the summary
//
// `attempt` lets a solver vary its play when a previous run failed (a level
// whose outcome depends on timing against random events).
#include <functional>

#include "framework/LevelScene.h"
#include "support/GameHarness.h"

namespace emberkin {
class GamePlayS01L02;
class GamePlayS01L06;
class GamePlayS01L07;
class GamePlayS01L10;
class GamePlayS02L06;
class GamePlayS02L08;
class GamePlayS02L10;
class GamePlayS03L01;
class GamePlayS03L06;
}  // namespace emberkin

namespace emberkin::test {

using LevelSolver = std::function<void(GameHarness&, LevelScene&, int attempt)>;

// The solver of stage s, level l; an empty function for a level without one.
LevelSolver solverFor(int stage, int level);

// Plays `level` with its solver until it has ended; false if there is no
// solver or the level did not end.
bool solveLevel(GameHarness& h, LevelScene& level, int attempt = 0);

// Strategies the level tests share.
void dropEggInItsNest(GameHarness& h, GamePlayS01L02& level, int egg);
void stealSafely(GameHarness& h, GamePlayS01L06& level, int steps);
float holdEggAndRelease(GameHarness& h, GamePlayS01L07& level, int frames);
void chaseFallingEggs(GameHarness& h, GamePlayS01L10& level, int maxFrames);
void jumpAt(GameHarness& h, GamePlayS02L06& level, float aimX, float aimY);
std::vector<int> tapEveryBlackDragon(GameHarness& h, GamePlayS02L08& level);
void rubToSleep(GameHarness& h, GamePlayS02L10& level, int dragon, int frames = 400);
void catchFruits(GameHarness& h, GamePlayS03L01& level, int frames);
// Pieces (indices from the bottom) to keep so that the tall totem reads like
// the model.
std::vector<int> totemPiecesToKeep(const std::vector<std::string>& target,
                                   const std::vector<std::string>& base);
void throwTotemPiece(GameHarness& h, GamePlayS03L06& level, int fromBottom);

}  // namespace emberkin::test
