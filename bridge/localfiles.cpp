/*
 * Checks run before a file is opened. Each one asks QFileInfo about the file's type and size, so
 * nothing is read to decide.
 */
#include "localfiles.h"

#include <QFileInfo>
#include <QUrl>

bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isOversized(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > kLargestSettingsFile;
}

QString settingsPathToRead(const QString &path)
{
    const QFileInfo info(path);
    // A missing file passes through unchanged: QSettings then reads it as empty, just as it does
    // the empty name.
    return !info.exists() || (info.isFile() && info.size() <= kLargestSettingsFile) ? path : QString();
}

QString freeAsideName(const QString &path)
{
    QString aside = path + QStringLiteral(".unreadable");
    // Tries .unreadable, then .unreadable.1 up to .unreadable.999, and gives the last one tried
    // when all are taken.
    for (int n = 1; QFileInfo::exists(aside) && n < 1000; ++n)
        aside = path + QStringLiteral(".unreadable.%1").arg(n);
    return aside;
}

QString localPictureOrNothing(const QString &entry)
{
    const QUrl url(entry);
    // A plain path has no scheme; "file:" is the form the scene stores.
    const QString path = url.scheme().isEmpty() ? entry : url.isLocalFile() ? url.toLocalFile() : QString();
    return isRegularFile(path) ? entry : QString();
}
