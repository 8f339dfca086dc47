/*
 * Turns the scene's matrix list into a byte table, and keeps the combination-key table of two
 * bytes per position. That table is loaded from, and written back to, a profile's combokey
 * entries.
 */
#include "keymatrix.h"

#include "settingsstores.h"


namespace keymatrix {

namespace {
QString comboKey(int position)
{
    return QStringLiteral("combokey/%1").arg(position);
}
} // namespace

Table fromList(const QVariantList &src256)
{
    Table bytes{};
    // Stops at whichever is shorter: a list longer than 256 is cut, and a shorter one leaves
    // zeros.
    for (int j = 0; j < kTableBytes && j < src256.size(); ++j)
        bytes[size_t(j)] = uchar(src256[j].toInt());
    return bytes;
}

void ComboTable::set(uint position, uchar code0, uchar code1)
{
    if (position >= uint(kPositions))
        return;
    table[2 * position] = code0;
    table[2 * position + 1] = code1;
}

uint ComboTable::codes(uint position) const
{
    if (position >= uint(kPositions))
        return 0;
    // Example: code0 0x04 and code1 0x01 give 0x0104, which is 260.
    return uint(table[2 * position + 1]) << 8 | table[2 * position];
}

void ComboTable::loadFrom(const SettingsStore &profile)
{
    for (int k = 0; k < kPositions; ++k) {
        const QVariantList pair = listValue(profile.value(comboKey(k), 0));
        table[size_t(2 * k)] = uchar(pair.value(0).toInt());
        table[size_t(2 * k + 1)] = uchar(pair.value(1).toInt());
    }
}

SettingValues ComboTable::values() const
{
    SettingValues values;
    for (int k = 0; k < kPositions; ++k)
        values.append({comboKey(k), QVariantList{int(table[size_t(2 * k)]), int(table[size_t(2 * k + 1)])}});
    return values;
}

} // namespace keymatrix
