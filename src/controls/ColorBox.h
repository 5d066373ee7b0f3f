#pragma once

#include "controls/ControlEvents.h"
#include "core/TColor.h"

#include <QColor>
#include <QComboBox>

#include <functional>
#include <optional>

// The colour box: a drop-down list of named colours, each with a swatch. It lists the 16
// standard colours, 4 extended ones, the system colours of the current palette, and last an
// entry "Custom..." that lets the user pick any colour. A colour that is not listed is shown
// in an extra entry "Custom" just above "Custom...".
//
// Signals:
//  - Click: the selection changed, whether by the user or by SetSelected (the row and selector
//    handlers listen to it).
//  - Change: the user changed the selection; code that sets it does not raise this one.
class TColorBox : public QComboBox
{
    Q_OBJECT

public:
    // Asks the user for a colour, starting at AInitial; no value when the user cancels.
    // Tests replace it to answer without a dialog.
    using TChooseColorHook = std::function<std::optional<QColor>(const QColor& AInitial, QWidget* AParent)>;
    static TChooseColorHook ChooseCustomColor;

    explicit TColorBox(QWidget* AParent = nullptr);

    TColor Selected() const { return FSelectedColor; }
    // Selects the first entry with AColor; an unlisted colour goes into the custom entry.
    void SetSelected(TColor AColor);

    int Tag() const { return ControlTag(this); }
    void SetTag(int ATag) { SetControlTag(this, ATag); }

    // The colour of entry AIndex (the dialog entry has none and gives the selected colour).
    TColor ItemColor(int AIndex) const;
    // The index of the first entry showing AColor, or -1.
    int FindColor(TColor AColor) const;

signals:
    void Click();
    void Change();

private:
    enum class TEntryKind { Named, Custom, Dialog };

    void AddEntry(const QString& AName, TColor AColor, TEntryKind AKind);
    TEntryKind EntryKind(int AIndex) const;
    int CustomIndex() const;
    int DialogIndex() const;
    QIcon Swatch(TColor AColor) const;
    // Puts AColor into the custom entry (making it when needed) and gives its index.
    int UseCustomEntry(TColor AColor);
    // Makes AIndex current; true (after raising Click) when the selection changed.
    bool SelectIndex(int AIndex);
    void IndexChanged(int AIndex);
    void ItemActivated(int AIndex);
    void PickCustomColor();
    // Raises Change when the selection differs from the one last set in code or reported.
    void ReportUserChange();

    int FSelectedIndex = -1;
    TColor FSelectedColor = 0;
    int FReportedIndex = -1;
    TColor FReportedColor = 0;
    // Set while the box rearranges itself; index changes then are not the user's.
    bool FUpdating = false;
};
