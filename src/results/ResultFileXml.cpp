/*
 * Converts the result model to and from its XML file with pugixml, writing straight into the
 * controller's private fields. ReadXML walks the root element's children by case-insensitive name
 * and hands Common, the legacy Baseline/Progress/Final nodes, PhaseN and each child of Answers to
 * its own reader; later nodes overwrite what earlier ones set. Text that breaks the format throws
 * EFormatError, which aborts the whole load except inside one answer, where only that answer is
 * dropped. SaveXMLToBytes builds a fresh document, writing only phases and answers that hold data,
 * and collects its bytes through TByteArrayWriter.
 */
#include "results/ResultFileXml.h"

#include "core/CommaText.h"
#include "core/Errors.h"
#include "core/XmlText.h"
#include "results/HelperUnit.h"
#include "results/ResultFileUnit.h"

#include <QLocale>
#include <QRegularExpression>
#include <pugixml.hpp>
#include <climits>

namespace {

// The first three phases of the earlier file layout, by index.
const QString LegacyPhaseNames[3] = {QStringLiteral("Baseline"), QStringLiteral("Progress"),
                                     QStringLiteral("Final")};

bool SameName(const QString& AName, const QString& AExpected)
{
    return AName.compare(AExpected, Qt::CaseInsensitive) == 0;
}

int LegacyPhaseIndex(const QString& AName)
{
    // Gives 0 to 2 in LegacyPhaseNames order; callers still check it against the number of
    // assessments.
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
    // At most nine digits keeps Number below 10^9, inside int. With prefix Score and count 10:
    // Score3 gives 2, Score10 gives 9, Score11 and Score03 give -1.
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
    // A sign alone or an empty text has no digits and is refused here.
    if (P == AText.size())
        return false;
    qint64 Value = 0;
    for (; P < AText.size(); ++P) {
        const QChar C = AText[P];
        if (C < u'0' || C > u'9')
            return false;
        Value = Value * 10 + (C.unicode() - '0');
        // Values may reach INT_MAX + 1 so that "-2147483648" is accepted after negation; a
        // positive 2147483648 is refused below. Stopping early also keeps a long digit string from
        // overflowing qint64.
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
    // Accepts forms such as 1, -0, 3., .5 and 1e3; \A and \z anchor the whole text, so blanks
    // around it fail.
    static const QRegularExpression Number(
        QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    // The C locale reads '.' as the decimal point whatever the user's locale; "0.0" gives false
    // and "0.5" true.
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
    // The colour is red + green * 256 + blue * 65536: 255,128,0 gives 255 + 32768 = 33023. Any
    // step beyond int throws EFormatError, which in Common fails the whole load.
    if (__builtin_mul_overflow(AGreen, 256, &Green) || __builtin_mul_overflow(ABlue, 65536, &Blue)
        || __builtin_add_overflow(ARed, Green, &Sum) || __builtin_add_overflow(Sum, Blue, &Sum))
        throw EFormatError(QStringLiteral("The colour \"%1\" is too large").arg(AText));
    return Sum;
}

pugi::xml_node AddTextElement(pugi::xml_node AParent, const char* AName, const QString& AText)
{
    pugi::xml_node Child = AParent.append_child(AName);
    // An empty text gives an empty element, which ForEachTextChild passes over on reading.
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
    // True is written as -1; TextToBool reads any non-zero number as true, so it reads back.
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
        // Elements with an empty text are treated as absent, so the field keeps its default.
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
        // A carriage return is one byte, so output split over several write calls cannot cut one
        // in half; each is replaced wherever a chunk boundary falls.
        Data.append(QByteArray::fromRawData(static_cast<const char*>(AData), qsizetype(ASize))
                        .replace('\r', "&#13;"));
    }
};

} // namespace

TResultFileReader::TResultFileReader(TResultFileController& AResults)
    : FResults(AResults)
{
}

void TResultFileReader::ReadXML(const QByteArray& AData)
{
    pugi::xml_document Doc;
    // A text of blanks only is the user's text too (pugixml drops it by default).
    ParseXml(Doc, AData, pugi::parse_default | pugi::parse_ws_pcdata_single);
    // A document without a root element yields a null node with no children, so nothing is read
    // and the defaults stay.
    for (const pugi::xml_node& Node : Doc.document_element().children()) {
        if (Node.type() != pugi::node_element)
            continue;
        const QString Name = NodeName(Node);
        // Each name test runs on its own and a name matches at most one of them, so order matters
        // only between nodes: Phase1 after Baseline overwrites the fields it carries for phase 0.
        if (SameName(Name, QStringLiteral("Common")))
            ReadCommon(Node);
        const int Legacy = LegacyPhaseIndex(Name);
        if (Legacy >= 0 && Legacy < FResults.FAssessmentNumber)
            ReadLegacyPhase(Node, Legacy);
        const int Phase = NumberedNameIndex(Name, QStringLiteral("Phase"), FResults.FAssessmentNumber);
        if (Phase >= 0)
            ReadPhase(Node, Phase);
        if (SameName(Name, QStringLiteral("Answers")))
            for (const pugi::xml_node& Answer : Node.children())
                if (Answer.type() == pugi::node_element)
                    ReadAnswer(Answer);
    }
}

void TResultFileReader::ReadCommon(const pugi::xml_node& ANode)
{
    // Every child is tested against every name; a value that is not a plain int leaves the numeric
    // fields unchanged instead of failing.
    ForEachTextChild(ANode, [this](const QString& Name, const QString& Text) {
        int Value = 0;
        const bool IsInt = TryTextToInt(Text, Value);

        if (SameName(Name, QStringLiteral("Language")))
            FResults.FLanguage = Text;
        if (SameName(Name, QStringLiteral("MainTabNr")) && IsInt)
            FResults.FMainTabNr = Value;
        if (SameName(Name, QStringLiteral("DomainTabNr")) && IsInt)
            FResults.FDomainTabNr = Value;
        if (SameName(Name, QStringLiteral("PhaseColor")) && IsInt)
            FResults.FPhaseColor = TColor(Value);
        // BaselineColor, ProgressColor and FinalColor set line colours 0 to 2; LineColorN, tested
        // next, sets index N - 1, and whichever comes later in the file wins.
        for (int I = 0; I < 3 && I < FResults.FAssessmentNumber; ++I)
            if (SameName(Name, LegacyPhaseNames[I] + QStringLiteral("Color")) && IsInt)
                FResults.FLineColor[size_t(I)] = TColor(Value);
        const int Line = NumberedNameIndex(Name, QStringLiteral("LineColor"), FResults.FAssessmentNumber);
        if (Line >= 0 && IsInt)
            FResults.FLineColor[size_t(Line)] = TColor(Value);
        if (SameName(Name, QStringLiteral("CurrentPhase"))) {
            // A legacy name such as Progress sets phase 1 and marks the file as old; a number
            // replaces it. An out-of-range number is reset to 0 by SetChecked in FinishLoading.
            const int Legacy = LegacyPhaseIndex(Text);
            if (Legacy >= 0) {
                FResults.FCurrentPhase = Legacy;
                FResults.FConfigOld = true;
            }
            if (IsInt)
                FResults.FCurrentPhase = Value;
        }
        if (SameName(Name, QStringLiteral("Organization")))
            FResults.FOrganization = Text;
        if (SameName(Name, QStringLiteral("Graph")))
            FResults.FGraph = SplitCommaText(Text);
        if (SameName(Name, QStringLiteral("PanelColor"))) {
            // The text is kept to be written back unchanged; the colour falls back to its current
            // value unless the text holds three ints.
            FResults.FPanelColor = Text;
            FResults.FQOVAColor = RGBTextToColorDef(Text, FResults.FQOVAColor);
        }
        if (SameName(Name, QStringLiteral("InfotextColor"))) {
            FResults.FInfotextcolor = Text;
            FResults.FQAColor = RGBTextToColorDef(Text, FResults.FQAColor);
        }
        if (SameName(Name, QStringLiteral("ButtonColor"))) {
            FResults.FButtonColorText = Text;
            FResults.FButtonColor = RGBTextToColorDef(Text, FResults.FButtonColor);
        }
        if (SameName(Name, QStringLiteral("DoPackageButton"))) {
            // Remembers that the file had the element, so the writer emits it only then.
            FResults.FWriteDoPackageButton = true;
            // A value other than a number or True/False throws and fails the load.
            FResults.FDoPackageButton = TextToBool(Text, Name);
        }
    });
}

void TResultFileReader::ReadPhase(const pugi::xml_node& ANode, int AIndex)
{
    TPhaseItem& Phase = FResults.FPhaseArray.at(size_t(AIndex));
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

void TResultFileReader::ReadLegacyPhase(const pugi::xml_node& ANode, int AIndex)
{
    TPhaseItem& Phase = FResults.FPhaseArray.at(size_t(AIndex));
    // The name comes from the table; Date and Participants are copied only when not empty, as
    // ForEachTextChild does.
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

void TResultFileReader::ReadAnswer(const pugi::xml_node& ANode)
{
    try {
        int Key = 0;
        // The key is read from up to ten characters after the first, so "A02030" gives 2030,
        // domain 2 and item 3. A name that is not a plain int falls back to key 0, that is domain
        // 0 and item 0.
        if (!TryTextToInt(NodeName(ANode).mid(1, 10), Key))
            Key = 0;
        int DomainNr = 0;
        int DomainItemNr = 0;
        SplitScoreKey(Key, DomainNr, DomainItemNr);
        // A negative key gives negative numbers and the answer is dropped; -1500 gives domain -1
        // and item -50.
        if (DomainNr < 0 || DomainItemNr < 0)
            return;

        // Every Answers child makes a new item; a repeated key adds a second one, and FindScore
        // and TScoreIndex then find the first.
        auto Item = std::make_unique<TScoreItem>(DomainNr, DomainItemNr, FResults.FAssessmentNumber);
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
            // A legacy name beyond the number of assessments is discarded, and the name is then
            // tried as ScoreN.
            if (Phase >= FResults.FAssessmentNumber)
                Phase = -1;
            if (Phase < 0)
                Phase = NumberedNameIndex(Name, QStringLiteral("Score"), FResults.FAssessmentNumber);
            if (Phase < 0)
                continue;
            const QString Text = NodeText(Child);
            // The element text is the action for that phase; Actions has one entry per assessment
            // from the constructor, so Phase indexes it.
            if (!Text.isEmpty())
                Item->Actions[Phase] = Text;
            // Every attribute named Score in any case is read, so the last one wins; an unreadable
            // value stores 0.
            for (const pugi::xml_attribute& Attribute : Child.attributes()) {
                if (!SameName(QString::fromUtf8(Attribute.name()), QStringLiteral("Score")))
                    continue;
                int Score = 0;
                if (!TryTextToInt(QString::fromUtf8(Attribute.value()), Score))
                    Score = 0;
                Item->Scores[size_t(Phase)] = Score;
            }
        }
        FResults.FScoreItemList.Add(std::move(Item));
    } catch (const EFormatError&) {
        // One unreadable answer costs only that answer.
    }
}

TColor TResultFileReader::RGBTextToColorDef(const QString& AText, TColor ADefault) const
{
    const QStringList Pieces = SplitCommaText(AText);
    // Needs exactly three comma-separated pieces, each a plain int; otherwise the caller's default
    // is kept.
    if (Pieces.size() != 3)
        return ADefault;
    int Values[3];
    for (int I = 0; I < 3; ++I)
        if (!TryTextToInt(Pieces[I], Values[I]))
            return ADefault;
    return TColor(CheckedColorSum(Values[0], Values[1], Values[2], AText));
}

TResultFileWriter::TResultFileWriter(const TResultFileController& AResults)
    : FResults(AResults)
{
}

QByteArray TResultFileWriter::SaveXMLToBytes() const
{
    pugi::xml_document Doc;
    pugi::xml_node Declaration = Doc.append_child(pugi::node_declaration);
    Declaration.append_attribute("version") = "1.0";
    Declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node Root = Doc.append_child("doc");

    pugi::xml_node Common = Root.append_child("Common");
    // Common fields are written even when empty; the reader skips empty elements and keeps its
    // defaults.
    AddTextElement(Common, "Language", FResults.FLanguage);
    AddTextElement(Common, "MainTabNr", QString::number(FResults.FMainTabNr));
    AddTextElement(Common, "DomainTabNr", QString::number(FResults.FDomainTabNr));
    // Always a number, so a file read with a legacy phase name is saved in the numbered form.
    AddTextElement(Common, "CurrentPhase", QString::number(FResults.FCurrentPhase));
    AddTextElement(Common, "Organization", FResults.FOrganization);
    AddTextElement(Common, "Graph", JoinCommaText(FResults.FGraph));
    // One LineColorN per assessment, numbered from 1; the legacy colour names are never written.
    for (int I = 0; I < FResults.FAssessmentNumber; ++I)
        AddTextElement(Common, QStringLiteral("LineColor%1").arg(I + 1), ColorText(FResults.FLineColor.at(size_t(I))));
    AddTextElement(Common, "PhaseColor", ColorText(FResults.FPhaseColor));
    // The colour texts are written only when they were read, and exactly as read, not from the
    // parsed colours.
    if (!FResults.FPanelColor.isEmpty())
        AddTextElement(Common, "PanelColor", FResults.FPanelColor);
    if (!FResults.FInfotextcolor.isEmpty())
        AddTextElement(Common, "InfotextColor", FResults.FInfotextcolor);
    if (!FResults.FButtonColorText.isEmpty())
        AddTextElement(Common, "ButtonColor", FResults.FButtonColorText);
    if (FResults.FWriteDoPackageButton)
        AddTextElement(Common, "DoPackageButton", BoolText(FResults.FDoPackageButton));

    for (int I = 0; I < FResults.FAssessmentNumber; ++I) {
        const TPhaseItem& Phase = FResults.FPhaseArray.at(size_t(I));
        // Phases without data are left out and read back as defaults; IsEnabled is never saved.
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
    for (const auto& Item : FResults.FScoreItemList) {
        if (!Item->HasData())
            continue;
        // The element name is A followed by the five-digit key, for example A02030, which
        // ReadAnswer reads back from the second character.
        pugi::xml_node Answer = Answers.append_child((u'A' + Item->ScoreKey()).toUtf8().constData());
        if (!Item->Remark.isEmpty())
            AddTextElement(Answer, "Remark", Item->Remark);
        for (int I = 0; I < FResults.FAssessmentNumber; ++I) {
            // Items added by a caller may have shorter arrays; what is missing is empty.
            const int Score = size_t(I) < Item->Scores.size() ? Item->Scores[size_t(I)] : 0;
            const QString Action = I < Item->Actions.size() ? Item->Actions[I] : QString();
            // Slots with no positive score and no action are skipped; an action with score 0 is
            // still written, with Score="0".
            if (Score <= 0 && Action.isEmpty())
                continue;
            pugi::xml_node Node = AddTextElement(Answer, QStringLiteral("Score%1").arg(I + 1), Action);
            Node.append_attribute("Score") = Score;
        }
    }

    TByteArrayWriter Writer;
    // Two-space indent with a UTF-8 byte-order mark; the bytes pass through TByteArrayWriter,
    // which turns carriage returns into character references.
    Doc.save(Writer, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return Writer.Data;
}
