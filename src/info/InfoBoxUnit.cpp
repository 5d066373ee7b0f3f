/*
 * Builds and runs the information dialog. The constructor lays out a read-only memo, a drawn
 * credits picture and a contact panel at fixed design rectangles. ShowInfoBox fills the texts and
 * colours through the setters and then runs the dialog modally. Activating the picture reaches the
 * dialog through its event filter and shows the credits text. The contact button builds a mailto
 * URL from the stored subject and hands it to the replaceable OpenUrl hook.
 */
#include "info/InfoBoxUnit.h"

#include "controls/Anchors.h"
#include "controls/ControlColor.h"
#include "controls/Fonts.h"
#include "controls/ImageView.h"
#include "core/MessageDialogs.h"
#include "info/VersieReleaseUnit.h"
#include "template/ReadInputTemplate.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QtMath>

#include <memory>

// The default hook returns whatever the desktop reports; ContactSpeedButtonClick ignores that
// result.
TInfoBoxForm::TOpenUrlHook TInfoBoxForm::OpenUrl = [](const QUrl& AUrl) {
    return QDesktopServices::openUrl(AUrl);
};

namespace {

const QString SegoeUI = QStringLiteral("Segoe UI");
const QString Calibri = QStringLiteral("Calibri");
const QString ProgramName = QStringLiteral("QOVA-tool");
const QString TeamName = QStringLiteral("The QOVA-tool team");

// Client coordinates in the 561 by 507 design size. The picture starts at x 64, but FormResize
// moves it to (561 - 398) / 2 = 81. The panel ends at y 504, 3 pixels above the bottom edge.
constexpr QRect DesignMemoBounds{8, 8, 529, 267};
constexpr QRect DesignImageBounds{64, 281, 398, 153};
constexpr QRect DesignPanelBounds{8, 440, 529, 64};

QString CreditsText()
{
    // The same text serves as the picture's accessible description and as the message that
    // activating the picture shows.
    return QStringLiteral("Design: ") + TeamName + QLatin1Char('\n') + QStringLiteral("Realisation: ") + TeamName;
}

// A small radar chart: the program's own emblem.
void DrawEmblem(QPainter& APainter, QPointF ACentre, qreal ARadius)
{
    // Each of the Spokes indexes has an entry in Scores, so both lists must keep the same length
    // of eight.
    constexpr int Spokes = 8;
    constexpr int Rings = 4;
    const QList<qreal> Scores{0.75, 1.0, 0.5, 0.75, 1.0, 0.5, 0.75, 0.25};
    auto Spoke = [&](int AIndex, qreal AFraction) {
        // The angle starts at -π/2, so index 0 points straight up on screen (y grows downward),
        // and the indexes go clockwise. Index 2 has angle 0: with fraction 0.5 it gives ACentre
        // plus (ARadius / 2, 0).
        const qreal Angle = -M_PI / 2 + 2 * M_PI * AIndex / Spokes;
        return ACentre + QPointF(qCos(Angle), qSin(Angle)) * ARadius * AFraction;
    };

    APainter.setPen(QPen(QColor(150, 160, 180), 1));
    APainter.setBrush(Qt::NoBrush);
    // The ring radii are a quarter, a half, three quarters and all of ARadius.
    for (int Ring = 1; Ring <= Rings; ++Ring)
        APainter.drawEllipse(ACentre, ARadius * Ring / Rings, ARadius * Ring / Rings);
    for (int Index = 0; Index < Spokes; ++Index)
        APainter.drawLine(ACentre, Spoke(Index, 1.0));

    QPolygonF Line;
    for (int Index = 0; Index < Spokes; ++Index)
        Line << Spoke(Index, Scores[Index]);
    APainter.setPen(QPen(QColor(20, 90, 170), 2));
    APainter.setBrush(QColor(20, 90, 170, 60));
    // drawPolygon closes the line from the eighth point back to the first, and fills it with the
    // translucent brush.
    APainter.drawPolygon(Line);
}

// The credits picture, drawn here so that it carries nothing but our own work.
QImage CreditsPicture()
{
    // fillRect covers every pixel, so the picture's initial contents never show.
    QImage Picture(DesignImageBounds.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient Background(0, 0, 0, Picture.height());
    Background.setColorAt(0, QColor(250, 251, 253));
    Background.setColorAt(1, QColor(222, 230, 242));
    Painter.fillRect(Picture.rect(), Background);

    // The picture is 153 pixels high, so the emblem has radius 153 / 2 - 12 = 64.5 around (76.5,
    // 76.5), leaving a 12 pixel margin.
    const qreal Radius = Picture.height() / 2.0 - 12;
    DrawEmblem(Painter, QPointF(Picture.height() / 2.0, Picture.height() / 2.0), Radius);

    // The text column starts where the square emblem area ends (x 153) and is 398 - 153 - 8 = 237
    // pixels wide.
    const QRect TextArea(Picture.height(), 0, Picture.width() - Picture.height() - 8, Picture.height());
    Painter.setPen(QColor(20, 50, 100));
    Painter.setFont(DesignFont(SegoeUI, 26, true));
    // The program name sits on the bottom of the upper half (height 153 - 76), and the team name
    // starts 6 pixels below the middle.
    Painter.drawText(TextArea.adjusted(0, 0, 0, -Picture.height() / 2), Qt::AlignHCenter | Qt::AlignBottom, ProgramName);
    Painter.setFont(DesignFont(SegoeUI, 11));
    Painter.drawText(TextArea.adjusted(0, Picture.height() / 2 + 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, TeamName);
    return Picture;
}

// A subject is a single header line: a line break or other control character inside it
// could start a header field of its own in some mail programs.
QString OneLine(const QString& AText)
{
    // The pattern is compiled once. The plus makes a run of breaks collapse into one blank, so
    // "a\r\nb" becomes "a b".
    static const QRegularExpression Breaks(QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]+"));
    // The copy is needed because replace changes its string in place and AText is const.
    return QString(AText).replace(Breaks, QStringLiteral(" "));
}

// A left release, not a press, counts, so one click activates once. Space, Return and Enter serve
// a keyboard user, because the picture takes focus. Every other event passes on.
bool IsActivation(const QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonRelease)
        return static_cast<const QMouseEvent*>(AEvent)->button() == Qt::LeftButton;
    if (AEvent->type() == QEvent::KeyPress) {
        const int Key = static_cast<const QKeyEvent*>(AEvent)->key();
        return Key == Qt::Key_Space || Key == Qt::Key_Return || Key == Qt::Key_Enter;
    }
    return false;
}

} // namespace

// CustomizeWindowHint together with only title, system menu and close hints leaves out the
// minimise and maximise buttons.
TInfoBoxForm::TInfoBoxForm(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("InfoBoxForm"));
    setWindowTitle(QStringLiteral("InfoBoxForm"));
    setFont(DesignFont(SegoeUI, 9));
    setAutoFillBackground(true);

