// Runs on a screen of two device pixels to the logical one, as a dense laptop screen scaled
// to double size.
#include "richtext/TextDocumentWriter.h"

#include "richtext/RtfReader.h"

#include "support/DocumentPictures.h"
#include "support/Metafiles.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextDocument>

using namespace richtext;

namespace {

// What FirstPicture reports for a document's first picture. Size is the layout's intrinsic size
// for it and Image is the stored image, so a test can compare the space on the page with the
// pixels drawn into it.
struct TShownPicture {
    QSizeF Size; // as the page lays it out, in logical pixels
    QImage Image;
};

// Builds a document by reading the rich text and writing it into a local QTextDocument. It then
// asks the layout's image handler for the size of the picture at position 0. Only the size and the
// image leave the function; the document itself goes out of scope.
TShownPicture FirstPicture(const std::string& ARtf)
{
    QTextDocument Document;
    WriteTextDocument(ReadRtf(ARtf), Document);
    const test::TDocumentPicture Picture = test::PictureAt(Document, 0);
    QTextObjectInterface* Handler = Document.documentLayout()->handlerForObject(QTextFormat::ImageObject);
    return {Handler->intrinsicSize(&Document, Picture.Position, Picture.Format), Picture.Image};
}

// A picture's size in twips as the page's logical pixels.
QSizeF Logical(int AWidthTwips, int AHeightTwips)
{
    return {test::PixelsOfTwips(AWidthTwips), test::PixelsOfTwips(AHeightTwips)};
}

// Each case expects the picture to take its logical size on the page while its image holds twice
// as many pixels in each direction with a ratio of 2. For example, a goal of 1440 x 720 twips
// gives an image of Logical(1440, 720) times 2.
TEST(DenseScreen, MetafilesAreDrawnForTheDevicePixels)
{
    // The expected image sizes below are the logical sizes times 2, so they hold only on a screen
    // of that ratio. On any other screen the test stops here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "the test's screen";
    const std::string Wmf = test::Hex(test::WmfRecords());
    const std::string Emf = test::Hex(test::Emf());
    struct TCase {
        const char* Name;
        std::string Rtf;
        QSizeF Logical;
    };
    // The third case gives no goal size and is still expected at 1440 x 1440 twips.
    const TCase Cases[] = {
        {"with a goal size", R"({\rtf1 {\pict\wmetafile8\picwgoal1440\pichgoal720 )" + Wmf + "}}",
         Logical(1440, 720)},
        {"EMF", R"({\rtf1 {\pict\emfblip\picwgoal2880\pichgoal1440 )" + Emf + "}}", Logical(2880, 1440)},
        {"of no given size", R"({\rtf1 {\pict\emfblip )" + Emf + "}}", Logical(1440, 1440)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TShownPicture Picture = FirstPicture(Case.Rtf);
        EXPECT_EQ(Picture.Size, Case.Logical) << "laid out at its logical size";
        EXPECT_EQ(Picture.Image.size(), (Case.Logical * 2).toSize()) << "drawn in device pixels";
        EXPECT_EQ(Picture.Image.devicePixelRatio(), 2.0);
        // Red a quarter across and blue three quarters across show the drawing covers the whole
        // device-pixel image, not just part of it.
        EXPECT_EQ(Picture.Image.pixelColor(Picture.Image.width() / 4, Picture.Image.height() / 2), QColor(Qt::red));
        EXPECT_EQ(Picture.Image.pixelColor(Picture.Image.width() * 3 / 4, Picture.Image.height() / 2),
                  QColor(Qt::blue));
    }
}

} // namespace
