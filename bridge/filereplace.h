#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "localfiles.h"

// Replaces target with a byte copy of source, atomically: the copy is written to a
// temporary file beside target and renamed over it only when complete. On failure
// (source unreadable or not a regular file, disk full, folder not writable) target is
// left as it was. The new file's modification time is later than the old one's: Qt's
// settings class takes a file it has read before as unchanged while its size and time
// are, and the clock may stay on one value for milliseconds.
bool replaceWithCopy(const QString &source, const QString &target);

// Replaces target with `bytes`, atomically and with a later time, as above.
bool replaceWithBytes(const QString &target, const QByteArray &bytes);

// The largest file taken on import: profiles and macros are a few kilobytes.
constexpr qint64 kMaxImportBytes = kLargestSettingsFile;

// Whether a file the user picked may be imported: a regular local file of at most
// kMaxImportBytes that the settings class can parse. A FIFO would block the window on
// reading, a device such as /dev/zero would fill the disk. `why` receives the reason
// when it may not.
bool isImportable(const QString &path, QString *why = nullptr);

// Why a file in the folder of `path` cannot be written now, in the system's words ("No
// space left on device", "Permission denied"), found by writing a probe file beside it.
QString writeFailureReason(const QString &path);

// Whether a write of `path` is refused because it would follow a symbolic link while the
// utility runs as root: in a folder a user owns, a link could send root's write anywhere.
bool writeThroughLinkRefused(const QString &path);

// Whether a settings write of `path` is refused before it starts: a lock still in the way
// (the settings class would wait for it without end; ours are gone after start), as
// root a symbolic link, or a folder that is not the user's to write (keptfolders.h).
bool settingsWriteRefused(const QString &path);
