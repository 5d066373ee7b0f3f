#pragma once

#include "core/TColor.h"

class QWidget;

// Gives a panel, form, edit or text area its background colour, the way the program colours its
// controls from the result file. Edits and text areas colour the area behind the text.
void SetControlColor(QWidget* AControl, TColor AColor);
// The background colour a control shows.
TColor ControlColor(const QWidget* AControl);
