#pragma once

#include <QString>

// Only regular local files are read. A FIFO, a socket or a device in place of a settings
// or definition file would block the reading thread for good (a FIFO without a writer
// never answers), and a network address would make requests the user never asked for.

// Whether `path` names a regular file (a symbolic link counts by what it points to).
bool isRegularFile(const QString &path);

// The utility's settings, profile, macro and definition files are a few KB. One far larger
// is damaged or planted, and parsing it would hold up the window for seconds: it is
// treated as unreadable.
constexpr qint64 kLargestSettingsFile = 1024 * 1024;
// Whether `path` is a file above that size.
bool isOversized(const QString &path);

// The name to open a read-only settings file by: `path` itself when it names a regular
// file of a sane size or nothing at all, otherwise an empty name, which reads as an empty
// file.
QString settingsPathToRead(const QString &path);

// A name beside `path` that no file has yet, for keeping an unreadable file aside:
// path + ".unreadable", then numbered.
QString freeAsideName(const QString &path);

// A picture entry ("file:" address or plain path) when it names a regular local file,
// otherwise an empty text: the entry is then treated as missing.
QString localPictureOrNothing(const QString &entry);
