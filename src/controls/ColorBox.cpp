/*
 * Fills a combo box with the standard colours, the current palette's system colours and a last
 * "Custom..." entry, and keeps a selected index and colour beside Qt's current index. Qt's
 * currentIndexChanged goes to IndexChanged, which moves the selection and raises Click; activated
 * goes to ItemActivated, which either opens the colour dialog or raises Change when the selection
 * differs from the one last reported. FUpdating is set around every index move made in code, so
 * those moves are not taken for the user's. A colour that is not listed lands in one Custom entry
 * kept just before the dialog entry.
 */
#include "controls/ColorBox.h"

#include "core/QColorConversion.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// Qt::UserRole itself holds the colour (insertItem's user data and the default role of itemData),
// so the entry kind goes one role higher.
constexpr int KindRole = Qt::UserRole + 1;

struct TNamedColor {
    const char* Name;
    TColor Color;
};

// FindColor takes the first match, so a system colour equal to one of these (a white text
// background, say) selects the named entry above it.
constexpr TNamedColor StandardColors[] = {
    {"Black", RGBToTColor(0, 0, 0)},
    {"Maroon", RGBToTColor(128, 0, 0)},
    {"Green", RGBToTColor(0, 128, 0)},
    {"Olive", RGBToTColor(128, 128, 0)},
    {"Navy", RGBToTColor(0, 0, 128)},
    {"Purple", RGBToTColor(128, 0, 128)},
    {"Teal", RGBToTColor(0, 128, 128)},
    {"Gray", RGBToTColor(128, 128, 128)},
    {"Silver", RGBToTColor(192, 192, 192)},
    {"Red", RGBToTColor(255, 0, 0)},
    {"Lime", RGBToTColor(0, 255, 0)},
    {"Yellow", RGBToTColor(255, 255, 0)},
    {"Blue", RGBToTColor(0, 0, 255)},
    {"Fuchsia", RGBToTColor(255, 0, 255)},
    {"Aqua", RGBToTColor(0, 255, 255)},
    {"White", RGBToTColor(255, 255, 255)},
    // The extended four.
    {"Money green", RGBToTColor(192, 220, 192)},
    {"Sky blue", RGBToTColor(166, 202, 240)},
    {"Cream", RGBToTColor(255, 251, 240)},
    {"Medium gray", RGBToTColor(160, 160, 164)},
};

// The colour is read from the box's palette once, in the constructor; a later palette change does
// not update the entries.
struct TSystemColor {
    const char* Name;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Names a user recognises from the desktop's colour settings.
constexpr TSystemColor SystemColors[] = {
    {"Window", QPalette::Active, QPalette::Window},
    {"Window text", QPalette::Active, QPalette::WindowText},
    {"Text background", QPalette::Active, QPalette::Base},
    {"Alternate background", QPalette::Active, QPalette::AlternateBase},
    {"Text", QPalette::Active, QPalette::Text},
    {"Gray text", QPalette::Disabled, QPalette::Text},
    {"Placeholder text", QPalette::Active, QPalette::PlaceholderText},
    {"Button face", QPalette::Active, QPalette::Button},
    {"Button text", QPalette::Active, QPalette::ButtonText},
    {"Button highlight", QPalette::Active, QPalette::Light},
    {"Button light", QPalette::Active, QPalette::Midlight},
    {"Button mid", QPalette::Active, QPalette::Mid},
    {"Button shadow", QPalette::Active, QPalette::Dark},
    {"Dark shadow", QPalette::Active, QPalette::Shadow},
    {"Bright text", QPalette::Active, QPalette::BrightText},
    {"Highlight", QPalette::Active, QPalette::Highlight},
    {"Highlight text", QPalette::Active, QPalette::HighlightedText},
    {"Inactive highlight", QPalette::Inactive, QPalette::Highlight},
    {"Tool tip", QPalette::Active, QPalette::ToolTipBase},
    {"Tool tip text", QPalette::Active, QPalette::ToolTipText},
    {"Link", QPalette::Active, QPalette::Link},
    {"Visited link", QPalette::Active, QPalette::LinkVisited},
};

std::optional<QColor> AskColor(const QColor& AInitial, QWidget* AParent)
{
    // getColor gives an invalid colour when the user cancels, which becomes no value.
    const QColor Picked = QColorDialog::getColor(AInitial, AParent);
    if (!Picked.isValid())
        return std::nullopt;
    return Picked;
}

} // namespace

