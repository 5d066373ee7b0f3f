// Whole starts of the program as a user sees them: from the process start to its window
// maximised on an X display with a window manager, then closed at once. Each iteration
// pairs one start of the program with one start of a bare Qt window, so the load on the
// machine weighs on both alike; the peak memory of each process is its own high-water mark.
#include "bench/QuestionnaireSetting.h"
#include "bench/WindowWatch.h"
#include "e2e/XSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int WindowTimeoutMs = 60000;
constexpr double MiB = 1024.0 * 1024.0;
// How often the end of a closed program is looked for.
constexpr int EndPollMs = 1;

struct TProcessRun {
    double Seconds = 0;
    // User and system time of the process: steadier than the wall clock on a loaded machine.
    double CpuSeconds = 0;
    double PeakMiB = 0;
};

double Seconds(const timeval& ATime)
{
    return double(ATime.tv_sec) + double(ATime.tv_usec) / 1e6;
}

// The bench's own environment for a child on ADisplay: the X platform instead of the
// offscreen one, no locale or session of the developer's.
std::vector<std::string> ChildEnvironment(const QString& ADisplay)
{
    std::vector<std::string> Result;
    for (char** Entry = environ; *Entry; ++Entry) {
        const std::string Text(*Entry);
        if (Text.starts_with("QT_") || Text.starts_with("LC_") || Text.starts_with("LANG") ||
            Text.starts_with("DISPLAY=") || Text.starts_with("WAYLAND_DISPLAY=") ||
            Text.starts_with("DBUS_SESSION_BUS_ADDRESS=") || Text.starts_with("SESSION_MANAGER="))
            continue;
        Result.push_back(Text);
    }
    Result.push_back("DISPLAY=" + ADisplay.toStdString());
    Result.push_back("QT_QPA_PLATFORM=xcb");
    Result.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent");
    return Result;
}

// The high-water mark of APid's memory so far (VmHWM), or 0 once it has ended.
double OwnPeakMiB(pid_t APid)
{
    std::ifstream Status("/proc/" + std::to_string(APid) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmHWM:"))
            return std::stod(Line.substr(6)) * 1024.0 / MiB;
    return 0;
}

// Starts AProgram, closes its window as soon as it stands maximised, and waits for its end.
TProcessRun StartAndClose(const TXSession& ASession, TWindowWatch& AWatch, const QString& AProgram)
{
    const std::string Program = AProgram.toStdString();
    std::vector<std::string> Environment = ChildEnvironment(ASession.Display());
    std::vector<char*> Envp;
    for (std::string& Entry : Environment)
        Envp.push_back(Entry.data());
    Envp.push_back(nullptr);
    char* Argv[] = {const_cast<char*>(Program.c_str()), nullptr};

    QElapsedTimer Clock;
    Clock.start();
    pid_t Pid = 0;
    if (posix_spawn(&Pid, Program.c_str(), nullptr, nullptr, Argv, Envp.data()) != 0)
        throw std::runtime_error("cannot start " + Program);

    rusage Usage{};
    int Status = 0;
    bool Ended = false;
    const std::optional<std::uint32_t> Window = AWatch.WaitForMaximised(
        Pid, QDeadlineTimer(WindowTimeoutMs), [&] { return Ended = wait4(Pid, &Status, WNOHANG, &Usage) == Pid; });
    if (!Window) {
        if (Ended)
            throw std::runtime_error(Program + " ended before its window was maximised");
        kill(Pid, SIGKILL);
        wait4(Pid, &Status, 0, &Usage);
        throw std::runtime_error(Program + " showed no maximised window");
    }
    AWatch.Close(*Window);
    // The kernel's peak for a child counts the bench's own memory at the spawn, so the
    // child's own mark is read until it ends.
    double PeakMiB = 0;
    while (wait4(Pid, &Status, WNOHANG, &Usage) != Pid) {
        PeakMiB = std::max(PeakMiB, OwnPeakMiB(Pid));
        QThread::msleep(EndPollMs);
    }
    const double Elapsed = double(Clock.nsecsElapsed()) / 1e9;
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(Program + " did not end cleanly");
    return {Elapsed, Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime), PeakMiB};
}

// Seconds are the program's; the counters give the floor's, the ratio of each pair, the
// processor time of both and the peak memory of both. Read the median of the repetitions.
void ProcessStart(benchmark::State& AState, bool ALarge, bool AOnDomainPage)
{
    try {
        const TXSession Session;
        TWindowWatch Watch(Session.Display());
        const TQuestionnaireSetting Setting(ALarge, AOnDomainPage);
        const QString Folder = QCoreApplication::applicationDirPath();
        TProcessRun Program;
        TProcessRun Floor;
        for (auto _ : AState) {
            Floor = StartAndClose(Session, Watch, Folder + QStringLiteral("/qova-bench-bare-window"));
            Program = StartAndClose(Session, Watch, Folder + QStringLiteral("/qova-tool"));
            AState.SetIterationTime(Program.Seconds);
        }
        AState.counters["FloorMs"] = Floor.Seconds * 1000;
        AState.counters["Ratio"] = Program.Seconds / Floor.Seconds;
        AState.counters["CpuMs"] = Program.CpuSeconds * 1000;
        AState.counters["FloorCpuMs"] = Floor.CpuSeconds * 1000;
        AState.counters["CpuRatio"] = Program.CpuSeconds / Floor.CpuSeconds;
        AState.counters["PeakMiB"] = Program.PeakMiB;
        AState.counters["FloorPeakMiB"] = Floor.PeakMiB;
        AState.counters["PeakRatio"] = Program.PeakMiB / Floor.PeakMiB;
    } catch (const std::exception& E) {
        AState.SkipWithError(E.what());
    }
}

} // namespace

BENCHMARK_CAPTURE(ProcessStart, Shipped, false, false)
    ->Name("ProcessStartShipped")
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessStart, Large, true, false)
    ->Name("ProcessStart1000Items")
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The same, started on the first domain page: its 50 panels are made before the window stands.
BENCHMARK_CAPTURE(ProcessStart, LargeOnDomainPage, true, true)
    ->Name("ProcessStart1000ItemsOnDomainPage")
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
