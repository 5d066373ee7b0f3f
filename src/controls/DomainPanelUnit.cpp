/*
 * Builds the panel of one domain item: a strip at the bottom with two captioned edits, and above
 * it the item number, a question memo, a splitter, a choices memo and up to three score columns of
 * radio buttons. Edits and columns report through DoItemChanged to FOnItemChanged, except while
 * FBusy is set by the setters, so only the user's changes reach the handler. AutoFit sets the
 * panel's height from the memos' wrapped text after a splitter move or width change. SetTabOrders
 * links the panel into the tab chain of its sibling panels by their tab numbers, and
 * TDomainPanelList finds panels and passes calls on to each.
 */
#include "controls/DomainPanelUnit.h"

#include "controls/Anchors.h"
#include "controls/ControlColor.h"
#include "controls/Fonts.h"
#include "controls/RadioGroup.h"
#include "results/HelperUnit.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int CaptionLeft = 32;
constexpr int EditLeft = 200;
constexpr int EditRightMargin = 10;
constexpr int NrWidth = 32;
constexpr int BigNrWidth = 49;
constexpr int MinTopHeight = 121;
constexpr int BigMinTopHeight = 150;
constexpr int QuestionWidth = 240;
constexpr int SmallestFontSize = 6;

} // namespace

void FitLabelFont(QLabel* ALabel)
{
    // Example: a caption 168 wide whose text is 190 wide at 10 points is tried at 9, 8 and so on,
    // stopping at 6 points even if it still does not fit.
    const int Limit = ALabel->width();
    QFont Font = ALabel->font();
    // A font sized in pixels has no point size and is left as it is.
    if (Font.pointSize() <= 0)
        return;
    while (QFontMetrics(Font).horizontalAdvance(ALabel->text()) > Limit && Font.pointSize() > SmallestFontSize)
        Font.setPointSize(Font.pointSize() - 1);
    ALabel->setFont(Font);
}

TDomainPanel::TDomainPanel(QWidget* AOwner)
    : TDockPanel(AOwner)
{
}

void TDomainPanel::Make(int ADomainNr, int ADomainItemNr, int ALevels, int AHeight)
{
    // Make builds the parts that the setters, hints and AutoFit use.
    FDomainNr = ADomainNr;
    FDomainItemNr = ADomainItemNr;
    FPhase = 0;
    SetControlTag(this, GetScoreKey(ADomainNr, ADomainItemNr));
    setFixedHeight(AHeight);
    SetControlColor(this, FQOVAColor);

    setObjectName(QStringLiteral("DomainPanel%1_%2").arg(ADomainNr).arg(ADomainItemNr));
    // Docked to the bottom before the top panel is docked as client, so the top panel gets what
    // remains above it.
    FRemarkPanel = new TDockPanel(this);
    FRemarkPanel->resize(width(), RemarkHeight);
    SetControlColor(FRemarkPanel, FQOVAColor);
    Dock(FRemarkPanel, TDock::Bottom);
    FRemarkLabel = MakeCaption(12);
    FRemarkEdit = MakeEdit(8);
    FActionLabel = MakeCaption(44);
    FActionEdit = MakeEdit(40);

    FTopPanel = new TDockPanel(this);
    SetControlColor(FTopPanel, FQOVAColor);
    Dock(FTopPanel, TDock::Client);

    FNrPanel = new TDockPanel(FTopPanel);
    FNrPanel->resize(NrWidth, FNrPanel->height());
    SetControlColor(FNrPanel, FQOVAColor);
    FTopPanel->Dock(FNrPanel, TDock::Left);
    // Shown one-based: domain 0, item 2 reads "1.3".
    FNrLabel = new QLabel(QStringLiteral("%1.%2").arg(ADomainNr + 1).arg(ADomainItemNr + 1), FNrPanel);
    FNrLabel->setGeometry(4, 8, 25, 24);
    FNrLabel->setAccessibleName(FNrLabel->text());

    FLeftMemo = MakeMemo();
    FLeftMemo->resize(QuestionWidth, FLeftMemo->height());
    FTopPanel->Dock(FLeftMemo, TDock::Left);
    FRightMemo = MakeMemo();
    // Left controls are placed in docking order, so the splitter sits between the question memo
    // and the choices memo, which fills the rest as client.
    FVSplitter = new TSplitter(FTopPanel, FLeftMemo, FRightMemo);
    FTopPanel->Dock(FVSplitter, TDock::Left);
    FTopPanel->Dock(FRightMemo, TDock::Client);
    connect(FVSplitter, &TSplitter::Moved, this, &TDomainPanel::AutoFit);

    FRPanel = new TDockPanel(FTopPanel);
    // Room for three columns; SetRadiogroupCount narrows it.
    FRPanel->resize(3 * ColumnWidth, FRPanel->height());
    SetControlColor(FRPanel, FQOVAColor);
    FTopPanel->Dock(FRPanel, TDock::Right);
    FRadioPanel = new TDockPanel(FRPanel);
    FRadioPanel->resize(FRPanel->width(), MinTopHeight);
    SetControlColor(FRadioPanel, FQOVAColor);
    FRPanel->Dock(FRadioPanel, TDock::Top);

    // Column one docks left, three right, and two fills the space between them.
    FFirstRadiogroup = MakeRadioGroup(1, ALevels);
    FSecondRadiogroup = MakeRadioGroup(2, ALevels);
    FThirdRadiogroup = MakeRadioGroup(3, ALevels);
    FRadioPanel->Dock(FFirstRadiogroup, TDock::Left);
    FRadioPanel->Dock(FThirdRadiogroup, TDock::Right);
    FRadioPanel->Dock(FSecondRadiogroup, TDock::Client);
    NameParts();
    UpdateTextHints();
}

