#include "core/LanguageCode.h"

QString GetUserLanguage()
{
    return LanguageCode(QLocale::system());
}

QString LanguageCode(const QLocale& ALocale)
{
    const QLocale::Language Language = ALocale.language();
    // The "C" locale of a bare system is English as far as the user is concerned.
    if (Language == QLocale::C || Language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    const QString Code = QLocale::languageToCode(Language, QLocale::ISO639Part1);
    return Code.isEmpty() ? QLocale::languageToCode(Language) : Code;
}
