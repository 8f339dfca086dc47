// The listener on the notification interface, against the virtual keyboard: lighting
// reports passed on, removal noticed once, and one listener at a time.

#include "hid_thread.h"
#include "linkfixture.h"
#include "patience.h"
#include "virtualkeyboard.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

namespace {
QVariantList ints(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}
// The reports the listener passed on, received on the listener's thread as they are
// emitted. A queued call would bring them over through Qt's event queue, whose lock the
// thread sanitizer cannot see; this mutex it can. The application's queued path to the
// GUI thread is driven by the window's tests.
class Received
{
public:
    explicit Received(Hid_Thread *link)
        : link(link)
    {
        connection = QObject::connect(link, &Hid_Thread::keyboardLightingChanged,
                                      [this](const QVariantList &ledType) {
                                          const std::lock_guard lock(mutex);
                                          lists.append(ledType);
                                      });
    }
    // No report may arrive while this object goes away.
    ~Received()
    {
        link->stopListener();
        QObject::disconnect(connection);
    }
    int count() const
    {
        const std::lock_guard lock(mutex);
        return int(lists.size());
    }
    QVariantList at(int i) const
    {
        const std::lock_guard lock(mutex);
        return lists.value(i);
    }

private:
    Hid_Thread *link;
    QMetaObject::Connection connection;
    mutable std::mutex mutex;
    QList<QVariantList> lists;
};
} // namespace

class ListenerTest : public QObject
{
    Q_OBJECT

    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    std::unique_ptr<Hid_Thread> link;

    // The listener has its handle open on the notification interface.
    bool listening() const { return keyboard.openHandleCount() == 1; }

private slots:
    void init()
    {
        keyboard.reset();
        link = std::make_unique<Hid_Thread>();
        link->setDeviceList({virtualKeyboardEntry()});
    }

    void cleanup() { link.reset(); }

