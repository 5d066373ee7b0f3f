/*
 * Reads a questionnaire template from XML into the one TQOVAObject held by
 * TReadInputTemplateController, overwriting it in place. ReadTemplate checks that the file exists
 * and reads its bytes. ReadTemplateFromBytes then parses them, applies the Keys table to the
 * common element, and walks domains/domain, items/item and choices/choice. Domains, items and
 * choices are matched to existing entries by position: an entry at the same index is overwritten
 * and a shorter list is extended, while entries beyond the new count are kept. An exception thrown
 * partway leaves everything read before it in place.
 */
#include "template/ReadInputTemplate.h"

#include "core/AppPaths.h"
#include "core/CommaText.h"
#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/TextFormat.h"
#include "core/WholeFile.h"
#include "core/XmlText.h"

#include <QFileInfo>
#include <pugixml.hpp>

namespace {

// How a key of the common element is read.
enum class TKeyKind {
    Text,     // kept when the template leaves it blank
    Lines,    // the info box lines; replaced every time
    File,     // a rich-text file beside the executable; replaced every time
    Fallback, // like Text, but blank means the assessment text just read
    Number,   // an integer, 4 when it is none
};

// One row of Keys gives the element name under common, how it is read, and the QString member it
// fills. Field is nullptr for Lines and Number, because ReadValues writes those to InfoText and
// MaxScore directly.
struct TKey {
    const char* Name;
    TKeyKind Kind;
    QString TQOVAObject::*Field;
};

// In the order the keys are read: on an error, what came before stays.
const TKey Keys[] = {
    {"title", TKeyKind::Text, &TQOVAObject::Title},
    {"file", TKeyKind::Text, &TQOVAObject::MenuFile},
    {"new", TKeyKind::Text, &TQOVAObject::MenuNew},
    {"open", TKeyKind::Text, &TQOVAObject::MenuOpen},
    {"save", TKeyKind::Text, &TQOVAObject::MenuSave},
    {"saveas", TKeyKind::Text, &TQOVAObject::MenuSaveAs},
    {"close", TKeyKind::Text, &TQOVAObject::MenuClose},
    {"language", TKeyKind::Text, &TQOVAObject::MenuLanguage},
    {"info", TKeyKind::Text, &TQOVAObject::MenuInfo},
    {"prev", TKeyKind::Text, &TQOVAObject::PrevTxt},
    {"next", TKeyKind::Text, &TQOVAObject::NextTxt},
    {"newconfirmation", TKeyKind::Text, &TQOVAObject::NewConfirmation},
    {"start", TKeyKind::Text, &TQOVAObject::Start},
    {"emailsubject", TKeyKind::Text, &TQOVAObject::EmailSubject},
    {"actionplan", TKeyKind::Text, &TQOVAObject::WordActionplan},
    {"actionplanmessage", TKeyKind::Text, &TQOVAObject::ActionplanMessage},
    {"packagebutton", TKeyKind::Text, &TQOVAObject::PackageActionplan},
    {"wordnotfound", TKeyKind::Text, &TQOVAObject::WordNotFound},
    {"documentnotopened", TKeyKind::Text, &TQOVAObject::DocumentNotOpenedTxt},
    {"documentpathcopied", TKeyKind::Text, &TQOVAObject::DocumentPathCopiedTxt},
    {"selfassesment", TKeyKind::Text, &TQOVAObject::Selfassesment},
    {"maxassessments", TKeyKind::Text, &TQOVAObject::MaxAssessments},
    {"contactfeedback", TKeyKind::Text, &TQOVAObject::ContactFeedback},
    {"improvement", TKeyKind::Text, &TQOVAObject::Improvement},
    {"generaltab", TKeyKind::Text, &TQOVAObject::GeneralTab},
    {"organization", TKeyKind::Text, &TQOVAObject::OrganizationTxt},
    {"phase", TKeyKind::Text, &TQOVAObject::PhaseTxt},
    {"date", TKeyKind::Text, &TQOVAObject::DateTxt},
    {"participants", TKeyKind::Text, &TQOVAObject::ParticipantsTxt},
    {"phasecolor", TKeyKind::Text, &TQOVAObject::PhaseColorTxt},
    {"action", TKeyKind::Text, &TQOVAObject::ActionTxt},
    {"abouttab", TKeyKind::Text, &TQOVAObject::AboutTab},
    {"introductiontab", TKeyKind::Text, &TQOVAObject::IntroductionTab},
    {"definitionstab", TKeyKind::Text, &TQOVAObject::DefinitionsTab},
    {"domainstab", TKeyKind::Text, &TQOVAObject::DomainsTab},
    {"graphtab", TKeyKind::Text, &TQOVAObject::GraphTab},
    {"copyright", TKeyKind::Lines, nullptr},
    {"about-rtf", TKeyKind::File, &TQOVAObject::AboutRTFFilename},
    {"introduction-rtf", TKeyKind::File, &TQOVAObject::IntroductionRTFFilename},
    {"definitions-rtf", TKeyKind::File, &TQOVAObject::DefinitionsRTFFilename},
    {"general-rtf", TKeyKind::File, &TQOVAObject::GeneralRTFFilename},
    {"baseline-long", TKeyKind::Text, &TQOVAObject::BaselineTxt},
    {"progress-long", TKeyKind::Text, &TQOVAObject::ProgressTxt},
    {"final-long", TKeyKind::Text, &TQOVAObject::FinalTxt},
    {"assessment-long", TKeyKind::Text, &TQOVAObject::AssessmentTxt},
    {"assessment-short", TKeyKind::Fallback, &TQOVAObject::AssessmentCaption},
    {"maxscore", TKeyKind::Number, nullptr},
    {"remark", TKeyKind::Text, &TQOVAObject::RemarkTxt},
    {"selectscore", TKeyKind::Text, &TQOVAObject::SelectScoreTxt},
    {"missingfile", TKeyKind::Text, &TQOVAObject::MissingFileTxt},
    {"contenttitle", TKeyKind::Text, &TQOVAObject::ContentTitleTxt},
    {"exportcsv", TKeyKind::Text, &TQOVAObject::ExportCsvTxt},
    {"savechart", TKeyKind::Text, &TQOVAObject::SaveChartTxt},
    {"exportpdf", TKeyKind::Text, &TQOVAObject::ExportPdfTxt},
    {"printactionplan", TKeyKind::Text, &TQOVAObject::PrintActionPlanTxt},
    {"csvdomain", TKeyKind::Text, &TQOVAObject::CsvDomainTxt},
    {"csvdomaintitle", TKeyKind::Text, &TQOVAObject::CsvDomainTitleTxt},
    {"csvitem", TKeyKind::Text, &TQOVAObject::CsvItemTxt},
    {"csvquestion", TKeyKind::Text, &TQOVAObject::CsvQuestionTxt},
    {"imagesize", TKeyKind::Text, &TQOVAObject::ImageSizeTxt},
    {"imagewidth", TKeyKind::Text, &TQOVAObject::ImageWidthTxt},
    {"imageheight", TKeyKind::Text, &TQOVAObject::ImageHeightTxt},
};

// A text of only spaces or line breaks counts as blank, the same as an empty one.
bool IsEmptyOrWhiteSpace(const QString& AText)
{
    return AText.trimmed().isEmpty();
}

// Lines of text as a text box splits them: at CR LF, CR or LF; a final break adds no line.
QStringList SplitLines(const QString& AText)
{
    QString Text = AText;
    // CR LF is replaced first so that it becomes one LF, not two. For example, "a\r\nb\r" becomes
    // "a\nb\n", the chop leaves "a\nb", and the result is ["a","b"].
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (Text.endsWith(u'\n'))
        Text.chop(1);
    // An empty text gives no lines, where split would give one empty line.
    return Text.isEmpty() ? QStringList() : Text.split(u'\n');
}

QStringList ReadLines(const pugi::xml_node& ANode)
{
    QStringList Pieces;
    for (const pugi::xml_node& Child : ANode.children()) {
        switch (Child.type()) {
        case pugi::node_element:
            Pieces << NodeText(Child);
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            Pieces << Utf8Text(Child.value());
            break;
        default:
            break;
        }
    }
    return SplitLines(Pieces.join(u'\r'));
}

// Gives ExecutableFolder() + AName when that names a regular file. A blank name, or no file at
// that path, gives an empty string.
QString ExistingFileBesideExecutable(const QString& AName)
{
    if (IsEmptyOrWhiteSpace(AName))
        return QString();
    const QString FullName = ExecutableFolder() + AName;
    return QFileInfo(FullName).isFile() ? FullName : QString();
}

// Children named ALocalName (any namespace prefix) of every child named AGroupName.
template <class TVisit>
void ForEachGrouped(const pugi::xml_node& AParent, const char* AGroupName, const char* ALocalName, TVisit AVisit)
{
    const QString GroupName = QString::fromLatin1(AGroupName);
    const QString LocalItemName = QString::fromLatin1(ALocalName);
    // Only direct children are searched at both levels. When there are several group elements they
    // are visited in turn, so the callers' counters keep numbering items across them.
    for (const pugi::xml_node& Group : AParent.children()) {
        if (Group.type() != pugi::node_element || LocalName(Group) != GroupName)
            continue;
        for (const pugi::xml_node& Item : Group.children())
            if (Item.type() == pugi::node_element && LocalName(Item) == LocalItemName)
                AVisit(Item);
    }
}

// The entry at AIndex of AList, appended by AMake when the list is shorter.
template <class T, class TMake>
T* ItemAt(TObjectList<T>& AList, int AIndex, TMake AMake)
{
    // AMake receives the index so that a new entry's number matches its position: index 2 in a
    // list of 2 adds TDomain(2), whose DomainNr is 3. Callers count up from 0 in steps of one, so
    // AIndex is at most Count.
    return AIndex < AList.Count() ? AList[AIndex] : AList.Add(AMake(AIndex));
}

// Fills one item: first the trimmed question, then the choices by position. An empty choice throws
// EFormatError with its 1-based number, after the earlier choices of this item have already been
// written.
void ReadValues(TDomainItem& AItem, const pugi::xml_node& ANode)
{
    AItem.QuestionTxt = NodeText(ANode.child("question")).trimmed();
    int C = 0;
    ForEachGrouped(ANode, "choices", "choice", [&](const pugi::xml_node& Choice) {
        const QString Value = NodeText(Choice).trimmed();
        if (Value.isEmpty())
            throw EFormatError(
                QStringLiteral("Choice %1 of question \"%2\" is empty").arg(C + 1).arg(AItem.QuestionTxt));
        // Choices are overwritten in place. When this template has fewer choices than the one read
        // before, the extra earlier choices remain.
        if (C < AItem.Choices.size())
            AItem.Choices[C] = Value;
        else
            AItem.Choices << Value;
        ++C;
    });
}

// Title and description are taken as written even when blank, unlike the Text keys of common. A
// colour component outside 0 to 255 throws out of RGBToColor from here.
void ReadValues(TDomain& ADomain, const pugi::xml_node& ANode)
{
    ADomain.Title = NodeText(ANode.child("title"));
    ADomain.Description = NodeText(ANode.child("description"));
    ADomain.Color = RGBToColor(NodeText(ANode.child("rgbcolor")));
    int K = 0;
    ForEachGrouped(ANode, "items", "item", [&](const pugi::xml_node& Element) {
        // Items are matched to the domain's existing items by position, so reading a second
        // template overwrites them instead of appending.
        TDomainItem* Item = ItemAt(ADomain.DomainItemList, K, [](int I) { return std::make_unique<TDomainItem>(I); });
        ReadValues(*Item, Element);
        ++K;
    });
}

// Goes through Keys in table order. That order matters because the Fallback key reads
// AssessmentTxt, which the assessment-long row has just set.
void ReadValues(TQOVAObject& AObject, const pugi::xml_node& ANode)
{
    for (const TKey& Key : Keys) {
        const pugi::xml_node Element = ANode.child(Key.Name);
        switch (Key.Kind) {
        // A blank text keeps the member's current value, so a template can override only some
        // texts.
        case TKeyKind::Text: {
            const QString Text = NodeText(Element);
            if (!IsEmptyOrWhiteSpace(Text))
                AObject.*Key.Field = Text;
            break;
        }
        case TKeyKind::Lines:
            AObject.InfoText = ReadLines(Element);
            break;
        case TKeyKind::File:
            // Cleared before reading: a broken element must not leave the earlier
            // language's page behind.
            (AObject.*Key.Field).clear();
            // For a blank name, or a file not found beside the executable, the member stays empty.
            AObject.*Key.Field = ExistingFileBesideExecutable(NodeText(Element));
            break;
        case TKeyKind::Fallback: {
            const QString Text = NodeText(Element);
            // For example, a blank assessment-short with assessment-long "Evaluation" sets
            // AssessmentCaption to "Evaluation". If assessment-long was blank too, the caption
            // takes the AssessmentTxt kept from before.
            AObject.*Key.Field = IsEmptyOrWhiteSpace(Text) ? AObject.AssessmentTxt : Text;
            break;
        }
        case TKeyKind::Number: {
            bool Ok = false;
            // Blanks around the number are trimmed first. Text such as "five", or an empty
            // element, fails toInt and sets MaxScore to 4, not to its earlier value.
            const int Value = NodeText(Element).trimmed().toInt(&Ok);
            AObject.MaxScore = Ok ? Value : 4;
            break;
        }
        }
    }
}

} // namespace

