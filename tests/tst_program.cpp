// The program as started by the user: a copy of the executable with its run-time
// folder, run under Xvfb against the virtual keyboard.

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "patience.h"
#include "runtimefolder.h"
#include "xdotool.h"

class ProgramTest : public QObject
{
    Q_OBJECT

    QTemporaryDir installed;
    QTemporaryDir temp; // the single-instance lock of these runs, apart from any other copy
    QString executable;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VALDRIN_VIRTUAL_HIDAPI));
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        return env;
    }

    static QString windowNames()
    {
        QProcess list;
        list.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        list.waitForFinished(5000);
        return QString::fromLocal8Bit(list.readAllStandardOutput());
    }

    static QString visibleWindow(const QProcess &program) { return visibleWindowOf(program.processId()); }

    void stop(QProcess &program)
    {
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }

    // Clicks the close button until the window goes: it answers once the opening sequence
    // has brought it in.
    static void closeByItsButton(const QProcess &program, const QString &window)
    {
        for (int click = 0; click < 8 && !visibleWindow(program).isEmpty(); ++click) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("974"),
                     QStringLiteral("17"), QStringLiteral("click"), QStringLiteral("1")});
            if (QTest::qWaitFor([&] { return visibleWindow(program).isEmpty(); }, 3000))
                break;
        }
    }

    // One run from the start through the opening sequence to the close button and the
    // end of the process.
    void runToTheEnd()
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = visibleWindow(program)).isEmpty(), kPatienceMs);
        closeByItsButton(program, window);
        QVERIFY(visibleWindow(program).isEmpty());
        QVERIFY(program.waitForFinished(kPatienceMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }

    // What vkbctl answers `command` for the program started with `env`.
    static QString vkbctlIn(const QProcessEnvironment &env, const QString &command)
    {
        QProcess ctl;
        ctl.setProcessEnvironment(env);
        ctl.start(QStringLiteral(VALDRIN_VKBCTL), command.split(QLatin1Char(' ')));
        ctl.waitForFinished(5000);
        return QString::fromLocal8Bit(ctl.readAllStandardOutput()).trimmed();
    }

    // A command-line run of the program to its end: exit code (-1 when it did not end),
    // what it printed on stdout and on stderr.
    struct Run { int exitCode; QString out; QString err; };
    Run runToEnd(const QProcessEnvironment &env, const QStringList &arguments, const QString &folder = QString()) const
    {
        QProcess program;
        program.setProcessEnvironment(env);
        if (!folder.isEmpty())
            program.setWorkingDirectory(folder);
        program.start(executable, arguments);
        const bool ended = program.waitForFinished(kPatienceMs);
        return Run{ended ? program.exitCode() : -1, QString::fromLocal8Bit(program.readAllStandardOutput()),
                   QString::fromLocal8Bit(program.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        // The executable beside a private run-time folder, as installed.
        RuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        executable = installed.filePath(QStringLiteral("valdrin-qn9"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_EXECUTABLE), executable));
        QVERIFY(QDir().rename(runtime.filePath(QStringLiteral("modules")),
                              installed.filePath(QStringLiteral("modules"))));
    }

    // Options that print end the program at once, with no display needed and no window;
    // a bad command line is one line on stderr and exit code 2.
    void commandLineWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "  --minimized    start in the tray" << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "valdrin-qn9 0.1\n" << QString();
        QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << QString()
                                 << "valdrin-qn9: Unknown option 'bogus'; try valdrin-qn9 --help\n";
        QTest::newRow("stray") << QStringList{"a.pf"} << 2 << QString()
                               << "valdrin-qn9: unexpected argument 'a.pf'; try valdrin-qn9 --help\n";
    }

    void commandLineWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = environment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(executable, arguments);
        QVERIFY(program.waitForFinished(kPatienceMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        if (out.isEmpty())
            QCOMPARE(printed, QString());
        else
            QVERIFY2(printed.contains(out), qPrintable(printed));
        QCOMPARE(complained, err);
    }

    // --profile and --status: on the keyboard directly while no copy runs (no window, no
    // display), through the running copy while one does; its answers are printed.
    void keyboardActionsFromTheCommandLine()
    {
        QTemporaryDir control;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), control.path());
        const auto vkbctl = [&](const QString &command) { return vkbctlIn(env, command); };
        const auto run = [&](const QStringList &arguments, bool withDisplay) {
            QProcessEnvironment own = env;
            if (!withDisplay)
                own.remove(QStringLiteral("DISPLAY"));
            return runToEnd(own, arguments);
        };

        // No copy runs: the keyboard itself.
        Run status = run({QStringLiteral("--status")}, false);
        QCOMPARE(status.exitCode, 0);
        QCOMPARE(status.out, QStringLiteral("connected: yes\nfirmware: 01.23\nprofile: P01\n"));
        Run switched = run({QStringLiteral("--profile"), QStringLiteral("3")}, false);
        QCOMPARE(switched.exitCode, 0);
        QCOMPARE(switched.out, QStringLiteral("P03 is on the keyboard.\n"));
        QVERIFY(run({QStringLiteral("--status")}, false).out.endsWith(QStringLiteral("profile: P03\n")));

        // A copy runs: it is asked, and holds the keyboard.
        QProcess window;
        window.setProcessEnvironment(env);
        window.start(executable, {});
        QVERIFY(window.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(window).isEmpty(), kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl(QStringLiteral("status")).contains(QStringLiteral("handles=1")), kPatienceMs);
        switched = run({QStringLiteral("--profile"), QStringLiteral("2")}, true);
        QCOMPARE(switched.exitCode, 0);
        QCOMPARE(switched.out, QStringLiteral("P02 is on the keyboard.\n"));
        QVERIFY2(vkbctl(QStringLiteral("status")).contains(QStringLiteral("profile=1")), qPrintable(vkbctl("status")));
        status = run({QStringLiteral("--status")}, true);
        QCOMPARE(status.exitCode, 0);
        QCOMPARE(status.out, QStringLiteral("connected: yes\nfirmware: 01.23\nprofile: P02\n"));

        QVERIFY(vkbctl(QStringLiteral("unplug")).startsWith(QStringLiteral("ok")));
        QTRY_VERIFY_WITH_TIMEOUT(run({QStringLiteral("--status")}, true).exitCode == 1, kPatienceMs);
        QCOMPARE(run({QStringLiteral("--status")}, true).out, QStringLiteral("connected: no\n"));
        switched = run({QStringLiteral("--profile"), QStringLiteral("4")}, true);
        QCOMPARE(switched.exitCode, 1);
        QCOMPARE(switched.out, QString());
        QVERIFY2(switched.err.contains(QStringLiteral("The keyboard is not connected: P04 was not chosen.")),
                 qPrintable(switched.err));
        QVERIFY(!visibleWindow(window).isEmpty()); // still running
        stop(window);
    }

    // --export and --import: on the files directly while no copy runs (the import then
    // waits, marked, for the window to send it), through the running copy while one does
    // (which sends an import of its current profile to the keyboard at once); a file that
    // cannot be imported is refused with exit code 2.
    void profileFilesFromTheCommandLine()
    {
        QTemporaryDir control;
        QTemporaryDir files;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), control.path());
        const auto vkbctl = [&](const QString &command) { return vkbctlIn(env, command); };
        // Files named relative are found from the files' folder.
        const auto run = [&](const QStringList &arguments) { return runToEnd(env, arguments, files.path()); };
        const auto bytes = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        };
        const QString slot1 = installed.filePath(QStringLiteral("modules/setting/p1.bin"));
        const QString slot3 = installed.filePath(QStringLiteral("modules/setting/p3.bin"));
        const QString config = installed.filePath(QStringLiteral("modules/setting/apConfig.bin"));

        // No copy runs.
        Run done = run({QStringLiteral("--export"), QStringLiteral("1"), QStringLiteral("first.pf")});
        QCOMPARE(done.exitCode, 0);
        QCOMPARE(done.out, QStringLiteral("P01 exported to %1.\n").arg(files.filePath(QStringLiteral("first.pf"))));
        QCOMPARE(bytes(files.filePath(QStringLiteral("first.pf"))), bytes(slot1));
        QByteArray changed = bytes(slot1);
        QVERIFY(changed.contains("ledType=2, 60, 2, 0, 7, 224, 60"));
        changed.replace("ledType=2, 60, 2, 0, 7, 224, 60", "ledType=5, 40, 1, 0, 3, 224, 60");
        QFile edited(files.filePath(QStringLiteral("edited.pf")));
        QVERIFY(edited.open(QIODevice::WriteOnly) && edited.write(changed) == changed.size());
        edited.close();
        done = run({QStringLiteral("--import"), QStringLiteral("3"), QStringLiteral("edited.pf")});
        QCOMPARE(done.exitCode, 0);
        QVERIFY2(done.out.contains(QStringLiteral("P03 imported from")), qPrintable(done.out));
        QCOMPARE(bytes(slot3), changed);
        QVERIFY2(bytes(config).contains("=3\n"), bytes(config).constData()); // marked as not on the keyboard
        const Run refused = run({QStringLiteral("--import"), QStringLiteral("2"), QStringLiteral("missing.pf")});
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(refused.err.contains(QStringLiteral("missing.pf cannot be imported")), qPrintable(refused.err));

        // A copy runs, on P01: an import of P01 reaches the keyboard.
        QProcess window;
        window.setProcessEnvironment(env);
        window.start(executable, {});
        QVERIFY(window.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(window).isEmpty(), kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl(QStringLiteral("status")).contains(QStringLiteral("handles=1")), kPatienceMs);
        QVERIFY(vkbctl(QStringLiteral("status")).contains(QStringLiteral(" profile=0 ")));
        done = run({QStringLiteral("--import"), QStringLiteral("1"), files.filePath(QStringLiteral("edited.pf"))});
        QCOMPARE(done.exitCode, 0);
        QVERIFY2(done.out.endsWith(QStringLiteral("it is being sent to the keyboard.\n")), qPrintable(done.out));
        QCOMPARE(bytes(slot1), changed);
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl(QStringLiteral("status")).contains(QStringLiteral("lighting=5,40,1,0,3,224,60 ")),
                                 kPatienceMs);
        done = run({QStringLiteral("--export"), QStringLiteral("1"), QStringLiteral("again.pf")});
        QCOMPARE(done.exitCode, 0);
        QCOMPARE(bytes(files.filePath(QStringLiteral("again.pf"))), changed);
        stop(window);
    }

    void findsItsFilesFromAnyWorkingDirectory()
    {
        const QString title = QStringLiteral("Probe ") + QUuid::createUuid().toString(QUuid::Id128);
        QFile config(installed.filePath(QStringLiteral("modules/setting/apConfig.bin")));
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("[common]\nname=" + title.toUtf8() + "\n");
        config.close();

        QProcess program;
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(QDir::rootPath());
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        // The title comes from ./modules/setting/apConfig.bin beside the executable.
        QTRY_VERIFY_WITH_TIMEOUT(windowNames().contains(title), kPatienceMs);
        stop(program);
        // Started as root, it says that root is not needed and how to do without.
        if (::geteuid() == 0)
            QVERIFY(QString::fromLocal8Bit(program.readAllStandardError()).contains(QLatin1String("does not need root")));
    }

    // A FIFO in place of a file it reads at start would block the reading for good: it
    // is treated as missing, and the window opens.
    void startsWithAFifoInPlaceOfAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("asBackground");
        QTest::newRow("configuration") << QStringLiteral("modules/setting/apConfig.bin") << false;
        QTest::newRow("profile") << QStringLiteral("modules/setting/p1.bin") << false;
        QTest::newRow("hardware definition") << QStringLiteral("modules/setting/HWDef.bin") << false;
        QTest::newRow("key codes") << QStringLiteral("modules/setting/KeyCodeDef.bin") << false;
        QTest::newRow("background picture") << QStringLiteral("fifo.png") << true;
    }

    void startsWithAFifoInPlaceOfAFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, asBackground);
        const QString fifo = installed.filePath(file);
        const QString config = installed.filePath(QStringLiteral("modules/setting/apConfig.bin"));
        const QString kept = installed.filePath(QStringLiteral("kept"));
        QVERIFY(QFile::rename(asBackground ? config : fifo, kept));
        // The folder as it was for the next case, also when this one fails.
        const auto restore = qScopeGuard([&] {
            QFile::remove(fifo);
            QFile::remove(fifo + QStringLiteral(".unreadable"));
            QFile::remove(asBackground ? config : fifo);
            QFile::rename(kept, asBackground ? config : fifo);
        });
        if (asBackground) {
            QFile written(config);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write("[common]\ntotal=7\n5=true\n6=file:" + QFile::encodeName(fifo) + "\n");
        }
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        QProcess program;
        program.setProcessEnvironment(environment());
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(program).isEmpty(), kPatienceMs);
        stop(program);
    }

    void virtualKeyboardIsUnpluggedAndPluggedWhileRunning()
    {
        QTemporaryDir control;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), control.path());
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        auto vkbctl = [&](const QString &command) {
            QProcess ctl;
            ctl.setProcessEnvironment(env);
            ctl.start(QStringLiteral(VALDRIN_VKBCTL), command.split(QLatin1Char(' ')));
            ctl.waitForFinished(5000);
            return QString::fromLocal8Bit(ctl.readAllStandardOutput()).trimmed();
        };

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        // The listener holds the notification interface open.
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl(QStringLiteral("status")).contains(QStringLiteral("handles=1")), kPatienceMs);

        QVERIFY(vkbctl(QStringLiteral("unplug")).startsWith(QStringLiteral("ok")));
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains("Device removed"), kPatienceMs);
        QVERIFY(vkbctl(QStringLiteral("status")).contains(QStringLiteral("handles=0")));

        // Plugging in is a device change: one discovery pass 2048 ms later listens again.
        QVERIFY(vkbctl(QStringLiteral("plug")).startsWith(QStringLiteral("ok")));
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl(QStringLiteral("status")).contains(QStringLiteral("handles=1")), kPatienceMs);
        stop(program);
    }

    // One copy per settings folder, whatever the temporary folder of each (a different
    // TMPDIR, or root and a user); locks left in the folder by a killed copy are removed.
    void oneCopyPerSettingsFolder()
    {
        const QString staleLock = installed.filePath(QStringLiteral("modules/setting/p1.bin.lock"));
        QVERIFY(QDir().mkpath(staleLock));
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(executable, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(first).isEmpty(), kPatienceMs);
        QVERIFY(!QFileInfo::exists(staleLock));

        QTemporaryDir otherTemp;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("TMPDIR"), otherTemp.path());
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(executable, {});
        QVERIFY(second.waitForFinished(kPatienceMs));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void secondStartLeavesTheFirstRunning()
    {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(executable, {});
        QVERIFY(first.waitForStarted());
        // Its window shows after it has taken the lock and listens.
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(first).isEmpty(), kPatienceMs);

        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(executable, {});
        QVERIFY(second.waitForFinished(kPatienceMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // It reached the first copy through the channel in the user's private folder.
        QVERIFY(!QString::fromLocal8Bit(second.readAllStandardError()).contains(QLatin1String("could not be reached")));
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    // A file far larger than any of the utility's (damaged, or planted) is not parsed: the
    // window comes up as with an unreadable file, the file is kept aside whole (nothing
    // the user had is lost) and the user is told. The time to the window with such a
    // file is a figure of bench_startup.
    void aHugeFileIsKeptAsideUnread_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keptAs"); // empty: a shipped file, read as damaged where it is
        QTest::addColumn<QString>("said");
        const QString unparsed = QStringLiteral("could not be read; it is kept as");
        QTest::newRow("configuration") << "modules/setting/apConfig.bin" << "modules/setting/apConfig.bin.unreadable"
                                       << unparsed;
        QTest::newRow("profile") << "modules/setting/p1.bin" << "modules/setting/p1.bin.unreadable" << unparsed;
        QTest::newRow("macro") << "modules/macro/Macro. 002.bin" << "modules/macro/Macro. 002.bin.unreadable"
                               << "far larger than any macro";
        QTest::newRow("definition") << "modules/setting/HWDef.bin" << QString() << "it is larger than 1 MiB";
    }

    void aHugeFileIsKeptAsideUnread()
    {
        QFETCH(QString, file);
        QFETCH(QString, keptAs);
        QFETCH(QString, said);
        const QString path = installed.filePath(file);
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        const auto restore = qScopeGuard([&] {
            QFile::remove(path);
            if (!keptAs.isEmpty())
                QFile::remove(installed.filePath(keptAs));
            QFile back(path);
            if (back.open(QIODevice::WriteOnly))
                back.write(before);
        });
        // 50 MB of well-formed lines: the slowest kind of file to parse.
        QByteArray line = "key=value\n";
        QByteArray huge = "[common]\n" + line.repeated(5 * 1000 * 1000);
        QFile planted(path);
        QVERIFY(planted.open(QIODevice::WriteOnly | QIODevice::Truncate) && planted.write(huge) == huge.size());
        planted.close();

        QProcess program;
        program.setProcessEnvironment(environment());
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(program).isEmpty(), kPatienceMs);
        QTRY_VERIFY2_WITH_TIMEOUT((output += program.readAllStandardError()).contains(said.toUtf8()),
                                  output.constData(), kPatienceMs);
        stop(program);
        if (keptAs.isEmpty()) {
            QCOMPARE(QFileInfo(path).size(), huge.size()); // a shipped file is left where it is
        } else {
            QCOMPARE(QFileInfo(installed.filePath(keptAs)).size(), huge.size());
            QVERIFY(QFileInfo(path).size() < huge.size()); // started afresh, or not there
        }
    }

    // A killed run leaves nothing in the temporary folder that the next start keeps: the
    // names settings were parsed under (one per run, in the user's private folder) and the
    // per-run folders of earlier versions are gone once the next window shows.
    void aKilledRunLeavesNothingBehind()
    {
        QTemporaryDir ownTemp;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("TMPDIR"), ownTemp.path());
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const QDir temporary(ownTemp.path());
        const QString privateFolder = temporary.filePath(QStringLiteral("valdrin-qn9-%1").arg(::geteuid()));

        QProcess killed;
        killed.setProcessEnvironment(env);
        killed.start(executable, {});
        QVERIFY(killed.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(killed).isEmpty(), kPatienceMs);
        const qint64 killedPid = killed.processId();
        killed.kill();
        QVERIFY(killed.waitForFinished(kPatienceMs));
        // What a kill in the middle of a reading leaves, and what an earlier version left.
        const QString earlierRun = temporary.filePath(QStringLiteral("valdrin-settings-Ab12Cd"));
        QVERIFY(QDir().mkpath(earlierRun));
        QVERIFY(QFile::setPermissions(earlierRun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString config = installed.filePath(QStringLiteral("modules/setting/apConfig.bin"));
        QVERIFY(QFile::link(config, earlierRun + QStringLiteral("/1.ini")));
        QVERIFY(QFile::link(config, QStringLiteral("%1/%2-7.ini").arg(privateFolder).arg(killedPid)));

        QProcess next;
        next.setProcessEnvironment(env);
        next.start(executable, {});
        QVERIFY(next.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(next).isEmpty(), kPatienceMs);
        QCOMPARE(temporary.entryList({QStringLiteral("valdrin-settings-*")}, QDir::Dirs | QDir::Hidden), QStringList());
        const QStringList left = QDir(privateFolder).entryList({QStringLiteral("%1-*").arg(killedPid)},
                                                              QDir::Files | QDir::System);
        QCOMPARE(left, QStringList());
        QVERIFY(QFileInfo::exists(config)); // links went, not what they pointed to
        stop(next);
    }

    // A start that finds the files as the keyboard has them writes nothing: the profiles,
    // the configuration and the macros keep their inode and modification time. The first
    // run takes the keyboard's state into the files. Each run goes through the opening
    // sequence (the initialisation with its lighting sync comes before it) and ends by
    // the close button.
    void unchangedStartWritesNothing()
    {
        const auto versions = [this] {
            QStringList found;
            for (const char *folder : {"modules/setting", "modules/macro"}) {
                const QDir dir(installed.filePath(QLatin1String(folder)));
                for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                    struct stat st {};
                    ::stat(QFile::encodeName(dir.filePath(name)).constData(), &st);
                    found << QStringLiteral("%1 %2 %3.%4").arg(name).arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
                }
            }
            return found;
        };
        runToTheEnd();
        if (QTest::currentTestFailed())
            return;
        const QStringList before = versions();
        QVERIFY(before.join(QLatin1Char('\n')).contains(QLatin1String("p1.bin ")));
        runToTheEnd();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(versions(), before);
    }

    // A start in the moments between the last copy's window closing and its process
    // ending becomes the first copy and opens its window.
    void startWhileTheLastCopyExitsOpensAWindow()
    {
        QProcess last;
        last.setProcessEnvironment(environment());
        last.start(executable, {});
        QVERIFY(last.waitForStarted());
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = visibleWindow(last)).isEmpty(), kPatienceMs);
        closeByItsButton(last, window);
        QVERIFY(visibleWindow(last).isEmpty());
        const bool lastStillRunning = last.state() == QProcess::Running;

        QProcess next;
        next.setProcessEnvironment(environment());
        next.start(executable, {});
        QVERIFY(next.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(next).isEmpty(), kPatienceMs);
        QCOMPARE(next.state(), QProcess::Running);
        // It may have ended while the next one opened: waitForFinished would then say false.
        QTRY_COMPARE_WITH_TIMEOUT(last.state(), QProcess::NotRunning, kPatienceMs);
        QCOMPARE(last.exitStatus(), QProcess::NormalExit);
        stop(next);
        if (!lastStillRunning)
            qInfo("the last copy had ended before the next start");
    }
};

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
