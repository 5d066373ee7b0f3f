/*
 * Exercises the Graph page's list of ten colour-and-check rows. A fixture builds the rows on one
 * panel, with handlers that record each sender, and the check handler feeds every box's state back
 * into the list. The list refuses a fourth tick and warns through the recorded messages. Tests
 * then click the boxes, set colours, hide rows and reset the list. They check geometry, the order
 * checked rows are found in, and which handler calls arrive.
 */
#include "controls/GraphColorUnit.h"

#include "controls/ColorBox.h"
#include "support/RecordingMessages.h"
#include "support/WidgetInput.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Graph page's options panel with ten selectors; the check handler enforces the limit
// the way the main window does.
class GraphColorTest : public ::testing::Test
{
protected:
    GraphColorTest()
    {
        // Leaves room for all ten rows: the last colour box ends at y 56 + 28 * 9 + 22 = 330.
        Panel.resize(240, 700);
        Selectors.MakeGraphColors(
            &Panel, 10, [this](QObject* ASender) { ColorSenders.append(ASender); },
            [this](QObject* ASender) {
                SelectSenders.append(ASender);
                const auto* Box = qobject_cast<QCheckBox*>(ASender);
                // The box's tag is its row number, so SetIsChecked hears which row changed; on a
                // fourth tick the list warns and the box ends unticked, that untick also arriving
                // here.
                Selectors.SetIsChecked(ControlTag(Box), Box->isChecked());
            });
        Selectors.SetMaxAssessmentsWarning(QStringLiteral("Select a maximum of 3 assesments"));
        for (int I = 0; I < 10; ++I)
            Selectors[I]->SetName(QStringLiteral("Phase %1").arg(I + 1));
        Panel.show();
        // Clicks and geometry are checked only once the panel is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Panel));
    }

    QCheckBox* Box(int ARow) const { return Panel.findChild<QCheckBox*>(QStringLiteral("GraphCheckBox%1").arg(ARow)); }
    TColorBox* Colors(int ARow) const
    {
        return Panel.findChild<TColorBox*>(QStringLiteral("GraphColorBox%1").arg(ARow));
    }

    // Each row is clicked on its indicator in the given order, so a repeated row toggles back off.
    void UserTicks(std::initializer_list<int> ARows)
    {
        for (int Row : ARows)
            ClickIndicator(Box(Row));
    }

    QList<int> CheckedRows() const
    {
        QList<int> Result;
        for (int I = 0; I < 10; ++I)
            if (Selectors.GetIsChecked(I))
                Result.append(I);
        return Result;
    }

    TRecordingMessages Messages;
    QWidget Panel;
    TGraphColorList Selectors;
    QList<QObject*> ColorSenders;
    QList<QObject*> SelectSenders;
};

TEST_F(GraphColorTest, RowsStandTwentyEightPixelsApart)
{
    for (int I = 0; I < 10; ++I) {
        // Rows step 28 pixels and the check box sits 2 pixels below its colour box, so row 3 has
        // the colour box at y 140 and the check box at y 142.
        EXPECT_EQ(Colors(I)->geometry(), QRect(8, 56 + 28 * I, 39, 22)) << I;
        EXPECT_EQ(Box(I)->geometry(), QRect(56, 58 + 28 * I, 129, 17)) << I;
        EXPECT_EQ(ControlTag(Box(I)), I);
        EXPECT_EQ(Colors(I)->Tag(), I);
    }
    EXPECT_EQ(Box(4)->text(), QStringLiteral("Phase 5"));
    EXPECT_EQ(Colors(4)->accessibleName(), QStringLiteral("Phase 5"));
}

TEST_F(GraphColorTest, CheckedRowsAreFoundInRoundOrder)
{
    // Ticked out of order, yet GetCheckedGraphItem counts from 1 in row order: 1 gives row 2, 3
    // gives row 7, and 0 or 4 give -1.
    UserTicks({7, 2, 5});
    EXPECT_EQ(Selectors.GetCheckCount(), 3);
    EXPECT_EQ(Selectors.GetCheckedGraphItem(1), 2);
    EXPECT_EQ(Selectors.GetCheckedGraphItem(2), 5);
    EXPECT_EQ(Selectors.GetCheckedGraphItem(3), 7);
    EXPECT_EQ(Selectors.GetCheckedGraphItem(4), -1);
    EXPECT_EQ(Selectors.GetCheckedGraphItem(0), -1);
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(GraphColorTest, AFourthTickIsRefusedWithTheWarning)
{
    UserTicks({2, 5, 7});
    // Cleared so only the reports of the fourth tick remain to be compared.
    SelectSenders.clear();
    UserTicks({9});

    EXPECT_EQ(CheckedRows(), QList<int>({2, 5, 7}));
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(Messages.Messages[0].Text, QStringLiteral("Select a maximum of 3 assesments"));
    // The tick and the untick both reach the handler, as the chart must be redrawn.
    EXPECT_EQ(SelectSenders, QList<QObject*>({Box(9), Box(9)}));
}

TEST_F(GraphColorTest, UntickingNeverWarns)
{
    UserTicks({1, 2, 3, 1, 2, 3});
    EXPECT_TRUE(CheckedRows().isEmpty());
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(GraphColorTest, ColourChangesReachTheColourHandler)
{
    Selectors[3]->SetColor(RGBToTColor(255, 0, 0));
    EXPECT_EQ(Selectors[3]->Color(), RGBToTColor(255, 0, 0));
    EXPECT_EQ(ColorSenders, QList<QObject*>({Colors(3)}));
}

TEST_F(GraphColorTest, HidingARowHidesBothControls)
{
    Selectors[6]->SetVisible(false);
    EXPECT_FALSE(Selectors[6]->Visible());
    EXPECT_FALSE(Box(6)->isVisible());
    EXPECT_FALSE(Colors(6)->isVisible());
    Selectors[6]->SetVisible(true);
    EXPECT_TRUE(Box(6)->isVisible());
}

TEST_F(GraphColorTest, InitLeavesEveryRowBlackUncheckedAndUncaptioned)
{
    Selectors[4]->SetColor(RGBToTColor(0, 0, 255));
    UserTicks({4});
    // Cleared so only what Init itself reports is compared below.
    SelectSenders.clear();

    Selectors.Init();
    for (int I = 0; I < 10; ++I) {
        EXPECT_EQ(Selectors[I]->Color(), RGBToTColor(0, 0, 0)) << I;
        EXPECT_FALSE(Selectors[I]->EnableActive()) << I;
        EXPECT_EQ(Box(I)->text(), QString()) << I;
    }
    // Unchecking in code reports like a click.
    EXPECT_EQ(SelectSenders, QList<QObject*>({Box(4)}));
}

} // namespace
