/*
 * Runs the program under test in a throwaway folder on a given X display. TAppSandbox prepares
 * home and runtime folders, and optionally a copy of the executable with its templates. It then
 * builds a scrubbed environment and starts each process inside a TAppRun. TAppRun polls the
 * session's client windows that belong to its process, waiting for message boxes, main windows,
 * window changes or exit. On failure it saves a screenshot and throws std::runtime_error with the
 * tail of the program's merged output.
 */
#include "e2e/AppSandbox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Limit for each wait, and the poll interval; each poll pause is a waitForFinished call, which
// also notices an early exit.
constexpr int WaitTimeoutMs = 20000;
constexpr int PollMs = 150;

// Lists windows for failure messages, each as its id, its quoted title, and " (dialog)" when it is
// a dialog.
QString Describe(const std::vector<TClientWindow>& AWindows)
{
    if (AWindows.empty())
        return QStringLiteral("(none)");
    QStringList Parts;
    for (const TClientWindow& Window : AWindows)
        Parts << QStringLiteral("%1 \"%2\"%3").arg(Window.Id, Window.Title,
                     Window.Dialog ? QStringLiteral(" (dialog)") : QString());
    return Parts.join(QStringLiteral(", "));
}

// A picture of the display when a wait fails, to see what the program showed instead.
void SaveFailureScreenshot(const TXSession& ASession)
{
    // Null outside a running test, and then no picture is taken.
    const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
    if (!Info)
        return;
    QString Name = QStringLiteral("e2e-failure-%1-%2.png").arg(QString::fromUtf8(Info->test_suite_name()),
        QString::fromUtf8(Info->name()));
    // Parameterised test names contain slashes, which would otherwise make the file name a path.
    Name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QDir().mkpath(QStringLiteral(QOVA_ARTIFACT_DIR));
    try {
        ASession.SaveScreenshot(QStringLiteral(QOVA_ARTIFACT_DIR "/") + Name);
    } catch (const std::exception&) {
        // The failure being reported matters more than its picture.
    }
}

void CopyFile(const QString& ASource, const QString& ADestination)
{
    if (!QFile::copy(ASource, ADestination))
        throw std::runtime_error(QStringLiteral("cannot copy %1 to %2").arg(ASource, ADestination).toStdString());
}

} // namespace

// The pid is read once here: Windows compares against it, and QProcess reports 0 once the process
// has ended.
TAppRun::TAppRun(const TXSession& ASession, std::unique_ptr<QProcess> AProcess, QString ALogFilename)
    : FSession(ASession)
    , FProcess(std::move(AProcess))
    , FLogFilename(std::move(ALogFilename))
    , FPid(FProcess->processId())
{
}

// Kills a process that is still running so that no program outlives its test.
TAppRun::~TAppRun()
{
    if (IsRunning()) {
        FProcess->kill();
        FProcess->waitForFinished(WaitTimeoutMs);
    }
}

// Only the last 3000 bytes are shown, to keep failure messages short.
QString TAppRun::Log() const
{
    QFile File(FLogFilename);
    if (!File.open(QIODevice::ReadOnly))
        return QStringLiteral("(no output)");
    const QByteArray Text = File.readAll();
    return Text.isEmpty() ? QStringLiteral("(no output)") : QString::fromUtf8(Text.right(3000));
}

// Takes the screenshot before throwing, while the program's windows are still on the display.
void TAppRun::Fail(const QString& AMessage) const
{
    SaveFailureScreenshot(FSession);
    throw std::runtime_error(QStringLiteral("%1\nprogram output:\n%2").arg(AMessage, Log()).toStdString());
}

std::vector<TClientWindow> TAppRun::Windows() const
{
    std::vector<TClientWindow> Result;
    for (const TClientWindow& Window : FSession.ClientWindows())
        if (Window.Pid == FPid)
            Result.push_back(Window);
    return Result;
}

// Any non-dialog window of this program fails the wait at once, because the message box must
// appear before any main window. The poll's waitForFinished is both the pause and the check for an
// early exit.
TClientWindow TAppRun::WaitForMessageBox(const QString& ATitle)
{
    QDeadlineTimer Deadline(WaitTimeoutMs);
    std::vector<TClientWindow> Seen;
    while (true) {
        Seen = Windows();
        for (const TClientWindow& Window : Seen) {
            if (!Window.Dialog)
                Fail(QStringLiteral("expected a message box \"%1\" first, but a main window showed: %2")
                         .arg(ATitle, Describe(Seen)));
            if (Window.Title == ATitle)
                return Window;
        }
        if (FProcess->waitForFinished(PollMs))
            Fail(QStringLiteral("the program ended (exit code %1) before showing the message box \"%2\"")
                     .arg(FProcess->exitCode())
                     .arg(ATitle));
        if (Deadline.hasExpired())
            Fail(QStringLiteral("no message box \"%1\" within %2 ms; windows: %3")
                     .arg(ATitle)
                     .arg(WaitTimeoutMs)
                     .arg(Describe(Seen)));
    }
}

