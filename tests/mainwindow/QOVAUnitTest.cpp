/*
 * Drives the whole TQOVAForm window through its controller accessors and through child widgets
 * found by object name. The tests cover choosing a language from the saved config and from the
 * Language menu, restoring saved pages, reading a legacy result file, File New, Save and Close,
 * failed saves on closing with Retry, Close without saving and Cancel, single-instance activation,
 * the information dialog, and keeping earlier texts when a template lacks a page. The fixture's
 * TTempHome supplies the config file and the Documents folder, and TRecordingMessages records the
 * messages the form gives and returns scripted answers. Tests write the config before Start so the
 * new form finds it, and read the file back afterwards to see what was saved.
 */
#include "mainwindow/QOVAUnit.h"
#include "mainwindow/SingleInstance.h"

#include "core/AppPaths.h"
#include "richtext/TextDocumentWriter.h"
#include "template/ReadInputTemplate.h"
#include "support/ExtraTemplate.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingMessages.h"
#include "results/ResultFileUnit.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts the window in a private home, where the result file is its own; the
// shipped English and French templates lie beside the test program.
class QOVAFormTest : public ::testing::Test
{
protected:
    // The form is owned on the heap so a test can destroy it part-way through with reset() and
    // then check what closing wrote.
    std::unique_ptr<TQOVAForm> Start() { return std::make_unique<TQOVAForm>(); }

    // The window's controls, found by name as in any window.
    template <class T = QWidget>
    static T* Child(const TQOVAForm& AForm, const char* AName)
    {
        // A missing name is recorded as a failure that carries the name, and nullptr is returned.
        T* Found = AForm.findChild<T*>(QLatin1String(AName));
        EXPECT_NE(Found, nullptr) << AName;
        return Found;
    }

    // Wraps the pieces into a whole file: WriteConfig("<Language>fr</Language>") writes
    // "<doc><Common><Language>fr</Language></Common></doc>", and ARest holds sections that sit
    // beside Common, such as Answers or Phase2.
    void WriteConfig(const QByteArray& ACommon, const QByteArray& ARest = {})
    {
        Home.WriteConfig("<doc><Common>" + ACommon + "</Common>" + ARest + "</doc>");
    }

    // Texts of the Language menu in menu order; with ACheckedOnly, a one-item result means exactly
    // one language is ticked.
    static QStringList MenuItems(const TQOVAForm& AForm, bool ACheckedOnly = false)
    {
        QStringList Items;
        for (const QAction* Item : Child<QMenu>(AForm, "LanguageMenuItem")->actions())
            if (!ACheckedOnly || Item->isChecked())
                Items << Item->text();
        return Items;
    }

    // Returns the first item whose text matches exactly, or nullptr when none does.
    static QAction* MenuItem(const TQOVAForm& AForm, const QString& AText)
    {
        for (QAction* Item : Child<QMenu>(AForm, "LanguageMenuItem")->actions())
            if (Item->text() == AText)
                return Item;
        return nullptr;
    }

    // A file where the Documents folder should be: nothing can be written there.
    void BlockDocumentsFolder()
    {
        // The folder is removed first, because a file cannot be created where a directory still
        // stands.
        ASSERT_TRUE(QDir(Home.DocumentsPath()).removeRecursively());
        QFile Blocker(Home.DocumentsPath());
        // Opening for writing creates an empty file at that path; Blocker closes it when it goes
        // out of scope.
        ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    }

    void UnblockDocumentsFolder()
    {
        // The blocking file goes and an empty, writable Documents folder takes its place.
        ASSERT_TRUE(QFile::remove(Home.DocumentsPath()));
        ASSERT_TRUE(QDir().mkpath(Home.DocumentsPath()));
    }

    TTempHome Home;
    // Tests script the answers through ConfirmAnswer and SaveFailureAnswers, and read what was
    // reported from Messages.
    TRecordingMessages Messages;
};

// SavedLanguage goes into the config; Chosen is both the menu item expected to be ticked and the
// FullLanguageID; WrittenLanguage is what Language() should return.
struct TLanguageCase {
    const char* SavedLanguage;
    const char* Chosen;
    const char* WrittenLanguage;
    const char* FileMenu; // as the chosen template writes it
};

