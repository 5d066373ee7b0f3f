/*
 * Drives CreatePackage against a TWordRecorder and compares the recorded automation calls, line
 * for line, with expectations built by the RecordedSteps helpers. The fixture fills a TQOVAObject
 * with domains and items. Inputs passes a callback that stores in Front how many lines were
 * recorded when it ran: once, after the last call, when a save is attempted, and never when Word
 * is missing or the build throws. TRecordingMessages captures the one message per run. Further
 * tests cover an already running Word, inserted RTF files, failures at chosen members, too few
 * choices, MaxScore and PackageFilename.
 */
#include "word/PackageDocument.h"

#include "RecordedSteps.h"
#include "core/Errors.h"
#include "support/RecordingMessages.h"
#include "template/ReadInputTemplate.h"
#include "word/Recorder.h"

#include <gtest/gtest.h>

using namespace word;

namespace {

const QString Folder = QStringLiteral("/home/user/Documents");
// Folder joined with the "Package-<language>.docx" pattern for "en", as the filename cases below
// show for PackageFilename.
const std::string Filename = "/home/user/Documents/Package-en.docx";

class TPackageTest : public ::testing::Test
{
protected:
    // The title is typed at size 18 as the first text in BeforeDomains.
    TPackageTest() { Q.Title = QStringLiteral("Score card"); }

    TDomain& AddDomain(const QString& ATitle, int AItems)
    {
        TDomain* Domain = Q.DomainList.Add(std::make_unique<TDomain>(Q.DomainList.Count()));
        Domain->Title = ATitle;
        Domain->Description = ATitle + QStringLiteral(" text");
        for (int K = 0; K < AItems; ++K) {
            TDomainItem* Item = Domain->DomainItemList.Add(std::make_unique<TDomainItem>(K));
            // Must match the question text Item expects, e.g. "Q1.2" for the second item of domain
            // 1.
            Item->QuestionTxt = QStringLiteral("Q%1.%2").arg(Domain->DomainNr).arg(K + 1);
            // Four choices per item match the four level rows Item expects. With fewer, the build
            // throws, as ItemWithTooFewChoicesStopsTheBuild shows.
            for (int C = 1; C <= 4; ++C)
                Item->Choices << QStringLiteral("Level %1").arg(C);
        }
        return *Domain;
    }

    TPackageInputs Inputs()
    {
        // The callback stores the count of recorded lines at the moment it runs, so tests can pin
        // when CreatePackage calls it.
        return {Q, QStringLiteral("en"), Folder, [this] { Front.push_back(Word.Lines().size()); }};
    }

    TLines BeforeDomains(const std::string& AOpening)
    {
        TLines Lines = Steps({AOpening});
        // When the opening is getactive and the recorder has no running instance, a create call
        // follows it.
        if (AOpening.starts_with("getactive") && !Word.Running)
            Lines = Lines + Steps({"create Word.Application"});
        Lines = Lines + Steps({"set Visible = false", "call Documents.Add(missing)", "call Selection.WholeStory()"}) +
                TabStopSteps(50, 0) + TabStopSteps(354, 2) + TabStopSteps(397, 3) + HeaderSteps("Self-assesment") +
                Steps({"set Selection.Font.Name = \"Calibri\"", "set Selection.Font.Bold = true", "set Selection.Font.Size = 18",
                       Type("Score card"), "set Selection.Font.Size = 11", "set Selection.Font.Bold = false",
                       "call Selection.TypeParagraph()", "set Selection.Font.Name = \"Calibri\"",
                       "set Selection.Font.Bold = true", "set Selection.Font.Size = 14", Type("Table of contents"),
                       "set Selection.Font.Size = 11", "set Selection.Font.Bold = false", "call Selection.TypeParagraph()"});
        // Contents entries: the four fixed pages, then each domain, indented, with a leading tab
        // and its number.
        for (const char* Page : {"About", "Introduction", "Definitions", "Domains"})
            Lines = Lines + Steps({Type(Page), "call Selection.TypeParagraph()"});
        Lines = Lines + Steps({"call Selection.Paragraphs.Indent()"});
        for (const auto& Domain : Q.DomainList)
            Lines = Lines + Steps({Type("\t" + std::to_string(Domain->DomainNr) + ". " + Domain->Title.toStdString()),
                                   "call Selection.TypeParagraph()"});
        Lines = Lines + Steps({"call Selection.Paragraphs.Outdent()"});
        // Each of the three file sections gets a page break, a heading and a one-cell table, then
        // moves below it and starts a paragraph. These three tables are why item tables are
        // numbered from 4.
        for (const char* Page : {"About", "Introduction", "Definitions"})
            Lines = Lines + Section(Page) + AddTableSteps(1, 1) +
                    Steps({"call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"});
        return Lines;
    }

