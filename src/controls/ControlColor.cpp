#include "controls/ControlColor.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace {

QPalette::ColorRole BackgroundRole(const QWidget* AControl)
{
    // Scroll areas paint their viewport in the base colour; their frame in the window colour.
    return qobject_cast<const QAbstractScrollArea*>(AControl) ? QPalette::Base : QPalette::Window;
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
