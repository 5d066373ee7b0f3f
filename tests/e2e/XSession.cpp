#include "e2e/XSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int ToolTimeoutMs = 15000;
constexpr int StartTimeoutMs = 20000;
constexpr int StopTimeoutMs = 5000;
constexpr int SettleTimeoutMs = 5000;

[[noreturn]] void Fail(const QString& AMessage)
{
    throw std::runtime_error(AMessage.toStdString());
}

void EndProcess(QProcess& AProcess)
{
    if (AProcess.state() == QProcess::NotRunning)
        return;
    AProcess.terminate();
    if (!AProcess.waitForFinished(StopTimeoutMs)) {
        AProcess.kill();
        AProcess.waitForFinished(StopTimeoutMs);
    }
}

// Reads the display number Xvfb writes to its -displayfd pipe.
QString ReadDisplayNumber(int AFd, QProcess& AServer)
{
    QByteArray Text;
    QDeadlineTimer Deadline(StartTimeoutMs);
    while (!Text.contains('\n')) {
        pollfd Poll{AFd, POLLIN, 0};
        const int Ready = ::poll(&Poll, 1, 200);
        if (Ready > 0) {
            char Buffer[32];
            const ssize_t Count = ::read(AFd, Buffer, sizeof Buffer);
            if (Count <= 0)
                break; // Xvfb closed the pipe without a number
            Text.append(Buffer, Count);
        }
        if (AServer.state() == QProcess::NotRunning || Deadline.hasExpired())
            break;
    }
    bool Ok = false;
    const int Number = Text.trimmed().toInt(&Ok);
    return Ok ? QStringLiteral(":%1").arg(Number) : QString();
}

} // namespace

void TieChildToParent(QProcess& AProcess)
{
    AProcess.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

TXSession::TXSession()
{
    if (!FDir.isValid())
        Fail(QStringLiteral("cannot create a folder for the X session"));
    try {
        StartServer();
        StartWindowManager();
    } catch (...) {
        Stop();
        throw;
    }
}

TXSession::~TXSession()
{
    Stop();
}

void TXSession::StartServer()
{
    int Fds[2];
    if (::pipe2(Fds, O_CLOEXEC) != 0)
        Fail(QStringLiteral("cannot create a pipe for Xvfb"));
    const int WriteFd = Fds[1];
    FServer = std::make_unique<QProcess>();
    FServer->setProgram(QStringLiteral("Xvfb"));
    // -displayfd lets Xvfb pick a free display, so parallel runs never clash; the screen's
    // size and resolution are fixed, whatever screen the machine has.
    FServer->setArguments({QStringLiteral("-displayfd"), QString::number(WriteFd), QStringLiteral("-screen"),
        QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
        QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    FServer->setStandardOutputFile(FDir.filePath(QStringLiteral("xvfb.log")));
    FServer->setStandardErrorFile(FDir.filePath(QStringLiteral("xvfb.log")), QIODevice::Append);
    FServer->setChildProcessModifier([WriteFd] {
        ::fcntl(WriteFd, F_SETFD, 0); // only the child keeps the write end
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    FServer->start();
    const bool Started = FServer->waitForStarted(StartTimeoutMs);
    ::close(WriteFd);
    if (Started)
        FDisplay = ReadDisplayNumber(Fds[0], *FServer);
    ::close(Fds[0]);
    if (!Started)
        Fail(QStringLiteral("cannot start Xvfb (is the xvfb package installed?): ") + FServer->errorString());
    if (FDisplay.isEmpty())
        Fail(QStringLiteral("Xvfb did not report a display number; its log:\n") + LogTail(QStringLiteral("xvfb.log")));
}

void TXSession::StartWindowManager()
{
    QDir(FDir.path()).mkpath(QStringLiteral("home"));
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DISPLAY"), FDisplay);
    // A private home keeps a developer's openbox settings out of the tests.
    Environment.insert(QStringLiteral("HOME"), FDir.filePath(QStringLiteral("home")));
    Environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    FWindowManager = std::make_unique<QProcess>();
    FWindowManager->setProgram(QStringLiteral("openbox"));
    FWindowManager->setProcessEnvironment(Environment);
    FWindowManager->setStandardOutputFile(FDir.filePath(QStringLiteral("openbox.log")));
    FWindowManager->setStandardErrorFile(FDir.filePath(QStringLiteral("openbox.log")), QIODevice::Append);
    TieChildToParent(*FWindowManager);
    FWindowManager->start();
    if (!FWindowManager->waitForStarted(StartTimeoutMs))
        Fail(QStringLiteral("cannot start openbox (is the openbox package installed?): ") +
             FWindowManager->errorString());

    // Ready once it publishes its client list, which every window query here reads;
    // openbox announces itself a moment before that.
    QDeadlineTimer Deadline(StartTimeoutMs);
    while (true) {
        if (Run(QStringLiteral("wmctrl"), {QStringLiteral("-l")}).ExitCode == 0)
            return;
        if (FWindowManager->waitForFinished(100))
            Fail(QStringLiteral("openbox ended at start-up; its log:\n") + LogTail(QStringLiteral("openbox.log")));
        if (Deadline.hasExpired())
            Fail(QStringLiteral("openbox did not take over the display within %1 ms").arg(StartTimeoutMs));
    }
}

void TXSession::Stop()
{
    if (FWindowManager)
        EndProcess(*FWindowManager);
    if (FServer)
        EndProcess(*FServer);
}

QString TXSession::LogTail(const QString& AName) const
{
    QFile File(FDir.filePath(AName));
    if (!File.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    return QString::fromUtf8(File.readAll().right(2000));
}

TToolResult TXSession::Run(const QString& AProgram, const QStringList& AArguments) const
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DISPLAY"), FDisplay);
    QProcess Tool;
    Tool.setProcessEnvironment(Environment);
    TieChildToParent(Tool);
    Tool.start(AProgram, AArguments);
    const QString Command = AProgram + QLatin1Char(' ') + AArguments.join(QLatin1Char(' '));
    if (!Tool.waitForStarted(ToolTimeoutMs))
        Fail(QStringLiteral("cannot run \"%1\": %2").arg(Command, Tool.errorString()));
    if (!Tool.waitForFinished(ToolTimeoutMs)) {
        Tool.kill();
        Tool.waitForFinished(StopTimeoutMs);
        Fail(QStringLiteral("\"%1\" did not finish within %2 ms").arg(Command).arg(ToolTimeoutMs));
    }
    TToolResult Result;
    Result.ExitCode = Tool.exitStatus() == QProcess::NormalExit ? Tool.exitCode() : -1;
    Result.Out = Tool.readAllStandardOutput();
    Result.Err = Tool.readAllStandardError();
    return Result;
}

std::vector<TClientWindow> TXSession::ClientWindows() const
{
    // wmctrl -l -p: "<id> <desktop> <pid> <machine> <title>"; the title may hold blanks.
    // wmctrl aborts with BadWindow when a listed window goes while it reads it; ask again.
    TToolResult List;
    for (int Attempt = 0; Attempt < 20; ++Attempt) {
        List = Run(QStringLiteral("wmctrl"), {QStringLiteral("-l"), QStringLiteral("-p")});
        if (List.ExitCode == 0 || !List.Err.contains("BadWindow"))
            break;
        QThread::msleep(50);
    }
    if (List.ExitCode != 0)
        Fail(QStringLiteral("wmctrl -l -p failed: ") + QString::fromUtf8(List.Err));
    static const QRegularExpression Line(QStringLiteral(R"(^(0x[0-9a-fA-F]+)\s+\S+\s+(\d+)\s+\S+\s?(.*)$)"));
    std::vector<TClientWindow> Result;
    for (const QString& Text : QString::fromUtf8(List.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch Match = Line.match(Text);
        if (!Match.hasMatch())
            Fail(QStringLiteral("unexpected wmctrl line: ") + Text);
        TClientWindow Window;
        Window.Id = Match.captured(1);
        Window.Pid = Match.captured(2).toLongLong();
        Window.Title = Match.captured(3);
        const TToolResult Props = Run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), Window.Id, QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("_NET_WM_STATE")});
        if (Props.ExitCode != 0)
            continue; // the window went away between the two calls
        Window.Dialog = Props.Out.contains("_NET_WM_WINDOW_TYPE_DIALOG");
        Window.Modal = Props.Out.contains("_NET_WM_STATE_MODAL");
        Window.Maximised = Props.Out.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                           Props.Out.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
        Result.push_back(Window);
    }
    return Result;
}

void TXSession::SendReturn(const QString& AWindowId) const
{
    // xdotool may complain once the box has gone after the key; the caller checks the outcome.
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), AWindowId, QStringLiteral("Return")});
}

