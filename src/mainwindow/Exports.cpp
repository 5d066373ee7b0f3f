/*
 * Turns the template's texts and the results into output: the action plan as PDF or on a printer,
 * the scores as CSV, and the chart as PNG or SVG. Each action first asks the user for a file name,
 * a printer or a picture size, and returns without doing anything if the user cancels. The PDF,
 * print and CSV actions call FStoreActions before producing output, so that action texts still in
 * the panels are included. Errors from writing files, and from generating the PDF or the printout,
 * are caught and shown as messages. The chart size persists in FChartSize between saves, starting
 * from DefaultChartImageSize.
 */
#include "mainwindow/Exports.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/WholeFile.h"
#include "exports/ActionPlanPrint.h"
#include "exports/ChartImage.h"
#include "exports/ScoresCsv.h"
#include "results/ResultFileUnit.h"
#include "word/EngineDesktop.h"
#include "template/ReadInputTemplate.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

// This is the upper bound of both spin boxes; the lower bound is 16 pixels.
constexpr int LargestChartSide = 16384;

// Asks for the picture's size in pixels; none when the user cancels.
std::optional<QSize> AskChartSize(QWidget* AParent, const TQOVAObject& ATexts, const QSize& ASize)
{
    // The dialog lives on the stack, and the widgets parented to it go with it. That is why the
    // two values are read before returning.
    QDialog Dialog(AParent);
    Dialog.setObjectName(QStringLiteral("ChartSizeDialog"));
    Dialog.setWindowTitle(ATexts.ImageSizeTxt);
    auto* Layout = new QFormLayout(&Dialog);
    auto MakeSpinBox = [&](const char* AName, const QString& ALabel, int AValue) {
        auto* Box = new QSpinBox(&Dialog);
        Box->setObjectName(QString::fromLatin1(AName));
        Box->setRange(16, LargestChartSide);
        Box->setValue(AValue);
        Box->setAccessibleName(ALabel);
        Layout->addRow(ALabel, Box);
        return Box;
    };
    QSpinBox* Width = MakeSpinBox("ChartWidthSpinBox", ATexts.ImageWidthTxt, ASize.width());
    QSpinBox* Height = MakeSpinBox("ChartHeightSpinBox", ATexts.ImageHeightTxt, ASize.height());
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addRow(Buttons);
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QSize(Width->value(), Height->value());
}

} // namespace

TExports::TExports(QMainWindow& AWindow, TExportsControls AUi, TReadInputTemplateController& ATemplate,
                   TResultFileController& AResults, std::function<void()> AStoreActions,
                   std::function<QList<int>()> ACheckedGraphItems, std::function<bool()> AShowNumbers)
    : QObject(&AWindow)
    , FWindow(AWindow)
    , FUi(AUi)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FStoreActions(std::move(AStoreActions))
    , FCheckedGraphItems(std::move(ACheckedGraphItems))
    , FShowNumbers(std::move(AShowNumbers))
    , FChartSize(DefaultChartImageSize)
{
    connect(FUi.ExportPdfAction, &QAction::triggered, this, &TExports::ExportPdfActionExecute);
    connect(FUi.PrintActionPlanAction, &QAction::triggered, this, &TExports::PrintActionPlanActionExecute);
    connect(FUi.ExportCsvAction, &QAction::triggered, this, &TExports::ExportCsvActionExecute);
    connect(FUi.SaveChartAction, &QAction::triggered, this, &TExports::SaveChartActionExecute);
}

// The checked rounds and the show-numbers flag are fetched each time this is called, so the output
// follows the chart's current selection.
TActionPlanPrintInputs TExports::PrintInputs() const
{
    return {.QOVAObject = *FTemplate.QOVAObject(),
            .Results = FResults,
            .Locale = QLocale::system(),
            .CheckedGraphItems = FCheckedGraphItems(),
            .ShowNumbers = FShowNumbers(),
            .LoadRichText = word::LoadRichTextFile};
}

void TExports::ExportPdfActionExecute()
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    const QString Filename = AskSaveFileName(Texts.ExportPdfTxt, Texts.WordActionplan + QStringLiteral(".pdf"),
                                             {QStringLiteral("PDF (*.pdf)")});
    if (Filename.isEmpty())
        return;
    FStoreActions();
    // The scope guard restores the cursor on every way out, including after a caught exception.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto Restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        SaveFile(Filename, ActionPlanPdf(PrintInputs()));
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}