// A window whose id is AIgnoredId is dropped on every poll, so that known window does not count as
// an unexpected dialog. Any other dialog fails the wait.
TClientWindow TAppRun::WaitForMainWindow(const QString& ATitle, const QString& AIgnoredId)
{
    QDeadlineTimer Deadline(WaitTimeoutMs);
    std::vector<TClientWindow> Seen;
    while (true) {
        Seen = Windows();
        std::erase_if(Seen, [&](const TClientWindow& Window) { return Window.Id == AIgnoredId; });
        for (const TClientWindow& Window : Seen)
            if (Window.Dialog)
                Fail(QStringLiteral("an unexpected message box showed while waiting for the main window \"%1\": %2")
                         .arg(ATitle, Describe(Seen)));
        for (const TClientWindow& Window : Seen)
            if (Window.Title == ATitle)
                return Window;
        if (FProcess->waitForFinished(PollMs))
            Fail(QStringLiteral("the program ended (exit status %1, code %2) before showing its main window \"%3\"")
                     .arg(FProcess->exitStatus() == QProcess::NormalExit ? QStringLiteral("normal")
                                                                          : QStringLiteral("crash"))
                     .arg(FProcess->exitCode())
                     .arg(ATitle));
        if (Deadline.hasExpired())
            Fail(QStringLiteral("no main window \"%1\" within %2 ms; windows: %3")
                     .arg(ATitle)
                     .arg(WaitTimeoutMs)
                     .arg(Describe(Seen)));
    }
}

// Returns if the process ends within the limit or is already not running. Otherwise it records the
// windows and a screenshot first, because both are gone once the process is killed.
void TAppRun::WaitForExit()
{
    if (FProcess->waitForFinished(WaitTimeoutMs) || !IsRunning())
        return;
    const QString Windows = Describe(this->Windows());
    SaveFailureScreenshot(FSession);
    FProcess->kill();
    FProcess->waitForFinished(WaitTimeoutMs);
    throw std::runtime_error(QStringLiteral("the program did not end within %1 ms and was killed; its windows: %2\n"
                                            "program output:\n%3")
                                 .arg(WaitTimeoutMs)
                                 .arg(Windows, Log())
                                 .toStdString());
}

// Searches all of the session's client windows, not only this program's, because the id alone
// identifies the window.
void TAppRun::WaitForWindowGone(const QString& AWindowId)
{
    QDeadlineTimer Deadline(WaitTimeoutMs);
    while (true) {
        bool Listed = false;
        for (const TClientWindow& Window : FSession.ClientWindows())
            Listed = Listed || Window.Id == AWindowId;
        if (!Listed)
            return;
        if (FProcess->waitForFinished(PollMs))
            Fail(QStringLiteral("the program ended (exit code %1) while window %2 was open")
                     .arg(FProcess->exitCode())
                     .arg(AWindowId));
        if (Deadline.hasExpired())
            Fail(QStringLiteral("window %1 was still open after %2 ms").arg(AWindowId).arg(WaitTimeoutMs));
    }
}

// Reads the window with the same id again on each poll. It returns the window as soon as
// ACondition holds, and on timeout it returns the last state instead of failing, so the caller's
// own check reports it. If the window is no longer listed, Seen keeps its last listed state.
TClientWindow TAppRun::WaitForWindow(const TClientWindow& AWindow,
                                     const std::function<bool(const TClientWindow&)>& ACondition)
{
    QDeadlineTimer Deadline(WaitTimeoutMs);
    TClientWindow Seen = AWindow;
    while (true) {
        for (const TClientWindow& Window : Windows())
            if (Window.Id == AWindow.Id)
                Seen = Window;
        if (ACondition(Seen) || Deadline.hasExpired())
            return Seen;
        if (FProcess->waitForFinished(PollMs))
            Fail(QStringLiteral("the program ended unexpectedly (exit code %1)").arg(FProcess->exitCode()));
    }
}

// Copies the built executable to app/qova-tool and, when asked, every .xml and .rtf template next
// to it, so the copy finds its templates by its own location. An empty template folder is an
// error.
TAppSandbox::TAppSandbox(bool AWithTemplates)
{
    MakeFolders();
    QDir Root(FDir.path());
    Root.mkpath(QStringLiteral("app"));
    FProgram = Root.filePath(QStringLiteral("app/qova-tool"));
    CopyFile(QStringLiteral(QOVA_EXECUTABLE), FProgram);
    // The owner-execute bit is added explicitly so that the copy can be started.
    QFile::setPermissions(FProgram, QFile::permissions(FProgram) | QFileDevice::ExeOwner);
    if (AWithTemplates) {
        const QDir Templates(QStringLiteral(QOVA_TEMPLATES));
        const QStringList Names = Templates.entryList({QStringLiteral("*.xml"), QStringLiteral("*.rtf")}, QDir::Files);
        if (Names.isEmpty())
            throw std::runtime_error("no templates found in " QOVA_TEMPLATES);
        for (const QString& Name : Names)
            CopyFile(Templates.filePath(Name), Root.filePath(QStringLiteral("app/") + Name));
    }
}

