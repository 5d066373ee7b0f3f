/*
 * Tests the Qt message presenter in two parts: the boxes MakeMessageBox builds for each message
 * kind, and Present, which shows a box, waits for the answer and returns it as a bool. Present
 * blocks, so the answer is given from a timer that looks for a visible message box while the call
 * is running. A fixture sets a fixed application name for every test and restores the old one
 * afterwards.
 */
#include "controls/QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

class QtMessagePresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOldName = QCoreApplication::applicationName();
        // The box title is compared to this name.
        QCoreApplication::setApplicationName(QStringLiteral("QOVA-tool"));
    }
    void TearDown() override { QCoreApplication::setApplicationName(FOldName); }

private:
    QString FOldName;
};

struct TBoxCase {
    TMessageKind Kind;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
};

void PrintTo(const TBoxCase& ACase, std::ostream* AOut)
{
    *AOut << "kind " << int(ACase.Kind);
}

// Runs under the same fixture, so the title check sees the fixed application name.
class MessageBoxMakeUpTest : public QtMessagePresenterTest, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(MessageBoxMakeUpTest, HasTheIconAndButtonsOfItsKind)
{
    const TBoxCase& Case = GetParam();
    const auto Box = TQtMessagePresenter::MakeMessageBox(Case.Kind, QStringLiteral("a <b>c</b> & d"));
    EXPECT_EQ(Box->windowTitle(), QStringLiteral("QOVA-tool"));
    EXPECT_EQ(Box->icon(), Case.Icon);
    EXPECT_EQ(Box->standardButtons(), Case.Buttons);
    // Template texts are shown as written, never as markup.
    EXPECT_EQ(Box->textFormat(), Qt::PlainText);
    EXPECT_EQ(Box->text(), QStringLiteral("a <b>c</b> & d"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxMakeUpTest,
    ::testing::Values(
        TBoxCase{TMessageKind::Error, QMessageBox::Critical, QMessageBox::Ok},
        TBoxCase{TMessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok},
        TBoxCase{TMessageKind::Information, QMessageBox::Information, QMessageBox::Ok},
        TBoxCase{TMessageKind::Confirmation, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No}));

TEST_F(QtMessagePresenterTest, ConfirmationDefaultsToYesAndEscapesToNo)
{
    const auto Box = TQtMessagePresenter::MakeMessageBox(TMessageKind::Confirmation, QStringLiteral("Sure?"));
    EXPECT_EQ(Box->defaultButton(), Box->button(QMessageBox::Yes));
    EXPECT_EQ(Box->escapeButton(), Box->button(QMessageBox::No));
}

// Answers the box once it is up, remembering the cursor the user saw meanwhile.
struct TAnswer {
    std::function<void(QMessageBox*)> Act;
    bool Answered = false;
    // Stays BlankCursor when no override cursor is set at the moment the box is seen.
    Qt::CursorShape CursorWhileShown = Qt::BlankCursor;
};

// Looks for a visible message box every 10 ms on a fresh single-shot timer, up to 200 retries
// after the first. The timer fires while Present waits, and the box is answered on the first pass
// that finds it.
void AnswerWhenShown(TAnswer* AAnswer, int ATriesLeft = 200)
{
    QTimer::singleShot(10, [AAnswer, ATriesLeft] {
        for (QWidget* Widget : QApplication::topLevelWidgets()) {
            auto* Box = qobject_cast<QMessageBox*>(Widget);
            if (Box && Box->isVisible()) {
                const QCursor* Cursor = QGuiApplication::overrideCursor();
                AAnswer->CursorWhileShown = Cursor ? Cursor->shape() : Qt::BlankCursor;
                AAnswer->Answered = true;
                AAnswer->Act(Box);
                return;
            }
        }
        if (ATriesLeft > 0)
            AnswerWhenShown(AAnswer, ATriesLeft - 1);
    });
}

struct TPresentCase {
    const char* Name;
    TMessageKind Kind;
    std::function<void(QMessageBox*)> Act;
    bool Expected;
};

void PrintTo(const TPresentCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class PresentTest : public QtMessagePresenterTest, public ::testing::WithParamInterface<TPresentCase> {};

TEST_P(PresentTest, ReturnsTheAnswerAndShowsAPointerOverABusyCursor)
{
    TQtMessagePresenter Presenter;
    TAnswer Answer{GetParam().Act};
    // A wait cursor is pushed first so the test can see Present show an arrow over it and put the
    // wait cursor back once answered.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    AnswerWhenShown(&Answer);
    const bool Result = Presenter.Present(GetParam().Kind, QStringLiteral("Question"));
    ASSERT_TRUE(Answer.Answered);
    EXPECT_EQ(Result, GetParam().Expected);
    EXPECT_EQ(Answer.CursorWhileShown, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Pops the test's own wait cursor, leaving no override for later tests.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

void Click(QMessageBox* ABox, QMessageBox::StandardButton AButton)
{
    ABox->button(AButton)->click();
}

// Each case is named by its Name field, so failures read as Yes, No, Escape or Ok.
INSTANTIATE_TEST_SUITE_P(Answers, PresentTest,
    ::testing::Values(
        TPresentCase{"Yes", TMessageKind::Confirmation, [](QMessageBox* B) { Click(B, QMessageBox::Yes); }, true},
        TPresentCase{"No", TMessageKind::Confirmation, [](QMessageBox* B) { Click(B, QMessageBox::No); }, false},
        TPresentCase{"Escape", TMessageKind::Confirmation,
                     [](QMessageBox* B) { QTest::keyClick(B, Qt::Key_Escape); }, false},
        TPresentCase{"Ok", TMessageKind::Warning, [](QMessageBox* B) { Click(B, QMessageBox::Ok); }, true}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
