#include "settingsstores.h"

#include "filereplace.h"
#include "localfiles.h"
#include "settingfiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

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

bool SettingsStores::write(QSettings *store, const std::function<void(QSettings &)> &change)
{
    std::unique_ptr<QSettings> *held = owner(store);
    if (!held)
        return false;
    if (settingsWriteRefused((*held)->fileName()))
        return false;
    if ((*held)->status() != QSettings::NoError) {
        const QString path = (*held)->fileName();
        held->reset();
        *held = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    // Put on disk at once: a setting the user applied survives whatever ends the process.
    change(**held);
    (*held)->sync();
    return (*held)->status() == QSettings::NoError;
}

QVariantList listValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty() ? QVariantList{} : QVariantList{value};
    return value.toList();
}
