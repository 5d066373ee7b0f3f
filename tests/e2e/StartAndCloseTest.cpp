// The built program under a real X server and window manager: started, handled the way
// a person or the window manager would, closed, and judged by the result file it leaves.

#include "e2e/E2ETest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

using TNamedValues = std::vector<std::pair<std::string, std::string>>;

// The main window carries MainTitle when a template has been loaded and DesignCaption when none is
// usable (see the Startup tests); error message boxes are looked up by BoxTitle.
const QString MainTitle = QStringLiteral("QOVA-tool");
const QString DesignCaption = QStringLiteral("QOVA Tool");
const QString BoxTitle = QStringLiteral("QOVA-tool");
// Every result file written must open with these three bytes, the UTF-8 byte order mark, directly
// before the XML declaration.
const QByteArray Bom("\xEF\xBB\xBF");

// Name and text of each child element, in document order.
TNamedValues Children(const pugi::xml_node& ANode)
{
    // Only element nodes are kept, so text, comments and declarations between elements never show
    // up. child_value gives the element's own character data, or an empty string when it has none.
    // For example, <Common><Language>en</Language><Organization/></Common> yields
    // {"Language","en"}, {"Organization",""}.
    TNamedValues Result;
    for (const pugi::xml_node& Child : ANode.children())
        if (Child.type() == pugi::node_element)
            Result.emplace_back(Child.name(), Child.child_value());
    return Result;
}

// The order is kept, so comparing with a vector also checks the order of the elements, not just
// which ones are there.
std::vector<std::string> ChildNames(const pugi::xml_node& ANode)
{
    std::vector<std::string> Result;
    for (const auto& [Name, Value] : Children(ANode))
        Result.push_back(Name);
    return Result;
}

// What a program without a usable result file writes; no language means any.
void ExpectDefaultContent(const pugi::xml_document& ADocument, const std::optional<std::string>& ALanguage)
{
    // document_element takes the first element whatever its name, so the name check below is what
    // catches a wrong root.
    const pugi::xml_node Root = ADocument.document_element();
    ASSERT_STREQ(Root.name(), "doc");
    // Exactly these three, in this order: a default file has one phase and an Answers element even
    // when it is empty.
    EXPECT_EQ(ChildNames(Root), (std::vector<std::string>{"Common", "Phase1", "Answers"}));

    const TNamedValues Common = Children(Root.child("Common"));
    // This is an ASSERT, not an EXPECT, because Common.front() below needs at least one element.
    ASSERT_FALSE(Common.empty()) << "no <Common> settings";
    // With no language given, the first stored value stands in for it, so any language passes, but
    // only if Language is the first element. For example, with nullopt and a Common that starts
    // with {"Language","de"}, "de" is expected.
    TNamedValues Expected{
        {"Language", ALanguage.value_or(Common.front().second)},
        {"MainTabNr", "0"},
        {"DomainTabNr", "0"},
        {"CurrentPhase", "0"},
        {"Organization", ""},
        {"Graph", "1,1,1,0,0,0,0,0,0,0"},
    };
    // The three values repeat in turn: I=1 gives index 0, I=2 gives 1, I=3 gives 2, I=4 gives 0
    // again, so LineColor10 ((10-1)%3 = 0) expects "0".
    const char* const LineColors[] = {"0", "65535", "16777215"};
    for (int I = 1; I <= 10; ++I)
        Expected.emplace_back("LineColor" + std::to_string(I), LineColors[(I - 1) % 3]);
    Expected.emplace_back("PhaseColor", "15780518");
    EXPECT_EQ(Common, Expected);

    // Phase1 holds only its Checked flag; a default file has no PhaseName.
    EXPECT_EQ(Children(Root.child("Phase1")), (TNamedValues{{"Checked", "-1"}}));
    EXPECT_TRUE(Children(Root.child("Answers")).empty());
}

// ---------------------------------------------------------------------------------------
// First start: no result file yet.

struct TLocaleCase
{
    const char* Name;
    const char* Lang; // empty: no locale variables at all
    const char* Language;
    // Only one locale case writes the main-window picture, so the artifact is produced once per
    // run.
    bool Screenshot;
};

