#pragma once

#include <QStringList>
#include <QtGlobal>

class QProcess;

// Real pointer and key events, and window lookups, through the xdotool program: what it
// printed, trimmed (empty when it printed nothing or could not run).
QString xdotool(const QStringList &arguments);
// The same, for an action whose success is what counts: whether xdotool ran and said so.
bool xdotoolSucceeds(const QStringList &arguments);

// The visible top-level windows of a process, as X11 window ids. The tests run without a
// window manager, so a top-level window is a child of the root window; windows inside
// it (the scene is drawn in one) are not counted.
QStringList visibleWindowsOf(qint64 pid);
// The first of them; empty when none.
QString visibleWindowOf(qint64 pid);
// Waits for a started program's first visible window and returns it. Returns at once,
// with none, when the program ends first (it could not open the display, say), and with
// none when timeoutMs passes.
QString waitForWindowOf(const QProcess &program, int timeoutMs);
