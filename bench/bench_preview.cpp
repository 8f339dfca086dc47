// CPU time of the utility while the lighting preview plays, as a share of one core: every
// effect at its fastest speed for a short look, the most expensive one for 10 s, then the
// window hidden in the tray (nothing shows the preview) for 10 s. The whole process is
// counted, every thread. The scene uses the software renderer unless QT_QUICK_BACKEND
// says otherwise. Run it under a display (scripts/headless, say).

#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kSurveyMs = 2000;
constexpr int kMeasureMs = 10000;
constexpr int kFastestSpeedPosition = 4;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop for `ms` and returns the process's CPU time over it per wall time.
double coreShare(int ms)
{
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
}

void waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (!condition() && wait.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QObject *sceneObject(Widget &w, const char *name)
{
    return w.view()->rootObject()->findChild<QObject *>(QLatin1String(name));
}

void play(Widget &w, int effect)
{
    QObject *page = sceneObject(w, "pageColor");
    page->setProperty("effectIndex", effect);
    page->setProperty("speedPosition", kFastestSpeedPosition);
    QMetaObject::invokeMethod(page, "playEffect", Q_ARG(QVariant, true));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    RuntimeFolder runtime;
    if (!runtime.isValid())
        return 1;
    Widget w;
    const auto hooks = startUtility(w);
    QObject *pageArea = sceneObject(w, "pageArea");
    waitFor([&] { return pageArea->property("visible").toBool(); }, 15000);
    QMetaObject::invokeMethod(pageArea, "show", Q_ARG(QVariant, 2));
    QObject *timer = sceneObject(w, "previewTimer");
    waitFor([&] { return timer->property("running").toBool(); }, 5000);
    if (!timer->property("running").toBool()) {
        std::printf("the preview did not start\n");
        return 1;
    }

    int costliest = 0;
    double highest = -1;
    for (int effect = 0x00; effect <= 0x0B; ++effect) {
        play(w, effect);
        coreShare(300); // first frames and pictures
        const double share = coreShare(kSurveyMs);
        std::printf("effect 0x%02X, interval %d ms: %.1f %% of a core\n", effect,
                    timer->property("interval").toInt(), share * 100);
        if (share > highest) {
            highest = share;
            costliest = effect;
        }
    }

    play(w, costliest);
    coreShare(300);
    const double playing = coreShare(kMeasureMs);
    w.hide(); // as the minimise button does with a tray
    coreShare(300);
    const double hidden = coreShare(kMeasureMs);
    std::printf("preview playing 0x%02X at its fastest: %.1f %% of a core (target 10 %%)\n", costliest,
                playing * 100);
    std::printf("window hidden in the tray, idle: %.1f %% of a core (target 0 %%); preview timer %s\n",
                hidden * 100, timer->property("running").toBool() ? "running" : "stopped");
    hooks->removeHooks();
    return 0;
}
