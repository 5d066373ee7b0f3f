/*
 * Drives Word through OLE automation to build the blank questionnaire package. It writes a titled
 * contents page, then one section per RTF text (About, Introduction, Definitions), each in a
 * one-cell table. Then comes one section per domain, whose items become two-column tables of score
 * and choice. Every helper types at Word's shared Selection, so the order of the calls is the
 * order of the content, and each step leaves the cursor where the next one expects it.
 * CreatePackage obtains Word, keeps it hidden while building, then saves the document and shows
 * Word.
 */
#include "word/PackageDocument.h"

#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "template/ReadInputTemplate.h"
#include "word/WordSteps.h"

#include <optional>

namespace word {

namespace {

// Named values that are passed as arguments to Word's automation calls below.
constexpr int wdAlignTabLeft = 0;
constexpr int wdAlignTabRight = 2;
constexpr int wdAlignTabDecimal = 3;
constexpr int wdSectionBreakNextPage = 2;
constexpr int wdAdjustProportional = 1;
constexpr int wdCell = 12;
constexpr int wdStory = 6;

// Prefers a running Word instance. A new one is started only when none can be reached, and a
// failure there propagates to CreatePackage.
TDispatchPtr ObtainWord(TOleServer& AServer)
{
    try {
        return AServer.GetActiveOleObject(WordProgID);
    } catch (const EAutomationError&) {
        return AServer.CreateOleObject(WordProgID);
    }
}

// Types AText at 16 points and drops back to 11 points before the paragraph mark, so the text that
// follows is body-sized.
void Heading(const TOleObject& AWord, const QString& AText)
{
    SetFontSize(AWord, 16);
    TypeText(AWord, AText);
    SetFontSize(AWord, 11);
    TypeParagraph(AWord);
}

void InsertSectionBreak(const TOleObject& AWord)
{
    AWord.Get("Selection").Call("InsertBreak", {wdSectionBreakNextPage});
}

// Passes the unit as a named argument and moves the Selection to the next table cell.
void MoveToNextCell(const TOleObject& AWord)
{
    AWord.Get("Selection").Call("MoveRight", {{"unit", wdCell}});
}

// Starts a new page section, heads it with ATitle and places the RTF file inside a single-cell
// table. An empty filename leaves the cell empty. Moving down one line takes the cursor out of the
// table before the next paragraph is typed.
void AddFileSection(const TOleObject& AWord, const QString& ATitle, const QString& AFilename)
{
    InsertSectionBreak(AWord);
    Heading(AWord, ATitle);
    AddTable(AWord, 1, 1);
    if (!AFilename.isEmpty())
        InsertFile(AWord, AFilename);
    MoveDownOneLine(AWord);
    TypeParagraph(AWord);
}

void WriteContents(const TOleObject& AWord, const TQOVAObject& AQ)
{
    TypeTitle(AWord, AQ.ContentTitleTxt, 14);
    TypeParagraph(AWord);
    // Writes one line per tab title. The domain list is then indented one step and outdented again
    // afterwards, so later text keeps the original indent.
    for (const QString& Page : {AQ.AboutTab, AQ.IntroductionTab, AQ.DefinitionsTab, AQ.DomainsTab}) {
        TypeText(AWord, Page);
        TypeParagraph(AWord);
    }
    AWord.Get("Selection").Get("Paragraphs").Call("Indent");
    for (const auto& Domain : AQ.DomainList) {
        // Each domain line starts with a tab so that it begins at a tab stop, for example a tab
        // followed by "3. Title".
        TypeText(AWord, u'\t' + QString::number(Domain->DomainNr) + QStringLiteral(". ") + Domain->Title);
        TypeParagraph(AWord);
    }
    AWord.Get("Selection").Get("Paragraphs").Call("Outdent");
}

void WriteItem(const TOleObject& AWord, const TQOVAObject& AQ, const TDomain& ADomain, int AItemIndex)
{
    // AItemIndex must lie within DomainItemList. The item number is the domain number, a dot and
    // the one-based index: domain 2 with index 0 gives "2.1".
    const TDomainItem& Item = *ADomain.DomainItemList[AItemIndex];
    const QString Number = QString::number(ADomain.DomainNr) + u'.' + QString::number(AItemIndex + 1);
    // An item needs at least MaxScore choices. Any choices beyond MaxScore are not written.
    if (Item.Choices.size() < AQ.MaxScore)
        throw EError(QStringLiteral("Item %1 has %2 choices; %3 are needed").arg(Number).arg(Item.Choices.size()).arg(AQ.MaxScore));
    // The table has one row for the number and question plus one row per score. The table just
    // added is the last one, so Tables.Count selects it, and its first column is set to width 25.
    AddTable(AWord, AQ.MaxScore + 1, 2);
    const TVariant Count = AWord.Get("ActiveDocument").Get("Tables").Value("Count");
    AWord.Get("ActiveDocument").Get("Tables").CallObject("Item", {Count}).Get("Columns").CallObject("Item", {1}).Call(
        "SetWidth", {25, wdAdjustProportional});

    TypeText(AWord, Number);
    MoveToNextCell(AWord);
    TypeText(AWord, Item.QuestionTxt);
    MoveToNextCell(AWord);
    // Fills the cells row by row. After the last choice the cursor does not move on, so it stays
    // in the table's final cell.
    for (int J = 0; J < AQ.MaxScore; ++J) {
        TypeText(AWord, QString::number(J + 1));
        MoveToNextCell(AWord);
        TypeText(AWord, Item.Choices[J]);
        if (J + 1 != AQ.MaxScore)
            MoveToNextCell(AWord);
    }
}

void WriteDomains(const TOleObject& AWord, const TQOVAObject& AQ)
{
    // Each domain opens a new page section, and only the first domain also carries the Domains
    // heading.
    for (int I = 0; I < AQ.DomainList.Count(); ++I) {
        const TDomain& Domain = *AQ.DomainList[I];
        InsertSectionBreak(AWord);
        if (I == 0)
            Heading(AWord, AQ.DomainsTab);
        Heading(AWord, QString::number(Domain.DomainNr) + QStringLiteral(". ") + Domain.Title);
        TypeText(AWord, Domain.Description);
        const int ItemCount = Domain.DomainItemList.Count();
        for (int K = 0; K < ItemCount; ++K) {
            WriteItem(AWord, AQ, Domain, K);
            // Steps out of the table and starts a new paragraph after every item except the very
            // last. The cursor therefore finishes inside the final table.
            if (I + 1 < AQ.DomainList.Count() || K + 1 < ItemCount) {
                MoveDownOneLine(AWord);
                TypeParagraph(AWord);
            }
        }
    }
}

} // namespace

QString PackageFilename(const QString& ADocumentsFolder, const QString& AFullLanguageID)
{
    return ADocumentsFolder + QStringLiteral("/Package-") + AFullLanguageID + QStringLiteral(".docx");
}

TPackageOutcome CreatePackage(TOleServer& AServer, const TPackageInputs& AInputs)
{
    const TQOVAObject& Q = AInputs.QOVAObject;
    TDispatchPtr Application;
    try {
        // Only a failure to reach Word maps to WordNotFound. Automation errors raised while
        // building propagate out of CreatePackage.
        Application = ObtainWord(AServer);
    } catch (const EAutomationError&) {
        ShowError(Q.WordNotFound);
        return TPackageOutcome::WordNotFound;
    }
    const TOleObject Word(Application);

    // Word stays hidden while the document is typed. Only a run that reaches the save step gets to
    // the Visible = true below.
    Word.Set("Visible", false);
    // TMissing leaves Add's argument unset. Holding the document in an optional lets it be
    // released after the save.
    std::optional<TOleObject> Document = Word.Get("Documents").CallObject("Add", {TMissing{}});
    const QString Filename = PackageFilename(AInputs.DocumentsFolder, AInputs.FullLanguageID);

    // Sets left, right and decimal tab stops across the whole story, which is still empty at this
    // point.
    SelectWholeStory(Word);
    AddTabStop(Word, 50, wdAlignTabLeft);
    AddTabStop(Word, 354, wdAlignTabRight);
    AddTabStop(Word, 397, wdAlignTabDecimal);
    WritePageHeader(Word, Q.Selfassesment);

    TypeTitle(Word, Q.Title, 18);
    TypeParagraph(Word);

    WriteContents(Word, Q);
    AddFileSection(Word, Q.AboutTab, Q.AboutRTFFilename);
    AddFileSection(Word, Q.IntroductionTab, Q.IntroductionRTFFilename);
    AddFileSection(Word, Q.DefinitionsTab, Q.DefinitionsRTFFilename);
    WriteDomains(Word, Q);

    TPackageOutcome Outcome = TPackageOutcome::Saved;
    try {
        // Any exception in this block, from automation or otherwise, becomes SaveFailed, and its
        // text is shown to the user.
        Word.Set("DisplayAlerts", true);
        Document->Call("SaveAs", {Utf8(Filename)});
        // After saving, the cursor goes back to the start of the story, and the document reference
        // is dropped before the message is shown.
        Word.Get("Selection").Call("HomeKey", {{"Unit", wdStory}});
        Document.reset();
        ShowInformation(Filename + QStringLiteral(" ready"));
    } catch (const std::exception& E) {
        ShowError(QStringLiteral("Saving ") + Filename + QStringLiteral(" failed: ") + ExceptionText(E));
        Outcome = TPackageOutcome::SaveFailed;
    }

    // Runs after either save outcome, so Word is shown even when saving failed. BringToFront runs
    // only when it is set.
    Word.Set("Visible", true);
    if (AInputs.BringToFront)
        AInputs.BringToFront();
    return Outcome;
}

} // namespace word
