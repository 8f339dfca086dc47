/*
 * Runs the xdotool program and turns its output into window ids; waitForWindowOf polls
 * visibleWindowOf while the Qt event loop keeps running.
 */
#include "xdotool.h"

#include <QProcess>
#include <QtCore/qtestsupport_core.h>

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // After 5 s whatever was printed so far is read; a program that could not start printed
    // nothing.
    tool.waitForFinished(5000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool xdotoolSucceeds(const QStringList &arguments)
{
    // execute returns the exit code, or a negative value when xdotool could not start or crashed.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QStringList visibleWindowsOf(qint64 pid)
{
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--maxdepth"), QStringLiteral("1"), QStringLiteral("--pid"),
                                   QString::number(pid)});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

QString visibleWindowOf(qint64 pid)
{
    return visibleWindowsOf(pid).value(0);
}

QString waitForWindowOf(const QProcess &program, int timeoutMs)
{
    QString window;
    // Empty when the time ran out or the program ended first.
    const bool ended = QTest::qWaitFor(
        [&] {
            window = visibleWindowOf(program.processId());
            return !window.isEmpty() || program.state() == QProcess::NotRunning;
        },
        timeoutMs);
    // After a timeout the last lookup found nothing, so the empty string is returned.
    return ended ? window : QString();
}
