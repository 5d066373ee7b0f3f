/*
 * Walks the template once, copying characters and replacing placeholders from a single argument
 * cursor.
 */
#include "core/TextFormat.h"

QString FormatText(const QString& AFormat, const QStringList& AArgs)
{
    QString Result;
    qsizetype NextArg = 0;
    for (qsizetype I = 0; I < AFormat.size(); ++I) {
        const QChar C = AFormat[I];
        if (C == u'%' && I + 1 < AFormat.size()) {
            const QChar Conversion = AFormat[I + 1];
            if (Conversion == u'%') {
                Result += u'%';
                ++I;
                continue;
            }
            // Example: "%d%% of %s" with {"40"} gives "40% of %s". %d takes the only argument and
            // %% yields %. %s then finds no argument left, so it falls through and is copied as
            // written. A % at the very end is also copied.
            if ((Conversion == u's' || Conversion == u'd') && NextArg < AArgs.size()) {
                Result += AArgs[NextArg++];
                ++I;
                continue;
            }
        }
        Result += C;
    }
    return Result;
}
