/*
 * Reads the hardware definition and the key-code lists from INI-format settings files, and pairs
 * key names with their codes.
 */
#include "definitiontables.h"

#include "localfiles.h"
#include "settingfiles.h"
#include "settingsstores.h"

#include <QSettings>

namespace definitions {

QVariantList loadHardwareDefinition(const QString &file, quint8 layout)
{
    const QSettings hwDef(settingsPathToRead(file), QSettings::IniFormat);
    const QString group = QString::number(layout) + QLatin1Char('/');
    const int keys = hwDef.value(group + QStringLiteral("total_HW"), 0).toInt();
    const int positions = hwDef.value(group + QStringLiteral("total_FW"), 0).toInt();
    // The two totals come first, then six values per key: a total_HW of 2 gives 2 + 2×6 = 14
    // items. Keys past the cap are counted in the first total but not read. Missing fields become
    // 0 or an empty string.
    QVariantList result{keys, positions};
    for (int k = 1; k <= qMin(keys, settingfiles::kMaxListedEntries); ++k) {
        const QVariantList e = listValue(hwDef.value(group + QString::number(k)));
        result << e.value(0).toInt() << e.value(1).toInt() << e.value(2).toInt()
               << e.value(3).toString() << e.value(4).toInt() << e.value(5).toUInt();
    }
    return result;
}

QVariantList loadKeyCodeList(const QString &file, const QString &key)
{
    const QSettings keyCodes(settingsPathToRead(file), QSettings::IniFormat);
    return listValue(keyCodes.value(key));
}

QMap<QString, quint8> buildKeyCodeMap(const QVariantList &names, const QVariantList &codes)
{
    QMap<QString, quint8> map;
    // Names and codes pair by position, and the longer list's extra items are dropped. Each code
    // keeps only its low 8 bits, and a repeated name keeps its last code.
    const qsizetype count = qMin(names.size(), codes.size());
    for (qsizetype i = 0; i < count; ++i)
        map.insert(names[i].toString(), quint8(codes[i].toUInt()));
    return map;
}

} // namespace definitions