    static TLines Section(const std::string& AHeading)
    {
        // InsertBreak is the member FailureWhileBuildingSavesNothingAndKeepsWordHidden makes fail,
        // so that failure comes at the first section.
        return Steps({"call Selection.InsertBreak(2)"}) + Heading(AHeading);
    }

    static TLines Heading(const std::string& AText)
    {
        // Size 11 is restored before the paragraph mark, so the text after a heading is body size.
        return Steps({"set Selection.Font.Size = 16", Type(AText), "set Selection.Font.Size = 11", "call Selection.TypeParagraph()"});
    }

    static TLines Item(const std::string& ANumber, int ATableNumber, bool ALast)
    {
        // ATableNumber is the 1-based index the item's table is expected to have in
        // ActiveDocument.Tables. Its first column is set to width 25 through that index, after
        // Tables.Count is read.
        const std::string Table = "ActiveDocument.Tables.Item(" + std::to_string(ATableNumber) + ")";
        TLines Lines = AddTableSteps(5, 2) + Steps({"get ActiveDocument.Tables.Count",
                                                    "call " + Table + ".Columns.Item(1).SetWidth(25, 1)", Type(ANumber),
                                                    "call Selection.MoveRight(unit=12)", Type("Q" + ANumber),
                                                    "call Selection.MoveRight(unit=12)"});
        // The cells are filled left to right, and each MoveRight(unit=12) goes one cell on. No
        // move follows the last level's text.
        for (int J = 1; J <= 4; ++J) {
            Lines = Lines + Steps({Type(std::to_string(J)), "call Selection.MoveRight(unit=12)", Type("Level " + std::to_string(J))});
            if (J < 4)
                Lines = Lines + Steps({"call Selection.MoveRight(unit=12)"});
        }
        // Only between items does the selection leave the table and start a paragraph. After the
        // very last item, Save follows directly.
        if (!ALast)
            Lines = Lines + Steps({"call Selection.MoveDown(unit=5, Count=1)", "call Selection.TypeParagraph()"});
        return Lines;
    }

    static TLines Save()
    {
        // The document held since Documents.Add is not reached afresh.
        return Steps({"set DisplayAlerts = true"}) + TLines{"call Documents.Add(missing).SaveAs(\"" + Filename + "\")"} +
               Steps({"call Selection.HomeKey(Unit=6)", "set Visible = true"});
    }

    TRecordingMessages Messages;
    TQOVAObject Q;
    TWordRecorder Word;
    // One entry per call of the Inputs callback, each the number of lines recorded so far.
    std::vector<size_t> Front;
};

TEST_F(TPackageTest, SmallTemplateMakesEveryCallInOrder)
{
    AddDomain(QStringLiteral("Leadership"), 2);
    // A domain without items still gets its section and description but no table, so the item
    // tables go on from 5 to 6.
    AddDomain(QStringLiteral("Empty"), 0);
    AddDomain(QStringLiteral("Processes"), 1);

    EXPECT_EQ(CreatePackage(Word, Inputs()), TPackageOutcome::Saved);

    // The item tables are the 4th to 6th of the document, after the three file sections'.
    const TLines Expected = BeforeDomains("getactive Word.Application") + Section("Domains") + Heading("1. Leadership") +
                            Steps({Type("Leadership text")}) + Item("1.1", 4, false) + Item("1.2", 5, false) +
                            Section("2. Empty") + Steps({Type("Empty text")}) + Section("3. Processes") +
                            Steps({Type("Processes text")}) + Item("3.1", 6, true) + Save();
    // Difference names the first line where the recordings part, which reads better than a vector
    // comparison of these long recordings.
    EXPECT_EQ(Difference(Word.Lines(), Expected), "");
    // The callback ran once, after the very last recorded line.
    EXPECT_EQ(Front, std::vector<size_t>{Expected.size()});
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Messages.Messages[0].Text, QString::fromStdString(Filename) + QStringLiteral(" ready"));
}

