// Moving through the booklet with the buttons, the keys and the wheel.
#include "controls/QtMessagePresenter.h"
#include "mainwindow/QOVAUnit.h"
#include "results/ResultFileUnit.h"
#include "support/OpenedDocuments.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Where the booklet stands: the main page and, on the Domains page, the domain page.
struct TPlace
{
    int Main;
    int Domain = -1;
    bool operator==(const TPlace&) const = default;
};

void PrintTo(const TPlace& APlace, std::ostream* AOut)
{
    *AOut << "page " << APlace.Main << " domain " << APlace.Domain;
}

class NavigationTest : public ::testing::Test
{
protected:
    void Start(const QByteArray& ACommon = {})
    {
        Home.WriteConfig("<doc><Common><Language>en</Language>" + ACommon + "</Common></doc>");
        Restart();
    }

    // A start with the result file as the last run left it.
    void Restart()
    {
        Form = std::make_unique<TQOVAForm>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Pages = Form->findChild<QTabWidget*>("InputPageControl");
        Domains = Form->findChild<QTabWidget*>("DomainsPageControl");
        Previous = Form->findChild<QAction*>("PreviousAction");
        Next = Form->findChild<QAction*>("NextAction");
    }

    TPlace Place() const
    {
        const int Main = Pages->currentIndex();
        return {Main, Main == 4 ? Domains->currentIndex() : -1};
    }

    // A key as the system hands it to the window; the window passes it to the focused control.
    void Key(int AKey) { QTest::keyClick(Form->windowHandle(), Qt::Key(AKey)); }

    TTempHome Home;
    TRecordingMessages Messages;
    std::unique_ptr<TQOVAForm> Form;
    QTabWidget* Pages = nullptr;
    QTabWidget* Domains = nullptr;
    QAction* Previous = nullptr;
    QAction* Next = nullptr;
};

TEST_F(NavigationTest, NextWalksTheBookletAndReturnsToGeneral)
{
    Start();
    EXPECT_FALSE(Previous->isEnabled()) << "nothing before About";
    std::vector<TPlace> Walk;
    for (int I = 0; I < 12; ++I) {
        Next->trigger();
        Walk.push_back(Place());
    }
    const std::vector<TPlace> Expected{{1}, {2}, {3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5}, {3}, {4, 0}};
    EXPECT_EQ(Walk, Expected);
}

TEST_F(NavigationTest, PreviousWalksBackAndStopsAtAbout)
{
    Start("<MainTabNr>5</MainTabNr>");
    ASSERT_EQ(Place(), TPlace{5});
    EXPECT_EQ(Next->text(), QStringLiteral("General")) << "on the last page Next leads to General";
    std::vector<TPlace> Walk;
    for (int I = 0; I < 11; ++I) {
        Previous->trigger();
        Walk.push_back(Place());
    }
    const std::vector<TPlace> Expected{{4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3}, {2}, {1}, {0}, {0}};
    EXPECT_EQ(Walk, Expected);
    EXPECT_FALSE(Previous->isEnabled());
    EXPECT_EQ(Next->text(), QStringLiteral("Next"));
}

TEST_F(NavigationTest, KeysTurnThePages)
{
    Start();
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Place(), TPlace{0}) << "Page Up on About does nothing";
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Place(), TPlace{3});
    // Enter on the General page starts, wherever the focus is.
    Form->findChild<QLineEdit*>("OrganizationEdit")->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Place(), (TPlace{4, 0}));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Place(), TPlace{3});
}

TEST_F(NavigationTest, EnterOnTheGraphPageMakesTheActionPlanOnlyWhenEnabled)
{
    Start("<MainTabNr>5</MainTabNr>");
    QAction* Word = Form->findChild<QAction*>("WordAction");
    int Runs = 0;
    QObject::connect(Word, &QAction::triggered, [&] { ++Runs; });
    Word->setEnabled(false);
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs, 0);
    Word->setEnabled(true);
    Messages.Messages.clear();
    TOpenedDocuments Opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &Opened, "Open");
    Key(Qt::Key_Return);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(Runs, 1);
    ASSERT_EQ(Opened.Urls.size(), 1);
    EXPECT_TRUE(Opened.Urls[0].toLocalFile().endsWith(QStringLiteral(".docx"))) << Opened.Urls[0].toString().toStdString();
    EXPECT_TRUE(Word->isEnabled()) << "enabled again after the run";
}

// A key event as the system hands it to a window, pressed once or held (auto-repeat).
void SendKey(QWindow* AWindow, QEvent::Type AType, bool ARepeat = false)
{
    QKeyEvent Event(AType, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), ARepeat);
    QCoreApplication::sendEvent(AWindow, &Event);
}

// Enter on the Graph page shows the information box, then makes the plan. Whatever the
// keys that dismiss the box, one press makes one plan, saved in Documents and opened once.
struct TOnePressCase {
    const char* Name;
    bool Held; // the Enter that started it stays down: the box goes at its first repeat
};

class OnePressTest : public NavigationTest, public ::testing::WithParamInterface<TOnePressCase> {};

