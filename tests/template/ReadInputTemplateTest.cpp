#include "core/AppPaths.h"
#include "core/Errors.h"
#include "template/ReadInputTemplate.h"
#include "support/RecordingMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes templates into a temporary folder and reads them with one controller, so that
// a second template reads over the first.
class ReadInputTemplateTest : public ::testing::Test
{
protected:
    // Every write uses the same file name unless one is given, so a second read replaces the file.
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. The QFile closes when it leaves scope, so the bytes are on disk before the
    // controller opens the file.
    QString Write(const QByteArray& AContent, const QString& AName = QStringLiteral("QOVA-xx-Test.xml"))
    {
        const QString Filename = FDir.filePath(AName);
        QFile File(Filename);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(AContent);
        return Filename;
    }

    // Returns the file name so that error tests can check that the message quotes it.
    QString Read(const QByteArray& AContent)
    {
        const QString Filename = Write(AContent);
        Controller.ReadTemplate(Filename);
        return Filename;
    }

    // For example, Common("<title>T</title>") gives
    // <qova><common><title>T</title></common></qova>.
    static QByteArray Common(const QByteArray& AKeys) { return "<qova><common>" + AKeys + "</common></qova>"; }

    TQOVAObject& Object() { return *Controller.QOVAObject(); }

    QStringList MessageTexts() const
    {
        QStringList Texts;
        for (const auto& Message : Messages.Messages)
            Texts << Message.Text;
        return Texts;
    }

    // Members are built in declaration order, so the folder and the recorder exist before the
    // controller and outlive it.
    QTemporaryDir FDir;
    TRecordingMessages Messages;
    TReadInputTemplateController Controller;
};

// A questionnaire of ADomains domains with AItems items of AChoices choices, each text
// marked with its numbers and the tag ATag so that a later read can be told apart.
QByteArray Questionnaire(int ADomains, int AItems, int AChoices, const QByteArray& ATag)
{
    // Questionnaire(1, 1, 2, "x") gives the domain title "x D1", colour "1,0,0", question "x Q1.1"
    // and the choices "x C1" and "x C2"; the colour of domain D reads back as the number D.
    QByteArray Xml = "<qova><domains>";
    for (int D = 1; D <= ADomains; ++D) {
        Xml += "<domain><title>" + ATag + " D" + QByteArray::number(D) + "</title>"
               "<description>about " + QByteArray::number(D) + "</description>"
               "<rgbcolor>" + QByteArray::number(D) + ",0,0</rgbcolor><items>";
        for (int I = 1; I <= AItems; ++I) {
            Xml += "<item><question>" + ATag + " Q" + QByteArray::number(D) + "." + QByteArray::number(I) + "</question><choices>";
            for (int C = 1; C <= AChoices; ++C)
                Xml += "<choice>" + ATag + " C" + QByteArray::number(C) + "</choice>";
            Xml += "</choices></item>";
        }
        Xml += "</items></domain>";
    }
    return Xml + "</domains></qova>";
}

// These are the values before any template is read: fixed English texts, a maximum score of 4, no
// info lines, no rich text file and no domain.
TEST_F(ReadInputTemplateTest, DefaultsBeforeAnyTemplate)
{
    EXPECT_EQ(Object().Title, QStringLiteral("QOVA-tool"));
    EXPECT_EQ(Object().ContactFeedback, QStringLiteral("Contact && Feedback"));
    EXPECT_EQ(Object().MaxAssessments, QStringLiteral("Select a maximum of 3 assesments"));
    EXPECT_EQ(Object().MissingFileTxt, QStringLiteral("The file %s containing questions is missing."));
    EXPECT_EQ(Object().AssessmentCaption, Object().AssessmentTxt);
    EXPECT_EQ(Object().MaxScore, 4);
    EXPECT_TRUE(Object().InfoText.isEmpty());
    EXPECT_TRUE(Object().AboutRTFFilename.isEmpty());
    EXPECT_EQ(Object().DomainList.Count(), 0);
}

// Ordinary texts are taken as written, blanks included. A blank or missing value leaves the text
// of the earlier read, and defaults such as the previous-button text hold until a template sets
// them.
TEST_F(ReadInputTemplateTest, OrdinaryTextsKeepBlanksAroundAndIgnoreBlankValues)
{
    Read(Common("<title>  Spaced  </title><next>Onward</next>"));
    EXPECT_EQ(Object().Title, QStringLiteral("  Spaced  "));
    EXPECT_EQ(Object().NextTxt, QStringLiteral("Onward"));
    EXPECT_EQ(Object().PrevTxt, QStringLiteral("Previous"));

    Read(Common("<title>   </title><prev>Back</prev>"));
    EXPECT_EQ(Object().Title, QStringLiteral("  Spaced  ")) << "a blank title keeps the earlier one";
    EXPECT_EQ(Object().NextTxt, QStringLiteral("Onward")) << "a missing key keeps the earlier text";
    EXPECT_EQ(Object().PrevTxt, QStringLiteral("Back"));
    EXPECT_TRUE(Messages.Messages.isEmpty()) << qPrintable(MessageTexts().join(u'\n'));
}

