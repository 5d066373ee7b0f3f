/*
 * Maps the design's font faces to metric-compatible free faces, and builds fonts from a face, a
 * point size and a weight. SetOwnFont copies a control's current face into a font that belongs to
 * the control itself.
 */
#include "controls/Fonts.h"

#include <QWidget>

void InstallFontSubstitutes()
{
    const QString LiberationSans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), LiberationSans);
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), LiberationSans);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
}

QFont DesignFont(const QString& AFamily, int APoints, bool ABold)
{
    QFont Font(AFamily);
    Font.setPointSize(APoints);
    Font.setBold(ABold);
    return Font;
}

void SetOwnFont(QWidget* AControl, int APoints, bool ABold)
{
    QFont Font = AControl->font();
    // Setting the family explicitly marks it as set in the font, so the widget stops taking its
    // face from its parent.
    Font.setFamily(Font.family());
    Font.setPointSize(APoints);
    Font.setBold(ABold);
    AControl->setFont(Font);
}
