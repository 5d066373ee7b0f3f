#include "results/ResultFileUnit.h"

#include "core/AppPaths.h"
#include "core/CommaText.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/WholeFile.h"
#include "core/XmlText.h"
#include "results/HelperUnit.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <pugixml.hpp>
#include <climits>
#include <stdexcept>

namespace {

const QString ConfigName = QStringLiteral("QOVA-tool.config");

// The first three phases of the earlier file layout, by index.
const QString LegacyPhaseNames[3] = {QStringLiteral("Baseline"), QStringLiteral("Progress"),
                                     QStringLiteral("Final")};

bool SameName(const QString& AName, const QString& AExpected)
{
    return AName.compare(AExpected, Qt::CaseInsensitive) == 0;
}

int LegacyPhaseIndex(const QString& AName)
{
    for (int I = 0; I < 3; ++I)
        if (SameName(AName, LegacyPhaseNames[I]))
            return I;
    return -1;
}

// For names such as "Score3": the 0-based index when AName is APrefix followed by
// 1 .. ACount written plainly (no sign, no leading zero), otherwise -1.
int NumberedNameIndex(const QString& AName, const QString& APrefix, int ACount)
{
    if (AName.size() <= APrefix.size() || !AName.startsWith(APrefix, Qt::CaseInsensitive))
        return -1;
    const QStringView Digits = QStringView(AName).mid(APrefix.size());
    if (Digits.size() > 9 || Digits.front() == u'0')
        return -1;
    int Number = 0;
    for (QChar C : Digits) {
        if (C < u'0' || C > u'9')
            return -1;
        Number = Number * 10 + (C.unicode() - '0');
    }
    return Number <= ACount ? Number - 1 : -1;
}

// A decimal number with an optional sign that fits an int; nothing else, no blanks.
bool TryTextToInt(QStringView AText, int& AValue)
{
    qsizetype P = 0;
    const bool Negative = !AText.isEmpty() && AText[0] == u'-';
    if (!AText.isEmpty() && (AText[0] == u'-' || AText[0] == u'+'))
        P = 1;
    if (P == AText.size())
        return false;
    qint64 Value = 0;
    for (; P < AText.size(); ++P) {
        const QChar C = AText[P];
        if (C < u'0' || C > u'9')
            return false;
        Value = Value * 10 + (C.unicode() - '0');
        if (Value > qint64(INT_MAX) + 1)
            return false;
    }
    if (Negative)
        Value = -Value;
    if (Value > INT_MAX || Value < INT_MIN)
        return false;
    AValue = int(Value);
    return true;
}

// A number (0 is false, anything else true) or True/False in any case. Anything else
// means the file is not ours to read.
bool TextToBool(const QString& AText, const QString& AElement)
{
    if (SameName(AText, QStringLiteral("True")))
        return true;
    if (SameName(AText, QStringLiteral("False")))
        return false;
    static const QRegularExpression Number(
        QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    if (Number.match(AText).hasMatch())
        return QLocale::c().toDouble(AText) != 0.0;
    throw EFormatError(QStringLiteral("<%1> holds \"%2\", which is neither a number nor True or False")
                     .arg(AElement, AText));
}

int CheckedColorSum(int ARed, int AGreen, int ABlue, const QString& AText)
{
    int Green;
    int Blue;
    int Sum;
    if (__builtin_mul_overflow(AGreen, 256, &Green) || __builtin_mul_overflow(ABlue, 65536, &Blue)
        || __builtin_add_overflow(ARed, Green, &Sum) || __builtin_add_overflow(Sum, Blue, &Sum))
        throw EFormatError(QStringLiteral("The colour \"%1\" is too large").arg(AText));
    return Sum;
}

pugi::xml_node AddTextElement(pugi::xml_node AParent, const char* AName, const QString& AText)
{
    pugi::xml_node Child = AParent.append_child(AName);
    if (!AText.isEmpty())
        Child.text().set(AText.toUtf8().constData());
    return Child;
}

pugi::xml_node AddTextElement(pugi::xml_node AParent, const QString& AName, const QString& AText)
{
    return AddTextElement(AParent, AName.toUtf8().constData(), AText);
}

QString BoolText(bool AValue)
{
    return AValue ? QStringLiteral("-1") : QStringLiteral("0");
}

QString ColorText(TColor AColor)
{
    // Signed, so that every value read back as an int gives the same colour.
    return QString::number(qint32(AColor));
}

// Calls AVisit(name, text) for every child element whose text is not empty.
template <class TVisit>
void ForEachTextChild(const pugi::xml_node& ANode, TVisit AVisit)
{
    for (const pugi::xml_node& Child : ANode.children()) {
        if (Child.type() != pugi::node_element)
            continue;
        const QString Text = NodeText(Child);
        if (!Text.isEmpty())
            AVisit(NodeName(Child), Text);
    }
}

// Collects the document's bytes. pugixml writes a carriage return in a text as it is, and
// a reader turns it into a line feed; as a character reference it reads back as written.
// The byte 13 occurs nowhere else in UTF-8 output of ours: line breaks are line feeds.
struct TByteArrayWriter final : pugi::xml_writer
{
    QByteArray Data;
    void write(const void* AData, size_t ASize) override
    {
        Data.append(QByteArray::fromRawData(static_cast<const char*>(AData), qsizetype(ASize))
                        .replace('\r', "&#13;"));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------

bool TPhaseItem::HasData() const
{
    return !PhaseName.isEmpty() || !Date.isEmpty() || !Participants.isEmpty() || Checked;
}

// ---------------------------------------------------------------------------------------

TScoreItem::TScoreItem(int ADomainNr, int ADomainItemNr, int AAssessmentNumber)
    : DomainNr(ADomainNr)
    , DomainItemNr(ADomainItemNr)
    , Scores(size_t(std::max(AAssessmentNumber, 0)), 0)
{
    for (int I = 0; I < AAssessmentNumber; ++I)
        Actions << QString();
}

QString TScoreItem::ScoreKey() const
{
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
    if (AAssessmentNumber < 1)
        throw std::invalid_argument("a result file needs at least one assessment");
    SetDefaults();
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
    while (FGraph.size() < FAssessmentNumber)
        FGraph << (FGraph.size() < 3 ? QStringLiteral("1") : QStringLiteral("0"));
}

TResultFileController::~TResultFileController() = default;

void TResultFileController::SetDefaults()
{
    static const TColor LineColors[3] = {0x00000000, 0x0000FFFF, 0x00FFFFFF};
    FLineColor.clear();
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
    for (int Nr = 2; QFileInfo::exists(Target) || QFileInfo(Target).isSymLink(); ++Nr)
        Target = Base + u'-' + QString::number(Nr);

    QFile File(FConfigFilename);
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
    SetDefaults();
    try {
        ReadXML(AData);
    } catch (const EFormatError&) {
        // Nothing half-read stays.
        SetDefaults();
        FinishLoading();
        throw;
    }
    FinishLoading();
}

void TResultFileController::ReadXML(const QByteArray& AData)
{
    pugi::xml_document Doc;
    // A text of blanks only is the user's text too (pugixml drops it by default).
    ParseXml(Doc, AData, pugi::parse_default | pugi::parse_ws_pcdata_single);
    for (const pugi::xml_node& Node : Doc.document_element().children()) {
        if (Node.type() != pugi::node_element)
            continue;
        const QString Name = NodeName(Node);
        if (SameName(Name, QStringLiteral("Common")))
            ReadCommon(Node);
        const int Legacy = LegacyPhaseIndex(Name);
        if (Legacy >= 0 && Legacy < FAssessmentNumber)
            ReadLegacyPhase(Node, Legacy);
        const int Phase = NumberedNameIndex(Name, QStringLiteral("Phase"), FAssessmentNumber);
        if (Phase >= 0)
            ReadPhase(Node, Phase);
        if (SameName(Name, QStringLiteral("Answers")))
            for (const pugi::xml_node& Answer : Node.children())
                if (Answer.type() == pugi::node_element)
                    ReadAnswer(Answer);
    }
}

void TResultFileController::ReadCommon(const pugi::xml_node& ANode)
{
    ForEachTextChild(ANode, [this](const QString& Name, const QString& Text) {
        int Value = 0;
        const bool IsInt = TryTextToInt(Text, Value);

        if (SameName(Name, QStringLiteral("Language")))
            FLanguage = Text;
        if (SameName(Name, QStringLiteral("MainTabNr")) && IsInt)
            FMainTabNr = Value;
        if (SameName(Name, QStringLiteral("DomainTabNr")) && IsInt)
            FDomainTabNr = Value;
        if (SameName(Name, QStringLiteral("PhaseColor")) && IsInt)
            FPhaseColor = TColor(Value);
        for (int I = 0; I < 3 && I < FAssessmentNumber; ++I)
            if (SameName(Name, LegacyPhaseNames[I] + QStringLiteral("Color")) && IsInt)
                FLineColor[size_t(I)] = TColor(Value);
        const int Line = NumberedNameIndex(Name, QStringLiteral("LineColor"), FAssessmentNumber);
        if (Line >= 0 && IsInt)
            FLineColor[size_t(Line)] = TColor(Value);
        if (SameName(Name, QStringLiteral("CurrentPhase"))) {
            const int Legacy = LegacyPhaseIndex(Text);
            if (Legacy >= 0) {
                FCurrentPhase = Legacy;
                FConfigOld = true;
            }
            if (IsInt)
                FCurrentPhase = Value;
        }
        if (SameName(Name, QStringLiteral("Organization")))
            FOrganization = Text;
        if (SameName(Name, QStringLiteral("Graph")))
            FGraph = SplitCommaText(Text);
        if (SameName(Name, QStringLiteral("PanelColor"))) {
            FPanelColor = Text;
            FQOVAColor = RGBTextToColorDef(Text, FQOVAColor);
        }
        if (SameName(Name, QStringLiteral("InfotextColor"))) {
            FInfotextcolor = Text;
            FQAColor = RGBTextToColorDef(Text, FQAColor);
        }
        if (SameName(Name, QStringLiteral("ButtonColor"))) {
            FButtonColorText = Text;
            FButtonColor = RGBTextToColorDef(Text, FButtonColor);
        }
        if (SameName(Name, QStringLiteral("DoPackageButton"))) {
            FWriteDoPackageButton = true;
            FDoPackageButton = TextToBool(Text, Name);
        }
    });
}

void TResultFileController::ReadPhase(const pugi::xml_node& ANode, int AIndex)
{
    TPhaseItem& Phase = FPhaseArray.at(size_t(AIndex));
    ForEachTextChild(ANode, [&Phase](const QString& Name, const QString& Text) {
        if (SameName(Name, QStringLiteral("PhaseName")))
            Phase.PhaseName = Text;
        if (SameName(Name, QStringLiteral("Date")))
            Phase.Date = Text;
        if (SameName(Name, QStringLiteral("Participants")))
            Phase.Participants = Text;
        if (SameName(Name, QStringLiteral("Checked")))
            Phase.Checked = TextToBool(Text, Name);
    });
}

void TResultFileController::ReadLegacyPhase(const pugi::xml_node& ANode, int AIndex)
{
    TPhaseItem& Phase = FPhaseArray.at(size_t(AIndex));
    Phase.PhaseName = LegacyPhaseNames[AIndex];
    for (const pugi::xml_node& Child : ANode.children()) {
        if (Child.type() != pugi::node_element)
            continue;
        const QString Name = NodeName(Child);
        if (SameName(Name, QStringLiteral("Date"))) {
            const QString Text = NodeText(Child);
            if (!Text.isEmpty())
                Phase.Date = Text;
        }
        if (SameName(Name, QStringLiteral("Participants"))) {
            const QString Text = NodeText(Child);
            if (!Text.isEmpty())
                Phase.Participants = Text;
        }
    }
}

void TResultFileController::ReadAnswer(const pugi::xml_node& ANode)
{
    try {
        int Key = 0;
        if (!TryTextToInt(NodeName(ANode).mid(1, 10), Key))
            Key = 0;
        int DomainNr = 0;
        int DomainItemNr = 0;
        SplitScoreKey(Key, DomainNr, DomainItemNr);
        if (DomainNr < 0 || DomainItemNr < 0)
            return;

        auto Item = std::make_unique<TScoreItem>(DomainNr, DomainItemNr, FAssessmentNumber);
        for (const pugi::xml_node& Child : ANode.children()) {
            if (Child.type() != pugi::node_element)
                continue;
            const QString Name = NodeName(Child);
            if (SameName(Name, QStringLiteral("Remark"))) {
                const QString Text = NodeText(Child);
                if (!Text.isEmpty())
                    Item->Remark = Text;
            }
            int Phase = LegacyPhaseIndex(Name);
            if (Phase >= FAssessmentNumber)
                Phase = -1;
            if (Phase < 0)
                Phase = NumberedNameIndex(Name, QStringLiteral("Score"), FAssessmentNumber);
            if (Phase < 0)
                continue;
            const QString Text = NodeText(Child);
            if (!Text.isEmpty())
                Item->Actions[Phase] = Text;
            for (const pugi::xml_attribute& Attribute : Child.attributes()) {
                if (!SameName(QString::fromUtf8(Attribute.name()), QStringLiteral("Score")))
                    continue;
                int Score = 0;
                if (!TryTextToInt(QString::fromUtf8(Attribute.value()), Score))
                    Score = 0;
                Item->Scores[size_t(Phase)] = Score;
            }
        }
        FScoreItemList.Add(std::move(Item));
    } catch (const EFormatError&) {
        // One unreadable answer costs only that answer.
    }
}

TColor TResultFileController::RGBTextToColorDef(const QString& AText, TColor ADefault) const
{
    const QStringList Pieces = SplitCommaText(AText);
    if (Pieces.size() != 3)
        return ADefault;
    int Values[3];
    for (int I = 0; I < 3; ++I)
        if (!TryTextToInt(Pieces[I], Values[I]))
            return ADefault;
    return TColor(CheckedColorSum(Values[0], Values[1], Values[2], AText));
}

void TResultFileController::SaveXML()
{
    WriteWholeFile(FConfigFilename, SaveXMLToBytes());
}

QByteArray TResultFileController::SaveXMLToBytes() const
{
    pugi::xml_document Doc;
    pugi::xml_node Declaration = Doc.append_child(pugi::node_declaration);
    Declaration.append_attribute("version") = "1.0";
    Declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node Root = Doc.append_child("doc");

    pugi::xml_node Common = Root.append_child("Common");
    AddTextElement(Common, "Language", FLanguage);
    AddTextElement(Common, "MainTabNr", QString::number(FMainTabNr));
    AddTextElement(Common, "DomainTabNr", QString::number(FDomainTabNr));
    AddTextElement(Common, "CurrentPhase", QString::number(FCurrentPhase));
    AddTextElement(Common, "Organization", FOrganization);
    AddTextElement(Common, "Graph", JoinCommaText(FGraph));
    for (int I = 0; I < FAssessmentNumber; ++I)
        AddTextElement(Common, QStringLiteral("LineColor%1").arg(I + 1), ColorText(FLineColor.at(size_t(I))));
    AddTextElement(Common, "PhaseColor", ColorText(FPhaseColor));
    if (!FPanelColor.isEmpty())
        AddTextElement(Common, "PanelColor", FPanelColor);
    if (!FInfotextcolor.isEmpty())
        AddTextElement(Common, "InfotextColor", FInfotextcolor);
    if (!FButtonColorText.isEmpty())
        AddTextElement(Common, "ButtonColor", FButtonColorText);
    if (FWriteDoPackageButton)
        AddTextElement(Common, "DoPackageButton", BoolText(FDoPackageButton));

    for (int I = 0; I < FAssessmentNumber; ++I) {
        const TPhaseItem& Phase = FPhaseArray.at(size_t(I));
        if (!Phase.HasData())
            continue;
        pugi::xml_node Node = Root.append_child(QStringLiteral("Phase%1").arg(I + 1).toUtf8().constData());
        if (!Phase.PhaseName.isEmpty())
            AddTextElement(Node, "PhaseName", Phase.PhaseName);
        if (!Phase.Date.isEmpty())
            AddTextElement(Node, "Date", Phase.Date);
        if (!Phase.Participants.isEmpty())
            AddTextElement(Node, "Participants", Phase.Participants);
        if (Phase.Checked)
            AddTextElement(Node, "Checked", BoolText(true));
    }

    pugi::xml_node Answers = Root.append_child("Answers");
    for (const auto& Item : FScoreItemList) {
        if (!Item->HasData())
            continue;
        pugi::xml_node Answer = Answers.append_child((u'A' + Item->ScoreKey()).toUtf8().constData());
        if (!Item->Remark.isEmpty())
            AddTextElement(Answer, "Remark", Item->Remark);
        for (int I = 0; I < FAssessmentNumber; ++I) {
            // Items added by a caller may have shorter arrays; what is missing is empty.
            const int Score = size_t(I) < Item->Scores.size() ? Item->Scores[size_t(I)] : 0;
            const QString Action = I < Item->Actions.size() ? Item->Actions[I] : QString();
            if (Score <= 0 && Action.isEmpty())
                continue;
            pugi::xml_node Node = AddTextElement(Answer, QStringLiteral("Score%1").arg(I + 1), Action);
            Node.append_attribute("Score") = Score;
        }
    }

    TByteArrayWriter Writer;
    Doc.save(Writer, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return Writer.Data;
}

void TResultFileController::SetChecked()
{
    if (FCurrentPhase < 0 || FCurrentPhase >= FAssessmentNumber)
        FCurrentPhase = 0;
    FPhaseArray.at(size_t(FCurrentPhase)).Checked = true;
    int Count = CheckedCount();
    for (int I = FAssessmentNumber - 1; I >= 0 && Count > 3; --I) {
        TPhaseItem& Phase = FPhaseArray.at(size_t(I));
        if (I != FCurrentPhase && Phase.Checked) {
            Phase.Checked = false;
            --Count;
        }
    }
}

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
    if (AIndex == FCurrentPhase)
        return;
    TPhaseItem& Phase = FPhaseArray.at(size_t(AIndex));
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
    if (!Item)
        Item = FScoreItemList.Add(std::make_unique<TScoreItem>(ADomainNr, ADomainItemNr, FAssessmentNumber));
    Item->Scores.at(size_t(AAssessment)) = AAnswer;
}

int TResultFileController::GetCheckedPhaseItem(int AIndex) const
{
    int Count = 0;
    for (int I = 0; I < FAssessmentNumber; ++I) {
        if (FPhaseArray.at(size_t(I)).Checked && ++Count == AIndex)
            return I;
    }
    return -1;
}
