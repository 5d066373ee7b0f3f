/*
 * Splits and joins comma text, where pieces are separated by commas or blanks. A piece is quoted
 * with double quotes when it holds a blank, a control character, a comma or a quote, and inner
 * quotes are doubled.
 */
#include "core/CommaText.h"

namespace {

// Codes 1 to 32, the control characters but NUL and the space, separate pieces of comma text.
bool IsControlOrSpace(QChar C)
{
    return C.unicode() >= 1 && C.unicode() <= ' ';
}

} // namespace

QStringList SplitCommaText(const QString& AText)
{
    QStringList Result;
    const qsizetype Len = AText.size();
    qsizetype P = 0;
    auto SkipBlanks = [&] {
        while (P < Len && IsControlOrSpace(AText[P]))
            ++P;
    };

    SkipBlanks();
    while (P < Len) {
        QString Piece;
        // In a quoted piece a doubled quote yields one quote, and the piece ends at the next
        // single quote; with no closing quote it runs to the end. "a""b" gives a"b.
        if (AText[P] == u'"') {
            ++P;
            while (P < Len) {
                if (AText[P] == u'"') {
                    if (P + 1 < Len && AText[P + 1] == u'"') {
                        Piece += u'"';
                        P += 2;
                        continue;
                    }
                    ++P;
                    break;
                }
                Piece += AText[P++];
            }
        } else {
            const qsizetype Start = P;
            // An unquoted piece ends at a blank, a control character or a comma, so "a b" yields
            // two pieces without any comma.
            while (P < Len && !IsControlOrSpace(AText[P]) && AText[P] != u',')
                ++P;
            Piece = AText.mid(Start, P - Start);
        }
        Result << Piece;

        SkipBlanks();
        if (P < Len && AText[P] == u',') {
            // Without this, "a," would give only "a". A comma followed only by blanks, as in "a,
            // ", still gives no empty piece.
            if (P + 1 == Len)
                Result << QString(); // a trailing comma ends with an empty piece
            ++P;
            SkipBlanks();
        }
    }
    return Result;
}

QString JoinCommaText(const QStringList& APieces)
{
    QStringList Quoted;
    for (const QString& Piece : APieces) {
        bool NeedsQuotes = false;
        for (QChar C : Piece)
            NeedsQuotes = NeedsQuotes || IsControlOrSpace(C) || C == u',' || C == u'"';
        if (NeedsQuotes)
            Quoted << u'"' + QString(Piece).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            Quoted << Piece;
    }
    return Quoted.join(u',');
}