TEST_F(TPackageTest, RunningWordIsUsedAndTheRtfFilesAreInserted)
{
    Word.Running = true;
    // Only About and Definitions have files, so only those two InsertFile calls are expected.
    Q.AboutRTFFilename = QStringLiteral("/t/About.rtf");
    Q.DefinitionsRTFFilename = QStringLiteral("/t/Definitions.rtf");
    EXPECT_EQ(CreatePackage(Word, Inputs()), TPackageOutcome::Saved);
    TLines Inserted;
    // Collects create calls too, so the expected list also shows that no create was made while
    // Word was running.
    for (const std::string& Line : Word.Lines())
        if (Line.find("create") == 0 || Line.find("InsertFile") != std::string::npos)
            Inserted.push_back(Line);
    EXPECT_EQ(Word.Lines().front(), "getactive Word.Application");
    EXPECT_EQ(Inserted, (TLines{"call Selection.InsertFile(\"/t/About.rtf\")", "call Selection.InsertFile(\"/t/Definitions.rtf\")"}));
}

TEST_F(TPackageTest, WordNeitherRunningNorCreatable)
{
    Word.CanCreate = false;
    EXPECT_EQ(CreatePackage(Word, Inputs()), TPackageOutcome::WordNotFound);
    // Neither running nor creatable: recording stops after the two attempts.
    EXPECT_EQ(Word.Lines(), (TLines{"getactive Word.Application", "create Word.Application"}));
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Messages.Messages[0].Text, Q.WordNotFound);
    // The callback is not called when Word cannot be reached.
    EXPECT_TRUE(Front.empty());
}

struct TSaveFailureCase {
    const char* Name;
    // Compared with the member name of each recorded call, and only calls to that member fail.
    const char* FailingMember;
};

class TPackageSaveFailureTest : public TPackageTest, public ::testing::WithParamInterface<TSaveFailureCase>
{
};

