/*
 * Builds the main window's widget tree in code and hands out groups of its controls. SetupUi
 * creates the actions, then the menu that shows them, then the central tab control with the bottom
 * Previous/Next bar. It then adds the pages in the order About, Introduction, Definitions,
 * General, Domains, Graph, which must match TNavigation's page enum. Controls placed by fixed
 * rectangles are passed to SetAnchors with the edges to hold and their parent's designed size.
 * ApplyTexts replaces the built-in English captions with a template's texts, and the Controls
 * methods return structs of pointers into this layout for the page helpers.
 */
#include "mainwindow/QOVAFormLayout.h"

#include "controls/Anchors.h"
#include "controls/ColorBox.h"
#include "controls/Fonts.h"
#include "controls/ImageView.h"
#include "template/ReadInputTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The design faces: MS Sans Serif for the window and most fields, Segoe UI for the domain tabs.
const QString MSSansSerif = QStringLiteral("MS Sans Serif");
const QString SegoeUI = QStringLiteral("Segoe UI");

// The page control's pages and the graph options panel are as tall as the designed page.
constexpr QSize DesignBottomPanelSize{TQOVAFormLayout::DesignClientSize.width(), 33};
// SetupGraphPage gives the options panel this width as its fixed width. Its bottom-anchored
// controls are measured against this size.
constexpr QSize DesignGraphOptionsSize{226, TQOVAFormLayout::DesignSheetSize.height()};

// Sets the object name from a C string and returns the same pointer, so creating and naming fit in
// one expression. The name is read as Latin-1.
template <class T>
T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

QAction* MakeAction(QMainWindow* AForm, const char* AName, const QString& ACaption)
{
    // The window parents each action, so the action lives as long as the window. A caption may
    // carry a "&" mnemonic.
    return Named(new QAction(ACaption, AForm), AName);
}

QWidget* MakeSheet(QTabWidget* APageControl, const char* AName, const QString& ACaption)
{
    // Made without a parent; addTab gives the tab control ownership and makes the sheet its next
    // tab.
    QWidget* Sheet = Named(new QWidget, AName);
    APageControl->addTab(Sheet, ACaption);
    return Sheet;
}

// A panel the program may colour; a bevelled one draws a raised edge like a button.
QFrame* MakePanel(QWidget* AParent, const char* AName, bool ABevel)
{
    QFrame* Panel = Named(new QFrame(AParent), AName);
    Panel->setAutoFillBackground(true);
    if (ABevel) {
        Panel->setFrameShape(QFrame::Panel);
        Panel->setFrameShadow(QFrame::Raised);
        Panel->setLineWidth(1);
    } else {
        Panel->setFrameShape(QFrame::NoFrame);
    }
    return Panel;
}

QFrame* MakePanel(QWidget* AParent, const char* AName, const QRect& ABounds)
{
    // Panels with explicit bounds always get the raised bevel.
    QFrame* Panel = MakePanel(AParent, AName, true);
    Panel->setGeometry(ABounds);
    return Panel;
}

// A flat button filling its panel. It takes no focus, so the keyboard moves between the
// fields only.
QToolButton* MakeSpeedButton(QFrame* APanel, const char* AName, QAction* AAction)
{
    // The panel parents the button; the layout made below stretches the button over the panel.
    QToolButton* Button = Named(new QToolButton(APanel), AName);
    Button->setAutoRaise(true);
    Button->setFocusPolicy(Qt::NoFocus);
    Button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An Ignored size policy lets the layout stretch the button over the whole panel whatever its
    // text. TLanguages measures the Start caption against this width.
    Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With an action, the button takes its text, enabled state and triggering from it. Without
    // one, as for Start, the caller sets the text and connects clicked.
    if (AAction)
        Button->setDefaultAction(AAction);
    // The layout works inside the panel's edge already.
    auto* Layout = new QHBoxLayout(APanel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Button);
    return Button;
}

QLabel* MakeLabel(QWidget* AParent, const char* AName, const QString& ACaption, const QRect& ABounds,
                  const QFont& AFont)
{
    QLabel* Label = Named(new QLabel(ACaption, AParent), AName);
    Label->setFont(AFont);
    // A caption longer than its rectangle starts at the top left and is cut off at the right and
    // the bottom.
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setGeometry(ABounds);
    return Label;
}

