#include "macrolibrary.h"

#include "filereplace.h"
#include "settingfiles.h"
#include "settingsstores.h"

#include <QDebug>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <array>

namespace {
const QString kExtension = QStringLiteral(".bin");

QString defaultName(int number)
{
    return QStringLiteral("Macro. %1").arg(number, 3, 10, QLatin1Char('0'));
}
} // namespace

MacroLibrary::MacroLibrary(QString folder)
    : folder(std::move(folder))
{
}

bool MacroLibrary::isSafeName(const QString &name)
{
    // Without a separator a name stays inside the folder; a leading dot would hide the
    // file from the list while it still exists.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool MacroLibrary::writable(const QString &name) const
{
    return !settingsWriteRefused(path(name));
}

QString MacroLibrary::path(const QString &name) const
{
    return folder + name + kExtension;
}

bool MacroLibrary::exists(const QString &name) const
{
    return isSafeName(name) && QFileInfo(path(name)).isFile();
}

QStringList MacroLibrary::fileNames() const
{
    // Exactly the files a name reaches: spelled "*.bin" and named safely.
    QStringList names;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.bin")}, QDir::Files | QDir::CaseSensitive,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        if (isSafeName(file.chopped(kExtension.size())))
            names.append(file);
    }
    return names;
}

QString MacroLibrary::nextFreeName(int from) const
{
    int n = from;
    while (QFile::exists(path(defaultName(n))))
        ++n;
    return defaultName(n);
}

bool MacroLibrary::writeNew(const QString &name, int index) const
{
    if (!writable(name))
        return false;
    SettingsStore macro(path(name));
    setValues(macro, {{QStringLiteral("config/index"), index},
                      {QStringLiteral("config/total"), 0},
                      {QStringLiteral("config/repeat"), 1},
                      {QStringLiteral("config/did"), -1}});
    return macro.save();
}

QString MacroLibrary::create()
{
    QDir().mkpath(folder);
    const QString name = nextFreeName(1);
    return writeNew(name, -1) ? name : QString();
}

bool MacroLibrary::remove(const QString &name)
{
    return exists(name) && QFile::remove(path(name));
}

bool MacroLibrary::rename(const QString &oldName, const QString &newName)
{
    return exists(oldName) && isSafeName(newName) && QFile::rename(path(oldName), path(newName));
}

bool MacroLibrary::importFrom(const QString &name, const QString &chosenFile)
{
    return exists(name) && isImportable(chosenFile) && replaceWithCopy(chosenFile, path(name));
}

bool MacroLibrary::exportTo(const QString &name, const QString &target)
{
    return exists(name) && replaceWithCopy(path(name), target);
}

QStringList MacroLibrary::steps(const QString &name) const
{
    if (!exists(name))
        return {};
    const QSettings macro(path(name), QSettings::IniFormat);
    const int total = qMin(macro.value(QStringLiteral("config/total"), 0).toInt(), settingfiles::kMaxListedEntries);
    QStringList result;
    for (int i = 0; i < total; ++i)
        result.append(macro.value(QStringLiteral("macro/%1").arg(i), 0).toString());
    return result;
}

bool MacroLibrary::readsWhole(const QString &name) const
{
    if (!exists(name))
        return false;
    const QSettings macro(path(name), QSettings::IniFormat);
    return macro.value(QStringLiteral("config/total"), 0).toInt() <= settingfiles::kMaxListedEntries;
}

bool MacroLibrary::setSteps(const QString &name, const QStringList &steps)
{
    if (!readsWhole(name) || !writable(name))
        return false;
    SettingsStore macro(path(name));
    SettingValues values{{QStringLiteral("config/total"), int(steps.size())}};
    for (int i = 0; i < steps.size(); ++i)
        values.append({QStringLiteral("macro/%1").arg(i), steps[i]});
    QStringList storedSteps;
    for (const QString &key : macro.allKeys()) {
        if (key.startsWith(QLatin1String("macro/")))
            storedSteps.append(key);
    }
    // The same steps saved again change nothing: the file is written only when the store
    // holds something it lacks.
    if (storedSteps.size() != steps.size() || !changedValues(macro, values).isEmpty()) {
        for (const QString &key : storedSteps)
            macro.remove(key);
        setValues(macro, values);
    }
    return macro.save();
}

QVariantList MacroLibrary::config(const QString &name) const
{
    if (!exists(name))
        return {};
    const QSettings macro(path(name), QSettings::IniFormat);
    return {macro.value(QStringLiteral("config/index"), -1).toInt(),
            macro.value(QStringLiteral("config/repeat"), 1).toInt()};
}

bool MacroLibrary::setConfig(const QString &name, const QVariant &index, const QVariant &repeat, uint deviceId)
{
    if (!exists(name) || !writable(name))
        return false;
    SettingsStore macro(path(name));
    // Choosing a macro again with the same settings changes nothing, and the file is
    // written only when the store holds something it lacks.
    setValues(macro, changedValues(macro, {{QStringLiteral("config/index"), index},
                                           {QStringLiteral("config/repeat"), repeat},
                                           {QStringLiteral("config/did"), deviceId}}));
    return macro.save();
}

void MacroLibrary::reconcile(int maxMacro)
{
    std::array<bool, 256> taken{};
    QStringList removals;
    for (const QString &file : fileNames()) {
        const QString filePath = folder + file;
        const int index = QSettings(filePath, QSettings::IniFormat).value(QStringLiteral("config/index"), -1).toInt();
        if (index < 0 || index >= maxMacro || index >= int(taken.size()) || taken[size_t(index)])
            removals.append(filePath);
        else
            taken[size_t(index)] = true;
    }
    for (const QString &filePath : removals) {
        qDebug().noquote() << QStringLiteral("REMOVE: \"%1\"").arg(filePath);
        QFile::remove(filePath);
    }
    QDir().mkpath(folder);
    for (int slot = 0; slot < maxMacro && slot < int(taken.size()); ++slot) {
        // A file already holding the default name keeps its steps: the new one takes the
        // next free name.
        if (!taken[size_t(slot)])
            writeNew(nextFreeName(slot + 1), slot);
    }
}
