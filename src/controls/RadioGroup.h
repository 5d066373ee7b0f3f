#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;
class QVBoxLayout;

// A captioned group of radio buttons in one column, of which at most one is checked.
// ItemIndex is the checked button's position, -1 for none. Click is raised whenever the
// index changes to a button, whether the user picks it (mouse or keys) or code sets it;
// clearing the index raises nothing.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* AParent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& AValue);

    QStringList Items() const;
    int ItemCount() const { return int(FButtons.buttons().size()); }
    // Makes one button per text; no button is checked afterwards.
    void SetItems(const QStringList& AValue);

    int ItemIndex() const { return FItemIndex; }
    // Values beyond the last button select the last one; below 0 clears the group.
    void SetItemIndex(int AValue);

    QRadioButton* Button(int AIndex) const;

signals:
    void Click();

private:
    void ButtonToggled(int AIndex, bool AChecked);

    QButtonGroup FButtons;
    QVBoxLayout* FColumn;
    int FItemIndex = -1;
};
