/*
 * Checks a kept folder and its parent with lstat, so symbolic links are seen rather than followed.
 * It then compares the folder's owner with the effective user. keptFoldersRefused applies this
 * check to both the settings folder and the macro folder.
 */
#include "keptfolders.h"

#include "settingfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString userName(uid_t uid)
{
    // A user id without a password entry is shown by its number instead of a name.
    const passwd *entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("user id %1").arg(uid);
}
} // namespace

QString keptFolderRefusal(const QString &folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    const QString parent = QFileInfo(path).path();
    struct stat info {};
    // A level that does not exist fails lstat and passes, so a folder not made yet is not refused.
    for (const QString &level : {path, parent}) {
        if (::lstat(QFile::encodeName(level).constData(), &info) == 0 && S_ISLNK(info.st_mode))
            return QCoreApplication::translate("files", "%1 is a symbolic link").arg(level);
    }
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid != ::geteuid())
        return QCoreApplication::translate("files", "%1 belongs to %2, not to %3, who runs the utility")
            .arg(path, userName(info.st_uid), userName(::geteuid()));
    return {};
}

QStringList keptFoldersRefused()
{
    QStringList refused;
    for (const QString &folder : {settingfiles::settingFolder(), settingfiles::macroFolder()}) {
        const QString why = keptFolderRefusal(folder);
        if (!why.isEmpty())
            refused.append(why);
    }
    return refused;
}
