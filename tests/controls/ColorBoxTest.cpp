/*
 * Tests TColorBox, a combo box of named colours and palette entries ending in a "Custom..." entry
 * that asks a dialog for a colour. The dialog is reached through the static hook
 * TColorBox::ChooseCustomColor, which the fixture swaps for a stub that counts calls and records
 * the colour and parent it was opened with. Because that hook is shared by every box, TearDown
 * puts the previous one back. Tests cover the starting state, which entry a colour selects, the
 * one reused "Custom" entry for unlisted colours, and when the Click and Change signals fire.
 */
#include "controls/ColorBox.h"

#include "core/QColorConversion.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

class ColorBoxTest : public ::testing::Test
{
protected:
    // Runs even when a test fails, so no stub outlives its fixture.
    void TearDown() override { TColorBox::ChooseCustomColor = FOldHook; }

    // Answers the colour dialog with AAnswer and remembers the colour it was opened with.
    void AnswerDialogWith(std::optional<QColor> AAnswer)
    {
        // The stub captures this, so it must not stay installed after the fixture is gone;
        // TearDown replaces it.
        TColorBox::ChooseCustomColor = [this, AAnswer](const QColor& AInitial, QWidget* AParent) {
            ++DialogCalls;
            DialogInitial = AInitial;
            DialogParent = AParent;
            return AAnswer;
        };
    }

    // What a user does to reach the last entry of a closed list.
    void UserPicksCustomEntry() { QTest::keyClick(&Box, Qt::Key_End); }

    TColorBox Box;
    int DialogCalls = 0;
    QColor DialogInitial;
    QWidget* DialogParent = nullptr;

private:
    // Initialised when the fixture is built, before any test can install a stub.
    TColorBox::TChooseColorHook FOldHook = TColorBox::ChooseCustomColor;
};

TEST_F(ColorBoxTest, StartsOnBlackWithTheDialogEntryLast)
{
    EXPECT_EQ(Box.Selected(), RGBToTColor(0, 0, 0));
    EXPECT_EQ(Box.currentText(), QStringLiteral("Black"));
    // The dialog entry is the last item.
    EXPECT_EQ(Box.itemText(Box.count() - 1), QStringLiteral("Custom..."));
    EXPECT_EQ(Box.maxVisibleItems(), 20);
}

struct TNamedCase {
    int Red, Green, Blue;
    const char* Name;
};

