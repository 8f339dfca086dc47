// File replacements and data syncs of the setting and macro files at an unchanged
// start-up, per profile switch, per apply of the colour page and per saved macro, beside
// their targets. The benchmark
// starts itself twice as the utility, against the virtual keyboard, in one private copy
// of the run-time folder, with the writelog library preloaded to log every rename and
// sync: the first start takes the keyboard's state into the files, the second is the
// unchanged start-up, followed by the switches and the apply. Run it under a display
// (scripts/headless, say).

#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Long enough for a lighting report of the keyboard, written 100 ms after it came.
constexpr int kSettleMs = 600;

void waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (!condition() && wait.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void settle()
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < kSettleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Ends a phase in the log: what was logged before it belongs to the phase.
void mark(const QByteArray &phase)
{
    const int fd = ::open(qgetenv("VALDRIN_WRITE_LOG").constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const QByteArray line = "mark " + phase + '\n';
    if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size())
        std::fprintf(stderr, "cannot mark %s in the log\n", phase.constData());
    if (fd >= 0)
        ::close(fd);
}

int child(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Widget window;
    const auto hooks = startUtility(window);
    QQuickItem *root = window.view()->rootObject();
    QObject *scene = root->findChild<QObject *>(QStringLiteral("main_T5"));
    QObject *pageArea = root->findChild<QObject *>(QStringLiteral("pageArea"));
    QObject *profiles = root->findChild<QObject *>(QStringLiteral("pfItem"));
    if (!scene || !pageArea || !profiles)
        return 1;
    waitFor([&] { return scene->property("initialised").toBool() && pageArea->property("visible").toBool(); },
            15000);
    settle();
    mark("start-up");
    if (QCoreApplication::arguments().contains(QStringLiteral("--start-only"))) {
        hooks->removeHooks();
        return 0;
    }

    for (int profile : {1, 0}) {
        QMetaObject::invokeMethod(profiles, "leftClicked", Q_ARG(QVariant, profile));
        waitFor([&] { return window.view()->currentProfileIndex() == profile; }, 5000);
        settle();
        mark("switch to P" + QByteArray::number(profile + 1));
    }

    // A changed brightness: the colours, the pictures and the record are applied. The
    // colour page is made when first needed.
    QMetaObject::invokeMethod(root->findChild<QObject *>(QStringLiteral("colourPage")), "make");
    QObject *colourPage = root->findChild<QObject *>(QStringLiteral("pageColor"));
    if (!colourPage)
        return 1;
    const int brightness = colourPage->property("brightnessPosition").toInt();
    colourPage->setProperty("brightnessPosition", (brightness + 1) % 5);
    QMetaObject::invokeMethod(colourPage, "apply", Q_ARG(QVariant, false));
    settle();
    mark("colour page apply");

    // One more step in a macro, as the macro page saves it.
    const QVariant macro = QStringLiteral("Macro. 001");
    QStringList steps = window.view()->loadMacroIni(macro);
    steps << steps.value(0, QStringLiteral("A"));
    window.view()->saveMacroIni(macro, steps);
    settle();
    mark("macro saved");
    hooks->removeHooks();
    return 0;
}

struct Phase {
    QByteArray name;
    QMap<QString, int> replacements; // by file
    QMap<QString, int> syncs;        // of the file's new content, by file
    QMap<QString, int> lockSyncs;    // of the file's lock, by file
    int syncsElsewhere = 0;          // of files outside the run-time folder (temporary files)
};

// The phases of a log. A data sync belongs to the replacement that follows it (the
// temporary file is synced, then renamed over the file); files outside `folder` are only
// counted, by their syncs.
QList<Phase> readLog(const QString &path, const QString &folder)
{
    QFile log(path);
    QList<Phase> phases(1);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    int unclaimed = 0;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QString target = QString::fromLocal8Bit(line.mid(line.indexOf(' ') + 1));
        Phase &phase = phases.last();
        if (line.startsWith("mark ")) {
            phase.name = line.mid(5);
            phases.append(Phase{});
        } else if (!target.startsWith(folder)) {
            phase.syncsElsewhere += line.startsWith("sync ") ? 1 : 0;
        } else if (line.startsWith("rename ")) {
            const QString file = QFileInfo(target).fileName();
            ++phase.replacements[file];
            phase.syncs[file] += std::exchange(unclaimed, 0);
        } else if (line.startsWith("sync ") && target.endsWith(QLatin1String(".lock"))) {
            ++phase.lockSyncs[QFileInfo(target.chopped(5)).fileName()];
        } else if (line.startsWith("sync ")) {
            ++unclaimed;
        }
    }
    phases.last().name = "at exit";
    return phases;
}

int total(const QMap<QString, int> &byFile)
{
    int sum = 0;
    for (int n : byFile)
        sum += n;
    return sum;
}

int most(const QMap<QString, int> &byFile)
{
    int top = 0;
    for (int n : byFile)
        top = std::max(top, n);
    return top;
}

void print(const Phase &phase)
{
    QStringList files;
    for (auto it = phase.replacements.cbegin(); it != phase.replacements.cend(); ++it)
        files << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    std::printf("  %-20s %3d replacements %3d syncs + %3d lock syncs + %3d elsewhere   most per file: %d "
                "replacements, %d syncs + %d lock   %s\n",
                phase.name.constData(), total(phase.replacements), total(phase.syncs), total(phase.lockSyncs),
                phase.syncsElsewhere, most(phase.replacements), most(phase.syncs), most(phase.lockSyncs),
                qPrintable(files.join(QStringLiteral(", "))));
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    RuntimeFolder runtime; // the working directory of both starts
    QTemporaryDir logs;
    if (!runtime.isValid() || !logs.isValid())
        return 1;
    const QString folder = QFileInfo(runtime.filePath(QStringLiteral("modules"))).canonicalFilePath() + '/';
    QList<Phase> runs[2];
    for (int run = 0; run < 2; ++run) {
        const QString logPath = logs.filePath(QStringLiteral("run%1.log").arg(run));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VALDRIN_WRITE_LOG_LIBRARY));
        env.insert(QStringLiteral("VALDRIN_WRITE_LOG"), logPath);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The first start only takes the keyboard's state: the virtual keyboard starts from
        // the same state in every process.
        process.start(QCoreApplication::applicationFilePath(),
                      run == 0 ? QStringList{QStringLiteral("--child"), QStringLiteral("--start-only")}
                               : QStringList{QStringLiteral("--child")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::printf("the utility did not run through (run %d)\n", run + 1);
            return 1;
        }
        runs[run] = readLog(logPath, folder);
    }
    if (runs[1].size() < 5) {
        std::printf("the log misses phases\n");
        return 1;
    }

    std::printf("first start (the files take the keyboard's state):\n");
    print(runs[0].first());
    std::printf("second start:\n");
    for (const Phase &phase : runs[1])
        print(phase);
    const Phase &start = runs[1][0];
    int replacements = 0, syncs = 0, locks = 0;
    for (int i = 1; i < 5; ++i) {
        replacements = std::max(replacements, most(runs[1][i].replacements));
        syncs = std::max(syncs, most(runs[1][i].syncs));
        locks = std::max(locks, most(runs[1][i].lockSyncs));
    }
    std::printf("unchanged start-up: %d replacements, %d syncs (target: no write)\n", total(start.replacements),
                total(start.syncs) + total(start.lockSyncs) + start.syncsElsewhere);
    std::printf("profile switch, apply and macro saved, per file touched: at most %d replacement(s), %d sync(s) of the new "
                "content + %d of the settings class's lock file (target: at most one replacement and one sync)\n",
                replacements, syncs, locks);
    return 0;
}
