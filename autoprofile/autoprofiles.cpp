#include "autoprofiles.h"

#include "filereplace.h"
#include "localfiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
// The rules in `path`, or none. A file that cannot be rules is moved aside, so that the
// next save does not overwrite what the user may want back.
ProfileRules readRules(const QString &path, int profileCount)
{
    if (!QFileInfo::exists(path))
        return {};
    bool readable = false;
    ProfileRules rules;
    if (isRegularFile(path) && !isOversized(path)) {
        QFile in(path);
        if (in.open(QIODevice::ReadOnly))
            rules = rulesFromJson(in.read(kLargestSettingsFile), profileCount, &readable);
    }
    if (!readable) {
        const QString aside = freeAsideName(path);
        if (QFile::rename(path, aside))
            qWarning().noquote() << QStringLiteral("%1 could not be read; it is kept as %2").arg(path, aside);
        else
            qWarning().noquote() << QStringLiteral("%1 could not be read").arg(path);
    }
    return rules;
}

bool waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

AutoProfiles::AutoProfiles(const QString &rulesFile, int profileCount, QObject *parent)
    : QObject(parent), file(rulesFile), profiles(profileCount), current(readRules(rulesFile, profileCount))
{
}

AutoProfiles::~AutoProfiles() = default;

void AutoProfiles::startFollowing()
{
    if (watcher)
        return;
    QString why;
    watcher = ActiveWindowWatcher::start(&why);
    if (!watcher) {
        qInfo().noquote() << QStringLiteral("Automatic profiles cannot see the window in front: %1.").arg(why);
        return;
    }
    connect(watcher.get(), &ActiveWindowWatcher::changed, this, &AutoProfiles::windowInFront);
    // The window in front at start is where the user came from.
    const ActiveWindow now = watcher->current();
    if (now.id != 0 && !now.ownWindow && !now.windowClass.isEmpty())
        candidate = now.windowClass;
}

AutoProfiles::Limit AutoProfiles::limit() const
{
    if (!watcher || !watcher->windowManagerTellsActiveWindow())
        return Limit::NotTold;
    return waylandSession() ? Limit::WaylandSession : Limit::None;
}

bool AutoProfiles::setRules(const ProfileRules &rules)
{
    if (settingsWriteRefused(file) || !replaceWithBytes(file, rulesToJson(rules)))
        return false;
    current = rules;
    return true;
}

void AutoProfiles::windowInFront(const ActiveWindow &window)
{
    // No window known (a Wayland program's, or the desktop's own) leaves the profile.
    if (window.id == 0 || window.ownWindow)
        return;
    if (!window.windowClass.isEmpty())
        candidate = window.windowClass;
    if (!current.enabled)
        return;
    const int profile = current.profileFor(window.windowClass);
    if (profile >= 0 && profile < profiles)
        emit profileWanted(profile);
}