void TDomainPanel::NameParts()
{
    const std::pair<QWidget*, const char*> Parts[] = {
        {FNrPanel, "NrPanel"},
        {FRPanel, "RPanel"},
        {FTopPanel, "TopPanel"},
        {FRemarkPanel, "RemarkPanel"},
        {FRadioPanel, "RadioPanel"},
        {FNrLabel, "NrLabel"},
        {FRemarkLabel, "RemarkLabel"},
        {FActionLabel, "ActionLabel"},
        {FRemarkEdit, "RemarkEdit"},
        {FActionEdit, "ActionEdit"},
        {FLeftMemo, "LeftMemo"},
        {FRightMemo, "RightMemo"},
        {FFirstRadiogroup, "FirstRadiogroup"},
        {FSecondRadiogroup, "SecondRadiogroup"},
        {FThirdRadiogroup, "ThirdRadiogroup"},
        {FVSplitter, "VSplitter"}};
    for (const auto& [Part, Name] : Parts)
        Part->setObjectName(QLatin1String(Name));
}

QLabel* TDomainPanel::MakeCaption(int ATop)
{
    auto* Caption = new QLabel(FRemarkPanel);
    SetOwnFont(Caption, 10, true);
    // Ends where the edits start: 168 pixels wide.
    Caption->setGeometry(CaptionLeft, ATop, EditLeft - CaptionLeft, 24);
    return Caption;
}

QLineEdit* TDomainPanel::MakeEdit(int ATop)
{
    auto* Edit = new QLineEdit(FRemarkPanel);
    SetOwnFont(Edit, 10);
    // Tall enough for its font: a fixed 16 pixels would cut the text.
    const int Width = std::max(0, FRemarkPanel->width() - EditLeft - EditRightMargin);
    // Height from the edit's size hint, so it follows the 10-point font.
    Edit->setGeometry(EditLeft, ATop, Width, Edit->sizeHint().height());
    SetAnchors(Edit, TAnchor::Left | TAnchor::Top | TAnchor::Right,
               QSize(EditLeft + Width + EditRightMargin, RemarkHeight));
    connect(Edit, &QLineEdit::textChanged, this, &TDomainPanel::DoItemChanged);
    return Edit;
}

QPlainTextEdit* TDomainPanel::MakeMemo()
{
    auto* Memo = new QPlainTextEdit(FTopPanel);
    SetOwnFont(Memo, 8);
    SetControlColor(Memo, FQAColor);
    Memo->setReadOnly(true);
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->setTabChangesFocus(true);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return Memo;
}

