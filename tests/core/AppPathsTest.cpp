/*
 * Tests the helpers that make document file names: FileNameSafe turns any text into a name every
 * file system takes, and FreeFilename picks a path in a folder that is not yet taken.
 */
#include "core/AppPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TNameCase {
    const char* Text;
    const char* Name;
};

class FileNameSafeTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(FileNameSafeTest, EveryFileSystemTakesIt)
{
    EXPECT_EQ(FileNameSafe(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Name));
}

// Forbidden characters and line breaks each become a dash, outer spaces and dots are trimmed, and
// a name left empty becomes Document.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameSafeTest,
                         ::testing::Values(TNameCase{"Plan d'action - Référence - 12/03/2024", "Plan d'action - Référence - 12-03-2024"},
                                           TNameCase{"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
                                           TNameCase{"tab\there\nline", "tab-here-line"},
                                           TNameCase{" .hidden and trailing. ", "hidden and trailing"},
                                           TNameCase{"...", "Document"},
                                           TNameCase{"", "Document"}));

TEST(FreeFilenameTest, NumbersANameThatIsTaken)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.path();
    const QString Ext = QStringLiteral(".docx");
    EXPECT_EQ(FreeFilename(Folder, QStringLiteral("Plan"), Ext), Folder + QStringLiteral("/Plan.docx"));
    for (const char* Taken : {"/Plan.docx", "/Plan (2).docx"}) {
        QFile File(Folder + QString::fromLatin1(Taken));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    // With Plan.docx and Plan (2).docx taken, the count goes on at 3; no (1) is tried.
    EXPECT_EQ(FreeFilename(Folder, QStringLiteral("Plan"), Ext), Folder + QStringLiteral("/Plan (3).docx"));
}

} // namespace
