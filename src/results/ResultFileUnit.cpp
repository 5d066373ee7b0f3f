/*
 * Holds the result model: phases with names, dates and check marks, score items with one score and
 * one action per phase, colours and view state. The constructor sets defaults, applies
 * FinishLoading, then reads the file through TResultFileReader, which writes the private fields
 * directly; saving goes through TResultFileWriter. Every load starts from SetDefaults and ends in
 * FinishLoading, so afterwards the current phase is valid and checked, at most three phases are
 * checked, and Graph has an entry per phase. DoSelectionChanged recomputes IsEnabled and reports
 * each selection change.
 */
#include "results/ResultFileUnit.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/LanguageCode.h"
#include "core/MessageDialogs.h"
#include "core/WholeFile.h"
#include "results/HelperUnit.h"
#include "results/ResultFileXml.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

const QString ConfigName = QStringLiteral("QOVA-tool.config");

} // namespace

// ---------------------------------------------------------------------------------------

bool TPhaseItem::HasData() const
{
    // IsEnabled is not part of the test, so a phase that differs only in it counts as empty and is
    // not written.
    return !PhaseName.isEmpty() || !Date.isEmpty() || !Participants.isEmpty() || Checked;
}

// ---------------------------------------------------------------------------------------

TScoreItem::TScoreItem(int ADomainNr, int ADomainItemNr, int AAssessmentNumber)
    : DomainNr(ADomainNr)
    , DomainItemNr(ADomainItemNr)
    , Scores(size_t(std::max(AAssessmentNumber, 0)), 0)
{
    // One empty action per assessment, so Actions and Scores have equal length; a count of 0 or
    // less leaves both empty.
    for (int I = 0; I < AAssessmentNumber; ++I)
        Actions << QString();
}

QString TScoreItem::ScoreKey() const
{
    // Zero-padded to five digits: domain 2, item 3 gives key 2030 and the text "02030".
    return QString::asprintf("%.5d", GetScoreKey(DomainNr, DomainItemNr));
}

bool TScoreItem::HasData() const
{
    if (!Remark.isEmpty())
        return true;
    for (int Score : Scores)
        if (Score > 0)
            return true;
    for (const QString& Action : Actions)
        if (!Action.isEmpty())
            return true;
    return false;
}

void TScoreItem::Init()
{
    Remark.clear();
    // The sizes stay, so later indexing by phase still holds; only the values return to zero and
    // empty.
    std::fill(Scores.begin(), Scores.end(), 0);
    for (QString& Action : Actions)
        Action.clear();
}

void TScoreItemList::Init()
{
    for (const auto& Item : *this)
        Item->Init();
}

TScoreItem* TScoreItemList::FindScore(int ADomainNr, int ADomainItemNr) const
{
    for (const auto& Item : *this)
        if (Item->DomainNr == ADomainNr && Item->DomainItemNr == ADomainItemNr)
            return Item.get();
    return nullptr;
}

TScoreIndex::TScoreIndex(const TScoreItemList& AList)
{
    FItems.reserve(AList.Count());
    for (const auto& Item : AList)
        Add(Item.get());
}

TScoreItem* TScoreIndex::Find(int ADomainNr, int ADomainItemNr) const
{
    return FItems.value({ADomainNr, ADomainItemNr}, nullptr);
}

void TScoreIndex::Add(TScoreItem* AItem)
{
    const std::pair Key(AItem->DomainNr, AItem->DomainItemNr);
    // Only the first item per number pair is kept, matching FindScore, which returns the first
    // match in list order.
    if (!FItems.contains(Key))
        FItems.insert(Key, AItem);
}

// ---------------------------------------------------------------------------------------

QString DefaultConfigFilename()
{
    return DocumentsFolder() + u'/' + ConfigName;
}

TResultFileController::TResultFileController(int AAssessmentNumber, const QString& AConfigFilename)
    : FAssessmentNumber(AAssessmentNumber)
    , FConfigFilename(AConfigFilename)
{
    // Thrown before SetDefaults, which together with SetChecked indexes FPhaseArray at phase 0.
    if (AAssessmentNumber < 1)
        throw std::invalid_argument("a result file needs at least one assessment");
    SetDefaults();
    // Applied before any file is read, so the model is already consistent when no file exists.
    FinishLoading();
    if (QFileInfo::exists(FConfigFilename)) {
        try {
            LoadXML();
        } catch (const EError& E) {
            // The user starts clean from the defaults, and the old file is kept.
            KeepDamagedFile(E.Message());
        }
    }
}