TDomainItem::TDomainItem(int ADomainItemNr)
    : DomainItemNr(ADomainItemNr + 1)
{
}

// Same numbering as TDomainItem: index 0 gives DomainNr 1.
TDomain::TDomain(int ADomainNr)
    : DomainNr(ADomainNr + 1)
{
}

// The template object is created here, so its defaults apply until a template is read and
// QOVAObject() does not return null.
TReadInputTemplateController::TReadInputTemplateController()
    : FQOVAObject(std::make_unique<TQOVAObject>())
{
}

void TReadInputTemplateController::ReadTemplate(const QString& AXMLFilename)
{
    // A missing file is reported with MissingFileTxt, formatted by FormatText with the file name
    // followed by a blank, and nothing is read.
    if (!QFileInfo(AXMLFilename).isFile()) {
        ShowError(FormatText(FQOVAObject->MissingFileTxt, {AXMLFilename + u' '}));
        return;
    }
    try {
        ReadTemplateFromBytes(ReadWholeFile(AXMLFilename));
    } catch (const std::exception& E) {
        ShowError(QStringLiteral("XML-error in %1\r%2").arg(AXMLFilename, ExceptionText(E)));
    }
}

void TReadInputTemplateController::ReadTemplateFromBytes(const QByteArray& AData)
{
    pugi::xml_document Doc;
    ParseXml(Doc, AData);
    const pugi::xml_node Root = Doc.document_element();
    // A template without common keeps all its texts.
    if (const pugi::xml_node Common = Root.child("common"))
        ReadValues(*FQOVAObject, Common);
    // Domains are read after common, so an error in a domain leaves every common text already
    // replaced.
    int D = 0;
    ForEachGrouped(Root, "domains", "domain", [&](const pugi::xml_node& Element) {
        TDomain* Domain = ItemAt(FQOVAObject->DomainList, D, [](int I) { return std::make_unique<TDomain>(I); });
        ReadValues(*Domain, Element);
        ++D;
    });
}

TColor RGBToColor(const QString& AText)
{
    static const char* const Names[] = {"red", "green", "blue"};
    static const int Defaults[] = {255, 0, 0};
    const QStringList Pieces = SplitCommaText(AText);
    TColor Color = 0;
    for (int I = 0; I < 3; ++I) {
        bool Ok = false;
        // A missing piece and a piece that is not an integer both take that component's default.
        // For example, "x,128" gives red 255, green 128 and blue 0.
        int Value = I < Pieces.size() ? Pieces[I].toInt(&Ok) : 0;
        if (!Ok)
            Value = Defaults[I];
        // The range is checked after the defaults apply, so only a readable number out of range,
        // such as 300 or -1, throws.
        if (Value < 0 || Value > 255)
            throw EFormatError(QStringLiteral("The %1 component %2 of the colour \"%3\" is not within 0 to 255")
                             .arg(QString::fromLatin1(Names[I]))
                             .arg(Value)
                             .arg(AText));
        // Red goes to the lowest byte, green to the next and blue to the third: "10, 20, 30" gives
        // 10 + 20·256 + 30·65536 = 0x1E140A.
        Color |= TColor(Value) << (8 * I);
    }
    return Color;
}