// A template with no common element touches no text, info line or score, yet its domains are still
// read.
TEST_F(ReadInputTemplateTest, TemplateWithoutCommonKeepsEveryText)
{
    Read(Common("<title>First</title><copyright><l>a</l></copyright><maxscore>6</maxscore>"));
    Read(Questionnaire(1, 1, 2, "x"));
    EXPECT_EQ(Object().Title, QStringLiteral("First"));
    EXPECT_EQ(Object().InfoText, QStringList{"a"});
    EXPECT_EQ(Object().MaxScore, 6);
    EXPECT_EQ(Object().DomainList.Count(), 1);
}

struct TLinesCase {
    const char* Copyright;
    QStringList Lines;
};

class InfoTextLinesTest : public ReadInputTemplateTest, public ::testing::WithParamInterface<TLinesCase> {};

TEST_P(InfoTextLinesTest, CopyrightGivesTheInfoLines)
{
    Read(Common("<copyright><x>stale</x></copyright>"));
    Read(Common(GetParam().Copyright));
    EXPECT_EQ(Object().InfoText, GetParam().Lines);
}

// Text bare in the element or before an l element counts as a line. A newline inside an l element
// splits it, and an empty l element gives an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, InfoTextLinesTest,
    ::testing::Values(
        TLinesCase{"<copyright><l>a</l><l>b</l><l>c</l></copyright>", {"a", "b", "c"}},
        TLinesCase{"<copyright>a</copyright>", {"a"}},
        TLinesCase{"<copyright>a<l>b</l></copyright>", {"a", "b"}},
        TLinesCase{"<copyright><l>one\ntwo</l><l>three</l></copyright>", {"one", "two", "three"}},
        TLinesCase{"<copyright><l>a</l><l/><l>c</l></copyright>", {"a", "", "c"}},
        TLinesCase{"<copyright/>", {}},
        TLinesCase{"", {}}));

struct TMaxScoreCase {
    const char* Keys;
    int MaxScore;
};

class MaxScoreTest : public ReadInputTemplateTest, public ::testing::WithParamInterface<TMaxScoreCase> {};

TEST_P(MaxScoreTest, MaxScoreIsANumberOrFour)
{
    // Starting from 7 shows that a word, an empty element or a missing key resets the score to 4
    // rather than keeping the earlier value; blanks around a number are ignored.
    Read(Common("<maxscore>7</maxscore>"));
    Read(Common(GetParam().Keys));
    EXPECT_EQ(Object().MaxScore, GetParam().MaxScore);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxScoreTest,
    ::testing::Values(TMaxScoreCase{"<maxscore>6</maxscore>", 6},
                      TMaxScoreCase{"<maxscore> 5 </maxscore>", 5},
                      TMaxScoreCase{"<maxscore>six</maxscore>", 4},
                      TMaxScoreCase{"<maxscore/>", 4},
                      TMaxScoreCase{"<title>no maxscore</title>", 4}));

// A blank short text falls back to the long text of the same template, "Evaluation", not to the
// "R" read before.
TEST_F(ReadInputTemplateTest, AssessmentShortFallsBackToTheAssessmentTextJustRead)
{
    Read(Common("<assessment-long>Round</assessment-long><assessment-short>R</assessment-short>"));
    EXPECT_EQ(Object().AssessmentCaption, QStringLiteral("R"));
    Read(Common("<assessment-long>Evaluation</assessment-long><assessment-short> </assessment-short>"));
    EXPECT_EQ(Object().AssessmentCaption, QStringLiteral("Evaluation"));
}

