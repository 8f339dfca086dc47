// The per-user folder of an installed copy: what a start copies, links, keeps and leaves.

#include "userdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray macro(int slot, const QByteArray &steps = "total=0")
{
    return "[config]\nindex=" + QByteArray::number(slot) + "\n" + steps + "\n";
}

// An installed run-time folder with every kind of file, each with its own content.
struct Installed
{
    QTemporaryDir dir;
    QString modules() const { return dir.filePath(QStringLiteral("modules")); }
    QString file(const QString &relative) const { return modules() + QLatin1Char('/') + relative; }

    bool make()
    {
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("setting/apConfig.bin"), "[common]\nname=shipped\n"},
            {QStringLiteral("setting/p1.bin"), "shipped p1"},
            {QStringLiteral("setting/p2.bin"), "shipped p2"},
            {QStringLiteral("setting/p3.bin"), "shipped p3"},
            {QStringLiteral("setting/apConfigD.bin"), "factory configuration"},
            {QStringLiteral("setting/pD.bin"), "factory profile"},
            {QStringLiteral("setting/HWDef.bin"), "hardware"},
            {QStringLiteral("setting/KeyCodeDef.bin"), "key codes"},
            {QStringLiteral("macro/Macro. 001.bin"), macro(0)},
            {QStringLiteral("macro/Macro. 002.bin"), macro(1)},
            {QStringLiteral("macro/Macro. 003.bin"), macro(2)},
            {QStringLiteral("i18n/lang_075000.ini"), "english"},
            {QStringLiteral("img/skin1/logo.ico"), "icon"},
            {QStringLiteral("media/01.wav"), "chime"},
        };
        for (const auto &[relative, content] : files) {
            if (!write(file(relative), content))
                return false;
        }
        return true;
    }
};

// Files the user changes, as the preparation must leave them: copies of the shipped ones.
const QStringList kUserFiles = {
    QStringLiteral("setting/apConfig.bin"), QStringLiteral("setting/p1.bin"),       QStringLiteral("setting/p2.bin"),
    QStringLiteral("setting/p3.bin"),       QStringLiteral("macro/Macro. 001.bin"), QStringLiteral("macro/Macro. 002.bin"),
    QStringLiteral("macro/Macro. 003.bin"),
};
// Shipped read-only entries, linked and never copied.
const QStringList kShipped = {
    QStringLiteral("setting/apConfigD.bin"), QStringLiteral("setting/pD.bin"), QStringLiteral("setting/HWDef.bin"),
    QStringLiteral("setting/KeyCodeDef.bin"), QStringLiteral("i18n"),          QStringLiteral("img"),
    QStringLiteral("media"),
};

} // namespace

class UserDataTest : public QObject
{
    Q_OBJECT

    Installed installed;
    QTemporaryDir home;
    QString userFolder;

    QString user(const QString &relative) const { return userFolder + QStringLiteral("/modules/") + relative; }

private slots:
    void init()
    {
        QVERIFY(installed.dir.isValid() && home.isValid());
        QVERIFY(QDir(installed.modules()).removeRecursively() && installed.make());
        userFolder = home.filePath(QStringLiteral("share/valdrin-qn9"));
        QVERIFY(QDir(userFolder).removeRecursively());
    }

