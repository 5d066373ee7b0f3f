/*
 * Tests reading and writing a whole file in a temporary folder: replacing content, keeping the old
 * file when a save fails, keeping its permissions, and reporting missing paths or a folder in the
 * way. Failed saves are made real by running the write in a child program under a file size limit,
 * so the system refuses it the way a full disk would. After each test the folder is listed, hidden
 * files included, to show no extra copy was left behind.
 */
#include "core/Errors.h"
#include "core/WholeFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WholeFileTest : public ::testing::Test
{
protected:
    // Hidden entries are listed too, so a leftover temporary copy would be seen.
    QStringList Entries() const { return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir FDir;
    // FDir is declared first, so its path exists when this is built.
    const QString Filename = FDir.filePath(QStringLiteral("data.xml"));
    const QByteArray Old = QByteArray("old content\n").repeated(10);
    // Each line is 33 bytes, so New is 66000 bytes and Old 120.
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

// The save runs in a program of its own whose files may not grow beyond Room bytes: its
// write fails where it would on a full disk, inside the system, not in a simulated device.
struct TFullDiskCase {
    const char* Name;
    qint64 Room; // bytes; ShortBy counts back from the new size
    bool ShortBy;
    bool Saved;
};

class WholeFileFullDiskTest : public WholeFileTest, public ::testing::WithParamInterface<TFullDiskCase>
{
protected:
    // Returns the writer's exit code; its error text goes to AError.
    int WriteInAChild(qint64 ARoom, QString& AError)
    {
        // The content goes into a second temporary folder so it never shows among FDir's entries.
        const QString Content = FContentDir.filePath(QStringLiteral("new.xml"));
        QFile ContentFile(Content);
        EXPECT_TRUE(ContentFile.open(QIODevice::WriteOnly) && ContentFile.write(New) == New.size());
        ContentFile.close();
        QProcess Writer;
        // The limit is applied in the child before it starts the writer, so this test process is
        // not limited.
        Writer.setChildProcessModifier([ARoom] { FileSizeLimit::Apply(rlim_t(ARoom)); });
        Writer.start(QStringLiteral(QOVA_WHOLE_FILE_WRITER), {Content, Filename});
        EXPECT_TRUE(Writer.waitForFinished(30000)) << qPrintable(Writer.errorString());
        // A normal exit shows the writer saw a failed write rather than being ended by the limit.
        EXPECT_EQ(Writer.exitStatus(), QProcess::NormalExit) << "the limit ended the writer";
        AError = QString::fromUtf8(Writer.readAllStandardError());
        return Writer.exitCode();
    }

    QTemporaryDir FContentDir;
};

TEST_P(WholeFileFullDiskTest, FailsAndLeavesTheOldFileAndNoCopy)
{
    WriteWholeFile(Filename, Old);
    // ShortBy counts back from New's 66000 bytes: AllButOneByte gives 65999 and JustEnough exactly
    // 66000, the one case that saves.
    const qint64 Room = GetParam().ShortBy ? New.size() - GetParam().Room : GetParam().Room;
    QString Error;
    const int ExitCode = WriteInAChild(Room, Error);
    if (GetParam().Saved) {
        EXPECT_EQ(ExitCode, 0) << qPrintable(Error);
        EXPECT_EQ(ReadWholeFile(Filename), New);
    } else {
        // Exit code 1, with the error on standard error naming the file and the system's reason.
        EXPECT_EQ(ExitCode, 1) << "the save did not fail";
        EXPECT_TRUE(Error.startsWith(Filename + QStringLiteral(" could not be saved: "))) << qPrintable(Error);
        EXPECT_TRUE(Error.contains(QStringLiteral("too large"), Qt::CaseInsensitive)) << qPrintable(Error);
        EXPECT_EQ(ReadWholeFile(Filename), Old);
    }
    // Saved or not, only data.xml remains.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.xml")});
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileFullDiskTest,
                         ::testing::Values(TFullDiskCase{.Name = "NoRoomAtAll", .Room = 0, .ShortBy = false, .Saved = false},
                                           TFullDiskCase{.Name = "OneByte", .Room = 1, .ShortBy = false, .Saved = false},
                                           TFullDiskCase{.Name = "Half", .Room = 33000, .ShortBy = false, .Saved = false},
                                           TFullDiskCase{.Name = "AllButOneByte", .Room = 1, .ShortBy = true, .Saved = false},
                                           TFullDiskCase{.Name = "JustEnough", .Room = 0, .ShortBy = true, .Saved = true}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(WholeFileTest, KeepsWhoMayReadTheOldFile)
{
    WriteWholeFile(Filename, Old);
    // Owner only, where a new file would be readable by all.
    ASSERT_TRUE(QFile::setPermissions(Filename, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QFileDevice::Permissions Before = QFile::permissions(Filename);
    WriteWholeFile(Filename, New);
    EXPECT_EQ(QFile::permissions(Filename), Before);
}

TEST_F(WholeFileTest, MissingFoldersAndFilesAreErrorsNamingTheFile)
{
    const QString Nowhere = FDir.filePath(QStringLiteral("no/such/folder/data.xml"));
    // The write and the read are run in turn, each expected to throw EError naming the path.
    for (const auto& Operation : {std::function<void()>([&] { WriteWholeFile(Nowhere, New); }),
                                  std::function<void()>([&] { ReadWholeFile(Nowhere); })}) {
        try {
            Operation();
            ADD_FAILURE() << "no error";
        } catch (const EError& E) {
            EXPECT_TRUE(E.Message().contains(Nowhere)) << qPrintable(E.Message());
        }
    }
    // The failed write created no folders.
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(WholeFileTest, AFolderInThePlaceOfTheFileStays)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("data.xml")));
    EXPECT_THROW(WriteWholeFile(Filename, New), EError);
    EXPECT_THROW(ReadWholeFile(Filename), EError);
    // The failed write neither removed nor replaced the folder.
    EXPECT_TRUE(QFileInfo(Filename).isDir());
}

} // namespace
