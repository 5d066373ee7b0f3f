// The action plan of the shipped English questionnaire with answers in three rounds, printed
// by the rich-text engine and read back by poppler's tools.

#include "exports/ActionPlanPrint.h"

#include "richtext/RtfReader.h"
#include "support/AnsweredQuestionnaire.h"
#include "support/Metafiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The methods below use Reader, Results, Dir and Messages without declaring them, and the tests
// call RunTool and FirstMissing; these come from TAnsweredQuestionnaireTest or the support
// headers.
class ActionPlanPdfTest : public TAnsweredQuestionnaireTest
{
protected:
    // Graph items 0, 1 and 2 are checked, so the chart carries all three answered rounds; only the
    // locale changes between calls, and the loader reads each RTF file the questionnaire names
    // through the richtext reader.
    TActionPlanPrintInputs Inputs(const QLocale& ALocale) const
    {
        return {.QOVAObject = *Reader.QOVAObject(),
                .Results = Results,
                .Locale = ALocale,
                .CheckedGraphItems = {0, 1, 2},
                .ShowNumbers = true,
                .LoadRichText = [](const std::string& AFilename) { return richtext::ReadRtfFile(AFilename).value(); }};
    }

    // Writes the bytes into the fixture's directory and returns the path for poppler's tools; a
    // failed open is only an expectation, so the test goes on to the tools with whatever the file
    // holds.
    QString Save(const QByteArray& AData, const QString& AName) const
    {
        const QString Filename = Dir.filePath(AName);
        QFile File(Filename);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(AData);
        return Filename;
    }

    // With -layout the columns stay on one line, which the Baseline regex relies on; APage 0 reads
    // the whole document, a positive page goes to both -f and -l so only that page is read, and
    // "-" sends the text to standard output.
    static QString Text(const QString& APdf, int APage = 0)
    {
        QStringList Arguments{QStringLiteral("-layout")};
        if (APage > 0)
            Arguments << QStringLiteral("-f") << QString::number(APage) << QStringLiteral("-l") << QString::number(APage);
        return RunTool(QStringLiteral("pdftotext"), Arguments << APdf << QStringLiteral("-"));
    }

    // Takes the text after the first "AKey:" up to the end of that line: for the pdfinfo line
    // "Pages:           3" and AKey "Pages" it gives "3".
    static QString Info(const QString& APdf, const QString& AKey)
    {
        return RunTool(QStringLiteral("pdfinfo"), {APdf}).section(AKey + u':', 1).section(u'\n', 0, 0).trimmed();
    }

};

TEST_F(ActionPlanPdfTest, ReadsInOrderWithTheHeaderOnEveryPageOnTheLocalesPaper)
{
    // US English prints on letter, French and British English on A4; the expected average is 11 /
    // 5 = 2.2, written with the locale's decimal separator.
    const struct {
        QLocale Locale;
        QString PageSize;
        QString Average;   // domain 1's baseline: 1, 2, 3, 4, 1
    } Cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("612 x 792 pts (letter)"), QStringLiteral("2.2")},
        {QLocale(QLocale::French, QLocale::France), QStringLiteral("595 x 842 pts (A4)"), QStringLiteral("2,2")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("595 x 842 pts (A4)"), QStringLiteral("2.2")},
    };
    const TQOVAObject& Q = *Reader.QOVAObject();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Locale.name().toStdString());
        // The file is named after the locale, as en_US.pdf, so each case writes its own.
        const QString Pdf = Save(ActionPlanPdf(Inputs(Case.Locale)), Case.Locale.name() + QStringLiteral(".pdf"));
        EXPECT_EQ(Info(Pdf, QStringLiteral("Page size")), Case.PageSize);

        const QString All = Text(Pdf);
        const QString Line = QStringLiteral("Self-assessment: Acme Care, Final, 2025-03-01");
        // The header line comes first and again as the title below "QOVA-tool"; FirstMissing gets
        // the texts in the order the plan should read.
        QStringList Expected = {Line, QStringLiteral("QOVA-tool"), Line, QStringLiteral("Participants: Ann, Bob"),
                                QStringLiteral("The chart shows the score of every item")};
        for (int D = 0; D < Q.DomainList.Count(); ++D) {
            const TDomain& Domain = *Q.DomainList[D];
            // Only the description's first 30 characters are sought, since -layout may break a
            // longer text over lines.
            Expected << QStringLiteral("%1. %2").arg(Domain.DomainNr).arg(Domain.Title) << QStringLiteral("Baseline")
                     << QStringLiteral("Progress") << QStringLiteral("Final") << Domain.Description.left(30)
                     << QStringLiteral("Improvement actions:") << QStringLiteral("%1.2 Action for %1.2").arg(D + 1);
        }
        // Comparing with an empty string puts the first missing text itself in the failure
        // message.
        EXPECT_EQ(FirstMissing(All, Expected).toStdString(), "") << All.toStdString();
        // The escape keeps the point in "2.2" from matching any character, and \s+ allows for the
        // column spacing after Baseline.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Baseline\\s+") + QRegularExpression::escape(Case.Average))
                        .match(All)
                        .hasMatch())
            << All.toStdString();

        // At least two pages, so the per-page header check covers a page break.
        const int Pages = Info(Pdf, QStringLiteral("Pages")).toInt();
        EXPECT_GE(Pages, 2);
        // Each page, the first included, is read on its own and must begin with the header once
        // leading blank space is trimmed.
        for (int P = 1; P <= Pages; ++P)
            EXPECT_TRUE(Text(Pdf, P).trimmed().startsWith(Line)) << "page " << P << ":\n" << Text(Pdf, P).toStdString();
    }
    // The streamed text is only built when the expectation fails, that is when the list holds a
    // message.
    EXPECT_TRUE(Messages.Messages.isEmpty()) << Messages.Messages[0].Text.toStdString();
}

