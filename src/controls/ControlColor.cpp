#include "controls/ControlColor.h"

#include "core/QColorConversion.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QWidget>

namespace {

QPalette::ColorRole BackgroundRole(const QWidget* AControl)
{
    // Text areas and edits paint behind their text in the base colour, the rest of a scroll
    // area in the window colour.
    return qobject_cast<const QAbstractScrollArea*>(AControl) || qobject_cast<const QLineEdit*>(AControl)
               ? QPalette::Base
               : QPalette::Window;
}

} // namespace

void SetControlColor(QWidget* AControl, TColor AColor)
{
    const QColor Color = ColorToQColor(AColor);
    QPalette Palette = AControl->palette();
    Palette.setColor(QPalette::Window, Color);
    if (BackgroundRole(AControl) == QPalette::Base)
        Palette.setColor(QPalette::Base, Color);
    AControl->setPalette(Palette);
    AControl->setAutoFillBackground(true);
}

TColor ControlColor(const QWidget* AControl)
{
    return QColorToColor(AControl->palette().color(BackgroundRole(AControl)));
}
