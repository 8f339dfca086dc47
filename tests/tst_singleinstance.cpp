// One utility per user: a second start brings the first to the front and leaves.

#include "singleinstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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

    // Run as root in a folder a user owns, the lock is the user's: left behind by a copy
    // that was killed, it is one the user's next start can take over.
    void asRootTheLockIsTheFolderOwners()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file away");
        constexpr uid_t user = 65534;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), user, user), 0);
        const QString lock = folder.filePath(QStringLiteral(".instance.lock"));
        SingleInstance first(uniqueName(), lock);
        QVERIFY(first.claim());
        struct stat made {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &made), 0);
        QCOMPARE(made.st_uid, user);
        QCOMPARE(made.st_gid, gid_t(user));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
