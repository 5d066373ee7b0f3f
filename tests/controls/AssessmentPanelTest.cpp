/*
 * Exercises the assessment rows of the General page through their controls' object names,
 * "Assessment" plus kind plus row, such as "AssessmentDate3". The fixture builds ten rows after an
 * organisation edit, passes recorders that log each callback's kind and sender, and sets the three
 * hint words. Tests then check layout, tags, tab order, placeholder and accessible hints, which
 * input reaches which callback, that only one row is current, and what Init reports.
 */
#include "controls/AssessmentPanelUnit.h"

#include "support/WidgetInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One logged callback: Kind is the recorder's label, Sender the control the callback was given.
struct TEvent {
    const char* Kind;
    QObject* Sender;
};

// The General page with its organisation edit and ten rows, wired like the main window.
class AssessmentPanelTest : public ::testing::Test
{
protected:
    AssessmentPanelTest()
    {
        Page.resize(1138, 746);
        Organization = new QLineEdit(&Page);
        // MakePanels chains the tab order on from this widget and leaves the last control it made
        // in Tabstop, which the tab test expects to be row 9's participants edit.
        QWidget* Tabstop = Organization;
        Rows.MakePanels(&Page, 10, Recorder("Current"), Recorder("Name"), Recorder("Active"), Recorder("Details"),
                        Tabstop);
        Last = Tabstop;
        Rows.SetDefaultSessionTexthint(QStringLiteral("Phase"));
        Rows.SetDateTexthint(QStringLiteral("Date"));
        Rows.SetParticipantsTexthint(QStringLiteral("Participants"));
        // Cleared so each test sees only the events its own steps cause.
        Events.clear();
    }

    TControlEvent Recorder(const char* AKind)
    {
        // The closure keeps the fixture's address, so it may only run while the fixture lives.
        return [this, AKind](QObject* ASender) { Events.append({AKind, ASender}); };
    }

    template <class T>
    T* Control(const char* AKind, int ARow) const
    {
        // Rows are numbered from 0 in names, so kind "Date" and row 3 find "AssessmentDate3".
        return Page.findChild<T*>(QStringLiteral("Assessment%1%2").arg(QLatin1String(AKind)).arg(ARow));
    }

    QStringList Kinds() const
    {
        QStringList Result;
        for (const TEvent& Each : Events)
            Result.append(QLatin1String(Each.Kind));
        return Result;
    }

    QWidget Page;
    QLineEdit* Organization;
    QWidget* Last = nullptr;
    TAssessmentPanelList Rows;
    QList<TEvent> Events;
};

TEST_F(AssessmentPanelTest, RowsStandThirtyTwoPixelsApart)
{
    for (int I = 0; I < 10; ++I) {
        // Rows start at y 88 and step by 32: row 9 starts at 376, and its bottom, 376 + 32 = 408,
        // is what BottomPosition must report.
        const int Top = 88 + 32 * I;
        EXPECT_EQ(Control<QRadioButton>("Current", I)->geometry(), QRect(16, Top, 31, 22)) << I;
        EXPECT_EQ(Control<QLineEdit>("Name", I)->geometry().topLeft(), QPoint(47, Top)) << I;
        EXPECT_EQ(Control<QCheckBox>("Active", I)->geometry(), QRect(208, Top + 2, 17, 17)) << I;
        EXPECT_EQ(Control<QLineEdit>("Date", I)->geometry().topLeft(), QPoint(239, Top)) << I;
        EXPECT_LE(Control<QLineEdit>("Date", I)->height(), 32) << I;
    }
    EXPECT_EQ(Rows.BottomPosition(), 408);
}

TEST_F(AssessmentPanelTest, TheParticipantsEditsFollowThePagesWidth)
{
    // 754 at page width 1138 and 854 at 1238: the edit keeps both side margins and takes the whole
    // 100 pixel gain.
    EXPECT_EQ(Control<QLineEdit>("Participants", 4)->width(), 754);
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    Page.resize(1238, 746);
    EXPECT_EQ(Control<QLineEdit>("Participants", 4)->width(), 854);
}

TEST_F(AssessmentPanelTest, EveryControlCarriesItsRoundNumber)
{
    for (const char* Kind : {"Current", "Name", "Active", "Date", "Participants"})
        EXPECT_EQ(ControlTag(Control<QWidget>(Kind, 6)), 6) << Kind;
    EXPECT_EQ(Rows[6]->AssessmentNr(), 6);
}

TEST_F(AssessmentPanelTest, TabGoesRowByRowAfterTheOrganisation)
{
    // Five stops per row, 50 in all, following straight on from the organisation edit.
    QWidget* Walk = Organization;
    for (int I = 0; I < 10; ++I)
        for (const char* Kind : {"Current", "Name", "Active", "Date", "Participants"}) {
            Walk = NextTabStop(Walk);
            EXPECT_EQ(Walk, Control<QWidget>(Kind, I)) << Kind << I;
        }
    EXPECT_EQ(Last, Control<QWidget>("Participants", 9));
}

