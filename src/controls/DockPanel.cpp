/*
 * Places docked children one side group at a time, each edge control cutting its own height or
 * width off a shrinking free rectangle, with client controls filling what is left. Dock and every
 * resize call Realign, so places are current at once. The splitter resizes the control left of it
 * during a drag and asks its panel to place everything again, raising Moved on release when the
 * width changed.
 */
#include "controls/DockPanel.h"

#include <QMouseEvent>

#include <algorithm>

TDockPanel::TDockPanel(QWidget* AParent)
    : QFrame(AParent)
{
    setFrameShape(QFrame::NoFrame);
}

void TDockPanel::Dock(QWidget* AChild, TDock ASide)
{
    // Within a side, controls are placed in the order they were docked.
    FDocked.emplace_back(AChild, ASide);
    Realign();
}

void TDockPanel::Realign()
{
    // Free starts as the whole contents area and shrinks with each edge control.
    QRect Free = contentsRect();
    for (TDock Side : {TDock::Top, TDock::Bottom, TDock::Left, TDock::Right, TDock::Client}) {
        for (const auto& [Child, Dock] : FDocked) {
            if (Dock != Side || !Child || Child->isHidden())
                continue;
            // Docked controls keep their own size even when the room is short, as the
            // room may grow again; only the client shrinks to nothing.
            const int Width = Child->width();
            const int Height = Child->height();
            QRect Place = Free;
            switch (Side) {
            case TDock::Top:
                Place.setHeight(Height);
                Free.setTop(Free.top() + Height);
                break;
            case TDock::Bottom:
                // Example: free rows 0 to 99 and a child 20 high: it is placed at row 80 and the
                // free area ends at row 79.
                Place.setTop(Free.bottom() + 1 - Height);
                Free.setBottom(Free.bottom() - Height);
                break;
            case TDock::Left:
                Place.setWidth(Width);
                Free.setLeft(Free.left() + Width);
                break;
            case TDock::Right:
                Place.setLeft(Free.right() + 1 - Width);
                Free.setRight(Free.right() - Width);
                break;
            case TDock::Client:
                break;
            }
            // When the edge controls take more than there is room for, Free turns inverted; its
            // negative sizes are clamped to zero.
            Child->setGeometry(Place.x(), Place.y(), std::max(0, Place.width()), std::max(0, Place.height()));
            // A hidden panel gets no resize event, and its sizes must be right all the same.
            if (auto* Inner = qobject_cast<TDockPanel*>(Child.data()); Inner && !Inner->isVisible())
                Inner->Realign();
        }
    }
}

void TDockPanel::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    Realign();
}

TSplitter::TSplitter(TDockPanel* AParent, QWidget* ALeft, QWidget* ARight)
    : QWidget(AParent)
    , FPanel(AParent)
    , FLeft(ALeft)
    , FRight(ARight)
{
    setCursor(Qt::SplitHCursor);
    resize(3, height());
}

void TSplitter::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !FLeft || !FRight)
        return;
    FDragging = true;
    // Global coordinates, since the bar itself moves while it is dragged.
    FStartX = int(AEvent->globalPosition().x());
    FStartWidth = FLeft->width();
    FStartRoom = FRight->width();
}

void TSplitter::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!FDragging || !FLeft || !FRight)
        return;
    const int Shift = int(AEvent->globalPosition().x()) - FStartX;
    // Example: left width 200, right width 150: the left can range from 30 to 320. A left already
    // under 30 keeps its width as the floor, and with the right under 30 the left is not forced to
    // shrink.
    const int Lowest = std::min(MinSize, FStartWidth);
    const int Highest = std::max(FStartWidth, FStartWidth + FStartRoom - MinSize);
    FLeft->resize(std::clamp(FStartWidth + Shift, Lowest, Highest), FLeft->height());
    FPanel->Realign();
}

void TSplitter::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (!FDragging || AEvent->button() != Qt::LeftButton)
        return;
    FDragging = false;
    // A press and release without a change of width raises nothing.
    if (FLeft && FLeft->width() != FStartWidth)
        emit Moved();
}
