/*
 * Reads and writes the configuration list as a count followed by numbered keys, and caps the count
 * it reads at the listed-entry limit.
 */
#include "configurationlist.h"

#include "settingfiles.h"


namespace {
QString entryKey(int i)
{
    return QStringLiteral("common/%1").arg(i);
}
} // namespace

QVariantList readConfigurationList(const SettingsStore &store)
{
    // A missing or non-numeric total reads as 0, and a negative one also gives an empty list.
    const int total = qMin(store.value(QStringLiteral("common/total"), 0).toInt(),
                           settingfiles::kMaxListedEntries);
    QVariantList entries;
    for (int i = 0; i < total; ++i)
        entries.append(store.value(entryKey(i), 0));
    return entries;
}

SettingValues configurationValues(const QVariantList &entries)
{
    SettingValues values{{QStringLiteral("common/total"), int(entries.size())}};
    for (int i = 0; i < entries.size(); ++i)
        values.append({entryKey(i), entries[i]});
    return values;
}
