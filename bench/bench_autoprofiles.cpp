// Wake-ups of the utility's GUI thread while nothing happens, window hidden in the tray:
// without following the window in front (as before automatic profiles), then following
// it with rules on. A wake-up is a voluntary context switch of the thread: its event loop
// went to sleep and something woke it. Run it under a display (scripts/headless, say).

#include "autoprofiles.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;

// The calling thread's voluntary context switches so far.
long wakeUps()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return -1;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Wake-ups per second over kMeasureMs; the measuring timer's own one is taken off.
double wakeUpsPerSecond()
{
    const long before = wakeUps();
    QElapsedTimer wall;
    wall.start();
    runFor(kMeasureMs);
    return double(wakeUps() - before - 1) / (double(wall.elapsed()) / 1000.0);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    RuntimeFolder runtime;
    if (!runtime.isValid()) {
        std::fprintf(stderr, "no run-time folder\n");
        return 1;
    }
    Widget w;
    // As startUtility does, but without following the window in front yet.
    w.checkDevice();
    w.showAndStartScene(true);
    runFor(kSettleMs);
    w.hide();
    runFor(kSettleMs);
    const double without = wakeUpsPerSecond();

    AutoProfiles &profiles = w.automaticProfiles();
    profiles.startFollowing();
    if (!profiles.setRules({true, 0, {{QStringLiteral("firefox"), 1}}}))
        std::fprintf(stderr, "the rules could not be written\n");
    runFor(kSettleMs);
    const double following = wakeUpsPerSecond();
    std::printf("GUI thread wake-ups per second, idle in the tray: %.2f without automatic profiles, "
                "%.2f following the window in front with rules on (target: no more)\n",
                without, following);
    return 0;
}
