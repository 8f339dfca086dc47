#pragma once

#include <QString>

// Starting with the desktop: an XDG autostart entry for the user
// ($XDG_CONFIG_HOME/autostart/valdrin-qn9.desktop) that starts the program in the tray.
// Whether it is on is whether the entry is there, so an entry removed by hand (or by the
// desktop's own settings) reads as off.
namespace autostart {

QString entryPath();
bool isOn();
// Writes the entry (atomically) for `executable`, or removes it; false when that failed.
bool setOn(bool on, const QString &executable);
// The entry's text for `executable`.
QByteArray entryText(const QString &executable);

} // namespace autostart