TEST_F(ReadInputTemplateTest, RichTextFilesAreFoundBesideTheExecutableOrCleared)
{
    // The process id in the name keeps runs that share the executable folder from writing the same
    // probe.
    const QString Name = QStringLiteral("rtf-probe-%1.rtf").arg(QCoreApplication::applicationPid());
    QFile Probe(ExecutableFolder() + Name);
    ASSERT_TRUE(Probe.open(QIODevice::WriteOnly));
    Probe.close();

    // The named file beside the executable is found and given as the executable folder joined with
    // the name; a name with no such file leaves an empty path.
    Read(Common("<about-rtf>" + Name.toUtf8() + "</about-rtf><general-rtf>absent.rtf</general-rtf>"));
    EXPECT_EQ(Object().AboutRTFFilename, ExecutableFolder() + Name);
    EXPECT_TRUE(Object().GeneralRTFFilename.isEmpty());

    Read(Common("<title>no files</title>"));
    EXPECT_TRUE(Object().AboutRTFFilename.isEmpty()) << "a file name has no fallback";
    Probe.remove();
}

TEST_F(ReadInputTemplateTest, BrokenRichTextElementClearsTheEarlierFile)
{
    const QString Name = QStringLiteral("rtf-broken-%1.rtf").arg(QCoreApplication::applicationPid());
    QFile Probe(ExecutableFolder() + Name);
    ASSERT_TRUE(Probe.open(QIODevice::WriteOnly));
    Probe.close();

    Read(Common("<about-rtf>" + Name.toUtf8() + "</about-rtf>"));
    ASSERT_EQ(Object().AboutRTFFilename, ExecutableFolder() + Name);
    // The next language's element holds markup where a name belongs: an error, and no page
    // of the earlier language.
    Read(Common("<about-rtf>" + Name.toUtf8() + "<b/></about-rtf>"));
    // There is exactly one message, the error, and the earlier path is cleared rather than kept.
    EXPECT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Object().AboutRTFFilename.isEmpty());
    Probe.remove();
}

// Domains are taken from every domains group, matched by local name whatever the prefix, but not
// from other elements. They are numbered from 1 in document order: A and B come from the first
// group, C and D from the namespaced one.
TEST_F(ReadInputTemplateTest, DomainsAreNumberedInDocumentOrderAcrossGroups)
{
    Read("<qova xmlns:q='urn:q'>"
         "<domains><domain><title>A</title></domain><q:domain><title>B</title></q:domain></domains>"
         "<other><domain><title>ignored</title></domain></other>"
         "<q:domains><domain><title>C</title></domain><domain><title>D</title></domain></q:domains>"
         "</qova>");
    ASSERT_EQ(Object().DomainList.Count(), 4);
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(Object().DomainList[I]->DomainNr, I + 1);
        EXPECT_EQ(Object().DomainList[I]->Title, QString(QChar(u'A' + I)));
    }
}

// The domain title keeps its blanks, while the question and choices are trimmed. Choices from two
// choices groups join in one list, and a second items group continues the item numbers, so Q2 is
// item 2. Red sits in the low byte: 0 + 128 * 256 + 255 * 65536 = 0x00FF8000.
TEST_F(ReadInputTemplateTest, DomainReadsTitleDescriptionColourItemsAndChoices)
{
    Read("<qova><domains><domain><title> T </title><description>Desc</description><rgbcolor>0,128,255</rgbcolor>"
         "<items><item><question>  Q1  </question><choices><choice> a </choice><choice>b</choice></choices>"
         "<choices><choice>c</choice></choices></item></items>"
         "<items><item><question>Q2</question></item></items></domain></domains></qova>");
    ASSERT_EQ(Object().DomainList.Count(), 1);
    const TDomain& Domain = *Object().DomainList[0];
    EXPECT_EQ(Domain.Title, QStringLiteral(" T "));
    EXPECT_EQ(Domain.Description, QStringLiteral("Desc"));
    EXPECT_EQ(Domain.Color, 0x00FF8000u);
    ASSERT_EQ(Domain.DomainItemList.Count(), 2);
    EXPECT_EQ(Domain.DomainItemList[0]->QuestionTxt, QStringLiteral("Q1"));
    EXPECT_EQ(Domain.DomainItemList[0]->Choices, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Domain.DomainItemList[1]->DomainItemNr, 2);
    EXPECT_TRUE(Domain.DomainItemList[1]->Choices.isEmpty());
}

TEST_F(ReadInputTemplateTest, ASmallerTemplateOverwritesInPlace)
{
    Read(Questionnaire(5, 2, 5, "old"));
    Read(Questionnaire(3, 1, 4, "new"));
    const TDomainList& Domains = Object().DomainList;
    ASSERT_EQ(Domains.Count(), 5);
    EXPECT_EQ(Domains[2]->Title, QStringLiteral("new D3"));
    EXPECT_EQ(Domains[3]->Title, QStringLiteral("old D4"));
    EXPECT_EQ(Domains[4]->DomainNr, 5);
    EXPECT_EQ(Domains[4]->Color, 5u);

    const TDomainItemList& Items = Domains[0]->DomainItemList;
    ASSERT_EQ(Items.Count(), 2);
    EXPECT_EQ(Items[0]->QuestionTxt, QStringLiteral("new Q1.1"));
    EXPECT_EQ(Items[1]->QuestionTxt, QStringLiteral("old Q1.2"));
    EXPECT_EQ(Items[0]->Choices, (QStringList{"new C1", "new C2", "new C3", "new C4", "old C5"}));
}

