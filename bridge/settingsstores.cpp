#include "settingsstores.h"

#include "filereplace.h"
#include "localfiles.h"
#include "settingfiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {
// A name beside `path` that no file has yet: path + ".unreadable", then numbered.
QString freeAsideName(const QString &path)
{
    QString aside = path + QStringLiteral(".unreadable");
    for (int n = 1; QFileInfo::exists(aside) && n < 1000; ++n)
        aside = path + QStringLiteral(".unreadable.%1").arg(n);
    return aside;
}
} // namespace

std::unique_ptr<QSettings> SettingsStores::openStore(const QString &path)
{
    // Something other than a regular file (a FIFO would block the reading for good) is
    // moved aside like an unparseable file, so that the first write makes a real file.
    if (!settingsPathToRead(path).isEmpty()) {
        auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
        store->allKeys(); // the file is parsed on the first access: only then is its status known
        if (store->status() != QSettings::FormatError)
            return store;
    }
    // A file the settings class cannot parse would be overwritten by the first write,
    // losing what the user had there: it is kept beside, and the store starts empty.
    const QString aside = freeAsideName(path);
    if (QFile::rename(path, aside)) {
        qWarning().noquote() << QStringLiteral("%1 could not be read; it is kept as %2").arg(path, aside);
        unreadable.append(aside);
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsStores::SettingsStores(int profileCount)
    : config(openStore(settingfiles::configuration()))
{
    for (int slot = 1; slot <= profileCount; ++slot)
        profiles.push_back(openStore(settingfiles::profile(slot)));
}

SettingsStores::~SettingsStores() = default;

QSettings *SettingsStores::profile(int slot) const
{
    return slot >= 0 && slot < profileCount() ? profiles[size_t(slot)].get() : nullptr;
}

bool SettingsStores::reopenOnCopy(std::unique_ptr<QSettings> &store, const QString &source)
{
    const QString path = store->fileName();
    // Pending values go to the old file first, so that releasing the store later can
    // never write them over the new content.
    store->sync();
    if (!replaceWithCopy(source, path))
        return false;
    store.reset();
    store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return true;
}

bool SettingsStores::resetConfiguration()
{
    return reopenOnCopy(config, settingfiles::factoryConfiguration());
}

bool SettingsStores::importProfile(int slot, const QString &file)
{
    return profile(slot) && isImportable(file) && reopenOnCopy(profiles[size_t(slot)], file);
}

bool SettingsStores::resetProfile(int slot)
{
    return profile(slot) && reopenOnCopy(profiles[size_t(slot)], settingfiles::factoryProfile());
}

bool SettingsStores::exportProfile(int slot, const QString &target)
{
    QSettings *store = profile(slot);
    if (!store)
        return false;
    store->sync(); // the copy holds everything applied so far
    return replaceWithCopy(store->fileName(), target);
}

std::unique_ptr<QSettings> *SettingsStores::owner(const QSettings *store)
{
    if (store == config.get())
        return &config;
    for (auto &profile : profiles) {
        if (store == profile.get())
            return &profile;
    }
    return nullptr;
}

std::unique_ptr<QSettings> *SettingsStores::owner(const QString &path)
{
    if (config->fileName() == path)
        return &config;
    for (auto &profile : profiles) {
        if (profile->fileName() == path)
            return &profile;
    }
    return nullptr;
}

bool SettingsStores::write(QSettings *store, const SettingValues &values)
{
    std::unique_ptr<QSettings> *held = owner(store);
    if (!held)
        return false;
    const QString path = (*held)->fileName();
    if (settingsWriteRefused(path))
        return false;
    if ((*held)->status() != QSettings::NoError) {
        held->reset();
        *held = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    setValues(**held, changedValues(**held, values));
    if (inGroup()) {
        if (!groupFiles.contains(path))
            groupFiles.append(path);
        return true;
    }
    return commit(**held);
}

QList<std::pair<QString, bool>> SettingsStores::endGroup()
{
    if (groupDepth == 0 || --groupDepth > 0)
        return {};
    QList<std::pair<QString, bool>> written;
    for (const QString &path : std::exchange(groupFiles, {})) {
        std::unique_ptr<QSettings> *held = owner(path);
        written.append({path, held && !settingsWriteRefused(path) && commit(**held)});
    }
    return written;
}

bool SettingsStores::commit(QSettings &store)
{
    // Put on disk at once: a setting the user applied survives whatever ends the process.
    // The settings class replaces the whole file through a temporary one (the file on
    // disk is the old or the new one, never a mix), and only when the store holds a value
    // the file lacks: nothing changed, nothing written; a value still pending from a
    // failed write is written now.
    store.sync();
    return store.status() == QSettings::NoError;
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

SettingValues changedValues(const QSettings &store, const SettingValues &values)
{
    SettingValues changed;
    for (const auto &[key, value] : values) {
        if (!store.contains(key) || !sameInFile(store.value(key), value))
            changed.append({key, value});
    }
    return changed;
}

void setValues(QSettings &store, const SettingValues &values)
{
    for (const auto &[key, value] : values)
        store.setValue(key, value);
}

QVariantList listValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty() ? QVariantList{} : QVariantList{value};
    return value.toList();
}
