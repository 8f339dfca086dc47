#pragma once

#include <QString>

// Only regular local files are read. A FIFO, a socket or a device in place of a settings
// or definition file would block the reading thread for good (a FIFO without a writer
// never answers), and a network address would make requests the user never asked for.

// Whether `path` names a regular file (a symbolic link counts by what it points to).
bool isRegularFile(const QString &path);

// The name to open a read-only settings file by: `path` itself when it names a regular
// file or nothing at all, otherwise an empty name, which reads as an empty file.
QString settingsPathToRead(const QString &path);

// A picture entry ("file:" address or plain path) when it names a regular local file,
// otherwise an empty text: the entry is then treated as missing.
QString localPictureOrNothing(const QString &entry);
