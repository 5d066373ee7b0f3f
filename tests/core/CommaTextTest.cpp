/*
 * Tests splitting and joining comma text, where commas or whitespace separate pieces and double
 * quotes group a piece, a doubled quote standing for one quote.
 */
#include "core/CommaText.h"

#include <gtest/gtest.h>

namespace {

struct TSplitCase {
    const char* Text;
    QStringList Pieces;
};

class SplitCommaTextTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitCommaTextTest, SplitsLikeTheFilesExpect)
{
    EXPECT_EQ(SplitCommaText(QString::fromUtf8(GetParam().Text)), GetParam().Pieces);
}

// Whitespace around pieces is dropped, empty pieces between or beside commas are kept, and blank
// text gives no pieces at all.
INSTANTIATE_TEST_SUITE_P(Cases, SplitCommaTextTest,
    ::testing::Values(
        TSplitCase{"", {}},
        TSplitCase{"   ", {}},
        TSplitCase{"0,128,255", {"0", "128", "255"}},
        TSplitCase{"0 128 255", {"0", "128", "255"}},
        TSplitCase{" 0 ,\t128,\n255 ", {"0", "128", "255"}},
        TSplitCase{"1,,2", {"1", "", "2"}},
        TSplitCase{",1", {"", "1"}},
        TSplitCase{"1,", {"1", ""}},
        TSplitCase{"\"1\",\"2\"", {"1", "2"}},
        TSplitCase{"\"a b\",c", {"a b", "c"}},
        TSplitCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}}));

TEST(JoinCommaTextTest, QuotesOnlyWhatWouldNotSplitBack)
{
    const QStringList Pieces{"1", "0", "a b", "x,y", "q\"", ""};
    const QString Text = JoinCommaText(Pieces);
    // The empty last piece leaves a trailing comma.
    EXPECT_EQ(Text, QStringLiteral("1,0,\"a b\",\"x,y\",\"q\"\"\","));
    EXPECT_EQ(SplitCommaText(Text), Pieces);
}

} // namespace
