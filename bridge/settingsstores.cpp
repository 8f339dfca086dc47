#include "settingsstores.h"

#include "filereplace.h"
#include "settingfiles.h"

SettingsStores::SettingsStores(int profileCount)
    : config(std::make_unique<QSettings>(settingfiles::configuration(), QSettings::IniFormat))
{
    for (int slot = 1; slot <= profileCount; ++slot)
        profiles.push_back(std::make_unique<QSettings>(settingfiles::profile(slot), QSettings::IniFormat));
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
