/*
 * Checks the action plan built through Word automation. The recorder notes every Word call as a
 * line of text, and tests compare the whole list with the expected steps, so the order of calls is
 * checked, not just the result. The fixture sets up a questionnaire and results with phase 1
 * current. Inputs passes three chart callbacks that log the recorded line count when they run. The
 * last tests call the helpers for the assessment line and the phase averages directly.
 */
#include "word/ActionPlanDocument.h"

#include "RecordedSteps.h"
#include "results/ResultFileUnit.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"
#include "template/ReadInputTemplate.h"
#include "word/Recorder.h"

#include <gtest/gtest.h>

using namespace word;

namespace {

class TActionPlanTest : public ::testing::Test
{
protected:
    // Phase 1 is current, so its name, its date and its Actions slot are the ones the plan uses.
    TActionPlanTest()
    {
        Q.Title = QStringLiteral("Score card");
        Results.SetOrganization(QStringLiteral("Acme"));
        Results.SetCurrentPhase(1);
        Phase(0) = {QStringLiteral("Baseline"), QStringLiteral("2023-01-01"), QStringLiteral("Eve")};
        Phase(1) = {QStringLiteral("Progress"), QStringLiteral("2024-05-01"), QStringLiteral("Ann, Bob")};
    }

    TPhaseItem& Phase(int AIndex) { return Results.PhaseArray()[size_t(AIndex)]; }

    // Domains are appended, so the first sits at index 0, the ADomain that AddScore takes for it.
    TDomain& AddDomain(const QString& ATitle, const QString& ADescription)
    {
        TDomain* Domain = Q.DomainList.Add(std::make_unique<TDomain>(Q.DomainList.Count()));
        Domain->Title = ATitle;
        Domain->Description = ADescription;
        return *Domain;
    }

    // A score item of the domain at ADomain with its scores of the first phases.
    TScoreItem& AddScore(int ADomain, int AItem, std::initializer_list<int> AScores)
    {
        // Scores fill the phases from 0 in the order given; later phases keep what the constructor
        // set.
        TScoreItem* Item = Results.ScoreItemList().Add(std::make_unique<TScoreItem>(ADomain, AItem, 10));
        int J = 0;
        for (int Score : AScores)
            Item->Scores[size_t(J++)] = Score;
        return *Item;
    }

    TActionPlanInputs Inputs()
    {
        // Each callback logs its label with the number of Word lines recorded so far, which places
        // it among the calls.
        return {Q, Results, u'.', [this] { Chart.push_back("copy at " + std::to_string(Word.Lines().size())); },
                [this] { Chart.push_back("done at " + std::to_string(Word.Lines().size())); },
                [this] { Chart.push_back("front at " + std::to_string(Word.Lines().size())); }};
    }

    // Everything up to the chart picture, for the assessment line of the fixture.
    TLines OpeningSteps(const std::string& ATitleBlock, bool AGeneralText)
    {
        const std::string Line = "Self-assesment: Acme, Progress, 2024-05-01";
        // Word is started hidden and a new document made before the tab stops, header, Calibri
        // title block and a one-cell table.
        TLines Lines = Steps({"create Word.Application", "set Visible = false", "call Documents.Add(missing)",
                              "call Selection.WholeStory()"}) +
                       TabStopSteps(354, 2) + TabStopSteps(397, 3) + HeaderSteps(Line) +
                       Steps({"set Selection.Font.Name = \"Calibri\"", "set Selection.Font.Bold = true",
                              "set Selection.Font.Size = 18", Type("Score card"), "set Selection.Font.Size = 11",
                              "set Selection.Font.Bold = false", Type("\v" + Line), Type("\vParticipants: " + ATitleBlock)}) +
                       AddTableSteps(1, 1);
        // The general rich text is inserted only when a test names a general file.
        if (AGeneralText)
            Lines = Lines + Steps({"call Selection.InsertFile(\"/templates/General.rtf\")"});
        // A second one-cell table then takes the pasted chart, so the opening ends with the paste.
        return Lines + Steps({"call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"}) +
               AddTableSteps(1, 1) + Steps({"call Selection.Paste()"});
    }

