// The utility against a keyboard that fails in the middle of an exchange: for each
// exchange the window starts, the keyboard is pulled out, stops answering, refuses a
// report or fails the next open of an interface (a node busy for a moment) at the
// exchange's first, a middle and its last report; and for the start, a profile switch and
// a key page apply it stops answering feature reports in the middle (they hang up to the
// kernel's 5 s limit), where the window must answer within 0.6 s. In every cell the program
// lives on, its window answers within 1.2 s of the fault, the settings files hold the
// values they had or the new ones, and once the keyboard is back the keyboard and the
// files agree again (no profile stays marked unsent, and each profile's lighting on the
// keyboard is what its file records) and the listener hears the keyboard again. The real
// program runs under Xvfb with the virtual keyboard in control mode; the matrix is
// printed at the end.

#include "patience.h"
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

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kAnswerLimitMs = 1200;
// A keyboard holding feature reports holds only the link's thread: the window's reads give
// up at 500 ms, once for a run of them.
constexpr int kAnswerLimitStalledFeaturesMs = 600;
// While its window shows, the program reads the keyboard's current profile once a second
// (2 reports) when no exchange runs. Those reads are not an exchange's: a fault is armed,
// and an exchange started, just after one, in the second free of them.
constexpr int kProfileReadPeriodMs = 1000;
constexpr int kFreeAfterProfileReadMs = 850;
// A read lands within this of its second (the timer's own play and the polling's).
constexpr int kProfileReadPlayMs = 100;
// An exchange has ended once its reports rest this long (between its own reports there
// are a few milliseconds).
constexpr int kExchangeRestMs = 250;
// A profile read right after an exchange is told apart from its last report by this gap.
constexpr int kReadApartMs = 25;
// Generous: after a whole profile the keyboard refused, the program waits 5 s before it
// sends it again, and the machine running the matrix is shared.
constexpr int kCaughtUpLimitMs = kPatienceMs;
const QString kUnsentKey = QStringLiteral("keyboard/unsentProfiles");

enum class Exchange { StartUp, ProfileSwitch, ProfileReset, KeyPageApply, MacroSend, Listener };
enum class Position { First, Middle, Last };