    void firstStartCopiesUserFilesAndLinksShippedData()
    {
        QCOMPARE(prepareUserFolder(installed.dir.path(), userFolder), QStringList());
        for (const QString &file : kUserFiles) {
            const QFileInfo copy(user(file));
            QVERIFY2(copy.isFile() && !copy.isSymLink(), qPrintable(file));
            QCOMPARE(read(user(file)), read(installed.file(file)));
        }
        for (const QString &entry : kShipped) {
            const QFileInfo link(user(entry));
            QVERIFY2(link.isSymLink(), qPrintable(entry));
            QCOMPARE(link.symLinkTarget(), QFileInfo(installed.file(entry)).canonicalFilePath());
        }
        // The program reads through the links as it reads from its own folder.
        QCOMPARE(read(user(QStringLiteral("img/skin1/logo.ico"))), QByteArray("icon"));
        QCOMPARE(read(user(QStringLiteral("setting/HWDef.bin"))), QByteArray("hardware"));
        // The copies left no temporary file behind.
        QCOMPARE(QDir(user(QStringLiteral("setting"))).entryList(QDir::Files | QDir::Hidden).size(), 4 + 4);
        QCOMPARE(QDir(user(QStringLiteral("macro"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
        // The run-time folder is left as it was.
        QCOMPARE(read(installed.file(QStringLiteral("setting/p1.bin"))), QByteArray("shipped p1"));
    }

    // A folder from an older version holds some of the files, changed by the user: every
    // one of them stays as it is, the missing ones are added. A macro renamed by the user
    // keeps its slot: the shipped macro of that slot is not added beside it.
    void olderFolderKeepsEveryFileAndGainsTheMissingOnes()
    {
        const QList<QPair<QString, QByteArray>> present = {
            {QStringLiteral("setting/apConfig.bin"), "[common]\nname=mine\nskin=2\n"},
            {QStringLiteral("setting/p2.bin"), "my second profile"},
            {QStringLiteral("macro/Mine.bin"), macro(0, "total=1\n[macro]\n0=\"A,1\"")},
            {QStringLiteral("macro/Macro. 003.bin"), macro(2, "total=2")},
        };
        for (const auto &[relative, content] : present)
            QVERIFY(write(user(relative), content));
        // A link the user made to a settings file of theirs is theirs too.
        QVERIFY(write(home.filePath(QStringLiteral("elsewhere/p3.bin")), "my third profile"));
        QVERIFY(QFile::link(home.filePath(QStringLiteral("elsewhere/p3.bin")), user(QStringLiteral("setting/p3.bin"))));

        QCOMPARE(prepareUserFolder(installed.dir.path(), userFolder), QStringList());
        for (const auto &[relative, content] : present)
            QCOMPARE(read(user(relative)), content);
        QCOMPARE(read(user(QStringLiteral("setting/p3.bin"))), QByteArray("my third profile"));
        QCOMPARE(read(user(QStringLiteral("setting/p1.bin"))), QByteArray("shipped p1"));
        QCOMPARE(read(user(QStringLiteral("macro/Macro. 002.bin"))), macro(1));
        QVERIFY(!QFileInfo::exists(user(QStringLiteral("macro/Macro. 001.bin"))));

        // A second start changes nothing.
        QCOMPARE(prepareUserFolder(installed.dir.path(), userFolder), QStringList());
        for (const auto &[relative, content] : present)
            QCOMPARE(read(user(relative)), content);
        QCOMPARE(QDir(user(QStringLiteral("macro"))).entryList(QDir::Files).size(), 3);
    }

    // An upgrade or a move of the installed folder: the links follow it, a link to
    // something no longer shipped goes, and the user's files stay.
    void linksFollowTheInstalledFolder()
    {
        QCOMPARE(prepareUserFolder(installed.dir.path(), userFolder), QStringList());
        QVERIFY(write(user(QStringLiteral("setting/p1.bin")), "changed p1"));

        Installed moved;
        QVERIFY(moved.dir.isValid() && moved.make());
        QVERIFY(QFile::remove(moved.file(QStringLiteral("setting/KeyCodeDef.bin"))));
        QVERIFY(QDir(moved.file(QStringLiteral("media"))).removeRecursively());
        QVERIFY(write(moved.file(QStringLiteral("sounds/new.wav")), "new"));
        QVERIFY(QDir(installed.modules()).removeRecursively()); // the old one is gone

        QCOMPARE(prepareUserFolder(moved.dir.path(), userFolder), QStringList());
        QCOMPARE(QFileInfo(user(QStringLiteral("img"))).symLinkTarget(),
                 QFileInfo(moved.file(QStringLiteral("img"))).canonicalFilePath());
        QCOMPARE(read(user(QStringLiteral("setting/HWDef.bin"))), QByteArray("hardware"));
        QCOMPARE(read(user(QStringLiteral("sounds/new.wav"))), QByteArray("new"));
        for (const QString &gone : {QStringLiteral("setting/KeyCodeDef.bin"), QStringLiteral("media")})
            QVERIFY2(!QFileInfo(user(gone)).isSymLink() && !QFileInfo::exists(user(gone)), qPrintable(gone));
        QCOMPARE(read(user(QStringLiteral("setting/p1.bin"))), QByteArray("changed p1"));
    }

    // A run-time folder the program may write is used where it is; no per-user folder
    // is made.
    void writableRuntimeFolderStaysWhereItIs()
    {
        const DataFolder data = chooseDataFolder(installed.dir.path(), userFolder);
        QCOMPARE(data.path, installed.dir.path());
        QVERIFY(!data.perUser);
        QVERIFY(data.problems.isEmpty());
        QVERIFY(!QFileInfo::exists(userFolder));
    }

    // A per-user folder that cannot be made is said, not hidden.
    void unpreparableFolderIsReported()
    {
        QVERIFY(write(home.filePath(QStringLiteral("file")), "in the way"));
        const QStringList problems = prepareUserFolder(installed.dir.path(), home.filePath(QStringLiteral("file/sub")));
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QLatin1String("cannot be made")), qPrintable(problems.first()));
    }
};

QTEST_GUILESS_MAIN(UserDataTest)
#include "tst_userdata.moc"