QTextEdit* MakeRichEdit(QWidget* ASheet, const char* AName, const QRect& ABounds)
{
    QTextEdit* Edit = Named(new QTextEdit(ASheet), AName);
    // Read-only: the pages show loaded text only.
    Edit->setReadOnly(true);
    // With the scroll bar always shown, the text width stays the same whether or not the text
    // overflows.
    Edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edit->setFont(DesignFont(MSSansSerif, 8));
    Edit->setAutoFillBackground(true);
    Edit->setGeometry(ABounds);
    SetAnchors(Edit, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom,
               TQOVAFormLayout::DesignSheetSize);
    return Edit;
}

QVBoxLayout* FillLayout(QWidget* AParent)
{
    // The constructor installs the layout on AParent. With no margins or spacing, a single child
    // fills the parent exactly.
    auto* Layout = new QVBoxLayout(AParent);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    return Layout;
}

} // namespace

void TQOVAFormLayout::SetupUi(QMainWindow* AForm)
{
    AForm->setObjectName(QStringLiteral("QOVAForm"));
    AForm->setWindowTitle(QStringLiteral("QOVA Tool"));
    // Set on the window, the font passes to every child that does not set its own.
    AForm->setFont(DesignFont(MSSansSerif, 8));

    // Actions first: the menu and the buttons show them.
    SetupActions(AForm);
    SetupMenu(AForm);

    auto* Client = Named(new QWidget(AForm), "ClientArea");
    AForm->setCentralWidget(Client);
    QVBoxLayout* ClientLayout = FillLayout(Client);
    InputPageControl = Named(new QTabWidget(Client), "InputPageControl");
    // Stretch 1 gives the tab control all spare height; the bottom panel keeps its fixed 33
    // pixels.
    ClientLayout->addWidget(InputPageControl, 1);
    // SetupBottomPanel creates BottomPanel, so it must run before the panel is added.
    SetupBottomPanel(Client);
    ClientLayout->addWidget(BottomPanel);

    // These calls add tabs in this order, which gives About index 0 through Graph index 5.
    SetupTextPages();
    SetupGeneralPage();
    SetupDomainsPage();
    SetupGraphPage();

    // The window opens on the About page.
    InputPageControl->setCurrentIndex(0);
    // The designed client area; the menu bar comes on top of it.
    AForm->resize(DesignClientSize.width(), DesignClientSize.height() + MainMenu->sizeHint().height());
}

void TQOVAFormLayout::ApplyTexts(const TQOVAObject& ATexts)
{
    FileMenuItem->setTitle(ATexts.MenuFile);
    FileNewAction->setText(ATexts.MenuNew);
    FileSaveAction->setText(ATexts.MenuSave);
    FileCloseAction->setText(ATexts.MenuClose);
    DoCreatePackageAction->setText(ATexts.PackageActionplan);
    LanguageMenuItem->setTitle(ATexts.MenuLanguage);
    InfoMenuItem->setText(ATexts.MenuInfo);
    WordAction->setText(ATexts.WordActionplan);
    ExportPdfAction->setText(ATexts.ExportPdfTxt);
    PrintActionPlanAction->setText(ATexts.PrintActionPlanTxt);
    ExportCsvAction->setText(ATexts.ExportCsvTxt);
    SaveChartAction->setText(ATexts.SaveChartTxt);
    SelectScoreLabel->setText(ATexts.SelectScoreTxt);
    // Tabs are found by their sheet, not by a fixed index.
    InputPageControl->setTabText(InputPageControl->indexOf(GeneralTabSheet), ATexts.GeneralTab);
    OrganizationLabel->setText(ATexts.OrganizationTxt);
    // The template's organization text serves as the edit's placeholder and as the name a screen
    // reader announces.
    OrganizationEdit->setPlaceholderText(ATexts.OrganizationTxt);
    OrganizationEdit->setAccessibleName(ATexts.OrganizationTxt);
    PhaseLabel->setText(ATexts.PhaseTxt);
    DateLabel->setText(ATexts.DateTxt);
    ParticipantsLabel->setText(ATexts.ParticipantsTxt);
    PhaseColorLabel->setText(ATexts.PhaseColorTxt);
    // Read out as the setting it is, with the colour as its value.
    PhaseColorColorBox->setAccessibleName(ATexts.PhaseColorTxt);
    // TLanguages::ApplyTemplateTexts resets and fits the Start font after this call.
    StartSpeedButton->setText(ATexts.Start);

    PreviousAction->setText(ATexts.PrevTxt);
    NextAction->setText(ATexts.NextTxt);
    InputPageControl->setTabText(InputPageControl->indexOf(AboutTabSheet), ATexts.AboutTab);
    InputPageControl->setTabText(InputPageControl->indexOf(IntroductionTabSheet), ATexts.IntroductionTab);
    InputPageControl->setTabText(InputPageControl->indexOf(DefinitionsTabSheet), ATexts.DefinitionsTab);
    InputPageControl->setTabText(InputPageControl->indexOf(DomainsTabSheet), ATexts.DomainsTab);
    InputPageControl->setTabText(InputPageControl->indexOf(GraphTabSheet), ATexts.GraphTab);
    // A screen reader names the pages' texts and the chart after their tabs.
    AboutRichEdit->setAccessibleName(ATexts.AboutTab);
    IntroductionRichEdit->setAccessibleName(ATexts.IntroductionTab);
    DefinitionsRichEdit->setAccessibleName(ATexts.DefinitionsTab);
    RadarImage->setAccessibleName(ATexts.GraphTab);
}