void PrintTo(const TNamedCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ColorBoxNamedTest : public ColorBoxTest, public ::testing::WithParamInterface<TNamedCase> {};

TEST_P(ColorBoxNamedTest, SelectingAListedColourShowsItsName)
{
    const TColor Color = RGBToTColor(GetParam().Red, GetParam().Green, GetParam().Blue);
    Box.SetSelected(Color);
    EXPECT_EQ(Box.currentText(), QString::fromLatin1(GetParam().Name));
    EXPECT_EQ(Box.Selected(), Color);
    // findText matches the whole text exactly, so "Custom..." does not count: a listed colour adds
    // no "Custom" entry.
    EXPECT_EQ(Box.findText(QStringLiteral("Custom")), -1);
}

// Each RGB triple must select the entry with that name.
INSTANTIATE_TEST_SUITE_P(Colours, ColorBoxNamedTest,
    ::testing::Values(
        TNamedCase{128, 0, 0, "Maroon"}, TNamedCase{0, 128, 0, "Green"}, TNamedCase{128, 128, 0, "Olive"},
        TNamedCase{0, 0, 128, "Navy"}, TNamedCase{128, 0, 128, "Purple"}, TNamedCase{0, 128, 128, "Teal"},
        TNamedCase{128, 128, 128, "Gray"}, TNamedCase{192, 192, 192, "Silver"}, TNamedCase{255, 0, 0, "Red"},
        TNamedCase{0, 255, 0, "Lime"}, TNamedCase{255, 255, 0, "Yellow"}, TNamedCase{0, 0, 255, "Blue"},
        TNamedCase{255, 0, 255, "Fuchsia"}, TNamedCase{0, 255, 255, "Aqua"},
        // White is also the usual text background: the first entry wins.
        TNamedCase{255, 255, 255, "White"},
        TNamedCase{192, 220, 192, "Money green"}, TNamedCase{166, 202, 240, "Sky blue"},
        TNamedCase{255, 251, 240, "Cream"}, TNamedCase{160, 160, 164, "Medium gray"}));

struct TSystemCase {
    const char* Name;
    QPalette::ColorRole Role;
};

void PrintTo(const TSystemCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ColorBoxSystemTest : public ColorBoxTest, public ::testing::WithParamInterface<TSystemCase> {};

TEST_P(ColorBoxSystemTest, SystemEntriesCarryThePaletteColour)
{
    // The system entries take their colours from the box's own active palette, so the expected
    // value is read from that palette rather than fixed.
    const int Index = Box.findText(QString::fromLatin1(GetParam().Name));
    ASSERT_GE(Index, 0);
    EXPECT_EQ(Box.ItemColor(Index), QColorToColor(Box.palette().color(QPalette::Active, GetParam().Role)));
}

INSTANTIATE_TEST_SUITE_P(Roles, ColorBoxSystemTest,
    ::testing::Values(TSystemCase{"Window", QPalette::Window}, TSystemCase{"Window text", QPalette::WindowText},
                      TSystemCase{"Button face", QPalette::Button}, TSystemCase{"Button text", QPalette::ButtonText},
                      TSystemCase{"Highlight", QPalette::Highlight},
                      TSystemCase{"Highlight text", QPalette::HighlightedText},
                      TSystemCase{"Tool tip", QPalette::ToolTipBase}));

TEST_F(ColorBoxTest, UnlistedColoursShareOneCustomEntryAboveTheDialogEntry)
{
    // Item count before any unlisted colour is selected.
    const int ListedCount = Box.count();
    const TColor First = RGBToTColor(1, 2, 3);
    const TColor Second = RGBToTColor(200, 100, 50);

    Box.SetSelected(First);
    // The first unlisted colour adds one entry, second from the end, just above "Custom...".
    EXPECT_EQ(Box.count(), ListedCount + 1);
    EXPECT_EQ(Box.currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box.Selected(), First);
    EXPECT_EQ(Box.currentIndex(), Box.count() - 2);
    EXPECT_FALSE(Box.itemIcon(Box.currentIndex()).isNull());

    Box.SetSelected(RGBToTColor(255, 0, 0));
    EXPECT_EQ(Box.currentText(), QStringLiteral("Red"));

    Box.SetSelected(Second);
    // A second unlisted colour reuses that entry with the new colour; the count stays the same.
    EXPECT_EQ(Box.count(), ListedCount + 1);
    EXPECT_EQ(Box.currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box.Selected(), Second);
    EXPECT_EQ(Box.itemText(Box.count() - 1), QStringLiteral("Custom..."));
}

TEST_F(ColorBoxTest, CodeRaisesClickOnlyAndOnlyOnARealChange)
{
    QSignalSpy Clicks(&Box, &TColorBox::Click);
    QSignalSpy Changes(&Box, &TColorBox::Change);

    // The box starts on black, so selecting black is no change and raises nothing.
    Box.SetSelected(RGBToTColor(0, 0, 0));
    EXPECT_EQ(Clicks.count(), 0);
    Box.SetSelected(RGBToTColor(255, 0, 0));
    EXPECT_EQ(Clicks.count(), 1);
    Box.SetSelected(RGBToTColor(1, 2, 3));
    Box.SetSelected(RGBToTColor(4, 5, 6));
    // Same entry, other colour: still a new selection.
    EXPECT_EQ(Clicks.count(), 3);
    // Change is never raised by SetSelected.
    EXPECT_EQ(Changes.count(), 0);
}

TEST_F(ColorBoxTest, UserRaisesClickAndChange)
{
    QSignalSpy Clicks(&Box, &TColorBox::Click);
    QSignalSpy Changes(&Box, &TColorBox::Change);
    // Down from Black, the first entry, lands on Maroon, the second.
    QTest::keyClick(&Box, Qt::Key_Down);
    EXPECT_EQ(Box.currentText(), QStringLiteral("Maroon"));
    EXPECT_EQ(Box.Selected(), RGBToTColor(128, 0, 0));
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_EQ(Changes.count(), 1);
}

struct TCustomCase {
    const char* Name;
    // What the stub returns; nullopt stands for a cancelled dialog.
    std::optional<QColor> Answer;
    const char* ExpectedText;
    TColor ExpectedColor;
    // Whether Click and Change each fire once, or neither fires.
    bool ExpectChange;
};

void PrintTo(const TCustomCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ColorBoxCustomTest : public ColorBoxTest, public ::testing::WithParamInterface<TCustomCase> {};

TEST_P(ColorBoxCustomTest, DialogEntryAsksForAColour)
{
    const TCustomCase& Case = GetParam();
    // Green is selected before the stub and the spies are set up, so only the dialog step is
    // counted.
    Box.SetSelected(RGBToTColor(0, 128, 0));
    AnswerDialogWith(Case.Answer);
    QSignalSpy Clicks(&Box, &TColorBox::Click);
    QSignalSpy Changes(&Box, &TColorBox::Change);

    UserPicksCustomEntry();

    EXPECT_EQ(DialogCalls, 1);
    // The dialog opens at the current colour with the box as parent.
    EXPECT_EQ(DialogInitial, QColor(0, 128, 0));
    EXPECT_EQ(DialogParent, &Box);
    EXPECT_EQ(Box.currentText(), QString::fromLatin1(Case.ExpectedText));
    EXPECT_EQ(Box.Selected(), Case.ExpectedColor);
    EXPECT_EQ(Box.ItemColor(Box.currentIndex()), Case.ExpectedColor);
    EXPECT_EQ(Clicks.count(), Case.ExpectChange ? 1 : 0);
    EXPECT_EQ(Changes.count(), Case.ExpectChange ? 1 : 0);
}

// Listed: an answer matching a listed colour selects that named entry, not "Custom". SameAsBefore
// and Cancelled both leave Green selected and raise nothing.
INSTANTIATE_TEST_SUITE_P(Answers, ColorBoxCustomTest,
    ::testing::Values(
        TCustomCase{"Unlisted", QColor(10, 20, 30), "Custom", RGBToTColor(10, 20, 30), true},
        TCustomCase{"Listed", QColor(255, 255, 0), "Yellow", RGBToTColor(255, 255, 0), true},
        TCustomCase{"SameAsBefore", QColor(0, 128, 0), "Green", RGBToTColor(0, 128, 0), false},
        TCustomCase{"Cancelled", std::nullopt, "Green", RGBToTColor(0, 128, 0), false}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ColorBoxTest, CustomEntryStartsTheDialogAtItsColourAndIsReusedByIt)
{
    Box.SetSelected(RGBToTColor(10, 20, 30));
    const int Count = Box.count();
    AnswerDialogWith(QColor(40, 50, 60));
    UserPicksCustomEntry();
    // The dialog starts from the custom entry's colour, and the answer replaces that colour in the
    // same entry, so the count is unchanged.
    EXPECT_EQ(DialogInitial, QColor(10, 20, 30));
    EXPECT_EQ(Box.count(), Count);
    EXPECT_EQ(Box.currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box.Selected(), RGBToTColor(40, 50, 60));
}

} // namespace
