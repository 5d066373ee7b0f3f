/*
 * Builds the action plan by driving Word through automation. CreateActionPlan creates Word hidden,
 * adds a document, sets two tab stops on the whole story, and writes the header, title, assessment
 * line and participants. It then adds one-cell tables before inserting the general rich-text file
 * and pasting the chart, writes one block per domain, and finally makes Word visible.
 * AssessmentLine, DomainAverages and PhaseAverageLines derive their text from the current phase
 * and the scores in TResultFileController. ActionPlanFilename names the file from the same data.
 */
#include "word/ActionPlanDocument.h"

#include "core/AppPaths.h"
#include "core/MessageDialogs.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"
#include "word/WordSteps.h"

namespace word {

namespace {

// Alignment codes passed to AddTabStop. The right stop takes the phase name and the decimal stop
// takes the average in each tab, name, tab, average line.
constexpr int wdAlignTabRight = 2;
constexpr int wdAlignTabDecimal = 3;
const QChar Tab = u'\t';
// Typed as Word's manual line break, which keeps the following text in the same paragraph.
const QChar LineBreak = QChar(11);

const TPhaseItem& CurrentPhaseItem(const TResultFileController& AResults)
{
    return AResults.PhaseArray().at(size_t(AResults.CurrentPhase()));
}

void AddOneCellTable(const TOleObject& AWord)
{
    AddTable(AWord, 1, 1);
}

void PasteChart(const TOleObject& AWord, const TActionPlanInputs& AInputs)
{
    // TDone runs ChartDone from its destructor. The clipboard and controls are therefore restored
    // when CopyChartToClipboard or Paste throws, as well as on success.
    struct TDone {
        const std::function<void()>& Done;
        ~TDone()
        {
            if (Done)
                Done();
        }
    } Done{AInputs.ChartDone};
    if (AInputs.CopyChartToClipboard)
        AInputs.CopyChartToClipboard();
    AWord.Get("Selection").Call("Paste");
}

// Writes one domain. First comes a one-cell table with the numbered title at 16 points and the
// phase average lines at 11 points. Below it come the description, the Improvement heading and
// each item's action for the current phase. AIndex is 0-based like a score item's DomainNr, while
// the title shows the domain's own 1-based DomainNr.
void WriteDomain(const TOleObject& AWord, const TActionPlanInputs& AInputs, const TDomain& ADomain, int AIndex)
{
    const TResultFileController& Results = AInputs.Results;
    MoveDownOneLine(AWord);
    TypeParagraph(AWord);
    const QStringList Averages = PhaseAverageLines(Results, AIndex, AInputs.DecimalSeparator);

    AddOneCellTable(AWord);
    SetFontSize(AWord, 16);
    TypeText(AWord, QString::number(ADomain.DomainNr) + QStringLiteral(". ") + ADomain.Title);
    SetFontSize(AWord, 11);
    for (const QString& Average : Averages)
        TypeText(AWord, Average);

    MoveDownOneLine(AWord);
    TypeParagraph(AWord);
    TypeText(AWord, ADomain.Description + LineBreak);
    TypeText(AWord, AInputs.QOVAObject.Improvement + QStringLiteral(": ") + LineBreak);
    const int Phase = Results.CurrentPhase();
    for (const auto& Item : Results.ScoreItemList()) {
        // Skips items of other domains and items with no action text for the current phase.
        if (Item->DomainNr != AIndex || Item->Actions.value(Phase).isEmpty())
            continue;
        // Score items store 0-based numbers, so domain 0, item 2 is typed as "1.3".
        TypeText(AWord, QString::number(Item->DomainNr + 1) + u'.' + QString::number(Item->DomainItemNr + 1) + u' ' +
                            Item->Actions.value(Phase) + LineBreak);
    }
}

} // namespace

// With organisation "O", phase "P" and date "D" the line is "Self-assesment: O, P, D". With only
// the phase it is "Self-assesment: P", and with only the date "Self-assesment, D".
QString AssessmentLine(const TQOVAObject& AQOVAObject, const TResultFileController& AResults)
{
    const TPhaseItem& Phase = CurrentPhaseItem(AResults);
    const QString Organization = AResults.Organization();
    const QString Name = TrimBlanks(Phase.PhaseName);
    const QString Date = TrimBlanks(Phase.Date);
    QString Line = AQOVAObject.Selfassesment;
    if (!Organization.isEmpty() || !Name.isEmpty())
        Line += QStringLiteral(": ") + Organization;
    if (!Name.isEmpty())
        Line += (Organization.isEmpty() ? QString() : QStringLiteral(", ")) + Name;
    if (!Date.isEmpty())
        Line += QStringLiteral(", ") + Date;
    return Line;
}

// Sums each phase's scores over the domain's items and divides by the number of items. An item
// with fewer scores than there are phases adds nothing for the rest. Scores of 3 and 0 in a phase
// average 1.5, and a domain without items gives zeros.
std::vector<double> DomainAverages(const TResultFileController& AResults, int ADomainIndex)
{
    std::vector<double> Averages(AResults.PhaseArray().size(), 0.0);
    int Count = 0;
    for (const auto& Item : AResults.ScoreItemList()) {
        if (Item->DomainNr != ADomainIndex)
            continue;
        ++Count;
        for (size_t J = 0; J < Averages.size() && J < Item->Scores.size(); ++J)
            Averages[J] += Item->Scores[J];
    }
    if (Count > 0)
        for (double& Average : Averages)
            Average /= Count;
    return Averages;
}

QStringList PhaseAverageLines(const TResultFileController& AResults, int ADomainIndex, QChar ADecimalSeparator)
{
    const std::vector<double> Averages = DomainAverages(AResults, ADomainIndex);
    QStringList Lines;
    for (size_t J = 0; J < Averages.size(); ++J) {
        const TPhaseItem& Phase = AResults.PhaseArray()[J];
        // A phase with an average of 0 or below is skipped, and so is a phase without a name.
        if (Averages[J] <= 0 || TrimBlanks(Phase.PhaseName).isEmpty())
            continue;
        // asprintf writes a period, which is then swapped for the locale's separator: 1.5 with ','
        // becomes "1,5".
        const QString Average = QString::asprintf("%.1f", Averages[J]).replace(u'.', ADecimalSeparator);
        Lines << Tab + Phase.PhaseName + Tab + Average + LineBreak;
    }
    return Lines;
}

QString ActionPlanFilename(const QString& ADocumentsFolder, const TQOVAObject& AQOVAObject,
                           const TResultFileController& AResults)
{
    const TPhaseItem& Phase = CurrentPhaseItem(AResults);
    QStringList Parts;
    // Blank parts are dropped and the rest trimmed. A phase "Baseline" with no date gives
    // "Actionplan - Baseline" before FileNameSafe and FreeFilename.
    for (const QString& Part : {AQOVAObject.WordActionplan, Phase.PhaseName, Phase.Date})
        if (!TrimBlanks(Part).isEmpty())
            Parts << TrimBlanks(Part);
    return FreeFilename(ADocumentsFolder, FileNameSafe(Parts.join(QStringLiteral(" - "))), QStringLiteral(".docx"));
}

bool CreateActionPlan(TOleServer& AServer, const TActionPlanInputs& AInputs)
{
    const TQOVAObject& Q = AInputs.QOVAObject;
    const TResultFileController& Results = AInputs.Results;
    if (AInputs.AnnounceWordProcessor)
        ShowInformation(Q.ActionplanMessage);
    TDispatchPtr Application;
    try {
        Application = AServer.CreateOleObject(WordProgID);
    } catch (const EAutomationError&) {
        ShowError(Q.WordNotFound);
        return false;
    }
    const TOleObject Word(Application);

    Word.Set("Visible", false);
    const QString Line = AssessmentLine(Q, Results);
    Word.Get("Documents").Call("Add", {TMissing{}});

    SelectWholeStory(Word);
    // The tab stops are set while the whole, still empty, story is selected, before any text is
    // typed.
    AddTabStop(Word, 354, wdAlignTabRight);
    AddTabStop(Word, 397, wdAlignTabDecimal);
    WritePageHeader(Word, Line);

    TypeTitle(Word, Q.Title, 18);
    TypeText(Word, LineBreak + Line);
    TypeText(Word, LineBreak + Q.ParticipantsTxt + QStringLiteral(": ") + CurrentPhaseItem(Results).Participants);
    AddOneCellTable(Word);

    if (!Q.GeneralRTFFilename.isEmpty())
        InsertFile(Word, Q.GeneralRTFFilename);
    MoveDownOneLine(Word);
    TypeParagraph(Word);
    AddOneCellTable(Word);
    PasteChart(Word, AInputs);

    // D is passed as the 0-based domain index that score items use.
    for (int D = 0; D < Q.DomainList.Count(); ++D)
        WriteDomain(Word, AInputs, *Q.DomainList[D], D);

    if (AInputs.BringToFront)
        AInputs.BringToFront();
    Word.Set("Visible", true);
    return true;
}

} // namespace word
