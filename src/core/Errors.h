#pragma once

#include <QString>
#include <stdexcept>

// An error whose text is meant for the user; what() holds it in UTF-8.
class EError : public std::runtime_error
{
public:
    explicit EError(const QString& AMessage);
    QString Message() const;
};

// The text of any exception, for showing it to the user.
QString ExceptionText(const std::exception& E);
