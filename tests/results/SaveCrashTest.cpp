#include "results/ResultFileUnit.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingMessages.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

namespace {

// A program saving the result file in a loop is killed at random moments. Whenever it dies,
// the file must be a whole result file, the old one or the new one. On a disk with room for
// the smaller model only, every save of the larger fails, and the file is always the smaller.
struct TSaveLoopCase {
    const char* Name;
    rlim_t Room; // bytes a file may take; 0 for no limit
};

class ResultFileCrashTest : public ::testing::TestWithParam<TSaveLoopCase> {};

TEST_P(ResultFileCrashTest, AKilledSaveLeavesAWholeOldOrNewFile)
{
    QTemporaryDir Dir;
    const QString Filename = Dir.filePath(QStringLiteral("QOVA-tool.config"));
    const unsigned Seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "random seed " << Seed);
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int> Delay(0, 40);
    const rlim_t Room = GetParam().Room;

    int Seen[2] = {0, 0};
    for (int Kill = 0; Kill < 200; ++Kill) {
        QProcess Saver;
        if (Room > 0)
            Saver.setChildProcessModifier([Room] { FileSizeLimit::Apply(Room); });
        Saver.start(QStringLiteral(QOVA_SAVE_LOOP_HELPER), {Filename});
        ASSERT_TRUE(Saver.waitForStarted()) << qPrintable(Saver.errorString());
        // Kill it only once it has saved, so that each kill lands in the loop.
        ASSERT_TRUE(Saver.waitForReadyRead(30000)) << qPrintable(Saver.readAllStandardError());
        QThread::msleep(unsigned(Delay(Random)));
        Saver.kill();
        ASSERT_TRUE(Saver.waitForFinished());
        ASSERT_EQ(Saver.exitStatus(), QProcess::CrashExit) << "the saver ended by itself";

        TRecordingMessages Messages;
        const TResultFileController Controller(10, Filename);
        ASSERT_TRUE(Messages.Messages.isEmpty())
            << "kill " << Kill << ": " << qPrintable(Messages.Messages.value(0).Text);
        const QString Organization = Controller.Organization();
        ASSERT_TRUE(Organization == u"A" || Organization == u"B") << "kill " << Kill << ": " << qPrintable(Organization);
        const bool IsB = Organization == u"B";
        EXPECT_EQ(Controller.ScoreItemList().Count(), IsB ? 600 : 300) << "kill " << Kill;
        ++Seen[IsB];
    }
    if (Room > 0) {
        EXPECT_EQ(Seen[1], 0) << "the larger model cannot have been saved";
    } else {
        // Both models were caught, so the kills did land between saves of either.
        EXPECT_GT(Seen[0], 0);
        EXPECT_GT(Seen[1], 0);
    }
}

// Model "A" takes about 100 kB, model "B" about 200 kB.
INSTANTIATE_TEST_SUITE_P(Disks, ResultFileCrashTest,
                         ::testing::Values(TSaveLoopCase{"RoomEnough", 0}, TSaveLoopCase{"RoomForTheSmallerOnly", 150000}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
