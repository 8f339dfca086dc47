// The utility against a keyboard that fails in the middle of an exchange: for each
// exchange the window starts, the keyboard is pulled out, stops answering or refuses a
// report at the exchange's first, a middle and its last report. In every cell the program
// lives on, its window answers within 1.2 s of the fault, the settings files hold the
// values they had or the new ones, and once the keyboard is back the listener hears it
// again. The real program runs under Xvfb with the virtual keyboard in control mode; the
// matrix is printed at the end.

#include "runtimefolder.h"
#include "windowping.h"
#include "xdotool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kAnswerLimitMs = 1200;

enum class Exchange { StartUp, ProfileSwitch, ProfileReset, KeyPageApply, MacroSend, Listener };
enum class Position { First, Middle, Last };

const char *nameOf(Exchange e)
{
    switch (e) {
    case Exchange::StartUp: return "start-up reads";
    case Exchange::ProfileSwitch: return "profile switch";
    case Exchange::ProfileReset: return "profile reset (sends its lighting)";
    case Exchange::KeyPageApply: return "key page apply";
    case Exchange::MacroSend: return "macro send (key page, MACRO)";
    case Exchange::Listener: return "listener (3 notifications)";
    }
    return "";
}

const char *nameOf(Position p)
{
    return p == Position::First ? "first" : p == Position::Middle ? "middle" : "last";
}

// Key → value of every settings file in a folder, lists joined by commas.
using Files = QMap<QString, QMap<QString, QString>>;

QString text(const QVariant &value)
{
    QStringList parts = value.toStringList();
    for (QString &part : parts)
        part = part.trimmed();
    return parts.join(QLatin1Char(','));
}

QMap<QString, QString> settingsOf(const QString &path, bool *parsed = nullptr)
{
    const QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : file.allKeys())
        values.insert(key, text(file.value(key)));
    if (parsed)
        *parsed = file.status() == QSettings::NoError;
    return values;
}

} // namespace

class FaultMatrixTest : public QObject
{
    Q_OBJECT

    QTemporaryDir installed;
    QTemporaryDir control;
    QTemporaryDir temp;
    QString executable;
    std::unique_ptr<QProcess> program;
    QString window;
    WindowPing pinger;
    QMap<Exchange, int> reportsOf; // the reports of each exchange without a fault
    Files shipped; // the files before the program first ran
    QMap<QString, QSet<QString>> written; // key → the values exchanges wrote without a fault
    int lastShownRow = 0;
    bool gameModeOn = false; // kept by the keyboard across starts
    bool keyPageShown = false;
    bool macroMenuChosen = false;
    int macrosSent = 0;
    int notification = 0;
    QStringList notified; // lighting records sent by the keyboard itself
    QStringList table;

