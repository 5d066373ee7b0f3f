#include "mainwindow/QOVAUnit.h"

#include "info/InfoBoxUnit.h"
#include "mainwindow/Languages.h"
#include "mainwindow/Navigation.h"

#include "controls/ControlColor.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "template/ReadInputTemplate.h"
#include "results/ResultFileUnit.h"
#include "core/TextFormat.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QCloseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QWindow>

namespace {

constexpr int AssessmentNumber = 10;

} // namespace

TQOVAForm::TQOVAForm(QWidget* AParent)
    : QMainWindow(AParent)
{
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
    FResultFileController = std::make_unique<TResultFileController>(AssessmentNumber);
    ColorFromResults();

    connect(FUi.FileNewAction, &QAction::triggered, this, &TQOVAForm::FileNewActionExecute);
    connect(FUi.FileSaveAction, &QAction::triggered, this, &TQOVAForm::FileSaveActionExecute);
    connect(FUi.FileCloseAction, &QAction::triggered, this, &TQOVAForm::FileCloseActionExecute);
    connect(FUi.InfoAction, &QAction::triggered, this, &TQOVAForm::InfoActionExecute);

    FNavigation = new TNavigation(this, FUi, *FController->QOVAObject(), *FResultFileController, FStartingUp);
    FLanguages = new TLanguages(*this, FUi, *FController, *FResultFileController, [this] { TemplateLoaded(); });
    const int LanguageIndex = FLanguages->FindLanguages();
    if (LanguageIndex >= 0)
        FLanguages->LoadLanguage(LanguageIndex);
    if (FResultFileController->ConfigOld())
        ApplyLegacyPhaseNames();
    FNavigation->RestorePages();
    FNavigation->UpdateNavigation();
    // The window sees every key and wheel turn before the control under it.
    qApp->installEventFilter(this);

    FResultFileController->SetMaxAssessmentsWarning(FController->QOVAObject()->MaxAssessments);
    FStartingUp = false;
}

void TQOVAForm::FormDestroy()
{
    // Closing saved already; a window ended without closing (the program told to quit)
    // still keeps its answers.
    if (!FClosed)
        SaveResults();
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
    FUi.DomainsPageControl->hide();
    FBigScaling = GetScreenDpi() > 96;
    showMaximized();
    FShown = true;
    FUi.DomainsPageControl->show();
    connect(windowHandle(), &QWindow::screenChanged, this,
            [this](QScreen* AScreen) { FormAfterMonitorDpiChanged(qRound(AScreen->logicalDotsPerInchX())); });
}

void TQOVAForm::FormAfterMonitorDpiChanged(int ANewDPI)
{
    const bool BigScaling = ANewDPI > 96;
    if (BigScaling != FBigScaling)
        FBigScaling = BigScaling;
}

int TQOVAForm::GetScreenDpi() const
{
    const QScreen* Screen = screen();
    return Screen ? qRound(Screen->logicalDotsPerInchX()) : 96;
}

void TQOVAForm::ColorFromResults()
{
    const TResultFileController& Results = *FResultFileController;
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
    for (int I = 0; I < int(Phases.size()); ++I) {
        switch (I) {
        case 0: Phases[I].PhaseName = Texts.BaselineTxt; break;
        case 1: Phases[I].PhaseName = Texts.ProgressTxt; break;
        case 2: Phases[I].PhaseName = Texts.FinalTxt; break;
        default: Phases[I].PhaseName = FormatText(QStringLiteral("%s %d"), {Texts.AssessmentTxt, QString::number(I + 1)});
        }
    }
}

void TQOVAForm::TemplateLoaded()
{
    FNavigation->UpdateNavigation();
}

bool TQOVAForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* Widget = qobject_cast<QWidget*>(AWatched);
    if (FStartingUp || !Widget || Widget->window() != this)
        return false;
    if (AEvent->type() == QEvent::KeyPress) {
        // Once per key: where it first arrives, not again as it travels to the parents.
        QWidget* Focus = QApplication::focusWidget();
        if (Widget == (Focus ? Focus : this))
            FNavigation->FormKeyDown(static_cast<QKeyEvent*>(AEvent)->key());
        return false;
    }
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
    FResultFileController->ScoreItemList().Init();
    FResultFileController->Init();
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
        FResultFileController->SaveXML();
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}
