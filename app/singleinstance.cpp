#include "singleinstance.h"

#include "fileowner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {
const QByteArray kRaise = "raise\n";
constexpr int kConnectTimeoutMs = 500;
constexpr int kFirstCopyStartingMs = 3000; // the first copy may be between lock and listen
} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &lockPath, QObject *parent)
    : QObject(parent)
    , serverName(name)
    , lock(lockPath.isEmpty() ? QDir::temp().filePath(name + QStringLiteral(".lock")) : lockPath)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    // Never stale by age: only a lock whose process has died is taken over.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError) {
            askFirstToRaise();
            return false;
        }
        // No lock can be made there at all (a folder that cannot be written): the utility
        // still starts, unguarded.
        qWarning("the single-instance lock cannot be made; a second copy would not be stopped");
    }
    // Root's lock, left by a copy that was killed, is one a user's next start could not
    // take over (taking a stale lock over opens it for writing): it is the folder owner's.
    if (lock.isLocked())
        giveToFolderOwner(lock.fileName());
    QLocalServer::removeServer(serverName); // a socket left by a copy that died
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    server->listen(serverName);
    return true;
}

void SingleInstance::release()
{
    if (server) {
        server->close();
        delete server;
        server = nullptr;
    }
    if (lock.isLocked())
        lock.unlock();
}

void SingleInstance::releaseOnClose(QObject *window)
{
    window->installEventFilter(this);
}

bool SingleInstance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close)
        release();
    return QObject::eventFilter(watched, event);
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(kRaise.trimmed()))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askFirstToRaise() const
{
    QElapsedTimer waited;
    waited.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kRaise);
            return socket.waitForBytesWritten(kConnectTimeoutMs);
        }
        QThread::msleep(50);
    } while (waited.elapsed() < kFirstCopyStartingMs);
    return false;
}
