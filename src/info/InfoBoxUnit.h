#pragma once

#include "core/TColor.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QFrame;
class QPlainTextEdit;
class QToolButton;
class TImageView;
class TQOVAObject;

// The information dialog: the template's information text, a picture that shows the credits
// when clicked, and a large button that starts an e-mail to the contact address.
class TInfoBoxForm : public QDialog
{
    Q_OBJECT

public:
    // Hands a URL to the desktop, which opens the user's mail program for a mailto address.
    // Tests replace it to see the URL without opening anything.
    using TOpenUrlHook = std::function<bool(const QUrl& AUrl)>;
    static TOpenUrlHook OpenUrl;

    static constexpr QSize DesignClientSize{561, 507};

    explicit TInfoBoxForm(QWidget* AParent = nullptr);

    void SetTitle(const QString& AValue);
    // Replaces the whole information text.
    void SetInfoText(const QString& AValue);
    // A doubled ampersand shows as one.
    void SetContactText(const QString& AValue);
    void SetEmailSubject(const QString& AValue);
    void SetQAColor(TColor AValue);
    void SetQOVAColor(TColor AValue);
    void SetButtonColor(TColor AValue);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FormResize();
    void CopyrightImageClick();
    void ContactSpeedButtonClick();

    QPlainTextEdit* FCopyrightMemo;
    TImageView* FCopyrightImage;
    QFrame* FContactPanel;
    QToolButton* FContactSpeedButton;
    QString FEmailSubject;
};

// The colours of the result file that the dialog wears.
struct TInfoBoxColors {
    TColor QAColor = 0;
    TColor QOVAColor = 0;
    TColor ButtonColor = 0;
};

// The Info command: shows the dialog for the template's texts and the program's version,
// modally, and frees it when it closes.
void ShowInfoBox(const TQOVAObject& ATemplate, const TInfoBoxColors& AColors);

// A mailto URL to AAddress whose only header field is the subject ASubject. Every character
// that could end the subject or start another field is percent-encoded, and line breaks
// become blanks: a subject is one line.
QUrl ContactMailUrl(const QString& AAddress, const QString& ASubject);

// The contact address this installation was built with.
QString ContactAddress();