TEST_F(AssessmentPanelTest, UnnamedRowsShowThePhaseWordAndNumber)
{
    // Row index 2 is hinted as "Phase 3": hints count rows from one, and every hint starts with
    // the phase word and number.
    EXPECT_EQ(Control<QLineEdit>("Name", 2)->placeholderText(), QStringLiteral("Phase 3"));
    EXPECT_EQ(Control<QLineEdit>("Date", 2)->placeholderText(), QStringLiteral("Phase 3 Date"));
    EXPECT_EQ(Control<QLineEdit>("Participants", 2)->placeholderText(), QStringLiteral("Phase 3 Participants"));
    EXPECT_EQ(Control<QLineEdit>("Date", 2)->accessibleName(), QStringLiteral("Phase 3 Date"));
    EXPECT_EQ(Control<QRadioButton>("Current", 2)->accessibleName(), QStringLiteral("Phase 3"));

    // A name of only blanks counts as no name, so the default hint stays.
    Rows[2]->SetName(QStringLiteral("   "));
    EXPECT_EQ(Control<QLineEdit>("Date", 2)->placeholderText(), QStringLiteral("Phase 3 Date"));
}

TEST_F(AssessmentPanelTest, TypingANameUpdatesTheHintsBeforeTheCallback)
{
    QString HintSeen;
    QWidget Other;
    TAssessmentPanel Row;
    QWidget* Tabstop = nullptr;
    // A lone row, number 0 at y 88, with only a name callback; that callback reads the date hint
    // at the moment it runs.
    Row.Make(&Other, {}, [&](QObject*) { HintSeen = Other.findChild<QLineEdit*>(QStringLiteral("AssessmentDate0"))->placeholderText(); },
             {}, {}, 0, 88, Tabstop);
    Row.SetDateTexthint(QStringLiteral("Date"));
    QTest::keyClicks(Other.findChild<QLineEdit*>(QStringLiteral("AssessmentName0")), QStringLiteral("Pilot"));
    // Seeing "Pilot Date" inside the callback proves the hint changes before the callback is
    // called.
    EXPECT_EQ(HintSeen, QStringLiteral("Pilot Date"));
    EXPECT_EQ(Row.Name(), QStringLiteral("Pilot"));
}

TEST_F(AssessmentPanelTest, UserInputReachesTheCallbacksWithItsControl)
{
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    ClickIndicator(Control<QRadioButton>("Current", 3));
    ClickIndicator(Control<QCheckBox>("Active", 3));
    QTest::keyClick(Control<QLineEdit>("Date", 3), Qt::Key_1);
    QTest::keyClick(Control<QLineEdit>("Participants", 3), Qt::Key_A);
    QTest::keyClick(Control<QLineEdit>("Name", 3), Qt::Key_Q);

    // The date and participants edits share the "Details" callback, so both report "Details"; the
    // Current row's and Active box's events come first because they were clicked first.
    EXPECT_EQ(Kinds(), QStringList({"Current", "Active", "Details", "Details", "Name"}));
    ASSERT_EQ(Events.size(), 5);
    EXPECT_EQ(Events[0].Sender, Control<QObject>("Current", 3));
    EXPECT_EQ(Events[1].Sender, Control<QObject>("Active", 3));
    EXPECT_EQ(Events[3].Sender, Control<QObject>("Participants", 3));
    EXPECT_TRUE(Rows[3]->Current());
    EXPECT_TRUE(Rows[3]->Active());
}

TEST_F(AssessmentPanelTest, OneRowIsCurrentAtATime)
{
    // Checking row 4 unchecks row 1.
    Rows[1]->SetCurrent(true);
    Rows[4]->SetCurrent(true);
    EXPECT_FALSE(Rows[1]->Current());
    EXPECT_TRUE(Rows[4]->Current());
    // Checking from code reports like a click; unchecking reports nothing.
    EXPECT_EQ(Kinds(), QStringList({"Current", "Current"}));
    // Unchecking adds no event, so the count stays at the two checks.
    Rows[4]->SetCurrent(false);
    EXPECT_FALSE(Rows[4]->Current());
    EXPECT_EQ(Events.size(), 2);
}

TEST_F(AssessmentPanelTest, InitEmptiesARowAsAUserWould)
{
    Rows[5]->SetCurrent(true);
    Rows[5]->SetName(QStringLiteral("Audit"));
    Rows[5]->SetActive(true);
    Rows[5]->SetDate(QStringLiteral("May"));
    Rows[5]->SetParticipants(QStringLiteral("Board"));
    Events.clear();

    Rows.Init();
    // Init empties the row through its setters, so name, active box and both detail edits report,
    // while clearing the current mark reports nothing, as in the test above.
    EXPECT_EQ(Kinds(), QStringList({"Name", "Active", "Details", "Details"}));
    EXPECT_FALSE(Rows[5]->Current());
    EXPECT_FALSE(Rows[5]->Active());
    EXPECT_EQ(Rows[5]->Name(), QString());
    EXPECT_EQ(Rows[5]->Date(), QString());
    EXPECT_EQ(Rows[5]->Participants(), QString());
}

TEST_F(AssessmentPanelTest, TheActiveBoxCanBeLocked)
{
    // Locking disables the check box itself, not only the row's flag.
    Rows[0]->SetEnableActive(false);
    EXPECT_FALSE(Rows[0]->EnableActive());
    EXPECT_FALSE(Control<QCheckBox>("Active", 0)->isEnabled());
}

} // namespace