TGeneralPageControls TQOVAFormLayout::GeneralPageControls() const
{
    // Each of these methods copies pointers into a small struct for one helper; the widgets stay
    // owned by the window's object tree.
    return {.GeneralTabSheet = GeneralTabSheet,
            .OrganizationEdit = OrganizationEdit,
            .PhaseColorLabel = PhaseColorLabel,
            .PhaseColorColorBox = PhaseColorColorBox,
            .StartPanel = StartPanel,
            .FontSizeTestImage = FontSizeTestImage,
            .CreatePackagePanel = CreatePackagePanel};
}

TGraphPageControls TQOVAFormLayout::GraphPageControls() const
{
    // The graph page also gets the three panels that ChartPicture hides while it grabs.
    return {.GraphTabSheet = GraphTabSheet,
            .GraphPanel = GraphPanel,
            .RadarImage = RadarImage,
            .GraphOptionsPanel = GraphOptionsPanel,
            .ShowNumbersCheckBox = ShowNumbersCheckBox,
            .WordPanel = WordPanel,
            .SaveChartPanel = SaveChartPanel};
}

TNavigationControls TQOVAFormLayout::NavigationControls() const
{
    // WordAction comes along so Enter on the Graph page can trigger it.
    return {.InputPageControl = InputPageControl,
            .DomainsPageControl = DomainsPageControl,
            .PreviousAction = PreviousAction,
            .NextAction = NextAction,
            .StartSpeedButton = StartSpeedButton,
            .WordAction = WordAction};
}

TDocumentsControls TQOVAFormLayout::DocumentsControls() const
{
    // The package action and the Word action are the only controls the documents helper gets.
    return {.WordAction = WordAction, .DoCreatePackageAction = DoCreatePackageAction};
}

TExportsControls TQOVAFormLayout::ExportsControls() const
{
    return {.ExportPdfAction = ExportPdfAction,
            .PrintActionPlanAction = PrintActionPlanAction,
            .ExportCsvAction = ExportCsvAction,
            .SaveChartAction = SaveChartAction};
}

void TQOVAFormLayout::SetupActions(QMainWindow* AForm)
{
    // The standard key sequences follow the platform, for example Ctrl+N and Ctrl+S on Windows and
    // Linux.
    FileNewAction = MakeAction(AForm, "FileNewAction", QStringLiteral("&New"));
    FileNewAction->setShortcut(QKeySequence::New);
    FileSaveAction = MakeAction(AForm, "FileSaveAction", QStringLiteral("&Save"));
    FileSaveAction->setShortcut(QKeySequence::Save);
    FileCloseAction = MakeAction(AForm, "FileCloseAction", QStringLiteral("&Close"));
    // Closing the window ends the program, so it takes the platform's key for quitting.
    FileCloseAction->setShortcut(QKeySequence::Quit);
    // Page Up and Page Down reach these through the window's own key handling.
    PreviousAction = MakeAction(AForm, "PreviousAction", QStringLiteral("Previous"));
    NextAction = MakeAction(AForm, "NextAction", QStringLiteral("Next"));
    InfoAction = MakeAction(AForm, "InfoAction", QStringLiteral("&Info"));
    // The English captions stand until ApplyTexts replaces them with the template's texts.
    WordAction = MakeAction(AForm, "WordAction", QStringLiteral("Actionplan"));
    DoCreatePackageAction = MakeAction(AForm, "DoCreatePackageAction", QStringLiteral("Create package"));
    ExportCsvAction = MakeAction(AForm, "ExportCsvAction", QStringLiteral("Export scores as CSV…"));
    ExportPdfAction = MakeAction(AForm, "ExportPdfAction", QStringLiteral("Export action plan as PDF…"));
    PrintActionPlanAction = MakeAction(AForm, "PrintActionPlanAction", QStringLiteral("Print action plan…"));
    PrintActionPlanAction->setShortcut(QKeySequence::Print);
    SaveChartAction = MakeAction(AForm, "SaveChartAction", QStringLiteral("Save chart as image…"));
}