class LanguageChoiceTest : public QOVAFormTest, public ::testing::WithParamInterface<TLanguageCase> {};

TEST_P(LanguageChoiceTest, SavedLanguageElseEnglish)
{
    WriteConfig("<Language>" + QByteArray(GetParam().SavedLanguage) + "</Language>");
    auto Form = Start();
    // The shipped ones, first by name: a test running beside this one may have put a template
    // of its own ("xx-", "zz-") next to the program for a moment.
    EXPECT_EQ(MenuItems(*Form).mid(0, 2), (QStringList{"en-English", "fr-Francais"}));
    // Exactly one item is ticked, and it is the chosen one.
    EXPECT_EQ(MenuItems(*Form, true), QStringList{QString::fromUtf8(GetParam().Chosen)});
    EXPECT_EQ(Form->ResultFileController()->Language(), QString::fromUtf8(GetParam().WrittenLanguage));
    EXPECT_EQ(Form->ResultFileController()->FullLanguageID(), QString::fromUtf8(GetParam().Chosen));
    // The texts on screen are the chosen template's.
    EXPECT_EQ(Child<QMenu>(*Form, "FileMenuItem")->title(), QString::fromUtf8(GetParam().FileMenu));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("QOVA-tool"));
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

// "FR" shows that the saved code is matched regardless of case; "de", which has no template in the
// expected menu, falls back to English.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageChoiceTest,
    ::testing::Values(TLanguageCase{"fr", "fr-Francais", "fr", "Fichier"},
                      TLanguageCase{"FR", "fr-Francais", "fr", "Fichier"},
                      TLanguageCase{"de", "en-English", "en", "File"},
                      TLanguageCase{"en", "en-English", "en", "File"}));

TEST_F(QOVAFormTest, LanguageMenuSwitchesTheTextsAndKeepsTheAnswers)
{
    WriteConfig("<Language>en</Language><Organization>Acme</Organization><MainTabNr>4</MainTabNr>"
                "<DomainTabNr>1</DomainTabNr>",
                "<Answers><A01020><Remark>kept</Remark></A01020></Answers>");
    auto Form = Start();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));

    MenuItem(*Form, QStringLiteral("fr-Francais"))->trigger();
    EXPECT_EQ(MenuItems(*Form, true), QStringList{"fr-Francais"});
    EXPECT_EQ(Form->ResultFileController()->Language(), QStringLiteral("fr"));
    EXPECT_EQ(Child<QMenu>(*Form, "FileMenuItem")->title(), QStringLiteral("Fichier"));
    // Index 3 is the General sheet in the page order the layout builds.
    EXPECT_EQ(Child<QTabWidget>(*Form, "InputPageControl")->tabText(3), QStringLiteral("Général"));
    // The answers stay on screen, in the panels of the new language.
    QWidget* Item23 = Child(*Form, "DomainPanel1_2");
    EXPECT_EQ(Item23->findChild<QLineEdit*>("RemarkEdit")->text(), QStringLiteral("kept"));
    EXPECT_EQ(Child<QTabWidget>(*Form, "DomainsPageControl")->tabText(1), QStringLiteral("Personnel"));

    // Switching back and reading the controller shows that the organization and the remark survive
    // two switches in the stored data, not only on screen.
    MenuItem(*Form, QStringLiteral("en-English"))->trigger();
    EXPECT_EQ(MenuItems(*Form, true), QStringList{"en-English"});
    EXPECT_EQ(Child<QMenu>(*Form, "FileMenuItem")->title(), QStringLiteral("File"));
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Acme"));
    const TScoreItem* Kept = Form->ResultFileController()->ScoreItemList().FindScore(1, 2);
    ASSERT_NE(Kept, nullptr);
    EXPECT_EQ(Kept->Remark, QStringLiteral("kept"));
}

