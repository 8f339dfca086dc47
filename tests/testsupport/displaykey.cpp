/*
 * Copies the display's authority file named by XAUTHORITY into another user's home, owned by that
 * user with mode 0600.
 */
#include "displaykey.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString displayKeyIn(const QString &home)
{
    return home + QStringLiteral("/.Xauthority");
}

bool handDisplayKeyTo(const QString &home, uid_t user)
{
    const QString key = qEnvironmentVariable("XAUTHORITY");
    if (key.isEmpty())
        return true;
    const QString copy = displayKeyIn(home);
    const QByteArray name = QFile::encodeName(copy);
    // QFile::copy does not overwrite, so an existing key in that home makes this fail.
    return QFile::copy(key, copy) && ::chown(name.constData(), user, user) == 0 && ::chmod(name.constData(), 0600) == 0;
}