    QProcessEnvironment environment(const QString &fault = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VALDRIN_VIRTUAL_HIDAPI));
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), control.path());
        if (!fault.isEmpty())
            env.insert(QStringLiteral("VALDRIN_VKB_FAULT"), fault);
        else
            env.remove(QStringLiteral("VALDRIN_VKB_FAULT"));
        return env;
    }

    QString vkbctl(const QString &command) const
    {
        QProcess ctl;
        ctl.setProcessEnvironment(environment());
        ctl.start(QStringLiteral(VALDRIN_VKBCTL), command.split(QLatin1Char(' ')));
        ctl.waitForFinished(5000);
        return QString::fromLocal8Bit(ctl.readAllStandardOutput()).trimmed();
    }

    // One word of the keyboard's status line ("profile", "reports", "fault", ...).
    QString status(const QString &word) const
    {
        const auto match = QRegularExpression(QStringLiteral(" %1=(\\S+)").arg(word)).match(vkbctl(QStringLiteral("status")));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    int reports() const { return status(QStringLiteral("reports")).toInt(); }

    QString visibleWindow() const { return visibleWindowOf(program->processId()); }

    void click(int x, int y, int button = 1) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                 QString::number(y), QStringLiteral("click"), QString::number(button)});
    }

    // The reports stop moving: the exchange has ended. Three equal counts 250 ms apart.
    int settle() const
    {
        int last = -1, same = 0;
        QElapsedTimer clock;
        clock.start();
        while (same < 3 && clock.elapsed() < 30000) {
            const int now = reports();
            same = now == last ? same + 1 : 0;
            last = now;
            QTest::qWait(250);
        }
        return last;
    }

    bool start(const QString &fault = {})
    {
        stop();
        keyPageShown = macroMenuChosen = false;
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment(fault));
        program->start(executable, {});
        if (!program->waitForStarted())
            return false;
        QElapsedTimer clock;
        clock.start();
        while ((window = visibleWindow()).isEmpty() && clock.elapsed() < 15000)
            QTest::qWait(100);
        return !window.isEmpty();
    }

    void stop()
    {
        if (!program)
            return;
        program->terminate();
        if (!program->waitForFinished(5000))
            program->kill();
        program.reset();
    }

    QString settingFile(const QString &name) const
    {
        return installed.filePath(QStringLiteral("modules/setting/") + name);
    }

    // Every file the user keeps: configuration, profile slots, macros.
    Files keptFiles(bool *allParsed) const
    {
        Files files;
        *allParsed = true;
        const QStringList folders{QStringLiteral("modules/setting"), QStringLiteral("modules/macro")};
        for (const QString &folder : folders) {
            const QDir dir(installed.filePath(folder));
            for (const QString &name : dir.entryList({QStringLiteral("*.bin")}, QDir::Files)) {
                if (name == QLatin1String("HWDef.bin") || name == QLatin1String("KeyCodeDef.bin"))
                    continue;
                bool parsed = false;
                files.insert(folder + QLatin1Char('/') + name, settingsOf(dir.filePath(name), &parsed));
                *allParsed = *allParsed && parsed;
            }
        }
        return files;
    }

    // A row of the profile menu: the first at y 203, 26 px apart.
    static int rowY(int row) { return 203 + 26 * row; }

    // Clicks until the exchange has begun: a click during the opening sequence or a
    // fade is not taken. Only a click that starts no report is repeated.
    bool clickUntilReports(const std::function<void()> &clickOnce) const
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const int before = reports();
            clickOnce();
            if (QTest::qWaitFor([&] { return reports() != before || status(QStringLiteral("fault")) == "fired"; }, 2000))
                return true;
        }
        return false;
    }

    // A row that is neither shown nor the keyboard's: the click switches for sure.
    int otherRow() const
    {
        const int active = status(QStringLiteral("profile")).toInt();
        for (int row = 0; row < 3; ++row) {
            if (row != active && row != lastShownRow)
                return row;
        }
        return 0;
    }

    bool showProfile(int row)
    {
        if (status(QStringLiteral("profile")).toInt() == row && lastShownRow == row)
            return true;
        lastShownRow = row;
        return clickUntilReports([&] { click(959, rowY(row)); });
    }

    // The key page with the function block answering: game mode on (the keyboard keeps
    // it across starts). Shown for sure once a click in it reached the keyboard; a click
    // on the function entry during the opening sequence is not taken.
    bool showKeyPage()
    {
        if (keyPageShown)
            return true;
        const bool turnOn = !gameModeOn;
        keyPageShown = clickUntilReports([&] {
            click(82, 198); // the first function entry
            QTest::qWait(800); // the page slides in
            click(turnOn ? 198 : 836, turnOn ? 408 : 122); // the game-mode box, or APPLY
        });
        gameModeOn = gameModeOn || keyPageShown;
        return keyPageShown;
    }

    // Key B selected and the MACRO entry of the first menu chosen: the macro list shows.
    bool showMacroMenu()
    {
        if (!showKeyPage())
            return false;
        if (!macroMenuChosen) {
            click(402, 344); // key B
            click(386, 122); // the first menu opens
            QTest::qWait(500);
            click(345, 182); // its third row, MACRO
            QTest::qWait(500);
            macroMenuChosen = true;
        }
        return true;
    }

    // What an exchange needs shown before it starts; its reports are not the exchange's.
    bool prepare(Exchange exchange)
    {
        switch (exchange) {
        case Exchange::ProfileReset:
            return showProfile(lastShownRow);
        case Exchange::KeyPageApply:
            return showKeyPage();
        case Exchange::MacroSend:
            return showMacroMenu();
        default:
            return true;
        }
    }

    void sendNotification()
    {
        ++notification;
        const QString values = QStringLiteral("1 %1 3 0 %2 %3 60").arg(notification % 200 + 1).arg(notification % 8).arg(notification % 250);
        notified << QString(values).replace(QLatin1Char(' '), QLatin1Char(','));
        vkbctl(QStringLiteral("lighting ") + values);
    }

    // Starts the exchange (the program is running, except for start-up).
    bool run(Exchange exchange, const QString &fault = {})
    {
        switch (exchange) {
        case Exchange::StartUp:
            if (!start(fault))
                return false;
            lastShownRow = status(QStringLiteral("profile")).toInt();
            return true;
        case Exchange::ProfileSwitch: {
            const int row = otherRow();
            lastShownRow = row;
            return clickUntilReports([&] { click(959, rowY(row)); });
        }
        case Exchange::ProfileReset:
            // The context menu opens with its right edge at the pointer; RESET is its third entry.
            return clickUntilReports([&] {
                click(959, rowY(lastShownRow), 3);
                QTest::qWait(400); // the menu fades in before it takes a click
                click(939, rowY(lastShownRow) + 37);
            });
        case Exchange::KeyPageApply:
            return clickUntilReports([&] { click(836, 122); }); // APPLY
        case Exchange::MacroSend:
            // The first and the second macro in turn: each choice sends its slot.
            return clickUntilReports([&] {
                click(557, 122); // the macro list opens
                QTest::qWait(500);
                click(510, 142 + 20 * (macrosSent++ % 2));
            });
        case Exchange::Listener:
            for (int i = 0; i < 3; ++i)
                sendNotification();
            return true;
        }
        return false;
    }

    // The profile a reset leaves in its slot file.
    QMap<QString, QString> factoryProfile() const { return settingsOf(settingFile(QStringLiteral("pD.bin"))); }

