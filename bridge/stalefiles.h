#pragma once

#include <QStringList>

// What a copy of the utility that was killed while writing leaves in its folders: the
// settings class's lock files ("p1.bin.lock") and the temporary files of an atomic
// replacement ("p1.bin.AbC123"). Only one copy runs per settings folder, so at start
// every such file is stale. Removes them from `folder`, except `keep`; returns those
// that could not be removed. A folder that is not the user's to write (keptfolders.h) is
// left as it is.
QStringList removeStaleFiles(const QString &folder, const QString &keep = QString());

// The lock file the settings class takes beside `file` while writing it.
QString lockFileOf(const QString &file);

// What to tell of `file`, one removeStaleFiles could not remove. A lock keeps the file
// it belongs to from being written; a temporary file is in no write's way, and the file
// it was to replace is saved as usual.
QString staleFileNotice(const QString &file);