struct TColorCase {
    const char* Text;
    TColor Color;
};

class RGBToColorTest : public ::testing::TestWithParam<TColorCase> {};

// Components are split on commas, blanks, quotes and newlines into red, green and blue, with red
// in the low byte. So "1,2,3,400" gives 1 + 2 * 256 + 3 * 65536 = 0x030201, and the fourth part is
// ignored. A missing or unreadable red becomes 255 and a missing green or blue becomes 0, so ",,7"
// gives 0x0700FF and "10" gives 0x0A.
TEST_P(RGBToColorTest, SplitsComponentsWithDefaults)
{
    EXPECT_EQ(RGBToColor(QString::fromUtf8(GetParam().Text)), GetParam().Color);
}

INSTANTIATE_TEST_SUITE_P(Cases, RGBToColorTest,
    ::testing::Values(TColorCase{"0,128,255", 0x00FF8000},
                      TColorCase{"0 128 255", 0x00FF8000},
                      TColorCase{"\"0\", \"128\",\n255", 0x00FF8000},
                      TColorCase{"10", 0x0000000A},
                      TColorCase{"", 0x000000FF},
                      TColorCase{"x,y,z", 0x000000FF},
                      TColorCase{",,7", 0x000700FF},
                      TColorCase{"1,2,3,400", 0x00030201}));

// Any of the three components below 0 or above 255 throws EError.
TEST(RGBToColorRangeTest, ComponentOutsideAByteIsAnError)
{
    for (const char* Text : {"300,0,0", "0,-1,0", "0,0,256"})
        EXPECT_THROW(RGBToColor(QString::fromUtf8(Text)), EError) << Text;
}

struct TErrorCase {
    const char* Name;
    QByteArray Xml;
};

class TemplateErrorTest : public ReadInputTemplateTest, public ::testing::WithParamInterface<TErrorCase> {};

// Each broken template reads its first domain and the title of the second, then fails.
TEST_P(TemplateErrorTest, ErrorIsShownAndWhatWasReadBeforeStays)
{
    // Each case breaks on content, not on form, so reading stops partway. The common title, domain
    // One and the title of Two were applied before the error and stay, and nothing after it is
    // read, which keeps the count at 2 in the colour case. The message starts with the file name
    // and a carriage return and carries a reason after it.
    const QString Filename = Read("<qova><common><title>Read before</title></common><domains>"
                                  "<domain><title>One</title></domain>" + GetParam().Xml + "</domains></qova>");
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    EXPECT_TRUE(Messages.Messages[0].Text.startsWith(QStringLiteral("XML-error in ") + Filename + u'\r'))
        << qPrintable(Messages.Messages[0].Text);
    EXPECT_GT(Messages.Messages[0].Text.size(), (QStringLiteral("XML-error in ") + Filename + u'\r').size());
    EXPECT_EQ(Object().Title, QStringLiteral("Read before"));
    ASSERT_EQ(Object().DomainList.Count(), 2);
    EXPECT_EQ(Object().DomainList[0]->Title, QStringLiteral("One"));
    EXPECT_EQ(Object().DomainList[1]->Title, QStringLiteral("Two"));
}

// A blank choice is an error, although choices are otherwise trimmed. The lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateErrorTest,
    ::testing::Values(
        TErrorCase{"ColourOutOfRange", "<domain><title>Two</title><rgbcolor>300,0,0</rgbcolor></domain><domain><title>Three</title></domain>"},
        TErrorCase{"EmptyChoice", "<domain><title>Two</title><items><item><question>Q</question><choices><choice> </choice></choices></item></items></domain>"},
        TErrorCase{"ElementWhereTextIsExpected", "<domain><title>Two</title><description>a<b>bold</b></description></domain>"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ReadInputTemplateTest, MalformedFileChangesNothing)
{
    Read(Common("<title>Kept</title>"));
    const QString Filename = Read("<qova><common><title>Lost</title></common>\n<domains><domain></domains></qova>");
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].Text.startsWith(QStringLiteral("XML-error in ") + Filename + u'\r'));
    EXPECT_TRUE(Messages.Messages[0].Text.contains(QStringLiteral("line 2"))) << qPrintable(Messages.Messages[0].Text);
    EXPECT_EQ(Object().Title, QStringLiteral("Kept"));
    EXPECT_EQ(Object().DomainList.Count(), 0);
}