TRadioGroup* TDomainPanel::MakeRadioGroup(int APosition, int ALevels)
{
    auto* Group = new TRadioGroup(FRadioPanel);
    SetOwnFont(Group, 10, true);
    SetControlColor(Group, FQOVAColor);
    // Once docked only the width and height count: Realign sets the position.
    Group->setGeometry((APosition - 1) * ColumnWidth + 8, 0, ColumnWidth, MinTopHeight);
    QStringList Scores;
    // ALevels + 1 buttons: a level count of 4 gives the scores 0 to 4.
    for (int Score = 0; Score <= ALevels; ++Score)
        Scores.append(QString::number(Score));
    Group->SetItems(Scores);
    Group->SetItemIndex(0);
    SetControlTag(Group, GetScoreSubKey(FDomainNr, FDomainItemNr, APosition));
    // Attached last, so that building reports nothing.
    connect(Group, &TRadioGroup::Click, this, &TDomainPanel::DoItemChanged);
    // A column's buttons are made when it is first shown; they join the panel's tab order.
    connect(Group, &TRadioGroup::ButtonsMade, this, [this] {
        // Only once the panel has a place in the tab chain.
        if (FTabOrder >= 0)
            SetTabOrders(FTabOrder);
    });
    return Group;
}

TRadioGroup* TDomainPanel::Group(int ANumber) const
{
    // Columns are numbered from 0 here, while MakeRadioGroup counts positions from 1.
    switch (ANumber) {
    case 0:
        return FFirstRadiogroup;
    case 1:
        return FSecondRadiogroup;
    case 2:
        return FThirdRadiogroup;
    default:
        return nullptr;
    }
}

void TDomainPanel::SetQuestionText(const QString& AValue)
{
    FLeftMemo->setPlainText(AValue);
}

void TDomainPanel::SetChoicesText(const QStringList& AValue)
{
    // Example: {"low", "high"} shows as "1. low" and "2. high" on two lines.
    QStringList Lines;
    for (int I = 0; I < AValue.size(); ++I)
        Lines.append(QStringLiteral("%1. %2").arg(I + 1).arg(AValue[I]));
    FRightMemo->setPlainText(Lines.join(QLatin1Char('\n')));
}

void TDomainPanel::SetLabelText(QLabel* ALabel, const QString& AValue)
{
    // The font is reset first, so a short text after a long one returns to full size.
    SetOwnFont(ALabel, 10, true);
    ALabel->setText(AValue);
    ALabel->resize(EditLeft - ALabel->x(), ALabel->height());
    FitLabelFont(ALabel);
    UpdateTextHints();
}

void TDomainPanel::SetRemarkLabelText(const QString& AValue)
{
    SetLabelText(FRemarkLabel, AValue);
}

void TDomainPanel::SetActionLabelText(const QString& AValue)
{
    SetLabelText(FActionLabel, AValue);
}

QString TDomainPanel::RemarkText() const
{
    return FRemarkEdit->text();
}

void TDomainPanel::SetRemarkText(const QString& AValue)
{
    // The rollback restores FBusy afterwards, so textChanged from setText does not reach the
    // handler.
    const QScopedValueRollback Busy(FBusy, true);
    FRemarkEdit->setText(AValue);
}

QString TDomainPanel::ActionText() const
{
    return FActionEdit->text();
}

void TDomainPanel::SetActionText(const QString& AValue)
{
    const QScopedValueRollback Busy(FBusy, true);
    FActionEdit->setText(AValue);
    UpdateTextHints();
}

void TDomainPanel::SetPhaseColor(TColor AValue)
{
    FPhaseColor = AValue;
    // Only the current phase's column gets the phase colour; the others keep the panel's own
    // colour.
    for (int K = 0; K < 3; ++K)
        SetControlColor(Group(K), K == FPhase ? FPhaseColor : FQOVAColor);
}

