#pragma once

#include <QtGlobal>

// A colour as 0x00BBGGRR: red in the low byte, the layout the files store. Conversions to
// and from QColor are in core/QColorConversion.h.
using TColor = quint32;

constexpr TColor RGBToTColor(int Red, int Green, int Blue)
{
    return TColor(Red & 0xFF) | (TColor(Green & 0xFF) << 8) | (TColor(Blue & 0xFF) << 16);
}