const char *nameOf(Exchange e)
{
    switch (e) {
    case Exchange::StartUp: return "start-up reads";
    case Exchange::ProfileSwitch: return "profile switch";
    case Exchange::ProfileReset: return "profile reset (sends the whole profile)";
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

// The unsent mark: slot numbers 1-5 separated by spaces, or nothing.
bool isUnsentMark(const QString &value)
{
    static const QRegularExpression mark(QStringLiteral("^([1-5]( [1-5])*)?$"));
    return mark.match(value).hasMatch();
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
    QMap<int, QString> keyboardLighting; // profile index → its lighting on the keyboard
    QElapsedTimer sinceProfileRead; // the profile read the last exchange started after
    int reportsAtBegin = 0; // the reports before the last exchange began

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
    static QString wordOf(const QString &statusLine, const QString &word)
    {
        const auto match = QRegularExpression(QStringLiteral(" %1=(\\S+)").arg(word)).match(statusLine);
        return match.hasMatch() ? match.captured(1) : QString();
    }

    QString status(const QString &word) const { return wordOf(vkbctl(QStringLiteral("status")), word); }

    int reports() const { return status(QStringLiteral("reports")).toInt(); }

    // Waits until one of the program's profile reads has just ended: 2 reports after a rest,
    // then a rest again. The clock returned runs from when the read was seen; it is invalid
    // when none came within 2.5 s (no keyboard that answers, or an exchange running).
    QElapsedTimer afterProfileRead() const
    {
        QElapsedTimer clock, seen;
        clock.start();
        int rested = reports(), last = rested;
        qint64 changedAt = 0;
        while (clock.elapsed() < 2500) {
            QTest::qWait(5);
            const int now = reports();
            if (now != last) {
                if (clock.elapsed() - changedAt >= 100)
                    rested = last;
                changedAt = clock.elapsed();
                seen.start();
                last = now;
            } else if (seen.isValid() && seen.elapsed() >= 60 && last - rested == 2) {
                return seen;
            }
        }
        return {};
    }

    QString visibleWindow() const { return visibleWindowOf(program->processId()); }

    void click(int x, int y, int button = 1) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                 QString::number(y), QStringLiteral("click"), QString::number(button)});
    }

    // The reports stop moving: the exchange has ended. None for 750 ms (the profile read
    // each second is over in a few milliseconds).
    void settle() const
    {
        QElapsedTimer clock;
        clock.start();
        reportsUntilRest(0, clock, 750);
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

    // Starts an exchange by its last click (after `open`, clicks that start none) just
    // after a profile read, the fault armed first. Clicks until the exchange has begun:
    // a click during the opening sequence or a fade is not taken. Only a click that starts
    // no report is repeated. Every exchange has 3 reports or more; a profile read has 2
    // (the program also makes one when it becomes the active application).
    bool clickUntilReports(const std::function<void()> &open, const std::function<void()> &last,
                           const QString &armed = {})
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (open)
                open();
            if (!beginAfterProfileRead(armed))
                return false;
            last();
            const auto begun = [&] {
                const QString line = vkbctl(QStringLiteral("status"));
                return wordOf(line, QStringLiteral("fault")) == QLatin1String("fired")
                    || wordOf(line, QStringLiteral("reports")).toInt() - reportsAtBegin > 2;
            };
            // Before the next profile read (or within 1.5 s when none was seen), and long
            // enough for the click to be taken.
            const int waitMs = sinceProfileRead.isValid()
                ? int(std::max<qint64>(kFreeAfterProfileReadMs - sinceProfileRead.elapsed(), 400)) : 1500;
            if (QTest::qWaitFor(begun, waitMs))
                return true;
        }
        return false;
    }

    // Arms the fault just after a profile read and notes the reports before the exchange.
    bool beginAfterProfileRead(const QString &armed)
    {
        sinceProfileRead = afterProfileRead();
        if (!armed.isEmpty() && !vkbctl(QStringLiteral("fault ") + armed).startsWith(QLatin1String("ok")))
            return false;
        reportsAtBegin = reports();
        return true;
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
        return clickUntilReports({}, [&] { click(959, rowY(row)); });
    }

    // The key page with the function block answering: game mode on (the keyboard keeps
    // it across starts). Shown for sure once a click in it reached the keyboard; a click
    // on the function entry during the opening sequence is not taken.
    bool showKeyPage()
    {
        if (keyPageShown)
            return true;
        const bool turnOn = !gameModeOn;
        keyPageShown = clickUntilReports(
            [&] {
                click(82, 198); // the first function entry
                QTest::qWait(800); // the page slides in
            },
            [&] { click(turnOn ? 198 : 836, turnOn ? 408 : 122); }); // the game-mode box, or APPLY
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

    // Starts the exchange (the program is running, except for start-up) with the fault
    // `armed` ("unplug 5": at its fifth report).
    bool run(Exchange exchange, const QString &armed = {})
    {
        switch (exchange) {
        case Exchange::StartUp:
            if (!start(armed))
                return false;
            lastShownRow = status(QStringLiteral("profile")).toInt();
            return true;
        case Exchange::ProfileSwitch: {
            const int row = otherRow();
            lastShownRow = row;
            return clickUntilReports({}, [&] { click(959, rowY(row)); }, armed);
        }
        case Exchange::ProfileReset:
            // The context menu's 45 px cells open left of the pointer, its right edge 23 px
            // short of it (the row lies 23 px into the menu's parent); RESET is its third
            // entry. The chosen entry runs once the menu has faded out, or at once when a
            // press elsewhere cuts the fade short (here on the empty foot of the profile
            // menu): the reset starts with the clicks.
            return clickUntilReports(
                [&] {
                    click(959, rowY(lastShownRow), 3);
                    QTest::qWait(400); // the menu fades in before it takes a click
                },
                [&] {
                    click(914, rowY(lastShownRow) + 37);
                    click(959, 420);
                },
                armed);
        case Exchange::KeyPageApply:
            return clickUntilReports({}, [&] { click(836, 122); }, armed); // APPLY
        case Exchange::MacroSend:
            // The first and the second macro in turn: each choice sends its slot.
            return clickUntilReports(
                [&] {
                    click(557, 122); // the macro list opens
                    QTest::qWait(500);
                },
                [&] { click(510, 142 + 20 * (macrosSent++ % 2)); }, armed);
        case Exchange::Listener:
            if (!beginAfterProfileRead(armed))
                return false;
            for (int i = 0; i < 3; ++i)
                sendNotification();
            return true;
        }
        return false;
    }

    // The reports seen from `from` on (counted from it, with when on `clock`) until they
    // rest for restMs.
    using Timeline = QList<std::pair<qint64, int>>;
    Timeline reportsUntilRest(int from, const QElapsedTimer &clock, int restMs = kExchangeRestMs) const
    {
        Timeline seen{{clock.elapsed(), reports() - from}};
        QElapsedTimer rest;
        rest.start();
        while (rest.elapsed() < restMs && clock.elapsed() < 30000) {
            QTest::qWait(5);
            const int now = reports() - from;
            if (now != seen.last().second) {
                seen.append({clock.elapsed(), now});
                rest.restart();
            }
        }
        return seen;
    }

    // Whether a moment (on a clock started at a profile read) is one of the following reads'.
    static bool atProfileRead(qint64 ms)
    {
        return ms > kProfileReadPeriodMs / 2
            && (ms + kProfileReadPlayMs) % kProfileReadPeriodMs <= 2 * kProfileReadPlayMs;
    }

    // The reports of an exchange without a fault: the fewest of two runs, as a run may
    // meet a read the program makes on its own. Started just after a profile read, a
    // short exchange ends long before the next; one that ends at the next read's second
    // may have it among its last reports: a read seen apart is taken off, and when the two
    // cannot be told apart the exchange is run once more.
    int measure(Exchange exchange)
    {
        if (exchange == Exchange::StartUp) {
            // The program reads the keyboard before its window shows, and its profile once
            // more as the window shows; the reads each second start a second later.
            if (!run(exchange))
                return -1;
            QElapsedTimer clock;
            clock.start();
            return reportsUntilRest(0, clock).last().second;
        }
        int fewest = -1;
        for (int pass = 0, passes = 2; pass < passes; ++pass) {
            if (!prepare(exchange))
                return -1;
            settle();
            if (!run(exchange))
                return -1;
            // Without a profile read to start from (none came), the exchange's own clock.
            const bool phased = sinceProfileRead.isValid();
            QElapsedTimer clock = sinceProfileRead;
            if (!phased)
                clock.start();
            Timeline seen = reportsUntilRest(reportsAtBegin, clock);
            const qsizetype n = seen.size();
            const bool readApart = phased && n >= 3 && seen[n - 1].second - seen[n - 2].second == 2
                && seen[n - 1].first - seen[n - 2].first >= kReadApartMs && atProfileRead(seen[n - 1].first);
            if (readApart)
                seen.removeLast();
            fewest = fewest < 0 ? seen.last().second : std::min(fewest, seen.last().second);
            if (phased && !readApart && atProfileRead(seen.last().first))
                passes = 3;
        }
        return fewest;
    }

    // The keyboard's current profile, and its lighting on the keyboard.
    std::pair<int, QString> keyboardProfile() const
    {
        const QString line = vkbctl(QStringLiteral("status"));
        bool known = false;
        const int profile = wordOf(line, QStringLiteral("profile")).toInt(&known);
        return {known ? profile : -1, wordOf(line, QStringLiteral("lighting"))};
    }

    // What the keyboard and the files do not agree on: the profiles marked unsent, and
    // each profile whose lighting on the keyboard (its current one's, the others' as last
    // seen while current: the keyboard changes only its current profile) is not what its
    // file records. Empty when they agree.
    QString disagreement() const
    {
        const QString unsent = settingsOf(settingFile(QStringLiteral("apConfig.bin"))).value(kUnsentKey);
        QStringList found;
        if (!unsent.isEmpty())
            found << QStringLiteral("marked unsent: %1").arg(unsent);
        const auto [current, lighting] = keyboardProfile();
        if (current < 0)
            found << QStringLiteral("no keyboard profile");
        QMap<int, QString> onKeyboard = keyboardLighting;
        onKeyboard.insert(current, lighting);
        for (auto profile = onKeyboard.begin(); profile != onKeyboard.end(); ++profile) {
            const QString file = QStringLiteral("p%1.bin").arg(profile.key() + 1);
            const QString inFile = settingsOf(settingFile(file)).value(QStringLiteral("color/ledType"));
            if (inFile != profile.value()) {
                found << QStringLiteral("profile index %1%2 has lighting '%3' on the keyboard, %4 records '%5'")
                             .arg(profile.key())
                             .arg(profile.key() == current ? QStringLiteral(" (current)") : QString())
                             .arg(profile.value(), file, inFile);
            }
        }
        return found.join(QStringLiteral("; "));
    }

    // The current profile's lighting on the keyboard, as it stays once another is current.
    void noteKeyboardLighting()
    {
        const auto [current, lighting] = keyboardProfile();
        if (current >= 0)
            keyboardLighting.insert(current, lighting);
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
        qInfo().noquote() << QStringLiteral("\n%1 | %2 | %3 | %4\n").arg(QStringLiteral("exchange"), -40).arg(QStringLiteral("fault"), -13).arg(QStringLiteral("report"), -14).arg(QStringLiteral("result"))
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
            // A failed open meets the exchange's next open whatever report armed it; the
            // middle one lands inside the sends made of several exchanges.
            QTest::addRow("%s, open at the middle report", nameOf(e)) << int(e) << QStringLiteral("open") << int(Position::Middle);
            if (e == Exchange::StartUp || e == Exchange::ProfileSwitch || e == Exchange::KeyPageApply)
                QTest::addRow("%s, stallfeatures at the middle report", nameOf(e)) << int(e) << QStringLiteral("stallfeatures") << int(Position::Middle);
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
            // A failed cell's row ends with the end of what the program printed, and says
            // whether it had ended on its own.
            if (!result.startsWith(QLatin1String("ok")) && program) {
                if (program->state() != QProcess::Running)
                    result += QStringLiteral(" (the program had ended: %1, exit code %2)")
                                  .arg(program->exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                                     : QStringLiteral("exited"))
                                  .arg(program->exitCode());
                result += QLatin1Char('\n') + QString::fromLocal8Bit(program->readAllStandardError()).right(3000);
            }
            // The next cell starts with a keyboard that is plugged in and answers.
            if (program && program->state() == QProcess::Running) {
                vkbctl(QStringLiteral("fault off"));
                vkbctl(QStringLiteral("plug"));
                vkbctl(QStringLiteral("stall off"));
                vkbctl(QStringLiteral("stall features off"));
            } else {
                QFile::remove(control.filePath(QStringLiteral("state")));
                gameModeOn = false;
                keyboardLighting.clear(); // the keyboard starts from its factory state
            }
            // What a failed cell found is not expected of the keyboard in the next ones.
            if (!result.startsWith(QLatin1String("ok")))
                keyboardLighting.clear();
            table << QStringLiteral("%1 | %2 | %3 | %4").arg(QLatin1String(nameOf(e)), -40).arg(fault, -13).arg(report, -14).arg(result);
        });

        if (!program || program->state() != QProcess::Running)
            QVERIFY(start());
        // The exchange once without a fault tells how many reports it has.
        if (!reportsOf.contains(e)) {
            reportsOf.insert(e, measure(e));
            QVERIFY2(reportsOf[e] > 0, nameOf(e));
            // A click beside the context menu would switch to the row below instead.
            if (e == Exchange::ProfileReset)
                QCOMPARE(status(QStringLiteral("profile")).toInt(), lastShownRow);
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

        QVERIFY(run(e, fault + QLatin1Char(' ') + QString::number(nth)));
        result = QStringLiteral("fault not reached");
        QTRY_COMPARE_WITH_TIMEOUT(status(QStringLiteral("fault")), QStringLiteral("fired"), kPatienceMs);

        // The window answers while the fault lasts.
        result = QStringLiteral("window silent");
        const int answerLimitMs = fault == QLatin1String("stallfeatures") ? kAnswerLimitStalledFeaturesMs : kAnswerLimitMs;
        const int answeredMs = pinger.roundTrip(window.toUInt(), answerLimitMs);
        QVERIFY2(answeredMs >= 0, qPrintable(QStringLiteral("no answer within %1 ms").arg(answerLimitMs)));
        result = QStringLiteral("program ended");
        QCOMPARE(program->state(), QProcess::Running);

        // The keyboard comes back; the exchange ends one way or the other.
        if (fault == QLatin1String("unplug"))
            QVERIFY(vkbctl(QStringLiteral("plug")).startsWith(QLatin1String("ok")));
        if (fault == QLatin1String("stall"))
            QVERIFY(vkbctl(QStringLiteral("stall off")).startsWith(QLatin1String("ok")));
        if (fault == QLatin1String("stallfeatures"))
            QVERIFY(vkbctl(QStringLiteral("stall features off")).startsWith(QLatin1String("ok")));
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
                    || (key == QLatin1String("color/ledType") && records.contains(now))
                    || (key == kUnsentKey && isUnsentMark(now));
                QVERIFY2(kept || isNew, qPrintable(QStringLiteral("%1 %2: '%3' was '%4'").arg(file.key(), key, now, was.value(key))));
            }
        }

        // What the keyboard missed reaches it: no profile stays marked, and the keyboard's
        // lighting is what its profile's file records. Before the listener's check, since
        // a marked profile keeps its file whatever the keyboard reports.
        result = QStringLiteral("keyboard and files disagree");
        QString disagree;
        QTRY_VERIFY2_WITH_TIMEOUT((disagree = disagreement()).isEmpty(), qPrintable(disagree), kCaughtUpLimitMs);
        noteKeyboardLighting();

        // Back on the wire: the listener hears the keyboard again and keeps what it says.
        result = QStringLiteral("listener gone");
        QTRY_VERIFY_WITH_TIMEOUT(status(QStringLiteral("handles")).toInt() >= 1, kPatienceMs);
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
            kPatienceMs);
        noteKeyboardLighting();
        result = QStringLiteral("ok, answered in %1 ms").arg(answeredMs);
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"