void TQOVAFormLayout::SetupMenu(QMainWindow* AForm)
{
    // setMenuBar hands the bar to the window. Its height is added to the window's height at the
    // end of SetupUi.
    MainMenu = Named(new QMenuBar(AForm), "MainMenu");
    AForm->setMenuBar(MainMenu);
    FileMenuItem = Named(MainMenu->addMenu(QStringLiteral("&File")), "FileMenuItem");
    FileMenuItem->addAction(FileNewAction);
    FileMenuItem->addAction(FileSaveAction);
    FileMenuItem->addSeparator();
    FileMenuItem->addAction(ExportPdfAction);
    FileMenuItem->addAction(PrintActionPlanAction);
    FileMenuItem->addAction(ExportCsvAction);
    FileMenuItem->addSeparator();
    FileMenuItem->addAction(FileCloseAction);
    // These names are aliases of the actions, so setting text on either changes the same object.
    FileNewMenuItem = FileNewAction;
    FileSaveMenuItem = FileSaveAction;
    FileCloseMenuItem = FileCloseAction;
    LanguageMenuItem = Named(MainMenu->addMenu(QStringLiteral("&Language")), "LanguageMenuItem");
    MainMenu->addAction(InfoAction);
    // ApplyTexts sets the Info caption through this alias, which is InfoAction itself.
    InfoMenuItem = InfoAction;
}

void TQOVAFormLayout::SetupBottomPanel(QWidget* AClient)
{
    BottomPanel = MakePanel(AClient, "BottomPanel", true);
    // Only the height is fixed; the width follows the client area through the layout.
    BottomPanel->setFixedHeight(DesignBottomPanelSize.height());
    PreviousPanel = MakePanel(BottomPanel, "PreviousPanel", QRect(4, 4, 177, 25));
    PreviousSpeedButton = MakeSpeedButton(PreviousPanel, "PreviousSpeedButton", PreviousAction);
    NextPanel = MakePanel(BottomPanel, "NextPanel", QRect(965, 4, 177, 25));
    // Next is anchored top and right against the bar's designed size; Previous keeps its place at
    // the left.
    SetAnchors(NextPanel, TAnchor::Top | TAnchor::Right, DesignBottomPanelSize);
    NextSpeedButton = MakeSpeedButton(NextPanel, "NextSpeedButton", NextAction);
}

void TQOVAFormLayout::SetupTextPages()
{
    AboutTabSheet = MakeSheet(InputPageControl, "AboutTabSheet", QStringLiteral("About"));
    // The three text pages share a size of 1114 by 710 at slightly different offsets. TLanguages
    // fills them from the template's rich-text files.
    AboutRichEdit = MakeRichEdit(AboutTabSheet, "AboutRichEdit", QRect(21, 3, 1114, 710));
    IntroductionTabSheet = MakeSheet(InputPageControl, "IntroductionTabSheet", QStringLiteral("Introduction"));
    IntroductionRichEdit = MakeRichEdit(IntroductionTabSheet, "IntroductionRichEdit", QRect(24, 11, 1114, 710));
    DefinitionsTabSheet = MakeSheet(InputPageControl, "DefinitionsTabSheet", QStringLiteral("Definitions"));
    DefinitionsRichEdit = MakeRichEdit(DefinitionsTabSheet, "DefinitionsRichEdit", QRect(16, 8, 1114, 710));
}

