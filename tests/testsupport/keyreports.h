#pragma once

#include <QList>
#include <QPair>
#include <QSignalSpy>

// The key reports the scene received (its msg_KB signal): pressed or not, and the usage.
using KeyReport = QPair<bool, int>;

inline QList<KeyReport> keyReports(const QSignalSpy &spy)
{
    QList<KeyReport> reports;
    for (const QList<QVariant> &arguments : spy)
        reports.append({arguments.at(0).toBool(), arguments.at(1).toInt()});
    return reports;
}
