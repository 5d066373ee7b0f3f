#pragma once

// Steps shared by the two Word documents. Each reaches its objects afresh from the
// application object, as late-bound automation is written.

#include "word/Automation.h"

#include <QLocale>
#include <QString>

namespace word {

extern const char* const WordProgID;   // "Word.Application"

// The text as automation passes it to the engine. An unpaired surrogate keeps its own
// three bytes (not the "?" of QString::toStdString), so the engine can drop it.
std::string Utf8(const QString& AText);

// The language tag of a template's documents: the language code of AFullLanguageID ("fr"
// of "fr-Francais"), with ALocale's region when ALocale speaks that language ("fr-BE").
// Empty when the identifier starts with no language code.
QString DocumentLanguage(const QString& AFullLanguageID, const QLocale& ALocale);

// A text with leading and trailing blanks and control characters removed.
QString TrimBlanks(const QString& AText);

void SelectWholeStory(const TOleObject& AWord);
void AddTabStop(const TOleObject& AWord, int APosition, int AAlignment);
// Opens the page header, types AText as its only content, centres it and returns to the body.
void WritePageHeader(const TOleObject& AWord, const QString& AText);
void TypeText(const TOleObject& AWord, const QString& AText);
void TypeParagraph(const TOleObject& AWord);
void SetFontSize(const TOleObject& AWord, int ASize);
// A title in Calibri bold at ASize points; the body text after it is plain at 11 points.
void TypeTitle(const TOleObject& AWord, const QString& AText, int ASize);
// A table with grid borders and fixed widths at the insertion point.
void AddTable(const TOleObject& AWord, int ARows, int AColumns);
void MoveDownOneLine(const TOleObject& AWord);
void InsertFile(const TOleObject& AWord, const QString& AFilename);

} // namespace word
