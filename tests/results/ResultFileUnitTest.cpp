/*
 * Drives TResultFileController, which keeps a result file's settings, ten phases and scored
 * answers in memory, through reading, writing, phase selection and failure handling. Every fixture
 * test uses a TTempHome that gives it a private Documents folder and config file, and a
 * TRecordingMessages that captures what the controller reports. Open builds a controller on that
 * file, Load writes a file first so the constructor reads it, and Saved writes to disk and returns
 * the bytes. Parameterised tables cover reading cases, check limits, language ids, range errors
 * and damaged files, and most results are compared byte for byte with fixed texts.
 */
#include "results/ResultFileUnit.h"

#include "core/Errors.h"
#include "core/LanguageCode.h"
#include "core/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// File texts show as text when a comparison fails.
static void PrintTo(const QByteArray& AData, std::ostream* AStream)
{
    *AStream << '"' << AData.toStdString() << '"';
}

namespace {

// Saved files begin with a UTF-8 byte order mark and then this declaration. ResultFile leaves the
// mark out, so the reader must also accept input without it.
const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray Declaration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

// What a controller without a result file writes; @LANGUAGE@ is the locale's language.
const char* const FreshFileText =
    "<doc>\n"
    "  <Common>\n"
    "    <Language>@LANGUAGE@</Language>\n"
    "    <MainTabNr>0</MainTabNr>\n"
    "    <DomainTabNr>0</DomainTabNr>\n"
    "    <CurrentPhase>0</CurrentPhase>\n"
    "    <Organization />\n"
    "    <Graph>1,1,1,0,0,0,0,0,0,0</Graph>\n"
    "    <LineColor1>0</LineColor1>\n"
    "    <LineColor2>65535</LineColor2>\n"
    "    <LineColor3>16777215</LineColor3>\n"
    "    <LineColor4>0</LineColor4>\n"
    "    <LineColor5>65535</LineColor5>\n"
    "    <LineColor6>16777215</LineColor6>\n"
    "    <LineColor7>0</LineColor7>\n"
    "    <LineColor8>65535</LineColor8>\n"
    "    <LineColor9>16777215</LineColor9>\n"
    "    <LineColor10>0</LineColor10>\n"
    "    <PhaseColor>15780518</PhaseColor>\n"
    "  </Common>\n"
    "  <Phase1>\n"
    "    <Checked>-1</Checked>\n"
    "  </Phase1>\n"
    "  <Answers />\n"
    "</doc>\n";

// The exact bytes a controller with only defaults saves. The language comes from GetUserLanguage,
// so the text matches on any locale.
QByteArray FreshFile()
{
    return Bom + Declaration + QByteArray(FreshFileText).replace("@LANGUAGE@", GetUserLanguage().toUtf8());
}

// A result file whose root holds ABody.
QByteArray ResultFile(const QByteArray& ABody)
{
    // No byte order mark and no line breaks: input does not need the layout the writer produces.
    return Declaration + "<doc>" + ABody + "</doc>";
}

// Indexes of the checked phases in ascending order, the form the selection tables compare against.
std::vector<int> CheckedPhases(const TResultFileController& AController)
{
    std::vector<int> Result;
    for (int I = 0; I < int(AController.PhaseArray().size()); ++I)
        if (AController.PhaseArray()[size_t(I)].Checked)
            Result.push_back(I);
    return Result;
}

// The ten-entry score array of an item made for ten phases: zeros except the given pairs. For
// example, Scores({{0, 3}}) is 3 followed by nine zeros.
std::vector<int> Scores(std::initializer_list<std::pair<int, int>> APhaseScores)
{
    std::vector<int> Result(10, 0);
    for (const auto& [Phase, Score] : APhaseScores)
        Result[size_t(Phase)] = Score;
    return Result;
}

// Ten strings, empty except the given phases, to compare with an item's Actions.
QStringList Actions(std::initializer_list<std::pair<int, const char*>> APhaseActions)
{
    QStringList Result(10);
    for (const auto& [Phase, Action] : APhaseActions)
        Result[Phase] = QString::fromUtf8(Action);
    return Result;
}

class ResultFileTest : public ::testing::Test
{
protected:
    // The controller saves into the Documents folder, so it must exist before any save. One test
    // replaces it with a file to make saving impossible.
    ResultFileTest() { QDir().mkpath(Home.DocumentsPath()); }

    // Ten phases on the temporary home's config file. The constructor reads that file when it
    // exists and otherwise keeps defaults.
    std::unique_ptr<TResultFileController> Open()
    {
        return std::make_unique<TResultFileController>(10, Home.ConfigFilename());
    }

    // The file is written before the controller exists, so it is read in the constructor with its
    // error handling, not through LoadXMLFromBytes.
    std::unique_ptr<TResultFileController> Load(const QByteArray& AFile)
    {
        Home.WriteConfig(AFile);
        return Open();
    }

    // Goes through the real file rather than SaveXMLToBytes, so the tests check what reaches the
    // disk.
    QByteArray Saved(TResultFileController& AController)
    {
        AController.SaveXML();
        return Home.ReadConfig();
    }

