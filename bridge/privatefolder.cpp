/*
 * Finds or makes a folder only the running user can enter, and clears what earlier runs left
 * behind. The check uses lstat, so a link to a folder fails it, and so does any group or other
 * permission bit. privateRuntimeFolder tries the runtime folder, then a per-user name in the
 * temporary folder, and returns empty when the result fails the check. removeLeftoverParsedNames
 * cleans that folder when there is one, and checks each old per-run folder the same way.
 */
#include "privatefolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isClosedFolderOf(const QString &folder, uid_t owner)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == owner && (info.st_mode & 077) == 0;
}

bool processHasEnded(qint64 pid)
{
    // Signal 0 only probes. Only ESRCH counts as ended, so another user's process (EPERM) is taken
    // as running, and a pid of 0 or less never counts as ended.
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Only symbolic links in it: a folder an earlier version parsed settings through.
bool holdsOnlyLinks(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    return std::all_of(entries.begin(), entries.end(), [](const QFileInfo &entry) { return entry.isSymLink(); });
}
} // namespace

bool isPrivateFolder(const QString &folder)
{
    return !folder.isEmpty() && isClosedFolderOf(folder, ::geteuid());
}

QString privateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = isPrivateFolder(runtime)
        ? runtime + QStringLiteral("/valdrin-qn9")
        : QDir::tempPath() + QStringLiteral("/valdrin-qn9-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700); // or it is there already: checked next
    if (isPrivateFolder(folder))
        return folder;
    static std::atomic<bool> told{false}; // stores may be read on any thread
    // exchange lets only the first caller warn, even when threads arrive together.
    if (!told.exchange(true))
        qWarning().noquote() << QStringLiteral("%1 is not a private folder of this user (another user may have made "
                                               "it); the utility does without it")
                                    .arg(folder);
    return {};
}

QStringList removeLeftoverParsedNames()
{
    QStringList removed;
    const QString folder = privateRuntimeFolder();
    if (!folder.isEmpty()) {
        const QFileInfoList links = QDir(folder).entryInfoList({QStringLiteral("*-*.ini")}, QDir::System | QDir::Files);
        for (const QFileInfo &link : links) {
            bool isNumber = false;
            // The part before the first dash is the process id: "1234-7.ini" gives 1234. A name
            // whose first part is not a number is left alone.
            const qint64 pid = link.fileName().section(u'-', 0, 0).toLongLong(&isNumber);
            if (isNumber && link.isSymLink() && processHasEnded(pid) && QFile::remove(link.filePath()))
                removed.append(link.filePath());
        }
    }
    const QFileInfoList earlier = QDir::temp().entryInfoList({QStringLiteral("valdrin-settings-*")},
                                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &run : earlier) {
        // Removed only when it is owned by this user, closed to others and holds nothing but
        // links, so a folder with real files is kept.
        if (isClosedFolderOf(run.filePath(), ::geteuid()) && holdsOnlyLinks(run.filePath())
            && QDir(run.filePath()).removeRecursively())
            removed.append(run.filePath());
    }
    return removed;
}
