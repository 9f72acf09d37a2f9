// A monkey on every scene: random taps (anywhere, or on whatever is shown),
// drags, rubbing, long holds, stray touch phases, back keys and trips to the
// background, for ten minutes of virtual time per scene and seed. The game
// must neither crash nor trip the sanitizers, and the progress record, in
// memory and as saved, may only grow.
//
// EMBERKIN_SOAK_MINUTES=N runs N minutes of virtual time per scene and seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/GameClass.h"
#include "data/DataValue.h"
#include "data/SceneNames.h"
#include "support/GameHarness.h"

namespace emberkin::test {
namespace {

constexpr std::uint64_t kSeeds[] = {20240611, 7};
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kCheckEvery = 5;  // frames
// Frames spent away from the scene under test before the monkey is brought
// back to it (as the level list or the director would start it).
constexpr int kAwayFrames = 4000;

int soakMinutes() {
    const char* v = std::getenv("EMBERKIN_SOAK_MINUTES");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 10;
}

struct Progress {
    std::vector<std::vector<int>> flames;
    std::vector<std::vector<int>> best;
    std::vector<int> comics;
};

Progress fromDataValue() {
    Progress p;
    p.flames = DataValue::current()._myFlameReward;
    for (const auto& row : DataValue::current()._myBestScores)
        p.best.emplace_back(row.begin(), row.end());
    p.comics.assign(DataValue::current()._myComicReaded.begin(),
                    DataValue::current()._myComicReaded.end());
    return p;
}

std::vector<std::vector<int>> table(const ek::StoreValue& v) {
    std::vector<std::vector<int>> out;
    for (const auto& row : v.items) {
        out.emplace_back();
        for (const auto& x : row.items) out.back().push_back(int(x.number));
    }
    return out;
}

// The record as last flushed to the store; nullopt before the first save.
std::optional<Progress> fromStore(ek::MemoryStoreProvider& store) {
    auto it = store.records.find(DataValue::kStoreName);
    if (it == store.records.end()) return std::nullopt;
    const auto& r = it->second;
    Progress p;
    if (auto f = r.find(DataValue::kFlameRewardKey); f != r.end()) p.flames = table(f->second);
    if (auto b = r.find(DataValue::kBestScoresKey); b != r.end()) p.best = table(b->second);
    if (auto c = r.find(DataValue::kComicReadedKey); c != r.end())
        for (const auto& x : c->second.items) p.comics.push_back(int(x.number));
    return p;
}

// Empty when `now` only grew from `before`; otherwise what shrank.
std::string shrinkage(const Progress& before, const Progress& now) {
    if (now.flames.size() != before.flames.size() || now.best.size() != before.best.size() ||
        now.comics.size() != before.comics.size())
        return "the shape of the record changed";
    for (std::size_t s = 0; s < now.flames.size(); ++s) {
        if (now.flames[s].size() != before.flames[s].size()) return "a row changed its length";
        for (std::size_t l = 0; l < now.flames[s].size(); ++l) {
            const int a = before.flames[s][l], b = now.flames[s][l];
            const std::string where =
                " at stage " + std::to_string(s + 1) + " level " + std::to_string(l + 1);
            const bool ok = a == b || (a == DataValue::kLocked && b >= 0 && b <= 3) ||
                            (a >= 0 && a < 3 && b > a && b <= 3);
            if (!ok) return "flame code " + std::to_string(a) + " -> " + std::to_string(b) + where;
        }
    }
    for (std::size_t s = 0; s < now.best.size(); ++s)
        for (std::size_t l = 0; l < now.best[s].size(); ++l) {
            const int a = before.best[s][l], b = now.best[s][l];
            if (a == b || a == 0) continue;
            const bool timed = DataValue::isTimedLevel(int(s) + 1, int(l) + 1);
            if (timed ? b > a || b <= 0 : b < a)
                return "best " + std::to_string(a) + " -> " + std::to_string(b) + " at stage " +
                       std::to_string(s + 1) + " level " + std::to_string(l + 1);
        }
    for (std::size_t s = 0; s < now.comics.size(); ++s)
        if (now.comics[s] != before.comics[s] && !(before.comics[s] == 0 && now.comics[s] == 1))
            return "comic flag of stage " + std::to_string(s + 1);
    return {};
}

struct SceneCase {
    std::string name;
    int stage = 1, level = 0;  // level 0: a menu scene
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<SceneCase> allScenes() {
    std::vector<SceneCase> out = {{scenes::kWelcome, 1, 0},
                                  {scenes::kStage, 1, 0},
                                  {scenes::kLevel, 1, 0},
                                  {scenes::kComic, 1, 0},
                                  {scenes::kCredit, 1, 0}};
    for (int s = 1; s <= 3; ++s)
        for (int l = 1; l <= 10; ++l) out.push_back({scenes::level(s, l), s, l});
    return out;
}

class Monkey {
  public:
    Monkey(GameHarness& h, const SceneCase& scene, std::uint64_t seed)
        : h_(h), scene_(scene), rng_(seed), before_(fromDataValue()) {}

