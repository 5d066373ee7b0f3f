#pragma once

#include <QSize>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;
class TColorBox;
class TImageView;
class TQOVAObject;

// The controls each part of the window looks after; a part gets only its own.
struct TGeneralPageControls
{
    QWidget* GeneralTabSheet = nullptr;
    QLineEdit* OrganizationEdit = nullptr;
    QLabel* PhaseColorLabel = nullptr;
    TColorBox* PhaseColorColorBox = nullptr;
    QFrame* StartPanel = nullptr;
    TImageView* FontSizeTestImage = nullptr;
    QFrame* CreatePackagePanel = nullptr;
};

struct TGraphPageControls
{
    QWidget* GraphTabSheet = nullptr;
    QFrame* GraphPanel = nullptr;
    TImageView* RadarImage = nullptr;
    QFrame* GraphOptionsPanel = nullptr;
    QCheckBox* ShowNumbersCheckBox = nullptr;
    QFrame* WordPanel = nullptr;
    QFrame* SaveChartPanel = nullptr;
};

struct TNavigationControls
{
    QTabWidget* InputPageControl = nullptr;
    QTabWidget* DomainsPageControl = nullptr;
    QAction* PreviousAction = nullptr;
    QAction* NextAction = nullptr;
    QToolButton* StartSpeedButton = nullptr;
    // Enter on the Graph page makes the action plan.
    QAction* WordAction = nullptr;
};

struct TDocumentsControls
{
    QAction* WordAction = nullptr;
    QAction* DoCreatePackageAction = nullptr;
};

struct TExportsControls
{
    QAction* ExportPdfAction = nullptr;
    QAction* PrintActionPlanAction = nullptr;
    QAction* ExportCsvAction = nullptr;
    QAction* SaveChartAction = nullptr;
};

// The main window's controls as designed, built by SetupUi. The members carry the design
// names; each control's objectName is the same name. Building connects nothing: the window
// and its parts attach their handlers afterwards. The window keeps its layout private.
class TQOVAFormLayout
{
public:
    // The client area the geometry below was designed for, and the pages of the page controls
    // inside it; anchored controls keep their distances to these edges.
    static constexpr QSize DesignClientSize{1146, 807};
    static constexpr QSize DesignSheetSize{1138, 746};

    void SetupUi(QMainWindow* AForm);
    // The template's texts in the controls built here; the parts put them into the controls
    // they build themselves.
    void ApplyTexts(const TQOVAObject& ATexts);

    TGeneralPageControls GeneralPageControls() const;
    TGraphPageControls GraphPageControls() const;
    TNavigationControls NavigationControls() const;
    TDocumentsControls DocumentsControls() const;
    TExportsControls ExportsControls() const;

    QMenuBar* MainMenu = nullptr;
    QMenu* FileMenuItem = nullptr;
    QAction* FileNewMenuItem = nullptr;
    QAction* FileSaveMenuItem = nullptr;
    QAction* FileCloseMenuItem = nullptr;
    QMenu* LanguageMenuItem = nullptr;
    QAction* InfoMenuItem = nullptr;

    QAction* FileNewAction = nullptr;
    QAction* FileSaveAction = nullptr;
    QAction* FileCloseAction = nullptr;
    QAction* PreviousAction = nullptr;
    QAction* NextAction = nullptr;
    QAction* InfoAction = nullptr;
    QAction* WordAction = nullptr;
    QAction* DoCreatePackageAction = nullptr;
    QAction* ExportCsvAction = nullptr;
    QAction* ExportPdfAction = nullptr;
    QAction* PrintActionPlanAction = nullptr;
    QAction* SaveChartAction = nullptr;

    QFrame* BottomPanel = nullptr;
    QFrame* PreviousPanel = nullptr;
    QToolButton* PreviousSpeedButton = nullptr;
    QFrame* NextPanel = nullptr;
    QToolButton* NextSpeedButton = nullptr;

    QTabWidget* InputPageControl = nullptr;
    QWidget* AboutTabSheet = nullptr;
    QTextEdit* AboutRichEdit = nullptr;
    QWidget* IntroductionTabSheet = nullptr;
    QTextEdit* IntroductionRichEdit = nullptr;
    QWidget* DefinitionsTabSheet = nullptr;
    QTextEdit* DefinitionsRichEdit = nullptr;

    QWidget* GeneralTabSheet = nullptr;
    QLabel* OrganizationLabel = nullptr;
    QLabel* PhaseLabel = nullptr;
    QLabel* DateLabel = nullptr;
    QLabel* ParticipantsLabel = nullptr;
    QLabel* PhaseColorLabel = nullptr;
    QLineEdit* OrganizationEdit = nullptr;
    TColorBox* PhaseColorColorBox = nullptr;
    QFrame* StartPanel = nullptr;
    QToolButton* StartSpeedButton = nullptr;
    QFrame* CreatePackagePanel = nullptr;
    QToolButton* CreatePackageSpeedButton = nullptr;
    TImageView* FontSizeTestImage = nullptr;

    QWidget* DomainsTabSheet = nullptr;
    QTabWidget* DomainsPageControl = nullptr;
    QWidget* GovernanceTabSheet = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

    QWidget* GraphTabSheet = nullptr;
    QFrame* GraphPanel = nullptr;
    TImageView* RadarImage = nullptr;
    QFrame* GraphOptionsPanel = nullptr;
    QLabel* SelectScoreLabel = nullptr;
    QCheckBox* ShowNumbersCheckBox = nullptr;
    QFrame* WordPanel = nullptr;
    QToolButton* WordSpeedButton = nullptr;
    QFrame* SaveChartPanel = nullptr;
    QToolButton* SaveChartSpeedButton = nullptr;

private:
    void SetupActions(QMainWindow* AForm);
    void SetupMenu(QMainWindow* AForm);
    void SetupBottomPanel(QWidget* AClient);
    void SetupTextPages();
    void SetupGeneralPage();
    void SetupDomainsPage();
    void SetupGraphPage();
};
