#pragma once

#include <QStringList>
#include <QtGlobal>

// Real pointer and key events, and window lookups, through the xdotool program: what it
// printed, trimmed (empty when it printed nothing or could not run).
QString xdotool(const QStringList &arguments);
// The same, for an action whose success is what counts: whether xdotool ran and said so.
bool xdotoolSucceeds(const QStringList &arguments);

// The first visible top-level window of a process, as an X11 window id; empty when none.
QString visibleWindowOf(qint64 pid);
