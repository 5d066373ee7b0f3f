/*
 * Checks the widget tree that TQOVAFormLayout::SetupUi builds on a bare QMainWindow: the order and
 * captions of the pages, the menu bar and its shortcuts, speed buttons bound to their actions,
 * controls that keep fixed distances to their parent's edges while the window is resized, the tab
 * order on the General page, panels that paint a colour given to them, and that every page shows
 * its main control. Each test gets a fresh fixture, and SetUp installs font substitutes before
 * building the layout. Tests that read geometry first call ShowForm, and switch pages through
 * ShowPage, so that every measurement is taken after Settle has drained the event queue.
 */
#include "mainwindow/QOVAFormLayout.h"

#include "controls/ColorBox.h"
#include "controls/ControlColor.h"
#include "controls/Fonts.h"
#include "controls/ImageView.h"
#include "core/QColorConversion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ostream>

namespace {

class QOVAFormLayoutTest : public ::testing::Test
{
protected:
    // Substitutes go in first, so they are already installed when SetupUi creates the controls on
    // Form.
    void SetUp() override
    {
        InstallFontSubstitutes();
        Ui.SetupUi(&Form);
    }

    // A failed ASSERT here returns only from this helper; the test records the failure and still
    // runs on.
    void ShowForm()
    {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Settle();
    }

    // Several passes are made because handling one batch of events, such as a resize, can post
    // another batch, such as a relayout.
    static void Settle()
    {
        // Layouts and pending resizes are delivered through the event queue.
        for (int I = 0; I < 3; ++I)
            QApplication::processEvents();
    }

    // Changing the current tab only shows and hides widgets; Settle lets the newly shown page lay
    // out before any geometry is read.
    void ShowPage(QWidget* APage)
    {
        Ui.InputPageControl->setCurrentWidget(APage);
        Settle();
    }

    // Distance from the child's right edge to its parent's right edge, in parent coordinates: a
    // parent 1146 wide and a child at x 1000 that is 142 wide give 1146 - 1142 = 4.
    static int RightMargin(const QWidget* AChild)
    {
        return AChild->parentWidget()->width() - (AChild->x() + AChild->width());
    }
    static int BottomMargin(const QWidget* AChild)
    {
        return AChild->parentWidget()->height() - (AChild->y() + AChild->height());
    }

