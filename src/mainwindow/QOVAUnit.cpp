#include "mainwindow/QOVAUnit.h"

#include "controls/ControlColor.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "template/ReadInputTemplate.h"
#include "results/ResultFileUnit.h"
#include "mainwindow/SingleInstance.h"
#include "core/TextFormat.h"

#include <QAction>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QWindow>

namespace {

constexpr int AssessmentNumber = 10;
const QString InstanceName = QStringLiteral("QOVAtool");

} // namespace

TQOVAForm::TQOVAForm(QWidget* AParent)
    : QMainWindow(AParent)
{
    SetupUi(this);
    FormCreate();
}

TQOVAForm::~TQOVAForm()
{
    FormDestroy();
}

bool TQOVAForm::IsSecondInstance() const
{
    return FSingleInstance->OtherInstanceRuns();
}

void TQOVAForm::FormCreate()
{
    FStartingUp = true;
    FController = std::make_unique<TReadInputTemplateController>();

    FSingleInstance = std::make_unique<TSingleInstance>(InstanceName, [this] { BringToFront(); });
    if (FSingleInstance->OtherInstanceRuns())
        return;

    FResultFileController = std::make_unique<TResultFileController>(AssessmentNumber, DefaultConfigFilename());
    ColorFromResults();

    connect(FileNewAction, &QAction::triggered, this, &TQOVAForm::FileNewActionExecute);
    connect(FileSaveAction, &QAction::triggered, this, &TQOVAForm::FileSaveActionExecute);
    connect(FileCloseAction, &QAction::triggered, this, &TQOVAForm::FileCloseActionExecute);

    const int LanguageIndex = FindLanguages();
    if (LanguageIndex >= 0)
        LoadLanguage(LanguageIndex);
    if (FResultFileController->ConfigOld())
        ApplyLegacyPhaseNames();
    RestorePages();

    FResultFileController->SetMaxAssessmentsWarning(FController->QOVAObject()->MaxAssessments);
    FStartingUp = false;
}

void TQOVAForm::FormDestroy()
{
    // A second instance never read the results, so it has nothing to write.
    if (!FResultFileController)
        return;
    SaveResults();
}

void TQOVAForm::FormShow()
{
    DomainsPageControl->hide();
    FBigScaling = GetScreenDpi() > 96;
    showMaximized();
    DomainsPageControl->show();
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
    for (QWidget* Control : {static_cast<QWidget*>(this), static_cast<QWidget*>(BottomPanel),
                             static_cast<QWidget*>(GraphOptionsPanel)})
        SetControlColor(Control, Results.QOVAColor());
    for (QTextEdit* Edit : {AboutRichEdit, IntroductionRichEdit, DefinitionsRichEdit})
        SetControlColor(Edit, Results.QAColor());
    for (QFrame* Panel : {PreviousPanel, NextPanel, StartPanel, CreatePackagePanel, WordPanel})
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

void TQOVAForm::RestorePages()
{
    const int DomainTab = FResultFileController->DomainTabNr();
    if (DomainTab >= 0 && DomainTab < DomainsPageControl->count())
        DomainsPageControl->setCurrentIndex(DomainTab);
    const int MainTab = FResultFileController->MainTabNr();
    if (MainTab >= 0 && MainTab < InputPageControl->count())
        InputPageControl->setCurrentIndex(MainTab);
}

void TQOVAForm::BringToFront()
{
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

void TQOVAForm::SaveResults()
{
    try {
        FResultFileController->SaveXML();
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}
