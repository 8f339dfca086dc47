// Whether each profile's file reaches the keyboard, after what a user does: apply a value,
// load or reset the shown profile, pick another profile, unplug and plug in the keyboard,
// close and start the program again; with the keyboard there, away, or switched to another
// profile on its own keys. A profile whose file the keyboard has not received is marked in
// the configuration, and is sent whole once it is the keyboard's profile and it answers.
// Each row starts from the window showing P1 on a keyboard that is on P1, in a private copy
// of the run-time folder.

#include "hex.h"
#include "hid_thread.h"
#include "linkfixture.h"
#include "myqquickview.h"
#include "patience.h"
#include "viewfixture.h"

#include <QSettings>
#include <QtTest>

namespace {
constexpr int kSlots = 3;
const QByteArray kHardware = "[common]\nkbLayoutType=0\nmaxMacro=17\nmaxProfile=3\n";

// PulledOut: unplugged in the middle of what the action sends.
enum class Keyboard { Present, Absent, Switched, PulledOut };
// ResetThenPick: P3 is clicked in the window while the reset P1 is on its way to the
// keyboard. Look: the window is on screen after the start, and the keyboard is switched
// meanwhile.
enum class Action { Apply, Load, Reset, ResetThenPick, Switch, Replug, Restart, Look };

// The lighting record applied on the colour page.
constexpr std::array<uint8_t, 7> kApplied{7, 33, 3, 1, 5, 0xE1, 0x20};
// The slot a Switch picks, and the one a Switched keyboard is on.
constexpr int kPicked = 2;
constexpr int kKeyboardsOwn = 1;
// The report at which a whole profile is pulled out: after the profile read (2 reports) and
// the two halves of the key matrix (3 each), the first data report of the combination keys.
constexpr int kPulledOutAt = 10;

// The lighting record and the key matrix a profile holds, as the keyboard keeps them.
struct Held {
    QByteArray lighting;
    QByteArray keys;
};

// Slot files that differ from each other, from the factory profile and from the loaded file.
QByteArray slotFile(int slot)
{
    return QStringLiteral("[color]\nledType=%1, 50, 1, 2, 1, 224, 60\n"
                          "color=252, 0, 0, 0, 252, 0, 0, 0, 252, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48\n"
                          "[keydefine0]\n0=41, 0\n%2=%3, 0\n")
        .arg(3 + slot)
        .arg(10 + slot)
        .arg(4 + slot)
        .toUtf8();
}
const QByteArray kChosen = "[color]\nledType=9, 20, 4, 1, 2, 224, 60\n[keydefine0]\n0=57, 0\n5=4, 0\n7=30, 2\n";

// What a keyboard profile held before its file changed: nothing of any file.
vkb::ProfileMemory olderMemory()
{
    vkb::ProfileMemory memory = vkb::VirtualKeyboard::factoryProfile();
    memory.lighting = {0x0B, 9, 9, 1, 1, 0, 0};
    memory.keyMatrix[0] = 0x29;
    memory.keyMatrix[2 * 40] = 0x55;
    return memory;
}

Held heldOnKeyboard(int slot)
{
    const vkb::ProfileMemory memory = vkb::VirtualKeyboard::instance().profile(slot);
    const vkb::Lighting &l = memory.lighting;
    const char record[] = {char(l.type), char(l.brightness), char(l.speed), char(l.direction),
                           char(l.color), char(l.bl0), char(l.bl1)};
    return {QByteArray(record, sizeof record),
            QByteArray(reinterpret_cast<const char *>(memory.keyMatrix.data()), int(memory.keyMatrix.size()))};
}

QString marksOf(const myQQuickView &view)
{
    QStringList marked;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (view.isUnsent(slot))
            marked << QString::number(slot + 1);
    }
    return marked.join(QLatin1Char(' '));
}
} // namespace

Q_DECLARE_METATYPE(Keyboard)
Q_DECLARE_METATYPE(Action)

class ProfileSyncTest : public QObject
{
    Q_OBJECT

    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    std::unique_ptr<ViewFixture> fixture;
    int readings = 0;

