/*
 * Checks how PictureImage turns a stored picture and a scale in pixels per twip into an image.
 * Metafiles are drawn at their frame size times that scale. A metafile that cannot be drawn
 * becomes a light grey box of the same size, and a bitmap that cannot be decoded gives a null
 * image.
 */
#include "richtext/PictureImage.h"

#include "support/Metafiles.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace richtext;
using namespace richtext::test;

namespace {

using TFormat = TPicture::TFormat;

// The fill expected of the grey box that stands in for a broken metafile.
const QColor PlaceholderGrey(240, 240, 240);

// Size is the frame in twips times the scale: 1440 x 720 at 0.1 gives 144 x 72, and no size counts
// as 1440 twips, so 0.05 gives 72. A frame of 200000 x 100000 at 1 is expected at 4096 x 2048,
// keeping its proportion.
TEST(PictureImage, MetafilesAreDrawnAtTheirFramesSizeOrStandInAsAGreyBox)
{
    const struct {
        const char* Name;
        TPicture Picture;
        qreal PixelsPerTwip;
        QSize Size;
        QColor Left; // a quarter in from the left, a fifth down
    } Cases[] = {
        {"wmf", {TFormat::Wmf, PlaceableWmf(), 1440, 720}, 0.1, {144, 72}, Qt::red},
        {"emf at print resolution", {TFormat::Emf, Emf(), 2880, 1440}, 300.0 / 1440, {600, 300}, Qt::red},
        {"no size given: an inch", {TFormat::Emf, Emf(), 0, 0}, 0.05, {72, 72}, Qt::red},
        {"broken", {TFormat::Wmf, {0x01, 0x00, 0x09}, 1440, 720}, 0.1, {144, 72}, PlaceholderGrey},
        {"broken emf", {TFormat::Emf, {0x01}, 1440, 720}, 0.1, {144, 72}, PlaceholderGrey},
        {"a frame too large to draw is drawn smaller", {TFormat::Emf, Emf(), 200000, 100000}, 1, {4096, 2048}, Qt::red},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QImage Image = PictureImage(Case.Picture, Case.PixelsPerTwip);
        EXPECT_EQ(Image.size(), Case.Size);
        EXPECT_EQ(Image.pixelColor(Image.width() / 4, Image.height() / 5), Case.Left);
    }
}

TEST(PictureImage, BitmapsAreDecodedAsStored)
{
    // A broken bitmap gets no grey box.
    EXPECT_TRUE(PictureImage({TFormat::Png, {0x89, 0x50}, 1440, 720}, 0.1).isNull()) << "no box for a broken PNG";
    EXPECT_TRUE(PictureImage({TFormat::Jpeg, {0xFF, 0xD8}, 0, 0}, 0.1).isNull());
}

} // namespace