void TQOVAFormLayout::SetupGeneralPage()
{
    // Each label reaches to the next control, so longer translations still fit.
    GeneralTabSheet = MakeSheet(InputPageControl, "GeneralTabSheet", QStringLiteral("General"));
    {
        // Black window text for the page's labels whatever the platform's palette.
        QPalette Palette = GeneralTabSheet->palette();
        Palette.setColor(QPalette::WindowText, Qt::black);
        GeneralTabSheet->setPalette(Palette);
    }
    const QFont LabelFont = DesignFont(MSSansSerif, 10, true);
    OrganizationLabel = MakeLabel(GeneralTabSheet, "OrganizationLabel", QStringLiteral("Organization"),
                                  QRect(32, 12, 140, 18), LabelFont);
    PhaseLabel = MakeLabel(GeneralTabSheet, "PhaseLabel", QStringLiteral("Phase"), QRect(47, 60, 188, 18), LabelFont);
    DateLabel = MakeLabel(GeneralTabSheet, "DateLabel", QStringLiteral("Date"), QRect(239, 60, 125, 18), LabelFont);
    ParticipantsLabel = MakeLabel(GeneralTabSheet, "ParticipantsLabel", QStringLiteral("Participants"),
                                  QRect(368, 60, 300, 18), LabelFont);
    PhaseColorLabel = MakeLabel(GeneralTabSheet, "PhaseColorLabel", QStringLiteral("PhaseColor"),
                                QRect(17, 184, 155, 18), LabelFont);

    // Created first among the page's fields, so the keyboard starts here.
    OrganizationEdit = Named(new QLineEdit(GeneralTabSheet), "OrganizationEdit");
    OrganizationEdit->setFont(DesignFont(MSSansSerif, 10));
    // The edit starts at x 176, 4 pixels right of the Organization label's end at 172 (32 + 140).
    OrganizationEdit->setGeometry(176, 8, 946, 24);
    SetAnchors(OrganizationEdit, TAnchor::Left | TAnchor::Top | TAnchor::Right, DesignSheetSize);

    PhaseColorColorBox = Named(new TColorBox(GeneralTabSheet), "PhaseColorColorBox");
    // Also at x 176, in line with the edit. Its right edge at 297 (176 + 121) matches the Start
    // panel's right edge (16 + 281).
    PhaseColorColorBox->setGeometry(176, 184, 121, 22);
    PhaseColorColorBox->setMaxVisibleItems(20);
    PhaseColorColorBox->SetSelected(RGBToTColor(166, 202, 240));

    StartPanel = MakePanel(GeneralTabSheet, "StartPanel", QRect(16, 216, 281, 161));
    // No action: TNavigation connects the Start button's click, and ApplyTexts sets its caption.
    StartSpeedButton = MakeSpeedButton(StartPanel, "StartSpeedButton", nullptr);
    StartSpeedButton->setText(QStringLiteral("Start"));
    // 60 points matches the size TLanguages restarts from before it shrinks the caption to fit.
    StartSpeedButton->setFont(DesignFont(QStringLiteral("Calibri"), 60, true));
    {
        // Both roles are set so the caption stays black in any style.
        QPalette Palette = StartSpeedButton->palette();
        Palette.setColor(QPalette::ButtonText, Qt::black);
        Palette.setColor(QPalette::WindowText, Qt::black);
        StartSpeedButton->setPalette(Palette);
    }

    CreatePackagePanel = MakePanel(GeneralTabSheet, "CreatePackagePanel", QRect(16, 392, 177, 25));
    CreatePackageSpeedButton = MakeSpeedButton(CreatePackagePanel, "CreatePackageSpeedButton", DoCreatePackageAction);

    // Kept hidden; it is handed out with the general page's controls.
    FontSizeTestImage = Named(new TImageView(GeneralTabSheet), "FontSizeTestImage");
    FontSizeTestImage->setGeometry(304, 216, 105, 105);
    FontSizeTestImage->hide();
}

