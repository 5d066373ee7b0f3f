#pragma once

#include "core/TColor.h"

#include <QColor>

// TColor to and from Qt's colours, for the libraries that draw (they link Qt Gui; core and
// the model link Qt Core alone). The top byte of a TColor is ignored; alpha is not kept.

inline QColor ColorToQColor(TColor AColor)
{
    return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

inline TColor QColorToColor(const QColor& AColor)
{
    return RGBToTColor(AColor.red(), AColor.green(), AColor.blue());
}
