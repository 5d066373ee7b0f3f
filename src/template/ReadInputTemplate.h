#pragma once

#include "core/TColor.h"
#include "core/TObjectList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// One question of the questionnaire.
class TDomainItem
{
public:
    explicit TDomainItem(int ADomainItemNr);

    int DomainItemNr;       // 1-based, in file order
    QString QuestionTxt;    // trimmed
    QStringList Choices;    // each trimmed, in file order
};

using TDomainItemList = TObjectList<TDomainItem>;

class TDomain
{
public:
    explicit TDomain(int ADomainNr);

    int DomainNr;           // 1-based, in file order
    QString Title;          // as written
    QString Description;    // as written
    TColor Color = 0;
    TDomainItemList DomainItemList;
};

using TDomainList = TObjectList<TDomain>;

// Everything a template supplies: the interface texts and the domain tree. Reading a
// template overwrites it in place, so a text a template leaves blank keeps its earlier value.
class TQOVAObject
{
public:
    QString Title = QStringLiteral("QOVA-tool");
    QString MenuFile = QStringLiteral("File");
    QString MenuNew = QStringLiteral("New");
    QString MenuOpen = QStringLiteral("Open");
    QString MenuSave = QStringLiteral("Save");
    QString MenuSaveAs = QStringLiteral("Save as");
    QString MenuClose = QStringLiteral("Close");
    QString MenuLanguage = QStringLiteral("Language");
    QString MenuInfo = QStringLiteral("Info");
    QString PrevTxt = QStringLiteral("Previous");
    QString NextTxt = QStringLiteral("Next");
    QString NewConfirmation = QStringLiteral("Delete all?");
    QString Start = QStringLiteral("Start");
    QStringList InfoText;
    QString EmailSubject = QStringLiteral("Tamsvik");
    QString WordActionplan = QStringLiteral("Actionplan");
    QString ActionplanMessage = QStringLiteral("An MS Word document will now be generated");
    QString PackageActionplan = QStringLiteral("Create package");
    QString WordNotFound = QStringLiteral("Word isn't found");
    QString DocumentNotOpenedTxt =
        QStringLiteral("The document has been saved as %s, but no program could open it. Open the folder it is in?");
    QString DocumentPathCopiedTxt =
        QStringLiteral("The folder could not be opened either. The document's path, %s, has been copied to the clipboard.");
    QString GeneralRTFFilename;
    QString Selfassesment = QStringLiteral("Self-assesment");
    QString MaxAssessments = QStringLiteral("Select a maximum of 3 assesments");
    QString ContactFeedback = QStringLiteral("Contact && Feedback");
    QString Improvement = QStringLiteral("improvement");
    QString GeneralTab = QStringLiteral("General");
    QString OrganizationTxt = QStringLiteral("Organization");
    QString PhaseTxt = QStringLiteral("Phase");
    QString DateTxt = QStringLiteral("Date");
    QString ParticipantsTxt = QStringLiteral("Participants");
    QString PhaseColorTxt = QStringLiteral("Phasecolor");
    QString ActionTxt = QStringLiteral("Action");
    QString AboutTab = QStringLiteral("About");
    QString IntroductionTab = QStringLiteral("Introduction");
    QString DefinitionsTab = QStringLiteral("Definitions");
    QString DomainsTab = QStringLiteral("Domains");
    QString GraphTab = QStringLiteral("Graph");
    QString AboutRTFFilename;
    QString IntroductionRTFFilename;
    QString DefinitionsRTFFilename;
    QString BaselineTxt = QStringLiteral("Baseline");
    QString ProgressTxt = QStringLiteral("Progress");
    QString FinalTxt = QStringLiteral("Final");
    QString AssessmentTxt = QStringLiteral("Assessment");
    QString AssessmentCaption = QStringLiteral("Assessment");
    int MaxScore = 4;
    QString RemarkTxt = QStringLiteral("Remark");
    QString SelectScoreTxt = QStringLiteral("Select score");
    QString MissingFileTxt = QStringLiteral("The file %s containing questions is missing.");
    QString ContentTitleTxt = QStringLiteral("Table of contents");
    QString ExportCsvTxt = QStringLiteral("Export scores as CSV…");
    QString SaveChartTxt = QStringLiteral("Save chart as image…");
    QString ExportPdfTxt = QStringLiteral("Export action plan as PDF…");
    QString PrintActionPlanTxt = QStringLiteral("Print action plan…");
    QString CsvDomainTxt = QStringLiteral("Domain");
    QString CsvDomainTitleTxt = QStringLiteral("Domain title");
    QString CsvItemTxt = QStringLiteral("Item");
    QString CsvQuestionTxt = QStringLiteral("Question");
    QString ImageSizeTxt = QStringLiteral("Image size");
    QString ImageWidthTxt = QStringLiteral("Width");
    QString ImageHeightTxt = QStringLiteral("Height");
    TDomainList DomainList;
};

class TReadInputTemplateController
{
public:
    TReadInputTemplateController();

    // Reads AXMLFilename into the template object. Shows its own errors and returns
    // normally; whatever was read before an error stays.
    void ReadTemplate(const QString& AXMLFilename);
    // The same from a template's bytes, without messages: bad content throws EFormatError,
    // and whatever was read before it stays.
    void ReadTemplateFromBytes(const QByteArray& AData);

    TQOVAObject* QOVAObject() const { return FQOVAObject.get(); }

private:
    std::unique_ptr<TQOVAObject> FQOVAObject;
};

// The colour of an rgbcolor text: red, green and blue separated by commas or blanks.
// Missing or unreadable components default to 255, 0, 0; one outside 0 to 255 throws
// EFormatError.
TColor RGBToColor(const QString& AText);
