/*
 * Sends every message through one replaceable presenter. The free functions forward to whichever
 * presenter is installed. Until SetMessagePresenter installs another, a built-in presenter writes
 * each message to the standard error stream and declines all choices.
 */
#include "core/MessageDialogs.h"

#include <cstdio>

namespace {

class TStdErrPresenter final : public TMessagePresenter
{
public:
    bool Present(TMessageKind AKind, const QString& AText) override
    {
        // Indexed by the enum's value, so this order must follow TMessageKind's declaration order.
        static const char* const Names[] = {"Error", "Warning", "Information", "Confirmation"};
        std::fprintf(stderr, "%s: %s\n", Names[int(AKind)], qUtf8Printable(AText));
        // With no one to answer, a confirmation reads as No and every other kind as OK.
        return AKind != TMessageKind::Confirmation;
    }

    TSaveFailureAnswer AskAfterFailedSave(const QString& AText) override
    {
        std::fprintf(stderr, "Error: %s\n", qUtf8Printable(AText));
        // Nobody can answer, so nothing may be thrown away.
        return TSaveFailureAnswer::Cancel;
    }
};

TStdErrPresenter GStdErrPresenter;
// The pointer is kept but not owned, so an installed presenter must stay alive until it is
// replaced.
TMessagePresenter* GPresenter = &GStdErrPresenter;

} // namespace

void SetMessagePresenter(TMessagePresenter* APresenter)
{
    // A null argument falls back to the built-in presenter, so GPresenter is never null.
    GPresenter = APresenter ? APresenter : &GStdErrPresenter;
}

void ShowError(const QString& AText)
{
    GPresenter->Present(TMessageKind::Error, AText);
}

void ShowWarning(const QString& AText)
{
    GPresenter->Present(TMessageKind::Warning, AText);
}

void ShowInformation(const QString& AText)
{
    GPresenter->Present(TMessageKind::Information, AText);
}

bool Confirm(const QString& AText)
{
    return GPresenter->Present(TMessageKind::Confirmation, AText);
}

TSaveFailureAnswer AskAfterFailedSave(const QString& AText)
{
    return GPresenter->AskAfterFailedSave(AText);
}
