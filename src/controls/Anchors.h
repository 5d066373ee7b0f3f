#pragma once

#include <QFlags>
#include <QSize>

class QWidget;

// Which edges of its parent a placed child keeps its distance to.
enum class TAnchor { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// Keeps AChild's distances to the right and bottom edges of its parent as they are for a
// parent of size AParentSize, whenever the parent is resized: anchored right alone moves the
// child, left and right together stretch it (the same for bottom, and top and bottom). Left
// and top anchors need no help: absolute placement keeps them. An invalid AParentSize means
// the parent's current size. Calling it again for the same child replaces its anchors.
void SetAnchors(QWidget* AChild, TAnchors AAnchors, QSize AParentSize = QSize());
