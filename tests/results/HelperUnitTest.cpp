/*
 * Checks the score key helpers against worked tables: GetScoreKey packs a domain and an item as
 * domain times 1000 plus item times 10, SplitScoreKey takes the two back out by division towards
 * zero, and GetScoreSubKey fills the free last digit. Each key case runs the pack, the split and
 * the sub-key split on the same numbers. The overflow test pins where packing must throw instead
 * of wrapping.
 */
#include "results/HelperUnit.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct TKeyCase {
    int DomainNr;
    int DomainItemNr;
    int Key;
};

class ScoreKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(ScoreKeyTest, KeyAndItsSplitAgree)
{
    const TKeyCase C = GetParam();
    EXPECT_EQ(GetScoreKey(C.DomainNr, C.DomainItemNr), C.Key);
    // Both outputs start at -99, so a split that leaves them untouched fails even for the 0.0
    // case.
    int DomainNr = -99;
    int DomainItemNr = -99;
    SplitScoreKey(C.Key, DomainNr, DomainItemNr);
    EXPECT_EQ(DomainNr, C.DomainNr);
    EXPECT_EQ(DomainItemNr, C.DomainItemNr);
    // The free last digit of a sub key does not change the item it names.
    SplitScoreKey(GetScoreSubKey(C.DomainNr, C.DomainItemNr, 3), DomainNr, DomainItemNr);
    EXPECT_EQ(DomainNr, C.DomainNr);
    EXPECT_EQ(DomainItemNr, C.DomainItemNr);
}

// The last case is the largest key that still has a free last digit: 2147483 * 1000 + 64 * 10 =
// 2147483640, seven below INT_MAX.
INSTANTIATE_TEST_SUITE_P(Keys, ScoreKeyTest,
                         ::testing::Values(TKeyCase{0, 0, 0}, TKeyCase{1, 2, 1020}, TKeyCase{0, 99, 990},
                                           TKeyCase{12, 7, 12070},
                                           TKeyCase{2147483, 64, 2147483640}));

struct TSplitCase {
    int Key;
    int DomainNr;
    int DomainItemNr;
};

class SplitScoreKeyTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitScoreKeyTest, DividesTowardsZero)
{
    const TSplitCase C = GetParam();
    int DomainNr = -99;
    int DomainItemNr = -99;
    SplitScoreKey(C.Key, DomainNr, DomainItemNr);
    EXPECT_EQ(DomainNr, C.DomainNr);
    EXPECT_EQ(DomainItemNr, C.DomainItemNr);
}

// Truncation towards zero: -15 gives domain 0 and item -1, not -1 and 98, and -1020 gives -1 and
// -2.
INSTANTIATE_TEST_SUITE_P(Keys, SplitScoreKeyTest,
                         ::testing::Values(TSplitCase{5, 0, 0}, TSplitCase{1023, 1, 2},
                                           TSplitCase{1999, 1, 99}, TSplitCase{-5, 0, 0},
                                           TSplitCase{-15, 0, -1}, TSplitCase{-1000, -1, 0},
                                           TSplitCase{-1020, -1, -2}));

TEST(ScoreKeyOverflowTest, OverflowIsAnError)
{
    // 2147483640 + 7 is exactly INT_MAX, so a last digit of 8 is the first that overflows.
    EXPECT_EQ(GetScoreSubKey(2147483, 64, 7), INT_MAX);
    EXPECT_THROW(GetScoreSubKey(2147483, 64, 8), std::overflow_error);
    // 2147483000 + 650 passes INT_MAX, and 2147484000 and -2147484000 pass either end of int.
    EXPECT_THROW(GetScoreKey(2147483, 65), std::overflow_error);
    EXPECT_THROW(GetScoreKey(2147484, 0), std::overflow_error);
    EXPECT_THROW(GetScoreKey(-2147484, 0), std::overflow_error);
    // The item part alone overflows here: (INT_MAX / 10 + 1) * 10 is beyond int.
    EXPECT_THROW(GetScoreKey(0, INT_MAX / 10 + 1), std::overflow_error);
}

} // namespace