    TTempHome Home;
    TRecordingMessages Messages;
    TResultFileController Results{10, Home.ConfigFilename()};
    TQOVAObject Q;
    TWordRecorder Word;
    std::vector<std::string> Chart;
};

// Leadership averages (3 + 1) / 2 = 2.0 in Baseline and (4 + 0) / 2 = 2.0 in Progress. Processes
// averages 0 in Baseline, which gets no line, and (2 + 3 + 0) / 3 = 1.7 in Progress. Actions are
// numbered domain.item from 1, so item 1 of Processes is 2.2; "Old phase" is in phase 0 and is
// left out.
TEST_F(TActionPlanTest, SmallTemplateMakesEveryCallInOrder)
{
    Q.GeneralRTFFilename = QStringLiteral("/templates/General.rtf");
    AddDomain(QStringLiteral("Leadership"), QStringLiteral("Lead well"));
    AddDomain(QStringLiteral("Processes"), QStringLiteral("Run well"));
    AddScore(0, 0, {3, 4}).Actions[1] = QStringLiteral("Train staff");
    AddScore(0, 1, {1, 0}).Actions[0] = QStringLiteral("Old phase");
    AddScore(1, 0, {0, 2});
    AddScore(1, 1, {0, 3}).Actions[1] = QStringLiteral("Map processes");
    AddScore(1, 2, {0, 0}).Actions[1] = QStringLiteral("Measure");

    ASSERT_TRUE(CreateActionPlan(Word, Inputs()));

    const TLines Expected =
        OpeningSteps("Ann, Bob", true) +
        Steps({"call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"}) + AddTableSteps(1, 1) +
        Steps({"set Selection.Font.Size = 16", Type("1. Leadership"), "set Selection.Font.Size = 11",
               Type("\tBaseline\t2.0\v"), Type("\tProgress\t2.0\v"), "call Selection.MoveDown(unit=5, Count=1)",
               "call Selection.TypeParagraph()", Type("Lead well\v"), Type("improvement: \v"), Type("1.1 Train staff\v"),
               "call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"}) +
        AddTableSteps(1, 1) +
        Steps({"set Selection.Font.Size = 16", Type("2. Processes"), "set Selection.Font.Size = 11",
               Type("\tProgress\t1.7\v"), "call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()",
               Type("Run well\v"), Type("improvement: \v"), Type("2.2 Map processes\v"), Type("2.3 Measure\v"),
               "set Visible = true"});
    EXPECT_EQ(Difference(Word.Lines(), Expected), "");

    // The chart is copied with two opening lines still to come. The second callback runs right
    // after the paste, and the third just before Word is made visible.
    const size_t Paste = OpeningSteps("Ann, Bob", true).size();
    EXPECT_EQ(Chart, (std::vector<std::string>{"copy at " + std::to_string(Paste - 2), "done at " + std::to_string(Paste),
                                               "front at " + std::to_string(Expected.size() - 1)}));
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Messages.Messages[0].Text, Q.ActionplanMessage);
}

TEST_F(TActionPlanTest, TemplateWithoutDomainsGivesTitleGeneralTextAndChartOnly)
{
    Word.ViewType = 1;   // normal view: switched to print layout before the header
    ASSERT_TRUE(CreateActionPlan(Word, Inputs()));
    const TLines Lines = Word.Lines();
    const TLines Expected = OpeningSteps("Ann, Bob", false) + Steps({"set Visible = true"});
    // The opening differs from the fixture's only by the switch to print layout.
    TLines WithSwitch = Expected;
    const TLines Switch = Steps({"set ActiveWindow.ActivePane.View.Type = 3"});
    // The view is read somewhere in the opening; only a normal view of 1 adds the switch right
    // after that read.
    const auto Seek = std::find(WithSwitch.begin(), WithSwitch.end(), "get ActiveWindow.ActivePane.View.Type");
    ASSERT_NE(Seek, WithSwitch.end());
    WithSwitch.insert(Seek + 1, Switch.begin(), Switch.end());
    EXPECT_EQ(Difference(Lines, WithSwitch), "");
}