    void enterScene() {
        auto* d = h_.director();
        ASSERT_NE(d, nullptr);
        // Hidden input in flight would otherwise reach the new scene.
        if (down_) up(lastX_, lastY_);
        if (!active_) foreground();
        if (d->quitShown()) h_.key();
        DataValue::current()._myCurrentStage = scene_.stage;
        if (scene_.level > 0) {
            d->onToScene(scenes::kLevel);  // loads the stage's set
            for (int i = 0; i < 120 && d->loadingFlag(); ++i) tick(1);
            DataValue::current()._myCurrentLevel = scene_.level;
        }
        d->onToScene(scene_.name);
        away_ = 0;
    }

    void run(int totalFrames) {
        start_ = h_.runtime().frameCount();
        while (!failed() && int(h_.runtime().frameCount() - start_) < totalFrames) {
            action();
            auto* d = h_.director();
            if (d && d->currentSceneName() != scene_.name) {
                if (away_ > kAwayFrames) enterScene();
            } else {
                away_ = 0;
            }
        }
        if (down_) up(lastX_, lastY_);
        if (!active_) foreground();
        tick(1);
    }

    int scenesSeen() const { return int(scenes_.size()); }

    // Input from the very first frame, while the library, the sounds and the
    // welcome set are still loading: in every frame a back key half the time,
    // besides touches.
    void startUp() {
        for (int i = 0; i < 600 && !failed() && !startedUp(); ++i) {
            if (pick(0, 1)) h_.runtime().queueKey(0);
            const int r = pick(0, 5);
            if (r < 2) {
                auto [x, y] = target();
                down(x, y);
                up(x, y);
            } else if (r < 3) {
                auto [x, y] = target();
                down(x, y);
                move(x + float(pick(-60, 60)), y + float(pick(-60, 60)));
                up(lastX_, lastY_);
            } else {
                tick(1);
            }
        }
    }

