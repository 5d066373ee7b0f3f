#pragma once

#include <QString>
#include <QStringList>

// Fills the %s and %d of a template text in order with the arguments; %% gives one %.
// Any other % sequence, or a placeholder without argument, stays as written, so that a
// template with a stray % still shows its text.
QString FormatText(const QString& AFormat, const QStringList& AArgs);
