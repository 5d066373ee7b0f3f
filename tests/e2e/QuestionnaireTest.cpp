// The questionnaire used as a person uses it: controls found by the names a screen reader
// reads, clicked and typed into through the X server, the outcome read from the result file.

#include "e2e/E2ETest.h"

#include <QDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace {

using TPath = std::vector<std::pair<QString, QString>>;

const QString PageTab = QStringLiteral("page tab");
const QString Frame = QStringLiteral("frame");
const QString Column = QStringLiteral("panel");
const QString Radio = QStringLiteral("radio button");
const QString Edit = QStringLiteral("text");
const QString CheckBox = QStringLiteral("check box");

// Two named, active phases; item 2.3 scored 2 and 3 with a remark; the page to open is
// filled in.
QByteArray ResultFile(int AMainTabNr)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<doc><Common><Language>en</Language><MainTabNr>" +
           QByteArray::number(AMainTabNr) +
           "</MainTabNr><DomainTabNr>1</DomainTabNr><CurrentPhase>0</CurrentPhase>"
           "<Organization>Acme</Organization><Graph>1,1,0,0,0,0,0,0,0,0</Graph></Common>"
           "<Phase1><PhaseName>Baseline</PhaseName><Checked>-1</Checked></Phase1>"
           "<Phase2><PhaseName>Progress</PhaseName><Checked>-1</Checked></Phase2>"
           "<Answers>"
           "<A01000><Score1 Score=\"4\"/><Score2 Score=\"4\"/></A01000>"
           "<A01010><Score1 Score=\"1\"/><Score2 Score=\"2\"/></A01010>"
           "<A01020><Remark>Only on paper</Remark><Score1 Score=\"2\"/><Score2 Score=\"3\"/></A01020>"
           "<A02000><Score1 Score=\"3\"/><Score2 Score=\"1\"/></A02000>"
           "</Answers></doc>\n";
}

// Score and action text of one phase of an answer, as the result file holds them.
struct TPhaseAnswer
{
    std::string Score;
    std::string Action;
    bool operator==(const TPhaseAnswer&) const = default;
};

std::ostream& operator<<(std::ostream& AStream, const TPhaseAnswer& AAnswer)
{
    return AStream << "Score=\"" << AAnswer.Score << "\" action \"" << AAnswer.Action << '"';
}

TPhaseAnswer PhaseAnswer(const pugi::xml_node& AAnswer, const char* AElement)
{
    const pugi::xml_node Node = AAnswer.child(AElement);
    return {Node.attribute("Score").value(), Node.child_value()};
}

std::string Saved(const QByteArray& AText)
{
    return "\nthe result file:\n" + AText.toStdString();
}

// The screen reader's path to a score button of item 2.3 in the column of a phase.
TPath ScoreButton(const QString& AItem, const QString& APhase, int AScore)
{
    return {{Frame, AItem}, {Column, APhase}, {Radio, QString::number(AScore)}};
}

using Questionnaire = ScreenReaderTest;

TEST_F(Questionnaire, PhasesScoresRemarkAndActionEnteredByHandReachTheResultFile)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);

    Click(PageTab, QStringLiteral("General"));
    // The name edits are named after their rows; a row's boxes after the name it shows.
    TypeInto(WaitFor(Edit, QStringLiteral("Phase 1")), QStringLiteral("Baseline"));
    TypeInto(WaitFor(Edit, QStringLiteral("Phase 2")), QStringLiteral("Progress"));
    Click(CheckBox, QStringLiteral("Progress"));
    WaitForChecked({{CheckBox, QStringLiteral("Progress")}});

    Click(PageTab, QStringLiteral("Domains"));
    Click(PageTab, QStringLiteral("People"));
    const QString Item = QStringLiteral("2.3 People");
    // Each active phase has a score column headed by its name.
    Click(WaitFor(QStringLiteral("score 2 for Baseline in item 2.3"), [&](const TAccessible& ARoot) {
        return ARoot.FindPath(ScoreButton(Item, QStringLiteral("Baseline"), 2));
    }));
    WaitForChecked(ScoreButton(Item, QStringLiteral("Baseline"), 2));
    Click(WaitFor(QStringLiteral("score 3 for Progress in item 2.3"), [&](const TAccessible& ARoot) {
        return ARoot.FindPath(ScoreButton(Item, QStringLiteral("Progress"), 3));
    }));
    WaitForChecked(ScoreButton(Item, QStringLiteral("Progress"), 3));
    // The first column still holds its score.
    WaitForChecked(ScoreButton(Item, QStringLiteral("Baseline"), 2));

    TypeInto(WaitFor(Edit, QStringLiteral("Remark 2.3 People")), QStringLiteral("Only on paper"));
    // The action belongs to the current phase, which the edit's name tells.
    TypeInto(WaitFor(Edit, QStringLiteral("Action 2.3 Baseline People")), QStringLiteral("Write the plan down"));

    Close();

    const QByteArray Text = Sandbox.ReadConfig();
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Text, Document));
    const pugi::xml_node Root = Document.child("doc");
    EXPECT_STREQ(Root.child("Phase1").child_value("PhaseName"), "Baseline") << Saved(Text);
    EXPECT_STREQ(Root.child("Phase1").child_value("Checked"), "-1") << "the current phase is active" << Saved(Text);
    EXPECT_STREQ(Root.child("Phase2").child_value("PhaseName"), "Progress") << Saved(Text);
    EXPECT_STREQ(Root.child("Phase2").child_value("Checked"), "-1") << "the ticked phase is active" << Saved(Text);
    EXPECT_FALSE(Root.child("Phase3")) << "a phase nobody touched was written" << Saved(Text);
    EXPECT_STREQ(Root.child("Common").child_value("CurrentPhase"), "0") << Saved(Text);

    const pugi::xml_node Answer = Root.child("Answers").child("A01020");
    ASSERT_TRUE(Answer) << "no answer for item 2.3" << Saved(Text);
    EXPECT_STREQ(Answer.child_value("Remark"), "Only on paper") << Saved(Text);
    EXPECT_EQ(PhaseAnswer(Answer, "Score1"), (TPhaseAnswer{"2", "Write the plan down"})) << Saved(Text);
    EXPECT_EQ(PhaseAnswer(Answer, "Score2"), (TPhaseAnswer{"3", ""})) << Saved(Text);
    EXPECT_EQ(std::distance(Root.child("Answers").begin(), Root.child("Answers").end()), 1)
        << "only item 2.3 was answered" << Saved(Text);
}