  private:
    bool failed() const { return ::testing::Test::HasFailure(); }
    bool startedUp() const {
        auto* d = h_.director();
        return d && !d->currentSceneName().empty() && !d->loadingFlag();
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float coord(float max) { return std::uniform_real_distribution<float>(-20, max + 20)(rng_); }

    void check() {
        const Progress now = fromDataValue();
        const std::string memory = shrinkage(before_, now);
        ASSERT_TRUE(memory.empty())
            << "in memory: " << memory << " (scene " << h_.director()->currentSceneName() << ")";
        before_ = now;
        if (auto saved = fromStore(h_.store())) {
            if (savedBefore_) {
                const std::string disk = shrinkage(*savedBefore_, *saved);
                ASSERT_TRUE(disk.empty()) << "saved: " << disk;
            }
            savedBefore_ = std::move(saved);
        }
        if (auto* d = h_.director()) scenes_.insert(d->currentSceneName());
    }

    // Frames, with the record checked every few of them.
    void tick(int n) {
        for (int i = 0; i < n && !failed(); ++i) {
            h_.frames(1);
            ++away_;
            if (++sinceCheck_ >= kCheckEvery) {
                sinceCheck_ = 0;
                check();
            }
        }
    }
    void down(float x, float y) {
        h_.runtime().queueTouch(ek::TouchPhase::Began, x, y);
        down_ = true, lastX_ = x, lastY_ = y;
        tick(1);
    }
    void move(float x, float y) {
        h_.runtime().queueTouch(ek::TouchPhase::Moved, x, y);
        lastX_ = x, lastY_ = y;
        tick(1);
    }
    void up(float x, float y) {
        h_.runtime().queueTouch(ek::TouchPhase::Ended, x, y);
        down_ = false;
        tick(1);
    }
    void foreground() {
        h_.runtime().setActive(true);
        active_ = true;
        tick(1);
    }

    // A point on something shown (buttons, eggs, dragons...), or anywhere.
    std::pair<float, float> target() {
        if (pick(0, 1) == 0) {
            const int n = h_.count("*");
            if (n > 0)
                if (auto* o = h_.find("*", pick(0, n - 1))) {
                    const auto b = o->getBounds(&h_.runtime().stage());
                    return {b.x + b.width / 2, b.y + b.height / 2};
                }
        }
        return {coord(1280), coord(720)};
    }

    void action() {
        const int r = pick(0, 999);
        if (r < 420) {  // tap
            auto [x, y] = target();
            down(x, y);
            up(x, y);
            tick(pick(0, 20));
        } else if (r < 600) {  // drag
            auto [x1, y1] = target();
            auto [x2, y2] = target();
            const int n = pick(1, 40);
            down(x1, y1);
            for (int i = 1; i <= n; ++i)
                move(x1 + (x2 - x1) * float(i) / float(n), y1 + (y2 - y1) * float(i) / float(n));
            up(x2, y2);
        } else if (r < 700) {  // rubbing
            auto [x, y] = target();
            down(x, y);
            const int n = pick(5, 120);
            for (int i = 0; i < n; ++i) move(x + float(pick(-30, 30)), y + float(pick(-30, 30)));
            up(lastX_, lastY_);
        } else if (r < 760) {  // hold
            auto [x, y] = target();
            down(x, y);
            tick(pick(1, 240));
            up(x, y);
        } else if (r < 775) {  // stray phases: a move or an end with no touch begun
            if (pick(0, 1))
                move(coord(1280), coord(720));
            else
                up(coord(1280), coord(720));
        } else if (r < 780) {  // the back key
            h_.key();
            tick(pick(0, 30));
        } else if (r < 783) {  // away and back
            h_.runtime().setActive(false);
            active_ = false;
            tick(pick(1, 180));
            foreground();
        } else if (r < 785) {  // the back key while a finger is down
            auto [x, y] = target();
            down(x, y);
            h_.key();
            up(x, y);
        } else {
            tick(pick(1, 40));
        }
    }

    GameHarness& h_;
    SceneCase scene_;
    std::mt19937_64 rng_;
    std::uint64_t start_ = 0;
    int away_ = 0, sinceCheck_ = 0;
    bool down_ = false, active_ = true;
    float lastX_ = 0, lastY_ = 0;
    Progress before_;
    std::optional<Progress> savedBefore_;
    std::set<std::string> scenes_;
};

// The record a player who reached the scene would have: the scene's stage and
// its levels up to the scene's own open (without flames), earlier stages open
// and their comics read.
void prepareRecord(GameHarness& h, const SceneCase& c) {
    if (c.level > 0) {
        for (int s = 1; s <= c.stage; ++s) {
            const int upTo = s < c.stage ? 10 : c.level;
            for (int l = 1; l <= upTo; ++l)
                DataValue::current()._myFlameReward[std::size_t(s - 1)][std::size_t(l - 1)] = 0;
            DataValue::current()._myComicReaded[std::size_t(s - 1)] = 1;
        }
    }
    ASSERT_TRUE(DataValue::current().save(h.store()));
}

class MonkeyTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(MonkeyTest, TenMinutesOfRandomInputNeitherCrashesNorLosesProgress) {
    const SceneCase& c = GetParam();
    for (std::uint64_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h(seed);
        prepareRecord(h, c);
        h.startGame();
        ASSERT_NE(h.director(), nullptr);
        Monkey monkey(h, c, seed);
        monkey.enterScene();
        monkey.run(soakMinutes() * kFramesPerMinute);
        EXPECT_GE(monkey.scenesSeen(), 1);
        RecordProperty("scenes_seen_seed_" + std::to_string(seed), monkey.scenesSeen());
        RecordProperty("summaries_seed_" + std::to_string(seed), int(h.events("summary").size()));
        RecordProperty("saves_seed_" + std::to_string(seed), int(h.events("save").size()));
    }
}

// The same monkey from the first frame of start-up, on the game's own file
// store: the record a second start loads is the one the first run left.
TEST(MonkeyStartUp, InputFromTheFirstFrameOnTheFileStore) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("emberkin-monkey-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const SceneCase welcome{scenes::kWelcome, 1, 0};
    // More seeds for the few frames of start-up; the long runs on the usual two.
    for (std::uint64_t seed : {kSeeds[0], kSeeds[1], std::uint64_t(1), std::uint64_t(2),
                               std::uint64_t(3), std::uint64_t(4)}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Progress left;
        {
            GameHarness h(seed, folder);
            h.launchGame();
            Monkey monkey(h, welcome, seed);
            monkey.startUp();
            ASSERT_NE(h.director(), nullptr);
            ASSERT_FALSE(h.director()->currentSceneName().empty());
            monkey.enterScene();
            const bool longRun = seed == kSeeds[0] || seed == kSeeds[1];
            monkey.run(longRun ? 2 * kFramesPerMinute : 600);
            left = fromDataValue();
        }
        GameHarness again(seed, folder);
        again.startGame();
        const std::string lost = shrinkage(left, fromDataValue());
        EXPECT_TRUE(lost.empty()) << "after a new start: " << lost;
        EXPECT_TRUE(shrinkage(fromDataValue(), left).empty()) << "a record the run never had";
    }
    std::filesystem::remove_all(folder);
}

std::string caseName(const ::testing::TestParamInfo<SceneCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == '.') ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, ::testing::ValuesIn(allScenes()), caseName);

}  // namespace
}  // namespace emberkin::test
