#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/Managers/LevelLoader.h"

using namespace game;

namespace {

LevelExistsFn Files(int count) {
    return [count](int l) { return l >= 1 && l <= count; };
}

TEST(LoopingRange, StartIsHalfTheFilesInTensRoundedHalfToEven) {
    struct Case {
        int files, start;
    } cases[] = {
        {200, 100}, {118, 60}, {201, 100},
        {50, 20},   // 25 / 10 = 2.5 -> 2
        {70, 40},   // 3.5 -> 4
        {30, 20},   // 1.5 -> 2
        {12, 10}, {11, 0}, {10, 0}, {0, 0}, {-5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LoopingRangeStart(c.files), c.start) << c.files << " files";
}

TEST(LoopingRange, LevelsPastTheFilesPlayTheUpperHalf) {
    struct Case {
        int files, level, file;
    } cases[] = {
        // 200 files: the range is 100 .. 199
        {200, 150, 150}, {200, 200, 200}, {200, 201, 101}, {200, 250, 150}, {200, 299, 199}, {200, 300, 100},
        {200, 1001, 101},
        // 118 files: the range 60 .. 119 has no file 119, which falls back to the last file below it
        {118, 119, 118}, {118, 120, 60}, {118, 178, 118}, {118, 179, 118}, {118, 237, 117}, {118, 239, 118},
        // fewer than 12 files: every file is in the range
        {11, 11, 11}, {11, 12, 1}, {11, 22, 11}, {11, 23, 1},
        // 12 files: range 10 .. 19, images past 12 fall back to 12
        {12, 13, 12}, {12, 20, 10}, {12, 21, 11},
        // numbers below 1 play as level 1, down to the lowest int
        {200, 0, 1}, {200, -5, 1}, {11, 0, 1}, {11, -1, 1}, {200, INT_MIN, 1}, {11, INT_MIN, 1}, {0, INT_MIN, 1},
        // no files at all
        {0, 7, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveLevelFile(c.level, c.files, Files(c.files)), c.file)
            << "level " << c.level << " with " << c.files << " files";
}

TEST(LoopingRange, TheImageOfANumberBelowOneIsTheImageOfOne) {
    for (int files : {0, 5, 11, 12, 200})
        for (int level : {0, -1, -99, INT_MIN + 1, INT_MIN})
            EXPECT_EQ(LoopingImage(level, files), LoopingImage(1, files)) << level << " with " << files << " files";
}

TEST(LoopingRange, EveryLevelEndsOnAnExistingFile) {
    for (int files : {1, 5, 11, 12, 14, 19, 30, 39, 50, 70, 118, 119, 200}) {
        auto exists = Files(files);
        for (int level = -30; level <= 3 * files + 30; ++level) {
            int f = ResolveLevelFile(level, files, exists);
            ASSERT_TRUE(exists(f)) << "level " << level << " with " << files << " files gave " << f;
        }
    }
}

TEST(LoopingRange, GapsInTheFilesFallBackDownward) {
    // 200 files counted, but 150 and 101 are missing.
    auto exists = [](int l) { return l >= 1 && l <= 200 && l != 150 && l != 101; };
    EXPECT_EQ(ResolveLevelFile(250, 200, exists), 149);
    EXPECT_EQ(ResolveLevelFile(150, 200, exists), 149);
    EXPECT_EQ(ResolveLevelFile(201, 200, exists), 100);
    // Nothing exists: level 1 is the answer of last resort.
    EXPECT_EQ(ResolveLevelFile(250, 200, [](int) { return false; }), 1);
}

TEST(CurLevelChoice, BuiltInFilesLoadAsIsAndOthersAreMappedOnce) {
    struct Case {
        int files, cur;
        CurLevelPlan plan;
    } cases[] = {
        {200, 1, {1, true, 1}},
        {200, 200, {200, true, 200}},
        {200, 201, {201, false, 101}},
        {200, 301, {201, false, 101}},
        {200, 250, {201, false, 150}},
        {118, 119, {119, false, 118}},
        {11, 30, {12, false, 8}},
        {200, 0, {1, true, 1}},
        {200, INT_MIN, {1, true, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cur " + std::to_string(c.cur) + " files " + std::to_string(c.files));
        CurLevelPlan p = ChooseCurLevel(c.cur, c.files, Files(c.files));
        EXPECT_EQ(p.realLevel, c.plan.realLevel);
        EXPECT_EQ(p.builtIn, c.plan.builtIn);
        EXPECT_EQ(p.fileLevel, c.plan.fileLevel);
    }
}

TEST(CurLevelChoice, AFileJustPastTheCountIsUsedWhenItExists) {
    // Files 1..10 and 12, counted as 11: a current level without a file tries count + 1 first.
    auto exists = [](int l) { return (l >= 1 && l <= 10) || l == 12; };
    CurLevelPlan p = ChooseCurLevel(40, 11, exists);
    EXPECT_EQ(p.realLevel, 12);
    EXPECT_TRUE(p.builtIn);
    EXPECT_EQ(p.fileLevel, 12);
}

}  // namespace
