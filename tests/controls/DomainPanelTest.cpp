/*
 * Tests TDomainPanel, the panel of one questionnaire item, and TDomainPanelList. The fixture
 * builds domain 1, item 2 with scores 0 to 4 on a 1000 by 800 page, gives it its colours,
 * captions, question, two choices and domain hint, and records every item change with its sender
 * and numbers. Parts are found by object name. Tests check that writes from code raise no event
 * while each user input raises one, how scores are bounded, how the score strip, memos and remark
 * panel are laid out and sized, the hints, names, tags and colours, the tab order across panels,
 * and lookup by numbers in the list.
 */
#include "controls/DomainPanelUnit.h"

#include "controls/ControlColor.h"
#include "controls/RadioGroup.h"
#include "support/WidgetInput.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fill colours given to each panel; the phase colour marks one column.
constexpr TColor QOVAColor = RGBToTColor(200, 220, 240);
constexpr TColor QAColor = RGBToTColor(255, 255, 230);
constexpr TColor PhaseColor = RGBToTColor(255, 128, 0);

// One item change as passed to the OnItemChanged callback.
struct TChange {
    QObject* Sender;
    int DomainNr;
    int DomainItemNr;
};

// Item 2.3 of a questionnaire with scores up to 4, filled as the main window fills it.
class DomainPanelTest : public ::testing::Test
{
public:
    DomainPanelTest()
    {
        Page.resize(1000, 800);
        // Domain 1, item 2, levels 4; the panel displays these numbers as "2.3".
        Panel = MakePanel(1, 2, 4);
        Panel->setGeometry(0, 0, 1000, 400);
        Panel->SetOnItemChanged([this](QObject* ASender, int ADomainNr, int ADomainItemNr) {
            Changes.append({ASender, ADomainNr, ADomainItemNr});
        });
        Panel->SetRemarkLabelText(QStringLiteral("Remark"));
        Panel->SetActionLabelText(QStringLiteral("Action"));
        Panel->SetQuestionText(QStringLiteral("Is there a policy?"));
        Panel->SetChoicesText({QStringLiteral("No"), QStringLiteral("Yes")});
        Panel->SetDomainTexthint(QStringLiteral("Governance"));
    }

    TDomainPanel* MakePanel(int ADomainNr, int ADomainItemNr, int ALevels)
    {
        auto* Made = new TDomainPanel(&Page);
        // Both fill colours are set before Make.
        Made->SetQOVAColor(QOVAColor);
        Made->SetQAColor(QAColor);
        Made->Make(ADomainNr, ADomainItemNr, ALevels, 400);
        return Made;
    }

    template <class T>
    T* Part(const char* AName) const
    {
        T* Found = Panel->findChild<T*>(QLatin1String(AName));
        // A missing part logs a failure instead of stopping the test; the caller still receives
        // null.
        if (!Found)
            ADD_FAILURE() << "no part " << AName;
        return Found;
    }

    TRadioGroup* Column(int ANumber) const
    {
        // Columns 0 to 2 map to the panel's three score groups in order.
        static const char* const Names[] = {"FirstRadiogroup", "SecondRadiogroup", "ThirdRadiogroup"};
        return Part<TRadioGroup>(Names[ANumber]);
    }

