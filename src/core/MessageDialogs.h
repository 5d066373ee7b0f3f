#pragma once

#include <QString>

// The four kinds of message the program shows, each with its fixed buttons:
// error, warning and information with OK, confirmation with Yes and No.
enum class TMessageKind { Error, Warning, Information, Confirmation };

// What the user wants when the results could not be saved on closing.
enum class TSaveFailureAnswer { Retry, CloseWithoutSaving, Cancel };

// Where messages go. The program installs one that shows modal boxes; tests install
// one that records the messages and answers confirmations.
class TMessagePresenter
{
public:
    virtual ~TMessagePresenter() = default;
    // Returns true when the user answered Yes (confirmations) or OK (the others).
    virtual bool Present(TMessageKind AKind, const QString& AText) = 0;
    // An error with three ways on: try again, close without saving, or keep working.
    virtual TSaveFailureAnswer AskAfterFailedSave(const QString& AText) = 0;
};

// Installs the presenter for all later messages; nullptr restores the default, which
// writes to the standard error stream and answers No.
void SetMessagePresenter(TMessagePresenter* APresenter);

void ShowError(const QString& AText);
void ShowWarning(const QString& AText);
void ShowInformation(const QString& AText);
// True only when the user answers Yes.
bool Confirm(const QString& AText);
TSaveFailureAnswer AskAfterFailedSave(const QString& AText);
