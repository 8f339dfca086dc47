// What the keyboard's lighting notifications cost the window, with the window shown on
// the colour page and both lighting pages made:
// - one notification alone: from the keyboard's report to the state shown on the colour
//   page and to the state in the profile's file;
// - a burst of 2000 notifications spread over one second: the GUI thread's CPU per
//   notification, the window's longest stall (the longest gap between passes of a 1 ms
//   timer) and the time from the last notification to its state in the file.
// Each is measured with the shipped profile and with one padded to 1 MB (each in a child
// process of its own). Run it under a display (scripts/headless, say).

#include "hid_thread.h"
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
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kBurst = 2000;
constexpr auto kBurstLength = std::chrono::microseconds(1000000);
constexpr int kAlone = 20;
constexpr qint64 kPaddedProfileBytes = 1000 * 1000; // just under the largest file the utility reads

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the event loop until `condition` holds (looked at every millisecond, so that the
// look itself costs the GUI thread little) or `ms` pass.
void waitFor(const std::function<bool()> &condition, int ms)
{
    if (condition())
        return;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QObject *sceneObject(Widget &w, const char *name)
{
    return w.view()->rootObject()->findChild<QObject *>(QLatin1String(name));
}

// The i-th state of a sequence whose neighbours differ: a known effect on the colour page
// and a backlight effect and brightness on the backlight page.
vkb::Lighting state(int i)
{
    return {uint8_t(i % 12), 3, 2, 0, uint8_t(i % 7), uint8_t(((i % 8) << 5) | (i % 4)), 0x0A};
}

QByteArray fileLine(const vkb::Lighting &l)
{
    QByteArray line = "ledType=";
    for (const uint8_t value : {l.type, l.brightness, l.speed, l.direction, l.color, l.bl0, l.bl1})
        line += QByteArray::number(value) + ", ";
    line.chop(2);
    return line + '\n';
}

// Looks at the profile's file every millisecond from a thread of its own (reading a 1 MB
// file on the GUI thread would be measured as the window's own cost) and notes when the
// file first holds the line waited for.
class FileWatch
{
public:
    explicit FileWatch(QString path)
        : path(std::move(path))
        , worker([this] { watch(); })
    {
    }
    ~FileWatch()
    {
        stop = true;
        worker.join();
    }
    void expect(const QByteArray &line)
    {
        std::lock_guard<std::mutex> l(lock);
        wanted = line;
        found.reset();
    }
    std::optional<Clock::time_point> foundAt()
    {
        std::lock_guard<std::mutex> l(lock);
        return found;
    }

private:
    void watch()
    {
        while (!stop) {
            QByteArray line;
            {
                std::lock_guard<std::mutex> l(lock);
                if (!found)
                    line = wanted;
            }
            if (!line.isEmpty()) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(line)) {
                    std::lock_guard<std::mutex> l(lock);
                    if (wanted == line && !found)
                        found = Clock::now();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QString path;
    std::mutex lock;
    QByteArray wanted;
    std::optional<Clock::time_point> found;
    std::atomic<bool> stop{false};
    std::thread worker;
};

bool shownOnColourPage(QObject *page, const vkb::Lighting &l)
{
    return page->property("effectIndex").toInt() == l.type;
}

bool shownOnBacklightPage(QObject *page, const vkb::Lighting &l)
{
    return page->property("brightnessPosition").toInt() == (l.bl0 >> 5)
           && page->property("effect").toInt() == (l.bl0 & 0x1F);
}

void report(const char *what, double value, const char *unit, const char *target)
{
    std::printf("  %-52s %9.3f %s  (target %s)\n", what, value, unit, target);
}

int measure(bool padded)
{
    RuntimeFolder runtime;
    if (!runtime.isValid())
        return 1;
    const QString profileFile = runtime.filePath(QStringLiteral("modules/setting/p1.bin"));
    if (padded) {
        // Keys the utility does not know are kept in the file as they are.
        QFile file(profileFile);
        if (!file.open(QIODevice::Append))
            return 1;
        QByteArray padding = "\n[padding]\n";
        for (int i = 0; padding.size() + file.size() < kPaddedProfileBytes; ++i)
            padding += "k" + QByteArray::number(i) + "=" + QByteArray(100, 'x') + "\n";
        if (file.write(padding) != padding.size())
            return 1;
    }
    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    keyboard.setActiveProfile(0); // P01: p1.bin
    Widget w;
    const auto hooks = startUtility(w);
    QObject *pageArea = sceneObject(w, "pageArea");
    waitFor([&] { return pageArea && pageArea->property("visible").toBool(); }, 15000);
    QMetaObject::invokeMethod(pageArea, "show", Q_ARG(QVariant, 3)); // makes the backlight page
    waitFor([&] { return sceneObject(w, "pageBackLighting"); }, 5000);
    QMetaObject::invokeMethod(pageArea, "show", Q_ARG(QVariant, 2)); // the colour page is shown
    waitFor([&] { return sceneObject(w, "pageColor"); }, 5000);
    QObject *colourPage = sceneObject(w, "pageColor");
    QObject *backlightPage = sceneObject(w, "pageBackLighting");
    if (!colourPage || !backlightPage) {
        std::printf("the lighting pages were not made\n");
        return 1;
    }
    runFor(1500); // the page's slide and first frames
    // The colour page is the costlier one to read again: it reads every picture.
    QSignalSpy reloads(sceneObject(w, "colourPage"), SIGNAL(reloadRequested()));
    FileWatch fileWatch(profileFile);
    std::atomic<int> heard{0}; // reports the listener passed on
    QObject::connect(&w.link(), &Hid_Thread::keyboardLightingChanged, &w.link(), [&heard] { ++heard; },
                     Qt::DirectConnection);

    std::printf("%s profile (%lld bytes):\n", padded ? "1 MB" : "shipped", QFile(profileFile).size());

    // One notification alone, after a quiet while.
    std::vector<double> shown, stored;
    for (int i = 1; i <= kAlone; ++i) {
        runFor(300);
        const vkb::Lighting l = state(i);
        fileWatch.expect(fileLine(l));
        const Clock::time_point sent = Clock::now();
        keyboard.changeLightingOnKeyboard(l);
        waitFor([&] { return shownOnColourPage(colourPage, l) && shownOnBacklightPage(backlightPage, l); }, 3000);
        shown.push_back(msSince(sent, Clock::now()));
        waitFor([&] { return fileWatch.foundAt().has_value(); }, 3000);
        stored.push_back(fileWatch.foundAt() ? msSince(sent, *fileWatch.foundAt()) : 3000);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(stored.begin(), stored.end());
    report("one alone: report to shown, median", shown[shown.size() / 2], "ms", "20 ms");
    report("one alone: report to shown, worst", shown.back(), "ms", "20 ms");
    report("one alone: report to file, median", stored[stored.size() / 2], "ms", "20 ms");
    report("one alone: report to file, worst", stored.back(), "ms", "20 ms");

    // What the window costs without reports (the colour page's preview plays), per ms.
    runFor(500);
    const double idleBefore = threadCpuMs();
    QElapsedTimer idleWall;
    idleWall.start();
    waitFor([] { return false; }, 2000); // as the burst's wait looks, without reports
    const double idleCpuPerMs = (threadCpuMs() - idleBefore) / double(idleWall.elapsed());

    // A burst: kBurst reports spread evenly over kBurstLength, from a thread of its own.
    const vkb::Lighting last = state(kBurst);
    fileWatch.expect(fileLine(last));
    std::atomic<bool> sent{false};
    Clock::time_point lastSent;
    const qsizetype reloadsBefore = reloads.size();
    QElapsedTimer stallWatch;
    qint64 longestGapNs = 0;
    qint64 previousTickNs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = stallWatch.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, now - previousTickNs);
        previousTickNs = now;
    });
    const double cpuBefore = threadCpuMs();
    stallWatch.start();
    tick.start(1);
    const int heardBefore = heard;
    int queued = 0; // reports the keyboard could queue (it drops them while its queue is full)
    std::thread sender([&] {
        const Clock::time_point start = Clock::now();
        for (int i = 1; i <= kBurst; ++i) {
            std::this_thread::sleep_until(start + kBurstLength * i / kBurst);
            queued += keyboard.changeLightingOnKeyboard(state(i));
        }
        lastSent = Clock::now();
        sent = true;
    });
    waitFor([&] { return sent && fileWatch.foundAt() && shownOnColourPage(colourPage, last)
                         && shownOnBacklightPage(backlightPage, last); },
            20000);
    const double cpu = threadCpuMs() - cpuBefore;
    const double wallMs = double(stallWatch.elapsed());
    tick.stop();
    sender.join();
    const std::optional<Clock::time_point> inFile = fileWatch.foundAt();
    report("burst: GUI thread CPU per notification", (cpu - idleCpuPerMs * wallMs) / kBurst, "ms", "0.3 ms");
    std::printf("  (GUI thread over the burst: %.0f ms of CPU in %.0f ms, of which %.0f ms the window's own"
                " without reports)\n", cpu, wallMs, idleCpuPerMs * wallMs);
    report("burst: longest stall of the window", double(longestGapNs) / 1e6 - 1, "ms", "100 ms");
    report("burst: last notification to its state in the file", inFile ? msSince(lastSent, *inFile) : -1, "ms",
           "200 ms");
    std::printf("  burst: the colour page read again %lld times for %d notifications (%d heard)\n",
                qlonglong(reloads.size() - reloadsBefore), kBurst, heard - heardBefore);
    std::printf("  burst: %d of %d reports queued by the keyboard\n", queued, kBurst);
    std::printf("  last state shown on both pages: %s\n",
                shownOnColourPage(colourPage, last) && shownOnBacklightPage(backlightPage, last) ? "yes" : "NO");
    hooks->removeHooks();
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1)
        return measure(QByteArray(argv[1]) == "padded");
    // Each case in a process of its own: a fresh window, keyboard and folder.
    for (const char *profile : {"shipped", "padded"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(profile)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::printf("the %s case failed\n", profile);
            return 1;
        }
    }
    return 0;
}
