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

// Bytes that are not a file of the expected form: not well-formed, or holding something
// the reader cannot take. Readers raise no other error for bad content.
class EFormatError : public EError
{
public:
    using EError::EError;
};

// The text of any exception, for showing it to the user.
QString ExceptionText(const std::exception& E);
