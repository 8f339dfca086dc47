#include "localfiles.h"

#include <QFileInfo>
#include <QUrl>

bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString settingsPathToRead(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile() ? path : QString();
}

QString localPictureOrNothing(const QString &entry)
{
    const QUrl url(entry);
    // A plain path has no scheme; "file:" is the form the scene stores.
    const QString path = url.scheme().isEmpty() ? entry : url.isLocalFile() ? url.toLocalFile() : QString();
    return isRegularFile(path) ? entry : QString();
}
