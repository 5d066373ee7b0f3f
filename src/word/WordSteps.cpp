/*
 * Wraps the automation calls the program needs into small steps on an application object: typing
 * text and titles, setting fonts, tab stops, page headers and tables, moving, and inserting files.
 * It also provides text helpers that turn a QString into UTF-8, derive a document language tag and
 * trim blanks. Each step starts again from the application object and asks for the current
 * Selection, so no object is kept between steps, and each step works on whatever is active at that
 * moment.
 */
#include "word/WordSteps.h"

#include "core/LanguageCode.h"

#include <QRegularExpression>

namespace word {

namespace {

constexpr int wdAlignParagraphCenter = 1;
constexpr int wdPaneNone = 0;
constexpr int wdNormalView = 1;
constexpr int wdOutlineView = 2;
constexpr int wdPrintView = 3;
constexpr int wdSeekCurrentPageHeader = 9;
constexpr int wdGoToPage = 1;
constexpr int wdGoToNext = 2;
constexpr int wdTabLeaderSpaces = 0;
constexpr int wdWord9TableBehavior = 1;
constexpr int wdAutoFitFixed = 0;
constexpr int wdLine = 5;

TOleObject Selection(const TOleObject& AWord)
{
    return AWord.Get("Selection");
}

TOleObject Font(const TOleObject& AWord)
{
    return Selection(AWord).Get("Font");
}

void SetFontName(const TOleObject& AWord, const QString& AName)
{
    Font(AWord).Set("Name", Utf8(AName));
}

void SetFontBold(const TOleObject& AWord, bool ABold)
{
    Font(AWord).Set("Bold", ABold);
}

} // namespace

const char* const WordProgID = "Word.Application";

// Converts to UTF-8 run by run. Ordinary characters and well-formed surrogate pairs are left to
// toStdString, while each lone surrogate is cut out and encoded directly as three bytes. For
// example, a lone U+D800 becomes 0xED 0xA0 0x80.
std::string Utf8(const QString& AText)
{
    std::string Text;
    qsizetype Start = 0;
    for (qsizetype I = 0; I < AText.size(); ++I) {
        const char16_t Unit = AText[I].unicode();
        // A high surrogate followed by a low one is a valid pair; both units are skipped so that
        // the pair stays inside the current run.
        if (QChar::isHighSurrogate(Unit) && I + 1 < AText.size() && QChar::isLowSurrogate(AText[I + 1].unicode())) {
            ++I;
            continue;
        }
        if (!QChar::isSurrogate(Unit))
            continue;
        Text += AText.mid(Start, I - Start).toStdString();
        Text += {char(0xE0 | (Unit >> 12)), char(0x80 | ((Unit >> 6) & 0x3F)), char(0x80 | (Unit & 0x3F))};
        Start = I + 1;
    }
    return Text + AText.mid(Start).toStdString();
}

// Takes the leading two- or three-letter code of the language id and lower-cases it, so "FR-be"
// gives "fr", while "french" does not match and gives an empty string. When the locale has the
// same language code and a territory, that territory is appended, so "fr" with a Belgian locale
// gives "fr-BE".
QString DocumentLanguage(const QString& AFullLanguageID, const QLocale& ALocale)
{
    static const QRegularExpression Leading(QStringLiteral("^([A-Za-z]{2,3})(-|$)"));
    const QRegularExpressionMatch Match = Leading.match(AFullLanguageID);
    if (!Match.hasMatch())
        return {};
    const QString Code = Match.captured(1).toLower();
    if (::LanguageCode(ALocale) != Code || ALocale.territory() == QLocale::AnyTerritory)
        return Code;
    return Code + u'-' + QLocale::territoryToCode(ALocale.territory());
}

QString TrimBlanks(const QString& AText)
{
    // Counts as blank anything at or below U+0020, any control character and anything Qt treats as
    // whitespace; an all-blank string trims to empty.
    auto Blank = [](QChar C) { return C.unicode() <= 0x20 || C.category() == QChar::Other_Control || C.isSpace(); };
    qsizetype Start = 0;
    qsizetype End = AText.size();
    while (Start < End && Blank(AText[Start]))
        ++Start;
    while (End > Start && Blank(AText[End - 1]))
        --End;
    return AText.mid(Start, End - Start);
}

void SelectWholeStory(const TOleObject& AWord)
{
    Selection(AWord).Call("WholeStory");
}

void AddTabStop(const TOleObject& AWord, int APosition, int AAlignment)
{
    Selection(AWord).Get("ParagraphFormat").Get("TabStops").Call(
        "Add", {{"Position", APosition}, {"Alignment", AAlignment}, {"Leader", wdTabLeaderSpaces}});
}

void WritePageHeader(const TOleObject& AWord, const QString& AText)
{
    // A split window is closed through its second pane; against this engine SplitSpecial is always
    // 0, so that call is not made.
    if (VariantToInt(AWord.Get("ActiveWindow").Get("View").Value("SplitSpecial")) != wdPaneNone)
        AWord.Get("ActiveWindow").CallObject("Panes", {2}).Call("Close");
    const int ViewType = VariantToInt(AWord.Get("ActiveWindow").Get("ActivePane").Get("View").Value("Type"));
    // Only normal and outline views are switched to print layout before seeking the header; other
    // view types are left as they are.
    if (ViewType == wdNormalView || ViewType == wdOutlineView)
        AWord.Get("ActiveWindow").Get("ActivePane").Get("View").Set("Type", wdPrintView);
    AWord.Get("ActiveWindow").Get("ActivePane").Get("View").Set("SeekView", wdSeekCurrentPageHeader);

    // The text is typed into the header, then the whole header story is selected and centred
    // before the GoTo to the next page.
    Selection(AWord).Call("TypeText", {{"Text", Utf8(AText)}});
    SelectWholeStory(AWord);
    Selection(AWord).Get("ParagraphFormat").Set("Alignment", wdAlignParagraphCenter);
    // Relies on case-insensitive member and argument names: "goto" is spelled this way here, as is
    // "unit" in MoveDown.
    Selection(AWord).Call("goto", {{"What", wdGoToPage}, {"Which", wdGoToNext}, {"Count", 1}});
}

void TypeText(const TOleObject& AWord, const QString& AText)
{
    Selection(AWord).Call("TypeText", {Utf8(AText)});
}

void TypeParagraph(const TOleObject& AWord)
{
    Selection(AWord).Call("TypeParagraph");
}

void SetFontSize(const TOleObject& AWord, int ASize)
{
    Font(AWord).Set("Size", ASize);
}

void TypeTitle(const TOleObject& AWord, const QString& AText, int ASize)
{
    SetFontName(AWord, QStringLiteral("Calibri"));
    SetFontBold(AWord, true);
    SetFontSize(AWord, ASize);
    TypeText(AWord, AText);
    // After the title, the size returns to 11 and bold is switched off, but the font name stays
    // Calibri.
    SetFontSize(AWord, 11);
    SetFontBold(AWord, false);
}

void AddTable(const TOleObject& AWord, int ARows, int AColumns)
{
    // The Range is read as a variant so that it can be passed back unchanged as the Range
    // argument; the table goes where the insertion point is at that moment.
    const TVariant Range = Selection(AWord).Value("Range");
    AWord.Get("ActiveDocument").Get("Tables").Call("Add", {{"Range", Range},
                                                           {"NumRows", ARows},
                                                           {"NumColumns", AColumns},
                                                           {"DefaultTableBehavior", wdWord9TableBehavior},
                                                           {"AutoFitBehavior", wdAutoFitFixed}});
}

void MoveDownOneLine(const TOleObject& AWord)
{
    Selection(AWord).Call("MoveDown", {{"unit", wdLine}, {"Count", 1}});
}

void InsertFile(const TOleObject& AWord, const QString& AFilename)
{
    Selection(AWord).Call("InsertFile", {Utf8(AFilename)});
}

} // namespace word