void TDomainPanel::SetRadiogroupCount(int AValue)
{
    // Example: 2 makes the score area two columns wide and hides the third; hidden controls take
    // no space, so the second column, docked as client, fills the rest. The first column stays
    // visible in every case.
    const int Count = std::clamp(AValue, 0, 3);
    FRPanel->resize(Count * ColumnWidth, FRPanel->height());
    FSecondRadiogroup->setVisible(Count >= 2);
    FThirdRadiogroup->setVisible(Count == 3);
    // The top panel first sets the score area's new width, then the columns are placed in it.
    FTopPanel->Realign();
    FRadioPanel->Realign();
}

void TDomainPanel::SetDomainTexthint(const QString& AValue)
{
    FDomainTexthint = AValue;
    UpdateTextHints();
}

void TDomainPanel::SetPhaseLabelText(int ANumber, const QString& AValue)
{
    TRadioGroup* Column = Group(ANumber);
    if (!Column)
        return;
    Column->SetCaption(AValue);
    // The action hint names the current phase's column.
    UpdateTextHints();
}

int TDomainPanel::GetPhaseScore(int ANumber) const
{
    const TRadioGroup* Column = Group(ANumber);
    return Column ? Column->ItemIndex() : 0;
}

void TDomainPanel::SetPhaseScore(int ANumber, int AValue)
{
    TRadioGroup* Column = Group(ANumber);
    // A score outside the column's buttons is ignored: with 4 levels only 0 to 4 are taken.
    if (!Column || AValue < 0 || AValue >= Column->ItemCount())
        return;
    const QScopedValueRollback Busy(FBusy, true);
    Column->SetItemIndex(AValue);
}

void TDomainPanel::UpdateTextHints()
{
    const TRadioGroup* PhaseColumn = Group(FPhase);
    const QString PhaseCaption = PhaseColumn ? PhaseColumn->Caption() : QString();
    // One pass over the format: a caption holding "%1" stays as it is.
    FActionEdit->setPlaceholderText(QStringLiteral("%1 %2 %3 %4")
                                       .arg(FActionLabel->text(), FNrLabel->text(), PhaseCaption, FDomainTexthint));
    FRemarkEdit->setPlaceholderText(
        QStringLiteral("%1 %2 %3").arg(FRemarkLabel->text(), FNrLabel->text(), FDomainTexthint));
    // Screen readers get the hints as names, since an edit has no visible label of its own.
    FActionEdit->setAccessibleName(FActionEdit->placeholderText());
    FRemarkEdit->setAccessibleName(FRemarkEdit->placeholderText());
    const QString Item = QStringLiteral("%1 %2").arg(FNrLabel->text(), FDomainTexthint);
    setAccessibleName(Item);
    FLeftMemo->setAccessibleName(Item);
    FRightMemo->setAccessibleName(Item);
}

void TDomainPanel::DoItemChanged()
{
    // Nothing is reported while a setter or Init holds FBusy, or when no handler is set.
    if (FOnItemChanged && !FBusy)
        FOnItemChanged(this, FDomainNr, FDomainItemNr);
}

int TDomainPanel::MemoTextHeight(const QPlainTextEdit* AMemo) const
{
    // Laid out apart from the memo, so that a memo on a page not shown yet measures right.
    QTextDocument Scratch;
    Scratch.setDefaultFont(AMemo->font());
    Scratch.setDocumentMargin(AMemo->document()->documentMargin());
    QTextOption Wrapping = Scratch.defaultTextOption();
    Wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Scratch.setDefaultTextOption(Wrapping);
    Scratch.setPlainText(AMemo->toPlainText());
    // The memo must already have its docked width, which is why AutoFit realigns before measuring.
    Scratch.setTextWidth(AMemo->contentsRect().width());
    // Asking for the size forces the layout, so each block's line count is known below.
    Scratch.documentLayout()->documentSize();
    int Lines = 0;
    // An empty last block is not counted, so an empty memo counts no lines.
    for (QTextBlock Block = Scratch.begin(); Block.isValid(); Block = Block.next())
        if (Block.next().isValid() || !Block.text().isEmpty())
            Lines += Block.layout()->lineCount();
    // One line is added as room: text of 5 lines in a 13-pixel font gives 78.
    return QFontMetrics(AMemo->font()).height() * (Lines + 1);
}