TEST_F(TActionPlanTest, SplitWindowClosesItsSecondPane)
{
    Word.SplitSpecial = 2;
    ASSERT_TRUE(CreateActionPlan(Word, Inputs()));
    const TLines Lines = Word.Lines();
    const auto Split = std::find(Lines.begin(), Lines.end(), "get ActiveWindow.View.SplitSpecial");
    ASSERT_NE(Split, Lines.end());
    // With a split of 2, the three lines after the split is read must be the close of pane 2.
    EXPECT_EQ(TLines(Split + 1, Split + 4), Steps({"call ActiveWindow.Panes(2).Close()"}));
}

TEST_F(TActionPlanTest, DomainWithoutScoreItemsHasHeadingDescriptionAndImprovementOnly)
{
    AddDomain(QStringLiteral("Empty"), QStringLiteral("Nothing here"));
    ASSERT_TRUE(CreateActionPlan(Word, Inputs()));
    const TLines Expected =
        OpeningSteps("Ann, Bob", false) +
        Steps({"call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"}) + AddTableSteps(1, 1) +
        Steps({"set Selection.Font.Size = 16", Type("1. Empty"), "set Selection.Font.Size = 11",
               "call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()", Type("Nothing here\v"),
               Type("improvement: \v"), "set Visible = true"});
    EXPECT_EQ(Difference(Word.Lines(), Expected), "");
}

TEST_F(TActionPlanTest, WordNotFoundShowsItsMessageAndCallsNothing)
{
    // Only the attempt to create Word is recorded. Of the two messages, the second is the
    // Word-not-found error, and no chart callback runs.
    Word.CanCreate = false;
    EXPECT_FALSE(CreateActionPlan(Word, Inputs()));
    EXPECT_EQ(Word.Lines(), TLines{"create Word.Application"});
    ASSERT_EQ(Messages.Messages.size(), 2);
    EXPECT_EQ(Messages.Messages[1].Kind, TMessageKind::Error);
    EXPECT_EQ(Messages.Messages[1].Text, Q.WordNotFound);
    EXPECT_TRUE(Chart.empty());
}

TEST_F(TActionPlanTest, FailingCallStopsTheBuildHiddenAndRestoresTheChartControls)
{
    AddDomain(QStringLiteral("Leadership"), QStringLiteral("Lead well"));
    // Failing the paste throws out of CreateActionPlan. The lines end with the failed paste, Word
    // is never made visible, and the second callback still runs, last, after the failure.
    Word.FailWhen = [](const TWordRecorder::TCall& ACall) { return ACall.Member == "Paste"; };
    EXPECT_THROW(CreateActionPlan(Word, Inputs()), EAutomationError);
    const TLines Lines = Word.Lines();
    EXPECT_EQ(Lines, OpeningSteps("Ann, Bob", false));
    EXPECT_EQ(Chart.size(), 2u);
    EXPECT_EQ(Chart.back(), "done at " + std::to_string(Lines.size()));
}

TEST_F(TActionPlanTest, OnlyTheCurrentPhasesNonEmptyActionsAreWritten)
{
    AddDomain(QStringLiteral("A"), QString());
    AddDomain(QStringLiteral("B"), QString());
    // Only slot 1, the current phase, is written, and an empty action there gives no line, so the
    // single line is 2.3 Now.
    TScoreItem& Third = AddScore(1, 2, {});
    Third.Actions[0] = QStringLiteral("Earlier phase");
    Third.Actions[1] = QStringLiteral("Now");
    Third.Actions[2] = QStringLiteral("Later phase");
    AddScore(1, 0, {}).Actions[1] = QString();
    ASSERT_TRUE(CreateActionPlan(Word, Inputs()));
    TLines Actions;
    for (const std::string& Line : Word.Lines())
        if (Line.find("phase") != std::string::npos || Line.find("Now") != std::string::npos)
            Actions.push_back(Line);
    EXPECT_EQ(Actions, TLines{Type("2.3 Now\v")});
}

