// Wake-ups of the utility's GUI thread while nothing happens, window hidden in the tray:
// without following the window in front (as before automatic profiles), then following
// it with rules on. A wake-up is a voluntary context switch of the thread: its event loop
// went to sleep and something woke it. Then, under openbox with two windows of other
// classes, how long a focus change takes to reach the keyboard: from just before xdotool
// is started (so the figure includes starting it) to the virtual keyboard's switch. Run it
// under a display (scripts/headless, say).

#include "autoprofiles.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "virtualkeyboard.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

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
bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (!condition()) {
        if (wait.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Milliseconds from the focus change asked for to the keyboard's switch, for `rounds`
// changes between two windows whose classes have rules for P02 and P04.
std::vector<double> switchTimes(int rounds)
{
    std::vector<double> times;
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager.waitForStarted())
        return times;
    std::vector<std::unique_ptr<QProcess>> windows;
    QStringList ids;
    for (const QString &windowClass : {QStringLiteral("BenchAlpha"), QStringLiteral("BenchBeta")}) {
        windows.push_back(std::make_unique<QProcess>());
        windows.back()->start(QStringLiteral(VALDRIN_CLASSWINDOW), {windowClass});
        windows.back()->waitForReadyRead(10000);
        ids << QString::fromLatin1(windows.back()->readLine()).trimmed();
    }
    runFor(1000); // openbox takes the windows in
    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    for (int round = 0; round < rounds; ++round) {
        const int target = round % 2;
        const uint8_t profile = target == 0 ? 1 : 3;
        QElapsedTimer sinceFocus;
        sinceFocus.start();
        QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), ids.value(target)});
        if (!waitFor([&] { return keyboard.activeProfile() == profile; }, 5000))
            break;
        times.push_back(double(sinceFocus.nsecsElapsed()) / 1e6);
        runFor(100);
    }
    for (auto &window : windows) {
        window->closeWriteChannel();
        window->waitForFinished(2000);
    }
    windowManager.terminate();
    windowManager.waitForFinished(2000);
    return times;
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
    if (!profiles.setRules({true, ProfileRules::kKeep,
                            {{QStringLiteral("BenchAlpha"), 1}, {QStringLiteral("BenchBeta"), 3}}}))
        std::fprintf(stderr, "the rules could not be written\n");
    runFor(kSettleMs);
    const double following = wakeUpsPerSecond();
    std::printf("GUI thread wake-ups per second, idle in the tray: %.2f without automatic profiles, "
                "%.2f following the window in front with rules on (target: no more)\n",
                without, following);

    w.show();
    std::vector<double> times = switchTimes(20);
    if (times.empty()) {
        std::printf("focus change to keyboard switch: not measured (openbox or the class windows missing)\n");
        return 0;
    }
    std::sort(times.begin(), times.end());
    std::printf("focus change to keyboard switch over %zu changes: median %.1f ms, slowest %.1f ms (target 100 ms)\n",
                times.size(), times[times.size() / 2], times.back());
    return 0;
}
