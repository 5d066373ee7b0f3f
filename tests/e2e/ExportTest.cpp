// The action plan saved as PDF the way a person does it: the File menu, a name typed into the
// file dialog, Return; the file is read back by poppler's pdftotext.

#include "e2e/E2ETest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The expected PDF lines in the test are taken from these values: the organisation, the second
// phase's name and date, its participants and the remark on the one answer.
QByteArray ResultFile()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<doc><Common><Language>en</Language><MainTabNr>0</MainTabNr><CurrentPhase>1</CurrentPhase>"
           "<Organization>Acme</Organization><Graph>1,1,0,0,0,0,0,0,0,0</Graph></Common>"
           "<Phase1><PhaseName>Baseline</PhaseName><Date>2025-01-01</Date><Checked>-1</Checked></Phase1>"
           "<Phase2><PhaseName>Progress</PhaseName><Date>2025-06-01</Date><Participants>Ann, Bob</Participants>"
           "<Checked>-1</Checked></Phase2>"
           "<Answers>"
           "<A00000><Score1 Score=\"4\"/><Score2 Score=\"3\">Meet every month</Score2></A00000>"
           "</Answers></doc>\n";
}

// pdftotext writes to standard output because of "-". Its exit status is not checked: if it fails,
// the text is empty and each contains check fails, showing that text.
QString PdfText(const QString& AFilename)
{
    QProcess Process;
    Process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFilename, QStringLiteral("-")});
    Process.waitForFinished(60000);
    return QString::fromUtf8(Process.readAllStandardOutput());
}

using Export = ScreenReaderTest;

TEST_F(Export, ActionPlanAsPdfFromTheFileMenuLandsUnderTheTypedName)
{
    TAppSandbox Sandbox;
    // Written before the start, so the program loads these answers.
    Sandbox.WriteConfig(ResultFile());
    auto Program = Start(Sandbox);

    Click(QStringLiteral("menu item"), QStringLiteral("File"));
    // The name ends in the single ellipsis character, not three dots, and must match exactly.
    Click(QStringLiteral("menu item"), QStringLiteral("Export action plan as PDF…"));
    // Waiting for the dialog makes sure the keys that follow reach it.
    WaitFor(QStringLiteral("dialog"), QStringLiteral("Export action plan as PDF"));
    // The proposed name is selected in the name field: typing replaces it.
    Session->PressKeys({QStringLiteral("ctrl+a")});
    Session->Type(QStringLiteral("Meeting plan"));
    Session->PressKeys({QStringLiteral("Return")});

    const QString Pdf = Sandbox.DocumentsPath() + QStringLiteral("/Meeting plan.pdf");
    // Polls every 200 ms for up to 60 s for the file to appear.
    for (QDeadlineTimer Deadline(60000); !QFile::exists(Pdf) && !Deadline.hasExpired();)
        QThread::msleep(200);
    // If the file is missing, the test stops here without Close, and the run's destructor kills
    // the program.
    ASSERT_TRUE(QFile::exists(Pdf)) << "Documents holds: " << Sandbox.DocumentsEntries().join(u' ').toStdString();
    const QString Text = PdfText(Pdf);
    for (const QString& Expected :
         {QStringLiteral("Self-assessment: Acme, Progress, 2025-06-01"), QStringLiteral("Participants: Ann, Bob"),
          QStringLiteral("1. Leadership"), QStringLiteral("1.1 Meet every month")})
        EXPECT_TRUE(Text.contains(Expected)) << Expected.toStdString() << " missing from:\n" << Text.toStdString();

    // Also checks that the program ends cleanly after the export.
    Close();
}

} // namespace
