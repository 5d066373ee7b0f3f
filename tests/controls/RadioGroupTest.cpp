/*
 * Tests the radio group with a fixture that shows a four-item group captioned Baseline and counts
 * its Click signals with a spy. Tests set the index in code and by mouse and keyboard. They check
 * which buttons end up checked, how many clicks are emitted, the names given to assistive
 * technology and what replacing the items does.
 */
#include "controls/RadioGroup.h"

#include "support/WidgetInput.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RadioGroupTest : public ::testing::Test
{
protected:
    RadioGroupTest()
    {
        Group.setGeometry(0, 0, 105, 140);
        Group.SetCaption(QStringLiteral("Baseline"));
        Group.SetItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        Group.show();
    }

    TRadioGroup Group;
    // Declared after Group, so the spy is made once the group exists and is destroyed before it.
    QSignalSpy Clicks{&Group, &TRadioGroup::Click};
};

TEST_F(RadioGroupTest, StartsWithNothingChecked)
{
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Group.ItemCount(), 4);
    for (int I = 0; I < 4; ++I)
        EXPECT_FALSE(Group.Button(I)->isChecked());
}

TEST_F(RadioGroupTest, SettingTheIndexInCodeClicksOncePerChange)
{
    Group.SetItemIndex(2);
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_TRUE(Group.Button(2)->isChecked());
    // Setting the index it already has emits nothing.
    Group.SetItemIndex(2);
    EXPECT_EQ(Clicks.count(), 1);
    Group.SetItemIndex(0);
    EXPECT_EQ(Clicks.count(), 2);
    EXPECT_FALSE(Group.Button(2)->isChecked());
}

TEST_F(RadioGroupTest, MinusOneClearsEveryButtonWithoutAClick)
{
    Group.SetItemIndex(1);
    Group.SetItemIndex(-1);
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Clicks.count(), 1);
    for (int I = 0; I < 4; ++I)
        EXPECT_FALSE(Group.Button(I)->isChecked());
    // And the group is still exclusive afterwards.
    Group.SetItemIndex(3);
    // With 3 checked, choosing 0 must clear 3, which shows the -1 reset left the buttons working
    // as one group.
    Group.SetItemIndex(0);
    EXPECT_FALSE(Group.Button(3)->isChecked());
}

TEST_F(RadioGroupTest, IndexBeyondTheLastButtonTakesTheLast)
{
    // Out of range above, the index is clamped to ItemCount - 1, here 3.
    Group.SetItemIndex(9);
    EXPECT_EQ(Group.ItemIndex(), 3);
}

TEST_F(RadioGroupTest, TheUsersPickClicksOnceAndSetsTheIndex)
{
    Group.SetItemIndex(0);
    Clicks.clear();
    ClickIndicator(Group.Button(2));
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_EQ(Clicks.count(), 1);
    // Picking the checked button again changes nothing.
    ClickIndicator(Group.Button(2));
    EXPECT_EQ(Clicks.count(), 1);
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheChoice)
{
    Group.SetItemIndex(1);
    Clicks.clear();
    // Arrow keys move the choice from the focused button, so the window is made active and button
    // 1 given focus before the key is sent.
    Group.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Group));
    Group.Button(1)->setFocus();
    QTest::keyClick(Group.Button(1), Qt::Key_Down);
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_EQ(Clicks.count(), 1);
}

TEST_F(RadioGroupTest, AssistiveTechnologyHearsTheCaptionAndTheNumbers)
{
    EXPECT_EQ(Group.accessibleName(), QStringLiteral("Baseline"));
    EXPECT_EQ(Group.title(), QStringLiteral("Baseline"));
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Group.Button(I)->accessibleName(), QString::number(I));
}

TEST_F(RadioGroupTest, NewItemsReplaceTheOldOnesUnchecked)
{
    Group.SetItemIndex(3);
    Group.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(Group.Items(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Group.findChildren<QRadioButton*>().size(), 2);
}

} // namespace
