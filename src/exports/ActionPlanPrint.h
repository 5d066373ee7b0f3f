#pragma once

#include <QByteArray>
#include <QLocale>
#include <QPageSize>

#include <functional>
#include <string>

class QPagedPaintDevice;
class TQOVAObject;
class TResultFileController;

namespace richtext {
struct TDocument;
}

struct TActionPlanPrintInputs
{
    const TQOVAObject& QOVAObject;
    const TResultFileController& Results;
    // The user's locale: the averages' decimal separator and the paper of a PDF.
    QLocale Locale;
    // The chart's rounds, as the Graph page selects them.
    QList<int> CheckedGraphItems;
    bool ShowNumbers = true;
    // Reads a rich-text file the plan inserts; throws when the file cannot be read.
    std::function<richtext::TDocument(const std::string& AFilename)> LoadRichText;
};

// Letter where the locale's country uses it, A4 elsewhere.
QPageSize::PageSizeId PaperFor(const QLocale& ALocale);

// Lays the action plan out on ADevice's pages, at the device's page size and resolution:
// the page header on every page, the chart drawn at the size it is printed. A failure of the
// document engine throws (EAutomationError or EError) before anything is drawn.
void PrintActionPlan(const TActionPlanPrintInputs& AInputs, QPagedPaintDevice& ADevice);

// The action plan as a PDF file's bytes on the locale's paper.
QByteArray ActionPlanPdf(const TActionPlanPrintInputs& AInputs);
