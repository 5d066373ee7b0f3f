#pragma once

#include <QFrame>
#include <QPointer>

#include <utility>
#include <vector>

// The edge of its panel that a docked control sticks to; Client takes the space left over.
enum class TDock { Top, Bottom, Left, Right, Client };

// A frame without border that places its docked children itself: first the top ones, then
// bottom, left, right and last the client, each group in the order it was docked. A control
// docked to an edge keeps its own height (top, bottom) or width (left, right) and spans the
// rest; hidden controls take no space. Placing is immediate, also while the panel is hidden,
// so that sizes can be read at once.
class TDockPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TDockPanel(QWidget* AParent = nullptr);

    // AChild must be a child of this panel.
    void Dock(QWidget* AChild, TDock ASide);
    // Places the docked children again, and theirs.
    void Realign();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    std::vector<std::pair<QPointer<QWidget>, TDock>> FDocked;
};

// A thin bar docked between a left-docked control and the one right of it; dragging it
// changes the width of the left one, keeping both at least MinSize wide.
class TSplitter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinSize = 30;

    TSplitter(TDockPanel* AParent, QWidget* ALeft, QWidget* ARight);

signals:
    // The user let go of the bar after moving it.
    void Moved();

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    TDockPanel* FPanel;
    QPointer<QWidget> FLeft;
    QPointer<QWidget> FRight;
    int FStartX = 0;
    int FStartWidth = 0;
    int FStartRoom = 0;
    bool FDragging = false;
};
