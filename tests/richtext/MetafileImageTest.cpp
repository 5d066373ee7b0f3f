#include "richtext/MetafileImage.h"

#include "support/Metafiles.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace richtext;
using namespace richtext::test;

namespace {

using TFormat = TPicture::TFormat;

TBytes Prefix(const TBytes& ABytes, size_t ALength)
{
    return TBytes(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(ALength));
}

struct TCase
{
    const char* Name;
    TFormat Format;
    TBytes Data;
};

// A WMF and an EMF of the same picture, with or without the bitmap over it.
std::vector<TCase> BothKinds(bool ABitmap)
{
    return {{"wmf", TFormat::Wmf, PlaceableWmf({.Bitmap = ABitmap})}, {"emf", TFormat::Emf, Emf(ABitmap)}};
}

// The colour at a fraction of the image's width and height, away from anti-aliased edges.
QColor ColorAt(const QImage& AImage, double AX, double AY)
{
    return AImage.pixelColor(int(AX * AImage.width()), int(AY * AImage.height()));
}

TEST(MetafileImage, DrawsVectorsStretchedToTheGivenSize)
{
    for (const TCase& Case : BothKinds(false)) {
        SCOPED_TRACE(Case.Name);
        // Not the metafile's own proportions: a frame resized in the word processor.
        const QImage Image = MetafileImage(Case.Format, Case.Data, QSize(120, 90));
        ASSERT_FALSE(Image.isNull());
        EXPECT_EQ(Image.size(), QSize(120, 90));
        EXPECT_EQ(ColorAt(Image, 0.25, 0.5), QColor(Qt::red));
        EXPECT_EQ(ColorAt(Image, 0.75, 0.5), QColor(Qt::blue));
        EXPECT_EQ(ColorAt(Image, 0.45, 0.1), QColor(Qt::red)) << "the halves meet in the middle";
        EXPECT_EQ(ColorAt(Image, 0.55, 0.9), QColor(Qt::blue));
    }
}

TEST(MetafileImage, AWmfDrawingPartOfItsWindowLeavesTheRestEmpty)
{
    const TCase Cases[] = {{"as rich text holds it", TFormat::Wmf, WmfRecords({.BlueHalf = false})},
                           {"behind a placeable header", TFormat::Wmf, PlaceableWmf({.BlueHalf = false})},
                           {"onto a viewport", TFormat::Wmf, WmfRecords({.BlueHalf = false, .Viewport = true})}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QImage Image = MetafileImage(Case.Format, Case.Data, QSize(200, 100));
        ASSERT_FALSE(Image.isNull());
        EXPECT_EQ(ColorAt(Image, 0.25, 0.5), QColor(Qt::red));
        EXPECT_EQ(ColorAt(Image, 0.45, 0.5), QColor(Qt::red));
        EXPECT_EQ(ColorAt(Image, 0.55, 0.5).alpha(), 0) << "not stretched over the whole frame";
        EXPECT_EQ(ColorAt(Image, 0.9, 0.5).alpha(), 0);
    }
}

TEST(MetafileImage, DrawsABitmapWhereTheMetafilePutsIt)
{
    for (const TCase& Case : BothKinds(true)) {
        SCOPED_TRACE(Case.Name);
        const QImage Image = MetafileImage(Case.Format, Case.Data, QSize(200, 100));
        ASSERT_FALSE(Image.isNull());
        EXPECT_PRED2(IsNear, ColorAt(Image, 0.2, 0.2), QColor(Qt::red));
        EXPECT_PRED2(IsNear, ColorAt(Image, 0.8, 0.2), QColor(Qt::green));
        EXPECT_PRED2(IsNear, ColorAt(Image, 0.2, 0.8), QColor(Qt::blue));
        EXPECT_PRED2(IsNear, ColorAt(Image, 0.8, 0.8), QColor(Qt::white));
    }
}

// Bytes as an author's file may bring them: nothing may crash or hang, and what the library
// refuses gives no image.
TEST(MetafileImage, RefusesBrokenData)
{
    TBytes EmfWithEmptyRecord = Emf();
    EmfWithEmptyRecord.resize(88);
    Put32(EmfWithEmptyRecord, 37); // a record of no size would be read again and again
    Put32(EmfWithEmptyRecord, 0);
    TBytes WmfWithEmptyRecord = PlaceableWmf();
    WmfWithEmptyRecord.resize(22 + 18);
    Put32(WmfWithEmptyRecord, 0);
    Put16(WmfWithEmptyRecord, 0x041B);
    TBytes WmfWithHugeRecord = PlaceableWmf();
    WmfWithHugeRecord[22 + 18 + 3] = 0x7F; // the first record claims 2 GB
    const TCase Cases[] = {
        {"empty wmf", TFormat::Wmf, {}},
        {"empty emf", TFormat::Emf, {}},
        {"a few bytes", TFormat::Wmf, {0x01, 0x00, 0x09, 0x00, 0x00}},
        {"a few bytes", TFormat::Emf, {0x01, 0x00}},
        {"header only", TFormat::Wmf, Prefix(PlaceableWmf(), 22)},
        {"emf header only", TFormat::Emf, Prefix(Emf(), 40)},
        {"emf record of no size", TFormat::Emf, EmfWithEmptyRecord},
        {"wmf record of no size", TFormat::Wmf, WmfWithEmptyRecord},
        {"wmf record of 2 GB", TFormat::Wmf, WmfWithHugeRecord},
        {"a wmf read as emf", TFormat::Emf, PlaceableWmf()},
        {"an emf read as wmf", TFormat::Wmf, Emf()},
        {"no metafile", TFormat::Png, PlaceableWmf()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_TRUE(MetafileImage(Case.Format, Case.Data, QSize(40, 20)).isNull());
    }
}

// Every prefix and every byte set to 0xFF in turn: drawn in part, or refused; always the size asked.
TEST(MetafileImage, SurvivesEveryTruncationAndDamagedByte)
{
    for (const TCase& Case : BothKinds(true)) {
        SCOPED_TRACE(Case.Name);
        for (size_t Length = 0; Length < Case.Data.size(); ++Length) {
            const QImage Image = MetafileImage(Case.Format, Prefix(Case.Data, Length), QSize(40, 20));
            EXPECT_TRUE(Image.isNull() || Image.size() == QSize(40, 20)) << "prefix of " << Length;
        }
        for (size_t At = 0; At < Case.Data.size(); ++At) {
            TBytes Damaged = Case.Data;
            Damaged[At] = 0xFF;
            const QImage Image = MetafileImage(Case.Format, Damaged, QSize(40, 20));
            EXPECT_TRUE(Image.isNull() || Image.size() == QSize(40, 20)) << "byte " << At;
        }
    }
}

} // namespace
