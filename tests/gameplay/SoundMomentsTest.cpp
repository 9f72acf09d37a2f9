// Each level's own sounds heard at their moments: for every sound, the frames
// on which the trace has it are exactly the frames of the events that start
// it (a touch, a landing, a catch, a hit), shifted by the delay the level's
// rules give. A sound that is missing, another in its place, one too many, or
// one a frame early or late fails its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/LevelScene.h"
#include "gameplay/stage1/GamePlayS01L01.h"
#include "gameplay/stage1/GamePlayS01L02.h"
#include "gameplay/stage1/GamePlayS01L03.h"
#include "gameplay/stage1/GamePlayS01L06.h"
#include "gameplay/stage1/GamePlayS01L06TextZ.h"
#include "gameplay/stage1/GamePlayS01L07.h"
#include "gameplay/stage1/GamePlayS01L08.h"
#include "gameplay/stage1/GamePlayS01L09.h"
#include "gameplay/stage1/GamePlayS01L09Eggs.h"
#include "gameplay/stage1/GamePlayS01L10.h"
#include "gameplay/stage2/GamePlayS02L03.h"
#include "gameplay/stage2/GamePlayS02L03Trees.h"
#include "gameplay/stage2/GamePlayS02L04.h"
#include "gameplay/stage2/GamePlayS02L05.h"
#include "gameplay/stage2/GamePlayS02L06.h"
#include "gameplay/stage2/GamePlayS02L07.h"
#include "gameplay/stage2/GamePlayS02L08.h"
#include "gameplay/stage2/GamePlayS02L08BlackDragon.h"
#include "gameplay/stage2/GamePlayS02L09.h"
#include "gameplay/stage3/GamePlayS03L01.h"
#include "gameplay/stage3/GamePlayS03L01Fruits.h"
#include "gameplay/stage3/GamePlayS03L02.h"
#include "gameplay/stage3/GamePlayS03L03.h"
#include "gameplay/stage3/GamePlayS03L03DragonBlue.h"
#include "gameplay/stage3/GamePlayS03L03DragonRed.h"
#include "gameplay/stage3/GamePlayS03L04.h"
#include "gameplay/stage3/GamePlayS03L04Logs.h"
#include "gameplay/stage3/GamePlayS03L05.h"
#include "gameplay/stage3/GamePlayS03L06.h"
#include "gameplay/stage3/GamePlayS03L07.h"
#include "gameplay/stage3/GamePlayS03L07DragonBlack.h"
#include "gameplay/stage3/GamePlayS03L08.h"
#include "gameplay/stage3/GamePlayS03L09.h"
#include "gameplay/stage3/GamePlayS03L09Bushes.h"
#include "gameplay/stage3/GamePlayS03L10.h"
#include "gameplay/stage3/GamePlayS03L10Bomb.h"
#include "support/GameHarness.h"
#include "support/LevelPictures.h"
#include "support/LevelSolvers.h"