// Keeps the test names ctest lists short and free of addresses.
void PrintTo(const TLocaleCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class FirstStart : public E2E, public ::testing::WithParamInterface<TLocaleCase>
{
};

TEST_P(FirstStart, ShowsMaximisedWindowAndWritesDefaultsOnClose)
{
    const TLocaleCase& Case = GetParam();
    TAppSandbox Sandbox;
    // Case.Lang is given to the run as its locale.
    auto Run = Sandbox.Start(*Session, QString::fromUtf8(Case.Lang));

    const TClientWindow Main = Run->WaitForMainWindow(MainTitle);
    EXPECT_FALSE(Main.Modal);
    // The check reads the window that WaitUntilMaximised returns rather than Main, whose state was
    // taken when it first appeared.
    EXPECT_TRUE(WaitUntilMaximised(*Run, Main).Maximised) << "the main window was not maximised";
    if (Case.Screenshot) {
        QDir().mkpath(QStringLiteral(QOVA_ARTIFACT_DIR));
        Session->SaveScreenshot(QStringLiteral(QOVA_ARTIFACT_DIR "/e2e-main-window.png"));
    }
    // Counted after the screenshot, so a box that shows up late still fails here.
    EXPECT_EQ(Run->Windows().size(), 1u) << "more than the main window is open";

    CloseNormally(*Run, Main);

    const QByteArray Text = Sandbox.ReadConfig();
    // The raw bytes are checked before parsing, because the parsed document no longer shows the
    // byte order mark or the indentation.
    EXPECT_TRUE(Text.startsWith(Bom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        << "no byte order mark and UTF-8 declaration:\n" << Text.left(80).toStdString();
    // Common sits at depth one with two blanks, and Language at depth two with four.
    EXPECT_TRUE(Text.contains("\n  <Common>\n    <Language>")) << "not indented by two blanks:\n"
                                                               << Text.toStdString();
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Text, Document));
    // Wrapping the value in std::string fills the optional, so the language is checked exactly: ""
    // and "C" must give "en", and fr_FR.UTF-8 must give "fr".
    ExpectDefaultContent(Document, std::string(Case.Language));
    // The list must be exactly the result file: nothing else may be created in Documents.
    EXPECT_EQ(Sandbox.DocumentsEntries(), QStringList{QStringLiteral("QOVA-tool.config")})
        << "a first start leaves only the result file";
}

// The third argument names each instance after Case.Name, giving test names such as
// Locales/FirstStart.ShowsMaximisedWindowAndWritesDefaultsOnClose/French.
INSTANTIATE_TEST_SUITE_P(Locales, FirstStart,
    ::testing::Values(TLocaleCase{"NoLocale", "", "en", false}, TLocaleCase{"CLocale", "C", "en", true},
        TLocaleCase{"French", "fr_FR.UTF-8", "fr", false}),
    [](const ::testing::TestParamInfo<TLocaleCase>& AInfo) { return std::string(AInfo.param.Name); });

// ---------------------------------------------------------------------------------------
// Result files left by earlier versions or by accidents.

using ResultFile = E2E;

TEST_F(ResultFile, LegacyFileComesBackInCurrentLayoutAndStaysSo)
{
    TAppSandbox Sandbox;
    // This is the legacy layout: phase elements named after the phases, CurrentPhase holding a
    // phase name, a BaselineColor setting, and scores stored in an element named after their
    // phase.
    Sandbox.WriteConfig(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<doc>"
        "<Common><Language>en</Language><CurrentPhase>Progress</CurrentPhase><BaselineColor>255</BaselineColor></Common>"
        "<Baseline><Date>2020</Date></Baseline>"
        "<Progress/>"
        "<Answers><A01020><Remark>r</Remark><Baseline Score=\"3\">act</Baseline></A01020></Answers>"
        "</doc>");

    {
        // The braces end Run's lifetime before the file is read and before the second start below.
        auto Run = Sandbox.Start(*Session, QStringLiteral("C"));
        CloseNormally(*Run, Run->WaitForMainWindow(MainTitle));
    }
    const QByteArray Converted = Sandbox.ReadConfig();
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Converted, Document));
    const pugi::xml_node Root = Document.child("doc");
    const pugi::xml_node Common = Root.child("Common");
    EXPECT_STREQ(Common.child_value("Language"), "en");
    // The phase name "Progress" becomes its position counted from zero: Baseline is 0, so Progress
    // is 1.
    EXPECT_STREQ(Common.child_value("CurrentPhase"), "1");
    // The old BaselineColor value moves to the first line colour.
    EXPECT_STREQ(Common.child_value("LineColor1"), "255");

    // All ten phase slots get a name: the two old phases keep theirs, and the others get the
    // defaults listed here.
    const std::vector<std::string> PhaseNames{"Baseline", "Progress", "Final", "Assessment 4", "Assessment 5",
        "Assessment 6", "Assessment 7", "Assessment 8", "Assessment 9", "Assessment 10"};
    for (size_t I = 0; I < PhaseNames.size(); ++I) {
        const std::string Element = "Phase" + std::to_string(I + 1);
        EXPECT_EQ(std::string(Root.child(Element.c_str()).child_value("PhaseName")), PhaseNames[I]) << Element;
    }
    // Data inside the old Baseline element, such as Date, moves into Phase1.
    EXPECT_STREQ(Root.child("Phase1").child_value("Date"), "2020");
    EXPECT_FALSE(Root.child("Baseline")) << "the old phase element remained";
    EXPECT_FALSE(Root.child("Progress")) << "the old phase element remained";

    const pugi::xml_node Answer = Root.child("Answers").child("A01020");
    ASSERT_TRUE(Answer) << "the answer was lost:\n" << Converted.toStdString();
    EXPECT_STREQ(Answer.child_value("Remark"), "r");
    // <Baseline Score="3">act</Baseline> has to become <Score1 Score="3">act</Score1>: the score
    // stays an attribute and the action stays the text.
    EXPECT_STREQ(Answer.child("Score1").attribute("Score").value(), "3");
    EXPECT_STREQ(Answer.child_value("Score1"), "act");
    EXPECT_FALSE(Answer.child("Baseline")) << "the old score element remained in the answer";

    // A converted file is already current: another start and close leaves it as it is.
    {
        auto Run = Sandbox.Start(*Session, QStringLiteral("C"));
        CloseNormally(*Run, Run->WaitForMainWindow(MainTitle));
    }
    // The comparison is byte for byte, so converting an already converted file must change
    // nothing, not even formatting.
    EXPECT_EQ(Sandbox.ReadConfig().toStdString(), Converted.toStdString());
}