TEST_F(ActionPlanPdfTest, ChartIsAnImageAtPrintResolutionOnTheFirstOrSecondPage)
{
    const QString Pdf = Save(ActionPlanPdf(Inputs(QLocale(QLocale::English, QLocale::UnitedKingdom))), QStringLiteral("plan.pdf"));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList Lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf}).split(u'\n');
    // pdfimages -list prints two heading lines before one line per image, so Lines[2] is the first
    // image.
    ASSERT_GE(Lines.size(), 3) << Lines.join(u'\n').toStdString();
    // simplified() turns the padding into single spaces, so the columns split by index: 0 page, 2
    // type, 3 width, 12 x-ppi.
    const QStringList First = Lines[2].simplified().split(u' ');
    // 14 fields reach up to y-ppi, past the x-ppi column read below.
    ASSERT_GE(First.size(), 14) << Lines.join(u'\n').toStdString();
    EXPECT_LE(First[0].toInt(), 2);
    EXPECT_EQ(First[2], QStringLiteral("image"));
    // Drawn for the paper, not a screen's picture enlarged.
    EXPECT_GE(First[12].toInt(), 280) << Lines.join(u'\n').toStdString();
    EXPECT_GE(First[3].toInt(), 1500);
}

TEST_F(ActionPlanPdfTest, MetafilePicturesOfTheGeneralTextArePrintedAsImages)
{
    // As WordPad writes a WMF (2 x 1 inches) and Word an EMF (1 x 0.5 inches).
    using namespace richtext::test;
    // \picwgoal and \pichgoal are in twips, 1440 to the inch, so the pictures come to 600 x 300
    // and 300 x 150 pixels at 300 dpi; the \nonshppict WMF is the copy for readers without
    // \shppict, so only two pictures should reach the PDF.
    Reader.QOVAObject()->GeneralRTFFilename = Save(
        QByteArray::fromStdString(R"({\rtf1 Pictures {\pict\wmetafile8\picwgoal2880\pichgoal1440 )" + Hex(WmfRecords())
                                  + R"(} and {\*\shppict{\pict\emfblip\picwgoal1440\pichgoal720 )" + Hex(Emf())
                                  + R"(}}{\nonshppict{\pict\wmetafile8\picwgoal1440\pichgoal720 )" + Hex(WmfRecords())
                                  + "}}.\\par}"),
        QStringLiteral("general.rtf"));
    const QString Pdf = Save(ActionPlanPdf(Inputs(QLocale(QLocale::English, QLocale::UnitedKingdom))), QStringLiteral("plan.pdf"));
    // The pictures leave no text, so the words around them close up to "Pictures and .".
    ASSERT_TRUE(Text(Pdf).simplified().contains(QStringLiteral("Pictures and ."))) << Text(Pdf).toStdString();

    // Poppler takes the images out of the PDF: the chart, and the two pictures drawn at 300 dpi.
    const QString Prefix = Dir.filePath(QStringLiteral("image"));
    RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), Pdf, Prefix});
    QList<QImage> Drawn;
    // pdfimages names its files from the prefix, image-000.png and on, and QDir::Name keeps them
    // in that order.
    for (const QFileInfo& File : QDir(Dir.path()).entryInfoList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name)) {
        const QImage Image(File.filePath());
        // Each picture keeps its transparency in a grey mask of its own.
        if (!Image.allGray() && (Image.size() == QSize(600, 300) || Image.size() == QSize(300, 150)))
            Drawn << Image;
    }
    // Exactly two: the fallback copy must not be printed beside the EMF.
    ASSERT_EQ(Drawn.size(), 2) << RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf}).toStdString();
    for (const QImage& Image : Drawn) {
        // Each picture is probed at mid-height, a quarter and three quarters across, expecting red
        // on the left and blue on the right.
        EXPECT_PRED2(IsNear, Image.pixelColor(Image.width() / 4, Image.height() / 2), QColor(Qt::red));
        EXPECT_PRED2(IsNear, Image.pixelColor(Image.width() * 3 / 4, Image.height() / 2), QColor(Qt::blue));
    }
}

TEST_F(ActionPlanPdfTest, PrintingToAFileGivesTheSameText)
{
    const QLocale Locale(QLocale::English, QLocale::UnitedKingdom);
    const QString Pdf = Save(ActionPlanPdf(Inputs(Locale)), QStringLiteral("written.pdf"));

    // written.pdf comes from ActionPlanPdf, printed.pdf from PrintActionPlan on a high-resolution
    // A4 printer.
    const QString Printed = Dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The printer lives in its own block, so it is destroyed and its file finished before
        // pdftotext reads it.
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Printed);
        Printer.setPageSize(QPageSize(QPageSize::A4));
        PrintActionPlan(Inputs(Locale), Printer);
    }
    // Pages may break elsewhere at the printer's resolution: the text is compared without the
    // page header.
    const auto Body = [](const QString& AFilename) {
        // No -layout here: simplified() flattens all spacing, so only the words and their order
        // are compared.
        return RunTool(QStringLiteral("pdftotext"), {AFilename, QStringLiteral("-")})
            .remove(QStringLiteral("Self-assessment: Acme Care, Final, 2025-03-01"))
            .simplified();
    };
    const QString Written = Body(Pdf);
    // More than 1000 characters, so two empty or failed extractions cannot pass as equal.
    ASSERT_GT(Written.size(), 1000) << Written.toStdString();
    EXPECT_EQ(Body(Printed).toStdString(), Written.toStdString());
}

} // namespace
