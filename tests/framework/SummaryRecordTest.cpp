/*
 * Checks the rules behind the summary screen without building it: how a result becomes flames,
 * what is stored, what is unlocked and how the result is written out. The rating and formatting
 * functions depend on their arguments alone, while updateRecord reads and changes the shared
 * DataValue::current(). A new ek::Runtime brings a fresh record, so one has to exist before a test
 * touches the record, and another is made wherever earlier runs must not count. Stages and levels
 * are passed counting from 1 but stored counting from 0. The last tests cover the tutorial's
 * restart scene and texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataValue.h"
#include "engine/Runtime.h"
#include "framework/SummaryClass.h"
#include "framework/TutorialClass.h"

namespace emberkin {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the runtime is there before the test
// body starts and no record carries over from one test to the next.
struct RecordFixture : ::testing::Test {
    ek::Runtime runtime;  // a fresh record for every test
};

TEST(ResultFormat, ThousandsAsTwoDigitsThenThree) {
    // Only the last two digits of the thousands are kept: 123456 splits into 123 and 456 and reads
    // "23:456". Small values are padded with zeros on both sides of the colon.
    const std::pair<int, const char*> cases[] = {
        {7000, "07:000"}, {48, "00:048"}, {99999, "99:999"}, {123456, "23:456"}, {0, "00:000"}};
    for (auto& [v, text] : cases) EXPECT_EQ(SummaryClass::formatResult(v), text) << v;
}

TEST(Rating, BoundariesOfTimedAndScoredLevels) {
    struct Case {
        int result;
        bool useTime;
        int t1, t2, t3, flames;
    };
    // A bound belongs to the better rating. Timed results must be at or below it, so 7001 misses
    // 7000 and gets two flames; scored results must be at or above it, so 97 misses 98 and gets
    // two as well.
    const Case cases[] = {
        // Stage 1 level 1, timed: 7000 / 8000 / 10000 ms.
        {7000, true, 7000, 8000, 10000, 3},
        {7001, true, 7000, 8000, 10000, 2},
        {8000, true, 7000, 8000, 10000, 2},
        {8001, true, 7000, 8000, 10000, 1},
        {10000, true, 7000, 8000, 10000, 1},
        {10001, true, 7000, 8000, 10000, 0},
        // Stage 3 level 10, scored: 98 / 90 / 70 points.
        {98, false, 98, 90, 70, 3},
        {97, false, 98, 90, 70, 2},
        {90, false, 98, 90, 70, 2},
        {89, false, 98, 90, 70, 1},
        {70, false, 98, 90, 70, 1},
        {69, false, 98, 90, 70, 0},
        // Stage 1 level 7: a third threshold of 0 gives every completed run a flame.
        {0, false, 100, 60, 0, 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(SummaryClass::rate(c.result, c.useTime, c.t1, c.t2, c.t3), c.flames)
            << c.result << (c.useTime ? " ms" : " points");
}

TEST_F(RecordFixture, FirstRunUnlocksRatesAndStoresBest) {
    // 7500 lies above the three-flame bound of 7000 and within the two-flame bound of 8000.
    auto rc = SummaryClass::updateRecord(1, 1, 7500, true);
    EXPECT_EQ(rc.flames, 2);
    EXPECT_EQ(rc.best, 7500);
    EXPECT_TRUE(rc.changed);
    EXPECT_EQ(DataValue::current()._myFlameReward[0][0], 2);
    EXPECT_EQ(DataValue::current()._myFlameReward[0][1], 0) << "level 2 unlocked";
    EXPECT_EQ(DataValue::current()._myBestScores[0][0], 7500);
}

TEST_F(RecordFixture, WorseRunChangesNothing) {
    SummaryClass::updateRecord(1, 1, 6000, true);
    // The first run of 6000 earned three flames. This one is past 8000 but within 10000, so it
    // rates one, and the stored three must not be lowered to it.
    auto rc = SummaryClass::updateRecord(1, 1, 9000, true);
    EXPECT_EQ(rc.flames, 1) << "the run's own flames";
    EXPECT_EQ(rc.best, 6000) << "the earlier best is shown";
    EXPECT_FALSE(rc.changed) << "no saveData when nothing changed";
    EXPECT_EQ(DataValue::current()._myFlameReward[0][0], 3);
    EXPECT_EQ(DataValue::current()._myBestScores[0][0], 6000);
}

TEST_F(RecordFixture, ZeroFlameRunStillUnlocks) {
    // 20000 is beyond the last bound of 10000. Completing the level is what opens the next one,
    // not the flames.
    auto rc = SummaryClass::updateRecord(1, 1, 20000, true);
    EXPECT_EQ(rc.flames, 0);
    EXPECT_EQ(DataValue::current()._myFlameReward[0][0], 0);
    EXPECT_EQ(DataValue::current()._myFlameReward[0][1], 0);
}

// Zero is a real result on a scored level and has to be stored as such. It still earns a flame,
// since the third bound of level 7 is 0 and 0 reaches it.
TEST_F(RecordFixture, FirstScoredRunOfZeroPointsKeepsZeroAsBest) {
    DataValue::current()._myFlameReward[0][6] = 0;
    auto rc = SummaryClass::updateRecord(1, 7, 0, false);
    EXPECT_EQ(rc.best, 0);
    EXPECT_EQ(rc.flames, 1);
    EXPECT_EQ(DataValue::current()._myBestScores[0][6], 0);
}

// The last level has no successor in its own row, so the unlock goes to the first entry of the
// next row: stage 1 is row 0 and opens [1][0].
TEST_F(RecordFixture, LevelTenOpensTheNextStage) {
    DataValue::current()._myFlameReward[0][9] = 0;
    SummaryClass::updateRecord(1, 10, 48, false);
    EXPECT_EQ(DataValue::current()._myFlameReward[1][0], 0) << "stage 2 level 1 open";
    DataValue::current()._myFlameReward[2][9] = 0;
    SummaryClass::updateRecord(3, 10, 98, false);
    EXPECT_EQ(DataValue::current()._myFlameReward[3][0], 0) << "stage 4 shows no lock";
    EXPECT_EQ(DataValue::current()._myComingSoon[3], 0) << "but stays coming soon";
}

// Row 5 comes after the five stages and holds a single 10. The unlock after the last stage would
// land on its first entry, so it has to stop short of it.
TEST_F(RecordFixture, AfterStageFiveTheSentinelRowStays) {
    DataValue::current()._myFlameReward[4][9] = 0;
    SummaryClass::updateRecord(5, 10, 1, false);
    ASSERT_EQ(DataValue::current()._myFlameReward.size(), 6u);
    EXPECT_EQ(DataValue::current()._myFlameReward[5], std::vector<int>{10});
}

TEST_F(RecordFixture, TutorialRestartNamesTheCurrentLevel) {
    // Stage and level are both padded to two digits, so level 9 gives "L09" and level 10 gives
    // "L10" without a further zero.
    const std::tuple<int, int, const char*> cases[] = {{2, 9, "gameplay.GamePlayS02L09"},
                                                       {2, 10, "gameplay.GamePlayS02L10"},
                                                       {3, 10, "gameplay.GamePlayS03L10"},
                                                       {1, 1, "gameplay.GamePlayS01L01"}};
    for (auto& [s, l, name] : cases) {
        DataValue::current()._myCurrentStage = s;
        DataValue::current()._myCurrentLevel = l;
        EXPECT_EQ(TutorialClass::restartScene(), name);
    }
}

// Every level's three flame bounds, as the player meets them: a result on a
// bound earns its flames, one step worse earns one flame fewer.
struct LevelBounds {
    int stage, level;
    // Timed bounds rise from three to one and scored bounds fall, because a lower time but a
    // higher score is better.
    int three, two, one;
    bool timed;
};

constexpr LevelBounds kAllBounds[] = {
    {1, 1, 7000, 8000, 10000, true},  {1, 2, 6000, 6500, 7500, true},
    {1, 3, 9000, 9500, 10000, true},  {1, 4, 5000, 6000, 8000, true},
    {1, 5, 2500, 3500, 5000, true},   {1, 6, 19000, 21000, 25000, true},
    {1, 7, 100, 60, 0, false},        {1, 8, 4000, 5000, 6500, true},
    {1, 9, 500, 750, 1000, true},     {1, 10, 48, 42, 30, false},
    {2, 1, 6000, 7000, 9000, true},   {2, 2, 8000, 9000, 11000, true},
    {2, 3, 100, 60, 30, false},       {2, 4, 100, 90, 60, false},
    {2, 5, 9000, 10000, 12000, true}, {2, 6, 90, 50, 10, false},
    {2, 7, 5000, 5500, 7000, true},   {2, 8, 7000, 8000, 10000, true},
    {2, 9, 7000, 7500, 9000, true},   {2, 10, 17000, 20000, 26000, true},
    {3, 1, 100, 80, 60, false},       {3, 2, 100, 80, 60, false},
    {3, 3, 4000, 6000, 10000, true},  {3, 4, 10000, 12000, 16000, true},
    {3, 5, 4000, 5000, 7000, true},   {3, 6, 2500, 3500, 5500, true},
    {3, 7, 1200, 1400, 1800, true},   {3, 8, 21000, 22000, 23000, true},
    {3, 9, 1000, 2000, 4000, true},   {3, 10, 98, 90, 70, false},
};

TEST(FlameTable, EveryBoundOfEveryLevelEarnsItsFlames) {
    for (const LevelBounds& b : kAllBounds) {
        SCOPED_TRACE("stage " + std::to_string(b.stage) + " level " + std::to_string(b.level));
        ek::Runtime runtime;  // a fresh record for each level
        // One step worse is a millisecond more on a timed level and a point less on a scored one.
        // For stage 1 level 7 that makes the last bound's step -1, which earns nothing.
        const int worse = b.timed ? 1 : -1;
        // For stage 1 level 1 this gives 7000, 7001, 8000, 8001, 10000 and 10001 with 3, 2, 2, 1,
        // 1 and 0 flames. The last entry, 6999, shows that beating the best bound still earns
        // three.
        const std::pair<int, int> runs[] = {
            {b.three, 3}, {b.three + worse, 2}, {b.two, 2},           {b.two + worse, 1},
            {b.one, 1},   {b.one + worse, 0},   {b.three - worse, 3},
        };
        for (auto [result, flames] : runs) {
            // The runs of a level share one record, yet that doesn't disturb the check, since
            // flames in the returned value are those of the run itself and not the stored best.
            auto rc = SummaryClass::updateRecord(b.stage, b.level, result, b.timed);
            EXPECT_EQ(rc.flames, flames) << "result " << result;
        }
    }
}

// With all bounds at 0, a scored 0 already reaches the highest and earns three flames, while a
// time of 1 ms is over every bound and earns none.
TEST(FlameTable, StagesFourAndFiveRateEveryRunAgainstZero) {
    for (int stage = 4; stage <= 5; ++stage)
        for (int level = 1; level <= 10; ++level) {
            ek::Runtime runtime;
            EXPECT_EQ(SummaryClass::updateRecord(stage, level, 0, false).flames, 3)
                << stage << "/" << level;
            EXPECT_EQ(SummaryClass::updateRecord(stage, level, 1, true).flames, 0)
                << stage << "/" << level;
        }
}

TEST(TutorialContent, InstructionsKeepTheirSpacesAndBreaks) {
    EXPECT_EQ(TutorialClass::content(1, 1).instruction, "TAP THE EGG \n AS FAST AS YOU CAN !");
    EXPECT_EQ(TutorialClass::content(1, 7).instruction,
              "PUT YOUR FINGER \n ON THE EGG, \n RELEASE IT WHEN IT'S TIME !");
    EXPECT_EQ(TutorialClass::content(2, 1).pictures.size(), 4u);
    // Stage 4 has no tutorial, and asking for it gives empty content rather than failing.
    EXPECT_TRUE(TutorialClass::content(4, 1).pictures.empty());
    EXPECT_TRUE(TutorialClass::content(4, 1).instruction.empty());
    for (int s = 1; s <= 3; ++s)
        for (int l = 1; l <= 10; ++l)
            EXPECT_FALSE(TutorialClass::content(s, l).instruction.empty());
}

}  // namespace
}  // namespace emberkin
