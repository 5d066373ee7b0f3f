#pragma once

#include "word/Automation.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TQOVAObject;
class TResultFileController;

namespace word {

struct TActionPlanInputs
{
    const TQOVAObject& QOVAObject;
    const TResultFileController& Results;
    // The user's locale's decimal separator, for the averages.
    QChar DecimalSeparator = u'.';
    // Puts the chart picture on the clipboard (the window hides its two controls first).
    std::function<void()> CopyChartToClipboard;
    // Empties the clipboard and shows the two controls again; runs after CopyChartToClipboard
    // was called, however the picture step ends.
    std::function<void()> ChartDone;
    // Brings the program's window to the front, just before the document is shown.
    std::function<void()> BringToFront;
    // Tells the user first that a word processor builds the document (ActionplanMessage);
    // a printed plan needs no such notice.
    bool AnnounceWordProcessor = true;
};

// Builds the action plan in a new instance of Word and leaves it unsaved and visible.
// Shows ActionplanMessage first. When Word cannot be created shows WordNotFound and
// returns false. A failure while building throws (EAutomationError or EError) and leaves
// Word hidden with the partial document unsaved.
bool CreateActionPlan(TOleServer& AServer, const TActionPlanInputs& AInputs);

// A new file in ADocumentsFolder for the action plan, named from WordActionplan and the
// current phase's name and date, that replaces no existing file.
QString ActionPlanFilename(const QString& ADocumentsFolder, const TQOVAObject& AQOVAObject,
                           const TResultFileController& AResults);

// Selfassesment with the organisation, the current phase's name and date.
QString AssessmentLine(const TQOVAObject& AQOVAObject, const TResultFileController& AResults);

// The average score per phase of the domain at ADomainIndex (0-based): an unanswered item
// counts as 0 and the divisor is the number of the domain's items.
std::vector<double> DomainAverages(const TResultFileController& AResults, int ADomainIndex);

// One line per phase with a name and an average above 0: tab, name, tab, average with one
// decimal, line break.
QStringList PhaseAverageLines(const TResultFileController& AResults, int ADomainIndex, QChar ADecimalSeparator);

} // namespace word
