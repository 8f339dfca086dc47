#include "filereplace.h"

#include "fileowner.h"
#include "keptfolders.h"
#include "localfiles.h"
#include "settingsstore.h"
#include "stalefiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Commits `file`, fully written, over `target` with a modification time later than the
// old file's, so that no reader takes the new content for the old one.
bool commitNewerThanBefore(QSaveFile &file, const QString &target)
{
    // Everything is in the temporary file before its time is set. A failed flush is a
    // failed write: the temporary file is dropped with `file`, and the target stays.
    if (!file.flush())
        return false;
    // Root's replacement keeps the file its user's.
    keepOwnerOfReplaced(file.handle(), target);
    const QFileInfo before(target);
    if (before.exists()) {
        const QDateTime last = before.lastModified();
        if (file.fileTime(QFileDevice::FileModificationTime) <= last)
            file.setFileTime(last.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return file.commit();
}
} // namespace

bool writeThroughLinkRefused(const QString &path)
{
    return ::geteuid() == 0 && QFileInfo(path).isSymLink();
}

bool settingsWriteRefused(const QString &path)
{
    return QFileInfo::exists(lockFileOf(path)) || writeThroughLinkRefused(path)
        || !keptFolderRefusal(QFileInfo(path).absolutePath()).isEmpty();
}

bool replaceWithCopy(const QString &source, const QString &target)
{
    if (writeThroughLinkRefused(target))
        return false;
    QFile from(source);
    if (!isRegularFile(source) || !from.open(QIODevice::ReadOnly))
        return false;
    QSaveFile to(target);
    if (!to.open(QIODevice::WriteOnly))
        return false;
    // Settings files are small; a bounded chunk keeps a huge chosen file from taking
    // all memory at once.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = from.read(chunk, sizeof chunk);
        if (got < 0)
            return false; // the temporary file is removed, target untouched
        if (got == 0)
            break;
        if (to.write(chunk, got) != got)
            return false;
    }
    return commitNewerThanBefore(to, target);
}

bool replaceWithBytes(const QString &target, const QByteArray &bytes)
{
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && commitNewerThanBefore(file, target);
}

bool isImportable(const QString &path, QString *why)
{
    const QFileInfo info(path);
    QString reason;
    if (!info.exists())
        reason = QCoreApplication::translate("files", "the file does not exist");
    else if (!isRegularFile(path))
        reason = QCoreApplication::translate("files", "it is not a regular file");
    else if (info.size() > kMaxImportBytes)
        reason = QCoreApplication::translate("files", "it is larger than %1 MiB").arg(kMaxImportBytes / (1024 * 1024));
    // Taken in, it would leave a slot or macro that cannot be read, nor written again.
    else if (SettingsStore(path).readResult() == SettingsStore::Read::Unparseable)
        reason = QCoreApplication::translate("files", "it is not a settings file");
    if (why)
        *why = reason;
    return reason.isEmpty();
}

QString writeFailureReason(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QCoreApplication::translate("files", "a folder has its name");
    if (writeThroughLinkRefused(path))
        return QCoreApplication::translate("files", "it is a symbolic link, which is not followed when running as root");
    if (const QString folder = keptFolderRefusal(target.absolutePath()); !folder.isEmpty())
        return QCoreApplication::translate("files", "its folder is not written: %1").arg(folder);
    if (QFileInfo::exists(lockFileOf(path)))
        return QCoreApplication::translate("files", "its lock %1 cannot be removed").arg(lockFileOf(path));
    const QByteArray probePath = QFile::encodeName(
        QStringLiteral("%1/.write-probe-%2").arg(target.absolutePath()).arg(QCoreApplication::applicationPid()));
    const int fd = ::open(probePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // As much as a large profile: a nearly full disk fails here.
    const QByteArray block(64 * 1024, '\0');
    qsizetype done = 0;
    int error = 0;
    while (done < block.size()) {
        const ssize_t n = ::write(fd, block.constData() + done, size_t(block.size() - done));
        if (n < 0) {
            error = errno;
            break;
        }
        done += n;
    }
    ::close(fd);
    ::unlink(probePath.constData());
    return error ? QString::fromLocal8Bit(std::strerror(error))
                 : QCoreApplication::translate("files", "the file cannot be replaced");
}