    FCopyrightMemo = new QPlainTextEdit(this);
    FCopyrightMemo->setObjectName(QStringLiteral("CopyrightMemo"));
    FCopyrightMemo->setAccessibleName(QStringLiteral("Information"));
    FCopyrightMemo->setReadOnly(true);
    // Read-only, yet a keyboard user can still move through the text and copy from it.
    FCopyrightMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FCopyrightMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FCopyrightMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FCopyrightMemo->setGeometry(DesignMemoBounds);
    SetAnchors(FCopyrightMemo, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom, DesignClientSize);

    // The picture keeps its size; FormResize keeps it centred and the anchor keeps its
    // distance to the bottom.
    FCopyrightImage = new TImageView(this);
    FCopyrightImage->setObjectName(QStringLiteral("CopyrightImage"));
    FCopyrightImage->setAccessibleName(QStringLiteral("Credits"));
    FCopyrightImage->setAccessibleDescription(CreditsText());
    FCopyrightImage->setCursor(Qt::PointingHandCursor);
    FCopyrightImage->setFocusPolicy(Qt::StrongFocus);
    FCopyrightImage->setGeometry(DesignImageBounds);
    FCopyrightImage->SetPicture(CreditsPicture());
    FCopyrightImage->installEventFilter(this);
    SetAnchors(FCopyrightImage, TAnchor::Bottom, DesignClientSize);

    FContactPanel = new QFrame(this);
    FContactPanel->setObjectName(QStringLiteral("ContactPanel"));
    FContactPanel->setAccessibleName(QStringLiteral("Contact"));
    FContactPanel->setFrameShape(QFrame::NoFrame);
    FContactPanel->setAutoFillBackground(true);
    FContactPanel->setGeometry(DesignPanelBounds);
    SetAnchors(FContactPanel, TAnchor::Left | TAnchor::Right | TAnchor::Bottom, DesignClientSize);