    // Declared before Ui, so the window is built first and destroyed last.
    QMainWindow Form;
    TQOVAFormLayout Ui;
};

TEST_F(QOVAFormLayoutTest, PagesComeInBookletOrder)
{
    const QList<QWidget*> Sheets{Ui.AboutTabSheet,  Ui.IntroductionTabSheet, Ui.DefinitionsTabSheet,
                                 Ui.GeneralTabSheet, Ui.DomainsTabSheet,     Ui.GraphTabSheet};
    const QStringList Captions{"About", "Introduction", "Definitions", "General", "Domains", "Graph"};
    // The count is asserted first so the loop below never asks for an index the tab control lacks.
    ASSERT_EQ(Ui.InputPageControl->count(), Sheets.size());
    for (int I = 0; I < Sheets.size(); ++I) {
        // The index is streamed so a failure names the position that is out of order.
        EXPECT_EQ(Ui.InputPageControl->widget(I), Sheets[I]) << I;
        EXPECT_EQ(Ui.InputPageControl->tabText(I), Captions[I]) << I;
    }
    // The nested Domains control holds just the Governance sheet as built, and ScrollBox1 sits
    // directly on that sheet.
    ASSERT_EQ(Ui.DomainsPageControl->count(), 1);
    EXPECT_EQ(Ui.DomainsPageControl->widget(0), Ui.GovernanceTabSheet);
    EXPECT_EQ(Ui.ScrollBox1->parentWidget(), Ui.GovernanceTabSheet);
}

TEST_F(QOVAFormLayoutTest, MenuHoldsFileThenLanguageThenInfo)
{
    const QList<QAction*> TopLevel = Ui.MainMenu->actions();
    // Two submenus and Info as a plain top-level action, with no submenu of its own.
    ASSERT_EQ(TopLevel.size(), 3);
    EXPECT_EQ(TopLevel[0]->menu(), Ui.FileMenuItem);
    EXPECT_EQ(TopLevel[1]->menu(), Ui.LanguageMenuItem);
    EXPECT_TRUE(Ui.LanguageMenuItem->actions().isEmpty());
    EXPECT_EQ(TopLevel[2], Ui.InfoAction);
    QList<QAction*> FileItems;
    // Separators are dropped so the items are compared in order, wherever the separators fall.
    for (QAction* Item : Ui.FileMenuItem->actions())
        if (!Item->isSeparator())
            FileItems << Item;
    EXPECT_EQ(FileItems, (QList<QAction*>{Ui.FileNewAction, Ui.FileSaveAction, Ui.ExportPdfAction,
                                          Ui.PrintActionPlanAction, Ui.ExportCsvAction, Ui.FileCloseAction}));
    // No two actions may share a key.
    QList<QKeySequence> Keys;
    // Every action under Form is scanned, not only the menu ones; each non-empty shortcut is
    // compared with those seen so far, so a duplicate fails at its second holder.
    for (QAction* Action : Form.findChildren<QAction*>())
        if (!Action->shortcut().isEmpty()) {
            EXPECT_FALSE(Keys.contains(Action->shortcut())) << Action->shortcut().toString().toStdString();
            Keys.append(Action->shortcut());
        }
    // New and Save take the platform's standard key sequences.
    EXPECT_EQ(Ui.FileNewAction->shortcut(), QKeySequence(QKeySequence::New));
    EXPECT_EQ(Ui.FileSaveAction->shortcut(), QKeySequence(QKeySequence::Save));
}

// Button and Action are pointers to members of TQOVAFormLayout, so one static list of cases can
// name fields that are read from each fixture's own Ui; Caption is the text expected as built.
struct TButtonCase {
    const char* Name;
    QToolButton* TQOVAFormLayout::*Button;
    QAction* TQOVAFormLayout::*Action;
    const char* Caption;
};

// gtest calls this to print a parameter, so failure messages show the case name rather than raw
// bytes.
void PrintTo(const TButtonCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class SpeedButtonTest : public QOVAFormLayoutTest, public ::testing::WithParamInterface<TButtonCase> {};

TEST_P(SpeedButtonTest, ShowsAndRunsItsAction)
{
    QToolButton* Button = Ui.*(GetParam().Button);
    QAction* Action = Ui.*(GetParam().Action);
    EXPECT_EQ(Button->text(), QString::fromLatin1(GetParam().Caption));
    // When the button's text follows the renamed action, the button is taking its text from the
    // action rather than holding a fixed caption.
    Action->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(Button->text(), QStringLiteral("Renamed"));

    ShowForm();
    // The button's page is shown when it sits on one; the bottom panel is always there.
    for (QWidget* Page = Button; Page; Page = Page->parentWidget())
        if (Ui.InputPageControl->indexOf(Page) >= 0)
            ShowPage(Page);
    ASSERT_TRUE(Button->isVisible());
    // The spy counts triggered emissions; one click must give exactly one.
    QSignalSpy Triggered(Action, &QAction::triggered);
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(Triggered.count(), 1);
    // The button fills its panel (inside the panel's edge).
    const QFrame* Panel = qobject_cast<QFrame*>(Button->parentWidget());
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Button->geometry(), Panel->contentsRect());
}

// The lambda names each instantiated test after the case's Name; the Word button's caption differs
// from its name.
INSTANTIATE_TEST_SUITE_P(Buttons, SpeedButtonTest,
    ::testing::Values(
        TButtonCase{"Previous", &TQOVAFormLayout::PreviousSpeedButton, &TQOVAFormLayout::PreviousAction, "Previous"},
        TButtonCase{"Next", &TQOVAFormLayout::NextSpeedButton, &TQOVAFormLayout::NextAction, "Next"},
        TButtonCase{"CreatePackage", &TQOVAFormLayout::CreatePackageSpeedButton,
                    &TQOVAFormLayout::DoCreatePackageAction, "Create package"},
        TButtonCase{"Word", &TQOVAFormLayout::WordSpeedButton, &TQOVAFormLayout::WordAction, "Actionplan"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(QOVAFormLayoutTest, AnchoredControlsFollowTheWindowSize)
{
    ShowForm();
    struct TProbe {
        QWidget* Page;
        QWidget* Control;
        int Right; // -1: not anchored right
        int Bottom; // -1: not anchored bottom
    };
    // The distances the design gives on a 1146 x 807 client area.
    const QList<TProbe> Probes{
        {nullptr, Ui.NextPanel, 4, -1},
        {Ui.AboutTabSheet, Ui.AboutRichEdit, 3, 33},
        {Ui.GeneralTabSheet, Ui.OrganizationEdit, 16, -1},
        {Ui.GraphTabSheet, Ui.ShowNumbersCheckBox, -1, 32},
        {Ui.GraphTabSheet, Ui.WordPanel, -1, 1},
    };
    // A null Page is a control outside the pages, so no page is switched; a margin of -1 skips
    // that edge.
    const auto Check = [&](const char* AWhen) {
        for (const TProbe& Probe : Probes) {
            if (Probe.Page)
                ShowPage(Probe.Page);
            const std::string Name = Probe.Control->objectName().toStdString() + " " + AWhen;
            if (Probe.Right >= 0) {
                EXPECT_EQ(RightMargin(Probe.Control), Probe.Right) << Name;
            }
            if (Probe.Bottom >= 0) {
                EXPECT_EQ(BottomMargin(Probe.Control), Probe.Bottom) << Name;
            }
        }
    };
    // The checks run three times: as built, after growing by 200 x 150, and after shrinking by 300
    // x 250, which leaves the window 100 x 100 smaller than at first.
    Check("as built");
    const int OldEditWidth = Ui.OrganizationEdit->width();
    const int OldNextLeft = Ui.NextPanel->x();
    Form.resize(Form.width() + 200, Form.height() + 150);
    Settle();
    Check("after growing");
    // The edit widens by the full 200 while its right margin stays at 16, so its left edge stays
    // put; NextPanel keeps its width and moves right by 200.
    EXPECT_EQ(Ui.OrganizationEdit->width(), OldEditWidth + 200);
    EXPECT_EQ(Ui.NextPanel->x(), OldNextLeft + 200);
    Form.resize(Form.width() - 300, Form.height() - 250);
    Settle();
    Check("after shrinking");
}

TEST_F(QOVAFormLayoutTest, GeneralPageTabOrderStartsAtTheOrganization)
{
    ShowForm();
    // Keyboard focus moves only inside the active window, so the test waits for activation before
    // pressing Tab.
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    ShowPage(Ui.GeneralTabSheet);
    Ui.InputPageControl->tabBar()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Ui.InputPageControl->tabBar());

    // The third Tab must come back to the tab bar, which also shows that no other tab stop on the
    // page lies between these two controls and the tab bar.
    const QList<QWidget*> Expected{Ui.OrganizationEdit, Ui.PhaseColorColorBox, Ui.InputPageControl->tabBar()};
    for (QWidget* Next : Expected) {
        // The key goes to whatever has focus now, so each press starts where the previous one left
        // off.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Next)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}

// Page is a pointer to member, as in TButtonCase, and Control is a lambda that returns the widget;
// Probe is a point in the control's own coordinates where its background is expected to show.
struct TColourCase {
    const char* Name;
    QWidget* TQOVAFormLayout::*Page;
    std::function<QWidget*(TQOVAFormLayout&)> Control;
    QPoint Probe; // from the control's top-left; a negative y counts from its bottom
};

void PrintTo(const TColourCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ColourablePanelTest : public QOVAFormLayoutTest, public ::testing::WithParamInterface<TColourCase> {};

TEST_P(ColourablePanelTest, ShowsTheColourItIsGiven)
{
    ShowForm();
    if (GetParam().Page)
        ShowPage(Ui.*(GetParam().Page));
    QWidget* Control = GetParam().Control(Ui);
    // The colour is made as a TColor and compared after ColorToQColor, so the test covers the
    // round trip through the conversion.
    const TColor Color = RGBToTColor(250, 120, 10);
    SetControlColor(Control, Color);
    Settle();
    const QImage Shown = Control->grab().toImage();
    QPoint Probe = GetParam().Probe;
    // A negative y counts up from the bottom: with y = -10 on a control 40 high, row 30 is
    // sampled.
    if (Probe.y() < 0)
        Probe.setY(Control->height() + Probe.y());
    EXPECT_EQ(Shown.pixelColor(Probe), ColorToQColor(Color));
}

INSTANTIATE_TEST_SUITE_P(Panels, ColourablePanelTest,
    ::testing::Values(
        TColourCase{"BottomPanel", nullptr, [](TQOVAFormLayout& U) -> QWidget* { return U.BottomPanel; }, {500, 16}},
        TColourCase{"PreviousPanel", nullptr, [](TQOVAFormLayout& U) -> QWidget* { return U.PreviousPanel; }, {6, 12}},
        TColourCase{"NextPanel", nullptr, [](TQOVAFormLayout& U) -> QWidget* { return U.NextPanel; }, {6, 12}},
        TColourCase{"AboutRichEdit", &TQOVAFormLayout::AboutTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.AboutRichEdit; }, {20, 30}},
        TColourCase{"IntroductionRichEdit", &TQOVAFormLayout::IntroductionTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.IntroductionRichEdit; }, {20, 30}},
        TColourCase{"DefinitionsRichEdit", &TQOVAFormLayout::DefinitionsTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.DefinitionsRichEdit; }, {20, 30}},
        TColourCase{"StartPanel", &TQOVAFormLayout::GeneralTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.StartPanel; }, {6, 80}},
        TColourCase{"CreatePackagePanel", &TQOVAFormLayout::GeneralTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.CreatePackagePanel; }, {6, 12}},
        TColourCase{"GraphOptionsPanel", &TQOVAFormLayout::GraphTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.GraphOptionsPanel; }, {100, 400}},
        TColourCase{"WordPanel", &TQOVAFormLayout::GraphTabSheet,
                    [](TQOVAFormLayout& U) -> QWidget* { return U.WordPanel; }, {6, 12}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Each page, shown in turn, shows its main control inside the window at a usable size; a
// screenshot of every page is left in the artefacts folder for a look by eye.
TEST_F(QOVAFormLayoutTest, EveryPageShowsItsMainControlAndLeavesAScreenshot)
{
    ShowForm();
    struct TPageProbe {
        QWidget* Page;
        QWidget* Control;
        QSize MinimumSize;
    };
    const QList<TPageProbe> Probes{
        {Ui.AboutTabSheet, Ui.AboutRichEdit, {600, 400}},
        {Ui.IntroductionTabSheet, Ui.IntroductionRichEdit, {600, 400}},
        {Ui.DefinitionsTabSheet, Ui.DefinitionsRichEdit, {600, 400}},
        {Ui.GeneralTabSheet, Ui.OrganizationEdit, {600, 18}},
        {Ui.DomainsTabSheet, Ui.ScrollBox1, {600, 400}},
        {Ui.GraphTabSheet, Ui.RadarImage, {400, 400}},
    };
    // Every page needs a probe, so adding a page without adding a probe fails here.
    ASSERT_EQ(Probes.size(), Ui.InputPageControl->count());
    const QString Folder = QStringLiteral(QOVA_ARTIFACT_DIR);
    // mkpath also succeeds when the folder already exists, so repeated runs go through.
    ASSERT_TRUE(QDir().mkpath(Folder));
    for (const TPageProbe& Probe : Probes) {
        const std::string Name = Probe.Control->objectName().toStdString();
        ShowPage(Probe.Page);
        EXPECT_TRUE(Probe.Control->isVisible()) << Name;
        // An empty visible region would mean the control is wholly covered or clipped away, even
        // though isVisible is true.
        EXPECT_FALSE(Probe.Control->visibleRegion().isEmpty()) << Name;
        EXPECT_GE(Probe.Control->width(), Probe.MinimumSize.width()) << Name;
        EXPECT_GE(Probe.Control->height(), Probe.MinimumSize.height()) << Name;
        // The control's top-left corner is mapped into Form's coordinates, so the rectangle tested
        // is where the control actually sits inside the window.
        const QRect InWindow(Probe.Control->mapTo(&Form, QPoint(0, 0)), Probe.Control->size());
        EXPECT_TRUE(Form.rect().contains(InWindow)) << Name;

        // Each file is named after the page's object name, so a rerun overwrites that page's
        // earlier screenshot.
        const QString File = QStringLiteral("%1/form-layout-%2.png").arg(Folder, Probe.Page->objectName());
        EXPECT_TRUE(Form.grab().save(File)) << File.toStdString();
    }
}

} // namespace
