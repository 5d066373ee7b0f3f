/*
 * Checks that SetAnchors keeps a child widget at fixed distances from the parent edges it is
 * anchored to while the parent is resized. Each case gives the child's rectangle, the parent size
 * it was designed for, a new parent size and the rectangle expected afterwards. A second test
 * checks that anchoring again replaces the earlier anchors.
 */
#include "controls/Anchors.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TAnchorCase {
    const char* Name;
    TAnchors Anchors;
    QRect Child;
    QSize DesignParent;
    QSize NewParent;
    QRect Expected;
};

// Lets gtest name a case by its Name in test output instead of printing its bytes.
void PrintTo(const TAnchorCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class AnchorsTest : public ::testing::TestWithParam<TAnchorCase> {};

TEST_P(AnchorsTest, KeepsTheDistancesToTheAnchoredEdges)
{
    const TAnchorCase& Case = GetParam();
    QWidget Parent;
    // Shown first at a size unlike the design: the margins come from the design size.
    Parent.resize(300, 200);
    QWidget Child(&Parent);
    Child.setGeometry(Case.Child);
    // The margins come from Case.DesignParent here, not from the 300 by 200 the parent has now.
    SetAnchors(&Child, Case.Anchors, Case.DesignParent);
    Parent.show();
    Parent.resize(Case.NewParent);
    EXPECT_EQ(Child.geometry(), Case.Expected);
}

// RightMoves: right margin 1146 - (965 + 177) = 4, so at width 1400 the child sits at 1400 - 4 -
// 177 = 1219. StretchNeverBelowZero: margins 100 and 50 leave 120 - 150 = -30 pixels of width,
// which is held at 0.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorsTest,
    ::testing::Values(
        TAnchorCase{"RightMoves", TAnchor::Top | TAnchor::Right, {965, 4, 177, 25}, {1146, 33}, {1400, 33},
                    {1219, 4, 177, 25}},
        TAnchorCase{"LeftRightStretches", TAnchor::Left | TAnchor::Top | TAnchor::Right, {176, 8, 946, 24},
                    {1138, 746}, {1500, 900}, {176, 8, 1308, 24}},
        TAnchorCase{"BottomLeftMovesDown", TAnchor::Left | TAnchor::Bottom, {48, 697, 97, 17}, {226, 746},
                    {226, 600}, {48, 551, 97, 17}},
        TAnchorCase{"AllSidesStretchBoth", TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom,
                    {21, 3, 1114, 710}, {1138, 746}, {900, 500}, {21, 3, 876, 464}},
        TAnchorCase{"LeftTopStays", TAnchor::Left | TAnchor::Top, {10, 10, 50, 20}, {100, 100}, {400, 400},
                    {10, 10, 50, 20}},
        TAnchorCase{"StretchNeverBelowZero", TAnchor::Left | TAnchor::Right, {100, 0, 50, 20}, {200, 100},
                    {120, 100}, {100, 0, 0, 20}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(AnchorsReplaceTest, SettingAnchorsAgainReplacesTheOldOnes)
{
    QWidget Parent;
    Parent.resize(200, 100);
    QWidget Child(&Parent);
    Child.setGeometry(150, 10, 40, 20);
    // Anchored on the right, the child would follow the right edge; the second call leaves only
    // top and left, so widening to 400 moves nothing.
    SetAnchors(&Child, TAnchor::Top | TAnchor::Right);
    SetAnchors(&Child, TAnchor::Top | TAnchor::Left);
    Parent.show();
    Parent.resize(400, 100);
    EXPECT_EQ(Child.geometry(), QRect(150, 10, 40, 20));
}

} // namespace
