// The evdev source fed input_event records through a pipe of the test's own, with the
// hooks delivering what it reads.

#include "evdevinputsource.h"
#include "inputhooks.h"
#include "patience.h"

#include <QCursor>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/input.h>
#include <unistd.h>

#include <memory>

namespace {
struct Report
{
    int code; // usage or button code
    bool isDown;
    bool operator==(const Report &) const = default;
};
using Reports = QList<Report>;

struct Record
{
    quint16 type;
    quint16 code;
    qint32 value;
};
using Records = QList<Record>;

void recordKey(quint8 usage, bool isDown, void *context)
{
    static_cast<Reports *>(context)->append({usage, isDown});
}

QPoint buttonPosition;

void recordButton(quint32 buttonCode, bool isDown, qint32 x, qint32 y, void *context)
{
    buttonPosition = {x, y};
    static_cast<Reports *>(context)->append({int(buttonCode), isDown});
}

Record key(quint16 code, qint32 value)
{
    return {EV_KEY, code, value};
}

constexpr Record kReport{EV_SYN, SYN_REPORT, 0};
constexpr Record kDropped{EV_SYN, SYN_DROPPED, 0};

// Found by argument-dependent lookup, so a failed comparison shows the values.
char *toString(const Report &r)
{
    return QTest::toString(QStringLiteral("(0x%1, %2)").arg(r.code, 2, 16, QLatin1Char('0')).arg(r.isDown));
}
} // namespace

class EvdevSourceTest : public QObject
{
    Q_OBJECT

    Reports reports;
    // -1 means no write end is open: cleanup closes only a value of 0 or more, and
    // closedDeviceIsDropped resets it after its own close so the end is not closed twice.
    int writeEnd = -1;
    // The test owns the source, so cleanup deletes it; the pointer turns null if the object is
    // destroyed elsewhere, and deleting a null pointer does nothing.
    QPointer<EvdevInputSource> source;
    std::unique_ptr<InputHooks> hooks;

    // The hooks with a source of the kind reading the pipe; the other hook has none.
    void start(InputKind kind)
    {
        int ends[2];
        // The read end stands in for a device node and the source watches it; feed writes records
        // into the other end.
        QCOMPARE(pipe(ends), 0);
        writeEnd = ends[1];
        // The hooks run this factory while they install, so `source` is set only if they asked for
        // a source of this kind.
        auto fed = [kind, readEnd = ends[0], this]() -> std::unique_ptr<InputSource> {
            auto made = std::make_unique<EvdevInputSource>(kind);
            made->watch(readEnd);
            source = made.get();
            return made;
        };
        InputSourceFactory factory;
        (kind == InputKind::Keys ? factory.keyboard : factory.mouse) = fed;
        // Only the chosen kind has a factory entry, so the other hook is left without a source.
        hooks = std::make_unique<InputHooks>(true, factory);
        // The pipe's source outlives the failed installation; the test owns it.
        QVERIFY(source);
        // Both callbacks append to the one list, so a row's expected list also fixes the order of
        // keys and buttons.
        hooks->setKeyboardCallback(&recordKey, &reports);
        hooks->setMouseCallback(&recordButton, &reports);
    }

    void feed(const Records &records)
    {
        for (const Record &r : records) {
            // The event starts zeroed, so only type, code and value come from the record and the
            // time fields stay zero.
            input_event event{};
            event.type = r.type;
            event.code = r.code;
            event.value = r.value;
            QCOMPARE(write(writeEnd, &event, sizeof event), ssize_t(sizeof event));
        }
    }

private slots:
    void cleanup()
    {
        // The hooks go first, then the source, then the write end, so the next row starts with no
        // pipe and an empty list.
        hooks.reset();
        delete source.data();
        if (writeEnd >= 0)
            close(writeEnd);
        writeEnd = -1;
        reports.clear();
    }

