#include "inputhooks.h"
#include "settingfiles.h"
#include "singleinstance.h"
#include "stalefiles.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Every path of the program is relative to the executable's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    if (::geteuid() == 0)
        qWarning("The utility does not need root. To use the keyboard as a user, install "
                 "packaging/70-valdrin-qn9.rules into /etc/udev/rules.d/ and plug the keyboard in "
                 "again. Running as root, settings files that are symbolic links are not written.");

    // One copy per settings folder: the lock lives beside the files it protects.
    const QByteArray folderKey = QCryptographicHash::hash(
        QFileInfo(settingfiles::settingFolder()).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    SingleInstance instance(QStringLiteral("valdrin-qn9-%1-%2").arg(getuid()).arg(QLatin1String(folderKey)),
                            settingfiles::instanceLock());
    if (!instance.claim())
        return 0;
    // Locks and temporary files left by a copy that was killed while writing are stale
    // now. One that cannot be removed keeps its file from being written (the user is told
    // at the first write), and is said here once.
    const QStringList left = removeStaleFiles(settingfiles::settingFolder(), settingfiles::instanceLock())
        + removeStaleFiles(settingfiles::macroFolder());
    for (const QString &file : left)
        qWarning().noquote() << file << "could not be removed: the file it belongs to is not saved";

    Widget window;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &Widget::restoreWindow);
    instance.releaseOnClose(&window);
    const auto hooks = startUtility(window);
    const int result = app.exec();
    hooks->removeHooks();
    return result;
}