    // Lists hidden entries too, sorted by name, so stray temporary files or damaged copies beside
    // the config file show up in comparisons.
    QStringList DocumentsEntries() const
    {
        return QDir(Home.DocumentsPath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Counts OnSelectionChanged and checks its sender.
    void CountEvents(TResultFileController& AController)
    {
        // The handler holds the fixture and the controller by reference and replaces any earlier
        // handler. Events counts only calls made after this point.
        AController.SetOnSelectionChanged([this, &AController](TObject* Sender) {
            ++Events;
            EXPECT_EQ(Sender, &AController);
        });
    }

    TTempHome Home;
    // Collects the warnings and errors the controller would show; tests assert on its Messages
    // list.
    TRecordingMessages Messages;
    int Events = 0;
};

// --- Defaults and the file as written -------------------------------------------------

TEST_F(ResultFileTest, DefaultsWithoutAResultFile)
{
    // No config file exists yet, so every value here is a default.
    const auto C = Open();
    EXPECT_EQ(C->Language(), GetUserLanguage());
    EXPECT_EQ(C->FullLanguageID(), QString());
    EXPECT_EQ(C->MainTabNr(), 0);
    EXPECT_EQ(C->DomainTabNr(), 0);
    EXPECT_EQ(C->CurrentPhase(), 0);
    EXPECT_EQ(C->Organization(), QString());
    // Colours hold their three components low byte first; the PanelColor cases below show 255,0,0
    // read as 0x000000FF.
    EXPECT_EQ(C->PhaseColor(), 0x00F0CAA6u);
    EXPECT_EQ(C->QOVAColor(), 0x00E7FEFFu);
    EXPECT_EQ(C->QAColor(), 0x00F2F8F8u);
    EXPECT_EQ(C->ButtonColor(), 0x0066CCFFu);
    EXPECT_FALSE(C->DoPackageButton());
    EXPECT_FALSE(C->ConfigOld());
    EXPECT_EQ(C->MaxAssessmentsWarning(), QString());
    EXPECT_FALSE(C->OnSelectionChanged());
    EXPECT_EQ(C->ScoreItemList().Count(), 0);
    ASSERT_EQ(C->PhaseArray().size(), 10u);
    // Only phase 0 is checked. It is the current phase, so it is also the only one disabled.
    EXPECT_EQ(CheckedPhases(*C), std::vector<int>({0}));
    for (int I = 0; I < 10; ++I) {
        SCOPED_TRACE(I);
        const TPhaseItem& Phase = C->PhaseArray()[size_t(I)];
        EXPECT_EQ(Phase.IsEnabled, I != 0);
        EXPECT_TRUE(Phase.PhaseName.isEmpty() && Phase.Date.isEmpty() && Phase.Participants.isEmpty());
        // Line colours repeat black, 0x0000FFFF and white every three phases. For example, phase 4
        // gets 4 % 3 = 1, which is 0x0000FFFF.
        const TColor LineColors[3] = {0x00000000, 0x0000FFFF, 0x00FFFFFF};
        EXPECT_EQ(C->GetLineColor(I), LineColors[I % 3]);
        // Only the first three graph lines are on, matching 1,1,1,0,... in the fresh file.
        EXPECT_EQ(C->GetGraphLine(I), I < 3);
    }
    // Creating the controller writes nothing and says nothing.
    EXPECT_FALSE(QFile::exists(Home.ConfigFilename()));
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(ResultFileTest, FreshControllerWritesTheDefaultFileExactly)
{
    const auto C = Open();
    // Byte for byte: mark, declaration, two-space indent, self-closing empty elements and Phase1
    // written only for its check. Any change to the writer's layout breaks this.
    EXPECT_EQ(Saved(*C), FreshFile());
}

TEST_F(ResultFileTest, TheDefaultFileLivesInTheDocumentsFolder)
{
    EXPECT_EQ(DefaultConfigFilename(), Home.ConfigFilename());
    EXPECT_TRUE(QFileInfo(Home.DocumentsPath()).isDir());
}

// The file is written without Home. The controller must read and save exactly the path it is given
// and must not create the default config.
TEST_F(ResultFileTest, TheControllerUsesTheFileItIsGiven)
{
    const QString Elsewhere = Home.Path() + QStringLiteral("/elsewhere.config");
    QFile File(Elsewhere);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(ResultFile("<Common><Organization>Elsewhere</Organization></Common>"));
    File.close();

    TResultFileController C(10, Elsewhere);
    EXPECT_EQ(C.Organization(), QStringLiteral("Elsewhere"));
    C.SetOrganization(QStringLiteral("Changed"));
    C.SaveXML();
    EXPECT_TRUE(ReadWholeFile(Elsewhere).contains("<Organization>Changed</Organization>"));
    EXPECT_FALSE(QFile::exists(Home.ConfigFilename()));
}

TEST_F(ResultFileTest, BytesReadAndWrittenWithoutAFile)
{
    const auto C = Open();
    // Both calls work in memory, so nothing appears at the config path. CurrentPhase 12 is out of
    // range for ten phases and falls back to 0. A01020 with Score2 is domain 1, item 2, phase
    // index 1.
    C->LoadXMLFromBytes(ResultFile("<Common><CurrentPhase>12</CurrentPhase><Organization>Acme</Organization></Common>"
                                   "<Answers><A01020><Score2 Score=\"3\"/></A01020></Answers>"));
    EXPECT_EQ(C->Organization(), QStringLiteral("Acme"));
    EXPECT_EQ(C->CurrentPhase(), 0) << "the selection is kept valid";
    EXPECT_EQ(C->GetAnswer(1, 2, 1), 3);
    const QByteArray Bytes = C->SaveXMLToBytes();
    EXPECT_TRUE(Bytes.startsWith(Bom + Declaration));
    EXPECT_TRUE(Bytes.contains("<Score2 Score=\"3\" />"));
    EXPECT_FALSE(QFile::exists(Home.ConfigFilename()));
}

TEST_F(ResultFileTest, BadBytesRaiseAFormatError)
{
    const auto C = Open();
    // The reference output for an empty model, taken before any failed load.
    const QByteArray Fresh = Saved(*C);
    // Each holds a good organisation before its fault, so that a half-read model would show.
    for (const char* Bad : {"", "<doc><Common><Organization>Half</Organization>",
                            "<doc><Common><Organization>Half</Organization></Common>"
                            "<Phase1><Checked>maybe</Checked></Phase1></doc>",
                            "<doc><Common><Organization>Half</Organization>"
                            "<PanelColor>0,0,99999</PanelColor></Common></doc>"}) {
        // Each round first changes the model. After the throw, the bytes must equal a fresh
        // controller's, so a failed load resets to defaults instead of keeping the old state or
        // half of the new one. The faults are an empty text, an unclosed document, a non-boolean
        // Checked and a colour component of 99999.
        C->SetOrganization(QStringLiteral("Before"));
        // LoadXMLFromBytes throws EFormatError and reports nothing. Only a load from the file at
        // construction reports the fault and moves the file aside, as the damaged-file tests show.
        EXPECT_THROW(C->LoadXMLFromBytes(QByteArray(Bad)), EFormatError) << Bad;
        EXPECT_EQ(C->SaveXMLToBytes(), Fresh) << Bad;
    }
}

TEST_F(ResultFileTest, BytesReplaceTheModelAsAStartWithThemWould)
{
    const auto C = Open();
    // Earlier checks and answers that the load must discard.
    C->SetIsChecked(4, true);
    C->SetAnswer(2, 2, 2, 2);
    // The first phase is unchecked and the second current: only the second stays checked.
    const QByteArray File = ResultFile("<Common><CurrentPhase>1</CurrentPhase></Common><Phase1><Checked>0</Checked></Phase1>");
    C->LoadXMLFromBytes(File);
    EXPECT_EQ(CheckedPhases(*C), std::vector<int>({1}));
    EXPECT_EQ(C->ScoreItemList().Count(), 0);
    // Loading bytes into a used controller must end in the same model as constructing one on the
    // same file.
    EXPECT_EQ(C->SaveXMLToBytes(), Load(File)->SaveXMLToBytes());
}

TEST_F(ResultFileTest, AnswerWithRemarkScoreAndActionRoundTrips)
{
    {
        const auto C = Open();
        // Domain 1, item 2, ten phases. Scores[0] is written as Score1, and Actions[4] as Score5
        // with score 0 and the action as text.
        TScoreItem* Item = C->ScoreItemList().Add(std::make_unique<TScoreItem>(1, 2, 10));
        Item->Remark = QStringLiteral("x");
        Item->Scores[0] = 3;
        Item->Actions[4] = QStringLiteral("y");
        EXPECT_TRUE(Saved(*C).contains("  <Answers>\n"
                                       "    <A01020>\n"
                                       "      <Remark>x</Remark>\n"
                                       "      <Score1 Score=\"3\" />\n"
                                       "      <Score5 Score=\"0\">y</Score5>\n"
                                       "    </A01020>\n"
                                       "  </Answers>\n"))
            << Home.ReadConfig().constData();
    }
    // A second controller on the same file reads back what the first one saved.
    const auto C = Open();
    ASSERT_EQ(C->ScoreItemList().Count(), 1);
    const TScoreItem* Item = C->ScoreItemList()[0];
    EXPECT_EQ(Item->DomainNr, 1);
    EXPECT_EQ(Item->DomainItemNr, 2);
    // ScoreKey is the key as five zero-padded digits, 1 * 1000 + 2 * 10 = 1020 shown as 01020, the
    // element name without its A.
    EXPECT_EQ(Item->ScoreKey(), QStringLiteral("01020"));
    EXPECT_EQ(Item->Remark, QStringLiteral("x"));
    EXPECT_EQ(Item->Scores, Scores({{0, 3}}));
    EXPECT_EQ(Item->Actions, Actions({{4, "y"}}));
}

TEST_F(ResultFileTest, AwkwardTextsRoundTrip)
{
    // Markup characters, a CDATA terminator and every kind of line ending. The writer must escape
    // them, and the reader must return them unchanged.
    const QString Remark = QStringLiteral("a < b & c > d \"q\" 'p' ]]>\nsecond\r\nthird\rfourth\r");
    const QString Organization = QStringLiteral("Ünïcødé € 日本 & Co");
    const QString PhaseName = QStringLiteral("  padded  ");
    // Text made only of whitespace must come back as it is, so neither side may trim or normalise.
    const QString Blanks = QStringLiteral(" \t\r\n ");
    QByteArray First;
    {
        const auto C = Open();
        C->SetOrganization(Organization);
        C->PhaseArray()[3].PhaseName = PhaseName;
        C->PhaseArray()[3].Participants = Blanks;
        // SetAnswer creates the item for domain 0, item 4 first, so it is ScoreItemList()[0] when
        // the remark is set on the next lines.
        C->SetAnswer(0, 4, 9, 2);
        C->ScoreItemList().Add(std::make_unique<TScoreItem>(1, 1, 10))->Remark = Blanks;
        C->ScoreItemList()[0]->Remark = Remark;
        C->ScoreItemList()[0]->Actions[9] = Remark;
        First = Saved(*C);
    }
    // The list must come back in the same order, and each text on the item it belonged to.
    const auto C = Open();
    EXPECT_EQ(C->Organization(), Organization);
    EXPECT_EQ(C->PhaseArray()[3].PhaseName, PhaseName);
    EXPECT_EQ(C->PhaseArray()[3].Participants, Blanks);
    ASSERT_EQ(C->ScoreItemList().Count(), 2);
    EXPECT_EQ(C->ScoreItemList()[0]->Remark, Remark);
    EXPECT_EQ(C->ScoreItemList()[1]->Remark, Blanks);
    EXPECT_EQ(C->ScoreItemList()[0]->Actions[9], Remark);
    EXPECT_EQ(C->GetAnswer(0, 4, 9), 2);
    // Saving the reloaded model gives the same bytes, so a write, read and write cycle is stable.
    EXPECT_EQ(Saved(*C), First);
}

TEST_F(ResultFileTest, AnItemWithOnlyAnActionTextIsWritten)
{
    const auto C = Open();
    // No score and no remark: one action text alone is enough for the item to be written, with
    // score 0.
    C->ScoreItemList().Add(std::make_unique<TScoreItem>(0, 1, 10))->Actions[2] = QStringLiteral("z");
    EXPECT_TRUE(Saved(*C).contains("    <A00010>\n"
                                   "      <Score3 Score=\"0\">z</Score3>\n"
                                   "    </A00010>\n"))
        << Home.ReadConfig().constData();
}

TEST_F(ResultFileTest, ItemsAndPhasesWithoutDataAreNotWritten)
{
    const auto C = Open();
    // Three changes that write nothing: an item without data, a score below 1, and a disabled
    // phase, since IsEnabled is not saved.
    C->ScoreItemList().Add(std::make_unique<TScoreItem>(2, 3, 10));
    C->SetAnswer(4, 0, 1, -1); // a score below 1 is no answer
    C->PhaseArray()[5].IsEnabled = false;
    EXPECT_EQ(Saved(*C), FreshFile());

    // A date alone makes a phase worth writing. It goes between Phase1 and Answers in index order.
    C->PhaseArray()[3].Date = QStringLiteral("d");
    EXPECT_TRUE(Saved(*C).contains("  </Phase1>\n"
                                   "  <Phase4>\n"
                                   "    <Date>d</Date>\n"
                                   "  </Phase4>\n"
                                   "  <Answers />\n"));
}

TEST_F(ResultFileTest, ColoursOfAnyBitPatternRoundTrip)
{
    {
        const auto C = Open();
        // Colours are written as signed 32-bit numbers: 0xFFFFFFFF becomes -1, and 0xFF000000
        // becomes 4278190080 - 2^32 = -16777216. They read back to the same unsigned bits.
        C->SetLineColor(0, 0xFFFFFFFF);
        C->SetLineColor(1, 0x80000000);
        C->SetLineColor(9, 0x7FFFFFFF);
        C->SetPhaseColor(0xFF000000);
        const QByteArray Text = Saved(*C);
        EXPECT_TRUE(Text.contains("<LineColor1>-1</LineColor1>"));
        EXPECT_TRUE(Text.contains("<PhaseColor>-16777216</PhaseColor>"));
    }
    const auto C = Open();
    EXPECT_EQ(C->GetLineColor(0), 0xFFFFFFFFu);
    EXPECT_EQ(C->GetLineColor(1), 0x80000000u);
    EXPECT_EQ(C->GetLineColor(9), 0x7FFFFFFFu);
    EXPECT_EQ(C->PhaseColor(), 0xFF000000u);
}

// --- Reading ---------------------------------------------------------------------------

struct TLoadCase {
    // Gives the test its name; the generator at the end of the table returns it.
    const char* Name;
    const char* Body;
    // Runs against the controller just after loading, before the save.
    std::function<void(const TResultFileController&)> Check;
    std::vector<const char*> Written; // pieces the file holds after saving again
};

// gtest prints a parameter with this in failure output instead of its raw bytes.
void PrintTo(const TLoadCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ResultFileLoadTest : public ResultFileTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(ResultFileLoadTest, ReadsAndWritesBack)
{
    const TLoadCase& Case = GetParam();
    // Each body is wrapped in the root element and read by the constructor.
    const auto C = Load(ResultFile(Case.Body));
    Case.Check(*C);
    const QByteArray Text = Saved(*C);
    for (const char* Piece : Case.Written)
        EXPECT_TRUE(Text.contains(Piece)) << Piece << "\nnot in\n" << Text.constData();
    // A file that reads well brings no message and is not moved aside: the config file is the only
    // entry in Documents.
    EXPECT_TRUE(Messages.Messages.isEmpty());
    EXPECT_EQ(DocumentsEntries(), QStringList{QStringLiteral("QOVA-tool.config")});
}

// Across the table: a boolean reads as true in any letter case, or as a number where 0 is false
// and any other number, even 2.5, is true, and true is always written as -1. Unknown or
// out-of-range element names are ignored, and values that do not parse keep their defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultFileLoadTest,
    ::testing::Values(
        TLoadCase{"CurrentPhaseBeyondTheLastBecomesZero", "<Common><CurrentPhase>10</CurrentPhase></Common>",
                  [](const TResultFileController& C) {
                      // Ten phases have indexes 0 to 9, so 10 falls back to 0. A number is not a
                      // legacy form, so ConfigOld stays false.
                      EXPECT_EQ(C.CurrentPhase(), 0);
                      EXPECT_FALSE(C.ConfigOld());
                  },
                  {"<CurrentPhase>0</CurrentPhase>"}},
        TLoadCase{"CurrentPhaseAsLegacyWordInLowerCase", "<Common><CurrentPhase>progress</CurrentPhase></Common>",
                  [](const TResultFileController& C) {
                      // The legacy word is matched in any case. progress is phase index 1 and is
                      // written back as a number, and reading a legacy form sets ConfigOld.
                      EXPECT_EQ(C.CurrentPhase(), 1);
                      EXPECT_TRUE(C.ConfigOld());
                  },
                  {"<CurrentPhase>1</CurrentPhase>"}},
        TLoadCase{"CurrentPhaseWithSign", "<Common><CurrentPhase>+3</CurrentPhase></Common>",
                  [](const TResultFileController& C) {
                      // A leading plus sign still reads as a plain integer, not a legacy form.
                      EXPECT_EQ(C.CurrentPhase(), 3);
                      EXPECT_FALSE(C.ConfigOld());
                  },
                  {"<CurrentPhase>3</CurrentPhase>"}},
        TLoadCase{"NonIntegersKeepTheField",
                  "<Common><MainTabNr>3x</MainTabNr><DomainTabNr>99999999999</DomainTabNr>"
                  "<CurrentPhase>two</CurrentPhase><PhaseColor> 5</PhaseColor><LineColor2>1.5</LineColor2></Common>",
                  [](const TResultFileController& C) {
                      // Trailing text, a value beyond int, a word, a leading space and a fraction
                      // each leave their field at its default instead of failing the load.
                      EXPECT_EQ(C.MainTabNr(), 0);
                      EXPECT_EQ(C.DomainTabNr(), 0);
                      EXPECT_EQ(C.CurrentPhase(), 0);
                      EXPECT_EQ(C.PhaseColor(), 0x00F0CAA6u);
                      EXPECT_EQ(C.GetLineColor(1), 0x0000FFFFu);
                  },
                  {"<LineColor2>65535</LineColor2>"}},
        TLoadCase{"IntegersAndTexts",
                  "<Common><Language>nl</Language><MainTabNr>4</MainTabNr><DomainTabNr>-2</DomainTabNr>"
                  "<Organization>Acme &amp; Co</Organization><PhaseColor>123</PhaseColor>"
                  "<LineColor1>255</LineColor1><LineColor10>-16777216</LineColor10><LineColor11>7</LineColor11>"
                  "<LineColor01>7</LineColor01><Unknown>1</Unknown></Common>",
                  [](const TResultFileController& C) {
                      EXPECT_EQ(C.Language(), QStringLiteral("nl"));
                      EXPECT_EQ(C.MainTabNr(), 4);
                      EXPECT_EQ(C.DomainTabNr(), -2);
                      EXPECT_EQ(C.Organization(), QStringLiteral("Acme & Co"));
                      EXPECT_EQ(C.PhaseColor(), 123u);
                      EXPECT_EQ(C.GetLineColor(0), 255u);
                      EXPECT_EQ(C.GetLineColor(9), 0xFF000000u);
                  },
                  {"<Language>nl</Language>", "<Organization>Acme &amp; Co</Organization>",
                   "<LineColor1>255</LineColor1>\n    <LineColor2>65535</LineColor2>"}},
        TLoadCase{"EmptyElementsAreSkipped",
                  "<Common><Language/><Graph></Graph><DoPackageButton/><PanelColor/></Common>",
                  [](const TResultFileController& C) {
                      // Empty elements leave the defaults, and an empty PanelColor is not written
                      // back: Common still ends after PhaseColor.
                      EXPECT_EQ(C.Language(), GetUserLanguage());
                      EXPECT_EQ(C.QOVAColor(), 0x00E7FEFFu);
                  },
                  {"<PhaseColor>15780518</PhaseColor>\n  </Common>", "<Graph>1,1,1,0,0,0,0,0,0,0</Graph>"}},
        TLoadCase{"PanelColorOfThreeIntegers", "<Common><PanelColor>255,0,0</PanelColor></Common>",
                  [](const TResultFileController& C) { EXPECT_EQ(C.QOVAColor(), 0x000000FFu); },
                  {"<PhaseColor>15780518</PhaseColor>\n    <PanelColor>255,0,0</PanelColor>\n"}},
        TLoadCase{"PanelColorOfTwoIntegersKeepsDefault", "<Common><PanelColor>255,0</PanelColor></Common>",
                  [](const TResultFileController& C) { EXPECT_EQ(C.QOVAColor(), 0x00E7FEFFu); },
                  {"<PanelColor>255,0</PanelColor>"}},
        TLoadCase{"InfotextAndButtonColors",
                  "<Common><ButtonColor>a,b,c</ButtonColor><InfotextColor> 1, 2 ,3</InfotextColor>"
                  "<PanelColor>-1,0,0</PanelColor></Common>",
                  [](const TResultFileController& C) {
                      // Components may carry spaces and are packed low byte first, so 1, 2 ,3
                      // gives 0x00030201. a,b,c is no number and keeps the default. -1,0,0 sets
                      // every bit. Each text is written back as it was read, even one that was not
                      // used, in the order PanelColor, InfotextColor, ButtonColor.
                      EXPECT_EQ(C.QAColor(), 0x00030201u);
                      EXPECT_EQ(C.ButtonColor(), 0x0066CCFFu);
                      EXPECT_EQ(C.QOVAColor(), 0xFFFFFFFFu);
                  },
                  {"<PanelColor>-1,0,0</PanelColor>\n    <InfotextColor> 1, 2 ,3</InfotextColor>\n"
                   "    <ButtonColor>a,b,c</ButtonColor>\n  </Common>"}},
        TLoadCase{"GraphOfTwelveEntriesIsKept", "<Common><Graph>1,0,1,0,1,0,1,0,1,0,0,1</Graph></Common>",
                  [](const TResultFileController& C) {
                      // A list longer than ten is kept whole, so GetGraphLine(11) reads its
                      // twelfth entry.
                      EXPECT_FALSE(C.GetGraphLine(1));
                      EXPECT_FALSE(C.GetGraphLine(10));
                      EXPECT_TRUE(C.GetGraphLine(11));
                  },
                  {"<Graph>1,0,1,0,1,0,1,0,1,0,0,1</Graph>"}},
        TLoadCase{"GraphOfTwoEntriesIsFilledUp", "<Common><Graph>0,0</Graph></Common>",
                  [](const TResultFileController& C) {
                      // A shorter list is filled up from the defaults: 0,0 becomes 0,0,1,0,..., so
                      // the third default stays on.
                      EXPECT_FALSE(C.GetGraphLine(0));
                      EXPECT_TRUE(C.GetGraphLine(2));
                      EXPECT_FALSE(C.GetGraphLine(3));
                  },
                  {"<Graph>0,0,1,0,0,0,0,0,0,0</Graph>"}},
        TLoadCase{"DoPackageButtonTrueInAnyCase", "<Common><DoPackageButton>tRUE</DoPackageButton></Common>",
                  [](const TResultFileController& C) { EXPECT_TRUE(C.DoPackageButton()); },
                  {"<DoPackageButton>-1</DoPackageButton>\n  </Common>"}},
        TLoadCase{"DoPackageButtonFalseAsNumber", "<Common><DoPackageButton>0</DoPackageButton></Common>",
                  [](const TResultFileController& C) { EXPECT_FALSE(C.DoPackageButton()); },
                  {"<DoPackageButton>0</DoPackageButton>"}},
        TLoadCase{"DoPackageButtonAnyOtherNumberIsTrue", "<Common><DoPackageButton>2.5</DoPackageButton></Common>",
                  [](const TResultFileController& C) { EXPECT_TRUE(C.DoPackageButton()); },
                  {"<DoPackageButton>-1</DoPackageButton>"}},
        TLoadCase{"PhaseElements",
                  "<Phase3><PhaseName>Spring</PhaseName><Date>2024-03</Date><Participants>Ann, Bob</Participants>"
                  "<Checked>True</Checked></Phase3><Phase11><PhaseName>Lost</PhaseName></Phase11>"
                  "<Phase03><PhaseName>Lost</PhaseName></Phase03><Phase2><Checked>0</Checked><Date/></Phase2>",
                  [](const TResultFileController& C) {
                      // Phase3 maps to index 2 and Checked True reads as checked. Phase11 lies
                      // beyond ten and Phase03 has a leading zero, so both are dropped. Phase2
                      // with Checked 0 and an empty Date holds no data, and phase 0 stays checked
                      // as the current phase.
                      const TPhaseItem& Phase = C.PhaseArray()[2];
                      EXPECT_EQ(Phase.PhaseName, QStringLiteral("Spring"));
                      EXPECT_EQ(Phase.Date, QStringLiteral("2024-03"));
                      EXPECT_EQ(Phase.Participants, QStringLiteral("Ann, Bob"));
                      EXPECT_EQ(CheckedPhases(C), std::vector<int>({0, 2}));
                      EXPECT_FALSE(C.PhaseArray()[1].HasData());
                  },
                  {"  <Phase3>\n    <PhaseName>Spring</PhaseName>\n    <Date>2024-03</Date>\n"
                   "    <Participants>Ann, Bob</Participants>\n    <Checked>-1</Checked>\n  </Phase3>\n"
                   "  <Answers />"}}),
    [](const ::testing::TestParamInfo<TLoadCase>& AInfo) { return std::string(AInfo.param.Name); });

struct TCheckedCase {
    const char* Name;
    std::vector<int> Checked;
    // Kept as text so that values like -1 reach the file as written.
    const char* CurrentPhase;
    std::vector<int> ExpectChecked;
    int ExpectCurrent;
};

void PrintTo(const TCheckedCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ResultFileSetCheckedTest : public ResultFileTest, public ::testing::WithParamInterface<TCheckedCase> {};

TEST_P(ResultFileSetCheckedTest, LoadingLeavesTheCurrentAndAtMostThreeChecked)
{
    const TCheckedCase& Case = GetParam();
    QByteArray Body = QByteArray("<Common><CurrentPhase>") + Case.CurrentPhase + "</CurrentPhase></Common>";
    for (int Phase : Case.Checked)
        Body += QStringLiteral("<Phase%1><Checked>-1</Checked></Phase%1>").arg(Phase + 1).toUtf8();
    const auto C = Load(ResultFile(Body));
    // After loading, the current phase is checked and at most three phases are checked in all.
    EXPECT_EQ(CheckedPhases(*C), Case.ExpectChecked);
    EXPECT_EQ(C->CurrentPhase(), Case.ExpectCurrent);
    // Only the current phase is disabled.
    for (int I = 0; I < 10; ++I)
        EXPECT_EQ(C->PhaseArray()[size_t(I)].IsEnabled, I != Case.ExpectCurrent) << I;
}

// The current phase is always kept, and the lowest other checked phases fill the remaining places:
// five checked with current 4 keep 0, 1 and 4. An out-of-range or negative current phase becomes 0
// and is checked before the others, as in NegativeCurrent, where 5, 6, 7, 8 with current -1 give
// 0, 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultFileSetCheckedTest,
    ::testing::Values(
        TCheckedCase{.Name = "FiveCheckedCurrentFour", .Checked = {0, 1, 2, 3, 4}, .CurrentPhase = "4",
                     .ExpectChecked = {0, 1, 4}, .ExpectCurrent = 4},
        TCheckedCase{.Name = "CurrentOutOfRange", .Checked = {1, 2, 3}, .CurrentPhase = "10",
                     .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 0},
        TCheckedCase{.Name = "NegativeCurrent", .Checked = {5, 6, 7, 8}, .CurrentPhase = "-1",
                     .ExpectChecked = {0, 5, 6}, .ExpectCurrent = 0},
        TCheckedCase{.Name = "NothingChecked", .Checked = {}, .CurrentPhase = "3",
                     .ExpectChecked = {3}, .ExpectCurrent = 3},
        TCheckedCase{.Name = "AllCheckedCurrentLast", .Checked = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, .CurrentPhase = "9",
                     .ExpectChecked = {0, 1, 9}, .ExpectCurrent = 9}),
    [](const ::testing::TestParamInfo<TCheckedCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ResultFileTest, SetCheckedRestoresTheLimitKeepingTheLowest)
{
    const auto C = Open();
    // Phase 0 is checked by default, so this leaves 0 and 6 checked.
    C->SetCurrentPhase(6);
    // Writing checks directly into PhaseArray bypasses the limit, leaving six checked phases.
    for (int Phase : {1, 3, 8, 9})
        C->PhaseArray()[size_t(Phase)].Checked = true;
    // SetChecked brings back the rule used on loading: the current phase 6 plus the lowest two
    // others, 0 and 1.
    C->SetChecked();
    EXPECT_EQ(CheckedPhases(*C), std::vector<int>({0, 1, 6}));
    EXPECT_EQ(C->CurrentPhase(), 6);
}

TEST_F(ResultFileTest, AnswerNamesThatAreNoKeyReadAsTheFirstItem)
{
    // A5 is a valid key that splits to 0.0. Ax is no number and A99999999999 is too long for an
    // int, so both read as 0.0. A01023 drops its last digit and gives 1.2, and the two negative
    // keys leave their items out. The comment node adds no item.
    const auto C = Load(ResultFile("<Answers>"
                                   "<A5><Remark>five</Remark></A5>"
                                   "<Ax><Remark>ex</Remark></Ax>"
                                   "<A-1000><Remark>negative domain</Remark></A-1000>"
                                   "<A-15><Remark>negative item</Remark></A-15>"
                                   "<A99999999999><Remark>too long</Remark></A99999999999>"
                                   "<A01023><Remark>sub key</Remark></A01023>"
                                   "<!-- a comment is no answer -->"
                                   "</Answers>"));
    QStringList Read;
    for (const auto& Item : C->ScoreItemList())
        Read << QStringLiteral("%1.%2 %3").arg(Item->DomainNr).arg(Item->DomainItemNr).arg(Item->Remark);
    EXPECT_EQ(Read, QStringList({QStringLiteral("0.0 five"), QStringLiteral("0.0 ex"), QStringLiteral("0.0 too long"),
                                 QStringLiteral("1.2 sub key")}));
    // Three items share 0.0, and FindScore returns the first in list order.
    EXPECT_EQ(C->ScoreItemList().FindScore(0, 0)->Remark, QStringLiteral("five"));
}

TEST_F(ResultFileTest, AnUnreadableAnswerIsLeftOutSilently)
{
    // A00010 and A00020 hold markup inside text and are dropped without a message, while
    // everything around them still loads. In A00030 a bad Score attribute leaves that score 0 but
    // keeps its action, the lower-case score attribute is still read, and Score11 and the unknown
    // element are skipped.
    const QByteArray File = ResultFile("<Common><Organization>Acme</Organization></Common><Answers>"
                                       "<A00000><Remark>kept</Remark></A00000>"
                                       "<A00010><Remark>bad<b/></Remark></A00010>"
                                       "<A00020><Score1 Score=\"2\">a<i>b</i></Score1></A00020>"
                                       "<A00030><Score2 Score=\"x\">act</Score2><Score1 score=\"4\"/>"
                                       "<Score11 Score=\"1\">lost</Score11><Other><x/></Other></A00030>"
                                       "</Answers>");
    const auto C = Load(File);
    ASSERT_EQ(C->ScoreItemList().Count(), 2);
    EXPECT_EQ(C->ScoreItemList()[0]->Remark, QStringLiteral("kept"));
    const TScoreItem* Item = C->ScoreItemList()[1];
    // The surviving second item is A00030, domain 0 and item 3.
    EXPECT_EQ(Item->DomainItemNr, 3);
    EXPECT_EQ(Item->Scores, Scores({{0, 4}}));
    EXPECT_EQ(Item->Actions, Actions({{1, "act"}}));
    EXPECT_EQ(C->Organization(), QStringLiteral("Acme"));
    EXPECT_TRUE(Messages.Messages.isEmpty());
    // Reading never rewrites the file: it stays byte for byte as it was written.
    EXPECT_EQ(Home.ReadConfig(), File);
}

// A file touching every element the reader knows, current and legacy names alike.
const char* const EveryElementBody =
    "<Common><Language>de</Language><MainTabNr>2</MainTabNr><DomainTabNr>3</DomainTabNr>"
    "<CurrentPhase>Progress</CurrentPhase><Organization>Acme</Organization><Graph>0,1,0</Graph>"
    "<BaselineColor>1</BaselineColor><ProgressColor>2</ProgressColor><FinalColor>3</FinalColor>"
    "<LineColor4>4</LineColor4><PhaseColor>5</PhaseColor><PanelColor>1,2,3</PanelColor>"
    "<InfotextColor>4,5,6</InfotextColor><ButtonColor>7,8,9</ButtonColor>"
    "<DoPackageButton>True</DoPackageButton></Common>"
    "<Baseline><Date>2019</Date><Participants>Ann</Participants></Baseline>"
    "<Phase5><PhaseName>Five</PhaseName><Date>d5</Date><Participants>p5</Participants><Checked>-1</Checked></Phase5>"
    "<Answers><A01020><Remark>r</Remark><Final Score=\"3\">f</Final><Score7 Score=\"2\">s</Score7></A01020></Answers>";

enum class TNameCase { Lower, Upper };

class ResultFileNameCaseTest : public ResultFileTest, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(ResultFileNameCaseTest, NamesInAnotherCaseReadAlike)
{
    // The reference output comes from the file exactly as written above.
    const auto Expected = Load(ResultFile(EveryElementBody));
    const QByteArray ExpectedText = Saved(*Expected);
    // Make sure the file was really read, so that equal output means something.
    ASSERT_TRUE(ExpectedText.contains("<A01020>\n      <Remark>r</Remark>\n      <Score3 Score=\"3\">f</Score3>\n"
                                      "      <Score7 Score=\"2\">s</Score7>"));
    ASSERT_TRUE(ExpectedText.contains("<DoPackageButton>-1</DoPackageButton>"));

    QString Body = QString::fromUtf8(EveryElementBody);
    // Matches element names after < or </, and the Score attribute name with its leading space.
    // Text content and attribute values stay as they are, so legacy values such as Progress keep
    // their spelling.
    static const QRegularExpression Name(QStringLiteral("(</?)([A-Za-z0-9]+)|( Score)="));
    QString Converted;
    qsizetype Last = 0;
    for (auto It = Name.globalMatch(Body); It.hasNext();) {
        const auto Match = It.next();
        // Copies the text between matches unchanged before appending the converted name.
        Converted += Body.mid(Last, Match.capturedStart() - Last);
        const QString Piece = Match.captured();
        Converted += GetParam() == TNameCase::Lower ? Piece.toLower() : Piece.toUpper();
        Last = Match.capturedEnd();
    }
    Converted += Body.mid(Last);
    // Stops here if the expression matched nothing, because the test would then compare a file
    // with itself.
    ASSERT_NE(Converted, Body);

    const auto C = Load(ResultFile(Converted.toUtf8()));
    EXPECT_EQ(Saved(*C), ExpectedText);
    // The body still uses legacy names, so ConfigOld is set whichever case the names are in.
    EXPECT_TRUE(C->ConfigOld());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultFileNameCaseTest, ::testing::Values(TNameCase::Lower, TNameCase::Upper),
                         [](const ::testing::TestParamInfo<TNameCase>& AInfo) {
                             return std::string(AInfo.param == TNameCase::Lower ? "Lower" : "Upper");
                         });

TEST_F(ResultFileTest, ReadsTheLegacyLayoutAndWritesTheCurrentOne)
{
    // Legacy files name their phases Baseline, Progress and Final, which map to indexes 0, 1 and
    // 2. Their colours come from BaselineColor, ProgressColor and FinalColor, and answer elements
    // named after them become scores of those phases.
    const auto C = Load(ResultFile("<Common><Language>nl</Language><CurrentPhase>Final</CurrentPhase>"
                                   "<BaselineColor>255</BaselineColor><ProgressColor>65280</ProgressColor>"
                                   "<FinalColor>16711680</FinalColor><Graph>1,1,1</Graph></Common>"
                                   "<Baseline><Date>2019</Date><Participants>Ann</Participants></Baseline>"
                                   "<Progress><Date>2020</Date><Participants/></Progress>"
                                   "<Final/>"
                                   "<Answers><A01020><Remark>r</Remark><Baseline Score=\"2\">act0</Baseline>"
                                   "<Final Score=\"4\"/></A01020></Answers>"));
    EXPECT_TRUE(C->ConfigOld());
    EXPECT_EQ(C->CurrentPhase(), 2);
    EXPECT_EQ(C->GetLineColor(0), 255u);
    EXPECT_EQ(C->GetLineColor(1), 65280u);
    EXPECT_EQ(C->GetLineColor(2), 16711680u);
    EXPECT_EQ(C->GetLineColor(3), 0u);
    // A legacy phase element gives its own name as PhaseName, even the empty Final element.
    EXPECT_EQ(C->PhaseArray()[0].PhaseName, QStringLiteral("Baseline"));
    EXPECT_EQ(C->PhaseArray()[0].Date, QStringLiteral("2019"));
    EXPECT_EQ(C->PhaseArray()[0].Participants, QStringLiteral("Ann"));
    EXPECT_EQ(C->PhaseArray()[1].PhaseName, QStringLiteral("Progress"));
    EXPECT_EQ(C->PhaseArray()[1].Date, QStringLiteral("2020"));
    EXPECT_EQ(C->PhaseArray()[2].PhaseName, QStringLiteral("Final"));
    // The legacy phase elements carry no check here, so only the current phase 2 is checked.
    EXPECT_EQ(CheckedPhases(*C), std::vector<int>({2}));
    ASSERT_EQ(C->ScoreItemList().Count(), 1);
    EXPECT_EQ(C->ScoreItemList()[0]->Scores, Scores({{0, 2}, {2, 4}}));
    EXPECT_EQ(C->ScoreItemList()[0]->Actions, Actions({{0, "act0"}}));

    // Written back in the current layout, with every legacy name gone. Phase2 has no Participants
    // element because that text is empty, and Phase3 appears for its name and check.
    const QByteArray Expected = Bom + Declaration
                                + "<doc>\n"
                                  "  <Common>\n"
                                  "    <Language>nl</Language>\n"
                                  "    <MainTabNr>0</MainTabNr>\n"
                                  "    <DomainTabNr>0</DomainTabNr>\n"
                                  "    <CurrentPhase>2</CurrentPhase>\n"
                                  "    <Organization />\n"
                                  "    <Graph>1,1,1,0,0,0,0,0,0,0</Graph>\n"
                                  "    <LineColor1>255</LineColor1>\n"
                                  "    <LineColor2>65280</LineColor2>\n"
                                  "    <LineColor3>16711680</LineColor3>\n"
                                  "    <LineColor4>0</LineColor4>\n"
                                  "    <LineColor5>65535</LineColor5>\n"
                                  "    <LineColor6>16777215</LineColor6>\n"
                                  "    <LineColor7>0</LineColor7>\n"
                                  "    <LineColor8>65535</LineColor8>\n"
                                  "    <LineColor9>16777215</LineColor9>\n"
                                  "    <LineColor10>0</LineColor10>\n"
                                  "    <PhaseColor>15780518</PhaseColor>\n"
                                  "  </Common>\n"
                                  "  <Phase1>\n"
                                  "    <PhaseName>Baseline</PhaseName>\n"
                                  "    <Date>2019</Date>\n"
                                  "    <Participants>Ann</Participants>\n"
                                  "  </Phase1>\n"
                                  "  <Phase2>\n"
                                  "    <PhaseName>Progress</PhaseName>\n"
                                  "    <Date>2020</Date>\n"
                                  "  </Phase2>\n"
                                  "  <Phase3>\n"
                                  "    <PhaseName>Final</PhaseName>\n"
                                  "    <Checked>-1</Checked>\n"
                                  "  </Phase3>\n"
                                  "  <Answers>\n"
                                  "    <A01020>\n"
                                  "      <Remark>r</Remark>\n"
                                  "      <Score1 Score=\"2\">act0</Score1>\n"
                                  "      <Score3 Score=\"4\" />\n"
                                  "    </A01020>\n"
                                  "  </Answers>\n"
                                  "</doc>\n";
    EXPECT_EQ(Saved(*C), Expected);
}

// --- File New ----------------------------------------------------------------------------

TEST_F(ResultFileTest, InitKeepsItemsButClearsTheirData)
{
    // A file that sets every field, so that Init has something to clear in each place.
    const auto C = Load(ResultFile(EveryElementBody));
    ASSERT_TRUE(C->DoPackageButton());
    CountEvents(*C);
    // Init clears the controller's data without firing OnSelectionChanged. The list's own Init
    // clears each item's data but keeps the items.
    C->Init();
    C->ScoreItemList().Init();

    EXPECT_EQ(Events, 0);
    EXPECT_EQ(C->MainTabNr(), 0);
    EXPECT_EQ(C->DomainTabNr(), 0);
    EXPECT_EQ(C->Organization(), QString());
    EXPECT_EQ(C->CurrentPhase(), 0);
    EXPECT_FALSE(C->DoPackageButton());
    // Names and checks belong to the window's reset; colours and language stay.
    EXPECT_EQ(C->PhaseArray()[4].PhaseName, QStringLiteral("Five"));
    EXPECT_TRUE(C->PhaseArray()[4].Checked);
    EXPECT_EQ(C->PhaseArray()[4].Date, QString());
    EXPECT_EQ(C->PhaseArray()[4].Participants, QString());
    EXPECT_EQ(C->PhaseArray()[0].Date, QString());
    // Colours and language loaded from the file survive Init.
    EXPECT_EQ(C->QOVAColor(), 0x00030201u);
    EXPECT_EQ(C->GetLineColor(3), 4u);
    EXPECT_EQ(C->Language(), QStringLiteral("de"));

    ASSERT_EQ(C->ScoreItemList().Count(), 1);
    EXPECT_FALSE(C->ScoreItemList()[0]->HasData());
    const QByteArray Text = Saved(*C);
    // The kept item has no data left, so nothing is written under Answers.
    EXPECT_TRUE(Text.contains("  <Answers />\n</doc>"));
    // DoPackageButton is false after Init and is then not written at all.
    EXPECT_FALSE(Text.contains("DoPackageButton"));
    EXPECT_TRUE(Text.contains("<PanelColor>1,2,3</PanelColor>"));
}

// --- Language -----------------------------------------------------------------------------

struct TLanguageCase {
    const char* Id;
    const char* Language;
    const char* FullLanguageID;
};

class ResultFileLanguageTest : public ResultFileTest, public ::testing::WithParamInterface<TLanguageCase> {};

TEST_P(ResultFileLanguageTest, WritingALanguageIdSplitsIt)
{
    const TLanguageCase& Case = GetParam();
    const auto C = Open();
    // A known earlier value, so the table can show which ids leave the language unchanged.
    C->SetLanguage(QStringLiteral("de-Deutsch"));
    C->SetLanguage(QString::fromUtf8(Case.Id));
    EXPECT_EQ(C->Language(), QString::fromUtf8(Case.Language));
    EXPECT_EQ(C->FullLanguageID(), QString::fromUtf8(Case.FullLanguageID));
    // Only the short language is written to the file, not the full id.
    EXPECT_TRUE(Saved(*C).contains(QByteArray("<Language>") + Case.Language + "</Language>"));
}

// An id is split at its first hyphen: the part before it is the language, and the full id runs up
// to the first space after it. fr-Français (Suisse) gives fr and fr-Français. Without a hyphen, or
// with nothing before it as in -x y, the language stays de, while the full id is still set. A
// leading space is kept.
INSTANTIATE_TEST_SUITE_P(Ids, ResultFileLanguageTest,
                         ::testing::Values(TLanguageCase{"fr-Français (Suisse)", "fr", "fr-Français"},
                                           TLanguageCase{"pt-Português-BR", "pt", "pt-Português-BR"},
                                           TLanguageCase{"English", "de", "English"},
                                           TLanguageCase{"English (UK)", "de", "English"},
                                           TLanguageCase{"-x y", "de", "-x"},
                                           TLanguageCase{" nl-x", " nl", " nl-x"}));

// --- Answers and phase selection --------------------------------------------------------

TEST_F(ResultFileTest, AnswersAreReadAndSetOnTheFirstMatchingItem)
{
    const auto C = Open();
    // Reading an answer that has no item gives 0 and adds nothing.
    EXPECT_EQ(C->GetAnswer(3, 4, 5), 0);
    EXPECT_EQ(C->ScoreItemList().FindScore(3, 4), nullptr);
    // SetAnswer adds an item when none matches.
    C->SetAnswer(3, 4, 5, 2);
    ASSERT_EQ(C->ScoreItemList().Count(), 1);
    EXPECT_EQ(C->GetAnswer(3, 4, 5), 2);
    // Score index 5 is written as Score6.
    EXPECT_TRUE(Saved(*C).contains("<A03040>\n      <Score6 Score=\"2\" />\n    </A03040>"));

    // A second item for the same key stays in the shadow of the first.
    C->ScoreItemList().Add(std::make_unique<TScoreItem>(3, 4, 10))->Scores[5] = 4;
    C->SetAnswer(3, 4, 5, 1);
    EXPECT_EQ(C->ScoreItemList().FindScore(3, 4), C->ScoreItemList()[0]);
    EXPECT_EQ(C->ScoreItemList()[0]->Scores[5], 1);
    EXPECT_EQ(C->ScoreItemList()[1]->Scores[5], 4);
    EXPECT_EQ(C->GetAnswer(3, 4, 5), 1);
    // Domain and item are not interchangeable: 4.3 finds nothing.
    EXPECT_EQ(C->GetAnswer(4, 3, 5), 0);
}

TEST(ScoreIndexTest, FindsWhatFindScoreFinds)
{
    TScoreItemList List;
    // Item 100 of domain 0 and item 0 of domain 1 share a score key; the numbers tell them apart.
    for (const auto& [Domain, Item] : {std::pair{0, 100}, {1, 0}, {2, 3}, {2, 3}, {0, 0}})
        List.Add(std::make_unique<TScoreItem>(Domain, Item, 10));
    // The index is built once from the list, and each lookup must agree with the list's own
    // FindScore, including misses.
    TScoreIndex Index(List);
    // 3.2 is absent, and 0.10 gives key 100 like 0.100 without being either of the items added.
    for (const auto& [Domain, Item] : {std::pair{0, 100}, {1, 0}, {2, 3}, {0, 0}, {3, 2}, {0, 10}})
        EXPECT_EQ(Index.Find(Domain, Item), List.FindScore(Domain, Item)) << Domain << "." << Item;
    EXPECT_EQ(Index.Find(2, 3), List[2]) << "the first of two items with the same numbers";

    // A later item with the same numbers must not take the place of the first, in the index as in
    // the list.
    TScoreItem* Added = List.Add(std::make_unique<TScoreItem>(3, 2, 10));
    Index.Add(Added);
    Index.Add(List.Add(std::make_unique<TScoreItem>(3, 2, 10)));
    EXPECT_EQ(Index.Find(3, 2), Added);
}

enum class TSelectionOp { Check, Uncheck, MakeCurrent };

// Each case sets this warning on the controller, and the test expects the same text back in the
// warning message.
const char* const MaxWarning = "Select a maximum of 3 assesments";

struct TSelectionCase {
    const char* Name;
    std::vector<int> Checked; // before, with Current
    int Current;
    TSelectionOp Op;
    int Phase;
    // Used unless a case sets its own warning text.
    const char* Warning = MaxWarning;
    std::vector<int> ExpectChecked;
    int ExpectCurrent;
    int ExpectWarnings = 0;
    // One change event per accepted operation, unless a case says otherwise.
    int ExpectEvents = 1;
};

void PrintTo(const TSelectionCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ResultFileSelectionTest : public ResultFileTest, public ::testing::WithParamInterface<TSelectionCase> {};

TEST_P(ResultFileSelectionTest, FollowsTheStateTable)
{
    const TSelectionCase& Case = GetParam();
    const auto C = Open();
    // Checks go straight into the array, then SetCurrentPhase applies its rules. The ASSERT
    // confirms the table's starting state survived that.
    for (int I = 0; I < 10; ++I)
        C->PhaseArray()[size_t(I)].Checked =
            std::find(Case.Checked.begin(), Case.Checked.end(), I) != Case.Checked.end();
    C->SetCurrentPhase(Case.Current);
    ASSERT_EQ(CheckedPhases(*C), Case.Checked);
    C->SetMaxAssessmentsWarning(QString::fromUtf8(Case.Warning));
    // Counting starts here, so the setup above fires no counted events.
    CountEvents(*C);

    switch (Case.Op) {
    case TSelectionOp::Check:
        C->SetIsChecked(Case.Phase, true);
        break;
    case TSelectionOp::Uncheck:
        C->SetIsChecked(Case.Phase, false);
        break;
    case TSelectionOp::MakeCurrent:
        C->SetCurrentPhase(Case.Phase);
        break;
    }

    EXPECT_EQ(CheckedPhases(*C), Case.ExpectChecked);
    EXPECT_EQ(C->CurrentPhase(), Case.ExpectCurrent);
    EXPECT_EQ(C->CheckedCount(), int(Case.ExpectChecked.size()));
    for (int I = 0; I < 10; ++I) {
        EXPECT_EQ(C->PhaseArray()[size_t(I)].IsEnabled, I != Case.ExpectCurrent) << I;
        // GetIsChecked must agree with the array it reads.
        EXPECT_EQ(C->GetIsChecked(I), C->PhaseArray()[size_t(I)].Checked) << I;
    }
    EXPECT_EQ(Events, Case.ExpectEvents);
    // Warnings come only from refused checks, each with the warning text as set.
    ASSERT_EQ(Messages.Messages.size(), Case.ExpectWarnings);
    for (const auto& Message : Messages.Messages) {
        EXPECT_EQ(Message.Kind, TMessageKind::Warning);
        EXPECT_EQ(Message.Text, QString::fromUtf8(Case.Warning));
    }
}

// A fourth check is refused with one warning, even when the text is empty, but still fires one
// event. Checking or unchecking the current phase changes nothing and fires none. A new current
// phase is checked, and with three checked the lowest others are kept: 0, 1, 2 with new current 5
// gives 0, 1, 5. An out-of-range or negative current becomes 0 and is checked.
INSTANTIATE_TEST_SUITE_P(
    States, ResultFileSelectionTest,
    ::testing::Values(
        TSelectionCase{.Name = "CheckingAFourthIsRefused", .Checked = {0, 1, 2}, .Current = 0,
                       .Op = TSelectionOp::Check, .Phase = 3,
                       .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 0, .ExpectWarnings = 1},
        TSelectionCase{.Name = "RefusalWithEmptyWarning", .Checked = {0, 1, 2}, .Current = 1,
                       .Op = TSelectionOp::Check, .Phase = 9, .Warning = "",
                       .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 1, .ExpectWarnings = 1},
        TSelectionCase{.Name = "CheckingWithRoom", .Checked = {0, 1}, .Current = 0,
                       .Op = TSelectionOp::Check, .Phase = 5,
                       .ExpectChecked = {0, 1, 5}, .ExpectCurrent = 0},
        TSelectionCase{.Name = "UncheckingWithThreeChecked", .Checked = {0, 1, 2}, .Current = 0,
                       .Op = TSelectionOp::Uncheck, .Phase = 1,
                       .ExpectChecked = {0, 2}, .ExpectCurrent = 0},
        TSelectionCase{.Name = "UncheckingWithFewChecked", .Checked = {0, 3}, .Current = 0,
                       .Op = TSelectionOp::Uncheck, .Phase = 3,
                       .ExpectChecked = {0}, .ExpectCurrent = 0},
        TSelectionCase{.Name = "UncheckingTheCurrentIsIgnored", .Checked = {0, 1}, .Current = 0,
                       .Op = TSelectionOp::Uncheck, .Phase = 0,
                       .ExpectChecked = {0, 1}, .ExpectCurrent = 0, .ExpectEvents = 0},
        TSelectionCase{.Name = "CheckingTheCurrentIsIgnored", .Checked = {0, 1, 2}, .Current = 1,
                       .Op = TSelectionOp::Check, .Phase = 1,
                       .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 1, .ExpectEvents = 0},
        TSelectionCase{.Name = "NewCurrentUncheckedWithThree", .Checked = {0, 1, 2}, .Current = 0,
                       .Op = TSelectionOp::MakeCurrent, .Phase = 5,
                       .ExpectChecked = {0, 1, 5}, .ExpectCurrent = 5},
        TSelectionCase{.Name = "NewCurrentAlreadyChecked", .Checked = {0, 1, 2}, .Current = 0,
                       .Op = TSelectionOp::MakeCurrent, .Phase = 2,
                       .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 2},
        TSelectionCase{.Name = "NewCurrentWithRoom", .Checked = {0, 1}, .Current = 1,
                       .Op = TSelectionOp::MakeCurrent, .Phase = 7,
                       .ExpectChecked = {0, 1, 7}, .ExpectCurrent = 7},
        TSelectionCase{.Name = "NewCurrentOutOfRange", .Checked = {0, 1, 2}, .Current = 2,
                       .Op = TSelectionOp::MakeCurrent, .Phase = 10,
                       .ExpectChecked = {0, 1, 2}, .ExpectCurrent = 0},
        TSelectionCase{.Name = "NewCurrentNegative", .Checked = {3, 4}, .Current = 4,
                       .Op = TSelectionOp::MakeCurrent, .Phase = -1,
                       .ExpectChecked = {0, 3, 4}, .ExpectCurrent = 0}),
    [](const ::testing::TestParamInfo<TSelectionCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ResultFileTest, CheckedPhaseItemCountsInIndexOrder)
{
    const auto C = Open();
    C->SetIsChecked(5, true);
    C->SetIsChecked(1, true);
    // Counts from 1 over checked phases in index order: 1 is phase 0, 2 is phase 1 and 3 is phase
    // 5. Zero, negatives and counts past the last give -1.
    const std::pair<int, int> Cases[] = {{1, 0}, {2, 1}, {3, 5}, {4, -1}, {0, -1}, {-1, -1}};
    for (const auto& [Index, Phase] : Cases)
        EXPECT_EQ(C->GetCheckedPhaseItem(Index), Phase) << Index;
}

TEST_F(ResultFileTest, GraphLineBeyondTheListReadsTrueAndIsNotWritten)
{
    const auto C = Open();
    // An index past the list reads true, and setting it is ignored, so the written list stays ten
    // entries long.
    EXPECT_TRUE(C->GetGraphLine(20));
    C->SetGraphLine(20, false);
    EXPECT_TRUE(C->GetGraphLine(20));
    C->SetGraphLine(3, true);
    C->SetGraphLine(0, false);
    EXPECT_TRUE(C->GetGraphLine(3));
    EXPECT_FALSE(C->GetGraphLine(0));
    EXPECT_TRUE(Saved(*C).contains("<Graph>0,1,1,1,0,0,0,0,0,0</Graph>"));
    // A negative index throws and leaves the list as it was.
    EXPECT_THROW(C->GetGraphLine(-1), std::out_of_range);
    EXPECT_THROW(C->SetGraphLine(-1, true), std::out_of_range);
    EXPECT_TRUE(Saved(*C).contains("<Graph>0,1,1,1,0,0,0,0,0,0</Graph>"));
}

struct TRangeCase {
    const char* Name;
    std::function<void(TResultFileController&)> Operation;
};

void PrintTo(const TRangeCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ResultFileRangeTest : public ResultFileTest, public ::testing::WithParamInterface<TRangeCase> {};

TEST_P(ResultFileRangeTest, IsAnErrorAndChangesNothing)
{
    const auto C = Open();
    // An existing item and three checks give each operation something it could wrongly change.
    C->SetAnswer(1, 1, 1, 3);
    C->SetIsChecked(1, true);
    C->SetIsChecked(2, true);
    const QByteArray Before = Saved(*C);
    CountEvents(*C);

    // Every index outside 0 to 9 must throw std::out_of_range before any change: the same saved
    // bytes, no new item, no event and no message.
    EXPECT_THROW(GetParam().Operation(*C), std::out_of_range);

    EXPECT_EQ(Saved(*C), Before);
    EXPECT_EQ(C->ScoreItemList().Count(), 1);
    EXPECT_EQ(Events, 0);
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

// SetAnswerNew names an item that does not exist yet, so the throw must come before an item is
// added. SetIsCheckedTrue would otherwise meet the three-check limit and warn, so the range check
// must come before that too.
INSTANTIATE_TEST_SUITE_P(
    Operations, ResultFileRangeTest,
    ::testing::Values(TRangeCase{"GetAnswerNegative", [](TResultFileController& C) { C.GetAnswer(1, 1, -1); }},
                      TRangeCase{"GetAnswerBeyond", [](TResultFileController& C) { C.GetAnswer(7, 7, 10); }},
                      TRangeCase{"SetAnswerExisting", [](TResultFileController& C) { C.SetAnswer(1, 1, 10, 4); }},
                      TRangeCase{"SetAnswerNew", [](TResultFileController& C) { C.SetAnswer(7, 7, -1, 4); }},
                      TRangeCase{"GetIsChecked", [](TResultFileController& C) { C.GetIsChecked(10); }},
                      TRangeCase{"SetIsCheckedTrue", [](TResultFileController& C) { C.SetIsChecked(10, true); }},
                      TRangeCase{"SetIsCheckedFalse", [](TResultFileController& C) { C.SetIsChecked(-1, false); }},
                      TRangeCase{"GetLineColor", [](TResultFileController& C) { C.GetLineColor(-1); }},
                      TRangeCase{"SetLineColor", [](TResultFileController& C) { C.SetLineColor(10, 0x123456); }},
                      TRangeCase{"SetGraphLine", [](TResultFileController& C) { C.SetGraphLine(-1, false); }}),
    [](const ::testing::TestParamInfo<TRangeCase>& AInfo) { return std::string(AInfo.param.Name); });

// --- A damaged result file ----------------------------------------------------------------

const QRegularExpression DamagedName(QStringLiteral("\\AQOVA-tool\\.config\\.damaged-\\d{8}-\\d{6}(-\\d+)?\\z"));

struct TDamagedCase {
    const char* Name;
    const char* File;
    const char* Reason; // a piece of the reason the message gives
};

void PrintTo(const TDamagedCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ResultFileDamagedTest : public ResultFileTest, public ::testing::WithParamInterface<TDamagedCase> {};

// Everything before the fault reads well, so a half-read model would show it.
#define GOOD_COMMON                                                                                  \
    "<Language>nl</Language><MainTabNr>3</MainTabNr><Organization>Acme</Organization>"              \
    "<CurrentPhase>Progress</CurrentPhase><PanelColor>1,2,3</PanelColor><LineColor1>99</LineColor1>" \
    "<DoPackageButton>-1</DoPackageButton>"
#define GOOD_REST                                                                                    \
    "<Phase3><PhaseName>Third</PhaseName><Checked>-1</Checked></Phase3>"                             \
    "<Answers><A00000><Remark>r</Remark></A00000></Answers>"

// A file that cannot be read at construction is moved aside under a damaged name of the form
// config name, .damaged-, date and time to the second and an optional counter. The controller
// starts from defaults, and exactly one error names both paths and the reason.
TEST_P(ResultFileDamagedTest, StartsFromDefaultsAndKeepsTheFileAside)
{
    const TDamagedCase& Case = GetParam();
    const QByteArray Original(Case.File);
    const auto C = Load(Original);

    ASSERT_EQ(Messages.Messages.size(), 1);
    const QStringList Entries = DocumentsEntries();
    // The config file itself is gone, and only the damaged copy is left in Documents.
    ASSERT_EQ(Entries.size(), 1) << qPrintable(Entries.join(u' '));
    EXPECT_TRUE(DamagedName.match(Entries[0]).hasMatch()) << qPrintable(Entries[0]);
    const QString Kept = Home.DocumentsPath() + u'/' + Entries[0];
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    const QString Text = Messages.Messages[0].Text;
    // A space follows the config path in the message, so a match on the kept path, which starts
    // with the same text, does not count.
    EXPECT_TRUE(Text.contains(Home.ConfigFilename() + u' ')) << qPrintable(Text);
    EXPECT_TRUE(Text.contains(Kept)) << qPrintable(Text);
    EXPECT_TRUE(Text.contains(QString::fromUtf8(Case.Reason))) << qPrintable(Text);

    EXPECT_FALSE(C->ConfigOld());
    EXPECT_EQ(C->ScoreItemList().Count(), 0);
    // Nothing from the good parts before the fault survives: the save equals a fresh controller's.
    EXPECT_EQ(Saved(*C), FreshFile());

    QFile KeptFile(Kept);
    ASSERT_TRUE(KeptFile.open(QIODevice::ReadOnly));
    // The kept copy holds the original bytes unchanged.
    EXPECT_EQ(KeptFile.readAll(), Original);
}

// Every file holds good content before its fault, and the reasons show what the message quotes:
// the parser's position, a missing root, the element that holds child elements, or the value that
// would not parse.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultFileDamagedTest,
    ::testing::Values(
        TDamagedCase{"NotWellFormed", "<doc><Common>" GOOD_COMMON "</Common>" GOOD_REST "<Phase1>", "line 1"},
        TDamagedCase{"Empty", "", "No document element"},
        TDamagedCase{"CommonElementHoldsElements",
                     "<doc>" GOOD_REST "<Common>" GOOD_COMMON "<DomainTabNr><b>1</b></DomainTabNr></Common></doc>",
                     "DomainTabNr"},
        TDamagedCase{"UnknownCommonElementHoldsElements",
                     "<doc>" GOOD_REST "<Common>" GOOD_COMMON "<Extra><x/></Extra></Common></doc>", "Extra"},
        TDamagedCase{"PhaseElementHoldsElements",
                     "<doc><Common>" GOOD_COMMON "</Common>" GOOD_REST "<Phase2><Date>d<i/></Date></Phase2></doc>",
                     "Date"},
        TDamagedCase{"LegacyPhaseElementHoldsElements",
                     "<doc><Common>" GOOD_COMMON "</Common>" GOOD_REST
                     "<Baseline><Participants><p/></Participants></Baseline></doc>",
                     "Participants"},
        TDamagedCase{"CheckedIsNoBoolean",
                     "<doc><Common>" GOOD_COMMON "</Common>" GOOD_REST "<Phase2><Checked>yes</Checked></Phase2></doc>",
                     "yes"},
        TDamagedCase{"DoPackageButtonIsNoBoolean",
                     "<doc>" GOOD_REST "<Common>" GOOD_COMMON "<DoPackageButton>1x</DoPackageButton></Common></doc>",
                     "1x"},
        TDamagedCase{"ColourTooLarge",
                     "<doc>" GOOD_REST "<Common>" GOOD_COMMON "<ButtonColor>0,0,40000</ButtonColor></Common></doc>",
                     "0,0,40000"}),
    [](const ::testing::TestParamInfo<TDamagedCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ResultFileTest, ADamagedFileNeverReplacesAnEarlierOne)
{
    // Earlier damaged copies under every name the next minutes could give.
    Home.WriteConfig("<doc><Common>");
    // Names for 120 seconds from now cover the time until Open runs, so the new copy cannot take a
    // plain timestamp name and must take a counter.
    const QDateTime Start = QDateTime::currentDateTime();
    QStringList Earlier;
    for (int Second = 0; Second < 120; ++Second) {
        const QString Name = QStringLiteral("QOVA-tool.config.damaged-")
                             + Start.addSecs(Second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QFile File(Home.DocumentsPath() + u'/' + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("earlier");
        Earlier << Name;
    }

    const auto C = Open();

    QStringList New = DocumentsEntries();
    for (const QString& Name : Earlier)
        New.removeOne(Name);
    ASSERT_EQ(New.size(), 1) << qPrintable(New.join(u' '));
    // The first free counter after a taken name is -2.
    EXPECT_TRUE(New[0].endsWith(QStringLiteral("-2"))) << qPrintable(New[0]);
    EXPECT_TRUE(DamagedName.match(New[0]).hasMatch());
    for (const QString& Name : Earlier) {
        QFile File(Home.DocumentsPath() + u'/' + Name);
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        EXPECT_EQ(File.readAll(), QByteArray("earlier")) << qPrintable(Name);
    }
    QFile Kept(Home.DocumentsPath() + u'/' + New[0]);
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    // The damaged config itself was moved there, and every earlier copy still holds its own bytes.
    EXPECT_EQ(Kept.readAll(), QByteArray("<doc><Common>"));
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].Text.contains(New[0]));
}

// --- A save that fails -------------------------------------------------------------------

TEST_F(ResultFileTest, ASaveThatFailsMidwayLeavesTheOldFileIntact)
{
    const auto C = Open();
    C->SetOrganization(QStringLiteral("Old"));
    const QByteArray Old = Saved(*C);
    C->SetOrganization(QStringLiteral("New"));
    // A hundred items with long remarks make the file large enough that half its size cuts the
    // write midway.
    for (int Nr = 0; Nr < 100; ++Nr)
        C->ScoreItemList().Add(std::make_unique<TScoreItem>(Nr, 0, 10))->Remark = QString(100, u'r');
    // The full new text, taken in memory before the limit applies.
    const QByteArray New = C->SaveXMLToBytes();

    {
        // The disk fills up halfway through the new file.
        TFileSizeLimit Limit(rlim_t(New.size() / 2));
        try {
            C->SaveXML();
            FAIL() << "the save did not fail";
        } catch (const EError& E) {
            // The error names the config path it failed to write.
            EXPECT_TRUE(E.Message().contains(Home.ConfigFilename())) << qPrintable(E.Message());
        }
    }
    // The old file is untouched, and no temporary file is left behind in Documents.
    EXPECT_EQ(Home.ReadConfig(), Old);
    EXPECT_EQ(DocumentsEntries(), QStringList{QStringLiteral("QOVA-tool.config")});

    // Saving the model is reading it: with room again, the same bytes go to the file.
    EXPECT_EQ(Saved(*C), New);
}

TEST_F(ResultFileTest, ASaveThatCannotStartIsAnError)
{
    // A plain file where the Documents folder should be: reading finds no config and reports
    // nothing, but saving cannot start.
    ASSERT_TRUE(QDir(Home.DocumentsPath()).removeRecursively());
    QFile NotAFolder(Home.DocumentsPath());
    ASSERT_TRUE(NotAFolder.open(QIODevice::WriteOnly));
    NotAFolder.write("a file where Documents should be");
    NotAFolder.close();

    const auto C = Open();
    EXPECT_TRUE(Messages.Messages.isEmpty());
    try {
        C->SaveXML();
        FAIL() << "the save did not fail";
    } catch (const EError& E) {
        EXPECT_TRUE(E.Message().contains(Home.ConfigFilename())) << qPrintable(E.Message());
    }
    // The failed save must not touch the file standing in the folder's place.
    ASSERT_TRUE(NotAFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(NotAFolder.readAll(), QByteArray("a file where Documents should be"));
}

// Files in data/: the fuzzer's seeds and every input it ever found at fault. Each is read,
// or refused with a format error; what is read saves and reads back alike.
TEST(ResultFileFixtureTest, EveryFixtureReadsBackAlikeOrIsRefused)
{
    // Each fixture is loaded from bytes, so the damaged-file handling of construction never runs
    // here.
    const QFileInfoList Files = QDir(QStringLiteral(QOVA_TEST_DATA)).entryInfoList({QStringLiteral("*.config")}, QDir::Files);
    ASSERT_FALSE(Files.isEmpty());
    for (const QFileInfo& File : Files) {
        SCOPED_TRACE(File.fileName().toStdString());
        // An empty filename, so the constructor reads nothing and the bytes are loaded by hand.
        TResultFileController Controller(10, QString());
        try {
            Controller.LoadXMLFromBytes(ReadWholeFile(File.filePath()));
        } catch (const EFormatError&) {
            // Files named seed- must read. Other fixtures may be refused, but only with
            // EFormatError, because any other exception fails the test.
            EXPECT_FALSE(File.fileName().startsWith(u"seed-")) << "a seed should read";
            continue;
        }
        // One load and save normalises the input, and a second cycle on that output must give the
        // same bytes.
        const QByteArray First = Controller.SaveXMLToBytes();
        TResultFileController Again(10, QString());
        Again.LoadXMLFromBytes(First);
        EXPECT_EQ(Again.SaveXMLToBytes(), First);
    }
}

} // namespace
