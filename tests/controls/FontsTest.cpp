#include "controls/Fonts.h"

#include <QFontInfo>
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

} // namespace
