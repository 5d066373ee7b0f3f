#include "mainwindow/QOVAUnit.h"

#include "template/ReadInputTemplate.h"
#include "support/RecordingMessages.h"
#include "results/ResultFileUnit.h"
#include "support/TempHome.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts the window in a private home, where the result file is its own; the
// shipped English and French templates lie beside the test program.
class QOVAFormTest : public ::testing::Test
{
protected:
    std::unique_ptr<TQOVAForm> Start() { return std::make_unique<TQOVAForm>(); }

    void WriteConfig(const QByteArray& ACommon, const QByteArray& ARest = {})
    {
        Home.WriteConfig("<doc><Common>" + ACommon + "</Common>" + ARest + "</doc>");
    }

    static QStringList MenuItems(const TQOVAForm& AForm, bool ACheckedOnly = false)
    {
        QStringList Items;
        for (const QAction* Item : AForm.LanguageMenuItem->actions())
            if (!ACheckedOnly || Item->isChecked())
                Items << Item->text();
        return Items;
    }

    static QAction* MenuItem(const TQOVAForm& AForm, const QString& AText)
    {
        for (QAction* Item : AForm.LanguageMenuItem->actions())
            if (Item->text() == AText)
                return Item;
        return nullptr;
    }

    TTempHome Home;
    TRecordingMessages Messages;
};

struct TLanguageCase {
    const char* SavedLanguage;
    const char* Chosen;
    const char* WrittenLanguage;
};

class LanguageChoiceTest : public QOVAFormTest, public ::testing::WithParamInterface<TLanguageCase> {};

TEST_P(LanguageChoiceTest, SavedLanguageElseEnglish)
{
    WriteConfig("<Language>" + QByteArray(GetParam().SavedLanguage) + "</Language>");
    auto Form = Start();
    EXPECT_EQ(MenuItems(*Form), (QStringList{"en-English", "fr-Francais"}));
    EXPECT_EQ(MenuItems(*Form, true), QStringList{QString::fromUtf8(GetParam().Chosen)});
    EXPECT_EQ(Form->ResultFileController()->Language(), QString::fromUtf8(GetParam().WrittenLanguage));
    EXPECT_EQ(Form->ResultFileController()->FullLanguageID(), QString::fromUtf8(GetParam().Chosen));
    // The texts on screen are the chosen template's.
    EXPECT_EQ(Form->FileMenuItem->title(), Form->Controller()->QOVAObject()->MenuFile);
    EXPECT_EQ(Form->windowTitle(), Form->Controller()->QOVAObject()->Title);
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageChoiceTest,
    ::testing::Values(TLanguageCase{"fr", "fr-Francais", "fr"},
                      TLanguageCase{"FR", "fr-Francais", "fr"},
                      TLanguageCase{"de", "en-English", "en"},
                      TLanguageCase{"en", "en-English", "en"}));

TEST_F(QOVAFormTest, LanguageMenuSwitchesTheTextsAndKeepsTheAnswers)
{
    WriteConfig("<Language>en</Language><Organization>Acme</Organization>",
                "<Answers><A01020><Remark>kept</Remark></A01020></Answers>");
    auto Form = Start();
    const QString EnglishFile = Form->FileMenuItem->title();

    MenuItem(*Form, QStringLiteral("fr-Francais"))->trigger();
    EXPECT_EQ(MenuItems(*Form, true), QStringList{"fr-Francais"});
    EXPECT_EQ(Form->ResultFileController()->Language(), QStringLiteral("fr"));
    EXPECT_NE(Form->FileMenuItem->title(), EnglishFile);
    EXPECT_EQ(Form->InputPageControl->tabText(3), Form->Controller()->QOVAObject()->GeneralTab);

    MenuItem(*Form, QStringLiteral("en-English"))->trigger();
    EXPECT_EQ(MenuItems(*Form, true), QStringList{"en-English"});
    EXPECT_EQ(Form->FileMenuItem->title(), EnglishFile);
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Acme"));
    ASSERT_EQ(Form->ResultFileController()->ScoreItemList().Count(), 1);
    EXPECT_EQ(Form->ResultFileController()->ScoreItemList()[0]->Remark, QStringLiteral("kept"));
}

TEST_F(QOVAFormTest, LegacyResultFileGetsThePhaseNamesOfTheTemplate)
{
    Home.WriteConfig("<doc><Common><Language>en</Language><CurrentPhase>Final</CurrentPhase></Common>"
                     "<Baseline><Date>2020</Date></Baseline></doc>");
    auto Form = Start();
    const TPhaseArray& Phases = Form->ResultFileController()->PhaseArray();
    QStringList Names;
    for (const TPhaseItem& Phase : Phases)
        Names << Phase.PhaseName;
    EXPECT_EQ(Names, (QStringList{"Baseline", "Progress", "Final", "Assessment 4", "Assessment 5", "Assessment 6",
                                  "Assessment 7", "Assessment 8", "Assessment 9", "Assessment 10"}));
    EXPECT_EQ(Phases[0].Date, QStringLiteral("2020"));
    EXPECT_EQ(Form->ResultFileController()->CurrentPhase(), 2);
}