void TResultFileController::FinishLoading()
{
    SetChecked();
    DoSelectionChanged();
    // Missing entries are appended, the first three phases shown and the rest hidden: with 10
    // assessments and an empty list, Graph becomes 1,1,1,0,0,0,0,0,0,0. A longer list from the
    // file is kept as it is.
    while (FGraph.size() < FAssessmentNumber)
        FGraph << (FGraph.size() < 3 ? QStringLiteral("1") : QStringLiteral("0"));
}

TResultFileController::~TResultFileController() = default;

void TResultFileController::SetDefaults()
{
    static const TColor LineColors[3] = {0x00000000, 0x0000FFFF, 0x00FFFFFF};
    FLineColor.clear();
    // The three default colours repeat by phase index: phases 0, 3, 6 and 9 share the first one.
    for (int I = 0; I < FAssessmentNumber; ++I)
        FLineColor.push_back(LineColors[I % 3]);
    FQOVAColor = 0x00E7FEFF;
    FQAColor = 0x00F2F8F8;
    FButtonColor = 0x0066CCFF;
    FOrganization.clear();
    FPhaseColor = 0x00F0CAA6;
    FCurrentPhase = 0;
    FPhaseArray.assign(size_t(FAssessmentNumber), TPhaseItem());
    FScoreItemList.Clear();
    FGraph.clear();
    FLanguage = GetUserLanguage();
    FFullLanguageID.clear();
    FConfigOld = false;
    FMainTabNr = 0;
    FDomainTabNr = 0;
    FPanelColor.clear();
    FInfotextcolor.clear();
    FButtonColorText.clear();
    FDoPackageButton = false;
    FWriteDoPackageButton = false;
}

void TResultFileController::KeepDamagedFile(const QString& AReason)
{
    const QString Base = FConfigFilename + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString Target = Base;
    // Adds -2, -3 and so on until the name is free; a symlink is also passed over, since
    // QFileInfo::exists reports false for a dangling link.
    for (int Nr = 2; QFileInfo::exists(Target) || QFileInfo(Target).isSymLink(); ++Nr)
        Target = Base + u'-' + QString::number(Nr);

    QFile File(FConfigFilename);
    // When the rename fails the file stays under its old name, so the next SaveXML writes over it,
    // as the second message says.
    if (File.rename(Target))
        ShowError(QStringLiteral("The result file %1 could not be read (%2). It has been kept as "
                                 "%3; the program starts with empty results.")
                      .arg(FConfigFilename, AReason, Target));
    else
        ShowError(QStringLiteral("The result file %1 could not be read (%2), and it could not be "
                                 "moved to %3 (%4). The program starts with empty results; saving "
                                 "will replace the file.")
                      .arg(FConfigFilename, AReason, Target, File.errorString()));
}

void TResultFileController::LoadXML()
{
    LoadXMLFromBytes(ReadWholeFile(FConfigFilename));
}

void TResultFileController::LoadXMLFromBytes(const QByteArray& AData)
{
    // Starting from defaults means a field the file leaves out gets its default, not the value of
    // a file read earlier.
    SetDefaults();
    try {
        TResultFileReader(*this).ReadXML(AData);
    } catch (const EFormatError&) {
        // Nothing half-read stays.
        SetDefaults();
        // Needed again because SetDefaults alone leaves no phase checked and Graph empty.
        FinishLoading();
        throw;
    }
    FinishLoading();
}

void TResultFileController::SaveXML()
{
    WriteWholeFile(FConfigFilename, SaveXMLToBytes());
}

QByteArray TResultFileController::SaveXMLToBytes() const
{
    return TResultFileWriter(*this).SaveXMLToBytes();
}

void TResultFileController::SetChecked()
{
    // An out-of-range phase, for example from a file, falls back to phase 0 before it is used as
    // an index.
    if (FCurrentPhase < 0 || FCurrentPhase >= FAssessmentNumber)
        FCurrentPhase = 0;
    FPhaseArray.at(size_t(FCurrentPhase)).Checked = true;
    int Count = CheckedCount();
    // Unchecks from the last phase down, never the current one, until three remain: current 5 with
    // 0, 1, 2 and 5 checked gives count 4, and phase 2 is unchecked.
    for (int I = FAssessmentNumber - 1; I >= 0 && Count > 3; --I) {
        TPhaseItem& Phase = FPhaseArray.at(size_t(I));
        if (I != FCurrentPhase && Phase.Checked) {
            Phase.Checked = false;
            --Count;
        }
    }
}

// Phase names, check marks, colours and the score items are left as they are.
void TResultFileController::Init()
{
    FMainTabNr = 0;
    FDomainTabNr = 0;
    FOrganization.clear();
    FCurrentPhase = 0;
    for (TPhaseItem& Phase : FPhaseArray) {
        Phase.Date.clear();
        Phase.Participants.clear();
    }
    FDoPackageButton = false;
    FWriteDoPackageButton = false;
}

