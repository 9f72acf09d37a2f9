#pragma once
// The names by which the game's parts speak to each other: the scene names
// the director creates scenes by, and the scene events that go up to it (and
// the tutorial overlay's to its level). Low enough for the framework, the
// screens and the director alike, as ek::events is for the engine's events.
#include <string>

namespace emberkin {

namespace scenes {
inline constexpr const char* kWelcome = "screens.WelcomeScreen";
inline constexpr const char* kStage = "screens.StageScreen";
inline constexpr const char* kLevel = "screens.LevelScreen";
inline constexpr const char* kComic = "screens.ComicScreen";
inline constexpr const char* kCredit = "screens.CreditScreen";

// Every level's scene name begins so.
inline constexpr const char* kLevelPrefix = "gameplay.GamePlayS0";
// "gameplay.GamePlayS01L04", "gameplay.GamePlayS02L10"; empty outside
// stages 1 to 5 and levels 1 to 10.
std::string level(int stage, int level);
}  // namespace scenes

namespace events {
inline constexpr const char* kGotoScene = "gotoScene";  // data: a scene name
inline constexpr const char* kLoading = "loading";      // data: true or false
inline constexpr const char* kSaveData = "saveData";
inline constexpr const char* kShowChart = "showChart";
inline constexpr const char* kCloseTutorial = "closeTutorial";  // to the level only
}  // namespace events

}  // namespace emberkin