// A file that does not exist gives one error, built from the missing-file text with the file name
// in it.
TEST_F(ReadInputTemplateTest, MissingFileShowsTheMissingFileText)
{
    const QString Filename = FDir.filePath(QStringLiteral("QOVA-none.xml"));
    Controller.ReadTemplate(Filename);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Messages.Messages[0].Text,
              QStringLiteral("The file ") + Filename + QStringLiteral("  containing questions is missing."));
}

struct TEncodingCase {
    const char* Name;
    QByteArray Bytes;
};

// Writes a byte-order mark and then each UTF-16 code unit in the chosen order, high byte first for
// big-endian, so 'A' (0x0041) becomes 0x00 0x41.
QByteArray Utf16(const QString& AText, bool ABigEndian)
{
    QByteArray Bytes = ABigEndian ? QByteArray("\xfe\xff", 2) : QByteArray("\xff\xfe", 2);
    for (QChar C : AText) {
        const char High = char(C.unicode() >> 8), Low = char(C.unicode() & 0xFF);
        Bytes.append(ABigEndian ? High : Low).append(ABigEndian ? Low : High);
    }
    return Bytes;
}

const QString FrenchTitle = QStringLiteral("Auto-évaluation à l'œuvre");
const QString FrenchXml = QStringLiteral("<qova><common><title>%1</title></common></qova>").arg(FrenchTitle);

class TemplateEncodingTest : public ReadInputTemplateTest, public ::testing::WithParamInterface<TEncodingCase> {};

TEST_P(TemplateEncodingTest, ReadsTheTextsInAnyUsualEncoding)
{
    Read(GetParam().Bytes);
    EXPECT_TRUE(Messages.Messages.isEmpty()) << qPrintable(MessageTexts().join(u'\n'));
    const QString Expected = QString::fromUtf8(GetParam().Name).startsWith(u"Latin") ? QStringLiteral("Auto-évaluation à l'oeuvre") : FrenchTitle;
    EXPECT_EQ(Object().Title, Expected);
}

// The cases are UTF-8 with and without a mark, UTF-16 little-endian with a declaration, UTF-16
// big-endian known by its mark alone, and Latin-1 named in the declaration.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateEncodingTest,
    ::testing::Values(
        TEncodingCase{"Utf8", FrenchXml.toUtf8()},
        TEncodingCase{"Utf8WithMark", "\xef\xbb\xbf" + FrenchXml.toUtf8()},
        TEncodingCase{"Utf16Little", Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + FrenchXml, false)},
        TEncodingCase{"Utf16Big", Utf16(FrenchXml, true)},
        TEncodingCase{"Latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                                             QString(FrenchXml).replace(QStringLiteral("œ"), QStringLiteral("oe")).toLatin1()}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Builds its own recorder and controller, outside the fixture, to read a template that sits beside
// the executable.
class ShippedTemplateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTemplateTest, ReadsWithoutMessageAndFindsItsRichTexts)
{
    TRecordingMessages Messages;
    TReadInputTemplateController Controller;
    Controller.ReadTemplate(ExecutableFolder() + QString::fromUtf8(GetParam()));
    ASSERT_TRUE(Messages.Messages.isEmpty()) << qPrintable(Messages.Messages.value(0).Text);

    const TQOVAObject& Object = *Controller.QOVAObject();
    for (const QString& File : {Object.AboutRTFFilename, Object.IntroductionRTFFilename,
                                Object.DefinitionsRTFFilename, Object.GeneralRTFFilename})
        EXPECT_TRUE(QFile::exists(File) && !File.isEmpty()) << qPrintable(File);
    EXPECT_EQ(Object.MaxScore, 4);
    EXPECT_FALSE(Object.InfoText.isEmpty());
    EXPECT_EQ(Object.DomainList.Count(), 6);
    for (const auto& Domain : Object.DomainList) {
        EXPECT_FALSE(Domain->Title.trimmed().isEmpty());
        EXPECT_GE(Domain->DomainItemList.Count(), 4);
        for (const auto& Item : Domain->DomainItemList) {
            EXPECT_FALSE(Item->QuestionTxt.isEmpty());
            // Each item offers one choice per score point.
            EXPECT_EQ(Item->Choices.size(), Object.MaxScore);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplateTest, ::testing::Values("QOVA-en-English.xml", "QOVA-fr-Francais.xml"));

} // namespace
