#pragma once

#include "core/TColor.h"
#include "core/TObject.h"
#include "core/TObjectList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The number of assessment rounds (phases) the program keeps.
constexpr int AssessmentNumber = 10;

// One assessment round.
struct TPhaseItem
{
    QString PhaseName;
    QString Date;
    QString Participants;
    bool Checked = false;
    // True for every phase but the current one; the window enables the check box by it.
    bool IsEnabled = false;

    bool HasData() const;
};

using TPhaseArray = std::vector<TPhaseItem>;

// The answers to one domain item over all phases. DomainNr and DomainItemNr are the
// 0-based positions of the domain and of the item in it.
class TScoreItem
{
public:
    TScoreItem(int ADomainNr, int ADomainItemNr, int AAssessmentNumber);

    // "%.5d" of the score key, as the file names the item.
    QString ScoreKey() const;
    bool HasData() const;
    void Init();

    int DomainNr;
    int DomainItemNr;
    std::vector<int> Scores;
    QString Remark;
    QStringList Actions;
};

class TScoreItemList : public TObjectList<TScoreItem>
{
public:
    void Init();
    // The first item with both numbers, or nullptr.
    TScoreItem* FindScore(int ADomainNr, int ADomainItemNr) const;
};

// Where the program keeps its result file: the Documents folder + "/QOVA-tool.config".
QString DefaultConfigFilename();

// The score items of a list by their numbers, for a pass over many items: Find answers as
// the list's FindScore does, at the cost of one pass over the list. Items added to the list
// later are found once they are added here too.
class TScoreIndex
{
public:
    explicit TScoreIndex(const TScoreItemList& AList);

    TScoreItem* Find(int ADomainNr, int ADomainItemNr) const;
    // Ignored when an item with the same numbers is known: the first one stays.
    void Add(TScoreItem* AItem);

private:
    QHash<std::pair<int, int>, TScoreItem*> FItems;
};

// The result model and its file.
class TResultFileController : public TObject
{
public:
    // Reads AConfigFilename when it exists. A file that cannot be read is kept aside under a
    // new name with a message to the user, and the model starts from its defaults.
    TResultFileController(int AAssessmentNumber, const QString& AConfigFilename);
    ~TResultFileController() override;

    TResultFileController(const TResultFileController&) = delete;
    TResultFileController& operator=(const TResultFileController&) = delete;

    // Replaces the result file as a whole; throws EError naming the file and the reason,
    // and then the old file is still there.
    void SaveXML();
    // The result file's bytes: UTF-8 with a byte-order mark, indented.
    QByteArray SaveXMLToBytes() const;
    // Replaces the model with the one a result file's bytes hold, as if the program started
    // with that file. Bad content throws EFormatError and leaves the defaults.
    void LoadXMLFromBytes(const QByteArray& AData);
    // Keeps the current phase valid and checked, and at most 3 phases checked.
    void SetChecked();
    // The controller's part of File New.
    void Init();

    TScoreItemList& ScoreItemList() { return FScoreItemList; }
    const TScoreItemList& ScoreItemList() const { return FScoreItemList; }
    TPhaseArray& PhaseArray() { return FPhaseArray; }
    const TPhaseArray& PhaseArray() const { return FPhaseArray; }

    QString Language() const { return FLanguage; }
    // Takes a template's language id such as "fr-Français (Suisse)".
    void SetLanguage(const QString& AValue);
    QString FullLanguageID() const { return FFullLanguageID; }

    int MainTabNr() const { return FMainTabNr; }
    void SetMainTabNr(int AValue) { FMainTabNr = AValue; }
    int DomainTabNr() const { return FDomainTabNr; }
    void SetDomainTabNr(int AValue) { FDomainTabNr = AValue; }

    int CurrentPhase() const { return FCurrentPhase; }
    void SetCurrentPhase(int AValue);

    QString Organization() const { return FOrganization; }
    void SetOrganization(const QString& AValue) { FOrganization = AValue; }

    TColor PhaseColor() const { return FPhaseColor; }
    void SetPhaseColor(TColor AValue) { FPhaseColor = AValue; }
    TColor QOVAColor() const { return FQOVAColor; }
    TColor QAColor() const { return FQAColor; }
    TColor ButtonColor() const { return FButtonColor; }

    int CheckedCount() const;

    bool DoPackageButton() const { return FDoPackageButton; }
    void SetDoPackageButton(bool AValue) { FDoPackageButton = AValue; }

    bool ConfigOld() const { return FConfigOld; }

    QString MaxAssessmentsWarning() const { return FWarning; }
    void SetMaxAssessmentsWarning(const QString& AValue) { FWarning = AValue; }

    TNotifyEvent OnSelectionChanged() const { return FOnSelectionChanged; }
    void SetOnSelectionChanged(TNotifyEvent AValue) { FOnSelectionChanged = std::move(AValue); }

    // Phase indices run from 0 to the number of assessments - 1; others throw
    // std::out_of_range and change nothing.
    TColor GetLineColor(int AIndex) const;
    void SetLineColor(int AIndex, TColor AValue);
    bool GetIsChecked(int AIndex) const;
    void SetIsChecked(int AIndex, bool AValue);
    // An index beyond the graph list reads true and is not written; negative throws.
    bool GetGraphLine(int AIndex) const;
    void SetGraphLine(int AIndex, bool AValue);

    int GetAnswer(int ADomainNr, int ADomainItemNr, int AAssessment) const;
    void SetAnswer(int ADomainNr, int ADomainItemNr, int AAssessment, int AAnswer);
    // The phase index of the AIndex-th checked phase (1-based), or -1.
    int GetCheckedPhaseItem(int AIndex) const;

private:
    // The file format reads and writes the fields below.
    friend class TResultFileReader;
    friend class TResultFileWriter;

    void SetDefaults();
    void LoadXML();
    // The checks after reading: a valid selection, announced, and a line per phase in Graph.
    void FinishLoading();
    void KeepDamagedFile(const QString& AReason);
    void DoSelectionChanged();
    void CheckPhaseIndex(int AIndex) const;

    int FAssessmentNumber;
    bool FConfigOld = false;
    QString FConfigFilename;
    QString FLanguage;
    QString FFullLanguageID;
    int FMainTabNr = 0;
    int FDomainTabNr = 0;
    QStringList FGraph;
    QString FOrganization;
    int FCurrentPhase = 0;
    TPhaseArray FPhaseArray;
    TScoreItemList FScoreItemList;
    std::vector<TColor> FLineColor;
    TColor FPhaseColor = 0;
    QString FPanelColor;
    QString FInfotextcolor;
    TColor FQOVAColor = 0;
    TColor FQAColor = 0;
    QString FButtonColorText; // the ButtonColor text as read, written back as it was
    TColor FButtonColor = 0;
    bool FDoPackageButton = false;
    bool FWriteDoPackageButton = false;
    QString FWarning;
    TNotifyEvent FOnSelectionChanged;
};
