#pragma once

#include <QFont>
#include <QString>

// The designed faces are not on every system; metric-compatible free faces take their place
// so that the designed pixel geometry still fits. Call once at start-up.
void InstallFontSubstitutes();

// A font as the design names it: face, size in points, bold or not.
QFont DesignFont(const QString& AFamily, int APoints, bool ABold = false);

class QWidget;

// Gives AControl a font of its own: the face it inherits now, at APoints, bold or not. Later
// changes of its parent's font no longer reach it.
void SetOwnFont(QWidget* AControl, int APoints, bool ABold = false);
