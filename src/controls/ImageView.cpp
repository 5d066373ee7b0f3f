/*
 * Holds a QImage and paints it unscaled at the widget's top-left corner; a null image paints
 * nothing.
 */
#include "controls/ImageView.h"

#include <QPainter>

TImageView::TImageView(QWidget* AParent)
    : QWidget(AParent)
{
}

void TImageView::SetPicture(const QImage& AImage)
{
    FPicture = AImage;
    update();
}

void TImageView::paintEvent(QPaintEvent* AEvent)
{
    Q_UNUSED(AEvent);
    if (FPicture.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture);
}