namespace emberkin {
namespace {
using test::StageDriver;

using test::bodyOf;
using test::dragonBlackOf;
using test::dragonGreenOf;
using test::dragonRedOf;
using test::GameHarness;

// A count, sampled after every frame, that goes up by one at each event that
// starts the sound.
using Probe = std::function<int()>;
using MakeProbe = std::function<Probe(GameHarness&, LevelScene&)>;
// The steps at which the sound is expected, as the run goes.
struct Expected {
    std::vector<int> steps;
    std::function<int()> nextStep;  // the step the next input lands on
    void atNextInput() { steps.push_back(nextStep()); }
};
// Plays the level; may expect the sound at touches it makes.
using Play = std::function<void(GameHarness&, LevelScene&, Expected&)>;

template <class L, class F>
MakeProbe on(F f) {
    return [f](GameHarness& h, LevelScene& s) -> Probe { return f(h, dynamic_cast<L&>(s)); };
}

template <class L, class F>
Play with(F f) {
    return [f](GameHarness& h, LevelScene& s, Expected& expected) {
        f(h, dynamic_cast<L&>(s), expected);
    };
}

// Counts the times `now` turns true.
Probe entries(std::function<bool()> now) {
    return [now, was = false, n = 0]() mutable {
        const bool is = now();
        n += is && !was;
        was = is;
        return n;
    };
}

// Counts the changes of `get` from `from` to `to`.
template <class S>
Probe transitions(std::function<S()> get, S from, S to) {
    return [get, from, to, was = get(), n = 0]() mutable {
        const S is = get();
        n += was == from && is == to;
        was = is;
        return n;
    };
}

// Counts the times `now` turns true for any child of type T of `parent`.
template <class T>
Probe eachTime(const ek::Container& parent, std::function<bool(const T&)> now) {
    auto was = std::make_shared<std::map<const T*, bool>>();
    auto n = std::make_shared<int>(0);
    return [&parent, now, was, n] {
        for (const auto& c : parent.children())
            if (auto* t = dynamic_cast<const T*>(c.get())) {
                const bool is = now(*t);
                *n += is && !(*was)[t];
                (*was)[t] = is;
            }
        return *n;
    };
}

// Counts the times `value` changes.
Probe changes(std::function<int()> value) {
    return [value, was = value(), n = 0]() mutable {
        const int is = value();
        n += is != was;
        was = is;
        return n;
    };
}

// Counts the children of type T of `parent` for which `now` has held once.
template <class T>
// Objects are told apart by what they are, not by where: a new one may be
// made at the address of one that has gone (no sanitizer holding freed
// memory back), and must still count.
Probe eachOnce(const ek::Container& parent, std::function<bool(const T&)> now) {
    auto seen = std::make_shared<std::vector<std::weak_ptr<const ek::DisplayObject>>>();
    return [&parent, now, seen] {
        for (const auto& c : parent.children()) {
            auto* t = dynamic_cast<const T*>(c.get());
            if (!t || !now(*t)) continue;
            bool known = std::any_of(seen->begin(), seen->end(),
                                     [&c](const auto& w) { return w.lock() == c; });
            if (!known) seen->push_back(c);
        }
        return int(seen->size());
    };
}

constexpr int kSecond = 60;  // frames
// A wait that a touch starts takes its first frame on the touch's own frame
// (the frame's tweens run after its input): "n frames after a touch" is heard
// n - 1 frames after the touch's frame.
constexpr int kAfterTouch = -1;

struct Moment {
    int stage, level;
    const char* sound;
    const char* when;  // the moment, as the level's rules tell it
    MakeProbe probe;   // empty: only the frames `play` expects
    int after = 0;     // frames from the event to the sound
    Play play = {};    // empty: a quick player wins the level
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << "stage " << m.stage << " level " << m.level << " " << m.sound << " " << m.when;
}

// --- Failed runs and side events that a winning run does not reach ----------

void caughtStealing(GameHarness& h, GamePlayS01L06& level, Expected&) {
    using State = GamePlayS01L06::DragonState;
    for (int f = 0; f < 3000 && level.dragonState() != State::Angry; ++f) {
        if (StageDriver::childOf<WalkCycle>(level)->clickAble())
            h.tapObject(StageDriver::childOf<WalkCycle>(level));
        else
            h.frames(1);
    }
    h.frames(60);
}

void tapAnUnhatchedEgg(GameHarness& h, GamePlayS01L09& level, Expected&) {
    h.tap(640, 620);
    for (int f = 0; f < 2000 && !level.cracked(); ++f) h.frames(1);
    for (int i = 0; i < 5; ++i)
        if (!level.eggAt(i)->hatched()) {
            h.frames(6);
            h.tapObject(*level.eggAt(i));
            break;
        }
    h.frames(30);
}

void tapTheWrongDragon(GameHarness& h, GamePlayS02L09& level, Expected&) {
    h.tap(100, 100);
    h.frames(5);
    h.tapObject(*level.dragon((level.elementFrame() + 1) % 5));
    h.frames(60);
}

void openTheWrongBush(GameHarness& h, GamePlayS03L09& level, Expected&) {
    h.tap(1200, 700);
    for (int f = 0; f < 3000 && !level.bushTouchAble(); ++f) h.frames(1);
    const auto right = level.dragonColor();
    const auto wrong = right == DragonColor::Red ? DragonColor::Blue : DragonColor::Red;
    h.tapObject(StageDriver::the<ek::FrameAnimation>(*level.bushOf(wrong), "Bush"));
    h.frames(30);
}

// A tap away from everything starts play; then the level is left alone.
void startAndWatch(GameHarness& h, LevelScene& level, Expected&) {
    h.tap(640, 400);
    for (int f = 0; f < 2000 && !level.ended(); ++f) h.frames(1);
}

void flyIntoATree(GameHarness& h, GamePlayS03L05& level, Expected&) {
    h.down(100, 330);
    for (int x = 100; x < 1200 && !level.ended(); x += 4) h.move(float(x), 330);
    h.frames(120);
}

// The blue dragon held in the lowest lane of fire until a shot reaches it.
void hoverInTheFire(GameHarness& h, GamePlayS03L03& level, Expected&) {
    auto& blue = *StageDriver::childOf<GamePlayS03L03DragonBlue>(level);
    for (int f = 0; f < 900 && !level.gameFinished(); ++f) {
        if (blue.targetHeight() > -170)
            h.tapObject(bodyOf(blue));
        else
            h.frames(1);
    }
    h.frames(30);
}

// One hop off the branch, then the dragon stands on the ground in the logs' way.
void standInTheLogsWay(GameHarness& h, GamePlayS03L04& level, Expected&) {
    h.tapObject(dragonGreenOf(level));
    for (int f = 0; f < 600 && !level.ended(); ++f) h.frames(1);
}

// Fruits let fall while the dragon is far from them: they hit the ground.
void dropFruitsAwayFromTheDragon(GameHarness& h, GamePlayS03L01& level, Expected&) {
    for (int f = 0; f < 900 && !level.ended(); ++f) {
        bool tapped = false;
        for (auto& place : StageDriver::childrenOf<GamePlayS03L01Fruits>(level)) {
            auto touch = StageDriver::named<ek::Image>(*place, "FruitTouch");
            if (!touch || !touch->parent()) continue;
            if (std::abs(dragonRedOf(level).x() - touch->x()) > 300) {
                h.tapObject(*touch);
                tapped = true;
                break;
            }
        }
        if (!tapped) h.frames(1);
    }
}

// A crack of every egg, then the taps of one egg up to its hatching.
void tapOneEggToHatching(GameHarness& h, GamePlayS01L08& level, Expected&) {
    h.tap(640, 620);
    for (int i = 0; i < 5; ++i) h.tap(150.0f * float(i) + 350, 420), h.frames(3);
    for (int k = 0; k < 6; ++k) h.tap(350, 420), h.frames(2);
    (void)level;
}

// Taps the pieces off the column one after another, each release expected to
// sound at once.
void throwPiecesOff(GameHarness& h, GamePlayS03L06& level, Expected& expected) {
    h.tap(100, 700);
    for (int round = 0; round < 3 && !level.ended(); ++round) {
        const auto keep = test::totemPiecesToKeep(level.totemTargetArray(), level.totemBaseArray());
        int drop = 0;
        while (std::find(keep.begin(), keep.end(), drop) != keep.end()) ++drop;
        auto piece = level.pieceFromBottom(drop);
        if (!piece) break;
        const float x = piece->x(), y = piece->y();
        h.down(x, y);
        for (int i = 1; i <= 10; ++i) h.move(x - 25.0f * float(i), y);
        expected.atNextInput();
        h.up(x - 250, y);
        h.frames(15);
    }
    for (int f = 0; f < 600 && !level.ended(); ++f) h.frames(1);
}

// A drag that leaves a piece near the column slides it back, silently.
void nudgeAPiece(GameHarness& h, GamePlayS03L06& level, Expected&) {
    h.tap(100, 700);
    auto piece = level.pieceFromBottom(0);
    ASSERT_NE(piece, nullptr);
    h.drag(piece->x(), piece->y(), piece->x() - 90, piece->y(), 9);
    h.frames(30);
}

// Counted taps 1 to 4 of each egg.
const MakeProbe crackingTaps = on<GamePlayS01L08>([](GameHarness&, GamePlayS01L08& l) {
    return Probe([&l] {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += std::min(l.touched(i), 4);
        return n;
    });
});

// A dragon tapped: no more taps until the next element.
const MakeProbe dragonTapped = on<GamePlayS02L09>(
    [](GameHarness&, GamePlayS02L09& l) { return entries([&l] { return !l.touchAble(); }); });

// A bush opened (it takes no more taps until the next question).
const MakeProbe bushOpened = on<GamePlayS03L09>([](GameHarness&, GamePlayS03L09& l) {
    auto opened = std::make_shared<std::vector<Probe>>();
    for (int c = 0; c < 5; ++c) {
        auto bush = l.bushOf(DragonColor(c));
        opened->push_back(entries([bush] { return !bush->bushClickable(); }));
    }
    return Probe([opened] {
        int n = 0;
        for (auto& p : *opened) n += p();
        return n;
    });
});

// The summary of a failed run sounds its loss when its panel is up.
Probe whenEnded(GameHarness&, LevelScene& l) {
    return entries([&l] { return l.ended(); });
}
constexpr int kSummaryUp = 90;

const Moment kMoments[] = {
    {1, 6, "summaryLoseSound", "the summary of a caught thief", whenEnded, kSummaryUp,
     with<GamePlayS01L06>(caughtStealing)},
    {1, 9, "summaryLoseSound", "the summary of a crushed egg", whenEnded, kSummaryUp + kAfterTouch,
     with<GamePlayS01L09>(tapAnUnhatchedEgg)},
    {2, 9, "summaryLoseSound", "the summary of a wrong element", whenEnded, kSummaryUp,
     with<GamePlayS02L09>(tapTheWrongDragon)},
    {3, 5, "summaryLoseSound", "the summary of a crash", whenEnded, kSummaryUp,
     with<GamePlayS03L05>(flyIntoATree)},
    // Stage 1
    {1, 1, "popSound", "every egg tapped", on<GamePlayS01L01>([](GameHarness&, GamePlayS01L01& l) {
         return Probe([&l] { return l.currentPoints(); });
     })},
    {1, 2, "pop08Sound", "an egg dropped into its nest",
     on<GamePlayS01L02>([](GameHarness&, GamePlayS01L02& l) {
         return Probe([&l] { return l.currentPoints(); });
     })},
    {1, 3, "dragonWalkRedSound", "the start of every hop",
     on<GamePlayS01L03>([](GameHarness&, GamePlayS01L03& l) {
         auto w = StageDriver::childOf<WalkCycle>(l);
         return entries([w] { return !w->clickAble(); });
     })},
    {1, 6, "dragonWalkGreenSound", "the start of every step",
     on<GamePlayS01L06>([](GameHarness&, GamePlayS01L06& l) {
         auto w = StageDriver::childOf<WalkCycle>(l);
         return entries([w] { return !w->clickAble(); });
     })},
    {1, 6, "dragonSleepSound", "every sleep balloon",
     on<GamePlayS01L06>([](GameHarness&, GamePlayS01L06& l) {
         return eachOnce<GamePlayS01L06TextZ>(l, [](const auto&) { return true; });
     })},
    {1, 6, "dragonAngrySound", "the thief caught in the middle of a step",
     on<GamePlayS01L06>([](GameHarness&, GamePlayS01L06& l) {
         return entries([&l] { return l.dragonState() == GamePlayS01L06::DragonState::Angry; });
     }),
     0, with<GamePlayS01L06>(caughtStealing)},
    {1, 7, "eggHatchSound", "a good release",
     on<GamePlayS01L07>([](GameHarness&, GamePlayS01L07& l) {
         return entries([&l] { return l.currentPoints() > 0; });
     })},
    {1, 8, "eggSplatSound", "counted taps 1 to 4 of every egg", crackingTaps},
    {1, 8, "eggHatchSound", "the fifth counted tap of every egg",
     on<GamePlayS01L08>([](GameHarness&, GamePlayS01L08& l) {
         return Probe([&l] {
             int n = 0;
             for (int i = 0; i < 5; ++i) n += l.touched(i) >= 5;
             return n;
         });
     })},
    {1, 8, "eggSplatSound", "taps of one egg, its fifth hatching it", crackingTaps, 0,
     with<GamePlayS01L08>(tapOneEggToHatching)},
    {1, 9, "eggSplatSound", "each egg's first and second crack",
     on<GamePlayS01L09>([](GameHarness&, GamePlayS01L09& l) {
         auto seen = std::make_shared<std::vector<int>>(5, 0);
         return Probe([&l, seen] {
             int n = 0;
             for (int i = 0; i < 5; ++i) {
                 (*seen)[std::size_t(i)] =
                     std::max((*seen)[std::size_t(i)], l.eggAt(i)->crackFrame());
                 n += (*seen)[std::size_t(i)];
             }
             return n;
         });
     })},
    {1, 9, "eggHatchSound", "the first egg hatching",
     on<GamePlayS01L09>(
         [](GameHarness&, GamePlayS01L09& l) { return entries([&l] { return l.cracked(); }); })},
    {1, 9, "eggHatchSound", "a wrongly tapped egg crushed, after the hatching",
     on<GamePlayS01L09>([](GameHarness&, GamePlayS01L09& l) {
         return Probe([&l] {
             int n = l.cracked();
             for (int i = 0; i < 5; ++i) n += l.eggAt(i)->crushed();
             return n;
         });
     }),
     0, with<GamePlayS01L09>(tapAnUnhatchedEgg)},
    {1, 10, "dragonBagSound", "every catch",
     on<GamePlayS01L10>([](GameHarness&, GamePlayS01L10& l) {
         return Probe([&l] { return l.currentPoints(); });
     })},

    // Stage 2
    {2, 3, "fireWhoosh12Sound", "the dragon blowing",
     on<GamePlayS02L03>([](GameHarness&, GamePlayS02L03& l) {
         return entries([&l] { return l.gameStatus() == GamePlayS02L03::Status::Finish; });
     })},
    {2, 3, "fireWhoosh24Sound", "every tree catching fire",
     on<GamePlayS02L03>([](GameHarness&, GamePlayS02L03& l) {
         return Probe([&l] {
             int n = 0;
             for (const auto& t : StageDriver::childrenOf<GamePlayS02L03Trees>(l))
                 n += t->burning();
             return n;
         });
     })},
    {2, 4, "fireWhoosh12Sound", "every fire",
     on<GamePlayS02L04>([](GameHarness&, GamePlayS02L04& l) {
         return entries([&l] { return l.gameStatus() == GamePlayS02L04::Status::Animation; });
     })},
    {2, 5, "waterSloshSound", "every accepted tap on the fin",
     on<GamePlayS02L05>([](GameHarness&, GamePlayS02L05& l) {
         return entries([&l] { return l.gameStatus() == GamePlayS02L05::Status::Animation; });
     })},
    {2, 6, "dragonWalkRedSound", "half a second after the second press",
     on<GamePlayS02L06>([](GameHarness&, GamePlayS02L06& l) {
         using S = GamePlayS02L06::Status;
         return transitions<S>([&l] { return l.gameStatus(); }, S::YPointer, S::Animation);
     }),
     kSecond / 2 + kAfterTouch},
    {2, 6, "groundWoodSound", "the landing, with its dust",
     on<GamePlayS02L06>([](GameHarness& h, GamePlayS02L06&) {
         return entries([&h] { return h.count("Smoke_Drop_*") > 0; });
     })},
    {2, 7, "dragonWalkRedSound", "0.3 seconds after the first touch",
     on<GamePlayS02L07>(
         [](GameHarness&, GamePlayS02L07& l) { return entries([&l] { return l.playStarted(); }); }),
     kSecond * 3 / 10 + kAfterTouch},
    {2, 7, "groundWoodSound", "the impact, 9 frames after every stomp",
     on<GamePlayS02L07>([](GameHarness&, GamePlayS02L07& l) {
         using S = GamePlayS02L07::Status;
         return transitions<S>([&l] { return l.gameStatus(); }, S::Playing, S::Animation);
     }),
     9 + kAfterTouch},
    {2, 8, "dragonWalkBlackOutSound", "every accepted tap",
     on<GamePlayS02L08>([](GameHarness&, GamePlayS02L08& l) {
         return entries([&l] { return !(l.current() && l.current()->clickAble()); });
     })},
    {2, 8, "dragonWalkBlackInSound", "every dragon starting to come out",
     on<GamePlayS02L08>([](GameHarness&, GamePlayS02L08& l) {
         return Probe([&l, was = (const void*)nullptr, n = 0]() mutable {
             const void* now = l.current().get();
             n += now != was && now != nullptr;
             was = now;
             return n;
         });
     })},
    {2, 9, "magicalSweepSound", "every tap on the right dragon, at once", dragonTapped},
    {2, 9, "wrongChoiceSound", "the sign arriving at a wrong dragon, 10 frames on", dragonTapped,
     10 + kAfterTouch, with<GamePlayS02L09>(tapTheWrongDragon)},

    // Stage 3
    {3, 1, "pop08Sound", "every fruit tapped while the meter fills",
     on<GamePlayS03L01>([](GameHarness&, GamePlayS03L01& l) {
         return eachTime<GamePlayS03L01Fruits>(l, [](const auto& f) { return f.falling(); });
     })},
    {3, 1, "dragonBagSound", "every fruit caught",
     on<GamePlayS03L01>([](GameHarness&, GamePlayS03L01& l) {
         return changes([&l] { return l.currentPoints(); });
     })},
    {3, 1, "groundWoodSound", "every fruit that reaches the ground at y 700",
     on<GamePlayS03L01>([](GameHarness&, GamePlayS03L01& l) {
         return eachTime<GamePlayS03L01Fruits>(l, [](const auto& f) {
             const auto& img = StageDriver::named<ek::Image>(f, "FruitImage");
             return img && img->y() + img->height() >= 700 - 0.5f;
         });
     }),
     0, with<GamePlayS03L01>(dropFruitsAwayFromTheDragon)},
    {3, 2, "fireWhoosh12Sound", "the body grown, 30 frames after the tap",
     on<GamePlayS03L02>(
         [](GameHarness&, GamePlayS03L02& l) { return entries([&l] { return l.frozen(); }); }),
     30},
    {3, 2, "acid03Sound", "the points of a hit",
     on<GamePlayS03L02>([](GameHarness&, GamePlayS03L02& l) {
         return entries([&l] { return l.currentPoints() > 0; });
     })},
    // Every red dragon's fireball that touches the blue one burns it, the
    // frozen dragon too.
    {3, 3, "acid03Sound", "every fireball that reaches the blue dragon",
     on<GamePlayS03L03>([](GameHarness&, GamePlayS03L03& l) {
         return eachOnce<GamePlayS03L03DragonRed>(l, [](const auto& r) { return r.stopped(); });
     }),
     0, with<GamePlayS03L03>(hoverInTheFire)},
    {3, 3, "fireWhoosh12Sound", "every shot of the red dragon",
     on<GamePlayS03L03>([](GameHarness&, GamePlayS03L03& l) {
         return Probe([&l] {
             int n = 0;
             for (const auto& c : l.children())
                 if (auto* red = dynamic_cast<const GamePlayS03L03DragonRed*>(c.get()))
                     n += red->shots();
             return n;
         });
     })},
    {3, 4, "dragonWalkGreenSound", "every hop",
     on<GamePlayS03L04>(
         [](GameHarness&, GamePlayS03L04& l) { return entries([&l] { return !l.ready(); }); })},
    {3, 4, "punchSound", "every log that hits the dragon",
     on<GamePlayS03L04>([](GameHarness&, GamePlayS03L04& l) {
         return eachOnce<GamePlayS03L04Logs>(l, [](const auto& g) { return g.hit(); });
     }),
     0, with<GamePlayS03L04>(standInTheLogsWay)},
    {3, 5, "punchSound", "the dragon hitting a tree",
     on<GamePlayS03L05>(
         [](GameHarness&, GamePlayS03L05& l) { return entries([&l] { return l.finished(); }); }),
     0, with<GamePlayS03L05>(flyIntoATree)},
    {3,
     6,
     "pop08Sound",
     "every piece let go off the column",
     {},
     0,
     with<GamePlayS03L06>(throwPiecesOff)},
    {3,
     6,
     "pop08Sound",
     "none for a piece let go near the column",
     {},
     0,
     with<GamePlayS03L06>(nudgeAPiece)},
    {3, 7, "dragonWalkBlackSound", "every move to the next stump",
     on<GamePlayS03L07>([](GameHarness&, GamePlayS03L07& l) {
         auto* d = &dragonBlackOf(l);
         return entries([d] { return !d->dragonClicked(); });
     })},
    {3, 8, "dragonWalkBlackSound", "every move to the fish",
     on<GamePlayS03L08>([](GameHarness&, GamePlayS03L08& l) {
         return entries([&l] { return l.side() == GamePlayS03L08::Stump::Nothing; });
     })},
    {3, 9, "magicalSweepSound", "every right bush opened", bushOpened},
    {3, 9, "wrongChoiceSound", "a wrong bush opened", bushOpened, 0,
     with<GamePlayS03L09>(openTheWrongBush)},
    {3, 10, "magicalSweepSound", "every fuse put out",
     on<GamePlayS03L10>([](GameHarness&, GamePlayS03L10& l) {
         return Probe([&l] {
             int n = 0;
             for (int i = 0; i < 5; ++i) n += l.bombAt(i)->done();
             return n;
         });
     })},
    {3, 10, "explosionSound", "every bomb exploding",
     on<GamePlayS03L10>([](GameHarness&, GamePlayS03L10& l) {
         return Probe([&l] { return l.currentExplode(); });
     }),
     0, startAndWatch},
};

class SoundMoments : public ::testing::TestWithParam<Moment> {};

TEST_P(SoundMoments, HeardOnTheFramesOfItsEvents) {
    const Moment& m = GetParam();
    GameHarness h(7);
    auto scene = h.startLevel(m.stage, m.level);
    ASSERT_NE(scene, nullptr);
    // Moments are counted in steps of the game's clock: a step fires the
    // timers that are due and then runs one frame, so whatever a timer or a
    // frame started shares the step's time in the trace.
    Expected expected;
    std::map<std::int64_t, int> stepAt;  // trace time -> step
    int step = 0;
    Probe probe = m.probe ? m.probe(h, *scene) : Probe([] { return 0; });
    int last = probe();
    h.afterFrame = [&] {
        stepAt[std::int64_t(std::floor(h.runtime().nowMs()))] = ++step;
        const int now = probe();
        for (; last < now; ++last) expected.steps.push_back(step + m.after);
        last = now;
    };
    expected.nextStep = [&] { return step + 1; };
    h.clearTrace();
    if (m.play)
        m.play(h, *scene, expected);
    else
        ASSERT_TRUE(test::solveLevel(h, *scene));
    h.frames(m.after + 2);
    h.afterFrame = nullptr;
    std::vector<int> heard;
    for (const auto& e : h.events("sound"))
        if (e["name"] == m.sound) {
            // A timer fires at its own time, inside the step that reaches it.
            auto at = stepAt.lower_bound(e["t"].get<std::int64_t>());
            heard.push_back(at == stepAt.end() ? -1 : at->second);
        }
    // A row that watches for its events must see at least one of them.
    if (m.probe) {
        EXPECT_FALSE(expected.steps.empty()) << "the run never reached the moment";
    }
    std::sort(expected.steps.begin(), expected.steps.end());
    EXPECT_EQ(heard, expected.steps);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SoundMoments, ::testing::ValuesIn(kMoments), [](const auto& p) {
    return "S" + std::to_string(p.param.stage) + "L" + std::to_string(p.param.level) + "_" +
           std::to_string(p.index);
});

// Rubbing sounds on a beat of 300 ms (18 frames), not on every move.
TEST(RubbingSound, HeardEvery18FramesWhileRubbing) {
    GameHarness h(2);
    auto level = h.startLevel(1, 4);
    ASSERT_NE(level, nullptr);
    h.clearTrace();
    h.down(600, 400);
    for (int i = 0; i < 20; ++i) h.move(i % 2 ? 600.0f : 610.0f, 400);  // slow: no cleaning
    std::vector<int> heard;
    for (const auto& e : h.events("sound"))
        if (e["name"] == "eggScrabSound") heard.push_back(e["frame"].get<int>());
    ASSERT_GE(heard.size(), 1u);
    for (int i = 0; i < 60; ++i) h.move(i % 2 ? 600.0f : 610.0f, 400);
    heard.clear();
    for (const auto& e : h.events("sound"))
        if (e["name"] == "eggScrabSound") heard.push_back(e["frame"].get<int>());
    ASSERT_GE(heard.size(), 4u);
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_EQ(heard[i] - heard[i - 1], 18);
}

}  // namespace
}  // namespace emberkin
