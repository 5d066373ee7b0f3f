#include "mainwindow/SingleInstance.h"

#include <QLockFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray ActivateRequest = "activate\n";
constexpr int ConnectTimeoutMs = 1000;
// A start waits this long for another one that is deciding at the same moment.
constexpr int LockTimeoutMs = 10000;

} // namespace

TSingleInstance::TSingleInstance(const QString& AName)
{
    const QString Name = ServerName(AName);
    // A lock left by a crashed instance is taken over: QLockFile knows its process is gone.
    QLockFile Lock(Name + QStringLiteral(".lock"));
    Lock.tryLock(LockTimeoutMs);
    if (AskRunningInstance(Name))
        FOtherInstanceRuns = true;
    else
        Listen(Name);
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName(const QString& AName)
{
    // The runtime folder belongs to the user alone (mode 0700), so the socket is per user.
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return Folder.isEmpty() ? AName : Folder + u'/' + AName;
}

bool TSingleInstance::AskRunningInstance(const QString& AServerName)
{
    QLocalSocket Socket;
    Socket.connectToServer(AServerName);
    if (!Socket.waitForConnected(ConnectTimeoutMs))
        return false;
    Socket.write(ActivateRequest);
    Socket.waitForBytesWritten(ConnectTimeoutMs);
    Socket.disconnectFromServer();
    return true;
}

void TSingleInstance::Listen(const QString& AServerName)
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    if (FServer->listen(AServerName))
        return;
    // Nobody answered, so a socket left by a crashed instance is in the way.
    QLocalServer::removeServer(AServerName);
    FServer->listen(AServerName);
}

void TSingleInstance::OnNewConnection()
{
    while (QLocalSocket* Socket = FServer->nextPendingConnection()) {
        connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
        connect(Socket, &QLocalSocket::readyRead, this, [this, Socket] {
            while (Socket->canReadLine())
                if (Socket->readLine() == ActivateRequest && FOnActivate)
                    FOnActivate();
        });
    }
}
