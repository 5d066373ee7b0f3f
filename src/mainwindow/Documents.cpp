/*
 * Connects the action-plan and package actions of the main window to the word engine. Each handler
 * disables its action until it returns and builds an engine server from the template texts, the
 * results' language and a callback that names a new document. It then passes the engine an input
 * record of callbacks and shows any std::exception as an error.
 */
#include "mainwindow/Documents.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"
#include "word/ActionPlanDocument.h"
#include "word/EngineDesktop.h"
#include "word/PackageDocument.h"
#include "word/WordSteps.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>
#include <QScopeGuard>

namespace {

// The desktop options' language is replaced by one derived from the results' language ID and the
// system locale.
word::TEngineOptions EngineOptions(const TQOVAObject& ATexts, const QString& AFullLanguageID,
                                   std::function<QString()> ANewDocumentFilename)
{
    word::TEngineOptions Options = word::DesktopEngineOptions(ATexts, std::move(ANewDocumentFilename));
    Options.Language = word::DocumentLanguage(AFullLanguageID, QLocale::system()).toStdString();
    return Options;
}

} // namespace

// With the window as parent, this object is destroyed with the window. The template and results
// references must outlive it.
TDocuments::TDocuments(QMainWindow& AWindow, TDocumentsControls AUi, TReadInputTemplateController& ATemplate,
                       TResultFileController& AResults, std::function<void()> AStoreActions,
                       std::function<QImage()> AChartPicture)
    : QObject(&AWindow)
    , FWindow(AWindow)
    , FUi(AUi)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FStoreActions(std::move(AStoreActions))
    , FChartPicture(std::move(AChartPicture))
{
    connect(FUi.WordAction, &QAction::triggered, this, &TDocuments::WordActionExecute);
    connect(FUi.DoCreatePackageAction, &QAction::triggered, this, &TDocuments::DoCreatePackageActionExecute);
}

void TDocuments::WordActionExecute()
{
    // The action cannot be triggered again before this call returns. The scope guard re-enables it
    // on every exit, including an exception that escapes.
    FUi.WordAction->setEnabled(false);
    const auto Enable = qScopeGuard([this] { FUi.WordAction->setEnabled(true); });
    // This runs before the template or results are read for the document.
    FStoreActions();
    // A template must be loaded: its object is dereferenced without a check.
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    // The callback holds Texts by reference, so it is valid only while the server, which lives in
    // this call, uses it.
    word::TEngineServer Server(EngineOptions(Texts, FResults.FullLanguageID(), [this, &Texts] {
        return word::ActionPlanFilename(DocumentsFolder(), Texts, FResults);
    }));
    const word::TActionPlanInputs Inputs{
        .QOVAObject = Texts,
        .Results = FResults,
        .DecimalSeparator = QLocale::system().decimalPoint().front(),
        .CopyChartToClipboard = [this] { CopyChartToClipboard(); },
        .ChartDone = [] { QGuiApplication::clipboard()->clear(); },
        .BringToFront = [this] { BringToFront(); }};
    try {
        word::CreateActionPlan(Server, Inputs);
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}

void TDocuments::DoCreatePackageActionExecute()
{
    FUi.DoCreatePackageAction->setEnabled(false);
    // The wait cursor and the disabled action are both undone by the guard when the call returns
    // or throws.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto Restore = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        FUi.DoCreatePackageAction->setEnabled(true);
    });
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    // The folder is read once, so the package name and the fallback name lie in the same folder.
    const QString Folder = DocumentsFolder();
    const QString Package = word::PackageFilename(Folder, FResults.FullLanguageID());
    // A package that could not be saved is shown from a file of its own beside it.
    word::TEngineServer Server(EngineOptions(Texts, FResults.FullLanguageID(), [Folder, Package] {
        return FreeFilename(Folder, QFileInfo(Package).completeBaseName(), QStringLiteral(".docx"));
    }));
    const word::TPackageInputs Inputs{.QOVAObject = Texts,
                                      .FullLanguageID = FResults.FullLanguageID(),
                                      .DocumentsFolder = Folder,
                                      .BringToFront = [this] { BringToFront(); }};
    try {
        word::CreatePackage(Server, Inputs);
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}

void TDocuments::CopyChartToClipboard()
{
    // The picture is asked for anew on each copy, so it reflects the chart at that moment.
    QGuiApplication::clipboard()->setImage(FChartPicture());
}

void TDocuments::BringToFront()
{
    // The window is raised before it is activated, so it is both on top and has focus after the
    // engine has worked in another program.
    FWindow.raise();
    FWindow.activateWindow();
}