void TQOVAFormLayout::SetupDomainsPage()
{
    // Domains page: one page per domain, the designed one becomes the first.
    DomainsTabSheet = MakeSheet(InputPageControl, "DomainsTabSheet", QStringLiteral("Domains"));
    DomainsPageControl = Named(new QTabWidget(DomainsTabSheet), "DomainsPageControl");
    // The domain tab control fills the Domains sheet through a layout with no margins.
    FillLayout(DomainsTabSheet)->addWidget(DomainsPageControl);
    DomainsPageControl->setFont(DesignFont(SegoeUI, 14));
    // Document mode drops the tab control's frame, and the style sheet below then draws each tab
    // as a bordered button.
    DomainsPageControl->setDocumentMode(true);
    // Tabs that look like a row of buttons, the chosen one pressed in.
    DomainsPageControl->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: palette(button); border: 1px solid palette(mid);"
        " border-radius: 3px; padding: 3px 12px; margin: 3px 2px 3px 0px; }"
        "QTabBar::tab:selected { background: palette(midlight); border: 2px inset palette(dark); }"));
    // Each domain page has a scroll area as a direct child, which is what TNavigation's wheel
    // handling looks for.
    GovernanceTabSheet = MakeSheet(DomainsPageControl, "GovernanceTabSheet", QStringLiteral("Governance"));
    ScrollBox1 = Named(new QScrollArea(GovernanceTabSheet), "ScrollBox1");
    ScrollBox1->setFont(DesignFont(SegoeUI, 14));
    // The contents widget is resized to the viewport, so scrolling starts only when its minimum
    // size is larger.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(Named(new QWidget, "ScrollBox1Contents"));
    FillLayout(GovernanceTabSheet)->addWidget(ScrollBox1);
}

void TQOVAFormLayout::SetupGraphPage()
{
    // Graph page: the chart left, its options on the right.
    GraphTabSheet = MakeSheet(InputPageControl, "GraphTabSheet", QStringLiteral("Graph"));
    // This unbevelled panel is what ChartPicture grabs, so the picture holds the chart and the
    // options column together.
    GraphPanel = MakePanel(GraphTabSheet, "GraphPanel", false);
    FillLayout(GraphTabSheet)->addWidget(GraphPanel);
    auto* GraphLayout = new QHBoxLayout(GraphPanel);
    GraphLayout->setContentsMargins(0, 0, 0, 0);
    GraphLayout->setSpacing(0);
    RadarImage = Named(new TImageView(GraphPanel), "RadarImage");
    // Stretch 1: the chart takes all the width the options panel leaves, and each resize of it
    // redraws the chart.
    GraphLayout->addWidget(RadarImage, 1);
    GraphOptionsPanel = MakePanel(GraphPanel, "GraphOptionsPanel", false);
    // Fixed width of 226; the height follows the page.
    GraphOptionsPanel->setFixedWidth(DesignGraphOptionsSize.width());
    GraphLayout->addWidget(GraphOptionsPanel);

    // Room for three wrapped lines above the first selector row at 56.
    SelectScoreLabel = MakeLabel(GraphOptionsPanel, "SelectScoreLabel",
                                 QStringLiteral("Select the score set you want to use"), QRect(8, 8, 209, 44),
                                 DesignFont(MSSansSerif, 8, true));
    SelectScoreLabel->setWordWrap(true);

    ShowNumbersCheckBox = Named(new QCheckBox(QStringLiteral("Show numbers"), GraphOptionsPanel), "ShowNumbersCheckBox");
    // The check box spans 697 to 714, 6 pixels above WordPanel at 720. SaveChartPanel spans 666 to
    // 691 above it, so the bottom three read Save chart, Show numbers, Actionplan.
    ShowNumbersCheckBox->setGeometry(48, 697, 97, 17);
    // Numbers are shown by default; the option is read again each time the chart is drawn.
    ShowNumbersCheckBox->setChecked(true);
    SetAnchors(ShowNumbersCheckBox, TAnchor::Left | TAnchor::Bottom, DesignGraphOptionsSize);

    // At x 49 the 177-pixel panel reaches 226, the options panel's full width.
    WordPanel = MakePanel(GraphOptionsPanel, "WordPanel", QRect(49, 720, 177, 25));
    SetAnchors(WordPanel, TAnchor::Left | TAnchor::Bottom, DesignGraphOptionsSize);
    WordSpeedButton = MakeSpeedButton(WordPanel, "WordSpeedButton", WordAction);
    SaveChartPanel = MakePanel(GraphOptionsPanel, "SaveChartPanel", QRect(49, 666, 177, 25));
    SetAnchors(SaveChartPanel, TAnchor::Left | TAnchor::Bottom, DesignGraphOptionsSize);
    SaveChartSpeedButton = MakeSpeedButton(SaveChartPanel, "SaveChartSpeedButton", SaveChartAction);
    // The chart's own menu offers the same.
    RadarImage->addAction(SaveChartAction);
    // ActionsContextMenu builds the right-click menu from the widget's actions, here only Save
    // chart.
    RadarImage->setContextMenuPolicy(Qt::ActionsContextMenu);
}
