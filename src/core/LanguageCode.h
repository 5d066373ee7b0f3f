#pragma once

#include <QLocale>
#include <QString>

// ISO 639 code of the user's locale language, for example "en".
QString GetUserLanguage();
// The same for any locale.
QString LanguageCode(const QLocale& ALocale);