struct TAssessmentLineCase {
    const char* Name;
    QString Organization;
    QString PhaseName;
    QString Date;
    QString Expected;
};

class TAssessmentLineTest : public TActionPlanTest, public ::testing::WithParamInterface<TAssessmentLineCase>
{
};

// The self-assessment text leads. The organization follows ": " when it is not empty, even if
// blank. The trimmed phase name and date each follow ", " unless blank, where blank includes tabs,
// line ends and control characters, so DateOnly gives "SA, May".
TEST_P(TAssessmentLineTest, JoinsTheSetParts)
{
    Results.SetOrganization(GetParam().Organization);
    Phase(1).PhaseName = GetParam().PhaseName;
    Phase(1).Date = GetParam().Date;
    Q.Selfassesment = QStringLiteral("SA");
    EXPECT_EQ(AssessmentLine(Q, Results), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TAssessmentLineTest,
    ::testing::Values(
        TAssessmentLineCase{"AllSet", "Acme", "Progress", "May", "SA: Acme, Progress, May"},
        TAssessmentLineCase{"NoOrganization", "", "Progress", "May", "SA: Progress, May"},
        TAssessmentLineCase{"OrganizationOnly", "Acme", "", "", "SA: Acme"},
        TAssessmentLineCase{"DateOnly", "", "", "May", "SA, May"},
        TAssessmentLineCase{"NothingSet", "", "", "", "SA"},
        TAssessmentLineCase{"BlankNameAndDateCountAsEmpty", "Acme", " \t\x01", " \r\n", "SA: Acme"},
        TAssessmentLineCase{"NameIsTrimmed", "", "  Progress\t", " May ", "SA: Progress, May"},
        TAssessmentLineCase{"BlankOrganizationStillBringsTheColon", "  ", "", "", "SA:   "}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Unanswered items count as 0, so phase 1 averages (4 + 4 + 0 + 0) / 4 = 2.0, written 2,0 with the
// comma. Phase 0 averages 0 and gets no line, and domain 1, with no items, gets no lines at all.
TEST_F(TActionPlanTest, AveragesCountUnansweredItemsAsZero)
{
    AddDomain(QStringLiteral("A"), QString());
    for (int Score : {4, 4, 0, 0})
        AddScore(0, 0, {0, Score});
    const std::vector<double> Averages = DomainAverages(Results, 0);
    EXPECT_DOUBLE_EQ(Averages[1], 2.0);
    EXPECT_DOUBLE_EQ(Averages[0], 0.0);
    EXPECT_EQ(PhaseAverageLines(Results, 0, u','), QStringList{QStringLiteral("\tProgress\t2,0\v")});
    EXPECT_TRUE(PhaseAverageLines(Results, 1, u'.').isEmpty());
}

TEST_F(TActionPlanTest, PhaseWithScoresButBlankNameGetsNoLine)
{
    // Phase 0 gives 3.0. Phase 1 has a score but a blank name, so it gets no line. Phase 2 keeps
    // its name untrimmed, unlike in the assessment line.
    AddScore(0, 0, {3, 2, 1});
    Phase(1).PhaseName = QStringLiteral("  ");
    Phase(2).PhaseName = QStringLiteral(" Final ");
    EXPECT_EQ(PhaseAverageLines(Results, 0, u'.'),
              (QStringList{QStringLiteral("\tBaseline\t3.0\v"), QStringLiteral("\t Final \t1.0\v")}));
}

} // namespace