TEST_P(OnePressTest, MakesOnePlan)
{
    Start("<MainTabNr>5</MainTabNr>");
    TQtMessagePresenter Boxes;
    SetMessagePresenter(&Boxes);
    const auto Restore = qScopeGuard([this] { SetMessagePresenter(&Messages); });
    TOpenedDocuments Opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &Opened, "Open");
    const auto Unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    QWindow* Window = Form->windowHandle();
    const bool Held = GetParam().Held;

    // The user answers every box that comes up with Enter; a press meant for the window
    // while the run goes on arrives first.
    int BoxesShown = 0;
    QTimer Answer;
    QObject::connect(&Answer, &QTimer::timeout, [&] {
        QWidget* Box = QApplication::activeModalWidget();
        if (!Box || !Box->isVisible())
            return;
        ++BoxesShown;
        SendKey(Window, QEvent::KeyPress);
        SendKey(Box->windowHandle(), QEvent::KeyPress, Held);
        if (!Held)
            SendKey(Window, QEvent::KeyRelease);
    });
    Answer.start(10);

    SendKey(Window, QEvent::KeyPress);
    if (Held)
        for (int Repeat = 0; Repeat < 5; ++Repeat)
            SendKey(Window, QEvent::KeyPress, true);
    SendKey(Window, QEvent::KeyRelease);
    QTest::qWait(100); // room for a box that should not come

    EXPECT_EQ(BoxesShown, 1);
    const QStringList Plans = QDir(Home.DocumentsPath()).entryList({QStringLiteral("*.docx")}, QDir::Files);
    ASSERT_EQ(Plans.size(), 1) << qPrintable(Plans.join(u','));
    ASSERT_EQ(Opened.Urls.size(), 1);
    EXPECT_EQ(Opened.Urls[0].toLocalFile(), Home.DocumentsPath() + u'/' + Plans[0]);
}

INSTANTIATE_TEST_SUITE_P(Keys, OnePressTest,
                         ::testing::Values(TOnePressCase{"EnterOnTheBox", false}, TOnePressCase{"HeldEnter", true}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Where nothing can open a document, the user learns where it was saved: a question that
// names the file and offers its folder, and, as the folder cannot be opened either, the
// path on the clipboard.
struct TUnopenedCase {
    const char* Name;
    const char* Action;
};

class UnopenedDocumentTest : public NavigationTest, public ::testing::WithParamInterface<TUnopenedCase> {};

TEST_P(UnopenedDocumentTest, TheMessageNamesTheSavedFile)
{
    Start("<MainTabNr>5</MainTabNr>");
    // No program to open anything: no launcher can be found.
    const QByteArray Path = qgetenv("PATH");
    const auto RestorePath = qScopeGuard([Path] { qputenv("PATH", Path); });
    const QTemporaryDir Empty;
    qputenv("PATH", Empty.path().toLocal8Bit());
    Messages.ConfirmAnswer = true;

    Form->findChild<QAction*>(GetParam().Action)->trigger();

    const QStringList Saved = QDir(Home.DocumentsPath()).entryList({QStringLiteral("*.docx")}, QDir::Files);
    ASSERT_EQ(Saved.size(), 1);
    const QString Filename = Home.DocumentsPath() + u'/' + Saved[0];
    QStringList Asked;
    for (const auto& Message : Messages.Messages)
        if (Message.Kind == TMessageKind::Confirmation)
            Asked << Message.Text;
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].contains(Filename)) << qPrintable(Asked[0]);
    EXPECT_TRUE(Messages.Messages.back().Text.contains(Filename)) << qPrintable(Messages.Messages.back().Text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Filename);
}

INSTANTIATE_TEST_SUITE_P(Documents, UnopenedDocumentTest,
                         ::testing::Values(TUnopenedCase{"ActionPlan", "WordAction"},
                                           TUnopenedCase{"Package", "DoCreatePackageAction"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(NavigationTest, WheelScrollsADomainPageTwelvePixelsAStep)
{
    Start("<MainTabNr>4</MainTabNr>");
    QScrollArea* Box = Domains->currentWidget()->findChild<QScrollArea*>();
    ASSERT_NE(Box, nullptr);
    QApplication::processEvents();
    ASSERT_GT(Box->verticalScrollBar()->maximum(), 24);
    QWidget* Under = Box->viewport();
    const QPoint At = Under->rect().center();
    auto Turn = [&](int ADelta) {
        QWheelEvent Event(At, Under->mapToGlobal(At), {}, {0, ADelta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(Under, &Event);
    };
    Turn(120);
    EXPECT_EQ(Box->verticalScrollBar()->value(), 0) << "turned away from the user at the top";
    Turn(-120);
    EXPECT_EQ(Box->verticalScrollBar()->value(), 12);
    Turn(-240);
    EXPECT_EQ(Box->verticalScrollBar()->value(), 36);
}

TEST_F(NavigationTest, OnlyATabChosenByHandIsRememberedForTheNextStart)
{
    Start();
    QTabBar* Bar = Pages->tabBar();
    QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->tabRect(5).center());
    ASSERT_EQ(Place(), TPlace{5});
    Previous->trigger();
    Previous->trigger();
    EXPECT_EQ(Form->ResultFileController()->MainTabNr(), 5);
    Form->close();
    Form.reset();

    Restart();
    EXPECT_EQ(Place(), TPlace{5});
}

} // namespace
