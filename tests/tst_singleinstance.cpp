// One utility per user: a second start brings the first to the front and leaves.

#include "patience.h"
#include "privatefolder.h"
#include "singleinstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherUser = 65534;

// A process of another user at the end of a local socket, made with plain system calls
// in a forked child. As a server it listens at `path` and reports how many bytes the one
// connection it takes brought; as a client it connects to `path`, says "raise" and
// reports 1 once the other end has closed the connection.
class OtherUsersSocket
{
public:
    enum Role { Server, Client };

    OtherUsersSocket(Role role, const QString &path)
    {
        if (::pipe(report) != 0 || ::pipe(ready) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        child = ::fork();
        if (child == 0)
            ::_exit(run(role, name.constData()));
        char ok = 0;
        started = child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
    }
    ~OtherUsersSocket()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        for (int fd : {report[0], report[1], ready[0], ready[1]})
            ::close(fd);
    }
    bool isStarted() const { return started; }

    // What the child reported, -1 while it has not (waiting up to `timeoutMs` for it).
    int reported(int timeoutMs)
    {
        pollfd wait{report[0], POLLIN, 0};
        if (childSaid == -1 && ::poll(&wait, 1, timeoutMs) == 1
            && ::read(report[0], &childSaid, sizeof childSaid) != sizeof childSaid)
            childSaid = -1;
        return childSaid;
    }

private:
    int run(Role role, const char *path)
    {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            return 1;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        char ok = 1;
        char buffer[64];
        int value = 0;
        if (role == Server) {
            if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
                return 1;
            if (::write(ready[1], &ok, 1) != 1)
                return 1;
            const int connection = ::accept(fd, nullptr, nullptr);
            pollfd wait{connection, POLLIN, 0};
            while (::poll(&wait, 1, 2000) == 1) {
                const ssize_t got = ::read(connection, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                value += int(got);
            }
        } else {
            if (::write(ready[1], &ok, 1) != 1)
                return 1;
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                value = -errno;
                return ::write(report[1], &value, sizeof value) == sizeof value ? 0 : 1;
            }
            if (::write(fd, "raise\n", 6) != 6)
                return 1;
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            value = 1;
        }
        return ::write(report[1], &value, sizeof value) == sizeof value ? 0 : 1;
    }

    int report[2] = {-1, -1};
    int ready[2] = {-1, -1};
    pid_t child = -1;
    bool started = false;
    int childSaid = -1;
};

// A folder every user may enter and write, as the shared temporary folder is.
bool openToAll(const QTemporaryDir &folder)
{
    return folder.isValid() && ::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0;
}
} // namespace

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
        QVERIFY(raised.wait(kPatienceMs));
        QCOMPARE(raised.count(), 1);
    }

    // A later copy started in the tray leaves the first as it is: it is not asked to come
    // to the front (the next ordinary start's request is the only one the first gets).
    void aStartInTheTrayDoesNotRaiseTheFirst()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        SingleInstance inTheTray(name);
        QVERIFY(!inTheTray.claim(false));
        QVERIFY(!inTheTray.reachedFirst());
        SingleInstance ordinary(name);
        QVERIFY(!ordinary.claim());
        QVERIFY(ordinary.reachedFirst());
        QVERIFY(raised.wait(kPatienceMs));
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
        QVERIFY(raised.wait(kPatienceMs));
    }

    // A socket another user put where the first copy's would be is never told anything:
    // the later copy does not reach it and says so.
    void aSocketOfAnotherUserIsNeverAsked()
    {
        if (::geteuid() != 0)
            QSKIP("only root can act as another user");
        QTemporaryDir shared;
        QVERIFY(openToAll(shared));
        const QString name = uniqueName();
        OtherUsersSocket planted(OtherUsersSocket::Server, shared.filePath(name));
        QVERIFY(planted.isStarted());
        QLockFile firstCopy(shared.filePath(QStringLiteral("first.lock")));
        QVERIFY(firstCopy.tryLock(0));

        SingleInstance later(name, shared.filePath(QStringLiteral("first.lock")), shared.path());
        QVERIFY(!later.claim());
        QVERIFY(!later.reachedFirst());
        QCOMPARE(planted.reported(5000), 0); // it was connected to and told nothing
    }

    // A connection of another user is closed unheard, and the user's own still raises.
    void aConnectionOfAnotherUserIsNotListenedTo()
    {
        if (::geteuid() != 0)
            QSKIP("only root can act as another user");
        QTemporaryDir shared;
        QVERIFY(openToAll(shared));
        const QString name = uniqueName();
        SingleInstance first(name, shared.filePath(QStringLiteral("first.lock")), shared.path());
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QVERIFY(::chmod(QFile::encodeName(first.channel()).constData(), 0777) == 0); // anyone may connect

        OtherUsersSocket other(OtherUsersSocket::Client, first.channel());
        QVERIFY(other.isStarted());
        QTRY_VERIFY_WITH_TIMEOUT(other.reported(0) != -1, kPatienceMs);
        QCOMPARE(other.reported(0), 1);
        QCOMPARE(raised.count(), 0);

        SingleInstance own(name, shared.filePath(QStringLiteral("first.lock")), shared.path());
        QVERIFY(!own.claim());
        QVERIFY(own.reachedFirst());
        QVERIFY(raised.wait(kPatienceMs));
    }

    // The private folder is the user's alone: one another user made first is not used.
    void aPrivateFolderMadeByAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder away");
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString own = temp.filePath(QStringLiteral("valdrin-qn9-%1").arg(::geteuid()));
        QCOMPARE(privateRuntimeFolder(), own);
        QVERIFY(isPrivateFolder(own));
        QVERIFY(QDir(own).removeRecursively());
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chown(QFile::encodeName(own).constData(), kOtherUser, kOtherUser), 0);
        const QString refused = privateRuntimeFolder();
        qputenv("TMPDIR", savedTemp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QVERIFY(refused.isEmpty());
    }

    // Run as root in a folder a user owns, the lock is the user's: left behind by a copy
    // that was killed, it is one the user's next start can take over.
    void asRootTheLockIsTheFolderOwners()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file away");
        constexpr uid_t user = kOtherUser;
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
