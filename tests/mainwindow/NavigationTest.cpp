// Moving through the booklet with the buttons, the keys and the wheel.
#include "mainwindow/QOVAUnit.h"
#include "results/ResultFileUnit.h"
#include "support/OpenedDocuments.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"

#include <QAction>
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

    void Key(int AKey) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(), Qt::Key(AKey)); }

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
