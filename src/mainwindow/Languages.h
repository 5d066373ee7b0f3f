#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMainWindow;
class QTextEdit;
class QToolButton;
class TQOVAFormLayout;
class TReadInputTemplateController;
class TResultFileController;

// The window's languages: finding the templates beside the program, the Language menu,
// loading one template and putting its texts into the window.
class TLanguages : public QObject
{
    Q_OBJECT
public:
    // AOnLoaded runs after every load, once the texts are in place: the window rebuilds
    // what depends on the template.
    TLanguages(QMainWindow& AWindow, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
               TResultFileController& AResults, std::function<void()> AOnLoaded);

    // Lists the templates and fills the menu; returns the chosen index or -1.
    int FindLanguages();
    void LoadLanguage(int AIndex);
    void ApplyTemplateTexts();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillLanguageMenu(int AChosenIndex);
    void LanguageMenuItemClick(QAction* ASender);
    void FitSpeedButtonFont(QToolButton* AButton);
    // Reads AFileName into AEdit now when it is on the screen, else the first time it is shown.
    void LoadRichTextPage(QTextEdit* AEdit, const QString& AFileName);
    void ReadRichTextFile(QTextEdit* AEdit, const QString& AFileName);

    QMainWindow& FWindow;
    TQOVAFormLayout& FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FOnLoaded;
    // The language id of each template found (the menu shows it) and the file it came from.
    QStringList FLanguageIDs;
    QStringList FLanguagePaths;
    QActionGroup* FLanguageGroup = nullptr;
    // The file each rich-text page shows once it is first seen.
    QHash<QTextEdit*, QString> FPendingRichText;
};
