#pragma once

#include <QProcess>
#include <QPoint>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A top-level window as the window manager lists it.
struct TClientWindow
{
    QString Id;       // hexadecimal, as wmctrl and xdotool accept it
    qint64 Pid = 0;   // _NET_WM_PID, 0 when not set
    QString Title;
    bool Dialog = false;
    bool Modal = false;
    bool Maximised = false;
};

// What a helper tool printed and how it ended.
struct TToolResult
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// A private X display (Xvfb) with a window manager (openbox) on it, and the
// commands a person or window manager would use on its windows.
// All failures throw std::runtime_error with a message that says what went wrong.
class TXSession
{
public:
    TXSession();
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    QString Display() const { return FDisplay; }

    // Runs a helper tool against this display; throws when it cannot start or hangs.
    TToolResult Run(const QString& AProgram, const QStringList& AArguments) const;

    std::vector<TClientWindow> ClientWindows() const;
    void SendReturn(const QString& AWindowId) const;
    // Asks the window manager to close the window (_NET_CLOSE_WINDOW).
    void CloseWindow(const QString& AWindowId) const;
    // Saves the screen once it has settled, up to a bound.
    void SaveScreenshot(const QString& AFilename) const;

    // A person at the keyboard and mouse: a left click at a screen position, keys as
    // xdotool names them ("Page_Down", "alt+l", "Escape"), and text typed into the focus.
    void Click(const QPoint& APosition) const;
    void PressKeys(const QStringList& AKeys) const;
    void Type(const QString& AText) const;

private:
    QByteArray GrabScreen() const;
    void Xdotool(const QStringList& AArguments) const;
    void StartServer();
    void StartWindowManager();
    void Stop();
    QString LogTail(const QString& AName) const;

    QTemporaryDir FDir;
    QString FDisplay;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FWindowManager;
};

// Children die with the test process, so a crashed run leaves no stray servers or programs.
void TieChildToParent(QProcess& AProcess);
