#include "controls/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TFaceCase {
    const char* Designed;
    const char* Shown;
};

void PrintTo(const TFaceCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Designed;
}

class FontsTest : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(FontsTest, DesignedFacesResolveToTheirMetricTwins)
{
    InstallFontSubstitutes();
    const QFont Font = DesignFont(QString::fromLatin1(GetParam().Designed), 10, true);
    const QFontInfo Info(Font);
    EXPECT_EQ(Info.family(), QString::fromLatin1(GetParam().Shown));
    EXPECT_TRUE(Info.bold());
    EXPECT_EQ(Info.pointSize(), 10);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontsTest,
    ::testing::Values(TFaceCase{"MS Sans Serif", "Liberation Sans"}, TFaceCase{"Segoe UI", "Liberation Sans"},
                      TFaceCase{"Calibri", "Carlito"}));

// Text is measured alike on every machine only while the tests see the fonts the project
// installs and nothing the machine happens to have besides.
TEST(TestFontsTest, OnlyTheInstalledFacesAreSeen)
{
    const QStringList Families = QFontDatabase::families();
    QStringList Faces;
    for (const QString& Family : Families)
        Faces << QFontInfo(QFont(Family)).family(); // a generic name such as "Serif" shows its face
    Faces.removeDuplicates();
    Faces.sort();
    EXPECT_EQ(Faces.join(u',').toStdString(), "Carlito,IPAGothic,IPAPGothic,Liberation Mono,Liberation Sans,Liberation Serif,"
                                                 "WenQuanYi Zen Hei,WenQuanYi Zen Hei Mono,WenQuanYi Zen Hei Sharp")
        << "families seen: " << Families.join(u',').toStdString();
}

} // namespace
