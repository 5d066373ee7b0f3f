// The languages of the main window: finding the templates, the Language menu, loading one
// template and putting its texts into the window.
#include "mainwindow/QOVAUnit.h"

#include "core/AppPaths.h"
#include "core/MessageDialogs.h"
#include "template/ReadInputTemplate.h"
#include "results/ResultFileUnit.h"
#include "core/TextFormat.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Matches the template files in the program's folder. They are listed sorted by name, so the menu
// order and the fallback to index 0 follow the file names.
const QString TemplatePattern = QStringLiteral("QOVA-*.xml");
// Each template load restarts the Start button from this size, so a short caption can grow again
// before FitSpeedButtonFont shrinks it.
constexpr int StartFontPoints = 60;
constexpr int SmallestStartFontPoints = 6;

// The language code of an id like "en-English": the text before its first "-", when that
// "-" is not the first character.
QString LanguagePrefix(const QString& AId)
{
    // For "en-English" Dash is 2 and the prefix is "en". "English" (Dash -1) and "-English" (Dash
    // 0) both give an empty prefix, which never matches.
    const qsizetype Dash = AId.indexOf(u'-');
    return Dash >= 1 ? AId.left(Dash) : QString();
}

QString TemplateFilename(const QString& AId)
{
    return ExecutableFolder() + QStringLiteral("QOVA-") + AId + QStringLiteral(".xml");
}

} // namespace

