#pragma once

#include <QStringList>

// Comma text as the files use it: commas and white space separate pieces, a piece may be
// quoted with double quotes ("" inside stands for one quote), two commas give an empty piece.
QStringList SplitCommaText(const QString& AText);

// The reverse: pieces joined with commas, quoted where they would not split back alike.
QString JoinCommaText(const QStringList& APieces);