    QString slotPath(int slot) const
    {
        return fixture->runtime.filePath(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1));
    }

    // Read from a copy under a name never read before: the settings class caches a file by
    // its name, and these files are replaced while the process runs.
    QVariant valueInFile(const QString &path, const QString &key)
    {
        const QString copy = fixture->runtime.filePath(QStringLiteral("reading%1.ini").arg(++readings));
        if (!QFile::copy(path, copy))
            return {};
        return QSettings(copy, QSettings::IniFormat).value(key);
    }

    Held heldInFile(const QString &path)
    {
        const QString copy = fixture->runtime.filePath(QStringLiteral("reading%1.ini").arg(++readings));
        Held held{{}, QByteArray(256, 0)};
        if (!QFile::copy(path, copy))
            return held;
        const QSettings file(copy, QSettings::IniFormat);
        for (const QString &value : file.value(QStringLiteral("color/ledType")).toStringList())
            held.lighting.append(char(value.toInt()));
        for (int k = 0; k < 128; ++k) {
            const QStringList pair = file.value(QStringLiteral("keydefine0/%1").arg(k)).toStringList();
            if (pair.size() == 2) {
                held.keys[2 * k] = char(pair.at(0).toInt());
                held.keys[2 * k + 1] = char(pair.at(1).toInt());
            }
        }
        return held;
    }

    QString marksInFile()
    {
        return valueInFile(fixture->runtime.filePath(QStringLiteral("modules/setting/apConfig.bin")),
                           QStringLiteral("keyboard/unsentProfiles"))
            .toString();
    }

    // Until the view has taken every outcome and the exchanges they start have ended: the
    // outcomes come back queued, and some of them start a send.
    bool settle()
    {
        int quietPasses = 0;
        for (int pass = 0; pass < 1000 && quietPasses < 3; ++pass) {
            fixture->hid.finishExchanges();
            const uint64_t crossed = keyboard.reportCount();
            QCoreApplication::processEvents();
            fixture->hid.finishExchanges();
            quietPasses = keyboard.reportCount() == crossed ? quietPasses + 1 : 0;
        }
        return quietPasses >= 3;
    }

    // The keyboard plugged in again, and the discovery pass that follows.
    void plugInAndDiscover(myQQuickView &view)
    {
        keyboard.plugIn();
        fixture->hid.setDeviceList({virtualKeyboardEntry()});
        fixture->hid.swichCurDevice(0);
        view.syncFW();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ViewFixture>();
        QVERIFY(fixture->isValid());
        readings = 0;
    }

    void cleanup() { fixture.reset(); }

    // marked: the profiles marked when the row starts (their keyboard memory is older than
    // their file; the others hold their file). marksAway: the marks while the keyboard is
    // away, before it is plugged in again (rows with an absent keyboard only). onKeyboard,
    // one letter per profile: f = it holds its file, b = it holds what it held before.
    void profileFilesReachTheKeyboard_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<Keyboard>("keyboardIs");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("marksAway");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("onKeyboard");

        using K = Keyboard;
        using A = Action;
        QTest::newRow("apply, in step, present: the value is on P1")
            << "" << K::Present << A::Apply << "" << 0 << "" << "fff";
        QTest::newRow("apply, in step, away then back: P1 is sent on discovery")
            << "" << K::Absent << A::Apply << "1" << 0 << "" << "fff";
        QTest::newRow("apply, P1 marked, away then back: both changes reach P1")
            << "1" << K::Absent << A::Apply << "1" << 0 << "" << "fff";
        QTest::newRow("apply, in step, keyboard switched to P2: P1 keeps it for later")
            << "" << K::Switched << A::Apply << "" << 1 << "1" << "bff";

        QTest::newRow("load, in step, present: the file is on P1")
            << "" << K::Present << A::Load << "" << 0 << "" << "fff";
        QTest::newRow("load, in step, away then back")
            << "" << K::Absent << A::Load << "1" << 0 << "" << "fff";
        QTest::newRow("load, in step, pulled out while P1 is sent, then back")
            << "" << K::PulledOut << A::Load << "1" << 0 << "" << "fff";
        QTest::newRow("load, in step, keyboard switched to P2: P2 gets nothing")
            << "" << K::Switched << A::Load << "" << 1 << "1" << "bff";

        QTest::newRow("reset, in step, present: the factory profile is on P1")
            << "" << K::Present << A::Reset << "" << 0 << "" << "fff";
        QTest::newRow("reset, P1 marked, away then back")
            << "1" << K::Absent << A::Reset << "1" << 0 << "" << "fff";
        QTest::newRow("reset, in step, keyboard switched to P2")
            << "" << K::Switched << A::Reset << "" << 1 << "1" << "bff";
        QTest::newRow("reset, in step, present, P3 clicked while P1 is sent: P1 whole, then P3")
            << "" << K::Present << A::ResetThenPick << "" << 2 << "" << "fff";

        QTest::newRow("switch to marked P3, present: P3 is sent")
            << "3" << K::Present << A::Switch << "" << 2 << "" << "fff";
        QTest::newRow("switch to marked P3, keyboard switched to P2: the window's choice wins")
            << "3" << K::Switched << A::Switch << "" << 2 << "" << "fff";
        QTest::newRow("switch to marked P3, away then back: the keyboard's profile wins")
            << "3" << K::Absent << A::Switch << "3" << 0 << "3" << "ffb";

        QTest::newRow("replug, P1 marked, back on P1: P1 is sent")
            << "1" << K::Present << A::Replug << "" << 0 << "" << "fff";
        QTest::newRow("replug, P2 marked, back on P2: the window follows and P2 is sent")
            << "2" << K::Switched << A::Replug << "" << 1 << "" << "fff";
        QTest::newRow("replug, P1 marked, back on P2: P1 waits")
            << "1" << K::Switched << A::Replug << "" << 1 << "1" << "bff";

        QTest::newRow("restart, P1 marked, present: P1 is sent at start")
            << "1" << K::Present << A::Restart << "" << 0 << "" << "fff";
        QTest::newRow("restart, P1 marked, away then back: the mark outlives the program")
            << "1" << K::Absent << A::Restart << "1" << 0 << "" << "fff";
        QTest::newRow("restart, P1 marked, keyboard switched to P2: P1 waits")
            << "1" << K::Switched << A::Restart << "" << 1 << "1" << "bff";

        QTest::newRow("window shown, P2 marked, keyboard switched to P2: the window follows and P2 is sent")
            << "2" << K::Switched << A::Look << "" << 1 << "" << "fff";
    }

    void profileFilesReachTheKeyboard()
    {
        QFETCH(QString, marked);
        QFETCH(Keyboard, keyboardIs);
        QFETCH(Action, action);
        QFETCH(QString, marksAway);
        QFETCH(int, shown);
        QFETCH(QString, marks);
        QFETCH(QString, onKeyboard);
        RuntimeFolder &runtime = fixture->runtime;

        for (int slot = 0; slot < kSlots; ++slot)
            QVERIFY(runtime.write(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1), slotFile(slot)));
        QVERIFY(runtime.write(QStringLiteral("chosen.pf"), kChosen));
        if (!marked.isEmpty()) {
            QFile config(runtime.filePath(QStringLiteral("modules/setting/apConfig.bin")));
            QVERIFY(config.open(QIODevice::Append));
            config.write("\n[keyboard]\nunsentProfiles=" + marked.toUtf8() + "\n");
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            vkb::ProfileMemory memory = olderMemory();
            if (!marked.split(QLatin1Char(' ')).contains(QString::number(slot + 1))) {
                const Held held = heldInFile(slotPath(slot));
                QCOMPARE(held.lighting.size(), 7);
                memory.lighting = {uint8_t(held.lighting[0]), uint8_t(held.lighting[1]), uint8_t(held.lighting[2]),
                                   uint8_t(held.lighting[3]), uint8_t(held.lighting[4]), uint8_t(held.lighting[5]),
                                   uint8_t(held.lighting[6])};
                std::copy(held.keys.cbegin(), held.keys.cend(), memory.keyMatrix.begin());
            }
            keyboard.setProfile(slot, memory);
        }
        std::array<Held, kSlots> before;
        for (int slot = 0; slot < kSlots; ++slot)
            before[size_t(slot)] = heldOnKeyboard(slot);

        auto view = fixture->makeView(kHardware);
        QVERIFY(view);
        QCOMPARE(marksOf(*view), marked);
        DialogAnswers answers(action == Action::Load
                                  ? std::deque<DialogAnswers::Answer>{DialogAnswers::choose(
                                        runtime.filePath(QStringLiteral("chosen.pf")))}
                                  : std::deque<DialogAnswers::Answer>{});

        if (keyboardIs == Keyboard::Absent)
            keyboard.unplug();
        if (keyboardIs == Keyboard::PulledOut)
            keyboard.armFault(vkb::Fault::Unplug, kPulledOutAt);
        const bool switchedInAction = action == Action::Replug || action == Action::Restart || action == Action::Look;
        if (keyboardIs == Keyboard::Switched && !switchedInAction)
            keyboard.setActiveProfile(kKeyboardsOwn);

        switch (action) {
        case Action::Apply:
            view->ui_08H_SetLEDType(kApplied[0], kApplied[1], kApplied[2], kApplied[3], kApplied[4], kApplied[5],
                                    kApplied[6]);
            break;
        case Action::Load:
            view->loadProfile(view->currentProfileIndex());
            break;
        case Action::Reset:
            view->resetProfile(view->currentProfileIndex());
            break;
        case Action::ResetThenPick: {
            // A click waiting while the reset P1 is sent: it is not handled in the middle of
            // the reset (it would land between two parts of P1), and its switch goes out
            // after all of P1.
            bool resetting = true;
            bool handledDuringReset = false;
            QTimer::singleShot(0, view.get(), [&view, &resetting, &handledDuringReset] {
                handledDuringReset = resetting;
                view->ui_21H_SetCurrentProfile(kPicked);
            });
            keyboard.clearReports();
            view->resetProfile(view->currentProfileIndex());
            resetting = false;
            QVERIFY(!handledDuringReset);
            QTRY_COMPARE(int(view->currentProfileIndex()), kPicked);
            fixture->hid.finishExchanges();
            const QStringList codes = commandCodes();
            const qsizetype switched = codes.lastIndexOf(QStringLiteral("21"));
            QVERIFY2(switched > 0 && codes.mid(0, switched).contains(QStringLiteral("0C")), qPrintable(codes.join(' ')));
            for (const QString &code : codes.mid(switched))
                QVERIFY2(QStringList({"0C", "0D", "08", "30", "12", "10"}).indexOf(code) < 0, qPrintable(codes.join(' ')));
            break;
        }
        case Action::Switch:
            view->ui_21H_SetCurrentProfile(kPicked);
            break;
        case Action::Replug:
            keyboard.unplug();
            if (keyboardIs == Keyboard::Switched)
                keyboard.setActiveProfile(kKeyboardsOwn);
            plugInAndDiscover(*view);
            break;
        case Action::Restart:
            QVERIFY(settle());
            view.reset();
            if (keyboardIs == Keyboard::Switched)
                keyboard.setActiveProfile(kKeyboardsOwn);
            view = fixture->makeView(kHardware);
            QVERIFY(view);
            view->syncFW();
            break;
        case Action::Look:
            view->syncFW();
            QVERIFY(settle());
            if (keyboardIs == Keyboard::Switched)
                keyboard.setActiveProfile(kKeyboardsOwn);
            view->container()->show();
            // Looked at every second while the window is visible.
            QTRY_COMPARE(int(view->currentProfileIndex()), shown);
            QTRY_COMPARE(marksOf(*view), marks);
            break;
        }
        QVERIFY(settle());

        if (keyboardIs == Keyboard::Absent || keyboardIs == Keyboard::PulledOut) {
            QVERIFY(keyboardIs != Keyboard::PulledOut || keyboard.faultFired());
            QCOMPARE(marksOf(*view), marksAway);
            QCOMPARE(marksInFile(), marksAway);
            plugInAndDiscover(*view);
            QVERIFY(settle());
        }

        QCOMPARE(int(view->currentProfileIndex()), shown);
        QCOMPARE(marksOf(*view), marks);
        QCOMPARE(marksInFile(), marks);
        // P1's file holds what was done to it, whichever profile the keyboard was on.
        const Held inP1 = heldInFile(slotPath(0));
        if (action == Action::Apply)
            QCOMPARE(hex(inP1.lighting), hex(kApplied.data(), int(kApplied.size())));
        if (action == Action::Load)
            QCOMPARE(hex(inP1.keys), hex(heldInFile(runtime.filePath(QStringLiteral("chosen.pf"))).keys));
        if (action == Action::Reset || action == Action::ResetThenPick)
            QCOMPARE(hex(inP1.keys), hex(heldInFile(runtime.filePath(QStringLiteral("modules/setting/pD.bin"))).keys));

        for (int slot = 0; slot < kSlots; ++slot) {
            const Held expected = onKeyboard.at(slot) == QLatin1Char('f') ? heldInFile(slotPath(slot))
                                                                          : before[size_t(slot)];
            const Held held = heldOnKeyboard(slot);
            const QString profile = QStringLiteral("P%1 ").arg(slot + 1);
            QCOMPARE(profile + hex(held.lighting), profile + hex(expected.lighting));
            QCOMPARE(profile + hex(held.keys), profile + hex(expected.keys));
        }
        QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
    }
};

QTEST_MAIN(ProfileSyncTest)
#include "tst_profilesync.moc"