TEST_F(QOVAFormTest, LegacyResultFileGetsThePhaseNamesOfTheTemplate)
{
    // An older file layout: the current phase is given by name, and the first phase's data sits
    // under a Baseline section.
    Home.WriteConfig("<doc><Common><Language>en</Language><CurrentPhase>Final</CurrentPhase></Common>"
                     "<Baseline><Date>2020</Date></Baseline></doc>");
    auto Form = Start();
    const TPhaseArray& Phases = Form->ResultFileController()->PhaseArray();
    QStringList Names;
    for (const TPhaseItem& Phase : Phases)
        Names << Phase.PhaseName;
    // The template's phase names replace whatever the file held, ten in all.
    EXPECT_EQ(Names, (QStringList{"Baseline", "Progress", "Final", "Assessment 4", "Assessment 5", "Assessment 6",
                                  "Assessment 7", "Assessment 8", "Assessment 9", "Assessment 10"}));
    EXPECT_EQ(Phases[0].Date, QStringLiteral("2020"));
    // "Final" is the third name, so the current phase becomes index 2.
    EXPECT_EQ(Form->ResultFileController()->CurrentPhase(), 2);
}

// MainTabNr is written to the config, and ActivePage is the page index expected after starting.
struct TPageCase {
    int MainTabNr;
    int ActivePage;
};

class RestorePagesTest : public QOVAFormTest, public ::testing::WithParamInterface<TPageCase> {};

TEST_P(RestorePagesTest, SavedPageIsShownWhenItExists)
{
    // DomainTabNr 9 lies beyond the domain tabs, so the domain control is expected to stay at
    // index 0 in every case.
    WriteConfig("<MainTabNr>" + QByteArray::number(GetParam().MainTabNr) + "</MainTabNr><DomainTabNr>9</DomainTabNr>");
    auto Form = Start();
    EXPECT_EQ(Child<QTabWidget>(*Form, "InputPageControl")->currentIndex(), GetParam().ActivePage);
    EXPECT_EQ(Child<QTabWidget>(*Form, "DomainsPageControl")->currentIndex(), 0);
}

// Pages 3 and 5 exist and are restored; 6, one past the last of the six pages, and -1 both fall
// back to page 0.
INSTANTIATE_TEST_SUITE_P(Cases, RestorePagesTest,
    ::testing::Values(TPageCase{3, 3}, TPageCase{5, 5}, TPageCase{6, 0}, TPageCase{-1, 0}));

TEST_F(QOVAFormTest, FileNewAnsweredNoChangesNothing)
{
    WriteConfig("<Organization>Acme</Organization><CurrentPhase>1</CurrentPhase>",
                "<Answers><A00000><Score1 Score=\"3\">act</Score1></A00000></Answers>");
    auto Form = Start();
    // Answers No to the confirmation that File New asks for.
    Messages.ConfirmAnswer = false;
    Child<QAction>(*Form, "FileNewAction")->trigger();
    // Exactly one message, the confirmation, and afterwards the organization, the phase and score
    // 3 are all unchanged.
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Confirmation);
    EXPECT_EQ(Messages.Messages[0].Text, QStringLiteral("Delete all answers and start a new self-assessment?"));
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Acme"));
    EXPECT_EQ(Form->ResultFileController()->CurrentPhase(), 1);
    EXPECT_EQ(Form->ResultFileController()->GetAnswer(0, 0, 0), 3);
}

TEST_F(QOVAFormTest, FileNewAnsweredYesClearsTheAnswers)
{
    // Phase2 in the file becomes PhaseArray()[1], which is why index 1 is checked after the reset.
    WriteConfig("<Organization>Acme</Organization><CurrentPhase>1</CurrentPhase><MainTabNr>4</MainTabNr>",
                "<Phase2><Date>May</Date><Participants>Ann</Participants></Phase2>"
                "<Answers><A00000><Remark>r</Remark><Score1 Score=\"3\">act</Score1></A00000></Answers>");
    auto Form = Start();
    Messages.ConfirmAnswer = true;
    Child<QAction>(*Form, "FileNewAction")->trigger();
    const TResultFileController& Results = *Form->ResultFileController();
    EXPECT_TRUE(Results.Organization().isEmpty());
    EXPECT_EQ(Results.CurrentPhase(), 0);
    EXPECT_EQ(Results.MainTabNr(), 0);
    EXPECT_TRUE(Results.PhaseArray()[1].Date.isEmpty());
    EXPECT_TRUE(Results.PhaseArray()[1].Participants.isEmpty());
    // One score item per question of the loaded questionnaire, all empty.
    int ItemCount = 0;
    for (const auto& Domain : Form->Controller()->QOVAObject()->DomainList)
        ItemCount += Domain->DomainItemList.Count();
    // Guards against passing without checking anything when the loaded questionnaire has no
    // questions.
    ASSERT_GT(ItemCount, 0);
    ASSERT_EQ(Results.ScoreItemList().Count(), ItemCount);
    for (int I = 0; I < Results.ScoreItemList().Count(); ++I)
        EXPECT_FALSE(Results.ScoreItemList()[I]->HasData()) << I;
}

