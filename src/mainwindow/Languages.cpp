#include "mainwindow/Languages.h"

#include "controls/ColorBox.h"
#include "controls/ImageView.h"
#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/TextFormat.h"
#include "mainwindow/QOVAFormLayout.h"
#include "results/ResultFileUnit.h"
#include "richtext/TextDocumentWriter.h"
#include "template/ReadInputTemplate.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString TemplatePattern = QStringLiteral("QOVA-*.xml");
constexpr int StartFontPoints = 60;
constexpr int SmallestStartFontPoints = 6;

// The language code of an id like "en-English": the text before its first "-", when that
// "-" is not the first character.
QString LanguagePrefix(const QString& AId)
{
    const qsizetype Dash = AId.indexOf(u'-');
    return Dash >= 1 ? AId.left(Dash) : QString();
}

} // namespace

TLanguages::TLanguages(QMainWindow& AWindow, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
                       TResultFileController& AResults, std::function<void()> AOnLoaded)
    : QObject(&AWindow)
    , FWindow(AWindow)
    , FUi(AUi)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FOnLoaded(std::move(AOnLoaded))
{
}

int TLanguages::FindLanguages()
{
    int EnglishIndex = -1;
    int ChosenIndex = -1;
    const QString SavedLanguage = FResults.Language();
    const QFileInfoList Entries = QDir(ExecutableFolder())
                                      .entryInfoList({TemplatePattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& Entry : Entries) {
        const QString Id = Entry.completeBaseName().mid(5).left(255);
        FLanguageIDs << Id;
        FLanguagePaths << Entry.filePath();
        const QString Prefix = LanguagePrefix(Id);
        if (!Prefix.isEmpty()) {
            if (Prefix.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0)
                EnglishIndex = int(FLanguageIDs.size()) - 1;
            if (Prefix.compare(SavedLanguage, Qt::CaseInsensitive) == 0)
                ChosenIndex = int(FLanguageIDs.size()) - 1;
        }
    }

    if (ChosenIndex < 0 && !FLanguageIDs.isEmpty())
        ChosenIndex = EnglishIndex >= 0 ? EnglishIndex : 0;
    if (FLanguageIDs.isEmpty())
        ShowError(FormatText(FTemplate.QOVAObject()->MissingFileTxt, {ExecutableFolder() + TemplatePattern}));

    FillLanguageMenu(ChosenIndex);
    return ChosenIndex;
}

void TLanguages::FillLanguageMenu(int AChosenIndex)
{
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setExclusive(true);
    for (int I = 0; I < FLanguageIDs.size(); ++I) {
        QAction* Item = FUi.LanguageMenuItem->addAction(FLanguageIDs[I]);
        Item->setData(I);
        Item->setCheckable(true);
        Item->setChecked(I == AChosenIndex);
        FLanguageGroup->addAction(Item);
    }
    connect(FLanguageGroup, &QActionGroup::triggered, this, &TLanguages::LanguageMenuItemClick);
}

void TLanguages::LanguageMenuItemClick(QAction* ASender)
{
    ASender->setChecked(true);
    LoadLanguage(ASender->data().toInt());
}

void TLanguages::LoadLanguage(int AIndex)
{
    // The path as found: its letter case may differ from "QOVA-<id>.xml".
    FTemplate.ReadTemplate(FLanguagePaths.value(AIndex));
    FResults.SetLanguage(FLanguageIDs.value(AIndex));
    ApplyTemplateTexts();
    if (FOnLoaded)
        FOnLoaded();
}

void TLanguages::ApplyTemplateTexts()
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    FWindow.setWindowTitle(Texts.Title);
    FResults.SetMaxAssessmentsWarning(Texts.MaxAssessments);
    FUi.FileMenuItem->setTitle(Texts.MenuFile);
    FUi.FileNewAction->setText(Texts.MenuNew);
    FUi.FileSaveAction->setText(Texts.MenuSave);
    FUi.FileCloseAction->setText(Texts.MenuClose);
    FUi.DoCreatePackageAction->setText(Texts.PackageActionplan);
    FUi.LanguageMenuItem->setTitle(Texts.MenuLanguage);
    FUi.InfoMenuItem->setText(Texts.MenuInfo);
    FUi.WordAction->setText(Texts.WordActionplan);
    FUi.SelectScoreLabel->setText(Texts.SelectScoreTxt);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.GeneralTabSheet), Texts.GeneralTab);
    FUi.OrganizationLabel->setText(Texts.OrganizationTxt);
    FUi.OrganizationEdit->setPlaceholderText(Texts.OrganizationTxt);
    FUi.OrganizationEdit->setAccessibleName(Texts.OrganizationTxt);
    FUi.PhaseLabel->setText(Texts.PhaseTxt);
    FUi.DateLabel->setText(Texts.DateTxt);
    FUi.ParticipantsLabel->setText(Texts.ParticipantsTxt);
    FUi.PhaseColorLabel->setText(Texts.PhaseColorTxt);
    // Read out as the setting it is, with the colour as its value.
    FUi.PhaseColorColorBox->setAccessibleName(Texts.PhaseColorTxt);

    QFont StartFont = FUi.StartSpeedButton->font();
    StartFont.setPointSize(StartFontPoints);
    FUi.StartSpeedButton->setFont(StartFont);
    FUi.StartSpeedButton->setText(Texts.Start);
    FitSpeedButtonFont(FUi.StartSpeedButton);

    FUi.PreviousAction->setText(Texts.PrevTxt);
    FUi.NextAction->setText(Texts.NextTxt);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.AboutTabSheet), Texts.AboutTab);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.IntroductionTabSheet), Texts.IntroductionTab);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.DefinitionsTabSheet), Texts.DefinitionsTab);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.DomainsTabSheet), Texts.DomainsTab);
    FUi.InputPageControl->setTabText(FUi.InputPageControl->indexOf(FUi.GraphTabSheet), Texts.GraphTab);
    // A screen reader names the pages' texts and the chart after their tabs.
    FUi.AboutRichEdit->setAccessibleName(Texts.AboutTab);
    FUi.IntroductionRichEdit->setAccessibleName(Texts.IntroductionTab);
    FUi.DefinitionsRichEdit->setAccessibleName(Texts.DefinitionsTab);
    FUi.RadarImage->setAccessibleName(Texts.GraphTab);
    LoadRichTextPage(FUi.AboutRichEdit, Texts.AboutRTFFilename);
    LoadRichTextPage(FUi.IntroductionRichEdit, Texts.IntroductionRTFFilename);
    LoadRichTextPage(FUi.DefinitionsRichEdit, Texts.DefinitionsRTFFilename);
}

