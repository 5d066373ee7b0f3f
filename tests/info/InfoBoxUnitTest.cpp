/*
 * Tests the contact mail link builder and the information dialog. ContactMailUrl is checked by
 * encoding a link, reading it back strictly as a mail program would, and requiring a single
 * Subject field whatever the subject or address contains. InfoBoxTest swaps the static
 * TInfoBoxForm::OpenUrl hook for a recorder in SetUp and puts it back in TearDown, so contact
 * clicks are collected in Opened rather than launched, while the Messages member collects the
 * credits. The layout, accessibility, resize and click tests build a TInfoBoxForm directly; the
 * last test goes through ShowInfoBox, which runs the dialog modally, and inspects it from a
 * zero-delay timer.
 */
#include "info/InfoBoxUnit.h"

#include "controls/ControlColor.h"
#include "controls/ImageView.h"
#include "info/VersieReleaseUnit.h"
#include "support/RecordingMessages.h"
#include "template/ReadInputTemplate.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <string>

namespace {

const QString Address = QStringLiteral("feedback@example.org");

// One subject case: Name becomes the test name suffix, and Subject is what goes into
// ContactMailUrl.
struct TSubjectCase {
    const char* Name;
    QString Subject;
    // What the mail program finds in the subject field.
    QString Expected;
};

class ContactMailUrlTest : public ::testing::TestWithParam<TSubjectCase> {};

TEST_P(ContactMailUrlTest, TheSubjectIsTheOnlyHeaderField)
{
    const TSubjectCase C = GetParam();
    // toEncoded gives the bytes handed to the mail program, so the checks below see the escaped
    // form rather than Qt's decoded view.
    const QByteArray Encoded = ContactMailUrl(Address, C.Subject).toEncoded();
    // Read back as the mail program reads the URL it is handed.
    const QUrl Url = QUrl::fromEncoded(Encoded, QUrl::StrictMode);

    // StrictMode rejects malformed percent escapes, so an invalid URL here means the encoded bytes
    // themselves are broken.
    ASSERT_TRUE(Url.isValid()) << Encoded.constData();
    EXPECT_EQ(Url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(Url.path(QUrl::FullyDecoded), Address);
    EXPECT_FALSE(Url.hasFragment()) << Encoded.constData();
    const QList<QPair<QString, QString>> Expected{{QStringLiteral("Subject"), C.Expected}};
    // Comparing the whole item list, not one value, catches any extra field such as body or cc
    // that leaked out of the subject.
    EXPECT_EQ(QUrlQuery(Url).queryItems(QUrl::FullyDecoded), Expected) << Encoded.constData();
    // The raw byte checks require one '?' and no '&', '#' or space, so each such character in the
    // subject must have been percent-encoded.
    EXPECT_EQ(Encoded.count('?'), 1) << Encoded.constData();
    EXPECT_FALSE(Encoded.contains('&') || Encoded.contains('#') || Encoded.contains(' ')) << Encoded.constData();
}

// Characters with meaning in a URL (&, ?, %, #, +, =) and non-ASCII text must come back unchanged,
// while line breaks, tabs and the Unicode line separator come back as spaces; "x\r\nBcc: ..."
// yields "x Bcc: ...", so CR LF becomes a single space, not two.
INSTANTIATE_TEST_SUITE_P(
    Subjects, ContactMailUrlTest,
    ::testing::Values(
        TSubjectCase{.Name = "Plain", .Subject = QStringLiteral("Tamsvik V02R08"), .Expected = QStringLiteral("Tamsvik V02R08")},
        TSubjectCase{.Name = "Empty", .Subject = QString(), .Expected = QString()},
        TSubjectCase{.Name = "Ampersand", .Subject = QStringLiteral("Q&A"), .Expected = QStringLiteral("Q&A")},
        TSubjectCase{.Name = "BodyInjection", .Subject = QStringLiteral("x&body=evil"), .Expected = QStringLiteral("x&body=evil")},
        TSubjectCase{.Name = "CcInjection", .Subject = QStringLiteral("a?cc=b@c"), .Expected = QStringLiteral("a?cc=b@c")},
        TSubjectCase{.Name = "Percent", .Subject = QStringLiteral("100% sure %41%0A"), .Expected = QStringLiteral("100% sure %41%0A")},
        TSubjectCase{.Name = "Hash", .Subject = QStringLiteral("issue #5"), .Expected = QStringLiteral("issue #5")},
        TSubjectCase{.Name = "PlusAndEquals", .Subject = QStringLiteral("a+b=c"), .Expected = QStringLiteral("a+b=c")},
        TSubjectCase{.Name = "NonAscii", .Subject = QStringLiteral("Évaluation – Ærø 日本 😀"), .Expected = QStringLiteral("Évaluation – Ærø 日本 😀")},
        TSubjectCase{.Name = "LineFeed", .Subject = QStringLiteral("line\nbreak"), .Expected = QStringLiteral("line break")},
        TSubjectCase{.Name = "HeaderInjection", .Subject = QStringLiteral("x\r\nBcc: evil@example.com"), .Expected = QStringLiteral("x Bcc: evil@example.com")},
        TSubjectCase{.Name = "TabAndUnicodeLineSeparator", .Subject = QStringLiteral("a\tb\u2028c"), .Expected = QStringLiteral("a b c")}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The address goes into the path: '+', '?' and '#' in it must be escaped so the path decodes to
// the address as given and Subject stays the only query field.
TEST(ContactAddressTest, AnAddressCannotAddFieldsEither)
{
    for (const QString& Hostile : {QStringLiteral("team+qova@example.org"), QStringLiteral("x?cc=evil@example.com#y")}) {
        const QUrl Url = QUrl::fromEncoded(ContactMailUrl(Hostile, QStringLiteral("s")).toEncoded(), QUrl::StrictMode);
        EXPECT_EQ(Url.path(QUrl::FullyDecoded), Hostile);
        EXPECT_FALSE(Url.hasFragment());
        EXPECT_EQ(QUrlQuery(Url).queryItems(QUrl::FullyDecoded),
                  (QList<QPair<QString, QString>>{{QStringLiteral("Subject"), QStringLiteral("s")}}));
    }
}

// Returns the name a screen reader announces, or an empty string when Qt has no accessible
// interface for the widget, so a missing interface fails the non-empty checks.
QString AccessibleName(QWidget* AWidget)
{
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(AWidget);
    return Interface ? Interface->text(QAccessible::Name) : QString();
}

// A dialog whose contact button and credits are recorded instead of shown.
class InfoBoxTest : public ::testing::Test
{
protected:
    // Replaces the static OpenUrl hook with one that records each URL and reports success, so the
    // dialog behaves as if a mail program opened it.
    void SetUp() override
    {
        FSavedOpenUrl = TInfoBoxForm::OpenUrl;
        TInfoBoxForm::OpenUrl = [this](const QUrl& AUrl) {
            Opened << AUrl;
            return true;
        };
    }
    // The hook is static and shared by every dialog, so it must be restored or later tests would
    // keep writing into a destroyed fixture's list.
    void TearDown() override { TInfoBoxForm::OpenUrl = FSavedOpenUrl; }

    // Finds a child by object name; a missing control is reported as a non-fatal failure and
    // nullptr is returned, so callers guard with ASSERT or an if before using it.
    template <class T>
    static T* Control(QWidget* ABox, const char* AName)
    {
        T* Found = ABox->findChild<T*>(QLatin1String(AName));
        EXPECT_NE(Found, nullptr) << AName;
        return Found;
    }

    TRecordingMessages Messages;
    QList<QUrl> Opened;

private:
    // The hook that was active before SetUp.
    TInfoBoxForm::TOpenUrlHook FSavedOpenUrl;
};

TEST_F(InfoBoxTest, HasTheDesignedLayoutAndAFixedBorder)
{
    TInfoBoxForm Box;
    Box.show();
    EXPECT_EQ(Box.size(), QSize(561, 507));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(Box.minimumSize(), Box.maximumSize());
    EXPECT_FALSE(Box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Box.font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(Box.font().pointSize(), 9);

    auto* Memo = Control<QPlainTextEdit>(&Box, "CopyrightMemo");
    auto* Image = Control<TImageView>(&Box, "CopyrightImage");
    auto* Panel = Control<QFrame>(&Box, "ContactPanel");
    auto* Button = Control<QToolButton>(&Box, "ContactSpeedButton");
    ASSERT_TRUE(Memo && Image && Panel && Button);
    EXPECT_EQ(Memo->geometry(), QRect(8, 8, 529, 267));
    EXPECT_TRUE(Memo->isReadOnly());
    // The memo starts empty; text arrives only through SetInfoText.
    EXPECT_TRUE(Memo->toPlainText().isEmpty());
    // Centred at once: (561 - 398) / 2.
    EXPECT_EQ(Image->geometry(), QRect(81, 281, 398, 153));
    EXPECT_FALSE(Image->Picture().isNull());
    EXPECT_EQ(Panel->geometry(), QRect(8, 440, 529, 64));
    // The button covers the panel's whole client area, so a click anywhere on the panel reaches
    // it.
    EXPECT_EQ(Button->geometry(), Panel->rect());
    EXPECT_TRUE(Button->autoRaise());
    EXPECT_EQ(Button->text(), QStringLiteral("Contact"));
    EXPECT_EQ(Button->font().family(), QStringLiteral("Calibri"));
    EXPECT_EQ(Button->font().pointSize(), 30);
    EXPECT_TRUE(Button->font().bold());
}

TEST_F(InfoBoxTest, EveryControlHasAnAccessibleName)
{
    TInfoBoxForm Box;
    // In Qt button text a doubled ampersand stands for one literal ampersand rather than a
    // mnemonic marker.
    Box.SetContactText(QStringLiteral("Contact && Feedback"));
    EXPECT_FALSE(AccessibleName(&Box).isEmpty());
    for (const char* Name : {"CopyrightMemo", "CopyrightImage", "ContactPanel", "ContactSpeedButton"})
        EXPECT_FALSE(AccessibleName(Control<QWidget>(&Box, Name)).isEmpty()) << Name;
    // A screen reader reads the button as it shows, with one ampersand.
    EXPECT_EQ(AccessibleName(Control<QToolButton>(&Box, "ContactSpeedButton")), QStringLiteral("Contact & Feedback"));
}

struct TResizeCase {
    const char* Name;
    QSize ClientSize;
};

// Reuses the hook swapping of InfoBoxTest, adding one client size per case.
class InfoBoxResizeTest : public InfoBoxTest, public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(InfoBoxResizeTest, ThePictureStaysCentredAboveTheButton)
{
    TInfoBoxForm Box;
    Box.show();
    // Another screen scaling gives the fixed dialog another client size.
    Box.setFixedSize(GetParam().ClientSize);
    auto* Image = Control<TImageView>(&Box, "CopyrightImage");
    auto* Panel = Control<QFrame>(&Box, "ContactPanel");
    ASSERT_TRUE(Image && Panel);
    const int Width = GetParam().ClientSize.width();
    const int Height = GetParam().ClientSize.height();
    EXPECT_EQ(Image->size(), QSize(398, 153));
    // Integer division rounds down: width 480 gives (480 - 398) / 2 = 41, width 702 gives 152.
    EXPECT_EQ(Image->x(), (Width - 398) / 2);
    // The distances to the bottom stay as designed.
    EXPECT_EQ(Height - Image->geometry().bottom() - 1, 507 - 434);
    // The panel keeps its designed margins of 8 on the left and 24 on the right.
    EXPECT_EQ(Panel->geometry(), QRect(8, Height - 3 - 64, Width - 8 - 24, 64));
}

INSTANTIATE_TEST_SUITE_P(Sizes, InfoBoxResizeTest,
                         ::testing::Values(TResizeCase{.Name = "Larger", .ClientSize = QSize(702, 634)},
                                           TResizeCase{.Name = "Smaller", .ClientSize = QSize(480, 450)},
                                           TResizeCase{.Name = "OddWidth", .ClientSize = QSize(600, 507)}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(InfoBoxTest, ClickingThePictureShowsTheCreditsAndNothingElse)
{
    TInfoBoxForm Box;
    Box.SetTitle(QStringLiteral("Title"));
    Box.SetInfoText(QStringLiteral("Text"));
    Box.show();
    auto* Image = Control<TImageView>(&Box, "CopyrightImage");
    ASSERT_NE(Image, nullptr);

    // A left click on the picture must produce exactly one information message of two lines,
    // Design and Realisation, each crediting the team.
    QTest::mouseClick(Image, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Information);
    const QStringList Lines = Messages.Messages[0].Text.split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), 2) << qPrintable(Messages.Messages[0].Text);
    EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("Design")));
    EXPECT_TRUE(Lines[1].startsWith(QStringLiteral("Realisation")));
    for (const QString& Line : Lines)
        EXPECT_TRUE(Line.endsWith(QStringLiteral("The QOVA-tool team"))) << qPrintable(Line);

    // The click must leave the title, the memo and the dialog untouched and open no link.
    EXPECT_EQ(Box.windowTitle(), QStringLiteral("Title"));
    EXPECT_EQ(Control<QPlainTextEdit>(&Box, "CopyrightMemo")->toPlainText(), QStringLiteral("Text"));
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Box.isVisible());

    // A right click is no click; the keyboard reaches the credits as well.
    QTest::mouseClick(Image, Qt::RightButton);
    EXPECT_EQ(Messages.Messages.size(), 1);
    Image->setFocus();
    // Space on the focused picture counts as a click, raising the message count from 1 to 2.
    QTest::keyClick(Image, Qt::Key_Space);
    EXPECT_EQ(Messages.Messages.size(), 2);
}

TEST_F(InfoBoxTest, TheInfoCommandShowsTheTemplateAndTheVersion)
{
    TQOVAObject Template;
    // An ampersand in the template stays literal in the memo, since the memo holds plain text.
    Template.InfoText = {QStringLiteral("First line"), QStringLiteral("Second & line"), QStringLiteral("Third line")};
    const TInfoBoxColors Colors{.QAColor = RGBToTColor(250, 240, 200),
                                .QOVAColor = RGBToTColor(200, 220, 250),
                                .ButtonColor = RGBToTColor(120, 200, 120)};
    const QString Version = GetVersionText();
    // \A and \z anchor the whole string: V, at least two digits, R, at least two digits, and an
    // optional dot with a release number, e.g. V02R08 or V02R08.3.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("\\AV\\d{2,}R\\d{2,}(\\.\\d+)?\\z")).match(Version).hasMatch())
        << qPrintable(Version);

    // QPointer turns null when the dialog is deleted, which lets the check after ShowInfoBox tell
    // whether it was freed.
    QPointer<TInfoBoxForm> Shown;
    // ShowInfoBox does not return while the modal dialog is open, so the checks run from a
    // zero-delay timer that fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget* Widget : QApplication::topLevelWidgets())
            if (auto* Box = qobject_cast<TInfoBoxForm*>(Widget))
                Shown = Box;
        if (!Shown) {
            ADD_FAILURE() << "no information dialog shown";
            return;
        }
        EXPECT_TRUE(Shown->isModal());
        EXPECT_EQ(Shown->parent(), nullptr);
        EXPECT_EQ(Shown->windowTitle(), QStringLiteral("QOVA-tool ") + Version);

        auto* Memo = Control<QPlainTextEdit>(Shown, "CopyrightMemo");
        auto* Panel = Control<QFrame>(Shown, "ContactPanel");
        auto* Button = Control<QToolButton>(Shown, "ContactSpeedButton");
        // Control has already reported any missing child; the if keeps the lambda from
        // dereferencing nullptr.
        if (Memo && Panel && Button) {
            EXPECT_EQ(Memo->toPlainText(), QStringLiteral("First line\nSecond & line\nThird line"));
            EXPECT_EQ(Memo->document()->blockCount(), 3);
            // The raw button text keeps the doubled ampersand; only the displayed and accessible
            // text show one.
            EXPECT_EQ(Button->text(), QStringLiteral("Contact && Feedback"));
            EXPECT_EQ(ControlColor(Memo), Colors.QAColor);
            EXPECT_EQ(ControlColor(Shown), Colors.QOVAColor);
            EXPECT_EQ(ControlColor(Panel), Colors.ButtonColor);

            // Clicking the contact button goes through the recording hook and must not close the
            // dialog.
            QTest::mouseClick(Button, Qt::LeftButton);
            EXPECT_EQ(Opened.size(), 1);
            EXPECT_TRUE(Shown->isVisible());
        }
        // reject() ends the modal loop, so ShowInfoBox returns and the test continues.
        Shown->reject();
    });
    ShowInfoBox(Template, Colors);

    EXPECT_TRUE(Shown.isNull()) << "the dialog is freed when it closes";
    // The URL recorded while the dialog was open is checked after it is gone; its subject joins a
    // fixed word with the same version text as the title.
    ASSERT_EQ(Opened.size(), 1);
    const QUrl& Url = Opened[0];
    EXPECT_EQ(Url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(Url.path(QUrl::FullyDecoded), ContactAddress());
    EXPECT_EQ(QUrlQuery(Url).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
              QStringLiteral("Tamsvik ") + Version);
}

} // namespace
