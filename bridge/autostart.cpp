/*
 * Keeps a per-user desktop autostart entry. The entry's path comes from the generic configuration
 * location, and whether the file is there is the on state. Turning it on writes text built from
 * the executable through a save file; turning it off deletes the file.
 */
#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/valdrin-qn9.desktop");
}

bool isOn()
{
    return QFileInfo(entryPath()).isFile();
}

QByteArray entryText(const QString &executable)
{
    // An Exec argument in double quotes, with the characters the entry format reserves
    // there escaped.
    QString quoted = executable;
    // Backslash is escaped first, so the backslashes added for the other characters are not
    // escaped again: /opt/a$b becomes /opt/a\$b.
    for (const QString &reserved : {QStringLiteral("\\"), QStringLiteral("\""), QStringLiteral("`"), QStringLiteral("$")})
        quoted.replace(reserved, QStringLiteral("\\") + reserved);
    // In an Exec line a percent sign starts a field code, so a literal one is doubled: 50% becomes
    // 50%%.
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Valdrin QN9\n"
                          "Comment=Keyboard configuration, in the tray\n"
                          "Exec=\"%1\" --minimized\n"
                          "Icon=valdrin-qn9\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoted)
        .toUtf8();
}

bool setOn(bool on, const QString &executable)
{
    const QString path = entryPath();
    // Nothing to remove counts as success, so an entry that is already gone is not a failure.
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // QSaveFile renames its temporary file over the entry only on commit, so a failed write leaves
    // any old entry as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(entryText(executable)) >= 0 && file.commit();
}

} // namespace autostart
