#include "stalefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString lockFileOf(const QString &file)
{
    return file + QStringLiteral(".lock");
}

QStringList removeStaleFiles(const QString &folder, const QString &keep)
{
    static const QRegularExpression stale(QStringLiteral("^.+(\\.lock|\\.bin\\.[A-Za-z0-9]{6})$"));
    const QDir dir(folder);
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    QStringList left;
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!stale.match(entry.fileName()).hasMatch() || entry.absoluteFilePath() == kept)
            continue;
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                                  : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            left.append(entry.absoluteFilePath());
    }
    return left;
}
