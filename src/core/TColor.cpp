/*
 * Converts between TColor's 0x00BBGGRR layout and QColor, dropping the top byte and alpha.
 */
#include "core/TColor.h"

QColor ColorToQColor(TColor AColor)
{
    return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& AColor)
{
    return RGBToTColor(AColor.red(), AColor.green(), AColor.blue());
}