// Shared by every box; PickCustomColor treats an empty hook like a cancelled dialog.
TColorBox::TChooseColorHook TColorBox::ChooseCustomColor = AskColor;

TColorBox::TColorBox(QWidget* AParent)
    : QComboBox(AParent)
{
    // The signals are connected only at the end, so filling the list raises neither Click nor
    // Change.
    FUpdating = true;
    for (const TNamedColor& Entry : StandardColors)
        AddEntry(QString::fromLatin1(Entry.Name), Entry.Color, TEntryKind::Named);
    const QPalette Palette = palette();
    for (const TSystemColor& Entry : SystemColors)
        AddEntry(QString::fromLatin1(Entry.Name), QColorToColor(Palette.color(Entry.Group, Entry.Role)),
                 TEntryKind::Named);
    // With 20 named and 22 system colours the dialog entry is index 42; it must stay last, as
    // DialogIndex is count() - 1. Its colour argument is not stored.
    AddEntry(QStringLiteral("Custom..."), 0, TEntryKind::Dialog);
    setMaxVisibleItems(20);
    // The box starts on Black with the reported pair equal to the selected one, so a first pick of
    // Black raises no Change.
    setCurrentIndex(0);
    FSelectedIndex = 0;
    FSelectedColor = ItemColor(0);
    FReportedIndex = FSelectedIndex;
    FReportedColor = FSelectedColor;
    FUpdating = false;

    // For a user's pick Qt raises currentIndexChanged before activated; ItemActivated depends on
    // IndexChanged having run.
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::IndexChanged);
    connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

void TColorBox::AddEntry(const QString& AName, TColor AColor, TEntryKind AKind)
{
    // A custom entry goes in at the dialog entry's place, pushing the dialog entry down so it
    // stays last.
    const int Index = AKind == TEntryKind::Custom ? DialogIndex() : count();
    if (AKind == TEntryKind::Dialog)
        insertItem(Index, AName);
    else
        insertItem(Index, Swatch(AColor), AName, QVariant::fromValue(AColor));
    setItemData(Index, int(AKind), KindRole);
}

TColorBox::TEntryKind TColorBox::EntryKind(int AIndex) const
{
    return TEntryKind(itemData(AIndex, KindRole).toInt());
}

int TColorBox::DialogIndex() const
{
    return count() - 1;
}

int TColorBox::CustomIndex() const
{
    // The custom entry can only sit just above the dialog entry: on a fresh box index 41 is
    // "Visited link", so the result is -1.
    const int Index = count() - 2;
    return Index >= 0 && EntryKind(Index) == TEntryKind::Custom ? Index : -1;
}

TColor TColorBox::ItemColor(int AIndex) const
{
    // Out of range or the dialog entry gives the current colour, so selecting either changes no
    // colour.
    if (AIndex < 0 || AIndex >= count() || EntryKind(AIndex) == TEntryKind::Dialog)
        return FSelectedColor;
    return itemData(AIndex).value<TColor>();
}

int TColorBox::FindColor(TColor AColor) const
{
    // Linear scan including the custom entry; the first match wins.
    for (int I = 0; I < count(); ++I)
        if (EntryKind(I) != TEntryKind::Dialog && itemData(I).value<TColor>() == AColor)
            return I;
    return -1;
}

QIcon TColorBox::Swatch(TColor AColor) const
{
    // Every box lists the same colours: each swatch is painted once for all of them.
    const QSize Size = iconSize();
    // Keyed by colour and icon size; QPixmapCache may drop entries, in which case the swatch is
    // simply painted again.
    const QString Key = QStringLiteral("qova-swatch-%1-%2x%3").arg(AColor).arg(Size.width()).arg(Size.height());
    QPixmap Pixmap;
    if (!QPixmapCache::find(Key, &Pixmap)) {
        Pixmap = QPixmap(Size);
        Pixmap.fill(Qt::transparent);
        QPainter Painter(&Pixmap);
        Painter.setPen(Qt::black);
        Painter.setBrush(ColorToQColor(AColor));
        // The trimmed rectangle keeps its one-pixel outline inside the pixmap and leaves a margin
        // above and below.
        Painter.drawRect(Pixmap.rect().adjusted(0, 1, -1, -2));
        Painter.end();
        QPixmapCache::insert(Key, Pixmap);
    }
    return QIcon(Pixmap);
}

