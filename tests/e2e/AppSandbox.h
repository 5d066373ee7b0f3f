#pragma once

#include "e2e/Accessibility.h"
#include "e2e/XSession.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// One start of the program; a run still going when this goes is killed.
// Waits throw std::runtime_error with the program's output when they run out.
class TAppRun
{
public:
    TAppRun(const TXSession& ASession, std::unique_ptr<QProcess> AProcess, QString ALogFilename);
    ~TAppRun();
    TAppRun(const TAppRun&) = delete;
    TAppRun& operator=(const TAppRun&) = delete;

    qint64 Pid() const { return FPid; }
    bool IsRunning() const { return FProcess->state() != QProcess::NotRunning; }
    // Output the program wrote so far.
    QString Log() const;

    // The program's visible top-level windows.
    std::vector<TClientWindow> Windows() const;
    // A start-up message box; fails when a main window or the end of the program comes first.
    TClientWindow WaitForMessageBox(const QString& ATitle);
    // The main window; fails when another message box, or the end of the program, comes first.
    // AIgnoredId is a message box just dismissed that may still be listed for a moment.
    TClientWindow WaitForMainWindow(const QString& ATitle, const QString& AIgnoredId = {});
    // Waits until the program ends by itself; kills it and fails when it does not.
    void WaitForExit();
    // Returns once the window has left the window manager's list.
    void WaitForWindowGone(const QString& AWindowId);
    // The window AWindow as listed once ACondition holds for it; as last seen when it does not
    // within the bound (the caller's check then fails). Fails when the program ends meanwhile.
    TClientWindow WaitForWindow(const TClientWindow& AWindow,
                                const std::function<bool(const TClientWindow&)>& ACondition);

    QProcess::ExitStatus ExitStatus() const { return FProcess->exitStatus(); }
    int ExitCode() const { return FProcess->exitCode(); }

private:
    [[noreturn]] void Fail(const QString& AMessage) const;

    const TXSession& FSession;
    std::unique_ptr<QProcess> FProcess;
    QString FLogFilename;
    qint64 FPid = 0;
};

// A program installed elsewhere, started where it is instead of a copy.
struct TInstalledProgram
{
    QString Path;
};

// A throw-away installation: a copy of the executable, with or without the shipped
// templates beside it, or an installed program; a private home (with Documents) and a
// private runtime folder.
class TAppSandbox
{
public:
    explicit TAppSandbox(bool AWithTemplates = true);
    explicit TAppSandbox(const TInstalledProgram& AProgram);

    // The folder of the copied executable, where it looks for its templates.
    QString AppPath() const { return FDir.filePath(QStringLiteral("app")); }
    QString DocumentsPath() const { return FDir.filePath(QStringLiteral("home/Documents")); }
    QString ConfigFilename() const { return DocumentsPath() + QStringLiteral("/QOVA-tool.config"); }
    void WriteConfig(const QByteArray& AText) const;
    // Throws when the result file is missing.
    QByteArray ReadConfig() const;
    QStringList DocumentsEntries() const;

    // Starts the program on the session's display; ALang goes to LANG (empty: no locale set).
    // With a bus the program publishes its accessibility tree there; without, it has no bus.
    std::unique_ptr<TAppRun> Start(const TXSession& ASession, const QString& ALang = {},
                                   const TSessionBus* ABus = nullptr);

private:
    void MakeFolders();

    QTemporaryDir FDir;
    QString FProgram;
    int FRunCount = 0;
};
