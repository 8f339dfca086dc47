#include "userdata.h"

#include "keptfolders.h"
#include "localfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace {
const QString kModules = QStringLiteral("modules");
const QString kSetting = QStringLiteral("setting");
const QString kMacro = QStringLiteral("macro");
// The scene is compiled into the executable; a folder of that name is not data.
const QString kScene = QStringLiteral("qml");

// The files of modules/setting the user changes: the configuration and the profile
// slots. Every other *.bin there (definitions, factory copies) is shipped read-only.
bool isUserSettingFile(const QString &name)
{
    static const QRegularExpression user(QStringLiteral("^(apConfig|p[0-9]+)\\.bin$"));
    return user.match(name).hasMatch();
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether anything stands at `path`, a dangling link included.
bool occupied(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool writableFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    // A folder not there yet is made in its parent.
    const QString parent = QFileInfo(folder).absolutePath();
    return parent != folder && !QFileInfo::exists(folder) && writableFolder(parent);
}

// Copies `source` to `target` unless something already stands there. The copy is
// complete on disk before it takes the target's name, and that step refuses an existing
// target: a copy started at the same moment never replaces what the user changed. The
// temporary name ("p1.bin.AbC123") is one the start-up removes when a killed run left it.
QString copyWhenMissing(const QString &source, const QString &target)
{
    if (occupied(target))
        return {};
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(source, from.errorString());
    const QByteArray content = from.readAll();
    if (from.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(source, from.errorString());

    QTemporaryFile copy(target + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return QStringLiteral("%1: %2").arg(target, copy.errorString());
    if (copy.write(content) != content.size() || !copy.flush() || ::fsync(copy.handle()) != 0)
        return QStringLiteral("%1: %2").arg(target, copy.errorString());
    const QByteArray from8 = QFile::encodeName(copy.fileName());
    const QByteArray to8 = QFile::encodeName(target);
    if (::link(from8.constData(), to8.constData()) == 0 || errno == EEXIST)
        return {}; // the temporary name goes with `copy`
    // A file system without hard links: the rename replaces, so only into a free name.
    const int linkError = errno;
    if (!occupied(target) && ::rename(from8.constData(), to8.constData()) != 0)
        return QStringLiteral("%1: %2").arg(target, systemError(errno));
    if (!occupied(target))
        return QStringLiteral("%1: %2").arg(target, systemError(linkError));
    return {};
}

// The keyboard slot a macro file holds ("config/index"), or -1.
int macroSlot(const QString &file)
{
    // One far too large holds no slot: its parse would hold up the start.
    if (!QFileInfo(file).isFile() || isOversized(file))
        return -1;
    return QSettings(file, QSettings::IniFormat).value(QStringLiteral("config/index"), -1).toInt();
}

QStringList macroFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.bin")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

// The shipped macros are the empty macro of each keyboard slot. One is copied only where
// its name is free and no macro of the user already holds its slot: a renamed macro
// keeps its slot under its new name, and a second file for that slot would make the
// program drop one of the two at start.
QStringList copyMacros(const QString &shipped, const QString &user)
{
    QSet<int> taken;
    for (const QString &file : macroFiles(user))
        taken.insert(macroSlot(user + QLatin1Char('/') + file));
    QStringList problems;
    for (const QString &file : macroFiles(shipped)) {
        const QString source = shipped + QLatin1Char('/') + file;
        const int slot = macroSlot(source);
        if (taken.contains(slot))
            continue;
        const QString problem = copyWhenMissing(source, user + QLatin1Char('/') + file);
        if (problem.isEmpty())
            taken.insert(slot);
        else
            problems.append(problem);
    }
    return problems;
}

// Makes `linkPath` a symbolic link to `target`. A link pointing elsewhere (an older or
// moved installation) is replaced in one step; a real file or folder in its place was
// put there by the user and is kept.
QString refreshLink(const QString &target, const QString &linkPath)
{
    const QFileInfo present(linkPath);
    if (present.isSymLink() && present.symLinkTarget() == target)
        return {};
    if (present.exists() && !present.isSymLink())
        return {};
    const QString temporary = QStringLiteral("%1.link%2").arg(linkPath).arg(QCoreApplication::applicationPid());
    const QByteArray temporary8 = QFile::encodeName(temporary);
    ::unlink(temporary8.constData());
    if (::symlink(QFile::encodeName(target).constData(), temporary8.constData()) != 0)
        return QStringLiteral("%1: %2").arg(linkPath, systemError(errno));
    if (::rename(temporary8.constData(), QFile::encodeName(linkPath).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary8.constData());
        return QStringLiteral("%1: %2").arg(linkPath, systemError(error));
    }
    return {};
}

using NameTest = std::function<bool(const QString &)>;

// Links every file or folder of `shippedFolder` that `isShipped` accepts into
// `userFolder`, and removes every other symbolic link there (one to data no longer
// shipped, or a temporary one left by a killed start) except under a name `isUsers`
// gives to the user's own files.
QStringList linkShipped(const QString &shippedFolder, const QString &userFolder, const NameTest &isShipped,
                        const NameTest &isUsers)
{
    QStringList problems;
    QSet<QString> linked;
    const auto entries = QDir(shippedFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!isShipped(entry.fileName()))
            continue;
        linked.insert(entry.fileName());
        const QString problem = refreshLink(entry.absoluteFilePath(), userFolder + QLatin1Char('/') + entry.fileName());
        if (!problem.isEmpty())
            problems.append(problem);
    }
    const auto present = QDir(userFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : present) {
        if (!entry.isSymLink() || linked.contains(entry.fileName()) || isUsers(entry.fileName()))
            continue;
        if (!QFile::remove(entry.absoluteFilePath()))
            problems.append(QStringLiteral("%1: the link cannot be removed").arg(entry.absoluteFilePath()));
    }
    return problems;
}
} // namespace

QString runtimeFolderRefusal(const QString &runtimeFolder)
{
    const QDir modules(QDir(runtimeFolder).filePath(kModules));
    QStringList refusals;
    for (const QString &folder : {modules.filePath(kSetting), modules.filePath(kMacro)}) {
        if (const QString why = keptFolderRefusal(folder); !why.isEmpty())
            refusals.append(why);
        else if (!writableFolder(folder))
            refusals.append(QStringLiteral("%1 cannot be written").arg(QDir::cleanPath(folder)));
    }
    return refusals.join(QStringLiteral("; "));
}

bool runtimeFolderWritable(const QString &runtimeFolder)
{
    return runtimeFolderRefusal(runtimeFolder).isEmpty();
}

QStringList prepareUserFolder(const QString &runtimeFolder, const QString &userFolder)
{
    // Links point at the installed folder by its real name, whatever link led to it.
    const QString shipped = QFileInfo(QDir(runtimeFolder).filePath(kModules)).canonicalFilePath();
    if (shipped.isEmpty())
        return {QStringLiteral("%1: the program's run-time folder is missing").arg(QDir(runtimeFolder).filePath(kModules))};
    const QString user = QDir(userFolder).absoluteFilePath(kModules);
    const QString shippedSetting = shipped + QLatin1Char('/') + kSetting;
    const QString userSetting = user + QLatin1Char('/') + kSetting;
    const QString userMacro = user + QLatin1Char('/') + kMacro;
    for (const QString &folder : {userSetting, userMacro}) {
        if (const QString why = keptFolderRefusal(folder); !why.isEmpty())
            return {why};
        if (!QDir().mkpath(folder))
            return {QStringLiteral("%1: the folder cannot be made").arg(folder)};
    }

    QStringList problems;
    for (const QString &file : QDir(shippedSetting).entryList({QStringLiteral("*.bin")}, QDir::Files)) {
        if (!isUserSettingFile(file))
            continue;
        const QString problem = copyWhenMissing(shippedSetting + QLatin1Char('/') + file, userSetting + QLatin1Char('/') + file);
        if (!problem.isEmpty())
            problems.append(problem);
    }
    problems += copyMacros(shipped + QLatin1Char('/') + kMacro, userMacro);

    const NameTest userFolders = [](const QString &name) { return name == kSetting || name == kMacro; };
    problems += linkShipped(
        shipped, user,
        [&](const QString &name) { return !userFolders(name) && name != kScene && !name.startsWith(QLatin1Char('.')); },
        userFolders);
    problems += linkShipped(
        shippedSetting, userSetting,
        [](const QString &name) { return name.endsWith(QLatin1String(".bin")) && !isUserSettingFile(name); },
        isUserSettingFile);
    return problems;
}

DataFolder chooseDataFolder(const QString &runtimeFolder, const QString &userFolder)
{
    const QString refusal = runtimeFolderRefusal(runtimeFolder);
    if (refusal.isEmpty())
        return {runtimeFolder, false, {}, {}};
    if (userFolder.isEmpty())
        return {runtimeFolder, false, {QStringLiteral("no per-user data folder is known (is HOME set?)")}, refusal};
    const QStringList problems = prepareUserFolder(runtimeFolder, userFolder);
    if (!problems.isEmpty())
        return {runtimeFolder, false, problems, refusal};
    return {QDir(userFolder).absolutePath(), true, {}, refusal};
}