    // Flat, so the panel's colour shows through.
    FContactSpeedButton = new QToolButton(FContactPanel);
    FContactSpeedButton->setObjectName(QStringLiteral("ContactSpeedButton"));
    FContactSpeedButton->setText(QStringLiteral("Contact"));
    FContactSpeedButton->setAutoRaise(true);
    FContactSpeedButton->setFocusPolicy(Qt::StrongFocus);
    FContactSpeedButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FContactSpeedButton->setFont(DesignFont(Calibri, 30, true));
    // The Ignored policy makes the layout stretch the button over the whole panel, whatever size
    // the 30 point text asks for.
    FContactSpeedButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* PanelLayout = new QHBoxLayout(FContactPanel);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    PanelLayout->addWidget(FContactSpeedButton);
    connect(FContactSpeedButton, &QToolButton::clicked, this, &TInfoBoxForm::ContactSpeedButtonClick);

    // A fixed dialog border: the user can neither resize, minimise nor maximise it.
    setFixedSize(DesignClientSize);
    // Keyboard focus starts on the contact button rather than on the memo.
    FContactSpeedButton->setFocus();
}

void TInfoBoxForm::SetTitle(const QString& AValue)
{
    setWindowTitle(AValue);
}

void TInfoBoxForm::SetInfoText(const QString& AValue)
{
    FCopyrightMemo->setPlainText(AValue);
}

void TInfoBoxForm::SetContactText(const QString& AValue)
{
    FContactSpeedButton->setText(AValue);
}

void TInfoBoxForm::SetEmailSubject(const QString& AValue)
{
    FEmailSubject = AValue;
}

void TInfoBoxForm::SetQAColor(TColor AValue)
{
    SetControlColor(FCopyrightMemo, AValue);
}

void TInfoBoxForm::SetQOVAColor(TColor AValue)
{
    SetControlColor(this, AValue);
}

void TInfoBoxForm::SetButtonColor(TColor AValue)
{
    SetControlColor(FContactPanel, AValue);
}

void TInfoBoxForm::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    // The base class handles the event first; then the picture is recentred on the new width.
    FormResize();
}

bool TInfoBoxForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FCopyrightImage && IsActivation(AEvent)) {
        CopyrightImageClick();
        // Returning true consumes the event, so the image view itself never sees an activation.
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TInfoBoxForm::FormResize()
{
    // The picture is centred horizontally and keeps its y. With width 561 and picture width 398, x
    // = 81.
    FCopyrightImage->move((width() - FCopyrightImage->width()) / 2, FCopyrightImage->y());
}

void TInfoBoxForm::CopyrightImageClick()
{
    ShowInformation(CreditsText());
}

void TInfoBoxForm::ContactSpeedButtonClick()
{
    // Without a mail program nothing opens; the dialog stays as it is.
    OpenUrl(ContactMailUrl(ContactAddress(), FEmailSubject));
}

void ShowInfoBox(const TQOVAObject& ATemplate, const TInfoBoxColors& AColors)
{
    // The version is read once and then used in both the title and the mail subject, for example
    // "Title V02R08".
    const QString Version = GetVersionText();
    // Without an owner, and centred on the screen rather than on the main window.
    auto Box = std::make_unique<TInfoBoxForm>();
    Box->SetQAColor(AColors.QAColor);
    Box->SetQOVAColor(AColors.QOVAColor);
    Box->SetTitle(ATemplate.Title + QLatin1Char(' ') + Version);
    Box->SetEmailSubject(ATemplate.EmailSubject + QLatin1Char(' ') + Version);
    // One line of the memo per line of the text, and no empty line after the last.
    Box->SetInfoText(ATemplate.InfoText.join(QLatin1Char('\n')));
    Box->SetContactText(ATemplate.ContactFeedback);
    Box->SetButtonColor(AColors.ButtonColor);
    // activeWindow can be null; then the box's own screen is used. If that is also null, the box
    // is not moved.
    const QWidget* MainWindow = QApplication::activeWindow();
    if (const QScreen* Screen = MainWindow ? MainWindow->screen() : Box->screen())
        Box->move(Screen->availableGeometry().center() - Box->rect().center());
    Box->exec();
}

QUrl ContactMailUrl(const QString& AAddress, const QString& ASubject)
{
    // Only "@" is left unencoded in the address. In the subject, every character except letters,
    // digits, "-", ".", "_" and "~" is encoded, so "Info & help" becomes "Info%20%26%20help" and
    // cannot end the subject or start another field.
    const QByteArray Encoded = "mailto:" + QUrl::toPercentEncoding(AAddress, "@") + "?Subject="
                               + QUrl::toPercentEncoding(OneLine(ASubject));
    // In strict mode a parse error gives an invalid URL instead of a corrected one.
    return QUrl::fromEncoded(Encoded, QUrl::StrictMode);
}

QString ContactAddress()
{
    // QStringLiteral needs a literal, so QOVA_CONTACT_ADDRESS must be defined as a string literal
    // when building.
    return QStringLiteral(QOVA_CONTACT_ADDRESS);
}