void TExports::PrintActionPlanActionExecute()
{
    QPrinter Printer(QPrinter::HighResolution);
    // The paper size is set from the system locale before the dialog opens, so the dialog proposes
    // that size.
    Printer.setPageSize(QPageSize(PaperFor(QLocale::system())));
    Printer.setDocName(FTemplate.QOVAObject()->WordActionplan);
    QPrintDialog Dialog(&Printer, &FWindow);
    Dialog.setWindowTitle(FTemplate.QOVAObject()->PrintActionPlanTxt);
    if (Dialog.exec() != QDialog::Accepted)
        return;
    FStoreActions();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto Restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        PrintActionPlan(PrintInputs(), Printer);
    } catch (const std::exception& E) {
        // A failed print run is aborted before the error is shown.
        Printer.abort();
        ShowError(ExceptionText(E));
    }
}

void TExports::ExportCsvActionExecute()
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    const QString Filename =
        AskSaveFileName(Texts.ExportCsvTxt, Texts.Title + QStringLiteral(".csv"), {QStringLiteral("CSV (*.csv)")});
    if (Filename.isEmpty())
        return;
    FStoreActions();
    // The separator comes from the system locale. Only a write failure is caught, inside SaveFile.
    SaveFile(Filename, ScoresCsv(Texts, FResults, CsvSeparator(QLocale::system())));
}

void TExports::SaveChartActionExecute()
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    const std::optional<QSize> Size = AskChartSize(&FWindow, Texts, FChartSize);
    if (!Size)
        return;
    // The size is kept before the file name is asked for, so it survives even if the file dialog
    // is cancelled.
    FChartSize = *Size;
    const QString Filename = AskSaveFileName(Texts.SaveChartTxt, Texts.GraphTab + QStringLiteral(".png"),
                                             {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")});
    if (Filename.isEmpty())
        return;
    const TRadarChartInput Input{.QOVAObject = Texts,
                                 .Results = FResults,
                                 .CheckedGraphItems = FCheckedGraphItems(),
                                 .ShowNumbers = FShowNumbers()};
    // The extension decides the format, ignoring case. For example, "Chart.SVG" gives SVG, while
    // "chart.png" or any other name gives PNG.
    const bool AsSvg = Filename.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    SaveFile(Filename, AsSvg ? ChartSvg(Input, FChartSize, Texts.GraphTab) : ChartPng(Input, FChartSize));
}

QString TExports::AskSaveFileName(const QString& ATitle, const QString& AProposedName, const QStringList& AFilters)
{
    QFileDialog Dialog(&FWindow);
    Dialog.setObjectName(QStringLiteral("ExportFileDialog"));
    // The menu's ellipsis does not belong in a window title.
    QString Title = ATitle;
    // The ellipsis is the single character U+2026 (…), not three dots, so only that character is
    // chopped.
    if (Title.endsWith(u'…'))
        Title.chop(1);
    Dialog.setWindowTitle(Title);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilters(AFilters);
    Dialog.setDirectory(DocumentsFolder());
    // A slash in the proposed name would be read as a folder. For example, "Plan A/B.pdf" is
    // proposed as "Plan A_B.pdf".
    Dialog.selectFile(QString(AProposedName).replace(u'/', u'_'));
    // A name typed without its extension gets the one of the chosen type.
    const auto SuffixOf = [](const QString& AFilter) { return AFilter.section(QStringLiteral("*."), 1).section(u')', 0, 0); };
    Dialog.setDefaultSuffix(SuffixOf(AFilters.value(0)));
    connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
            [&](const QString& AFilter) { Dialog.setDefaultSuffix(SuffixOf(AFilter)); });
    // This returns an empty string on cancel, or when no file was selected.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return {};
    return Dialog.selectedFiles().constFirst();
}

void TExports::SaveFile(const QString& AFilename, const QByteArray& AData)
{
    try {
        WriteWholeFile(AFilename, AData);
    } catch (const std::exception& E) {
        ShowError(ExceptionText(E));
    }
}
