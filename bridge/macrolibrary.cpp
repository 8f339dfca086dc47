#include "macrolibrary.h"

#include "filereplace.h"
#include "keptfolders.h"
#include "localfiles.h"
#include "settingfiles.h"
#include "settingsstores.h"

#include <QDebug>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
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
    return exists(name) && writable(name) && QFile::remove(path(name));
}

bool MacroLibrary::rename(const QString &oldName, const QString &newName)
{
    return exists(oldName) && isSafeName(newName) && writable(oldName) && QFile::rename(path(oldName), path(newName));
}

bool MacroLibrary::importFrom(const QString &name, const QString &chosenFile)
{
    if (!exists(name) || !isImportable(chosenFile) || !writable(name))
        return false;
    const SettingsStore chosen(chosenFile);
    SettingsStore macro(path(name));
    // The macro keeps its own slot, so its file must be read: a copy of the chosen file
    // would bring the chosen macro's slot, and two macros would share one.
    if (chosen.readResult() != SettingsStore::Read::Ok || macro.readResult() != SettingsStore::Read::Ok)
        return false;
    const QLatin1String stepGroup("macro/");
    for (const QString &key : macro.allKeys()) {
        if (key.startsWith(stepGroup))
            macro.remove(key);
    }
    for (const QString &key : chosen.allKeys()) {
        if (key.startsWith(stepGroup))
            macro.setValue(key, chosen.value(key));
    }
    macro.setValue(QStringLiteral("config/total"), chosen.value(QStringLiteral("config/total"), 0));
    macro.setValue(QStringLiteral("config/repeat"), chosen.value(QStringLiteral("config/repeat"), 1));
    return macro.save(); // one replacement of the whole file
}

bool MacroLibrary::exportTo(const QString &name, const QString &target)
{
    return exists(name) && replaceWithCopy(path(name), target);
}

QStringList MacroLibrary::steps(const QString &name) const
{
    if (!exists(name))
        return {};
    const QSettings macro(settingsPathToRead(path(name)), QSettings::IniFormat);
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
    const QSettings macro(settingsPathToRead(path(name)), QSettings::IniFormat);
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
    const QSettings macro(settingsPathToRead(path(name)), QSettings::IniFormat);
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

bool MacroLibrary::writeIndex(const QString &name, int index) const
{
    if (!writable(name))
        return false;
    SettingsStore macro(path(name));
    macro.setValue(QStringLiteral("config/index"), index);
    return macro.save();
}

QString MacroLibrary::setAside(const QString &name) const
{
    // An importable macro file beside the list, under a name no file has: a rename never
    // replaces one.
    QString target = folder + name + QStringLiteral(".mc");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder + QStringLiteral("%1 (%2).mc").arg(name).arg(n);
    return writable(name) && QFile::rename(path(name), target) ? target : QString();
}

QStringList MacroLibrary::setAsideOversized() const
{
    QStringList aside;
    for (const QString &file : fileNames()) {
        const QString filePath = folder + file;
        if (!isOversized(filePath) || settingsWriteRefused(filePath))
            continue;
        const QString target = freeAsideName(filePath); // looked for only when one is needed
        if (QFile::rename(filePath, target))
            aside.append(target);
    }
    return aside;
}

QList<MacroSlotMove> MacroLibrary::reconcile(int maxMacro)
{
    if (!keptFolderRefusal(folder).isEmpty())
        return {}; // nothing in a folder that is not written is deleted or made
    const QList<MacroSlotMove> moves = resolveSharedSlots(maxMacro);
    const int slotCount = qBound(0, maxMacro, kSlotLimit);
    std::array<bool, kSlotLimit> held{};
    for (const QString &file : fileNames()) {
        const QString filePath = folder + file;
        if (isOversized(filePath))
            continue; // no macro of the utility's, and not deleted for it
        const int index = QSettings(filePath, QSettings::IniFormat).value(QStringLiteral("config/index"), -1).toInt();
        if (index < 0 || index >= slotCount) {
            qDebug().noquote() << QStringLiteral("REMOVE: \"%1\"").arg(filePath);
            QFile::remove(filePath);
        } else {
            held[size_t(index)] = true;
        }
    }
    QDir().mkpath(folder);
    for (int slot = 0; slot < slotCount; ++slot) {
        // A file already holding the default name keeps its steps: the new one takes the
        // next free name.
        if (!held[size_t(slot)])
            writeNew(nextFreeName(slot + 1), slot);
    }
    return moves;
}

QList<MacroSlotMove> MacroLibrary::resolveSharedSlots(int maxMacro)
{
    std::array<QString, kSlotLimit> holders; // the macro holding each slot; empty while free
    const int slotCount = qBound(0, maxMacro, kSlotLimit);
    QList<MacroSlotMove> moves;
    for (const QString &file : fileNames()) {
        const QString name = file.chopped(kExtension.size());
        const QSettings macro(settingsPathToRead(folder + file), QSettings::IniFormat);
        const int index = macro.value(QStringLiteral("config/index"), -1).toInt();
        if (index < 0 || index >= slotCount)
            continue;
        if (!holders[size_t(index)].isEmpty())
            moves.append({name, holders[size_t(index)], index, -1, {}});
        else
            holders[size_t(index)] = name;
    }
    const auto firstSlot = holders.begin();
    const auto endOfSlots = holders.begin() + slotCount;
    for (MacroSlotMove &move : moves) {
        const auto freeSlot = std::find(firstSlot, endOfSlots, QString());
        if (freeSlot == endOfSlots) {
            move.setAsideAs = setAside(move.name);
        } else if (writeIndex(move.name, int(freeSlot - firstSlot))) {
            move.newSlot = int(freeSlot - firstSlot);
            *freeSlot = move.name;
        }
    }
    return moves;
}
