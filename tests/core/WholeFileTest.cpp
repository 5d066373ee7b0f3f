#include "core/Errors.h"
#include "core/WholeFile.h"
#include "support/FullDiskSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WholeFileTest : public ::testing::Test
{
protected:
    QStringList Entries() const { return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir FDir;
    const QString Filename = FDir.filePath(QStringLiteral("data.xml"));
    const QByteArray Old = QByteArray("old content\n").repeated(10);
    const QByteArray New = QByteArray("new content, longer than the old\n").repeated(2000);
};

TEST_F(WholeFileTest, WritesAndReplacesAWholeFile)
{
    WriteWholeFile(Filename, Old);
    EXPECT_EQ(ReadWholeFile(Filename), Old);
    WriteWholeFile(Filename, New);
    EXPECT_EQ(ReadWholeFile(Filename), New);
    WriteWholeFile(Filename, QByteArray());
    EXPECT_EQ(ReadWholeFile(Filename), QByteArray());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.xml")});
}

struct TFullDiskCase {
    const char* Name;
    qint64 Room; // bytes the disk takes; negative counts back from the new size
};

class WholeFileFullDiskTest : public WholeFileTest, public ::testing::WithParamInterface<TFullDiskCase> {};

TEST_P(WholeFileFullDiskTest, LeavesTheOldFileAndNoCopy)
{
    WriteWholeFile(Filename, Old);
    const qint64 Room = GetParam().Room >= 0 ? GetParam().Room : New.size() + GetParam().Room;
    TFullDiskSaveFile File(Filename, Room);
    try {
        WriteWholeFile(File, New);
        FAIL() << "the write did not fail";
    } catch (const EError& E) {
        EXPECT_TRUE(E.Message().startsWith(Filename + QStringLiteral(" could not be saved: ")))
            << qPrintable(E.Message());
    }
    EXPECT_EQ(ReadWholeFile(Filename), Old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.xml")});
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileFullDiskTest,
                         ::testing::Values(TFullDiskCase{.Name = "NoRoomAtAll", .Room = 0},
                                           TFullDiskCase{.Name = "OneByte", .Room = 1},
                                           TFullDiskCase{.Name = "Half", .Room = 33000},
                                           TFullDiskCase{.Name = "AllButOneByte", .Room = -1}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(WholeFileTest, AFileWithRoomEnoughIsWritten)
{
    TFullDiskSaveFile File(Filename, New.size());
    WriteWholeFile(File, New);
    EXPECT_EQ(ReadWholeFile(Filename), New);
}

TEST_F(WholeFileTest, MissingFoldersAndFilesAreErrorsNamingTheFile)
{
    const QString Nowhere = FDir.filePath(QStringLiteral("no/such/folder/data.xml"));
    for (const auto& Operation : {std::function<void()>([&] { WriteWholeFile(Nowhere, New); }),
                                  std::function<void()>([&] { ReadWholeFile(Nowhere); })}) {
        try {
            Operation();
            ADD_FAILURE() << "no error";
        } catch (const EError& E) {
            EXPECT_TRUE(E.Message().contains(Nowhere)) << qPrintable(E.Message());
        }
    }
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(WholeFileTest, AFolderInThePlaceOfTheFileStays)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("data.xml")));
    EXPECT_THROW(WriteWholeFile(Filename, New), EError);
    EXPECT_THROW(ReadWholeFile(Filename), EError);
    EXPECT_TRUE(QFileInfo(Filename).isDir());
}

} // namespace
