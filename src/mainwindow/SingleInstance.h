#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// Keeps one running instance per user. The first start listens on a local socket that only
// the same user can reach; a later start connects to it, asks it to come to the front, and
// learns that it must end. Asking and listening happen under one lock file, so that starts
// at the same moment cannot both become the first.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // AName identifies the program.
    explicit TSingleInstance(const QString& AName);
    ~TSingleInstance() override;

    // True when another instance already runs; it has then been asked to show itself.
    bool OtherInstanceRuns() const { return FOtherInstanceRuns; }

    // Runs in the first instance whenever a later start asks for its window.
    void SetOnActivate(std::function<void()> AOnActivate) { FOnActivate = std::move(AOnActivate); }

    // The socket name for AName: in the user's private runtime folder.
    static QString ServerName(const QString& AName);

private:
    bool AskRunningInstance(const QString& AServerName);
    void Listen(const QString& AServerName);
    void OnNewConnection();

    std::function<void()> FOnActivate;
    QLocalServer* FServer = nullptr;
    bool FOtherInstanceRuns = false;
};
