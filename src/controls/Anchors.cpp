/*
 * Keeps a child widget's gap to its parent's right and bottom edges as the parent resizes. It does
 * this with a keeper object, a child of the widget, that filters the parent's resize events. The
 * keeper records the gaps once and, on each resize, moves or stretches the child. SetAnchors
 * deletes any earlier keeper before adding a new one.
 */
#include "controls/Anchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

const QString KeeperName = QStringLiteral("AnchorKeeper");

// Lives as a child of the anchored widget, so it goes with it.
class TAnchorKeeper final : public QObject
{
public:
    TAnchorKeeper(QWidget* AChild, TAnchors AAnchors, QSize AParentSize)
        : QObject(AChild)
        , FChild(AChild)
        , FAnchors(AAnchors)
    {
        setObjectName(KeeperName);
        const QRect Bounds = AChild->geometry();
        // The gaps are fixed here: with a parent 400 wide and the child at x 300 with width 80,
        // the right margin stays 20.
        FRightMargin = AParentSize.width() - (Bounds.x() + Bounds.width());
        FBottomMargin = AParentSize.height() - (Bounds.y() + Bounds.height());
        AChild->parentWidget()->installEventFilter(this);
    }

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Resize && AWatched == FChild->parentWidget())
            Apply(FChild->parentWidget()->size());
        // Never consumes the event, so the parent still handles its own resize.
        return false;
    }

private:
    void Apply(QSize AParentSize)
    {
        QRect Bounds = FChild->geometry();
        if (FAnchors & TAnchor::Right) {
            if (FAnchors & TAnchor::Left)
                Bounds.setWidth(std::max(0, AParentSize.width() - FRightMargin - Bounds.x()));
            else
                Bounds.moveLeft(AParentSize.width() - FRightMargin - Bounds.width());
        }
        if (FAnchors & TAnchor::Bottom) {
            if (FAnchors & TAnchor::Top)
                Bounds.setHeight(std::max(0, AParentSize.height() - FBottomMargin - Bounds.y()));
            else
                Bounds.moveTop(AParentSize.height() - FBottomMargin - Bounds.height());
        }
        FChild->setGeometry(Bounds);
    }

    QWidget* FChild;
    TAnchors FAnchors;
    int FRightMargin = 0;
    int FBottomMargin = 0;
};

} // namespace

void SetAnchors(QWidget* AChild, TAnchors AAnchors, QSize AParentSize)
{
    QWidget* Parent = AChild->parentWidget();
    if (!Parent)
        return;
    // Found by name: the keeper has no meta-object of its own to search by.
    for (QObject* Old : AChild->findChildren<QObject*>(KeeperName, Qt::FindDirectChildrenOnly))
        if (dynamic_cast<TAnchorKeeper*>(Old))
            delete Old;
    // Left and top alone need no keeper, so the old one is gone and nothing replaces it.
    if (!(AAnchors & (TAnchor::Right | TAnchor::Bottom)))
        return;
    new TAnchorKeeper(AChild, AAnchors, AParentSize.isValid() ? AParentSize : Parent->size());
}
