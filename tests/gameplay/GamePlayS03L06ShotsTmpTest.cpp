/*
 * Plays five levels of stage 3 up to chosen moments and has the harness take a shot at each, under
 * /tmp/s3b. Nothing is asserted, so the pictures are the only result and have to be looked at.
 * Each block owns its harness, which is destroyed before the next level starts.
 */
#include <gtest/gtest.h>

#include "gameplay/GamePlayS03L06.h"
#include "gameplay/GamePlayS03L07.h"
#include "gameplay/GamePlayS03L07Trees.h"
#include "gameplay/GamePlayS03L08.h"
#include "gameplay/GamePlayS03L09.h"
#include "gameplay/GamePlayS03L09Bushes.h"
#include "gameplay/GamePlayS03L10.h"
#include "gameplay/GamePlayS03L10Bomb.h"
#include "support/GameHarness.h"

namespace emberkin {
namespace {
using test::GameHarness;
TEST(ShotsTmp, S03B) {
    {
        GameHarness h(5);
        auto l = h.startLevelAs<GamePlayS03L06>(3, 6);
        h.tap(100, 700);
        h.frames(5);
        auto p = l->pieceFromBottom(2);
        // The finger goes down and moves left but is never lifted, so the shot shows the drag
        // still under way.
        h.down(p->x(), p->y());
        h.move(p->x() - 60, p->y());
        h.move(p->x() - 120, p->y());
        h.shot("/tmp/s3b/l06.png");
    }
    {
        GameHarness h(3);
        auto l = h.startLevelAs<GamePlayS03L07>(3, 7);
        h.tapObject(*l->treeOfRank(1));
        h.frames(30);
        h.tapObject(*l->treeOfRank(2));
        // Two frames after the second tap catch its beginning; the next shot comes 30 frames
        // later.
        h.frames(2);
        h.shot("/tmp/s3b/l07a.png");
        h.frames(30);
        h.shot("/tmp/s3b/l07.png");
    }
    {
        GameHarness h(4);
        auto l = h.startLevelAs<GamePlayS03L08>(3, 8);
        h.tap(100, 100);
        h.shot("/tmp/s3b/l08.png");
        h.tapObject(*l->base(l->side()));
        h.frames(6);
        h.shot("/tmp/s3b/l08b.png");
    }
    {
        GameHarness h(6);
        auto l = h.startLevelAs<GamePlayS03L09>(3, 9);
        h.tap(1200, 700);
        h.frames(40);
        h.shot("/tmp/s3b/l09.png");
        // The wait ends as soon as board() is set. The limit of 3000 frames, 50 seconds at 60 a
        // second, keeps the loop from running forever.
        for (int g = 0; g < 3000 && !l->board(); ++g) h.frames(1);
        h.frames(35);
        h.shot("/tmp/s3b/l09b.png");
        // Taps on the bushes come only after this second bounded wait.
        for (int g = 0; g < 3000 && !l->bushTouchAble(); ++g) h.frames(1);
        h.tapObject(*l->bushOf("Empty"));
        h.tapObject(*l->bushOf(l->dragonColor()));
        h.frames(25);
        h.shot("/tmp/s3b/l09c.png");
    }
    {
        GameHarness h(8);
        auto l = h.startLevelAs<GamePlayS03L10>(3, 10);
        h.tap(640, 100);
        h.frames(100);
        h.tapObject(*l->bombAt(1)->bomb());
        h.frames(55);
        h.shot("/tmp/s3b/l10.png");
    }
}
}  // namespace
}  // namespace emberkin
