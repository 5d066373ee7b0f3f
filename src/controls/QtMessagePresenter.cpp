/*
 * Shows program messages and save-failure questions as modal QMessageBoxes. The Make functions
 * build a box with plain-text content, an icon and buttons for the kind. Present and
 * AskAfterFailedSave parent the box to the active modal widget or window. They run it with exec
 * while an arrow cursor covers any busy cursor, then turn the pressed button into the answer.
 */
#include "controls/QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// While a box is up the user must see a pointer, even when the program shows a busy cursor;
// the busy cursor comes back when the box closes.
class TNormalCursor
{
public:
    // Pushes an arrow only when an override cursor is already active, so the destructor pops
    // exactly what was pushed and leaves the cursor stack as it found it.
    TNormalCursor()
        : FPushed(QGuiApplication::overrideCursor() != nullptr)
    {
        if (FPushed)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TNormalCursor()
    {
        if (FPushed)
            QGuiApplication::restoreOverrideCursor();
    }
    TNormalCursor(const TNormalCursor&) = delete;
    TNormalCursor& operator=(const TNormalCursor&) = delete;

private:
    bool FPushed;
};

} // namespace

std::unique_ptr<QMessageBox> TQtMessagePresenter::MakeMessageBox(TMessageKind AKind, const QString& AText,
                                                                 QWidget* AParent)
{
    auto Box = std::make_unique<QMessageBox>(AParent);
    Box->setWindowTitle(QCoreApplication::applicationName());
    // Texts come from template files and file names; never read them as markup.
    Box->setTextFormat(Qt::PlainText);
    Box->setText(AText);
    switch (AKind) {
    case TMessageKind::Error:
        Box->setIcon(QMessageBox::Critical);
        Box->setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Warning:
        Box->setIcon(QMessageBox::Warning);
        Box->setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Information:
        Box->setIcon(QMessageBox::Information);
        Box->setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageKind::Confirmation:
        Box->setIcon(QMessageBox::Question);
        Box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        Box->setDefaultButton(QMessageBox::Yes);
        // Escape or closing the box must never count as consent.
        Box->setEscapeButton(QMessageBox::No);
        break;
    }
    return Box;
}

std::unique_ptr<QMessageBox> TQtMessagePresenter::MakeSaveFailureBox(const QString& AText, QWidget* AParent)
{
    auto Box = MakeMessageBox(TMessageKind::Error, AText, AParent);
    Box->setStandardButtons(QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel);
    // Only the caption changes; the Discard role still decides the answer.
    Box->button(QMessageBox::Discard)->setText(QStringLiteral("Close without saving"));
    Box->setDefaultButton(QMessageBox::Retry);
    // Escape keeps the window and everything in it.
    Box->setEscapeButton(QMessageBox::Cancel);
    return Box;
}

namespace {

QWidget* MessageParent()
{
    // A modal dialog comes first, so the box stacks over it and not behind it; with neither a
    // modal dialog nor an active window, the box has no parent.
    QWidget* Parent = QApplication::activeModalWidget();
    return Parent ? Parent : QApplication::activeWindow();
}

} // namespace

TSaveFailureAnswer TQtMessagePresenter::AskAfterFailedSave(const QString& AText)
{
    const std::unique_ptr<QMessageBox> Box = MakeSaveFailureBox(AText, MessageParent());
    const TNormalCursor Cursor;
    // Cancel, the escape button, also covers Escape and closing the window, and any other result
    // falls to Cancel too.
    switch (Box->exec()) {
    case QMessageBox::Retry: return TSaveFailureAnswer::Retry;
    case QMessageBox::Discard: return TSaveFailureAnswer::CloseWithoutSaving;
    default: return TSaveFailureAnswer::Cancel;
    }
}

bool TQtMessagePresenter::Present(TMessageKind AKind, const QString& AText)
{
    const std::unique_ptr<QMessageBox> Box = MakeMessageBox(AKind, AText, MessageParent());
    const TNormalCursor Cursor;
    const int Answer = Box->exec();
    // Only confirmations return a choice, and Escape or closing gives No, hence false; every other
    // kind returns true whatever was pressed.
    if (AKind == TMessageKind::Confirmation)
        return Answer == QMessageBox::Yes;
    return true;
}
