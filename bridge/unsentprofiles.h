#pragma once

#include <QSet>
#include <QString>

// The profiles whose file holds something the keyboard has not received (an import, a
// reset, a change made while the keyboard was away or that it did not take). The set is
// kept in the configuration as one text of slot numbers (1-based, ascending, separated by
// spaces), so that it outlives the program.
namespace unsentprofiles {

// The configuration key that keeps the set.
QString key();
// The set as kept: "1 3"; empty for none.
QString toText(const QSet<int> &profiles);
// The profiles below `profileCount` that a kept text names; anything else in it is ignored.
QSet<int> fromText(const QString &text, int profileCount);

} // namespace unsentprofiles
