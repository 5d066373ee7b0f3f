/*
 * Tests how version numbers become the text shown to users and how PadNumber zero-pads, each from
 * a table of cases. On Windows a further test reads the version resource of the running test
 * executable and compares it with the project version the build defines. It also checks that
 * GetVersionText without arguments gives the same text as GetVersionText called with that record.
 */
#include "info/VersieReleaseUnit.h"

#include <gtest/gtest.h>
#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QStringList>
#endif

#include <climits>
#include <string>

namespace {

// Version fields as a version record holds them, with the text they must produce.
struct TVersionCase {
    const char* Name;
    quint16 MajorVersion;
    quint16 MinorVersion;
    quint16 Release;
    quint16 Build;
    const char* Expected;
};

class VersionTextTest : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(VersionTextTest, ShowsMajorMinorAndARelease)
{
    const TVersionCase C = GetParam();
    TFileVersionInfoRec Rec;
    Rec.MajorVersion = C.MajorVersion;
    Rec.MinorVersion = C.MinorVersion;
    Rec.Release = C.Release;
    Rec.Build = C.Build;
    EXPECT_EQ(GetVersionText(Rec), QLatin1String(C.Expected));
}

// 65535 is the largest quint16, so the last case shows that no field is limited to two digits.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTextTest,
    ::testing::Values(TVersionCase{.Name = "V2_8_0_0", .MajorVersion = 2, .MinorVersion = 8, .Release = 0, .Build = 0, .Expected = "V02R08"},
                      TVersionCase{.Name = "V2_8_3_1", .MajorVersion = 2, .MinorVersion = 8, .Release = 3, .Build = 1, .Expected = "V02R08.3"},
                      TVersionCase{.Name = "V12_10_0_0", .MajorVersion = 12, .MinorVersion = 10, .Release = 0, .Build = 0, .Expected = "V12R10"},
                      TVersionCase{.Name = "V123_4_0_0", .MajorVersion = 123, .MinorVersion = 4, .Release = 0, .Build = 0, .Expected = "V123R04"},
                      TVersionCase{.Name = "NoVersionResource", .MajorVersion = 0, .MinorVersion = 0, .Release = 0, .Build = 0, .Expected = "V00R00"},
                      TVersionCase{.Name = "BuildNeverShown", .MajorVersion = 2, .MinorVersion = 8, .Release = 0, .Build = 7, .Expected = "V02R08"},
                      TVersionCase{.Name = "ReleaseWithoutLeadingZeros", .MajorVersion = 1, .MinorVersion = 2, .Release = 10, .Build = 0, .Expected = "V01R02.10"},
                      TVersionCase{.Name = "LargestNumbers", .MajorVersion = 65535, .MinorVersion = 65535, .Release = 65535, .Build = 65535, .Expected = "V65535R65535.65535"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

struct TPadCase {
    const char* Name;
    int Number;
    int Width;
    const char* Expected;
};

class PadNumberTest : public ::testing::TestWithParam<TPadCase> {};

// The width counts the minus sign: -5 at width 3 becomes "-05", three characters, and INT_MIN at
// width 12 becomes 12 characters with one zero after the sign; a width of zero or below adds
// nothing.
TEST_P(PadNumberTest, PutsZerosInFrontUpToTheWidth)
{
    const TPadCase C = GetParam();
    EXPECT_EQ(PadNumber(C.Number, C.Width), QLatin1String(C.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PadNumberTest,
    ::testing::Values(TPadCase{.Name = "ZeroToTwo", .Number = 0, .Width = 2, .Expected = "00"},
                      TPadCase{.Name = "OneDigitToTwo", .Number = 8, .Width = 2, .Expected = "08"},
                      TPadCase{.Name = "ExactWidth", .Number = 12, .Width = 2, .Expected = "12"},
                      TPadCase{.Name = "WiderThanWidth", .Number = 123, .Width = 2, .Expected = "123"},
                      TPadCase{.Name = "ZeroWidth", .Number = 5, .Width = 0, .Expected = "5"},
                      TPadCase{.Name = "NegativeWidth", .Number = 5, .Width = -3, .Expected = "5"},
                      TPadCase{.Name = "ManyZeros", .Number = 7, .Width = 5, .Expected = "00007"},
                      TPadCase{.Name = "NegativeKeepsSignInFront", .Number = -5, .Width = 3, .Expected = "-05"},
                      TPadCase{.Name = "NegativeWiderThanWidth", .Number = -123, .Width = 2, .Expected = "-123"},
                      TPadCase{.Name = "SmallestInt", .Number = INT_MIN, .Width = 12, .Expected = "-02147483648"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

#ifdef Q_OS_WIN
// The numbers the program shows come from its version resource, which the build attaches
// to the executable: they must be the project's version. Elsewhere the numbers are compiled
// in from the project version itself, and there is nothing that could differ.
TEST(BuiltInVersionTest, TheVersionResourceCarriesTheProjectVersion)
{
    // A shorter project version is filled with zeros to four parts, e.g. "2.8" becomes 2, 8, 0, 0,
    // matching the four numeric fields of the record.
    QStringList Parts = QStringLiteral(QOVA_PROJECT_VERSION).split(QLatin1Char('.'));
    while (Parts.size() < 4)
        Parts << QStringLiteral("0");

    TFileVersionInfoRec Rec;
    // The record is filled from the running test executable's own file.
    ReadFileVersionInfo(QCoreApplication::applicationFilePath(), Rec);
    EXPECT_EQ(Rec.MajorVersion, Parts[0].toUInt());
    EXPECT_EQ(Rec.MinorVersion, Parts[1].toUInt());
    EXPECT_EQ(Rec.Release, Parts[2].toUInt());
    EXPECT_EQ(Rec.Build, Parts[3].toUInt());
    // The file version string is expected in the full four-part form, while the product version
    // keeps the project version as written.
    EXPECT_EQ(Rec.FileVersion, Parts.join(QLatin1Char('.')));
    EXPECT_EQ(Rec.ProductName, QStringLiteral("QOVA-tool"));
    EXPECT_EQ(Rec.ProductVersion, QStringLiteral(QOVA_PROJECT_VERSION));
    EXPECT_EQ(GetVersionText(), GetVersionText(Rec));
}
#endif

} // namespace
