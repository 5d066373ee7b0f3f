#pragma once

#include <QByteArray>
#include <QChar>

class QLocale;
class TQOVAObject;
class TResultFileController;

// The field separator a spreadsheet in ALocale expects: ";" where the decimal separator is
// a comma, "," elsewhere.
QChar CsvSeparator(const QLocale& ALocale);

// The scores for a spreadsheet: a header row, then one row per item in template order with
// the domain number and title, the item number as shown ("2.3"), the question, each named
// round's score (empty when unanswered) and action, and the remark. UTF-8 with a byte-order
// mark, CR LF line ends, fields quoted where they hold the separator, a quote or a line break.
QByteArray ScoresCsv(const TQOVAObject& ATemplate, const TResultFileController& AResults, QChar ASeparator);
