// What the window's frames cost: time from process start until the window is shown, the
// process's CPU time over the first 3 s, and the CPU time per rendered frame of the
// opening sequence (split into its parts: the logo, then the backdrop's fade-in) and of
// the global settings panel sliding in and out. CPU time is the whole process's (every
// thread, user and system), so other load on the machine changes it little; a frame is
// one rendering of the scene. The benchmark starts itself as a child per run, which goes
// through the utility's start-up against the virtual keyboard in a private copy of the
// run-time folder. Run it under a display (scripts/headless, say).

#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <sys/resource.h>
#include <functional>
#include <map>
#include <vector>

namespace {
constexpr int kRuns = 5;
constexpr int kSlides = 4; // panel openings and closings per run, each way
constexpr qint64 kFirstSecondsNs = 3'000'000'000;

qint64 clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

double cpuMs()
{
    return double(clockNs(CLOCK_PROCESS_CPUTIME_ID)) / 1e6;
}

// Pages the process has touched for the first time so far. Each one costs a trap into
// the kernel (a large part of the start-up's CPU under a hypervisor); unlike CPU time,
// the count hardly moves with other load on the machine.
double pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

void report(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// Runs the event loop until `condition` holds or `ms` pass; whether it holds. The
// condition is looked at every 20 ms: the loop sleeps in between, as the utility does.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(20);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

// The window shown: the top-level window mapped and the scene's first frame drawn into
// it. (The scene is drawn by a window of its own, which can first draw after the main
// window has been mapped.)
class ShownWatch : public QObject
{
public:
    ShownWatch(qint64 startNs, QQuickWindow *scene)
        : startNs(startNs)
        , scene(scene)
    {
        connect(scene, &QQuickWindow::frameSwapped, this, [this] {
            if (!sceneDrawn && this->scene->isExposed()) {
                sceneDrawn = true;
                reportOnce();
            }
        });
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!mapped && event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(object);
            if (window && window->isTopLevel() && window->isExposed()) {
                mapped = true;
                reportOnce();
            }
        }
        return false;
    }

private:
    void reportOnce()
    {
        if (!mapped || !sceneDrawn || reported)
            return;
        reported = true;
        report("mapped_ms", double(clockNs(CLOCK_MONOTONIC) - startNs) / 1e6);
        report("mapped_cpu_ms", cpuMs());
        report("mapped_faults", pageFaults());
    }

    qint64 startNs;
    QQuickWindow *scene;
    bool mapped = false;
    bool sceneDrawn = false;
    bool reported = false;
};

// The CPU time and the frame count when a part of the opening was first drawn.
struct PartStart
{
    double cpu = -1;
    int frame = 0;
    bool seen() const { return cpu >= 0; }
};

// CPU time and frames over one animation, from its start until `running` turns false.
struct FrameCost
{
    double cpu = 0;
    int frames = 0;
};

FrameCost measure(int &frameCount, const std::function<void()> &start, const std::function<bool()> &running)
{
    const double cpuBefore = cpuMs();
    const int framesBefore = frameCount;
    start();
    waitFor([&] { return !running(); }, 20000);
    return {cpuMs() - cpuBefore, frameCount - framesBefore};
}

int child(int argc, char *argv[], qint64 startNs)
{
    QApplication app(argc, argv);
    Widget window;
    ShownWatch shownWatch(startNs, window.view());
    app.installEventFilter(&shownWatch);
    QQuickItem *scene = window.view()->rootObject();
    QObject *bars = scene->findChild<QObject *>(QStringLiteral("script1"));
    QObject *upItem = scene->findChild<QObject *>(QStringLiteral("upItem"));
    QObject *panel = scene->findChild<QObject *>(QStringLiteral("globalSettingPanel"));
    const auto animating = [](QObject *animation) { return animation->property("running").toBool(); };

    // The opening's parts, told apart at each frame: the logo fades in and rises until
    // the backdrop first shows; the backdrop fades in until the bars start to move.
    int frames = 0;
    PartStart backdrop, barsPart;
    QObject::connect(window.view(), &QQuickWindow::afterRendering, [&] {
        ++frames;
        if (!backdrop.seen() && scene->property("backdropFade").toDouble() > 0)
            backdrop = {cpuMs(), frames};
        if (!barsPart.seen() && animating(bars))
            barsPart = {cpuMs(), frames};
    });

    // The opening runs from the scene's run call (queued by the start-up) until the bars
    // have sprung into place.
    double openingCpu = cpuMs();
    int openingFrames = 0;
    QObject::connect(scene, &QQuickItem::visibleChanged, [&] {
        openingCpu = cpuMs();
        openingFrames = frames;
    });
    QTimer::singleShot(int((startNs + kFirstSecondsNs - clockNs(CLOCK_MONOTONIC)) / 1'000'000), [] {
        report("first3s_cpu_ms", cpuMs());
        report("first3s_faults", pageFaults());
    });
    const auto hooks = startUtility(window);

    waitFor([&] { return scene->isVisible(); }, 20000);
    // The bars start when the first part ends.
    waitFor([&] { return animating(bars); }, 20000);
    waitFor([&] { return !animating(bars); }, 20000);
    report("opening_cpu_ms", cpuMs() - openingCpu);
    report("opening_frames", frames - openingFrames);
    if (backdrop.seen() && barsPart.seen()) {
        report("logo_cpu_ms", backdrop.cpu - openingCpu);
        report("logo_frames", backdrop.frame - openingFrames);
        report("backdrop_cpu_ms", barsPart.cpu - backdrop.cpu);
        report("backdrop_frames", barsPart.frame - backdrop.frame);
    }
    // Past the first 3 s and the start-up's last work, slide the panel in and out.
    waitFor([] { return false; }, 1000);
    FrameCost slides;
    for (int i = 0; i < kSlides; ++i) {
        for (const bool open : {true, false}) {
            const FrameCost one = measure(
                frames, [&] { upItem->setProperty("isGlobalSettingSelect", open); },
                [&] { return panel->property("contentX").toDouble() != (open ? 0.0 : 340.0); });
            slides.cpu += one.cpu;
            slides.frames += one.frames;
            waitFor([] { return false; }, 200);
        }
    }
    report("slide_cpu_ms", slides.cpu);
    report("slide_frames", slides.frames);
    hooks->removeHooks();
    return 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char *what, const std::vector<double> &values, const char *unit, const char *target)
{
    if (values.empty()) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%s: median %.2f %s, range %.2f-%.2f over %zu runs (%s)\n", what, median(values), unit, *low,
                *high, values.size(), target);
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]).toLongLong());

    QCoreApplication app(argc, argv);
    // One copy for every run, made before the first: the children start in it as the
    // utility starts in its own folder, and copying is no part of what is measured.
    RuntimeFolder runtime;
    if (!runtime.isValid())
        return 1;
    std::map<QByteArray, std::vector<double>> runs;
    for (int i = 0; i < kRuns; ++i) {
        QProcess process;
        process.setWorkingDirectory(runtime.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--child"), QString::number(clockNs(CLOCK_MONOTONIC))});
        std::map<QByteArray, double> one;
        while (process.waitForReadyRead(30000)) {
            while (process.canReadLine()) {
                const QList<QByteArray> line = process.readLine().trimmed().split(' ');
                if (line.size() == 2)
                    one[line[0]] = line[1].toDouble();
            }
        }
        process.waitForFinished();
        for (const auto &[name, value] : one)
            runs[name].push_back(value);
        if (one.count("opening_frames") && one.count("slide_frames")) {
            runs["opening_per_frame"].push_back(one["opening_cpu_ms"] / std::max(1.0, one["opening_frames"]));
            runs["slide_per_frame"].push_back(one["slide_cpu_ms"] / std::max(1.0, one["slide_frames"]));
            runs["slide_per_slide"].push_back(one["slide_cpu_ms"] / (2 * kSlides));
        }
        if (one.count("backdrop_frames"))
            runs["backdrop_per_frame"].push_back(one["backdrop_cpu_ms"] / std::max(1.0, one["backdrop_frames"]));
    }
    print("start to window shown (mapped, first frame drawn)", runs["mapped_ms"], "ms", "target 150 ms");
    print("CPU of the first 3 s", runs["first3s_cpu_ms"], "ms", "target 200 ms, aim below 174 ms");
    print("  of which until shown", runs["mapped_cpu_ms"], "ms", "for the figure above");
    print("page faults of the first 3 s", runs["first3s_faults"], "faults", "fewer is cheaper");
    print("  of which until shown", runs["mapped_faults"], "faults", "for the figure above");
    print("opening sequence, CPU per frame", runs["opening_per_frame"], "ms", "no target");
    print("opening sequence, frames", runs["opening_frames"], "frames", "for the figure above");
    print("  logo fading in and rising, CPU", runs["logo_cpu_ms"], "ms", "part of the opening");
    print("  logo fading in and rising, frames", runs["logo_frames"], "frames", "for the figure above");
    print("  backdrop fading in, CPU", runs["backdrop_cpu_ms"], "ms", "part of the opening");
    print("  backdrop fading in, frames", runs["backdrop_frames"], "frames", "for the figure above");
    print("  backdrop fading in, CPU per frame", runs["backdrop_per_frame"], "ms", "every frame redraws the window");
    print("settings panel slide, CPU per frame", runs["slide_per_frame"], "ms", "target 1.0 ms");
    print("settings panel slide, frames", runs["slide_frames"], "frames", "for the figure above");
    print("settings panel slide, CPU per slide", runs["slide_per_slide"], "ms", "the same CPU, whatever the frame count");
    return runs["slide_per_frame"].empty() ? 1 : 0;
}
