// The program installed in a folder its user cannot write, started by that user on the
// test's display, against the virtual keyboard: what the user changes lands in the
// user's own folder and the installed folder stays as it was.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "displaykey.h"
#include "patience.h"
#include "runtimefolder.h"
#include "xdotool.h"

namespace {
// The user the program runs as: not root, and owner of nothing in the installed folder.
constexpr uid_t kUser = 65534;
// A first start as a user with a fresh home builds that user's caches (fonts, media
// plugins) before the window shows; once it was seen to take longer than 20 s.
constexpr int kWindowTimeoutMs = 60000;

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a tree with what it holds: a change anywhere shows.
QMap<QString, QByteArray> treeState(const QString &root)
{
    QMap<QString, QByteArray> state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        state.insert(path.mid(root.size()), it.fileInfo().isFile() ? QCryptographicHash::hash(read(path), QCryptographicHash::Sha1)
                                                                   : QByteArray("folder"));
    }
    return state;
}

bool ownFolder(const QString &path, uid_t owner, int mode = 0755)
{
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chown(name.constData(), owner, owner) == 0 && ::chmod(name.constData(), mode) == 0;
}
} // namespace

class InstalledCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    QString installed; // holds the executable and modules/, owned by root
    QString hidapi; // the virtual keyboard, readable by the user

    QString path(const QString &relative) const { return base.filePath(relative); }

    // The program started as the user with `dataHome` as its XDG data folder.
    void start(QProcess &program, const QString &dataHome)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), path(QStringLiteral("vkb")));
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (env.contains(QStringLiteral("XAUTHORITY")))
            env.insert(QStringLiteral("XAUTHORITY"), displayKeyIn(path(QStringLiteral("home"))));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QDir::rootPath());
        // setpriv and env hand over the process: its id stays the program's.
        const QString user = QString::number(kUser);
        program.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                       QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("env"),
                       QStringLiteral("LD_PRELOAD=") + hidapi, installed + QStringLiteral("/valdrin-qn9")});
    }

    // What the program said so far, to show with a failure.
    QString said(QProcess &program)
    {
        saidSoFar += QString::fromLocal8Bit(program.readAllStandardError());
        return QStringLiteral("the program said:\n") + saidSoFar;
    }
    QString saidSoFar;

    static void stop(QProcess &program)
    {
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(2000);
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("the program is started as another user, which needs root");
        QVERIFY(base.isValid());
        QVERIFY(ownFolder(base.path(), 0));
        installed = path(QStringLiteral("installed"));
        {
            RuntimeFolder runtime;
            QVERIFY(runtime.isValid());
            QVERIFY(QDir().mkpath(installed));
            QVERIFY(QDir().rename(runtime.filePath(QStringLiteral("modules")), installed + QStringLiteral("/modules")));
        }
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_EXECUTABLE), installed + QStringLiteral("/valdrin-qn9")));
        hidapi = path(QStringLiteral("libvaldrin-virtual-hidapi.so"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_VIRTUAL_HIDAPI), hidapi));
        // Readable by everyone, written by root alone, as a package installs it.
        QDirIterator it(base.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QCOMPARE(::chmod(QFile::encodeName(it.next()).constData(), 0755), 0);
        for (const char *folder : {"home", "vkb", "tmp"})
            QVERIFY(ownFolder(path(QLatin1String(folder)), kUser));
        QVERIFY(ownFolder(path(QStringLiteral("run")), kUser, 0700));

        // The test's display, with its key handed to the user when the server asks for one.
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "the test needs a display (xvfb-run)");
        QVERIFY(handDisplayKeyTo(path(QStringLiteral("home")), kUser));
    }

    // The user's profile switch is kept in the user's folder, which the first start
    // made and said; the installed folder is not touched.
    void profileSwitchLandsInTheUsersFolder()
    {
        const QString dataHome = path(QStringLiteral("home/.local/share"));
        const QString userModules = dataHome + QStringLiteral("/valdrin-qn9/modules");
        const auto before = treeState(installed);
        const QByteArray shippedProfile = read(installed + QStringLiteral("/modules/setting/p2.bin"));

        QProcess program;
        saidSoFar.clear();
        start(program, dataHome);
        QVERIFY(program.waitForStarted());
        const QString window = waitForWindowOf(program, kWindowTimeoutMs);
        QVERIFY2(!window.isEmpty(), qPrintable(said(program)));
        QCOMPARE(read(userModules + QStringLiteral("/setting/p2.bin")), shippedProfile);
        QVERIFY(QFileInfo(userModules + QStringLiteral("/setting/HWDef.bin")).isSymLink());

        // The second row of the profile menu (P02) answers once the opening sequence has
        // brought the menu in; choosing it reads the keyboard's lighting into its file.
        const QString profile = userModules + QStringLiteral("/setting/p2.bin");
        for (int click = 0; click < 10 && read(profile) == shippedProfile; ++click) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("959"),
                     QStringLiteral("231"), QStringLiteral("click"), QStringLiteral("1")});
            if (QTest::qWaitFor([&] { return read(profile) != shippedProfile; }, 2000))
                break;
        }
        QVERIFY(read(profile) != shippedProfile);
        QVERIFY(read(profile).contains("ledType"));
        stop(program);

        const QString output = said(program);
        QVERIFY2(output.contains(QStringLiteral("are kept in ") + userModules), qPrintable(output));
        QCOMPARE(QFileInfo(profile).ownerId(), kUser);
        QCOMPARE(treeState(installed), before);
    }

    // A user folder that cannot be made: the program says so and runs, saving nothing.
    void unwritableDataFolderIsSaidAndTheProgramRuns()
    {
        const QString dataHome = path(QStringLiteral("rootsown"));
        QVERIFY(ownFolder(dataHome, 0));
        const auto before = treeState(installed);

        QProcess program;
        saidSoFar.clear();
        start(program, dataHome);
        QVERIFY(program.waitForStarted());
        QVERIFY2(!waitForWindowOf(program, kWindowTimeoutMs).isEmpty(), qPrintable(said(program)));
        stop(program);
        const QString output = said(program);
        QVERIFY2(output.contains(QLatin1String("will NOT be saved")), qPrintable(output));
        QVERIFY(QDir(dataHome).isEmpty());
        QCOMPARE(treeState(installed), before);
    }

    // Root's copy (its files beside the program) and the user's (in the user's folder)
    // would each drive the keyboard: the later one says who has it and leaves.
    void aCopyOfAnotherUserLeavesTheKeyboardToTheFirst()
    {
        QProcess rootCopy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), hidapi);
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), path(QStringLiteral("vkb")));
        rootCopy.setProcessEnvironment(env);
        rootCopy.start(installed + QStringLiteral("/valdrin-qn9"), QStringList{});
        QVERIFY(rootCopy.waitForStarted());
        QVERIFY2(!waitForWindowOf(rootCopy, kWindowTimeoutMs).isEmpty(), rootCopy.readAllStandardError().constData());

        QProcess userCopy;
        saidSoFar.clear();
        start(userCopy, path(QStringLiteral("home/.local/share")));
        QVERIFY(userCopy.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(said(userCopy).contains(QLatin1String("Another copy of the utility, run by root, has "
                                                                        "the keyboard")),
                                  qPrintable(said(userCopy)), kWindowTimeoutMs);
        // The message is shown until the user closes it.
        const QString message = waitForWindowOf(userCopy, kWindowTimeoutMs);
        QVERIFY(!message.isEmpty());
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), message, QStringLiteral("Return")});
        QVERIFY(userCopy.waitForFinished(kPatienceMs));
        QCOMPARE(userCopy.exitCode(), 1);
        QCOMPARE(rootCopy.state(), QProcess::Running);
        stop(rootCopy);
    }

    // Root runs a copy in a folder the user controls, whose settings (or macro) folder
    // the user made a link to one of root's: nothing in the link's target is cleaned or
    // written, root is told, and root's settings go to root's own folder instead.
    void asRootALinkedFolderIsNeitherCleanedNorWritten_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("settings folder") << QStringLiteral("setting");
        QTest::newRow("macro folder") << QStringLiteral("macro");
    }

    void asRootALinkedFolderIsNeitherCleanedNorWritten()
    {
        QFETCH(QString, linked);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString userCopy = scratch.filePath(QStringLiteral("usercopy"));
        QVERIFY(QDir().mkpath(userCopy));
        QVERIFY(QFile::copy(installed + QStringLiteral("/valdrin-qn9"), userCopy + QStringLiteral("/valdrin-qn9")));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), installed + QStringLiteral("/modules"),
                                                          userCopy + QStringLiteral("/modules")}),
                 0);
        // Root's own folder, with a lock and a temporary file of root's, that the user's
        // link points at.
        const QString rootsFolder = scratch.filePath(QStringLiteral("roots"));
        QVERIFY(QDir().rename(userCopy + QStringLiteral("/modules/") + linked, rootsFolder));
        for (const char *name : {"own.lock", "p1.bin.AbC123"}) {
            QFile file(rootsFolder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("root's\n") == 7);
        }
        QVERIFY(QFile::link(rootsFolder, userCopy + QStringLiteral("/modules/") + linked));
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-hR"), QString::number(kUser), userCopy}),
                 0);
        const auto before = treeState(rootsFolder);

        const QString rootHome = scratch.filePath(QStringLiteral("roothome"));
        const QString rootTemp = scratch.filePath(QStringLiteral("roottmp"));
        QVERIFY(QDir().mkpath(rootHome) && QDir().mkpath(rootTemp));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), hidapi);
        env.insert(QStringLiteral("VALDRIN_VKB_DIR"), path(QStringLiteral("vkb")));
        env.insert(QStringLiteral("HOME"), rootHome);
        env.insert(QStringLiteral("XDG_DATA_HOME"), rootHome + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("TMPDIR"), rootTemp);
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        saidSoFar.clear();
        program.start(userCopy + QStringLiteral("/valdrin-qn9"), QStringList{});
        QVERIFY(program.waitForStarted());
        const QString window = waitForWindowOf(program, kWindowTimeoutMs);
        QVERIFY2(!window.isEmpty(), qPrintable(said(program)));

        // A profile switch writes a profile file: root's own, in root's folder.
        const QString rootsProfile = rootHome + QStringLiteral("/.local/share/valdrin-qn9/modules/setting/p2.bin");
        const QByteArray shippedProfile = read(installed + QStringLiteral("/modules/setting/p2.bin"));
        for (int click = 0; click < 10 && read(rootsProfile) == shippedProfile; ++click) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("959"),
                     QStringLiteral("231"), QStringLiteral("click"), QStringLiteral("1")});
            if (QTest::qWaitFor([&] { return read(rootsProfile) != shippedProfile; }, 2000))
                break;
        }
        QVERIFY2(read(rootsProfile).contains("ledType"), qPrintable(said(program)));
        stop(program);

        const QString output = said(program);
        QVERIFY2(output.contains(QStringLiteral("is a symbolic link")), qPrintable(output));
        QCOMPARE(treeState(rootsFolder), before);
    }
};

QTEST_GUILESS_MAIN(InstalledCopyTest)
#include "tst_installedcopy.moc"