void TXSession::CloseWindow(const QString& AWindowId) const
{
    const TToolResult Close = Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), AWindowId});
    if (Close.ExitCode != 0)
        Fail(QStringLiteral("wmctrl could not close window %1: %2").arg(AWindowId, QString::fromUtf8(Close.Err)));
}

QByteArray TXSession::GrabScreen() const
{
    // PPM carries the pixels alone: no time stamps that would make two grabs differ.
    const TToolResult Shot = Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                            QStringLiteral("ppm:-")});
    if (Shot.ExitCode != 0 || Shot.Out.isEmpty())
        Fail(QStringLiteral("import could not grab the screen: %1").arg(QString::fromUtf8(Shot.Err)));
    return Shot.Out;
}

void TXSession::SaveScreenshot(const QString& AFilename) const
{
    // The last paint has reached the screen once two grabs in a row are alike. A screen that
    // keeps changing (a blinking cursor) is saved as it is when the bound runs out.
    const QDeadlineTimer Deadline(SettleTimeoutMs);
    QByteArray Shot = GrabScreen();
    for (QByteArray Before; Shot != Before && !Deadline.hasExpired();) {
        Before = Shot;
        Shot = GrabScreen();
    }
    if (!QImage::fromData(Shot, "PPM").save(AFilename))
        Fail(QStringLiteral("could not save a screenshot to %1").arg(AFilename));
}

void TXSession::Xdotool(const QStringList& AArguments) const
{
    const TToolResult Done = Run(QStringLiteral("xdotool"), AArguments);
    if (Done.ExitCode != 0)
        Fail(QStringLiteral("xdotool %1 failed: %2").arg(AArguments.join(QLatin1Char(' ')), QString::fromUtf8(Done.Err)));
}

void TXSession::Click(const QPoint& APosition) const
{
    // No --sync: it waits for ever when the pointer is already there. The server takes the
    // move and the click in order anyway.
    Xdotool({QStringLiteral("mousemove"), QString::number(APosition.x()),
             QString::number(APosition.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void TXSession::PressKeys(const QStringList& AKeys) const
{
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + AKeys);
}

void TXSession::Type(const QString& AText) const
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), AText});
}
