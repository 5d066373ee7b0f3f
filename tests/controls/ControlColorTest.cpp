/*
 * Checks SetControlColor and ControlColor on three kinds of widget: a panel frame, a read-only
 * text area and a line edit. Each case colours the control, reads the colour back, then grabs the
 * parent as an image to check that a pixel inside the control shows the colour while a pixel
 * outside still shows the parent's black.
 */
#include "controls/ControlColor.h"

#include "core/QColorConversion.h"

#include <QFrame>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

struct TColorCase {
    const char* Name;
    // Creates the control as a child of AParent, which then owns it.
    std::function<QWidget*(QWidget* AParent)> Make;
};

void PrintTo(const TColorCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ControlColorTest : public ::testing::TestWithParam<TColorCase> {};

TEST_P(ControlColorTest, TheControlShowsItsColourOverItsParent)
{
    QWidget Parent;
    QPalette Palette = Parent.palette();
    // A black window, unlike the test colour, so colour spilling onto the parent would show.
    Palette.setColor(QPalette::Window, Qt::black);
    Parent.setPalette(Palette);
    Parent.resize(200, 100);
    QWidget* Control = GetParam().Make(&Parent);
    Control->setGeometry(50, 20, 80, 60);

    const TColor Color = RGBToTColor(12, 200, 99);
    SetControlColor(Control, Color);
    EXPECT_EQ(ControlColor(Control), Color);
    // Inside the frame, away from text and scroll bars.
    const QImage Shown = Parent.grab().toImage();
    // Point 70, 50 of the parent is 20, 30 inside the 80 by 60 control.
    EXPECT_EQ(Shown.pixelColor(50 + 20, 20 + 30), ColorToQColor(Color));
    // Point 10, 10 lies above and left of the control at 50, 20.
    EXPECT_EQ(Shown.pixelColor(10, 10), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlColorTest,
    ::testing::Values(
        TColorCase{"Panel",
                   [](QWidget* AParent) {
                       auto* Panel = new QFrame(AParent);
                       Panel->setFrameShape(QFrame::Panel);
                       return static_cast<QWidget*>(Panel);
                   }},
        TColorCase{"TextArea",
                   [](QWidget* AParent) {
                       auto* Edit = new QTextEdit(AParent);
                       Edit->setReadOnly(true);
                       return static_cast<QWidget*>(Edit);
                   }},
        TColorCase{"Edit", [](QWidget* AParent) { return static_cast<QWidget*>(new QLineEdit(AParent)); }}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
