/*
 * Checks that the image view paints its picture at natural size from the top-left corner over the
 * window colour, and that painting on the picture it hands out shows on the next grab.
 */
#include "controls/ImageView.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ImageViewTest, ShowsThePictureUnscaledFromTheTopLeft)
{
    TImageView View;
    QPalette Palette = View.palette();
    Palette.setColor(QPalette::Window, Qt::blue);
    View.setPalette(Palette);
    View.resize(60, 40);

    QImage Picture(20, 10, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    View.SetPicture(Picture);
    // Drawing on the held picture shows as well.
    QPainter(&View.Picture()).fillRect(0, 0, 2, 2, Qt::green);

    const QImage Shown = View.grab().toImage();
    EXPECT_EQ(Shown.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(Shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(Shown.pixelColor(19, 9), QColor(Qt::red));
    // The picture is 20 by 10, so column 20 and row 10 already show the blue window behind it.
    EXPECT_EQ(Shown.pixelColor(20, 5), QColor(Qt::blue));
    EXPECT_EQ(Shown.pixelColor(5, 10), QColor(Qt::blue));
    EXPECT_EQ(Shown.pixelColor(59, 39), QColor(Qt::blue));
}

} // namespace
