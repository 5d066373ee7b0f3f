/*
 * Stores a user message as UTF-8 in the standard exception text and decodes it back for display.
 */
#include "core/Errors.h"

EError::EError(const QString& AMessage)
    : std::runtime_error(AMessage.toStdString())
{
}

QString EError::Message() const
{
    return QString::fromUtf8(what());
}

QString ExceptionText(const std::exception& E)
{
    return QString::fromUtf8(E.what());
}