private slots:
    void initTestCase()
    {
        QVERIFY(pinger.isValid());
        RuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        executable = installed.filePath(QStringLiteral("valdrin-qn9"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_EXECUTABLE), executable));
        QVERIFY(QDir().rename(runtime.filePath(QStringLiteral("modules")), installed.filePath(QStringLiteral("modules"))));
        bool parsed = false;
        shipped = keptFiles(&parsed);
        QVERIFY(parsed);
    }

    void cleanupTestCase()
    {
        stop();
        qInfo().noquote() << QStringLiteral("\n%1 | %2 | %3 | %4\n").arg(QStringLiteral("exchange"), -36).arg(QStringLiteral("fault"), -6).arg(QStringLiteral("report"), -14).arg(QStringLiteral("result"))
                                 + table.join(QLatin1Char('\n'));
    }

    void faultInTheMiddleOfAnExchange_data()
    {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("position");
        for (Exchange e : {Exchange::StartUp, Exchange::ProfileSwitch, Exchange::ProfileReset, Exchange::KeyPageApply,
                           Exchange::MacroSend, Exchange::Listener}) {
            for (const char *fault : {"unplug", "stall", "reject"}) {
                for (Position p : {Position::First, Position::Middle, Position::Last})
                    QTest::addRow("%s, %s at the %s report", nameOf(e), fault, nameOf(p)) << int(e) << QString::fromLatin1(fault) << int(p);
            }
        }
    }

    void faultInTheMiddleOfAnExchange()
    {
        QFETCH(int, exchange);
        QFETCH(QString, fault);
        QFETCH(int, position);
        const auto e = Exchange(exchange);
        QString result = QStringLiteral("failed before the fault");
        QString report = QStringLiteral("-");
        const auto record = qScopeGuard([&] {
            // The next cell starts with a keyboard that is plugged in and answers.
            if (program && program->state() == QProcess::Running) {
                vkbctl(QStringLiteral("fault off"));
                vkbctl(QStringLiteral("plug"));
                vkbctl(QStringLiteral("stall off"));
            } else {
                QFile::remove(control.filePath(QStringLiteral("state")));
                gameModeOn = false;
            }
            table << QStringLiteral("%1 | %2 | %3 | %4").arg(QLatin1String(nameOf(e)), -36).arg(fault, -6).arg(report, -14).arg(result);
        });

        if (!program || program->state() != QProcess::Running)
            QVERIFY(start());
        // The exchange once without a fault tells how many reports it has.
        if (!reportsOf.contains(e)) {
            QVERIFY(prepare(e));
            settle();
            const int before = e == Exchange::StartUp ? 0 : reports();
            QVERIFY(run(e));
            reportsOf.insert(e, settle() - before);
            QVERIFY2(reportsOf[e] > 0, nameOf(e));
            // What the program has written when nothing went wrong are the new values.
            bool parsed = false;
            const Files now = keptFiles(&parsed);
            for (auto file = now.begin(); file != now.end(); ++file) {
                for (auto value = file.value().begin(); value != file.value().end(); ++value) {
                    if (shipped.value(file.key()).value(value.key()) != value.value())
                        written[value.key()].insert(value.value());
                }
            }
        }
        const int count = reportsOf[e];
        const int nth = Position(position) == Position::First ? 1 : Position(position) == Position::Middle ? (count + 1) / 2 : count;
        report = QStringLiteral("%1 of %2").arg(nth).arg(count);

        QVERIFY(prepare(e));
        settle();
        bool parsed = false;
        const Files before = keptFiles(&parsed);
        QVERIFY(parsed);
        const QString lightingBefore = status(QStringLiteral("lighting"));
        const int row = lastShownRow;

        const QString armed = fault + QLatin1Char(' ') + QString::number(nth);
        if (e != Exchange::StartUp)
            QVERIFY(vkbctl(QStringLiteral("fault ") + armed).startsWith(QLatin1String("ok")));
        QVERIFY(run(e, armed));
        result = QStringLiteral("fault not reached");
        QTRY_COMPARE_WITH_TIMEOUT(status(QStringLiteral("fault")), QStringLiteral("fired"), 15000);

        // The window answers while the fault lasts.
        result = QStringLiteral("window silent");
        const int answeredMs = pinger.roundTrip(window.toUInt(), kAnswerLimitMs);
        QVERIFY2(answeredMs >= 0, qPrintable(QStringLiteral("no answer within %1 ms").arg(kAnswerLimitMs)));
        result = QStringLiteral("program ended");
        QCOMPARE(program->state(), QProcess::Running);

        // The keyboard comes back; the exchange ends one way or the other.
        if (fault == QLatin1String("unplug"))
            QVERIFY(vkbctl(QStringLiteral("plug")).startsWith(QLatin1String("ok")));
        if (fault == QLatin1String("stall"))
            QVERIFY(vkbctl(QStringLiteral("stall off")).startsWith(QLatin1String("ok")));
        settle();

        // Old values or new ones, never anything else, and nothing torn.
        result = QStringLiteral("files damaged");
        const Files after = keptFiles(&parsed);
        QVERIFY(parsed);
        QCOMPARE(after.keys(), before.keys());
        const QStringList records = QStringList{lightingBefore, status(QStringLiteral("lighting"))} + notified;
        const QString resetSlot = QStringLiteral("modules/setting/p%1.bin").arg(row + 1);
        const QMap<QString, QString> factory = factoryProfile();
        for (auto file = after.begin(); file != after.end(); ++file) {
            const QMap<QString, QString> &was = before[file.key()];
            const bool reset = e == Exchange::ProfileReset && file.key() == resetSlot;
            QStringList keys = was.keys() + file.value().keys();
            keys.removeDuplicates();
            for (const QString &key : keys) {
                const QString now = file.value().value(key);
                const bool kept = now == was.value(key);
                const bool isNew = (reset && now == factory.value(key)) || written.value(key).contains(now)
                    || (key == QLatin1String("color/ledType") && records.contains(now));
                QVERIFY2(kept || isNew, qPrintable(QStringLiteral("%1 %2: '%3' was '%4'").arg(file.key(), key, now, was.value(key))));
            }
        }

        // Back on the wire: the listener hears the keyboard again and keeps what it says.
        result = QStringLiteral("listener gone");
        QTRY_VERIFY_WITH_TIMEOUT(status(QStringLiteral("handles")).toInt() >= 1, 10000);
        sendNotification();
        const QString heard = notified.last();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int slot = 1; slot <= 5; ++slot) {
                    if (settingsOf(settingFile(QStringLiteral("p%1.bin").arg(slot))).value(QStringLiteral("color/ledType")) == heard)
                        return true;
                }
                return false;
            }(),
            10000);
        result = QStringLiteral("ok, answered in %1 ms").arg(answeredMs);
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"
