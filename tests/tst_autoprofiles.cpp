// Profiles that follow the window in front: the rules and their file, the choice made for
// each window, and the program itself under a real window manager, against the virtual
// keyboard, with windows of other programs brought to the front by xdotool.

#include "autoprofiles.h"
#include "patience.h"
#include "runtimefolder.h"
#include "xdotool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(ProfileRules)
Q_DECLARE_METATYPE(ActiveWindow)

namespace {
constexpr int kProfiles = 5;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What an X client asks of the display, as text.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(5000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The window the window manager has in front, as xdotool names windows (decimal).
QString windowInFront()
{
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)"))
                                           .match(run(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                                                QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return id.hasMatch() ? QString::number(id.captured(1).toUInt(nullptr, 16)) : QString();
}
} // namespace

class AutoProfilesTest : public QObject
{
    Q_OBJECT

private slots:
    // The file as written is read back as it was; a file a user or another version
    // wrote is taken as far as it can be used.
    void rulesFile_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<ProfileRules>("expected");

        ProfileRules two{true, 2, {{QStringLiteral("firefox"), 1}, {QStringLiteral("steam_app_570"), 4}}};
        QTest::newRow("as written") << rulesToJson(two) << true << two;
        QTest::newRow("not JSON") << QByteArray("enabled=true\n") << false << ProfileRules{};
        QTest::newRow("a list, not rules") << QByteArray("[1, 2]") << false << ProfileRules{};
        QTest::newRow("empty object: off, profile kept") << QByteArray("{}") << true << ProfileRules{};
        QTest::newRow("profiles the keyboard lacks, classes missing or given twice")
            << QByteArray(R"({"enabled": true, "otherWindows": 9, "rules": [
                   {"windowClass": "a", "profile": 6}, {"windowClass": " ", "profile": 1},
                   {"profile": 2}, {"windowClass": "Term", "profile": 3},
                   {"windowClass": "term", "profile": 5}, {"windowClass": "b", "profile": 0},
                   {"windowClass": "c", "profile": "2"}, "x"]})")
            << true << ProfileRules{true, ProfileRules::kKeep, {{QStringLiteral("Term"), 2}}};
    }

    void rulesFile()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(ProfileRules, expected);
        bool wasReadable = !readable;
        const ProfileRules read = rulesFromJson(json, kProfiles, &wasReadable);
        QCOMPARE(wasReadable, readable);
        QVERIFY2(read == expected, rulesToJson(read).constData());
    }

    // The profile asked for when a window comes to the front.
    void choiceForTheWindowInFront_data()
    {
        QTest::addColumn<ProfileRules>("rules");
        QTest::addColumn<ActiveWindow>("window");
        QTest::addColumn<int>("wanted"); // -1: none asked for
        QTest::addColumn<QString>("candidate");

        const ProfileRules on{true, ProfileRules::kKeep, {{QStringLiteral("Firefox"), 1}}};
        ProfileRules withDefault = on;
        withDefault.otherWindows = 2;
        ProfileRules off = on;
        off.enabled = false;
        const ActiveWindow firefox{7, QStringLiteral("firefox"), false};
        const ActiveWindow terminal{8, QStringLiteral("XTerm"), false};
        QTest::newRow("a rule, its class in another case") << on << firefox << 1 << "firefox";
        QTest::newRow("no rule: the profile stays") << on << terminal << -1 << "XTerm";
        QTest::newRow("no rule: the profile for other windows") << withDefault << terminal << 2 << "XTerm";
        QTest::newRow("rules off: nothing, the class is still noted") << off << firefox << -1 << "firefox";
        QTest::newRow("the program's own window is passed over")
            << withDefault << ActiveWindow{9, QStringLiteral("valdrin-qn9"), true} << -1 << "";
        QTest::newRow("no window in front") << withDefault << ActiveWindow{} << -1 << "";
    }

    void choiceForTheWindowInFront()
    {
        QFETCH(ProfileRules, rules);
        QFETCH(ActiveWindow, window);
        QFETCH(int, wanted);
        QFETCH(QString, candidate);
        QTemporaryDir folder;
        AutoProfiles profiles(folder.filePath(QStringLiteral("autoprofiles.json")), kProfiles);
        QVERIFY(profiles.setRules(rules));
        QSignalSpy asked(&profiles, &AutoProfiles::profileWanted);
        profiles.windowInFront(window);
        QCOMPARE(asked.size(), wanted < 0 ? 0 : 1);
        if (wanted >= 0)
            QCOMPARE(asked.at(0).at(0).toInt(), wanted);
        QCOMPARE(profiles.candidateClass(), candidate);
    }

    // Rules are kept only once their file holds them; a file that is no rules file is
    // kept aside, not overwritten by the next save.
    void rulesAreKeptInTheirFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("autoprofiles.json"));
        const ProfileRules rules{true, 0, {{QStringLiteral("mpv"), 3}}};
        {
            AutoProfiles profiles(file, kProfiles);
            QVERIFY(profiles.rules() == ProfileRules{});
            QVERIFY(profiles.setRules(rules));
        }
        QVERIFY(AutoProfiles(file, kProfiles).rules() == rules);

        // A folder that is not there: nothing written, the rules stay as they were.
        AutoProfiles nowhere(folder.filePath(QStringLiteral("gone/autoprofiles.json")), kProfiles);
        QVERIFY(!nowhere.setRules(rules));
        QVERIFY(nowhere.rules() == ProfileRules{});

        QVERIFY(writeAll(file, "{ damaged"));
        const AutoProfiles afterDamage(file, kProfiles);
        QVERIFY(afterDamage.rules() == ProfileRules{});
        QVERIFY(!QFile::exists(file));
        QCOMPARE(readAll(file + QStringLiteral(".unreadable")), QByteArray("{ damaged"));
    }

    // The program under openbox: each window of a class with a rule brings its profile to
    // the keyboard; a switch the user makes holds until another window comes to the front.
    // (Rules switched off in the window: tst_scenerun.)
    void profilesFollowTheWindowInFront()
    {
        RuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        QTemporaryDir installed;
        const QString executable = installed.filePath(QStringLiteral("valdrin-qn9"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_EXECUTABLE), executable));
        QVERIFY(QDir().rename(runtime.filePath(QStringLiteral("modules")), installed.filePath(QStringLiteral("modules"))));
        const QString rulesFile = installed.filePath(QStringLiteral("modules/setting/autoprofiles.json"));
        QVERIFY(writeAll(rulesFile, rulesToJson({true, ProfileRules::kKeep,
                                                 {{QStringLiteral("ValdrinAlpha"), 1}, {QStringLiteral("valdrinbeta"), 3}}})));

        QTemporaryDir control;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VALDRIN_VIRTUAL_HIDAPI));
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), control.path());
        env.insert(QStringLiteral("TMPDIR"), control.path());
        const auto keyboardProfile = [&] {
            QProcess ctl;
            ctl.setProcessEnvironment(env);
            ctl.start(QStringLiteral(VALDRIN_VKBCTL), {QStringLiteral("status")});
            ctl.waitForFinished(5000);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("profile=(\\d)")).match(QString::fromLocal8Bit(ctl.readAllStandardOutput()));
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        // Asked through the running copy, whose event loop has by then read every X event
        // sent before the question: the answer shows what the focus changes so far did.
        const auto profileAfterEverythingSeen = [&] {
            QProcess status;
            status.setProcessEnvironment(env);
            status.start(executable, {QStringLiteral("--status")});
            status.waitForFinished(kPatienceMs);
            return QString::fromLocal8Bit(status.readAllStandardOutput()).section(QStringLiteral("profile: "), 1).trimmed();
        };

        // What the program says goes to the test's log.
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(executable, {});
        QVERIFY(program.waitForStarted());
        const auto stopAtEnd = qScopeGuard([&program] {
            program.terminate();
            if (!program.waitForFinished(5000)) {
                program.kill();
                program.waitForFinished(5000);
            }
        });
        QString ownWindow;
        QTRY_VERIFY(!(ownWindow = visibleWindowOf(program.processId())).isEmpty());
        QTRY_COMPARE(keyboardProfile(), 0);

        QProcess windowManager;
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(windowManager.waitForStarted());
        const auto stopWindowManager = qScopeGuard([&] {
            windowManager.terminate();
            windowManager.waitForFinished(5000);
        });
        QTRY_VERIFY(run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QStringLiteral("window id")));

        std::vector<std::unique_ptr<QProcess>> others;
        const auto otherWindow = [&](const QString &windowClass) {
            others.push_back(std::make_unique<QProcess>());
            others.back()->start(QStringLiteral(VALDRIN_CLASSWINDOW), {windowClass});
            others.back()->waitForReadyRead(kPatienceMs);
            return QString::fromLatin1(others.back()->readLine()).trimmed();
        };
        const QString alpha = otherWindow(QStringLiteral("ValdrinAlpha"));
        const QString beta = otherWindow(QStringLiteral("ValdrinBeta"));
        const QString gamma = otherWindow(QStringLiteral("ValdrinGamma")); // no rule
        QVERIFY(!alpha.isEmpty() && !beta.isEmpty() && !gamma.isEmpty());
        // Focus goes only to windows the window manager has taken in.
        const auto managed = [] {
            const QString list = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
            QStringList ids;
            for (const QRegularExpressionMatch &id : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list))
                ids << QString::number(id.captured().toUInt(nullptr, 16));
            return ids;
        };
        QTRY_VERIFY(managed().contains(alpha) && managed().contains(beta) && managed().contains(gamma));
        const auto stopOthers = qScopeGuard([&] {
            for (auto &other : others) {
                other->closeWriteChannel();
                other->waitForFinished(5000);
            }
        });

        // Brings `window` to the front and waits for the keyboard to be on `profile`;
        // how long that took is printed.
        const auto bringToFront = [&](const QString &window) {
            QVERIFY(xdotoolSucceeds({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
            QTRY_COMPARE(windowInFront(), window);
        };
        const auto follows = [&](const QString &window, int profile) {
            QElapsedTimer sinceFocus;
            sinceFocus.start();
            bringToFront(window);
            QTRY_COMPARE(keyboardProfile(), profile);
            qInfo("P0%d on the keyboard %lld ms after the focus change was asked for", profile + 1,
                  qlonglong(sinceFocus.elapsed()));
        };
        follows(alpha, 1);
        follows(beta, 3);
        follows(alpha, 1);
        // No rule: the profile stays.
        bringToFront(gamma);
        QCOMPARE(profileAfterEverythingSeen(), QStringLiteral("P02"));
        QCOMPARE(keyboardProfile(), 1);

        // The user's own choice holds, also while the program's own window is in front...
        QProcess choice;
        choice.setProcessEnvironment(env);
        choice.start(executable, {QStringLiteral("--profile"), QStringLiteral("5")});
        QVERIFY(choice.waitForFinished(kPatienceMs));
        QCOMPARE(choice.exitCode(), 0);
        QCOMPARE(keyboardProfile(), 4);
        bringToFront(ownWindow);
        QCOMPARE(profileAfterEverythingSeen(), QStringLiteral("P05"));
        QCOMPARE(keyboardProfile(), 4);
        // ... until another window comes to the front.
        follows(beta, 3);
    }
};

QTEST_MAIN(AutoProfilesTest)
#include "tst_autoprofiles.moc"