int TColorBox::UseCustomEntry(TColor AColor)
{
    // The caller's flag is restored rather than cleared, so calls made while the box already
    // rearranges keep it set.
    const bool OldUpdating = FUpdating;
    FUpdating = true;
    int Index = CustomIndex();
    if (Index < 0) {
        // On a fresh box the entry goes in at 42 and the dialog entry moves to 43; Qt may move its
        // current index, which FUpdating keeps from counting as the user's.
        AddEntry(QStringLiteral("Custom"), AColor, TEntryKind::Custom);
        Index = CustomIndex();
        // Rows at or after the new one moved down.
        if (FSelectedIndex >= Index)
            ++FSelectedIndex;
        if (FReportedIndex >= Index)
            ++FReportedIndex;
    } else {
        // An existing custom entry is recoloured in place, so its index stays and only the colour
        // differs; SelectIndex compares both for that reason.
        setItemIcon(Index, Swatch(AColor));
        setItemData(Index, QVariant::fromValue(AColor));
    }
    FUpdating = OldUpdating;
    return Index;
}

// Example: SetSelected of an unlisted colour on a fresh box adds Custom at 42, selects it, raises
// Click, and marks 42 as reported so no Change follows.
void TColorBox::SetSelected(TColor AColor)
{
    int Index = FindColor(AColor);
    if (Index < 0)
        Index = UseCustomEntry(AColor);
    SelectIndex(Index);
    FReportedIndex = FSelectedIndex;
    FReportedColor = FSelectedColor;
}

bool TColorBox::SelectIndex(int AIndex)
{
    {
        const bool OldUpdating = FUpdating;
        FUpdating = true;
        // Without FUpdating this would come back through IndexChanged into SelectIndex.
        setCurrentIndex(AIndex);
        FUpdating = OldUpdating;
    }
    const TColor Color = ItemColor(AIndex);
    if (AIndex == FSelectedIndex && Color == FSelectedColor)
        return false;
    FSelectedIndex = AIndex;
    FSelectedColor = Color;
    emit Click();
    return true;
}

void TColorBox::IndexChanged(int AIndex)
{
    // The dialog entry is only a way to a colour; ItemActivated settles where the box ends up.
    if (FUpdating || AIndex < 0 || EntryKind(AIndex) == TEntryKind::Dialog)
        return;
    SelectIndex(AIndex);
}

void TColorBox::ItemActivated(int AIndex)
{
    if (FUpdating || AIndex < 0)
        return;
    if (EntryKind(AIndex) == TEntryKind::Dialog) {
        PickCustomColor();
        return;
    }
    // Click went out already from IndexChanged, which runs first; picking the entry that was
    // selected already changes nothing.
    ReportUserChange();
}

// Example: the user picks Red, Change goes out; picking Red again finds the reported pair equal
// and stays silent.
void TColorBox::ReportUserChange()
{
    if (FSelectedIndex == FReportedIndex && FSelectedColor == FReportedColor)
        return;
    FReportedIndex = FSelectedIndex;
    FReportedColor = FSelectedColor;
    emit Change();
}

void TColorBox::PickCustomColor()
{
    // The dialog starts on the colour selected before the dialog entry was picked; FSelectedIndex
    // never points at the dialog entry, as IndexChanged skips it.
    const std::optional<QColor> Picked =
        ChooseCustomColor ? ChooseCustomColor(ColorToQColor(FSelectedColor), this) : std::nullopt;
    // Back to the entry that was selected before the dialog entry, without telling anyone.
    {
        const bool OldUpdating = FUpdating;
        FUpdating = true;
        // Done before looking at the answer, so a cancel leaves the box showing the old entry
        // rather than "Custom...".
        setCurrentIndex(FSelectedIndex);
        FUpdating = OldUpdating;
    }
    if (!Picked || !Picked->isValid())
        return;
    const TColor Color = QColorToColor(*Picked);
    // A picked colour that is already listed selects that entry instead of the custom one.
    int Index = FindColor(Color);
    if (Index < 0)
        Index = UseCustomEntry(Color);
    // SelectIndex raises Click if the selection moved; ReportUserChange then raises Change since
    // this came from the user.
    SelectIndex(Index);
    ReportUserChange();
}