TEST_F(ResultFile, DamagedFileIsReportedOnceKeptAsideAndReplacedByDefaults)
{
    TAppSandbox Sandbox;
    // The unclosed elements make this file impossible to parse.
    const QByteArray Damaged("<doc><Common>");
    Sandbox.WriteConfig(Damaged);
    // Before is taken before the start, so the backup's time stamp can be compared with it below.
    const QDateTime Before = QDateTime::currentDateTime();

    auto Run = Sandbox.Start(*Session, QStringLiteral("C"));
    const TClientWindow Box = Run->WaitForMessageBox(BoxTitle);
    EXPECT_TRUE(Box.Modal) << "the error message box is not modal";
    Session->SendReturn(Box.Id);
    // A second message box instead of the main window fails here.
    const TClientWindow Main = Run->WaitForMainWindow(MainTitle, Box.Id);
    EXPECT_NE(Main.Id, Box.Id);
    // The box must really be gone, not just hidden behind the main window.
    Run->WaitForWindowGone(Box.Id);

    // Kept aside before the program writes anything, and not touched while it runs.
    const QStringList Entries = Sandbox.DocumentsEntries();
    // The name must be the result file's name, then ".damaged-", then eight digits, a hyphen and
    // six digits; that stamp is capture group 1 and is parsed below as yyyyMMdd-HHmmss.
    const QRegularExpression BackupName(QStringLiteral(R"(^QOVA-tool\.config\.damaged-(\d{8}-\d{6})$)"));
    QStringList Backups;
    for (const QString& Entry : Entries)
        if (BackupName.match(Entry).hasMatch())
            Backups << Entry;
    // Exactly one match: the damaged file is kept aside once, not once per report.
    ASSERT_EQ(Backups.size(), 1) << "Documents holds: " << Entries.join(QStringLiteral(", ")).toStdString();
    QFile Backup(Sandbox.DocumentsPath() + QLatin1Char('/') + Backups.front());
    ASSERT_TRUE(Backup.open(QIODevice::ReadOnly));
    // The kept file must be the damaged bytes exactly as written.
    EXPECT_EQ(Backup.readAll().toStdString(), Damaged.toStdString()) << "the kept file differs from the damaged one";

    const QDateTime Stamp =
        QDateTime::fromString(BackupName.match(Backups.front()).captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    ASSERT_TRUE(Stamp.isValid()) << Backups.front().toStdString();
    // Only a sanity bound: local or universal time, but this day and not a fixed date.
    EXPECT_LT(std::abs(Stamp.secsTo(Before)), 26 * 3600) << Backups.front().toStdString();

    CloseNormally(*Run, Main);

    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    ExpectDefaultContent(Document, std::string("en"));
    // There must be two entries: a second backup or a stray file would raise the count.
    EXPECT_EQ(Sandbox.DocumentsEntries().size(), 2) << "expected the result file and the one kept aside";
}

// ---------------------------------------------------------------------------------------
// Installation and start-up problems.

using Startup = E2E;

TEST_F(Startup, MissingTemplateIsReportedOnceThenDesignCaptionShows)
{
    // Without templates the program shows an error box first and then the main window with
    // DesignCaption.
    TAppSandbox Sandbox(/*AWithTemplates=*/false);
    auto Run = Sandbox.Start(*Session, QStringLiteral("C"));

    const TClientWindow Box = Run->WaitForMessageBox(BoxTitle);
    EXPECT_TRUE(Box.Modal) << "the error message box is not modal";
    Session->SendReturn(Box.Id);
    const TClientWindow Main = Run->WaitForMainWindow(DesignCaption, Box.Id);
    Run->WaitForWindowGone(Box.Id);
    EXPECT_TRUE(WaitUntilMaximised(*Run, Main).Maximised) << "the main window was not maximised";

    // A late second message box would show up here.
    const std::vector<TClientWindow> Windows = Run->Windows();
    ASSERT_EQ(Windows.size(), 1u) << "more than the main window is open";
    // The one window left must not be a dialog, so it is not a second message box.
    EXPECT_FALSE(Windows.front().Dialog);

    CloseNormally(*Run, Main);
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    // No language is required here: whatever the program settled on is accepted, as long as the
    // rest is the default content.
    ExpectDefaultContent(Document, std::nullopt);
}

// Which template a start picks from the files beside the executable. Each template names
// itself in its title, so the window caption tells which one was loaded.
struct TTemplateChoiceCase {
    const char* Name;
    QStringList Templates;   // file names; a name ending in "/" is a folder
    const char* SavedLanguage;
    const char* Caption;     // empty: no template is usable, a message box comes first
    const char* WrittenLanguage;
};

void PrintTo(const TTemplateChoiceCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class TemplateChoice : public E2E, public ::testing::WithParamInterface<TTemplateChoiceCase>
{
};

TEST_P(TemplateChoice, SavedLanguageElseEnglishElseTheFirstFile)
{
    const TTemplateChoiceCase& Case = GetParam();
    TAppSandbox Sandbox(/*AWithTemplates=*/false);
    // A name ending in "/" becomes a folder. Any other name becomes a minimal template whose title
    // is its own file name, so the caption shows which file was chosen.
    for (const QString& Name : Case.Templates) {
        if (Name.endsWith(u'/')) {
            ASSERT_TRUE(QDir(Sandbox.AppPath()).mkpath(Name));
            continue;
        }
        QFile File(Sandbox.AppPath() + u'/' + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("<qova><common><title>" + Name.toUtf8() + "</title></common></qova>");
    }
    // The saved language is the only setting, and the file has no XML declaration.
    Sandbox.WriteConfig("<doc><Common><Language>" + QByteArray(Case.SavedLanguage) + "</Language></Common></doc>");

    auto Run = Sandbox.Start(*Session, QStringLiteral("C"));
    QString Dismissed;
    // An empty Caption means no template is usable, so the error box must be dismissed before the
    // main window can appear.
    if (QByteArray(Case.Caption).isEmpty()) {
        const TClientWindow Box = Run->WaitForMessageBox(BoxTitle);
        Session->SendReturn(Box.Id);
        Dismissed = Box.Id;
    }
    // Dismissed stays empty when no box was shown.
    const QString Caption = QByteArray(Case.Caption).isEmpty() ? DesignCaption : QString::fromUtf8(Case.Caption);
    CloseNormally(*Run, Run->WaitForMainWindow(Caption, Dismissed));

    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    EXPECT_STREQ(Document.child("doc").child("Common").child_value("Language"), Case.WrittenLanguage);
}

// Saved "de" with English and French files present: there is no "de" template, so English is
// loaded and "en" is written. Without English, the first file, French, gives "fr". "QOVA-en.xml"
// is loaded, but the saved "de" is still written. A lone folder gives the design caption and keeps
// "nl".
INSTANTIATE_TEST_SUITE_P(Files, TemplateChoice,
    ::testing::Values(
        TTemplateChoiceCase{"SavedFrench", {"QOVA-en-English.xml", "QOVA-fr-Francais.xml"}, "fr", "QOVA-fr-Francais.xml", "fr"},
        TTemplateChoiceCase{"UnknownSavedGivesEnglish", {"QOVA-en-English.xml", "QOVA-fr-Francais.xml"}, "de", "QOVA-en-English.xml", "en"},
        TTemplateChoiceCase{"NoEnglishGivesTheFirstFile", {"QOVA-fr-Francais.xml", "QOVA-nl-Nederlands.xml"}, "de", "QOVA-fr-Francais.xml", "fr"},
        TTemplateChoiceCase{"IdWithoutHyphenIsLoadedAlone", {"QOVA-en.xml"}, "de", "QOVA-en.xml", "de"},
        TTemplateChoiceCase{"FolderIsSkipped", {"QOVA-a-Folder.xml/", "QOVA-nl-Nederlands.xml"}, "en", "QOVA-nl-Nederlands.xml", "nl"},
        TTemplateChoiceCase{"OnlyAFolderIsNoTemplate", {"QOVA-x.xml/"}, "nl", "", "nl"}),
    [](const ::testing::TestParamInfo<TTemplateChoiceCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(Startup, SecondStartEndsQuietlyAndLeavesTheFirstRunning)
{
    TAppSandbox Sandbox;
    // A result file that differs from the defaults shows whether anyone overwrote it.
    Sandbox.WriteConfig(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<doc><Common><Language>en</Language><Organization>Acme</Organization></Common></doc>\n");
    // The file is read back, so the later comparison uses the bytes as stored.
    const QByteArray Original = Sandbox.ReadConfig();

    auto First = Sandbox.Start(*Session, QStringLiteral("C"));
    const TClientWindow Main = First->WaitForMainWindow(MainTitle);

    auto Second = Sandbox.Start(*Session, QStringLiteral("C"));
    Second->WaitForExit(); // a second instance that waits for anyone fails here
    EXPECT_EQ(Second->ExitStatus(), QProcess::NormalExit) << Second->Log().toStdString();
    EXPECT_EQ(Second->ExitCode(), 0) << Second->Log().toStdString();

    // This is an ASSERT because the window and pid checks below need the first program still
    // running.
    ASSERT_TRUE(First->IsRunning()) << "the first program ended when the second started\n"
                                    << First->Log().toStdString();
    // The whole session is listed, not one run, so a window left by the second start would also
    // count.
    const std::vector<TClientWindow> All = Session->ClientWindows();
    ASSERT_EQ(All.size(), 1u) << "expected only the first program's main window";
    EXPECT_EQ(All.front().Id, Main.Id);
    EXPECT_EQ(All.front().Pid, First->Pid());
    EXPECT_EQ(Sandbox.ReadConfig().toStdString(), Original.toStdString()) << "the second start wrote the result file";

    CloseNormally(*First, Main);
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    // Acme surviving the close shows the first program loaded the file that was in place before
    // the second start.
    EXPECT_STREQ(Document.child("doc").child("Common").child_value("Organization"), "Acme");
}

TEST_F(Startup, EightStartsAtOnceLeaveOneProgramWithOneWindow)
{
    TAppSandbox Sandbox;
    std::vector<std::unique_ptr<TAppRun>> Runs;
    // As fast as a double-click: all eight are on their way before the first has decided.
    for (int I = 0; I < 8; ++I)
        Runs.push_back(Sandbox.Start(*Session, QStringLiteral("C")));

    // Still rebuilds the list on each call, so every poll sees the current running state.
    const auto Still = [&] {
        std::vector<TAppRun*> Running;
        for (auto& Run : Runs)
            if (Run->IsRunning())
                Running.push_back(Run.get());
        return Running;
    };
    // The others end by themselves; exactly one stays.
    QDeadlineTimer Deadline(30000);
    // The test polls for up to 30000 ms. processEvents lets each QProcess record that its child
    // has ended, and the sleep keeps the loop from spinning.
    while (Still().size() > 1 && !Deadline.hasExpired())
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    const std::vector<TAppRun*> Running = Still();
    ASSERT_EQ(Running.size(), 1u) << "more than one program kept running";
    TAppRun* Survivor = Running.front();
    // The others ended by themselves, quietly.
    for (auto& Run : Runs) {
        if (Run.get() != Survivor) {
            EXPECT_EQ(Run->ExitCode(), 0) << Run->Log().toStdString();
        }
    }

    // The survivor may not have shown its window yet when the others have ended, so it is waited
    // for.
    const TClientWindow Main = Survivor->WaitForMainWindow(MainTitle);
    EXPECT_EQ(Session->ClientWindows().size(), 1u);
    // The sandbox started with no result file, so one existing now can only have been written by a
    // start that ended.
    EXPECT_FALSE(QFile::exists(Sandbox.ConfigFilename())) << "an ended start wrote the result file";

    CloseNormally(*Survivor, Main);
    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    // A first start under the C locale writes "en".
    EXPECT_STREQ(Document.child("doc").child("Common").child_value("Language"), "en");
}

} // namespace
