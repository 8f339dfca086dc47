// One utility per user: a second start brings the first to the front and leaves.

#include "singleinstance.h"

#include <QSignalSpy>
#include <QUuid>
#include <QWidget>
#include <QtTest>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    static QString uniqueName()
    {
        return QStringLiteral("valdrin-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }

private slots:
    void secondCopyRaisesTheFirst()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        SingleInstance second(name);
        QVERIFY(!second.claim());
        QVERIFY(raised.wait(2000));
        QCOMPARE(raised.count(), 1);
    }

    void firstCopyEndedFreesTheName()
    {
        const QString name = uniqueName();
        {
            SingleInstance first(name);
            QVERIFY(first.claim());
        }
        SingleInstance next(name);
        QVERIFY(next.claim());
    }

    // A copy whose window has closed may take a while to end; a start meanwhile becomes
    // the first copy instead of being handed to the one going away.
    void closingTheWindowFreesTheNameAtOnce()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.claim());
        QWidget window;
        first.releaseOnClose(&window);
        window.show();
        SingleInstance early(name);
        QVERIFY(!early.claim());

        window.close();
        SingleInstance next(name);
        QVERIFY(next.claim());
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        SingleInstance later(name);
        QVERIFY(!later.claim()); // the new first copy is the one asked to come forward
        QVERIFY(raised.wait(2000));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