struct TPageCase {
    int MainTabNr;
    int ActivePage;
};

class RestorePagesTest : public QOVAFormTest, public ::testing::WithParamInterface<TPageCase> {};

TEST_P(RestorePagesTest, SavedPageIsShownWhenItExists)
{
    WriteConfig("<MainTabNr>" + QByteArray::number(GetParam().MainTabNr) + "</MainTabNr><DomainTabNr>9</DomainTabNr>");
    auto Form = Start();
    EXPECT_EQ(Form->InputPageControl->currentIndex(), GetParam().ActivePage);
    EXPECT_EQ(Form->DomainsPageControl->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestorePagesTest,
    ::testing::Values(TPageCase{3, 3}, TPageCase{5, 5}, TPageCase{6, 0}, TPageCase{-1, 0}));

TEST_F(QOVAFormTest, FileNewAnsweredNoChangesNothing)
{
    WriteConfig("<Organization>Acme</Organization><CurrentPhase>1</CurrentPhase>",
                "<Answers><A00000><Score1 Score=\"3\">act</Score1></A00000></Answers>");
    auto Form = Start();
    Messages.ConfirmAnswer = false;
    Form->FileNewAction->trigger();
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Confirmation);
    EXPECT_EQ(Messages.Messages[0].Text, Form->Controller()->QOVAObject()->NewConfirmation);
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Acme"));
    EXPECT_EQ(Form->ResultFileController()->CurrentPhase(), 1);
    EXPECT_EQ(Form->ResultFileController()->GetAnswer(0, 0, 0), 3);
}

TEST_F(QOVAFormTest, FileNewAnsweredYesClearsTheAnswers)
{
    WriteConfig("<Organization>Acme</Organization><CurrentPhase>1</CurrentPhase><MainTabNr>4</MainTabNr>",
                "<Phase2><Date>May</Date><Participants>Ann</Participants></Phase2>"
                "<Answers><A00000><Remark>r</Remark><Score1 Score=\"3\">act</Score1></A00000></Answers>");
    auto Form = Start();
    Messages.ConfirmAnswer = true;
    Form->FileNewAction->trigger();
    const TResultFileController& Results = *Form->ResultFileController();
    EXPECT_TRUE(Results.Organization().isEmpty());
    EXPECT_EQ(Results.CurrentPhase(), 0);
    EXPECT_EQ(Results.MainTabNr(), 0);
    EXPECT_TRUE(Results.PhaseArray()[1].Date.isEmpty());
    EXPECT_TRUE(Results.PhaseArray()[1].Participants.isEmpty());
    ASSERT_EQ(Results.ScoreItemList().Count(), 1);
    EXPECT_FALSE(Results.ScoreItemList()[0]->HasData());
}

TEST_F(QOVAFormTest, FileSaveWritesAtOnceAndClosingWritesAgain)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Saved by hand"));
    Form->FileSaveAction->trigger();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Saved by hand</Organization>"));

    Form->ResultFileController()->SetOrganization(QStringLiteral("Saved on exit"));
    Form->show();
    Form->FileCloseAction->trigger();
    EXPECT_FALSE(Form->isVisible());
    Form.reset();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Saved on exit</Organization>"));
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(QOVAFormTest, FailedSaveIsToldAndTheProgramGoesOn)
{
    auto Form = Start();
    Form->ResultFileController()->SetOrganization(QStringLiteral("Not lost"));
    // A file where the Documents folder should be: nothing can be written there.
    ASSERT_TRUE(QDir(Home.DocumentsPath()).removeRecursively());
    QFile Blocker(Home.DocumentsPath());
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();

    Form->FileSaveAction->trigger();
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    EXPECT_TRUE(Messages.Messages[0].Text.contains(Home.ConfigFilename())) << qPrintable(Messages.Messages[0].Text);
    EXPECT_EQ(Form->ResultFileController()->Organization(), QStringLiteral("Not lost"));

    // Once the folder is back, the same answers are saved.
    ASSERT_TRUE(Blocker.remove());
    ASSERT_TRUE(QDir().mkpath(Home.DocumentsPath()));
    Form->FileSaveAction->trigger();
    EXPECT_TRUE(Home.ReadConfig().contains("<Organization>Not lost</Organization>"));
}

TEST_F(QOVAFormTest, SecondStartBringsTheFirstToTheFrontAndWritesNothing)
{
    auto First = Start();
    First->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return First->isMinimized(); }));

    {
        TQOVAForm Second;
        EXPECT_TRUE(Second.IsSecondInstance());
        EXPECT_EQ(Second.ResultFileController(), nullptr);
    }
    EXPECT_FALSE(QFile::exists(Home.ConfigFilename())) << "the second start must not write the results";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !First->isMinimized(); }));
}

} // namespace