// ---------------------------------------------------------------------------------------
// Pictures of the pages a saved result file opens on, for a person to look at.

struct TPageCase
{
    const char* Name;
    int MainTabNr;
    const char* Screenshot;
    // What a screen reader finds checked on that page once the answers are shown.
    TPath Shown;
};

void PrintTo(const TPageCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class Screenshots : public ScreenReaderTest, public ::testing::WithParamInterface<TPageCase>
{
};

TEST_P(Screenshots, SavedPageOpensWithTheAnswersShown)
{
    const TPageCase& Case = GetParam();
    TAppSandbox Sandbox;
    Sandbox.WriteConfig(ResultFile(Case.MainTabNr));
    auto Program = Start(Sandbox);

    WaitForChecked(Case.Shown);
    QDir().mkpath(QStringLiteral(QOVA_ARTIFACT_DIR));
    Session->SaveScreenshot(QStringLiteral(QOVA_ARTIFACT_DIR "/") + QString::fromUtf8(Case.Screenshot));

    Close();
}

INSTANTIATE_TEST_SUITE_P(Pages, Screenshots,
    ::testing::Values(
        TPageCase{"DomainPage", 4, "e2e-domain-page.png", ScoreButton(QStringLiteral("2.3 People"), QStringLiteral("Progress"), 3)},
        TPageCase{"GraphPage", 5, "e2e-graph-page.png",
                  {{CheckBox, QStringLiteral("Progress")}}}),
    [](const ::testing::TestParamInfo<TPageCase>& AInfo) { return std::string(AInfo.param.Name); });

// ---------------------------------------------------------------------------------------
// Switching the language while answering.

using Language = ScreenReaderTest;

TEST_F(Language, FrenchFromTheMenuRenamesThePagesAndKeepsTheAnswers)
{
    TAppSandbox Sandbox;
    Sandbox.WriteConfig(ResultFile(4));
    auto Program = Start(Sandbox);
    WaitForChecked(ScoreButton(QStringLiteral("2.3 People"), QStringLiteral("Progress"), 3));
    // An action typed just before the switch must not be lost with the old pages.
    TypeInto(WaitFor(Edit, QStringLiteral("Action 2.3 Baseline People")), QStringLiteral("Train the team"));

    Click(QStringLiteral("menu item"), QStringLiteral("Language"));
    Click(QStringLiteral("menu item"), QStringLiteral("fr-Francais"));

    const QStringList French{QStringLiteral("À propos"), QStringLiteral("Introduction"), QStringLiteral("Définitions"),
                             QStringLiteral("Général"), QStringLiteral("Domaines"), QStringLiteral("Graphique")};
    WaitUntil(QStringLiteral("the French page tabs ") + French.join(QStringLiteral(", ")),
              [&](const TAccessible& ARoot) {
                  for (const TAccessible* List : ARoot.FindAll(QStringLiteral("page tab list"))) {
                      QStringList Tabs;
                      for (const TAccessible& Tab : List->Children)
                          if (Tab.Role == PageTab)
                              Tabs << Tab.Name;
                      if (Tabs == French)
                          return true;
                  }
                  return false;
              });

    const QString Item = QStringLiteral("2.3 Personnel");
    WaitForChecked(ScoreButton(Item, QStringLiteral("Baseline"), 2));
    WaitForChecked(ScoreButton(Item, QStringLiteral("Progress"), 3));
    EXPECT_EQ(Accessibility->Text(WaitFor(Edit, QStringLiteral("Remarque 2.3 Personnel"))).toStdString(),
              "Only on paper");
    EXPECT_EQ(Accessibility->Text(WaitFor(Edit, QStringLiteral("Action 2.3 Baseline Personnel"))).toStdString(),
              "Train the team");

    Close();

    const QByteArray Text = Sandbox.ReadConfig();
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Text, Document));
    const pugi::xml_node Root = Document.child("doc");
    EXPECT_STREQ(Root.child("Common").child_value("Language"), "fr") << Saved(Text);
    const pugi::xml_node Answer = Root.child("Answers").child("A01020");
    ASSERT_TRUE(Answer) << "the answer of item 2.3 was lost" << Saved(Text);
    EXPECT_STREQ(Answer.child_value("Remark"), "Only on paper") << Saved(Text);
    EXPECT_EQ(PhaseAnswer(Answer, "Score1"), (TPhaseAnswer{"2", "Train the team"})) << Saved(Text);
    EXPECT_EQ(PhaseAnswer(Answer, "Score2"), (TPhaseAnswer{"3", ""})) << Saved(Text);
    EXPECT_EQ(PhaseAnswer(Root.child("Answers").child("A01000"), "Score1"), (TPhaseAnswer{"4", ""})) << Saved(Text);
}

} // namespace
