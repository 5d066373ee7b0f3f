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
//
// The buttons are made when the group is first shown or a button is asked for: a column
// that stays hidden costs no widgets.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* AParent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& AValue);

    QStringList Items() const { return FItems; }
    int ItemCount() const { return int(FItems.size()); }
    // One button per text; no button is checked afterwards.
    void SetItems(const QStringList& AValue);

    int ItemIndex() const { return FItemIndex; }
    // Values beyond the last button select the last one; below 0 clears the group.
    void SetItemIndex(int AValue);

    // Makes the buttons if they are not there yet.
    QRadioButton* Button(int AIndex);
    // The buttons made so far, in item order.
    QList<QAbstractButton*> Buttons() const { return FButtons.buttons(); }

signals:
    void Click();
    // The buttons were made and stand in the group; their place in the focus chain is new.
    void ButtonsMade();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void MakeButtons();
    void ButtonToggled(int AIndex, bool AChecked);

    QStringList FItems;
    QButtonGroup FButtons;
    QVBoxLayout* FColumn;
    int FItemIndex = -1;
};