    void keys_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<Reports>("expected");
        // Value 2 is auto-repeat, which is never reported: one press and one release come out of
        // four key records.
        QTest::newRow("press, auto-repeat, release")
            << Records{key(KEY_A, 1), kReport, key(KEY_A, 2), kReport, key(KEY_A, 2), kReport, key(KEY_A, 0), kReport}
            << Reports{{0x04, true}, {0x04, false}};
        QTest::newRow("keypad Enter and Enter")
            << Records{key(KEY_KPENTER, 1), key(KEY_KPENTER, 0), key(KEY_ENTER, 1), key(KEY_ENTER, 0), kReport}
            << Reports{{0x58, true}, {0x58, false}, {0x28, true}, {0x28, false}};
        // Left Alt is reported as usage 0xE2 and SysRq as 0x46, in the order the records came,
        // with no combination handling.
        QTest::newRow("Alt+SysRq")
            << Records{key(KEY_LEFTALT, 1), key(KEY_SYSRQ, 1), key(KEY_SYSRQ, 0), key(KEY_LEFTALT, 0), kReport}
            << Reports{{0xE2, true}, {0x46, true}, {0x46, false}, {0xE2, false}};
        QTest::newRow("right Windows key") << Records{key(KEY_RIGHTMETA, 1), key(KEY_RIGHTMETA, 0), kReport}
                                           << Reports{};
        QTest::newRow("buttons are not keys") << Records{key(BTN_LEFT, 1), key(BTN_LEFT, 0), kReport} << Reports{};
        QTest::newRow("other event types") << Records{{EV_MSC, MSC_SCAN, 0x70004}, {EV_LED, LED_CAPSL, 1}, kReport}
                                           << Reports{};
        // After SYN_DROPPED, the events up to the next SYN_REPORT are discarded, so B's press is
        // lost and C's press and release come through.
        QTest::newRow("overrun skips to the next report")
            << Records{kDropped, key(KEY_B, 1), kReport, key(KEY_C, 1), key(KEY_C, 0), kReport}
            << Reports{{0x06, true}, {0x06, false}};
    }

    void keys()
    {
        QFETCH(Records, records);
        QFETCH(Reports, expected);
        start(InputKind::Keys);
        feed(records);
        // A key known to report comes last, so everything before it has been read.
        feed({key(KEY_Z, 1), key(KEY_Z, 0), kReport});
        // KEY_Z maps to usage 0x1D, so the trailing pair always ends the expected list.
        expected << Report{0x1D, true} << Report{0x1D, false};
        QTRY_COMPARE(reports, expected);
    }

    void buttons_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<Reports>("expected");
        QTest::newRow("left") << Records{key(BTN_LEFT, 1), kReport, key(BTN_LEFT, 0), kReport}
                              << Reports{{0xF0, true}, {0xF0, false}};
        QTest::newRow("right and middle")
            << Records{key(BTN_RIGHT, 1), key(BTN_RIGHT, 0), key(BTN_MIDDLE, 1), key(BTN_MIDDLE, 0), kReport}
            << Reports{{0xF1, true}, {0xF1, false}, {0xF2, true}, {0xF2, false}};
        // Side and extra buttons, relative moves, the wheel and keyboard keys all give no report
        // from a button source.
        QTest::newRow("extra buttons, moves, keys")
            << Records{key(BTN_SIDE, 1), key(BTN_EXTRA, 0), {EV_REL, REL_X, 5}, {EV_REL, REL_WHEEL, 1},
                       key(KEY_A, 1), key(KEY_A, 0), kReport}
            << Reports{};
    }

    void buttons()
    {
        QFETCH(Records, records);
        QFETCH(Reports, expected);
        start(InputKind::Buttons);
        feed(records);
        // A lone middle-button release serves as the marker; it is reported as 0xF2 up even
        // without an earlier press.
        feed({key(BTN_MIDDLE, 0), kReport});
        expected << Report{0xF2, false};
        QTRY_COMPARE(reports, expected);
        // The records carry no position, and the reported position equals the current pointer
        // position.
        QCOMPARE(buttonPosition, QCursor::pos());
    }

    void closedDeviceIsDropped()
    {
        start(InputKind::Keys);
        QCOMPARE(source->deviceCount(), 1);
        // Closing the only write end makes the pipe hit end of file, and the source drops that
        // device, so the count goes from 1 to 0.
        close(writeEnd);
        writeEnd = -1;
        QTRY_COMPARE(source->deviceCount(), 0);
    }

    void folderWithoutDevicesGivesNoSource()
    {
        // An empty regular file named like an event node is not an input device, so neither kind
        // opens a source in this folder.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("event0")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!EvdevInputSource::open(InputKind::Keys, folder.path()));
        QVERIFY(!EvdevInputSource::open(InputKind::Buttons, folder.path()));
    }
};

QTEST_MAIN(EvdevSourceTest)
#include "tst_evdevsource.moc"
