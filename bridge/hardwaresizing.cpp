/*
 * Reads three sizing values from the hardware definition's common group, and judges whether that
 * file can be used at all. The damage check runs the cheap file-level tests first: existence,
 * type, readability and size. It parses the file only once it is known to be a readable regular
 * file of sane size, and the last test is that parse itself.
 */
#include "hardwaresizing.h"

#include "localfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

HardwareSizing readHardwareSizing(const QString &hwDefFile)
{
    // settingsPathToRead gives an empty name for a FIFO or an oversized file, so QSettings reads
    // nothing and every value falls back to its default.
    const QSettings hwDef(settingsPathToRead(hwDefFile), QSettings::IniFormat);
    HardwareSizing sizing;
    sizing.kbLayoutType = quint8(hwDef.value(QStringLiteral("common/kbLayoutType"), 0).toUInt());
    const uint macros = hwDef.value(QStringLiteral("common/maxMacro")).toUInt();
    // Example: 300 gives 255, 254 stays 254, and a missing key reads as 0.
    sizing.maxMacro = macros > 254 ? 255 : quint8(macros);
    const uint profiles = hwDef.value(QStringLiteral("common/maxProfile"), 0).toUInt();
    sizing.maxProfile = profiles > 9 ? 10 : quint8(profiles);
    return sizing;
}

QString hardwareDefinitionDamage(const QString &hwDefFile)
{
    const QFileInfo info(hwDefFile);
    if (!info.exists())
        return QCoreApplication::translate("files", "it is missing");
    if (!info.isFile())
        return QCoreApplication::translate("files", "it is not a regular file");
    QFile file(hwDefFile);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("files", "it cannot be read (%1)").arg(file.errorString());
    if (file.size() == 0)
        return QCoreApplication::translate("files", "it is empty");
    if (file.size() > kLargestSettingsFile)
        return QCoreApplication::translate("files", "it is larger than %1 MiB").arg(kLargestSettingsFile / (1024 * 1024));
    // Noise, another encoding or a cut file all read as a definition without profile slots.
    if (readHardwareSizing(hwDefFile).maxProfile == 0)
        return QCoreApplication::translate("files", "it names no profile slot");
    return {};
}
