/*
 * Finds the language templates beside the program, lists them in the Language menu and applies the
 * chosen one to the window. FindLanguages scans the executable's folder and picks the saved
 * language, else English, else the first file. It then fills an exclusive menu group whose entries
 * carry their list index. Choosing an entry calls LoadLanguage, which reads the template, stores
 * the language id in the results, puts the texts into the window and runs the caller's callback.
 * Rich-text pages hidden at that moment are read later, on their first Show event, through a table
 * of pending files.
 */
#include "mainwindow/Languages.h"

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
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

namespace {

// File names are "QOVA-" followed by the language id, which is why ids are taken from the sixth
// character on.
const QString TemplatePattern = QStringLiteral("QOVA-*.xml");
constexpr int StartFontPoints = 60;
constexpr int SmallestStartFontPoints = 6;

// The language code of an id like "en-English": the text before its first "-", when that
// "-" is not the first character.
QString LanguagePrefix(const QString& AId)
{
    // "en-English" gives "en". Both "-x" and "English" give an empty string, and such ids never
    // count as English or as the saved language.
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
        // Drops the five characters of "QOVA-" and keeps at most 255 of the rest. completeBaseName
        // keeps any dots before the last suffix, so "QOVA-en-English.xml" gives "en-English".
        const QString Id = Entry.completeBaseName().mid(5).left(255);
        FLanguageIDs << Id;
        FLanguagePaths << Entry.filePath();
        const QString Prefix = LanguagePrefix(Id);
        if (!Prefix.isEmpty()) {
            // When several files share a prefix, the last one in name order wins, both for English
            // and for the saved language.
            if (Prefix.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0)
                EnglishIndex = int(FLanguageIDs.size()) - 1;
            if (Prefix.compare(SavedLanguage, Qt::CaseInsensitive) == 0)
                ChosenIndex = int(FLanguageIDs.size()) - 1;
        }
    }

    // With no saved match, English is chosen, else the first file. With no files at all the index
    // stays -1.
    if (ChosenIndex < 0 && !FLanguageIDs.isEmpty())
        ChosenIndex = EnglishIndex >= 0 ? EnglishIndex : 0;
    // This dereferences the template object, so QOVAObject() must be usable before any template
    // has been read.
    if (FLanguageIDs.isEmpty())
        ShowError(FormatText(FTemplate.QOVAObject()->MissingFileTxt, {ExecutableFolder() + TemplatePattern}));

    // The menu is filled even when the list is empty, which leaves the Language menu without
    // entries.
    FillLanguageMenu(ChosenIndex);
    return ChosenIndex;
}

void TLanguages::FillLanguageMenu(int AChosenIndex)
{
    // Each call makes a new group and appends to the ids, paths and menu, so a second
    // FindLanguages would list every template twice.
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setExclusive(true);
    for (int I = 0; I < FLanguageIDs.size(); ++I) {
        QAction* Item = FUi.LanguageMenuItem->addAction(FLanguageIDs[I]);
        // The stored list index is what LanguageMenuItemClick passes to LoadLanguage.
        Item->setData(I);
        Item->setCheckable(true);
        // For a chosen index of -1 no entry is ticked.
        Item->setChecked(I == AChosenIndex);
        FLanguageGroup->addAction(Item);
    }
    connect(FLanguageGroup, &QActionGroup::triggered, this, &TLanguages::LanguageMenuItemClick);
}

void TLanguages::LanguageMenuItemClick(QAction* ASender)
{
    // Ticks the entry before loading, so the menu shows the new choice even if loading reports an
    // error.
    ASender->setChecked(true);
    LoadLanguage(ASender->data().toInt());
}

void TLanguages::LoadLanguage(int AIndex)
{
    // The path as found: its letter case may differ from "QOVA-<id>.xml".
    FTemplate.ReadTemplate(FLanguagePaths.value(AIndex));
    // QStringList::value gives an empty string for an index out of range, such as -1, rather than
    // failing.
    FResults.SetLanguage(FLanguageIDs.value(AIndex));
    // The texts are applied after the id is stored, and the callback runs last, so it finds the
    // new texts already in place.
    ApplyTemplateTexts();
    if (FOnLoaded)
        FOnLoaded();
}

void TLanguages::ApplyTemplateTexts()
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    FWindow.setWindowTitle(Texts.Title);
    FResults.SetMaxAssessmentsWarning(Texts.MaxAssessments);
    FUi.ApplyTexts(Texts);

    // The start button's caption as large as its panel allows.
    QFont StartFont = FUi.StartSpeedButton->font();
    // Starts from 60 points each time, so a font shrunk for an earlier, longer caption can grow
    // back for a shorter one.
    StartFont.setPointSize(StartFontPoints);
    FUi.StartSpeedButton->setFont(StartFont);
    FitSpeedButtonFont(FUi.StartSpeedButton);

    LoadRichTextPage(FUi.AboutRichEdit, Texts.AboutRTFFilename);
    LoadRichTextPage(FUi.IntroductionRichEdit, Texts.IntroductionRTFFilename);
    LoadRichTextPage(FUi.DefinitionsRichEdit, Texts.DefinitionsRTFFilename);
}

void TLanguages::LoadRichTextPage(QTextEdit* AEdit, const QString& AFileName)
{
    // Without a file of its own the page keeps what it showed, the earlier language's text.
    if (AFileName.isEmpty())
        return;
    // A newer file replaces any pending one for this page. A visible page drops its pending entry
    // and reads at once.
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
    // Only a page with a pending file reads on Show. take removes the entry, so later shows of the
    // page read nothing.
    if (AEvent->type() == QEvent::Show)
        if (auto* Edit = qobject_cast<QTextEdit*>(AWatched); Edit && FPendingRichText.contains(Edit))
            ReadRichTextFile(Edit, FPendingRichText.take(Edit));
    // Show always goes on to the page itself.
    return false;
}

void TLanguages::ReadRichTextFile(QTextEdit* AEdit, const QString& AFileName)
{
    // A read that throws EError is reported in a dialog and the program goes on. Other exceptions
    // pass to the caller.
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
    // Removes each "&" that is not followed by another "&", so the measured text matches the drawn
    // caption. For example, "&Start" becomes "Start" and "A&&B" becomes "A&B".
    const QString Caption = QString(AButton->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    QFont Font = AButton->font();
    int Size = Font.pointSize();
    auto Fits = [&] {
        Font.setPointSize(Size);
        // The test is strictly narrower than the button, so a caption exactly as wide as the
        // button still shrinks.
        return QFontMetrics(Font).horizontalAdvance(Caption) < AButton->width();
    };
    // Steps down 2 points until the caption fits or the size reaches 6. From 60 it tries 58, 56
    // and so on, and stops at 6 even if the caption is still too wide.
    while (Size > SmallestStartFontPoints && !Fits())
        Size -= 2;
    // Fits leaves Font at the last size tried, so the final size is set again before it is
    // applied.
    Font.setPointSize(Size);
    AButton->setFont(Font);
}
