#pragma once

#include <QtGlobal>

class QLocalSocket;

// The user id of the process at the other end of a connected local socket, as the kernel
// knows it (it cannot be forged); -1 when it cannot be told.
qint64 peerUid(const QLocalSocket &socket);
