#include "singleinstance.h"

#include "fileowner.h"
#include "peercredentials.h"
#include "privatefolder.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray kRaise = "raise\n";
constexpr int kConnectTimeoutMs = 500;
constexpr int kFirstCopyStartingMs = 3000; // the first copy may be between lock and listen
} // namespace

namespace {
QString channelIn(const QString &folder, const QString &name)
{
    const QString chosen = folder.isEmpty() ? privateRuntimeFolder() : folder;
    return chosen.isEmpty() ? QString() : chosen + QLatin1Char('/') + name;
}

QDir defaultLockFolder()
{
    const QString own = privateRuntimeFolder();
    return own.isEmpty() ? QDir::temp() : QDir(own);
}

bool isOwnUser(const QLocalSocket &socket)
{
    return peerUid(socket) == qint64(::geteuid());
}
} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &lockPath, const QString &channelFolder,
                               QObject *parent)
    : QObject(parent)
    , serverName(channelIn(channelFolder, name))
    , lock(lockPath.isEmpty() ? defaultLockFolder().filePath(name + QStringLiteral(".lock")) : lockPath)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim(bool askToRaise)
{
    // Never stale by age: only a lock whose process has died is taken over.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError) {
            reached = askToRaise && askFirstToRaise();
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
    if (serverName.isEmpty())
        return true; // no private folder: a later copy is stopped by the lock, unheard
    QLocalServer::removeServer(serverName); // a socket left by a copy that died
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    if (!server->listen(serverName))
        qWarning().noquote() << QStringLiteral("a second start cannot reach this copy: %1").arg(server->errorString());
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
        if (!isOwnUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A request is one line; it may come in pieces.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < 256)
                return;
            const QByteArray request = socket->readLine(256);
            if (request.startsWith(kRaise.trimmed()))
                emit raiseRequested();
            else if (requestHandler)
                socket->write(requestHandler(request));
            socket->disconnectFromServer(); // after what was written has gone
        });
    }
}

bool SingleInstance::claimWithoutChannel()
{
    lock.setStaleLockTime(0);
    return lock.tryLock(0) || lock.error() != QLockFile::LockFailedError;
}

QByteArray SingleInstance::ask(const QByteArray &request, int timeoutMs) const
{
    if (serverName.isEmpty())
        return QByteArray();
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs) || !isOwnUser(socket))
        return QByteArray();
    socket.write(request);
    QByteArray reply;
    QElapsedTimer waited;
    waited.start();
    while (socket.state() == QLocalSocket::ConnectedState && waited.elapsed() < timeoutMs) {
        socket.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - waited.elapsed())));
        reply += socket.readAll();
    }
    return reply + socket.readAll();
}

bool SingleInstance::askFirstToRaise() const
{
    if (serverName.isEmpty())
        return false;
    QElapsedTimer waited;
    waited.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        // A socket of another user is in the way of the first copy's, never asked.
        if (socket.waitForConnected(kConnectTimeoutMs) && isOwnUser(socket)) {
            socket.write(kRaise);
            return socket.waitForBytesWritten(kConnectTimeoutMs);
        }
        socket.abort();
        QThread::msleep(50);
    } while (waited.elapsed() < kFirstCopyStartingMs);
    return false;
}
