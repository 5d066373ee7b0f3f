/*
 * Builds the main window in stages: the designed layout first, then the template reader and the
 * results controller, then one part per page or task, each handed its controls and callbacks into
 * the others. Startup runs under FStartingUp in a fixed order: languages are found and loaded,
 * rows and graph colours are made, pages are restored and shown, and only then is the
 * application-wide event filter installed. Keys and wheel turns go through that filter to the
 * navigation part. Closing saves with retry, discard or cancel, and a window destroyed without an
 * accepted close saves once more in the destructor.
 */
#include "mainwindow/QOVAUnit.h"

#include "info/InfoBoxUnit.h"
#include "mainwindow/Documents.h"
#include "mainwindow/DomainPages.h"
#include "mainwindow/Exports.h"
#include "mainwindow/GeneralPage.h"
#include "mainwindow/GraphPage.h"
#include "mainwindow/Languages.h"
#include "mainwindow/Navigation.h"

#include "controls/ControlColor.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/TextFormat.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QWindow>

TQOVAForm::TQOVAForm(QWidget* AParent)
    : QMainWindow(AParent)
{
    // The layout must exist before FormCreate, which connects its actions and hands its controls
    // to the parts.
    FUi.SetupUi(this);
    FormCreate();
}

TQOVAForm::~TQOVAForm()
{
    FormDestroy();
}

void TQOVAForm::FormCreate()
{
    FStartingUp = true;
    FController = std::make_unique<TReadInputTemplateController>();
    FResultFileController = std::make_unique<TResultFileController>(AssessmentNumber, DefaultConfigFilename());
    // The lambda reads FGeneralPage only when it fires, so it reaches the general page created
    // further down.
    FResultFileController->SetOnSelectionChanged([this](TObject*) { FGeneralPage->SelectionChanged(); });
    ColorFromResults();

    connect(FUi.FileNewAction, &QAction::triggered, this, &TQOVAForm::FileNewActionExecute);
    connect(FUi.FileSaveAction, &QAction::triggered, this, &TQOVAForm::FileSaveActionExecute);
    connect(FUi.FileCloseAction, &QAction::triggered, this, &TQOVAForm::FileCloseActionExecute);
    connect(FUi.InfoAction, &QAction::triggered, this, &TQOVAForm::InfoActionExecute);

    TReadInputTemplateController& Template = *FController;
    TResultFileController& Results = *FResultFileController;
    const auto IsStartingUp = [this] { return StartingUp(); };
    const auto StoreActions = [this] { FDomainPages->StoreActions(); };
    // The callbacks handed to the parts read the member pointers at call time, so a part can call
    // into one created after it. StoreActions, for example, is defined before FDomainPages exists.
    FGraphPage = new TGraphPage(this, FUi.GraphPageControls(), Template, Results, IsStartingUp);
    FDomainPages =
        new TDomainPages(this, FUi.DomainsPageControl, Template, Results, [this] { FGraphPage->DrawGraph(); });
    FGeneralPage = new TGeneralPage(
        this, FUi.GeneralPageControls(), Results, IsStartingUp,
        TGeneralPageCallbacks{
            .ShowScores = [this] { FDomainPages->ShowScores(); },
            .StoreActions = StoreActions,
            .SetPhaseLabelText = [this](int ASlot, const QString& AText)
            { FDomainPages->SetPhaseLabelText(ASlot, AText); },
            .ShowPhase = [this](int ASlot, TColor AColor) { FDomainPages->ShowPhase(ASlot, AColor); },
            .ShowGraphColor = [this](int AIndex) { FGraphPage->ShowGraphColor(AIndex); },
            .PhaseNameChanged = [this](int AIndex, const QString& AName)
            { FGraphPage->PhaseNameChanged(AIndex, AName); },
            .UpdateGraphColors = [this] { FGraphPage->UpdateGraphColors(); }});
    FNavigation = new TNavigation(this, FUi.NavigationControls(), *Template.QOVAObject(), Results, IsStartingUp);
    // No member keeps these two parts, and after construction the window makes no further call on
    // them.
    new TDocuments(*this, FUi.DocumentsControls(), Template, Results, StoreActions,
                   [this] { return FGraphPage->ChartPicture(); });
    new TExports(*this, FUi.ExportsControls(), Template, Results, StoreActions,
                 [this] { return FGraphPage->CheckedGraphItems(); }, [this] { return FGraphPage->ShowNumbers(); });
    FLanguages = new TLanguages(*this, FUi, Template, Results, [this] { TemplateLoaded(); });

    // This is -1 when no template was found, and then LoadLanguage is skipped.
    const int LanguageIndex = FLanguages->FindLanguages();
    FGeneralPage->MakeRows();
    FGraphPage->MakeGraphColors();
    FGraphPage->UpdateGraphColors();
    if (LanguageIndex >= 0)
        FLanguages->LoadLanguage(LanguageIndex);
    // Runs after the template load because the legacy names are taken from the template's texts.
    if (Results.ConfigOld())
        ApplyLegacyPhaseNames();
    FNavigation->RestorePages();
    FGeneralPage->ShowGeneralPage();
    FGeneralPage->ShowPhaseColor();
    FNavigation->UpdateNavigation();
    // The window sees every key and wheel turn before the control under it.
    qApp->installEventFilter(this);
    FGeneralPage->SelectionChanged();

    const QString& Warning = Template.QOVAObject()->MaxAssessments;
    Results.SetMaxAssessmentsWarning(Warning);
    FGraphPage->SetMaxAssessmentsWarning(Warning);
    // Only from here on do resizes refit the domain panels and the event filter pass keys and
    // wheel turns on.
    FStartingUp = false;
}

