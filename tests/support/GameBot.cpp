/*
 * Plays the game from outside by polling and tapping. Each wait checks its condition, steps one
 * frame through the harness and checks again, so time passes only as far as needed and a frame
 * limit ends a wait that fails. The menu steps build on these waits and each expects the scene
 * that the one before it leads to: stage map, comic if there is one, level list, level. The bot
 * keeps no state of its own beyond the harness reference, and looks scenes and objects up afresh.
 */
#include "support/GameBot.h"
#include "data/SceneNames.h"

#include <cstdio>

#include "app/GameClass.h"
#include "data/DataValue.h"
#include "framework/SummaryClass.h"
#include "support/LevelSolvers.h"

namespace emberkin::test {

std::string GameBot::scene() const {
    auto* d = h_.director();
    return d ? d->currentSceneName() : std::string();
}

// Null both when no scene is up and when the current scene is not a level, such as a menu.
LevelScene* GameBot::level() const {
    return dynamic_cast<LevelScene*>(h_.currentScene());
}

bool GameBot::waitForScene(const std::string& name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        auto* d = h_.director();
        if (d && d->currentSceneName() == name && !d->loadingFlag()) return true;
        h_.frames(1);
    }
    return false;
}

ek::DisplayObject* GameBot::waitFor(const std::string& pattern, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (auto* o = h_.find(pattern)) return o;
        h_.frames(1);
    }
    // One last look, for an object that appeared during the final frame.
    return h_.find(pattern);
}

bool GameBot::tap(const std::string& pattern, int maxFrames) {
    auto* o = waitFor(pattern, maxFrames);
    if (!o) return false;
    h_.tapObject(*o);
    return true;
}

bool GameBot::chooseStage(int stage) {
    // Stage 3, for example, waits 30 + 20 + 5 = 55 frames after the map has loaded.
    if (!waitForScene(scenes::kStage)) return false;
    // The icons drop in one after another and react once landed.
    h_.frames(30 + 10 * (stage - 1) + 5);
    if (!tap("Icon_Level_0" + std::to_string(stage))) return false;
    // Either scene may follow the tap, so the loop watches for whichever name comes first;
    // waitForScene then holds until its loading is over.
    for (int i = 0; i < 300; ++i) {
        const std::string s = scene();
        if (s == scenes::kComic || s == scenes::kLevel) return waitForScene(s);
        h_.frames(1);
    }
    return false;
}

bool GameBot::readComic() {
    if (!waitForScene(scenes::kComic)) return false;
    // The taps stop as soon as Next shows, at most 40 of them with 30 frames between for a panel
    // to react.
    for (int i = 0; i < 40 && !h_.find("Button_Next_0001"); ++i) {
        h_.tap(640, 360);
        h_.frames(30);
    }
    if (!tap("Button_Next_0001", 200)) return false;
    return waitForScene(scenes::kLevel);
}

bool GameBot::openLevel(int stage, int level) {
    if (!waitForScene(scenes::kLevel)) return false;
    char icon[32];
    // The level number has two digits either way: stage 1 gives Icon_S01L04 for level 4 and
    // Icon_S01L12 for level 12.
    std::snprintf(icon, sizeof icon, level < 10 ? "Icon_S0%dL0%d" : "Icon_S0%dL%d", stage, level);
    // The icons slide in from under the stage flag: tap once they are in place.
    if (!waitFor(icon, 300)) return false;
    h_.frames(32);
    if (!tap(icon, 1)) return false;
    return waitForScene(scenes::level(stage, level), 10);
}

bool GameBot::closeTutorial() {
    // The overlay fades in; its Close button takes the first tap.
    if (auto* close = waitFor("Button_Close_0001", 60)) {
        h_.tapObject(*close);
        h_.frames(2);
        return true;
    }
    return false;
}

LevelOutcome GameBot::playLevel(int maxAttempts) {
    LevelOutcome out;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        out.attempts = attempt + 1;
        // Fetched again on each pass, because a restart puts a new scene in place of the one just
        // played.
        LevelScene* lv = level();
        if (!lv) return out;
        closeTutorial();
        h_.frames(1);
        // The attempt number goes to the solver, counting from 0.
        solveLevel(h_, *lv, attempt);
        if (!lv->ended()) return out;
        for (int i = 0; i < 200 && !(lv->summary() && lv->summary()->built()); ++i) h_.frames(1);
        const auto& summary = lv->summary();
        if (!summary || !summary->built()) return out;
        out.played = true;
        const auto ends = h_.events("summary");
        if (!ends.empty()) {
            // The trace still holds the summaries of earlier runs, so the last one belongs to this
            // run.
            out.complete = ends.back()["complete"].get<bool>();
            out.score = ends.back()["score"].get<int>();
        }
        out.flames = summary->totalFlame();
        out.best = summary->bestScore();
        if (out.complete) return out;
        // A failed run: the summary's Restart starts the level afresh.
        const std::string name = scene();
        if (!tap("Button_Restart_0001", 120) || !waitForScene(name, 10)) return out;
    }
    return out;
}

}  // namespace emberkin::test
