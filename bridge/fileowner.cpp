/*
 * Passes ownership of files written by root to their user, reading owners with stat on paths and
 * changing them with fchown and fchmod on an open descriptor. keepOwnerOfReplaced works on a
 * descriptor whose file takes a target's place. giveToFolderOwner opens a newly made file itself.
 * Both end in giveLike, which changes the owner only when it differs and sets the mode after the
 * owner.
 */
#include "fileowner.h"

#include "fileslog.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool statOf(const QString &path, struct stat &info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

void logFailure(const char *call, const QString &path)
{
    qCWarning(lcFiles).noquote() << QStringLiteral("%1 (%2): %3")
                                        .arg(QLatin1String(call), path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Gives `fd` the owner and group of `model`, and its mode when `withMode`.
void giveLike(int fd, const struct stat &model, bool withMode, const QString &path)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        logFailure("fstat", path);
        return;
    }
    // Only what differs is changed: a file system without owners (FAT) refuses any change.
    if ((now.st_uid != model.st_uid || now.st_gid != model.st_gid) && ::fchown(fd, model.st_uid, model.st_gid) != 0) {
        logFailure("fchown", path);
        return;
    }
    // After the owner: giving a file away clears its set-id bits.
    if (withMode && ::fchmod(fd, model.st_mode & 07777) != 0)
        logFailure("fchmod", path);
}

void giveToFolderOwnerOf(int fd, const QString &path)
{
    struct stat folder {};
    if (statOf(QFileInfo(path).absolutePath(), folder))
        giveLike(fd, folder, false, path);
    else
        logFailure("stat of the folder", path);
}
} // namespace

void keepOwnerOfReplaced(int fd, const QString &target)
{
    if (::geteuid() != 0)
        return;
    struct stat old {};
    // Only a regular file serves as the model; a missing target, a folder or any other kind falls
    // back to the owner of the folder.
    if (statOf(target, old) && S_ISREG(old.st_mode))
        giveLike(fd, old, true, target);
    else
        giveToFolderOwnerOf(fd, target);
}

void giveToFolderOwner(const QString &path)
{
    if (::geteuid() != 0)
        return;
    // With O_NOFOLLOW, opening a symbolic link at the path fails, and that case is only logged.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        logFailure("open", path);
        return;
    }
    struct stat made {};
    // The checks use the open descriptor, not the path, so the file that passes them is the same
    // file that is changed.
    if (::fstat(fd, &made) == 0 && S_ISREG(made.st_mode) && made.st_uid == ::geteuid() && made.st_nlink == 1)
        giveToFolderOwnerOf(fd, path);
    ::close(fd);
}