// FClosed is set only by an accepted closeEvent, so after a cancelled close, or no close at all,
// the destructor stores the actions and saves.
void TQOVAForm::FormDestroy()
{
    // Closing saved already; a window ended without closing (the program told to quit)
    // still keeps its answers.
    if (!FClosed) {
        FDomainPages->StoreActions();
        SaveResults();
    }
}

void TQOVAForm::closeEvent(QCloseEvent* AEvent)
{
    if (!FormCloseQuery()) {
        AEvent->ignore();
        return;
    }
    FClosed = true;
    AEvent->accept();
}

bool TQOVAForm::FormCloseQuery()
{
    // Saved while the window still stands, so that a failure can be answered and nothing
    // typed is lost.
    FDomainPages->StoreActions();
    // Each failed save asks the user again and only Retry loops, so the loop ends when a save
    // succeeds or the user discards or cancels.
    for (;;) {
        try {
            FResultFileController->SaveXML();
            return true;
        } catch (const std::exception& E) {
            switch (AskAfterFailedSave(ExceptionText(E))) {
            case TSaveFailureAnswer::Retry: continue;
            case TSaveFailureAnswer::CloseWithoutSaving: return true;
            case TSaveFailureAnswer::Cancel: return false;
            }
        }
    }
}

void TQOVAForm::FormShow()
{
    // The domains page control stays hidden while the window is maximised and is shown again only
    // after FShown is set.
    FUi.DomainsPageControl->hide();
    FBigScaling = GetScreenDpi() > 96;
    showMaximized();
    FShown = true;
    FUi.DomainsPageControl->show();
    // windowHandle is null until the native window exists, so this connection can only be made
    // after showMaximized.
    connect(windowHandle(), &QWindow::screenChanged, this,
            [this](QScreen* AScreen) { FormAfterMonitorDpiChanged(qRound(AScreen->logicalDotsPerInchX())); });
}

void TQOVAForm::FormAfterMonitorDpiChanged(int ANewDPI)
{
    // Only crossing 96 dpi refits the panels: going from 96 to 120 refits, while going from 120 to
    // 144 does not.
    const bool BigScaling = ANewDPI > 96;
    if (BigScaling == FBigScaling)
        return;
    FBigScaling = BigScaling;
    FDomainPages->AutoFitPanels(FBigScaling);
}

int TQOVAForm::GetScreenDpi() const
{
    const QScreen* Screen = screen();
    // Falls back to 96 when the window has no screen yet, which counts as normal scaling.
    return Screen ? qRound(Screen->logicalDotsPerInchX()) : 96;
}

void TQOVAForm::ColorFromResults()
{
    const TResultFileController& Results = *FResultFileController;
    // The window and two panels get the main colour, the three text pages get the QA colour, and
    // the button panels get the button colour.
    for (QWidget* Control : {static_cast<QWidget*>(this), static_cast<QWidget*>(FUi.BottomPanel),
                             static_cast<QWidget*>(FUi.GraphOptionsPanel)})
        SetControlColor(Control, Results.QOVAColor());
    for (QTextEdit* Edit : {FUi.AboutRichEdit, FUi.IntroductionRichEdit, FUi.DefinitionsRichEdit})
        SetControlColor(Edit, Results.QAColor());
    for (QFrame* Panel : {FUi.PreviousPanel, FUi.NextPanel, FUi.StartPanel, FUi.CreatePackagePanel, FUi.WordPanel})
        SetControlColor(Panel, Results.ButtonColor());
}

