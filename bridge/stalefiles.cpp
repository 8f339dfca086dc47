/*
 * Removes the lock files and atomic-replacement temporaries that a killed run leaves in a settings
 * folder, and words a notice for any that stay. removeStaleFiles matches entry names against one
 * pattern, skips the kept file, and returns the paths it could not remove. staleFileNotice takes
 * one of those paths and names the file it belongs to by cutting off the suffix.
 */
#include "stalefiles.h"

#include "keptfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kLockSuffix = QStringLiteral(".lock");
// "p1.bin" + "." + six letters or digits, as an atomic replacement names its temporary file.
constexpr int kTemporarySuffixLength = 7;
} // namespace

QString lockFileOf(const QString &file)
{
    return file + kLockSuffix;
}

QString staleFileNotice(const QString &file)
{
    if (file.endsWith(kLockSuffix))
        return QStringLiteral("%1 could not be removed: %2 is not saved while it is there")
            .arg(file, file.chopped(kLockSuffix.size()));
    return QStringLiteral("%1, a temporary file left by an earlier run, could not be removed; %2 itself is not "
                          "affected and is saved as usual")
        .arg(file, file.chopped(kTemporarySuffixLength));
}

QStringList removeStaleFiles(const QString &folder, const QString &keep)
{
    if (!keptFolderRefusal(folder).isEmpty())
        return {}; // not this user's to clean: what is there may be another's
    // "p1.bin.lock" matches through the first alternative, and "p1.bin.AbC123" through the second;
    // "p1.bin" and "p1.bin.tmp" match neither.
    static const QRegularExpression stale(QStringLiteral("^.+(\\.lock|\\.bin\\.[A-Za-z0-9]{6})$"));
    const QDir dir(folder);
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    QStringList left;
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!stale.match(entry.fileName()).hasMatch() || entry.absoluteFilePath() == kept)
            continue;
        // A matching directory is removed with its contents, but a symbolic link is removed only
        // as a link and never followed.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                                  : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            left.append(entry.absoluteFilePath());
    }
    return left;
}
