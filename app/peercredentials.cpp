/*
 * Reads the connected peer's user id from the kernel via SO_PEERCRED; a failed getsockopt gives
 * -1.
 */
#include "peercredentials.h"

#include <QLocalSocket>

#include <sys/socket.h>

qint64 peerUid(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return credentials.uid;
}