void TQOVAForm::ApplyLegacyPhaseNames()
{
    const TQOVAObject& Texts = *FController->QOVAObject();
    TPhaseArray& Phases = FResultFileController->PhaseArray();
    // With four phases, indexes 0 to 2 take the Baseline, Progress and Final texts, and index 3
    // takes AssessmentTxt with the number 4.
    for (int I = 0; I < int(Phases.size()); ++I) {
        switch (I) {
        case 0: Phases[I].PhaseName = Texts.BaselineTxt; break;
        case 1: Phases[I].PhaseName = Texts.ProgressTxt; break;
        case 2: Phases[I].PhaseName = Texts.FinalTxt; break;
        default: Phases[I].PhaseName = FormatText(QStringLiteral("%s %d"), {Texts.AssessmentTxt, QString::number(I + 1)});
        }
    }
}

// Runs after a template load: the graph warning and row hints take the new texts, and the domain
// pages are rebuilt and navigation updated before the panels are fitted.
void TQOVAForm::TemplateLoaded()
{
    const TQOVAObject& Texts = *FController->QOVAObject();
    FGraphPage->SetMaxAssessmentsWarning(Texts.MaxAssessments);
    FGeneralPage->SetRowTexthints(Texts.PhaseTxt, Texts.DateTxt, Texts.ParticipantsTxt);
    FDomainPages->BuildDomainPages();
    FNavigation->UpdateNavigation();
    // An odd width shrinks by one and an even width grows by one, so repeated loads switch between
    // two widths, such as 1001 and 1000, instead of drifting.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        FDomainPages->AutoFitPanels(FBigScaling);
    } else {
        // One pixel of width change makes the window refit through its resize.
        resize(width() + (width() % 2 ? -1 : 1), height());
    }
}

void TQOVAForm::resizeEvent(QResizeEvent* AEvent)
{
    QMainWindow::resizeEvent(AEvent);
    // FormResize; nothing is fitted while the window starts or closes.
    if (!FStartingUp && !FClosed)
        FDomainPages->AutoFitPanels(FBigScaling);
}

bool TQOVAForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // During startup nothing is routed, so keys and wheel turns reach their controls unchanged.
    if (FStartingUp)
        return false;
    if (AEvent->type() == QEvent::KeyPress) {
        // Once per key: as the system hands it to this window, before any control sees it.
        // The controls may pass it on to their parents, and a run it starts may move the
        // focus meanwhile; a key for a message box or a menu goes to their own window.
        if (AWatched == windowHandle() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
            const auto* Key = static_cast<QKeyEvent*>(AEvent);
            FNavigation->FormKeyDown(Key->key(), Key->isAutoRepeat());
        }
        // Keys are never consumed here: the control still gets each key after the navigation part
        // has seen it.
        return false;
    }
    auto* Widget = qobject_cast<QWidget*>(AWatched);
    if (!Widget || Widget->window() != this)
        return false;
    if (AEvent->type() == QEvent::Wheel)
        return FNavigation->FormMouseWheel(static_cast<QWheelEvent*>(AEvent)->angleDelta().y());
    return false;
}

void TQOVAForm::BringToFront()
{
    // Before the first showing the window comes up in front anyway; a closing one stays gone.
    if (!FShown || FClosed)
        return;
    // A minimised window comes back in the state it had; a maximised one stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TQOVAForm::FileNewActionExecute()
{
    if (!Confirm(FController->QOVAObject()->NewConfirmation))
        return;
    // The score items and the results are reset first, so the parts reinitialise against results
    // that have already been cleared.
    FResultFileController->ScoreItemList().Init();
    FResultFileController->Init();
    // The rows' events carry their clearing into the phases.
    FGeneralPage->Init();
    FGraphPage->Init();
    // No earlier action text may be stored back when phase 0 becomes current.
    FDomainPages->Init();
    FGeneralPage->ShowGeneralPage();
    FDomainPages->AutoFitPanels(FBigScaling);
}

void TQOVAForm::FileSaveActionExecute()
{
    SaveResults();
}

void TQOVAForm::FileCloseActionExecute()
{
    close();
}

void TQOVAForm::InfoActionExecute()
{
    const TResultFileController& Results = *FResultFileController;
    ShowInfoBox(*FController->QOVAObject(),
                TInfoBoxColors{.QAColor = Results.QAColor(), .QOVAColor = Results.QOVAColor(),
                               .ButtonColor = Results.ButtonColor()});
}

void TQOVAForm::SaveResults()
{
    try {
        // A failure is reported and not rethrown, so File Save and the destructor carry on with
        // the results still in memory.
        FResultFileController->SaveXML();
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}