    void ShowPage()
    {
        Page.show();
        // An ASSERT in a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    }

    QWidget Page;
    TDomainPanel* Panel;
    QList<TChange> Changes;
};

TEST_F(DomainPanelTest, WhatTheProgramWritesRaisesNoEvent)
{
    // Column 0 gets score 3 and column 2 score 4, both from code.
    Panel->SetPhaseScore(0, 3);
    Panel->SetPhaseScore(2, 4);
    Panel->SetRemarkText(QStringLiteral("Checked in May"));
    Panel->SetActionText(QStringLiteral("Write it down"));
    EXPECT_EQ(Panel->GetPhaseScore(0), 3);
    EXPECT_EQ(Panel->GetPhaseScore(2), 4);
    // Init zeroes the scores and the remark but keeps the action text, and raises no event.
    Panel->Init();

    EXPECT_TRUE(Changes.isEmpty());
    EXPECT_EQ(Panel->GetPhaseScore(0), 0);
    EXPECT_EQ(Panel->GetPhaseScore(2), 0);
    EXPECT_EQ(Panel->RemarkText(), QString());
    EXPECT_EQ(Panel->ActionText(), QStringLiteral("Write it down"));
}

struct TUserCase {
    const char* Name;
    // Performs one user input; Column and Score give the score expected afterwards, 0 and 0 for
    // the text inputs, which touch no score.
    std::function<void(DomainPanelTest&)> Act;
    int Column;
    int Score;
};

void PrintTo(const TUserCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DomainPanelUserTest : public DomainPanelTest, public ::testing::WithParamInterface<TUserCase> {};

TEST_P(DomainPanelUserTest, EachUserChangeRaisesOneEventWithTheItemsNumbers)
{
    ShowPage();
    GetParam().Act(*this);
    ASSERT_EQ(Changes.size(), 1);
    // The sender is the panel, not the button or edit, and the numbers are those given to Make.
    EXPECT_EQ(Changes[0].Sender, Panel);
    EXPECT_EQ(Changes[0].DomainNr, 1);
    EXPECT_EQ(Changes[0].DomainItemNr, 2);
    EXPECT_EQ(Panel->GetPhaseScore(GetParam().Column), GetParam().Score);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DomainPanelUserTest,
    ::testing::Values(
        TUserCase{"ScoreInFirstColumn",
                  [](DomainPanelTest& T) { ClickIndicator(T.Column(0)->Button(3)); }, 0, 3},
        TUserCase{"ScoreInSecondColumn",
                  [](DomainPanelTest& T) { ClickIndicator(T.Column(1)->Button(3)); }, 1, 3},
        TUserCase{"ScoreInThirdColumn",
                  [](DomainPanelTest& T) { ClickIndicator(T.Column(2)->Button(1)); }, 2, 1},
        TUserCase{"TypingARemark",
                  [](DomainPanelTest& T) { QTest::keyClick(T.Part<QLineEdit>("RemarkEdit"), Qt::Key_A); }, 0, 0},
        TUserCase{"TypingAnAction",
                  [](DomainPanelTest& T) { QTest::keyClick(T.Part<QLineEdit>("ActionEdit"), Qt::Key_B); }, 0, 0}),
    [](const ::testing::TestParamInfo<TUserCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(DomainPanelTest, ScoresOutsideTheColumnOrPositionAreIgnored)
{
    // Only this first write is in range: 5 exceeds the 4 levels, -1 is below zero and column 3
    // does not exist.
    Panel->SetPhaseScore(1, 2);
    Panel->SetPhaseScore(1, 5);
    Panel->SetPhaseScore(1, -1);
    Panel->SetPhaseScore(3, 1);
    EXPECT_EQ(Panel->GetPhaseScore(1), 2);
    // A column that does not exist reads as 0.
    EXPECT_EQ(Panel->GetPhaseScore(3), 0);
    EXPECT_EQ(Panel->GetPhaseScore(-1), 0);
}

struct TLevelsCase {
    const char* Name;
    int Levels;
    QStringList Captions;
    int Score;
};

void PrintTo(const TLevelsCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DomainPanelLevelsTest : public DomainPanelTest, public ::testing::WithParamInterface<TLevelsCase> {};

TEST_P(DomainPanelLevelsTest, EachColumnHasOneButtonPerScoreFromZero)
{
    // Levels n give n + 1 buttons captioned 0 to n.
    TDomainPanel* Made = MakePanel(0, 0, GetParam().Levels);
    for (const char* Name : {"FirstRadiogroup", "SecondRadiogroup", "ThirdRadiogroup"}) {
        const auto* Group = Made->findChild<TRadioGroup*>(QLatin1String(Name));
        ASSERT_NE(Group, nullptr);
        EXPECT_EQ(Group->Items(), GetParam().Captions) << Name;
    }
    EXPECT_EQ(Made->GetPhaseScore(0), GetParam().Score);
}

// With negative levels no button exists, so the score reads -1 rather than the 0 of a fresh panel.
INSTANTIATE_TEST_SUITE_P(
    Levels, DomainPanelLevelsTest,
    ::testing::Values(TLevelsCase{"UpToFour", 4, {"0", "1", "2", "3", "4"}, 0},
                      TLevelsCase{"OnlyZero", 0, {"0"}, 0},
                      TLevelsCase{"Negative", -1, {}, -1}),
    [](const ::testing::TestParamInfo<TLevelsCase>& AInfo) { return std::string(AInfo.param.Name); });

struct TColumnsCase {
    const char* Name;
    int Count;
    int StripWidth;
    bool SecondShown;
    bool ThirdShown;
};

void PrintTo(const TColumnsCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DomainPanelColumnsTest : public DomainPanelTest, public ::testing::WithParamInterface<TColumnsCase> {};

TEST_P(DomainPanelColumnsTest, TheScoreStripHoldsTheShownColumns)
{
    // The column count is set through the list, which passes it to the added panel.
    TDomainPanelList List;
    List.Add(Panel);
    List.SetRadiogroupCount(GetParam().Count);
    Panel->AutoFit();

    const auto* Strip = Part<QWidget>("RPanel");
    // The strip is 105 pixels per shown column, right-aligned inside TopPanel.
    EXPECT_EQ(Strip->width(), GetParam().StripWidth);
    EXPECT_EQ(Strip->geometry().right(), Part<QWidget>("TopPanel")->width() - 1);
    // Column 0 is never hidden, even with count 0, where the strip's width is 0 instead.
    EXPECT_FALSE(Column(0)->isHidden());
    EXPECT_EQ(!Column(1)->isHidden(), GetParam().SecondShown);
    EXPECT_EQ(!Column(2)->isHidden(), GetParam().ThirdShown);
    // Every shown column is a full column wide, side by side.
    int Left = 0;
    for (int K = 0; K < 3; ++K) {
        // With count 0 the first column is unhidden but has no room, so its geometry is not
        // checked.
        if (Column(K)->isHidden() || GetParam().Count == 0)
            continue;
        EXPECT_EQ(Column(K)->geometry(), QRect(Left, 0, 105, 121)) << K;
        Left += 105;
    }
    // The choices memo takes the room that the strip leaves.
    const auto* Choices = Part<QWidget>("RightMemo");
    // The right memo ends one pixel before the strip starts.
    EXPECT_EQ(Choices->geometry().right() + 1, Strip->x());
}

INSTANTIATE_TEST_SUITE_P(Counts, DomainPanelColumnsTest,
                         ::testing::Values(TColumnsCase{"None", 0, 0, false, false},
                                           TColumnsCase{"One", 1, 105, false, false},
                                           TColumnsCase{"Two", 2, 210, true, false},
                                           TColumnsCase{"Three", 3, 315, true, true}),
                         [](const ::testing::TestParamInfo<TColumnsCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

struct TScalingCase {
    const char* Name;
    bool Big;
    int Height;
    int NrWidth;
    int RadioHeight;
};

void PrintTo(const TScalingCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DomainPanelScalingTest : public DomainPanelTest, public ::testing::WithParamInterface<TScalingCase> {};

TEST_P(DomainPanelScalingTest, ShortTextsGiveTheLeastHeight)
{
    // The panel's height is the radio panel's plus the 72 pixel remark panel: 121 + 72 = 193
    // normally and 150 + 72 = 222 big; the question memo starts right of NrPanel and is 240 wide.
    Panel->SetBigScaling(GetParam().Big);
    Panel->AutoFit();
    EXPECT_EQ(Panel->height(), GetParam().Height);
    EXPECT_EQ(Part<QWidget>("NrPanel")->width(), GetParam().NrWidth);
    EXPECT_EQ(Part<QWidget>("RadioPanel")->height(), GetParam().RadioHeight);
    EXPECT_EQ(Part<QWidget>("RemarkPanel")->geometry(), QRect(0, GetParam().Height - 72, 1000, 72));
    EXPECT_EQ(Part<QWidget>("LeftMemo")->geometry(), QRect(GetParam().NrWidth, 0, 240, GetParam().Height - 72));
}

INSTANTIATE_TEST_SUITE_P(Scaling, DomainPanelScalingTest,
                         ::testing::Values(TScalingCase{"Normal", false, 193, 32, 121},
                                           TScalingCase{"Big", true, 222, 49, 150}),
                         [](const ::testing::TestParamInfo<TScalingCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(DomainPanelTest, ATallChoicesListSetsTheHeight)
{
    QStringList Choices;
    for (int I = 0; I < 14; ++I)
        Choices.append(QStringLiteral("Level"));
    Panel->SetChoicesText(Choices);
    Panel->AutoFit();
    const int LineHeight = QFontMetrics(Part<QPlainTextEdit>("RightMemo")->font()).height();
    // Fourteen choice lines give 15 line heights above the remark panel, one line more than the
    // choices.
    EXPECT_EQ(Panel->height(), (14 + 1) * LineHeight + 72);
    // Shows that this case is taller than the short-text height of 193.
    EXPECT_GT(Panel->height(), 193);
}

TEST_F(DomainPanelTest, ALongQuestionWrapsAndGrowsThePanelWhileHidden)
{
    const QString Long = QStringLiteral("Does the organisation review its policy on a regular basis? ").repeated(12);
    // The page is never shown, so the wrapped height is measured on a hidden panel.
    Panel->SetQuestionText(Long);
    Panel->AutoFit();
    const int Grown = Panel->height();
    const int LineHeight = QFontMetrics(Part<QPlainTextEdit>("LeftMemo")->font()).height();
    // Some 700 characters do not fit a 240 pixel memo in fewer than 10 lines.
    EXPECT_GE(Grown, 11 * LineHeight + 72);
    // The remark panel moves down with the grown height.
    EXPECT_EQ(Part<QWidget>("RemarkPanel")->y(), Grown - 72);
}

TEST_F(DomainPanelTest, NarrowingTheQuestionWithTheSplitterGrowsThePanel)
{
    Panel->SetQuestionText(QStringLiteral("Does the organisation review its policy regularly? ").repeated(6));
    ShowPage();
    Panel->AutoFit();
    const int Before = Panel->height();
    auto* Bar = Part<QWidget>("VSplitter");
    // The splitter starts right of the 32 pixel number panel and the 240 pixel question memo.
    EXPECT_EQ(Bar->x(), 32 + 240);

    // Pressing at x 1 and releasing at x -119 drags the bar 120 pixels left, leaving the memo 120
    // wide.
    QTest::mousePress(Bar, Qt::LeftButton, {}, QPoint(1, 5));
    QTest::mouseMove(Bar, QPoint(-119, 5));
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, QPoint(-119, 5));

    EXPECT_EQ(Part<QWidget>("LeftMemo")->width(), 120);
    // Fewer characters per line need more lines, so the panel grows.
    EXPECT_GT(Panel->height(), Before);
}

TEST_F(DomainPanelTest, HintsAndNamesOfItemTwoThree)
{
    Panel->SetPhaseLabelText(0, QStringLiteral("Baseline"));
    // Domain 1, item 2 show as 2.3: both numbers count from one when displayed.
    EXPECT_EQ(Part<QLabel>("NrLabel")->text(), QStringLiteral("2.3"));
    EXPECT_EQ(Part<QLabel>("NrLabel")->accessibleName(), QStringLiteral("2.3"));
    const auto* Action = Part<QLineEdit>("ActionEdit");
    const auto* Remark = Part<QLineEdit>("RemarkEdit");
    // The action hint holds caption, item number, phase 0's label and domain hint; the remark hint
    // leaves out the phase label.
    EXPECT_EQ(Action->placeholderText(), QStringLiteral("Action 2.3 Baseline Governance"));
    EXPECT_EQ(Remark->placeholderText(), QStringLiteral("Remark 2.3 Governance"));
    EXPECT_EQ(Action->accessibleName(), Action->placeholderText());
    EXPECT_EQ(Remark->accessibleName(), Remark->placeholderText());
    EXPECT_EQ(Column(0)->accessibleName(), QStringLiteral("Baseline"));
    EXPECT_EQ(Column(0)->Button(4)->accessibleName(), QStringLiteral("4"));
    // Tag 1020 is 1 * 1000 + 2 * 10; the third column's tag is the panel's plus three.
    EXPECT_EQ(ControlTag(Panel), 1020);
    EXPECT_EQ(ControlTag(Column(2)), 1023);
}

TEST_F(DomainPanelTest, ACaptionHoldingAPlaceholderIsShownAsTyped)
{
    Panel->SetDomainTexthint(QStringLiteral("100%1 sure"));
    // The %1 in the caption is kept as typed rather than filled in.
    EXPECT_EQ(Part<QLineEdit>("RemarkEdit")->placeholderText(), QStringLiteral("Remark 2.3 100%1 sure"));
}

TEST_F(DomainPanelTest, ChoicesAreNumberedFromOne)
{
    // Each choice is prefixed by its number from one and joined by newlines, with no trailing
    // newline.
    EXPECT_EQ(Part<QPlainTextEdit>("RightMemo")->toPlainText(), QStringLiteral("1. No\n2. Yes"));
}

TEST_F(DomainPanelTest, ATooWideCaptionShrinksItsFontButNotBelowSix)
{
    const auto* Label = Part<QLabel>("RemarkLabel");
    // The default caption is 10 points in a label 168 wide at 32, 12.
    EXPECT_EQ(Label->font().pointSize(), 10);
    EXPECT_EQ(Label->geometry(), QRect(32, 12, 168, 24));
    // Each caption is measured first in the label's own face, so that a font in which it
    // happens to fit fails here instead of passing without shrinking anything.
    const auto WidthAt = [Label](int APoints, const QString& AText) {
        QFont Font = Label->font();
        Font.setPointSize(APoints);
        return QFontMetrics(Font).horizontalAdvance(AText);
    };

    const QString TooWide = QStringLiteral("Remarks, observations and comments");
    ASSERT_GT(WidthAt(10, TooWide), Label->width()) << "the caption fits at 10 points; choose a longer one";
    Panel->SetRemarkLabelText(TooWide);
    const int Shrunk = Label->font().pointSize();
    EXPECT_LT(Shrunk, 10);
    EXPECT_LE(WidthAt(Shrunk, TooWide), Label->width());
    // The shrunk size is the largest that fits: one point more does not.
    EXPECT_GT(WidthAt(Shrunk + 1, TooWide), Label->width()) << "shrunk further than needed";

    const QString NeverFits = QStringLiteral("An absurdly long caption that no font size could ever fit");
    ASSERT_GT(WidthAt(6, NeverFits), Label->width()) << "the caption fits at 6 points; choose a longer one";
    Panel->SetRemarkLabelText(NeverFits);
    // Six points is the floor even though the text still does not fit.
    EXPECT_EQ(Label->font().pointSize(), 6);

    Panel->SetRemarkLabelText(QStringLiteral("Remark"));
    // A caption that fits brings back the full 10 points.
    EXPECT_EQ(Label->font().pointSize(), 10);
}

struct TPhaseCase {
    const char* Name;
    int Phase;
    int MarkedColumn;
};

void PrintTo(const TPhaseCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DomainPanelPhaseTest : public DomainPanelTest, public ::testing::WithParamInterface<TPhaseCase> {};

TEST_P(DomainPanelPhaseTest, OnlyTheCurrentPhasesColumnShowsThePhaseColour)
{
    // The phase is chosen before the colour is given.
    Panel->SetPhase(GetParam().Phase);
    Panel->SetPhaseColor(PhaseColor);
    for (int K = 0; K < 3; ++K)
        EXPECT_EQ(ControlColor(Column(K)), K == GetParam().MarkedColumn ? PhaseColor : QOVAColor) << K;
}

// Phase -1 marks no column, so every column keeps the QOVA fill.
INSTANTIATE_TEST_SUITE_P(Phases, DomainPanelPhaseTest,
                         ::testing::Values(TPhaseCase{"Middle", 1, 1}, TPhaseCase{"None", -1, -1},
                                           TPhaseCase{"First", 0, 0}),
                         [](const ::testing::TestParamInfo<TPhaseCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(DomainPanelTest, TheMemosAndPanelsTakeTheirColours)
{
    // Both memos take the QA colour and the top panel the QOVA colour.
    EXPECT_EQ(ControlColor(Part<QPlainTextEdit>("LeftMemo")), QAColor);
    EXPECT_EQ(ControlColor(Part<QPlainTextEdit>("RightMemo")), QAColor);
    EXPECT_EQ(ControlColor(Part<QWidget>("TopPanel")), QOVAColor);
    EXPECT_TRUE(Part<QPlainTextEdit>("LeftMemo")->isReadOnly());
}

TEST_F(DomainPanelTest, TabWalksThePanelsInItemOrder)
{
    TDomainPanel* Other = MakePanel(1, 3, 4);
    // The next panel's order is set first, yet the chain still links the two panels in item order.
    Other->SetTabOrders(1);
    Panel->SetTabOrders(0);
    TDomainPanel* First = Panel;

    // LeftMemo, RightMemo, five buttons per column for scores 0 to 4, RemarkEdit, ActionEdit, then
    // the next panel's LeftMemo.
    QList<QWidget*> Expected{First->findChild<QWidget*>(QStringLiteral("LeftMemo")),
                             First->findChild<QWidget*>(QStringLiteral("RightMemo"))};
    for (const char* Name : {"FirstRadiogroup", "SecondRadiogroup", "ThirdRadiogroup"})
        for (int I = 0; I < 5; ++I)
            Expected.append(First->findChild<TRadioGroup*>(QLatin1String(Name))->Button(I));
    Expected.append({First->findChild<QWidget*>(QStringLiteral("RemarkEdit")),
                     First->findChild<QWidget*>(QStringLiteral("ActionEdit")),
                     Other->findChild<QWidget*>(QStringLiteral("LeftMemo"))});
    QWidget* Walk = Expected.first();
    for (qsizetype I = 1; I < Expected.size(); ++I) {
        Walk = NextTabStop(Walk);
        EXPECT_EQ(Walk, Expected[I]) << I;
    }
}

TEST_F(DomainPanelTest, AHiddenColumnMakesItsButtonsWhenShownAndTheyJoinTheTabOrder)
{
    TDomainPanel* Other = MakePanel(1, 3, 4);
    Other->SetTabOrders(1);
    Panel->SetTabOrders(0);
    // Only the first column shows; score 3 goes to hidden column 1 before that column has buttons.
    Panel->SetRadiogroupCount(1);
    Panel->SetPhaseScore(1, 3);
    ShowPage();
    EXPECT_EQ(Column(0)->Buttons().size(), 5);
    // A hidden column has no buttons until it is shown.
    EXPECT_TRUE(Column(1)->Buttons().isEmpty());
    // The score given while hidden is still kept and read back.
    EXPECT_EQ(Panel->GetPhaseScore(1), 3);

    Panel->SetRadiogroupCount(2);
    ASSERT_EQ(Column(1)->Buttons().size(), 5);
    EXPECT_TRUE(Column(1)->Buttons()[3]->isChecked()) << "the score given while hidden";
    EXPECT_TRUE(Column(1)->Buttons()[3]->isVisible());
    // Making the buttons and checking the kept score raises no change.
    EXPECT_TRUE(Changes.isEmpty());

    QList<QWidget*> Expected;
    for (int K : {0, 1})
        for (QAbstractButton* Button : Column(K)->Buttons())
            Expected.append(Button);
    Expected.append({Part<QWidget>("RemarkEdit"), Part<QWidget>("ActionEdit"),
                     Other->findChild<QWidget*>(QStringLiteral("LeftMemo"))});
    // The walk starts at RightMemo; the third column stays hidden and out of the tab order.
    QWidget* Walk = Part<QWidget>("RightMemo");
    for (QWidget* Each : Expected) {
        Walk = NextTabStop(Walk);
        EXPECT_EQ(Walk, Each);
    }
}

TEST(DomainPanelListTest, FindsPanelsByTheirNumbersEvenWhereScoreKeysCollide)
{
    QWidget Page;
    // Score keys are domain * 1000 + item * 10, as the tags show: 0 * 1000 + 100 * 10 and 1 * 1000
    // + 0 * 10 both give 1000.
    TDomainPanelList List;
    // Item 101 of domain 1 and item 1 of domain 2 share the score key 1000.
    for (auto [Domain, Item] : {std::pair{0, 100}, std::pair{1, 0}, std::pair{1, 2}}) {
        auto* Made = new TDomainPanel(&Page);
        Made->Make(Domain, Item, 4, 400);
        List.Add(Made);
    }
    // Lookup goes by both numbers, so each of the colliding panels is still found.
    EXPECT_EQ(List.FindPanel(1, 0), List[1]);
    EXPECT_EQ(List.FindPanel(0, 100), List[0]);
    EXPECT_EQ(List.FindPanel(1, 2), List[2]);
    // Numbers matching no panel give null.
    EXPECT_EQ(List.FindPanel(2, 0), nullptr);

    // A panel that its page destroyed is no longer found.
    delete List[2];
    // Deleted directly, as its page would delete it; the list no longer returns it.
    EXPECT_EQ(List.FindPanel(1, 2), nullptr);
    // Init still runs on the list after one of its panels was deleted.
    List.Init();
}

} // namespace
