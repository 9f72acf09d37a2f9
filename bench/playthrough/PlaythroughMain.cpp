// Plays the whole game through its menus as a player would, from a fresh
// progress record: welcome screen, island map, each stage's comic, its ten
// levels and their summaries. Prints the levels completed and the most texture
// memory held at once; the peak resident memory is the caller's to read
// (wait4, /usr/bin/time -v). Exit code 0 only when all thirty were completed.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/GameClass.h"
#include "assets/AssetsLoader.h"
#include "data/DataValue.h"
#include "support/GameBot.h"
#include "support/GameHarness.h"

int main() {
    using namespace emberkin;
    try {
        test::GameHarness h;
        h.startGame();
        test::GameBot bot(h);
        std::size_t peakTextures = AssetsLoader::getIntance()->textureBytes();
        int completed = 0;
        bool stuck = !bot.tap("Button_Play_0001");
        for (int stage = 1; stage <= 3 && !stuck; ++stage) {
            if (!bot.chooseStage(stage)) break;
            if (bot.scene() == GameClass::kComic && !bot.readComic()) break;
            for (int level = 1; level <= 10; ++level) {
                if (level == 1 && !bot.openLevel(stage, level)) {
                    stuck = true;
                    break;
                }
                auto run = bot.playLevel();
                peakTextures = std::max(peakTextures, AssetsLoader::getIntance()->textureBytes());
                h.clearTrace();  // the trace is kept in memory; it is not what is measured
                if (!run.complete) {
                    std::fprintf(stderr, "stage %d level %d not completed\n", stage, level);
                    stuck = true;
                    break;
                }
                ++completed;
                // Next: the following level, or the island map after level 10.
                if (!bot.tap("Button_Next_0001", 200)) {
                    stuck = true;
                    break;
                }
                const std::string want = level < 10 ? DataValue::sceneName(stage, level + 1)
                                                    : std::string(GameClass::kStage);
                if (!bot.waitForScene(want)) {
                    std::fprintf(stderr, "%s did not come\n", want.c_str());
                    stuck = true;
                    break;
                }
            }
        }
        std::printf("levels %d peak_texture_bytes %zu\n", completed, peakTextures);
        return completed == 30 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "emberkin_playthrough: %s\n", e.what());
        return 1;
    }
}