TEST_F(QOVAFormTest, FileSaveWritesAtOnceAndClosingWritesAgain)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Saved by hand"));
    Child<QAction>(*Form, "FileSaveAction")->trigger();
    // Save writes straight away, without waiting for the window to close.
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Saved by hand</Organization>"));

    Form->ResultFileController()->SetOrganization(QStringLiteral("Saved on exit"));
    Form->show();
    Child<QAction>(*Form, "FileCloseAction")->trigger();
    EXPECT_FALSE(Form->isVisible());
    // The file is read only after the form is destroyed, so whichever of closing or destruction
    // writes, it must hold the newer name by then.
    Form.reset();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Saved on exit</Organization>"));
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(QOVAFormTest, FailedSaveIsToldAndTheProgramGoesOn)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Not lost"));
    BlockDocumentsFolder();

    Child<QAction>(*Form, "FileSaveAction")->trigger();
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    // The error names the config file, so the user learns which file could not be written.
    EXPECT_TRUE(Messages.Messages[0].Text.contains(Home.ConfigFilename())) << qPrintable(Messages.Messages[0].Text);
    // A failed save leaves the answers in memory untouched.
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Not lost"));

    // Once the folder is back, the same answers are saved.
    UnblockDocumentsFolder();
    Child<QAction>(*Form, "FileSaveAction")->trigger();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Not lost</Organization>"));
}

TEST_F(QOVAFormTest, SecondStartBringsTheFirstToTheFrontAndWritesNothing)
{
    TSingleInstance FirstInstance(QStringLiteral("QOVAtool"));
    // Before the form exists, no other instance may hold the name.
    ASSERT_FALSE(FirstInstance.OtherInstanceRuns());
    auto First = Start();
    // A second start is routed to the first window through this callback.
    FirstInstance.SetOnActivate([&] { First->BringToFront(); });
    First->FormShow();
    First->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return First->isMinimized(); }));

    // Constructing a second TSingleInstance with the same name reports the first one and sends it
    // the request, so the first window leaves the minimized state.
    EXPECT_TRUE(TSingleInstance(QStringLiteral("QOVAtool")).OtherInstanceRuns());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !First->isMinimized(); }));
    // The config file must not exist at all, which shows that neither start nor activation saved
    // anything.
    EXPECT_FALSE(QFile::exists(Home.ConfigFilename())) << "asking the first instance writes nothing";
}

// Closing saves while the window stands; a failed save offers Retry, Close without saving
// and Cancel, and only Cancel keeps the window.
struct TFailedCloseCase {
    const char* Name;
    // The scripted replies, one for each failed attempt and used in order; Closed is whether the
    // window is expected to be gone at the end.
    QList<TSaveFailureAnswer> Answers;
    bool Closed;
};

class FailedCloseTest : public QOVAFormTest, public ::testing::WithParamInterface<TFailedCloseCase> {};

TEST_P(FailedCloseTest, AnswerDecides)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Typed before closing"));
    Form->show();
    BlockDocumentsFolder();
    Messages.SaveFailureAnswers = GetParam().Answers;

    Form->close();
    // Each failed attempt asks once, so the number of messages equals the number of scripted
    // answers.
    EXPECT_EQ(Messages.Messages.size(), GetParam().Answers.size()) << "one question per attempt";
    EXPECT_EQ(!Form->isVisible(), GetParam().Closed);
    EXPECT_FALSE(Messages.Messages.isEmpty());
    EXPECT_EQ(Messages.Messages.first().Kind, TMessageKind::Error);
    EXPECT_TRUE(Messages.Messages.first().Text.contains(Home.ConfigFilename()));
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Typed before closing"));
}