void TDomainPanel::AutoFit()
{
    // The number column is set first and the panel realigned so the memos have their final widths
    // when measured.
    FNrPanel->resize(FBigScaling ? BigNrWidth : NrWidth, FNrPanel->height());
    Realign();
    const int Least = FBigScaling ? BigMinTopHeight : MinTopHeight;
    // Example: memos needing 90 and 200 with a floor of 121 give a top part 200 high; the remark
    // strip is added below.
    const int Height = std::max({Least, MemoTextHeight(FRightMemo), MemoTextHeight(FLeftMemo)});
    setFixedHeight(Height + RemarkHeight);
    Realign();
    // The score columns stay at the floor height even when the memos make the panel taller.
    FRadioPanel->resize(FRadioPanel->width(), std::min(Least, FRPanel->height()));
    FRPanel->Realign();
}

void TDomainPanel::resizeEvent(QResizeEvent* AEvent)
{
    TDockPanel::resizeEvent(AEvent);
    // The memos wrap anew at another width.
    if (FTopPanel && AEvent->size().width() != AEvent->oldSize().width())
        AutoFit();
}

QWidget* TDomainPanel::FirstFocus() const
{
    return FLeftMemo;
}

QWidget* TDomainPanel::LastFocus() const
{
    return FActionEdit;
}

void TDomainPanel::SetTabOrders(int ATabOrder)
{
    FTabOrder = ATabOrder;
    const TDomainPanel* Previous = nullptr;
    const TDomainPanel* Next = nullptr;
    if (parentWidget())
        for (const TDomainPanel* Other : parentWidget()->findChildren<TDomainPanel*>(Qt::FindDirectChildrenOnly)) {
            if (Other == this || Other->FTabOrder < 0)
                continue;
            // Previous is the sibling with the highest tab number up to ATabOrder, Next the one
            // with the lowest above it. Example: siblings 1, 3 and 5 with ATabOrder 4 give 3 and
            // 5; siblings without a number are skipped.
            if (Other->FTabOrder <= ATabOrder && (!Previous || Other->FTabOrder >= Previous->FTabOrder))
                Previous = Other;
            else if (Other->FTabOrder > ATabOrder && (!Next || Other->FTabOrder < Next->FTabOrder))
                Next = Other;
        }

    QList<QWidget*> Chain;
    if (Previous)
        Chain.append(Previous->LastFocus());
    Chain.append({FLeftMemo, FRightMemo});
    // Columns whose buttons are not made yet add nothing here; ButtonsMade runs this again once
    // they are.
    for (int K = 0; K < 3; ++K)
        for (QAbstractButton* Button : Group(K)->Buttons())
            Chain.append(Button);
    Chain.append({FRemarkEdit, FActionEdit});
    if (Next)
        Chain.append(Next->FirstFocus());
    // Each widget is linked to the next in turn, which sets the whole chain from the previous
    // panel to the next.
    for (qsizetype I = 1; I < Chain.size(); ++I)
        QWidget::setTabOrder(Chain[I - 1], Chain[I]);
}

void TDomainPanel::Init()
{
    // The scores go back to 0 and the remark is emptied without reporting; the action text stays.
    const QScopedValueRollback Busy(FBusy, true);
    for (int K = 0; K < 3; ++K)
        if (Group(K)->ItemCount() > 0)
            Group(K)->SetItemIndex(0);
    FRemarkEdit->clear();
}

TDomainPanel* TDomainPanelList::FindPanel(int ADomainNr, int ADomainItemNr) const
{
    // By the numbers themselves: score keys of domains with 100 items or more collide.
    for (TDomainPanel* Panel : *this)
        if (Panel && Panel->DomainNr() == ADomainNr && Panel->DomainItemNr() == ADomainItemNr)
            return Panel;
    return nullptr;
}

void TDomainPanelList::Init()
{
    for (TDomainPanel* Panel : *this)
        if (Panel)
            Panel->Init();
}

void TDomainPanelList::SetRadiogroupCount(int AValue)
{
    for (TDomainPanel* Panel : *this)
        if (Panel)
            Panel->SetRadiogroupCount(AValue);
}