void TLanguages::LoadRichTextPage(QTextEdit* AEdit, const QString& AFileName)
{
    // Without a file of its own the page keeps what it showed, the earlier language's text.
    if (AFileName.isEmpty())
        return;
    FPendingRichText.remove(AEdit);
    if (AEdit->isVisible()) {
        ReadRichTextFile(AEdit, AFileName);
        return;
    }
    FPendingRichText.insert(AEdit, AFileName);
    // Installed once: a second installation replaces the first.
    AEdit->installEventFilter(this);
}

bool TLanguages::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Show)
        if (auto* Edit = qobject_cast<QTextEdit*>(AWatched); Edit && FPendingRichText.contains(Edit))
            ReadRichTextFile(Edit, FPendingRichText.take(Edit));
    return false;
}

void TLanguages::ReadRichTextFile(QTextEdit* AEdit, const QString& AFileName)
{
    try {
        richtext::LoadRtfFile(AFileName, *AEdit->document());
    } catch (const EError& E) {
        ShowError(E.Message());
    }
}

void TLanguages::FitSpeedButtonFont(QToolButton* AButton)
{
    // The button fills its panel; settle the panel's layout so the width is the real one.
    if (QLayout* Layout = AButton->parentWidget()->layout())
        Layout->activate();
    const QString Caption = QString(AButton->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    QFont Font = AButton->font();
    int Size = Font.pointSize();
    auto Fits = [&] {
        Font.setPointSize(Size);
        return QFontMetrics(Font).horizontalAdvance(Caption) < AButton->width();
    };
    while (Size > SmallestStartFontPoints && !Fits())
        Size -= 2;
    Font.setPointSize(Size);
    AButton->setFont(Font);
}
