#pragma once

#include "core/MessageDialogs.h"

#include <QMessageBox>

#include <memory>

// Shows the program's messages as modal message boxes titled with the application name.
class TQtMessagePresenter final : public TMessagePresenter
{
public:
    bool Present(TMessageKind AKind, const QString& AText) override;
    TSaveFailureAnswer AskAfterFailedSave(const QString& AText) override;
    static std::unique_ptr<QMessageBox> MakeSaveFailureBox(const QString& AText, QWidget* AParent = nullptr);

    // The box for one kind of message, ready to run; kept apart so its make-up can be checked
    // without showing it.
    static std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind AKind, const QString& AText,
                                                       QWidget* AParent = nullptr);
};
