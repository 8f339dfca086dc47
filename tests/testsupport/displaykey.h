#pragma once

#include <QString>

#include <sys/types.h>

// A program started as another user reaches the test's X display with the display's key:
// the server's authority file (XAUTHORITY), copied into that user's home.

// Where the key lies in a home.
QString displayKeyIn(const QString &home);
// Copies the test's key into home, owned by user and readable by it alone. True once
// done, and when the display asks for no key (XAUTHORITY unset).
bool handDisplayKeyTo(const QString &home, uid_t user);