// Runs an installed program from where it lies, with only the home and runtime folders made.
TAppSandbox::TAppSandbox(const TInstalledProgram& AProgram)
    : FProgram(AProgram.Path)
{
    MakeFolders();
}

// Both constructors need the home and runtime folders, which Start points HOME and XDG_RUNTIME_DIR
// at.
void TAppSandbox::MakeFolders()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder for the program");
    QDir Root(FDir.path());
    Root.mkpath(QStringLiteral("home"));
    Root.mkpath(QStringLiteral("runtime"));
    // Qt ignores a runtime folder that others may read.
    QFile::setPermissions(Root.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TAppSandbox::WriteConfig(const QByteArray& AText) const
{
    // Creates the Documents folder first. A short write counts as a failure.
    QDir().mkpath(DocumentsPath());
    QFile File(ConfigFilename());
    if (!File.open(QIODevice::WriteOnly) || File.write(AText) != AText.size())
        throw std::runtime_error("cannot write the result file");
}

QByteArray TAppSandbox::ReadConfig() const
{
    QFile File(ConfigFilename());
    // Lists what Documents does hold, to show, for example, a result saved under another name.
    if (!File.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("no result file %1; Documents holds: %2")
                                     .arg(ConfigFilename(), DocumentsEntries().join(QStringLiteral(", ")))
                                     .toStdString());
    return File.readAll();
}

QStringList TAppSandbox::DocumentsEntries() const
{
    // Hidden entries are included, and the list is sorted by name.
    return QDir(DocumentsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Copies the test process's environment and removes the locale, XDG, Qt, Wayland and
// session-manager variables. It then points HOME, the runtime folder, D-Bus and DISPLAY at this
// sandbox and session.
std::unique_ptr<TAppRun> TAppSandbox::Start(const TXSession& ASession, const QString& ALang, const TSessionBus* ABus)
{
    // The test process's own environment (support/TestEnvironment) passes on: the fonts the
    // project installs and the time zone. Nothing of the developer's desktop session may leak in.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const QString& Name : Environment.keys())
        if (Name.startsWith(QStringLiteral("LC_")) || Name.startsWith(QStringLiteral("XDG_")) ||
            Name.startsWith(QStringLiteral("QT_")) || Name == QStringLiteral("LANG") ||
            Name == QStringLiteral("LANGUAGE") || Name == QStringLiteral("WAYLAND_DISPLAY") ||
            Name == QStringLiteral("SESSION_MANAGER"))
            Environment.remove(Name);
    // An empty ALang leaves LANG unset.
    if (!ALang.isEmpty())
        Environment.insert(QStringLiteral("LANG"), ALang);
    Environment.insert(QStringLiteral("HOME"), FDir.filePath(QStringLiteral("home")));
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FDir.filePath(QStringLiteral("runtime")));
    if (ABus) {
        Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), ABus->Address());
        // As if a screen reader were running, without asking the desktop's settings.
        Environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    } else {
        // Without a test bus, the address names a socket that is never created, so the program
        // reaches no session bus at all.
        Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=") + FDir.filePath(QStringLiteral("runtime/no-bus")));
    }
    Environment.insert(QStringLiteral("DISPLAY"), ASession.Display());
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // Each start gets its own log, run1.log, run2.log and so on, so a second run in the same
    // sandbox keeps the first run's output.
    const QString LogFilename = FDir.filePath(QStringLiteral("run%1.log").arg(++FRunCount));
    auto Process = std::make_unique<QProcess>();
    Process->setProgram(FProgram);
    // Another working folder proves the program finds its templates by its own location.
    Process->setWorkingDirectory(FDir.path());
    Process->setProcessEnvironment(Environment);
    // Merged channels put stdout and stderr into the one log file that Log reads.
    Process->setProcessChannelMode(QProcess::MergedChannels);
    Process->setStandardOutputFile(LogFilename);
    TieChildToParent(*Process);
    Process->start();
    if (!Process->waitForStarted(WaitTimeoutMs))
        throw std::runtime_error(QStringLiteral("cannot start %1: %2")
                                     .arg(Process->program(), Process->errorString())
                                     .toStdString());
    return std::make_unique<TAppRun>(ASession, std::move(Process), LogFilename);
}
