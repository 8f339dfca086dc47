// Time from process start to the scene's run call, and resident memory after start-up.
// The benchmark starts itself as a child that goes through the utility's start-up
// against the virtual keyboard and reports when the scene runs. Every child works in one
// private copy of the run-time folder: what a start-up writes never reaches the build
// tree's files. Run it under a display (scripts/headless, say).

#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRuns = 7;

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int child(int argc, char *argv[])
{
    QApplication app(argc, argv); // in the parent's working directory, its copy of the run-time folder
    Widget window;
    QQuickItem *scene = window.view()->rootObject();
        QObject::connect(scene, &QQuickItem::visibleChanged, [&] {
        std::printf("run\n");
        std::fflush(stdout);
        // Memory once the opening animation has settled.
        QTimer::singleShot(1500, [] {
            std::printf("rss %ld\n", residentKiB());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    const auto hooks = startUtility(window);
    return app.exec();
}
} // namespace

// Milliseconds from starting a child to its scene's run call, and the largest resident
// memory it reported; a negative time when the scene did not run.
std::pair<double, long> startOnce()
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    double toRun = -1;
    long rss = 0;
    while (process.waitForReadyRead(30000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line == "run")
                toRun = double(timer.nsecsElapsed()) / 1e6;
            else if (line.startsWith("rss "))
                rss = std::max(rss, line.mid(4).toLong());
        }
    }
    process.waitForFinished();
    return {toRun, rss};
}

// The start with a 50 MB file of one kind planted in the run-time folder (a damaged or
// planted file the utility keeps aside unread); the folder is as before afterwards.
double startWithHugeFile(const RuntimeFolder &runtime, const QString &relative)
{
    const QString path = runtime.filePath(relative);
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray before = original.readAll();
    original.close();
    runtime.write(relative, "[common]\n" + QByteArray("key=value\n").repeated(5 * 1000 * 1000));
    const double toRun = startOnce().first;
    for (const QString &aside : QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + QStringLiteral(".unreadable*")}))
        QFile::remove(QFileInfo(path).path() + QLatin1Char('/') + aside);
    runtime.write(relative, before);
    return toRun;
}

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    RuntimeFolder runtime; // the working directory of every child
    if (!runtime.isValid())
        return 1;
    std::vector<double> toRun;
    long rss = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto [ms, kib] = startOnce();
        if (ms >= 0)
            toRun.push_back(ms);
        rss = std::max(rss, kib);
    }
    if (toRun.size() < 2) {
        std::printf("the child did not start its scene\n");
        return 1;
    }
    std::sort(toRun.begin() + 1, toRun.end()); // the first run is cold
    std::printf("start to run: cold %.1f ms, warm median %.1f ms, warm best %.1f ms (target 250 ms)\n",
                toRun.front(), toRun[1 + (toRun.size() - 1) / 2], toRun[1]);
    std::printf("resident memory after start-up: %.1f MB (target 150 MB)\n", rss / 1024.0);
    for (const char *file : {"modules/setting/apConfig.bin", "modules/setting/p1.bin", "modules/macro/Macro. 002.bin",
                             "modules/setting/HWDef.bin"})
        std::printf("start to run with a 50 MB %s: %.1f ms (target: within a second)\n", file,
                    startWithHugeFile(runtime, QString::fromLatin1(file)));
    return 0;
}
