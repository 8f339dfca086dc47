/*
 * Converts the set of unsent 0-based profile slots to and from the 1-based text kept under one
 * configuration key.
 */
#include "unsentprofiles.h"

#include <QStringList>

#include <algorithm>

namespace unsentprofiles {

QString key()
{
    return QStringLiteral("keyboard/unsentProfiles");
}

QString toText(const QSet<int> &profiles)
{
    QList<int> sorted(profiles.cbegin(), profiles.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (int slot : sorted)
        numbers << QString::number(slot + 1);
    return numbers.join(QLatin1Char(' '));
}

QSet<int> fromText(const QString &text, int profileCount)
{
    QSet<int> profiles;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = word.toInt(&isNumber);
        if (isNumber && number >= 1 && number <= profileCount)
            profiles.insert(number - 1);
    }
    return profiles;
}

} // namespace unsentprofiles