    void reportsArePassedOn_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QVariantList>("ledType");
        QTest::newRow("12 bytes") << QByteArray::fromHex("00880000010203040506070F")
                                  << ints({1, 2, 3, 4, 5, 6, 7});
        QTest::newRow("longer: its first 12 bytes") << QByteArray::fromHex("FFFFFFFF0A0B0C0D0E0FF0FFEEEE")
                                                    << ints({10, 11, 12, 13, 14, 15, 240});
        QTest::newRow("shorter: ignored") << QByteArray::fromHex("0088000001020304050607")
                                          << QVariantList();
    }

    void reportsArePassedOn()
    {
        QFETCH(QByteArray, report);
        QFETCH(QVariantList, ledType);
        Received reported(link.get());
        link->swichCurDevice(0);
        QTRY_VERIFY(listening());

        QCOMPARE(keyboard.sendNotification(vkb::Bytes(report.begin(), report.end())), 1);
        // A sentinel behind it on the same handle: once it is passed on, the report before
        // it has been handled.
        QCOMPARE(keyboard.changeLightingOnKeyboard({9, 9, 9, 9, 9, 9, 9}), 1);
        QTRY_VERIFY(reported.count() > 0 && reported.at(reported.count() - 1) == ints({9, 9, 9, 9, 9, 9, 9}));
        if (ledType.isEmpty()) {
            QCOMPARE(reported.count(), 1);
            return;
        }
        QCOMPARE(reported.count(), 2);
        QCOMPARE(reported.at(0), ledType);
    }

    void notificationsBetweenReadsAreNotLost()
    {
        Received reported(link.get());
        link->swichCurDevice(0);
        QTRY_VERIFY(listening());
        // Three reports at once: the later ones wait on the open handle while the listener
        // handles the first, and none is lost by closing it.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(keyboard.changeLightingOnKeyboard({uint8_t(i), 2, 3, 4, 5, 6, 7}), 1);
        QTRY_COMPARE(reported.count(), 3);
        QCOMPARE(reported.at(2), ints({2, 2, 3, 4, 5, 6, 7}));
        QTest::qWait(600); // across the end of a 500 ms read
        QCOMPARE(keyboard.changeLightingOnKeyboard({7, 2, 3, 4, 5, 6, 7}), 1);
        QTRY_COMPARE(reported.count(), 4);
    }

    void removalIsNoticedOnceAndTheNextPassListensAgain()
    {
        MessageLog log;
        Received reported(link.get());
        link->swichCurDevice(0);
        QTRY_VERIFY(listening());

        keyboard.unplug();
        QTRY_COMPARE(log.messages(), QStringList{"Device removed"});
        QTRY_VERIFY(!link->isListening()); // it ended by itself: nothing more can come
        QCOMPARE(log.messages(), QStringList{"Device removed"});
        QVERIFY(link->devices().at(0).path2.isEmpty());
        QCOMPARE(keyboard.openHandleCount(), 0);

        keyboard.plugIn(); // then a discovery pass
        link->stopListener();
        link->setDeviceList({virtualKeyboardEntry()});
        link->swichCurDevice(link->deviceId());
        QTRY_VERIFY(listening());
        QCOMPARE(keyboard.changeLightingOnKeyboard({9, 2, 3, 4, 5, 6, 7}), 1);
        QTRY_COMPARE(reported.count(), 1);
    }

    void oneListenerAtATime()
    {
        Received reported(link.get());
        link->swichCurDevice(0);
        QTRY_VERIFY(listening());
        link->swichCurDevice(0); // stops and waits for the first before starting again
        QVERIFY(keyboard.openHandleCount() <= 1);
        QTRY_VERIFY(listening());
        QCOMPARE(keyboard.changeLightingOnKeyboard({1, 2, 3, 4, 5, 6, 7}), 1);
        QTRY_COMPARE(reported.count(), 1);
        // A second change as a sentinel: a second listener would have passed on the first
        // one twice before it.
        QCOMPARE(keyboard.changeLightingOnKeyboard({2, 2, 3, 4, 5, 6, 7}), 1);
        QTRY_COMPARE(reported.count(), 2);
        QCOMPARE(reported.at(1), ints({2, 2, 3, 4, 5, 6, 7}));
    }

    void withoutNotificationInterfaceNothingRuns()
    {
        DeviceEntry entry = virtualKeyboardEntry();
        entry.path2.clear();
        link->setDeviceList({entry});
        link->swichCurDevice(0);
        QTRY_VERIFY(!link->isListening());
        QCOMPARE(keyboard.openHandleCount(), 0);
        QCOMPARE(keyboard.changeLightingOnKeyboard({1, 2, 3, 4, 5, 6, 7}), 0);
    }

    // Qt paints scaled pictures on its global pool and waits for them on the GUI thread;
    // on a machine with one CPU that pool has one thread. With the pool cut down so, a
    // write still goes out while the listener runs, and the pool still runs other work.
    void nothingOfTheLinkTakesQtsGlobalPool()
    {
        QThreadPool *global = QThreadPool::globalInstance();
        const int threads = global->maxThreadCount();
        const auto restore = qScopeGuard([=] { global->setMaxThreadCount(threads); });
        global->setMaxThreadCount(1);

        link->swichCurDevice(0);
        QTRY_VERIFY(listening());
        link->hid_04H_SetButtonSensitivity(7);
        QTRY_COMPARE_WITH_TIMEOUT(int(keyboard.sensitivity()), 7, kPatienceMs);
        std::atomic<bool> painted{false};
        global->start([&painted] { painted = true; });
        QTRY_VERIFY_WITH_TIMEOUT(painted.load(), kPatienceMs);
        QVERIFY(global->waitForDone(kPatienceMs));
        QVERIFY(listening());
    }

    void destructionStopsTheListener()
    {
        link->swichCurDevice(0);
        QTRY_VERIFY(listening());
        QElapsedTimer stopping;
        stopping.start();
        link.reset();
        QCOMPARE(keyboard.openHandleCount(), 0);
        // The stop is seen at the end of the running 500 ms read (generous slack for CI).
        QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
    }
};

QTEST_GUILESS_MAIN(ListenerTest)
#include "tst_listener.moc"
