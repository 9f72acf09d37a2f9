#include "gameplay/stage2/GamePlayS02L08.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"
#include "support/GameHarness.h"
#include "support/LevelSolvers.h"
#include "support/SummaryCheck.h"

namespace emberkin {
namespace {

using test::GameHarness;

// The screen as the player sees it, one 0xRRGGBB value per design point. The
// file is this process's own: test runs side by side must not read each
// other's screens.
std::vector<std::uint32_t> screen(GameHarness& h) {
    const std::string png =
        ::testing::TempDir() + "GamePlayS02L08-screen-" + std::to_string(::getpid()) + ".png";
    std::vector<std::uint32_t> px;
    if (!h.shot(png)) return px;
    SDL_Surface* shot = IMG_Load(png.c_str());
    std::remove(png.c_str());
    if (!shot) return px;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(shot);
    if (!rgb) return px;
    px.resize(std::size_t(rgb->w) * std::size_t(rgb->h));
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            px[std::size_t(y) * std::size_t(rgb->w) + std::size_t(x)] =
                static_cast<const std::uint32_t*>(
                    rgb->pixels)[std::size_t(y) * std::size_t(rgb->pitch / 4) + std::size_t(x)] &
                0xFFFFFF;
    SDL_FreeSurface(rgb);
    return px;
}

struct Showing {
    int pixels = 0;                 // points where the object changes the screen
    std::optional<ek::Point> near;  // the one of them nearest the object's origin
};

// What of `obj` the player sees: the screen with it, against the screen
// without it, in the same frame.
Showing showing(GameHarness& h, ek::DisplayObject& obj) {
    const auto with = screen(h);
    obj.setVisible(false);
    const auto without = screen(h);
    obj.setVisible(true);
    Showing s;
    if (with.size() != 1280u * 720u || without.size() != with.size()) return s;
    const ek::Point o = obj.localToGlobal({0, 0});
    float best = 1e9f;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const std::size_t i = std::size_t(y) * 1280 + std::size_t(x);
            if (with[i] == without[i]) continue;
            ++s.pixels;
            const float d = std::hypot(float(x) + 0.5f - o.x, float(y) + 0.5f - o.y);
            if (d < best) best = d, s.near = ek::Point{float(x) + 0.5f, float(y) + 0.5f};
        }
    return s;
}

TEST(GamePlayS02L08, TappingFifteenDragonsEndsWithTheirTimes) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L08>(2, 8);
    ASSERT_NE(level, nullptr);
    const double start = h.runtime().nowMs();
    auto spots = test::tapEveryBlackDragon(h, *level);
    ASSERT_EQ(spots.size(), 15u);
    for (std::size_t i = 1; i < spots.size(); ++i) EXPECT_NE(spots[i], spots[i - 1]);
    // Each dragon counts from its first puff (its coming-in sound) to its tap
    // (its going-out sound); the pauses (4.5 s in all), the going-in and the
    // second puff never count.
    std::vector<int> in, out;
    for (const auto& e : h.events("sound")) {
        if (e["name"] == "dragonWalkBlackInSound") in.push_back(e["t"].get<int>());
        if (e["name"] == "dragonWalkBlackOutSound") out.push_back(e["t"].get<int>());
    }
    ASSERT_EQ(in.size(), 15u);
    ASSERT_EQ(out.size(), 15u);
    int counted = 0;
    for (std::size_t i = 0; i < 15; ++i) counted += out[i] - in[i];
    EXPECT_EQ(counted, 4594);
    EXPECT_LT(counted, h.runtime().nowMs() - start - 4500);
    EXPECT_SUMMARY(h, {.score = 4594, .useTime = true, .complete = true});
}

// The counter runs from the puff to the tap and stands still from the tap to
// the next dragon's puff.
TEST(GamePlayS02L08, TheCounterPausesBetweenDragons) {
    GameHarness h;
    auto level = h.startLevelAs<GamePlayS02L08>(2, 8);
    ASSERT_NE(level, nullptr);
    h.tap(60, 60);  // no effect: play starts with the first dragon
    EXPECT_EQ(level->timerCount(), 0);
    h.waitMs(950);
    ASSERT_NE(level->current(), nullptr);
    EXPECT_FALSE(level->current()->clickAble());
    h.tapObject(*level->current());  // still coming out: ignored
    EXPECT_EQ(level->currentPoints(), 0);
    while (!level->current()->clickAble()) h.frames(1);
    const int before = level->timerCount();
    h.frames(5);
    EXPECT_GT(level->timerCount(), before);  // waiting counts
    h.tapObject(*level->current());
    EXPECT_EQ(level->currentPoints(), 1);
    const int atTap = level->timerCount();
    h.waitMs(700);  // going in, puffing out and most of the 800 ms pause
    EXPECT_EQ(level->timerCount(), atTap);
    h.shot(::testing::TempDir() + "GamePlayS02L08.png");
}

// Every one of the twelve hiding spots shows its dragon well enough to be seen
// and tapped once it is out (the clock runs while it waits), and shows the puff
// that announces it. A run draws 15 spots at random, so a few seeds cover all.
TEST(GamePlayS02L08, EveryHidingSpotShowsTheDragonAndItsPuff) {
    // A third of a whole dragon (one in the open shows about 7,500 points): its
    // head and shoulders, not a wing tip or a tail between two hills.
    constexpr int kEnough = 2500;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 12 && seen.size() < 12; ++seed) {
        GameHarness h(seed);
        auto level = h.startLevelAs<GamePlayS02L08>(2, 8);
        ASSERT_NE(level, nullptr);
        std::shared_ptr<GamePlayS02L08BlackDragon> puffing;
        for (int f = 0; f < 5000 && !level->ended(); ++f) {
            auto d = level->current();
            const int spot = level->prevRand();
            if (!d || seen.count(spot)) {
                if (d && d->clickAble())
                    h.tapObject(*d);
                else
                    h.frames(1);
                continue;
            }
            if (d != puffing && !d->clickAble()) {
                puffing = d;  // first frame of its puff
                SCOPED_TRACE("puff at spot " + std::to_string(spot));
                EXPECT_GE(showing(h, *d).pixels, kEnough);
            }
            if (!d->clickAble()) {
                h.frames(1);
                continue;
            }
            SCOPED_TRACE("dragon at spot " + std::to_string(spot));
            const Showing s = showing(h, *d);
            EXPECT_GE(s.pixels, kEnough);
            seen.insert(spot);
            if (!s.near) {
                ADD_FAILURE() << "nothing of it shows";
                h.tapObject(*d);
                continue;
            }
            // A tap on what shows of it reaches it.
            const int before = level->currentPoints();
            h.tap(s.near->x, s.near->y);
            EXPECT_EQ(level->currentPoints(), before + 1);
            EXPECT_FALSE(d->clickAble());
        }
    }
    EXPECT_EQ(seen.size(), 12u);
}

}  // namespace
}  // namespace emberkin
