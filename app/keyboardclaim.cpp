#include "keyboardclaim.h"

#include "peercredentials.h"

#include <QEvent>
#include <QLocalServer>
#include <QLocalSocket>

#include <pwd.h>
#include <unistd.h>

namespace {
const QByteArray kRaise = "raise\n";
constexpr int kConnectTimeoutMs = 500;

QString userName(qint64 uid)
{
    const passwd *entry = uid >= 0 ? ::getpwuid(uid_t(uid)) : nullptr;
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("user id %1").arg(uid);
}
} // namespace

KeyboardClaim::KeyboardClaim(const QString &name, QObject *parent)
    : QObject(parent)
    , name(name)
{
}

bool KeyboardClaim::claim()
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (server->listen(name)) {
        connect(server, &QLocalServer::newConnection, this, &KeyboardClaim::serve);
        return true;
    }
    delete server;
    server = nullptr;
    // An abstract name disappears with its process: taken means a copy is running.
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false; // held, by something that does not answer
    holderUid = peerUid(socket);
    if (holderUid == qint64(::getuid())) {
        socket.write(kRaise);
        socket.waitForBytesWritten(kConnectTimeoutMs);
    }
    return false;
}

void KeyboardClaim::releaseOnClose(QObject *window)
{
    window->installEventFilter(this);
}

bool KeyboardClaim::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && server) {
        server->close();
        server->deleteLater();
        server = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

QString KeyboardClaim::heldElsewhereText() const
{
    if (holderUid == qint64(::getuid()))
        return tr("The utility is already running for this keyboard (with another settings folder): it was "
                  "brought to the front.");
    if (holderUid < 0)
        return tr("Another program holds the keyboard's name for this utility. Close it, then start the "
                  "utility again.");
    return tr("Another copy of the utility, run by %1, has the keyboard. Only one copy can drive it: close "
              "that copy first.")
        .arg(userName(holderUid));
}

void KeyboardClaim::serve()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Anyone may connect to an abstract name; only the same user is listened to.
        if (peerUid(*socket) != qint64(::getuid())) {
            socket->disconnectFromServer();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(kRaise.trimmed()))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}
