// The installed package as a user starts it: /usr/bin/valdrin-qn9, run by a user who
// cannot write /usr/lib/valdrin-qn9 (nobody, when the test runs as root), under Xvfb
// against the virtual keyboard. What the user changes in the window lands in the user's
// data folder and is still there, and shown, after a restart. scripts/test-package
// installs the package, runs this and checks that the installed folder stayed as it was;
// it is not a ctest test, since it needs the package installed.

#include "displaykey.h"
#include "patience.h"
#include "xdotool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kInstalledExecutable = QStringLiteral("/usr/bin/valdrin-qn9");
const QString kInstalledFolder = QStringLiteral("/usr/lib/valdrin-qn9");
constexpr uid_t kNobody = 65534;

// Places in the window (frameless, 1000 x 600): the profile menu's rows, 49 x 26 each,
// centred at x 959 from y 205; a point of the backdrop that each skin draws in its own
// colour; the top bar's settings button; in the settings panel, the skin list, its
// second row once open, and APPLY.
const QPoint kProfileRow[] = {{959, 205}, {959, 231}};
const QRect kProfileRows(935, 192, 49, 52);
const QPoint kBackdrop(500, 300);
const QPoint kSettingsButton(25, 17);
const QRect kSettingsPanel(5, 27, 340, 420);
const QPoint kSkinList(219, 60);
const QPoint kSkinTwoRow(174, 102);
const QPoint kApplyButton(250, 411);
const QPoint kAside(700, 450); // the pointer there hovers nothing

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class InstalledPackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    uid_t user = ::getuid();
    QString dataHome; // $XDG_DATA_HOME of the user
    QImage firstStart; // the window before any change
    QImage changed; // the window with P02 chosen and the second skin applied

    QString userFile(const QString &relative) const
    {
        return dataHome + QStringLiteral("/valdrin-qn9/modules/") + relative;
    }

    QString place(const QString &name) const { return base.filePath(name); }

    // A folder of the user's own: as root, handed over to nobody.
    bool makeUserFolder(const QString &path) const
    {
        return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0
            && ::chown(QFile::encodeName(path).constData(), user, user) == 0;
    }

    bool giveToUser(const QString &file) const
    {
        return ::chmod(QFile::encodeName(file).constData(), 0644) == 0
            && ::chown(QFile::encodeName(file).constData(), user, user) == 0;
    }

    QStringList asUser(const QStringList &command) const
    {
        if (user == ::getuid())
            return command;
        return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user),
                           QStringLiteral("--regid=%1").arg(user), QStringLiteral("--clear-groups"),
                           QStringLiteral("--")}
            + command;
    }

    // The user's session: a home with the data folder, the display's key, a runtime
    // folder, the virtual keyboard in front of hidapi and its memory in a folder of the
    // user's. Nothing else from the test's environment.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        env.insert(QStringLiteral("XAUTHORITY"), displayKeyIn(place(QStringLiteral("home"))));
        env.insert(QStringLiteral("HOME"), place(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), place(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), place(QStringLiteral("runtime")));
        env.insert(QStringLiteral("LD_PRELOAD"), place(QStringLiteral("lib/libvaldrin-virtual-hidapi.so")));
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), place(QStringLiteral("keyboard")));
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        return env;
    }

    QString vkbctl(const QStringList &arguments) const
    {
        QProcess ctl;
        ctl.start(QStringLiteral(VALDRIN_VKBCTL),
                  QStringList{QStringLiteral("--dir"), place(QStringLiteral("keyboard"))} + arguments);
        ctl.waitForFinished(5000);
        return QString::fromLocal8Bit(ctl.readAllStandardOutput()).trimmed();
    }

    // The utility started, its window shown and the keyboard found (the listener holds
    // the notification interface open).
    void start(QProcess &program, QString &window)
    {
        const QStringList command = asUser({kInstalledExecutable});
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(command.first(), command.mid(1));
        QVERIFY(program.waitForStarted());
        // A first start with a fresh home builds the user's caches (fonts, media plugins)
        // before the window shows; once that was seen to take longer than 20 s.
        window = waitForWindowOf(program, 60000);
        QVERIFY2(!window.isEmpty(),
                 qPrintable(QStringLiteral("the utility said:\n") + QString::fromLocal8Bit(program.readAll())));
        QTRY_VERIFY_WITH_TIMEOUT(vkbctl({QStringLiteral("status")}).contains(QLatin1String("handles=1")), kPatienceMs);
    }

    static void stop(QProcess &program)
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(5000);
        qInfo().noquote() << "utility's output:" << QString::fromLocal8Bit(program.readAll());
    }

    static QImage grab(const QString &window)
    {
        return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
    }

    static void pointAt(const QString &window, QPoint at)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                 QString::number(at.y())});
    }

    static void click(const QString &window, QPoint at)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Clicks until `done` holds: a control answers only once the opening sequence has
    // brought it in, and a panel only once it has slid open.
    static bool clickUntil(const QString &window, QPoint at, const std::function<bool()> &done)
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            click(window, at);
            if (QTest::qWaitFor(done, 3000))
                return true;
        }
        return false;
    }

    // The window as drawn once nothing has moved in it for `quietMs` (a slide or a list's
    // opening has ended); a null image when it never rests.
    static QImage settled(const QString &window, int quietMs = 500)
    {
        QImage last = grab(window);
        QElapsedTimer unchanged;
        unchanged.start();
        const bool rests = QTest::qWaitFor(
            [&] {
                const QImage now = grab(window);
                if (now != last) {
                    last = now;
                    unchanged.restart();
                }
                return unchanged.elapsed() >= quietMs;
            },
            30000);
        return rests ? last : QImage();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(kInstalledExecutable).isExecutable());
        QVERIFY(base.isValid());
        if (::geteuid() == 0)
            user = kNobody;
        // The folders the user's processes reach: the base is passed through.
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        QVERIFY(makeUserFolder(place(QStringLiteral("home"))));
        dataHome = place(QStringLiteral("home/.local/share"));
        QVERIFY(makeUserFolder(place(QStringLiteral("home/.local"))));
        QVERIFY(makeUserFolder(dataHome));
        QVERIFY(makeUserFolder(place(QStringLiteral("runtime"))));
        QVERIFY(makeUserFolder(place(QStringLiteral("keyboard"))));
        // The virtual keyboard's library where the user may read it.
        QVERIFY(QDir().mkpath(place(QStringLiteral("lib"))));
        QCOMPARE(::chmod(QFile::encodeName(place(QStringLiteral("lib"))).constData(), 0755), 0);
        const QString library = place(QStringLiteral("lib/libvaldrin-virtual-hidapi.so"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_VIRTUAL_HIDAPI), library));
        QVERIFY(giveToUser(library));
        // The display's key, when the server asks for one.
        QVERIFY(handDisplayKeyTo(place(QStringLiteral("home")), user));

        // The user may not write the installed folder: that is the case under test.
        QProcess probe;
        const QStringList command = asUser(
            {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("test -w \"$0\" || test -w \"$0/modules/setting\""),
             kInstalledFolder});
        probe.start(command.first(), command.mid(1));
        QVERIFY(probe.waitForFinished(5000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1);
    }

    // P02 chosen in the profile menu, a lighting change on the keyboard then reaching
    // P02's file, and the second skin applied in the global settings: the files in the
    // user's folder hold them, the installed ones do not.
    void changesLandInTheUserFolder()
    {
        QProcess program;
        QString window;
        const auto stopAtEnd = qScopeGuard([&] { stop(program); });
        start(program, window);
        if (QTest::currentTestFailed())
            return;
        pointAt(window, kAside);
        // The opening sequence eases out slowly between its steps: the window is taken
        // once it has rested for longer than that.
        firstStart = settled(window, 1500);
        QVERIFY(!firstStart.isNull());
        // Another window (a message box) would take the pointer's clicks: the window
        // comes up alone.
        const QStringList windows = visibleWindowsOf(program.processId());
        QStringList titles;
        for (const QString &shown : windows)
            titles << xdotool({QStringLiteral("getwindowname"), shown});
        QVERIFY2(windows.size() == 1, qPrintable(QStringLiteral("the utility shows: ") + titles.join(QStringLiteral(", "))));
        QVERIFY(vkbctl({QStringLiteral("status")}).contains(QLatin1String("profile=0")));

        // The profile switch reaches the keyboard; the lighting the keyboard then reports
        // is kept in the second profile's file.
        QVERIFY(clickUntil(window, kProfileRow[1], [&] {
            return vkbctl({QStringLiteral("status")}).contains(QLatin1String("profile=1"));
        }));
        QVERIFY(vkbctl({QStringLiteral("lighting"), QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("2"),
                        QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("66"), QStringLiteral("21")})
                    .startsWith(QLatin1String("ok")));
        const QRegularExpression lighting(QStringLiteral("\\nledType=5, 30, 2, 0, 3, 66, 21\\n"));
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(readAll(userFile(QStringLiteral("setting/p2.bin")))).contains(lighting),
                                 kPatienceMs);
        QVERIFY(!QString::fromUtf8(readAll(userFile(QStringLiteral("setting/p1.bin")))).contains(lighting));

        // The second skin, chosen in the settings panel and applied.
        const QImage beforePanel = settled(window);
        QVERIFY(!beforePanel.isNull());
        QVERIFY(clickUntil(window, kSettingsButton,
                           [&] { return grab(window).copy(kSettingsPanel) != beforePanel.copy(kSettingsPanel); }));
        const QImage panelOpen = settled(window);
        QVERIFY(!panelOpen.isNull());
        QVERIFY(clickUntil(window, kSkinList, [&] { return grab(window) != panelOpen; }));
        QVERIFY(!settled(window).isNull());
        QVERIFY(clickUntil(window, kSkinTwoRow,
                           [&] { return grab(window).pixel(kBackdrop) != panelOpen.pixel(kBackdrop); }));
        QVERIFY(!settled(window).isNull());
        click(window, kApplyButton);
        const QRegularExpression secondSkin(QStringLiteral("\\n1=2\\n"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromUtf8(readAll(userFile(QStringLiteral("setting/apConfig.bin")))).contains(secondSkin), kPatienceMs);

        // The installed files stay as shipped (scripts/test-package compares every byte).
        QVERIFY(!QString::fromUtf8(readAll(kInstalledFolder + QStringLiteral("/modules/setting/apConfig.bin")))
                     .contains(secondSkin));
        QVERIFY(!QString::fromUtf8(readAll(kInstalledFolder + QStringLiteral("/modules/setting/p2.bin")))
                     .contains(lighting));

        pointAt(window, kAside);
        changed = settled(window);
        QVERIFY(!changed.isNull());
        // What the restart is to show differs from the first start.
        QVERIFY(changed.copy(kProfileRows) != firstStart.copy(kProfileRows));
        QVERIFY(changed.pixel(kBackdrop) != firstStart.pixel(kBackdrop));
    }

    // Started again: the window shows P02 and the second skin, and the user's files
    // still hold both changes.
    void changesSurviveARestart()
    {
        if (changed.isNull())
            QSKIP("nothing was changed in the first run");
        QProcess program;
        QString window;
        const auto stopAtEnd = qScopeGuard([&] { stop(program); });
        start(program, window);
        if (QTest::currentTestFailed())
            return;
        pointAt(window, kAside);
        // Compared once the opening has come to rest, as the first start's picture was:
        // on the way the rows can pass through their final look for a moment.
        const QImage restarted = settled(window, 1500);
        QVERIFY(!restarted.isNull());
        QVERIFY(restarted.copy(kProfileRows) == changed.copy(kProfileRows));
        QCOMPARE(restarted.pixel(kBackdrop), changed.pixel(kBackdrop));
        QVERIFY(QString::fromUtf8(readAll(userFile(QStringLiteral("setting/apConfig.bin"))))
                    .contains(QRegularExpression(QStringLiteral("\\n1=2\\n"))));
        QVERIFY(QString::fromUtf8(readAll(userFile(QStringLiteral("setting/p2.bin"))))
                    .contains(QRegularExpression(QStringLiteral("\\nledType=5, 30, 2, 0, 3, 66, 21\\n"))));
    }
};

QTEST_MAIN(InstalledPackageTest)
#include "tst_installedpackage.moc"
