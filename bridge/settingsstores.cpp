#include "settingsstores.h"

#include "filereplace.h"
#include "localfiles.h"
#include "settingfiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

std::unique_ptr<SettingsStore> SettingsStores::openStore(const QString &path)
{
    auto store = std::make_unique<SettingsStore>(path);
    // A file that cannot be parsed would be overwritten by the first write, losing what
    // the user had there: it is kept beside, and the store starts empty. Something other
    // than a regular file (a FIFO would block the reading for good) goes the same way, so
    // that the first write makes a real file, and so does a file far too large to be one
    // of the utility's.
    if (store->readResult() != SettingsStore::Read::Unparseable || settingsWriteRefused(path))
        return store; // a folder not written keeps even its unreadable files where they are
    const QString aside = freeAsideName(path);
    if (!QFile::rename(path, aside))
        return store; // it stays unwritable, rather than lost
    qWarning().noquote() << QStringLiteral("%1 could not be read; it is kept as %2").arg(path, aside);
    unreadable.append(aside);
    return std::make_unique<SettingsStore>(path);
}

SettingsStores::SettingsStores(int profileCount)
    : config(openStore(settingfiles::configuration()))
{
    for (int slot = 1; slot <= profileCount; ++slot)
        profiles.push_back(openStore(settingfiles::profile(slot)));
}

SettingsStores::~SettingsStores()
{
    config->save();
    for (const auto &profile : profiles)
        profile->save();
}

SettingsStore *SettingsStores::profile(int slot) const
{
    return slot >= 0 && slot < profileCount() ? profiles[size_t(slot)].get() : nullptr;
}

bool SettingsStores::reopenOnCopy(std::unique_ptr<SettingsStore> &store, const QString &source)
{
    // Values not yet saved belong to the content being replaced: they go with it.
    if (settingsWriteRefused(store->fileName()) || !replaceWithCopy(source, store->fileName()))
        return false;
    store = std::make_unique<SettingsStore>(store->fileName());
    return true;
}

int SettingsStores::slotOf(const SettingsStore *store) const
{
    for (int slot = 0; slot < profileCount(); ++slot) {
        if (store && profiles[size_t(slot)].get() == store)
            return slot;
    }
    return -1;
}

bool SettingsStores::resetConfiguration()
{
    return reopenOnCopy(config, settingfiles::factoryConfiguration());
}

bool SettingsStores::importProfile(int slot, const QString &file)
{
    return profile(slot) && isImportable(file) && replaceProfile(slot, file);
}

bool SettingsStores::resetProfile(int slot)
{
    return profile(slot) && replaceProfile(slot, settingfiles::factoryProfile());
}

bool SettingsStores::replaceProfile(int slot, const QString &source)
{
    // The store's own text: values not yet on disk are part of what is replaced.
    const QByteArray before = profiles[size_t(slot)]->fileText();
    if (!reopenOnCopy(profiles[size_t(slot)], source))
        return false;
    replacedProfiles[slot] = before;
    return true;
}

bool SettingsStores::canUndoReplacement(int slot) const
{
    return replacedProfiles.count(slot) > 0;
}

bool SettingsStores::undoReplacement(int slot)
{
    const auto kept = replacedProfiles.find(slot);
    if (kept == replacedProfiles.end() || !profile(slot))
        return false;
    std::unique_ptr<SettingsStore> &store = profiles[size_t(slot)];
    if (settingsWriteRefused(store->fileName()) || !replaceWithBytes(store->fileName(), kept->second))
        return false;
    store = std::make_unique<SettingsStore>(store->fileName());
    replacedProfiles.erase(kept);
    return true;
}

bool SettingsStores::exportProfile(int slot, const QString &target)
{
    SettingsStore *store = profile(slot);
    if (!store || writeThroughLinkRefused(target))
        return false;
    // The copy holds everything applied so far: the file once it holds it, otherwise the
    // store's own text.
    return store->save() ? replaceWithCopy(store->fileName(), target) : replaceWithBytes(target, store->fileText());
}

bool SettingsStores::owns(const SettingsStore *store) const
{
    return store && (store == config.get()
                     || std::any_of(profiles.begin(), profiles.end(),
                                    [store](const auto &profile) { return profile.get() == store; }));
}

SettingsStore *SettingsStores::owned(const QString &path) const
{
    if (config->fileName() == path)
        return config.get();
    for (const auto &profile : profiles) {
        if (profile->fileName() == path)
            return profile.get();
    }
    return nullptr;
}

bool SettingsStores::write(SettingsStore *store, const SettingValues &values)
{
    if (!owns(store) || settingsWriteRefused(store->fileName()))
        return false;
    setValues(*store, changedValues(*store, values));
    if (inGroup()) {
        if (!groupFiles.contains(store->fileName()))
            groupFiles.append(store->fileName());
        return true;
    }
    // Put on disk at once: a setting the user applied survives whatever ends the process.
    return store->save();
}

QList<std::pair<QString, bool>> SettingsStores::endGroup()
{
    if (groupDepth == 0 || --groupDepth > 0)
        return {};
    QList<std::pair<QString, bool>> written;
    for (const QString &path : std::exchange(groupFiles, {})) {
        SettingsStore *held = owned(path);
        written.append({path, held && !settingsWriteRefused(path) && held->save()});
    }
    return written;
}

namespace {
// The text a single value is kept as, for the kinds the settings class writes as their
// plain text; nothing for any other kind.
std::optional<QString> plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    default:
        return std::nullopt;
    }
}

// How a value stands in its file: one text, or a list of texts.
struct FileForm {
    bool isList = false;
    QStringList texts;
    bool operator==(const FileForm &other) const { return isList == other.isList && texts == other.texts; }
};

std::optional<FileForm> fileForm(const QVariant &value)
{
    // No value and an empty list are written alike.
    if (!value.isValid())
        return FileForm{true, {}};
    const bool textList = value.typeId() == QMetaType::QStringList;
    if (textList || value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        // A list of texts with one element is written as that text; any other list of
        // one element in a binary form.
        if (items.size() == 1 && !textList)
            return std::nullopt;
        FileForm form{items.size() != 1, {}};
        for (const QVariant &item : items) {
            const std::optional<QString> text = plainText(item);
            if (!text)
                return std::nullopt;
            form.texts.append(*text);
        }
        return form;
    }
    if (const std::optional<QString> text = plainText(value))
        return FileForm{false, {*text}};
    return std::nullopt;
}
} // namespace

bool sameInFile(const QVariant &a, const QVariant &b)
{
    const std::optional<FileForm> formA = fileForm(a);
    const std::optional<FileForm> formB = fileForm(b);
    return formA && formB && *formA == *formB;
}

QVariantList listValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty() ? QVariantList{} : QVariantList{value};
    return value.toList();
}