void TResultFileController::DoSelectionChanged()
{
    for (size_t I = 0; I < FPhaseArray.size(); ++I)
        FPhaseArray[I].IsEnabled = int(I) != FCurrentPhase;
    if (FOnSelectionChanged)
        FOnSelectionChanged(this);
}

void TResultFileController::SetLanguage(const QString& AValue)
{
    FFullLanguageID = AValue;
    // For "fr-Français (Suisse)" the blank at 11 gives FFullLanguageID "fr-Français" and the dash
    // at 2 gives FLanguage "fr". No blank, or one at 0, keeps the whole value; no dash, or one at
    // 0, leaves FLanguage unchanged.
    const qsizetype Blank = AValue.indexOf(u' ');
    if (Blank >= 1)
        FFullLanguageID = AValue.left(Blank);
    const qsizetype Dash = AValue.indexOf(u'-');
    if (Dash >= 1)
        FLanguage = AValue.left(Dash);
}

void TResultFileController::SetCurrentPhase(int AValue)
{
    FCurrentPhase = AValue;
    SetChecked();
    DoSelectionChanged();
}

int TResultFileController::CheckedCount() const
{
    int Count = 0;
    for (const TPhaseItem& Phase : FPhaseArray)
        Count += Phase.Checked ? 1 : 0;
    return Count;
}

void TResultFileController::CheckPhaseIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FAssessmentNumber)
        throw std::out_of_range("phase index out of range");
}

TColor TResultFileController::GetLineColor(int AIndex) const
{
    CheckPhaseIndex(AIndex);
    return FLineColor.at(size_t(AIndex));
}

void TResultFileController::SetLineColor(int AIndex, TColor AValue)
{
    CheckPhaseIndex(AIndex);
    FLineColor.at(size_t(AIndex)) = AValue;
}

bool TResultFileController::GetIsChecked(int AIndex) const
{
    CheckPhaseIndex(AIndex);
    return FPhaseArray.at(size_t(AIndex)).Checked;
}

void TResultFileController::SetIsChecked(int AIndex, bool AValue)
{
    CheckPhaseIndex(AIndex);
    // The current phase stays checked, so a request for it is ignored, and no selection event
    // follows.
    if (AIndex == FCurrentPhase)
        return;
    TPhaseItem& Phase = FPhaseArray.at(size_t(AIndex));
    // Below three checked phases any value is taken; at three only unchecking is, and checking
    // shows FWarning.
    if (CheckedCount() < 3)
        Phase.Checked = AValue;
    else if (!AValue)
        Phase.Checked = false;
    else
        ShowWarning(FWarning);
    // Also after a refusal, so that the window turns the box back off.
    DoSelectionChanged();
}

bool TResultFileController::GetGraphLine(int AIndex) const
{
    if (AIndex < 0)
        throw std::out_of_range("graph line index out of range");
    return AIndex < FGraph.size() ? FGraph[AIndex] == u"1" : true;
}

void TResultFileController::SetGraphLine(int AIndex, bool AValue)
{
    if (AIndex < 0)
        throw std::out_of_range("graph line index out of range");
    if (AIndex < FGraph.size())
        FGraph[AIndex] = AValue ? QStringLiteral("1") : QStringLiteral("0");
}

int TResultFileController::GetAnswer(int ADomainNr, int ADomainItemNr, int AAssessment) const
{
    CheckPhaseIndex(AAssessment);
    const TScoreItem* Item = FScoreItemList.FindScore(ADomainNr, ADomainItemNr);
    return Item ? Item->Scores.at(size_t(AAssessment)) : 0;
}

void TResultFileController::SetAnswer(int ADomainNr, int ADomainItemNr, int AAssessment, int AAnswer)
{
    CheckPhaseIndex(AAssessment);
    TScoreItem* Item = FScoreItemList.FindScore(ADomainNr, ADomainItemNr);
    // Created on the first answer with one slot per assessment, so the at() below stays in range.
    if (!Item)
        Item = FScoreItemList.Add(std::make_unique<TScoreItem>(ADomainNr, ADomainItemNr, FAssessmentNumber));
    Item->Scores.at(size_t(AAssessment)) = AAnswer;
}

int TResultFileController::GetCheckedPhaseItem(int AIndex) const
{
    int Count = 0;
    for (int I = 0; I < FAssessmentNumber; ++I) {
        // AIndex counts from 1: with phases 0, 4 and 7 checked, AIndex 2 gives 4, while 0 or 4
        // give -1.
        if (FPhaseArray.at(size_t(I)).Checked && ++Count == AIndex)
            return I;
    }
    return -1;
}