// Returns the index of the template to load, or -1 when the folder holds none, in which case the
// error is shown and the menu is built empty. A prefix equal to the saved language wins, then
// "en", then the first file. With several matches, the last one in name order wins because each
// match overwrites the index.
int TQOVAForm::FindLanguages()
{
    int EnglishIndex = -1;
    int ChosenIndex = -1;
    const QString SavedLanguage = FResultFileController->Language();
    const QFileInfoList Entries = QDir(ExecutableFolder())
                                      .entryInfoList({TemplatePattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& Entry : Entries) {
        // The id is the file name without "QOVA-" and without the extension, capped at 255
        // characters: "QOVA-en-English.xml" gives "en-English".
        const QString Id = Entry.completeBaseName().mid(5).left(255);
        FLanguageIDs << Id;
        const QString Prefix = LanguagePrefix(Id);
        if (!Prefix.isEmpty()) {
            if (Prefix.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0)
                EnglishIndex = int(FLanguageIDs.size()) - 1;
            if (Prefix.compare(SavedLanguage, Qt::CaseInsensitive) == 0)
                ChosenIndex = int(FLanguageIDs.size()) - 1;
        }
        FLanguageNames << Id;
    }

    if (ChosenIndex < 0 && !FLanguageIDs.isEmpty())
        ChosenIndex = EnglishIndex >= 0 ? EnglishIndex : 0;
    if (FLanguageIDs.isEmpty())
        ShowError(FormatText(FController->QOVAObject()->MissingFileTxt, {ExecutableFolder() + TemplatePattern}));

    FillLanguageMenu(ChosenIndex);
    return ChosenIndex;
}

void TQOVAForm::FillLanguageMenu(int AChosenIndex)
{
    // Each item carries its list position as data, which LanguageMenuItemClick passes to
    // LoadLanguage; the exclusive group keeps at most one language checked.
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setExclusive(true);
    for (int I = 0; I < FLanguageNames.size(); ++I) {
        QAction* Item = LanguageMenuItem->addAction(FLanguageNames[I]);
        Item->setData(I);
        Item->setCheckable(true);
        Item->setChecked(I == AChosenIndex);
        FLanguageGroup->addAction(Item);
    }
    connect(FLanguageGroup, &QActionGroup::triggered, this, &TQOVAForm::LanguageMenuItemClick);
}

void TQOVAForm::LanguageMenuItemClick(QAction* ASender)
{
    ASender->setChecked(true);
    LoadLanguage(ASender->data().toInt());
}

void TQOVAForm::LoadLanguage(int AIndex)
{
    // An index outside the list yields an empty id. The template is read before the id is stored
    // in the results and before its texts are put into the window.
    const QString Id = FLanguageIDs.value(AIndex);
    FController->ReadTemplate(TemplateFilename(Id));
    FResultFileController->SetLanguage(Id);
    ApplyTemplateTexts();
}

void TQOVAForm::ApplyTemplateTexts()
{
    const TQOVAObject& Texts = *FController->QOVAObject();
    setWindowTitle(Texts.Title);
    FResultFileController->SetMaxAssessmentsWarning(Texts.MaxAssessments);
    FileMenuItem->setTitle(Texts.MenuFile);
    FileNewAction->setText(Texts.MenuNew);
    FileSaveAction->setText(Texts.MenuSave);
    FileCloseAction->setText(Texts.MenuClose);
    DoCreatePackageAction->setText(Texts.PackageActionplan);
    LanguageMenuItem->setTitle(Texts.MenuLanguage);
    InfoMenuItem->setText(Texts.MenuInfo);
    WordAction->setText(Texts.WordActionplan);
    SelectScoreLabel->setText(Texts.SelectScoreTxt);
    // Tabs are found by their sheet, so each text lands on the right tab whatever order the tabs
    // are in.
    InputPageControl->setTabText(InputPageControl->indexOf(GeneralTabSheet), Texts.GeneralTab);
    OrganizationLabel->setText(Texts.OrganizationTxt);
    OrganizationEdit->setPlaceholderText(Texts.OrganizationTxt);
    PhaseLabel->setText(Texts.PhaseTxt);
    DateLabel->setText(Texts.DateTxt);
    ParticipantsLabel->setText(Texts.ParticipantsTxt);
    PhaseColorLabel->setText(Texts.PhaseColorTxt);

    QFont StartFont = StartSpeedButton->font();
    StartFont.setPointSize(StartFontPoints);
    StartSpeedButton->setFont(StartFont);
    StartSpeedButton->setText(Texts.Start);
    FitSpeedButtonFont(StartSpeedButton);

    PreviousAction->setText(Texts.PrevTxt);
    NextAction->setText(Texts.NextTxt);
    InputPageControl->setTabText(InputPageControl->indexOf(AboutTabSheet), Texts.AboutTab);
    InputPageControl->setTabText(InputPageControl->indexOf(IntroductionTabSheet), Texts.IntroductionTab);
    InputPageControl->setTabText(InputPageControl->indexOf(DefinitionsTabSheet), Texts.DefinitionsTab);
    InputPageControl->setTabText(InputPageControl->indexOf(DomainsTabSheet), Texts.DomainsTab);
    InputPageControl->setTabText(InputPageControl->indexOf(GraphTabSheet), Texts.GraphTab);
}

// Shrinks the font two points at a time until the caption is narrower than the button, stopping at
// SmallestStartFontPoints even if it still does not fit; starting from 60, a caption that first
// fits at 40 ends at 40.
void TQOVAForm::FitSpeedButtonFont(QToolButton* AButton)
{
    // The button fills its panel; settle the panel's layout so the width is the real one.
    if (QLayout* Layout = AButton->parentWidget()->layout())
        Layout->activate();
    // Measures the caption as it is shown: a single "&" marks a shortcut and is dropped, while
    // "&&" is kept as one "&".
    const QString Caption = QString(AButton->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    QFont Font = AButton->font();
    int Size = Font.pointSize();
    auto Fits = [&] {
        Font.setPointSize(Size);
        return QFontMetrics(Font).horizontalAdvance(Caption) < AButton->width();
    };
    while (Size > SmallestStartFontPoints && !Fits())
        Size -= 2;
    // This is needed when the loop stops at the floor: Fits was not called for that size, so Font
    // still holds the previous, larger size.
    Font.setPointSize(Size);
    AButton->setFont(Font);
}