TEST_P(TPackageSaveFailureTest, ShowsTheFailureAndStillShowsWord)
{
    AddDomain(QStringLiteral("Leadership"), 1);
    const std::string Failing = GetParam().FailingMember;
    // SaveAs fails the save itself, and HomeKey fails the step after it. Both count as a failed
    // save, reported with its reason.
    Word.FailWhen = [Failing](const TWordRecorder::TCall& ACall) { return ACall.Member == Failing; };
    EXPECT_EQ(CreatePackage(Word, Inputs()), TPackageOutcome::SaveFailed);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    const QString Said = QStringLiteral("Saving ") + QString::fromStdString(Filename) + QStringLiteral(" failed: ");
    EXPECT_TRUE(Messages.Messages[0].Text.startsWith(Said)) << qPrintable(Messages.Messages[0].Text);
    EXPECT_GT(Messages.Messages[0].Text.size(), Said.size()) << "the reason is told";
    const TLines Lines = Word.Lines();
    // Word is still made visible after the failure, and that is the last call.
    EXPECT_EQ(Lines.back(), "set Visible = true");
    EXPECT_EQ(Front, std::vector<size_t>{Lines.size()});
    // HomeKey is skipped when SaveAs fails. When HomeKey is the failing member, it is recorded
    // once.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "call Selection.HomeKey(Unit=6)"), Failing == "SaveAs" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TPackageSaveFailureTest,
                         ::testing::Values(TSaveFailureCase{"SaveAsFails", "SaveAs"},
                                           TSaveFailureCase{"HomeKeyAfterTheSaveFails", "HomeKey"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(TPackageTest, FailureWhileBuildingSavesNothingAndKeepsWordHidden)
{
    AddDomain(QStringLiteral("Leadership"), 1);
    // A failure during building is thrown as EAutomationError rather than returned as an outcome.
    // The failed call is still the last line recorded.
    Word.FailWhen = [](const TWordRecorder::TCall& ACall) { return ACall.Member == "InsertBreak"; };
    EXPECT_THROW(CreatePackage(Word, Inputs()), EAutomationError);
    const TLines Lines = Word.Lines();
    EXPECT_EQ(Lines.back(), "call Selection.InsertBreak(2)");
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "set Visible = true"), 0);
    EXPECT_TRUE(Messages.Messages.isEmpty());
    EXPECT_TRUE(Front.empty());
}

TEST_F(TPackageTest, ItemWithTooFewChoicesStopsTheBuild)
{
    // The second item is left with three choices. The build throws EError once item 1.1 is done,
    // before any SaveAs.
    AddDomain(QStringLiteral("Leadership"), 2).DomainItemList[1]->Choices.removeLast();
    EXPECT_THROW(CreatePackage(Word, Inputs()), EError);
    const TLines Lines = Word.Lines();
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(), [](const std::string& L) { return L.find("SaveAs") != std::string::npos; }), 0);
    EXPECT_EQ(Lines.back(), "call Selection.TypeParagraph()");   // after item 1.1
}

TEST_F(TPackageTest, MaxScoreSetsTheRowsOfEachItemTable)
{
    Q.MaxScore = 2;
    // With MaxScore 2 and two choices the table has 3 rows, the number-and-question row plus one
    // per score, just as four levels give 5 rows.
    AddDomain(QStringLiteral("Leadership"), 1).DomainItemList[0]->Choices = QStringList{QStringLiteral("No"), QStringLiteral("Yes")};
    EXPECT_EQ(CreatePackage(Word, Inputs()), TPackageOutcome::Saved);
    const TLines Lines = Word.Lines();
    const auto Table = std::find(Lines.begin(), Lines.end(),
                                 "call ActiveDocument.Tables.Add(Range=object, NumRows=3, NumColumns=2, DefaultTableBehavior=1, AutoFitBehavior=0)");
    ASSERT_NE(Table, Lines.end());
    const TLines Rows = Steps({Type("1"), "call Selection.MoveRight(unit=12)", Type("No"), "call Selection.MoveRight(unit=12)",
                               Type("2"), "call Selection.MoveRight(unit=12)", Type("Yes")});
    // The rows are found by counting back from the end: past Save's lines, then Rows.size() more.
    EXPECT_EQ(TLines(Lines.end() - std::ptrdiff_t(Rows.size() + Save().size()), Lines.end() - std::ptrdiff_t(Save().size())), Rows);
}

struct TFilenameCase {
    const char* Name;
    QString Folder;
    QString Language;
    QString Expected;
};

class TPackageFilenameTest : public ::testing::TestWithParam<TFilenameCase>
{
};

TEST_P(TPackageFilenameTest, JoinsFolderAndLanguage)
{
    // The cases show the folder, "/Package-", the language and ".docx" joined without checks. An
    // empty language leaves "Package-.docx", and an empty folder gives a path at the root.
    EXPECT_EQ(PackageFilename(GetParam().Folder, GetParam().Language), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Names, TPackageFilenameTest,
                         ::testing::Values(TFilenameCase{"English", "/d", "en", "/d/Package-en.docx"},
                                           TFilenameCase{"LanguageAsHeld", "/d", "fr-CH", "/d/Package-fr-CH.docx"},
                                           TFilenameCase{"EmptyLanguage", "/d", "", "/d/Package-.docx"},
                                           TFilenameCase{"NoDocumentsFolder", "", "en", "/Package-en.docx"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