// With the folder still blocked, each Retry fails again and asks again, so the third case gives
// three messages before Close without saving ends it.
INSTANTIATE_TEST_SUITE_P(Answers, FailedCloseTest,
    ::testing::Values(TFailedCloseCase{"CancelKeepsTheWindow", {TSaveFailureAnswer::Cancel}, false},
                      TFailedCloseCase{"CloseWithoutSaving", {TSaveFailureAnswer::CloseWithoutSaving}, true},
                      TFailedCloseCase{"RetryAsksAgainUntilAnswered",
                                       {TSaveFailureAnswer::Retry, TSaveFailureAnswer::Retry,
                                        TSaveFailureAnswer::CloseWithoutSaving}, true}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(QOVAFormTest, RetryAfterTheFolderIsBackSavesAndCloses)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Saved at the second try"));
    Form->show();
    BlockDocumentsFolder();

    // The user clears the way while the question is up, then chooses Retry.
    struct TFreeingPresenter final : TMessagePresenter {
        std::function<void()> ClearTheWay;
        int Asked = 0;
        explicit TFreeingPresenter(std::function<void()> AClearTheWay) : ClearTheWay(std::move(AClearTheWay))
        {
            SetMessagePresenter(this);
        }
        ~TFreeingPresenter() override { SetMessagePresenter(nullptr); }
        bool Present(TMessageKind, const QString&) override { return false; }
        TSaveFailureAnswer AskAfterFailedSave(const QString&) override
        {
            ++Asked;
            ClearTheWay();
            // The folder is freed before Retry is returned, so the second attempt succeeds and no
            // further question is asked.
            return TSaveFailureAnswer::Retry;
        }
    } Presenter([this] { UnblockDocumentsFolder(); });

    Form->close();
    EXPECT_EQ(Presenter.Asked, 1);
    EXPECT_FALSE(Form->isVisible());
    Form.reset();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Saved at the second try</Organization>"));
}

// A disk that fills up while the window closes: the save fails for real, inside the system.
TEST_F(QOVAFormTest, AFullDiskOnClosingKeepsTheOldFileAndRetrySavesOnceThereIsRoom)
{
    auto Form = Start();
    Form->show();
    // A first save gives a known file to compare against once the later save fails.
    Child<QAction>(*Form, "FileSaveAction")->trigger();
    const QByteArray Before = Home.ReadConfig();
    ASSERT_FALSE(Before.isEmpty());
    auto* Organization = Child<QLineEdit>(*Form, "OrganizationEdit");
    QTest::keyClicks(Organization, QStringLiteral("Typed before closing"));

    // Room for a few bytes only, less than the file takes.
    TFileSizeLimit Limit(64);
    Messages.SaveFailureAnswers = {TSaveFailureAnswer::Cancel};
    Form->close();
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].Text.contains(Home.ConfigFilename())) << qPrintable(Messages.Messages[0].Text);
    EXPECT_TRUE(Form->isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(Organization->text(), QStringLiteral("Typed before closing"));
    // The old file stays byte for byte as it was.
    EXPECT_EQ(Home.ReadConfig(), Before);
    // The folder holds nothing but the config file, so the failed write left no partial or
    // temporary file beside it.
    EXPECT_EQ(QDir(Home.DocumentsPath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QOVA-tool.config")});

    // Space is freed while the question is up; Retry then saves.
    struct TFreeingPresenter final : TMessagePresenter {
        TFileSizeLimit& Limit;
        int Asked = 0;
        explicit TFreeingPresenter(TFileSizeLimit& ALimit) : Limit(ALimit) { SetMessagePresenter(this); }
        ~TFreeingPresenter() override { SetMessagePresenter(nullptr); }
        bool Present(TMessageKind, const QString&) override { return false; }
        TSaveFailureAnswer AskAfterFailedSave(const QString&) override
        {
            ++Asked;
            // The limit is lifted before Retry is returned, so the repeated save has room and the
            // window closes after a single question.
            Limit.Lift();
            return TSaveFailureAnswer::Retry;
        }
    } Presenter(Limit);
    Form->close();
    EXPECT_EQ(Presenter.Asked, 1);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Typed before closing</Organization>"));
}

TEST_F(QOVAFormTest, RequestToComeToTheFrontWaitsForTheFirstShowing)
{
    auto Form = Start();
    // Asked before the first showing, the window must stay hidden.
    Form->BringToFront();
    EXPECT_FALSE(Form->isVisible()) << "a window still starting must not show itself half built";
    Form->FormShow();
    Form->close();
    Form->BringToFront();
    EXPECT_FALSE(Form->isVisible()) << "a closed window must not come back";
}

TEST_F(QOVAFormTest, InfoCommandShowsTheInformationDialog)
{
    auto Form = Start();
    QString Shown;
    // The dialog is modal: look at it from inside its own loop, then close it.
    QTimer::singleShot(0, [&] {
        if (QWidget* Dialog = QApplication::activeModalWidget()) {
            Shown = Dialog->windowTitle();
            Dialog->close();
        }
    });
    Child<QAction>(*Form, "InfoAction")->trigger();
    // The title must start with the tool's name and a version prefix.
    EXPECT_TRUE(Shown.startsWith(QStringLiteral("QOVA-tool V"))) << Shown.toStdString();
}

TEST_F(QOVAFormTest, PageWithoutAFileInTheNewLanguageKeepsTheEarlierText)
{
    // Stays beside the program while Bare is in scope and appears in the menu as "xx-Bare"; it
    // carries only a title and a start caption.
    const TExtraTemplate Bare(QStringLiteral("QOVA-xx-Bare.xml"),
                              "<qova><common><title>Bare</title><start>A very long caption for the start button</start>"
                              "</common></qova>");
    auto Form = Start();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QTextEdit* About = Child<QTextEdit>(*Form, "AboutRichEdit");
    const QString English = About->toPlainText();
    ASSERT_FALSE(English.trimmed().isEmpty()) << "the English about page is shown";
    // A page first shown after the switch shows the English text as well.
    QTextEdit* Introduction = Child<QTextEdit>(*Form, "IntroductionRichEdit");
    // A page that has not been shown yet has no text loaded.
    EXPECT_TRUE(Introduction->toPlainText().isEmpty()) << "read before it was shown";
    QToolButton* StartButton = Child<QToolButton>(*Form, "StartSpeedButton");
    const int EnglishPoints = StartButton->font().pointSize();

    MenuItem(*Form, QStringLiteral("xx-Bare"))->trigger();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Bare"));
    EXPECT_EQ(About->toPlainText(), English);
    // The Introduction page is first shown after the switch, and since Bare has none, it must show
    // the English file, which is read directly here to compare.
    Child<QTabWidget>(*Form, "InputPageControl")->setCurrentWidget(Child(*Form, "IntroductionTabSheet"));
    QTextDocument EnglishIntroduction;
    richtext::LoadRtfFile(ExecutableFolder() + QStringLiteral("QOVA-en-Introduction.rtf"), EnglishIntroduction);
    ASSERT_FALSE(EnglishIntroduction.toPlainText().trimmed().isEmpty());
    EXPECT_EQ(Introduction->toPlainText(), EnglishIntroduction.toPlainText());
    // The long caption shrinks in steps of 2 pt until it fits.
    const int BarePoints = StartButton->font().pointSize();
    EXPECT_LT(BarePoints, EnglishPoints);
    // An even difference from 60 means the size was reached in steps of 2, for example 60, 58 and
    // so on down to 24.
    EXPECT_EQ((60 - BarePoints) % 2, 0);
    // The shrunk caption fits inside the button's width.
    EXPECT_LT(QFontMetrics(StartButton->font()).horizontalAdvance(StartButton->text()), StartButton->width());

    // Back to English: the Start font is fitted afresh from 60 pt.
    MenuItem(*Form, QStringLiteral("en-English"))->trigger();
    // English gets back its earlier size, so the fitting restarts from 60 rather than going on
    // from Bare's smaller size.
    EXPECT_EQ(StartButton->font().pointSize(), EnglishPoints);
}

} // namespace
