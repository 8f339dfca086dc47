// The file-keeping units behind the view: whole-file replacement of the stores, the
// configuration list, the definition tables, the language files and the version text.
// Every case works in a private folder that becomes the working directory.

#include "autostart.h"
#include "configurationlist.h"
#include "definitiontables.h"
#include "filereplace.h"
#include "filesizelimit.h"
#include "firmwareversion.h"
#include "keptfolders.h"
#include "languages.h"
#include "macrolibrary.h"
#include "patience.h"
#include "replacementwatch.h"
#include "settingfiles.h"
#include "settingsstores.h"
#include "settingstext.h"
#include "stalefiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Set in the environment of a second run of this program, which then prints the
// configuration list of that file as a fresh process reads it.
const char kPrintConfiguration[] = "VALDRIN_PRINT_CONFIGURATION";
// The user a root run works for: not root, and owner of nothing but its folder.
constexpr uid_t kUser = 65534;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A file's inode and modification time: a replaced or rewritten file has others.
QString fileVersion(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return QStringLiteral("%1.%2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

bool giveToUser(const QString &path)
{
    return ::chown(QFile::encodeName(path).constData(), kUser, kUser) == 0;
}

// Owner, group and mode of a file, as "uid:gid mode".
QString ownership(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("<missing>");
    return QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
}
} // namespace

class BridgeFilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString previous;
    int files = 0;

    // The settings class caches a file it has read: each case reads a file of a new name.
    QString freshFile(const QByteArray &content)
    {
        const QString path = dir->filePath(QStringLiteral("file%1.ini").arg(++files));
        writeFile(path, content);
        return path;
    }

private slots:
    // The autostart entry: written for the program as it is started (quoted as the
    // entry format wants), read as on while it is there, removed again; a place that
    // cannot be written is reported.
    void autostartEntry()
    {
        QTemporaryDir config;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
        const QString entry = config.filePath(QStringLiteral("autostart/valdrin-qn9.desktop"));
        QCOMPARE(autostart::entryPath(), entry);
        QVERIFY(!autostart::isOn());

        QVERIFY(autostart::setOn(true, QStringLiteral("/opt/my $tools/valdrin \"qn9\"")));
        QVERIFY(autostart::isOn());
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY2(text.startsWith("[Desktop Entry]\nType=Application\n"), text.constData());
        QVERIFY2(text.contains("\nExec=\"/opt/my \\$tools/valdrin \\\"qn9\\\"\" --minimized\n"), text.constData());

        QVERIFY(autostart::setOn(false, QString()));
        QVERIFY(!autostart::isOn());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(autostart::setOn(false, QString())); // already off

        // The autostart folder is a file: nothing can be written there.
        QVERIFY(QDir(config.filePath(QStringLiteral("autostart"))).removeRecursively());
        QFile blocker(config.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!autostart::setOn(true, QStringLiteral("/usr/bin/valdrin-qn9")));
        QVERIFY(!autostart::isOn());
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir->path()));
        QVERIFY(QDir().mkpath(QStringLiteral("modules/setting")));
    }

    void cleanup()
    {
        QDir::setCurrent(previous);
        dir.reset();
    }

    void failedReplacementLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("source missing") << "missing.bin" << "target.bin";
        QTest::newRow("source is a folder") << "modules" << "target.bin";
        QTest::newRow("target folder missing") << "good.bin" << "nowhere/target.bin";
    }

    void failedReplacementLeavesTheTargetAlone()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QVERIFY(writeFile(QStringLiteral("good.bin"), "new"));
        QVERIFY(writeFile(QStringLiteral("target.bin"), "old"));
        QVERIFY(!replaceWithCopy(source, target));
        QCOMPARE(readAll(QStringLiteral("target.bin")), QByteArray("old"));
        // No temporary file is left behind.
        QCOMPARE(QDir().entryList(QDir::Files).size(), 2);
        QVERIFY(replaceWithCopy(QStringLiteral("good.bin"), QStringLiteral("target.bin")));
        QCOMPARE(readAll(QStringLiteral("target.bin")), QByteArray("new"));
    }

    void importReplacesOneSlotInPlace()
    {
        for (int slot = 1; slot <= 4; ++slot)
            QVERIFY(writeFile(settingfiles::profile(slot), QStringLiteral("[keydefine0]\n5=%1, 0\n").arg(slot).toUtf8()));
        QVERIFY(writeFile(QStringLiteral("chosen.pf"), "[keydefine0]\n5=53, 64\n"));
        SettingsStores stores(4);
        SettingsStore *untouched = stores.profile(1);

        QVERIFY(stores.importProfile(2, QStringLiteral("chosen.pf")));
        QCOMPARE(stores.profileCount(), 4);
        QCOMPARE(stores.profile(1), untouched);
        QCOMPARE(stores.profile(2)->fileName(), QFileInfo(settingfiles::profile(3)).absoluteFilePath());
        QCOMPARE(listValue(stores.profile(2)->value(QStringLiteral("keydefine0/5"))), (QVariantList{"53", "64"}));
        QCOMPARE(readAll(settingfiles::profile(3)), readAll(QStringLiteral("chosen.pf")));
        for (int slot : {0, 1, 3})
            QCOMPARE(stores.profile(slot)->value(QStringLiteral("keydefine0/5")).toStringList().value(0),
                     QString::number(slot + 1));
    }

    void failedImportLosesNothing()
    {
        QVERIFY(writeFile(settingfiles::profile(1), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        SettingsStores stores(1);
        SettingsStore *before = stores.profile(0);
        before->setValue(QStringLiteral("color/color"), QVariantList{9, 9, 9}); // not yet on disk

        QVERIFY(!stores.importProfile(0, QStringLiteral("vanished.pf")));
        QVERIFY(!stores.resetProfile(0)); // no factory profile in this folder
        QCOMPARE(stores.profile(0), before);
        QCOMPARE(before->value(QStringLiteral("color/color")).toList(), (QVariantList{9, 9, 9}));
        QVERIFY(before->save());
        const QByteArray onDisk = readAll(settingfiles::profile(1));
        QVERIFY2(onDisk.contains("ledType=1, 2, 3, 4, 5, 6, 7") && onDisk.contains("color=9, 9, 9"), onDisk);
    }

    // Only a regular file of a sane size that parses is imported: a FIFO would block the
    // window on reading, /dev/zero would fill the disk, a file that does not parse would
    // leave a slot that cannot be read or written. The slot and the macro stay as they were.
    void importTakesOnlyRegularFilesOfASaneSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
        QTest::newRow("too large") << "large";
        QTest::newRow("not a settings file") << "unparseable";
    }
    void importTakesOnlyRegularFilesOfASaneSize()
    {
        QFETCH(QString, kind);
        QString chosen = dir->filePath(QStringLiteral("chosen.pf"));
        if (kind == QLatin1String("fifo")) {
            QVERIFY(mkfifo(chosen.toLocal8Bit().constData(), 0600) == 0);
        } else if (kind == QLatin1String("device")) {
            chosen = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(chosen));
        } else if (kind == QLatin1String("large")) {
            QFile large(chosen);
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kMaxImportBytes + 1));
        } else {
            QVERIFY(writeFile(chosen, QByteArray("\xff\xfe[\0c\0o\0l\0o\0r\0]\0\n\0", 18)));
        }
        QVERIFY(writeFile(settingfiles::profile(1), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        const QByteArray before = readAll(settingfiles::profile(1));
        SettingsStores stores(1);
        QString why;
        QVERIFY(!isImportable(chosen, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!stores.importProfile(0, chosen));
        QCOMPARE(readAll(settingfiles::profile(1)), before);

        MacroLibrary macros(QStringLiteral("macros/"));
        const QString name = macros.create();
        QVERIFY(macros.setSteps(name, {QStringLiteral("A")}));
        QVERIFY(!macros.importFrom(name, chosen));
        QCOMPARE(macros.steps(name), QStringList{"A"});

        QVERIFY(writeFile(QStringLiteral("fine.pf"), "[keydefine0]\n5=53, 64\n"));
        QVERIFY(isImportable(QStringLiteral("fine.pf")));
        QVERIFY(stores.importProfile(0, QStringLiteral("fine.pf")));
    }

    // A write that does not reach the disk says so, leaves the file as it was, and the
    // next write once there is room again gets there (with what was pending).
    void failedWritesAreReported()
    {
        QVERIFY(writeFile(settingfiles::profile(1), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        const QByteArray before = readAll(settingfiles::profile(1));
        SettingsStores stores(1);
        const SettingValues setColours{{QStringLiteral("color/color"), QVariantList{9, 9, 9}}};
        {
            FileSizeLimit full(16);
            QVERIFY(full.isValid());
            QVERIFY(!stores.write(stores.profile(0), setColours));
            QVERIFY(!stores.write(stores.profile(0), setColours));
            const QString why = writeFailureReason(settingfiles::profile(1));
            QVERIFY2(why.contains(QLatin1String("large")), qPrintable(why));
        }
        QCOMPARE(readAll(settingfiles::profile(1)), before);
        QVERIFY(!stores.write(nullptr, setColours));
        QVERIFY(stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 7}}));
        const QByteArray after = readAll(settingfiles::profile(1));
        QVERIFY2(after.contains("mark=7\n") && after.contains("color=9, 9, 9"), after);

        MacroLibrary macros(QStringLiteral("macros/"));
        const QString name = macros.create();
        QVERIFY(macros.setSteps(name, {QStringLiteral("A")}));
        {
            FileSizeLimit full(16);
            QVERIFY(!macros.setSteps(name, {QStringLiteral("B"), QStringLiteral("C")}));
            QVERIFY(!macros.setConfig(name, 3, 2, 0));
        }
        QVERIFY(readAll(QStringLiteral("macros/") + name + QStringLiteral(".bin")).contains("0=A"));
    }

    // A macro file taken in over another macro brings its steps and repeat mode; the macro
    // keeps its name and keyboard slot (a copy of the chosen slot would leave two macros
    // on one slot and one slot without a macro). A write that finds no room leaves the
    // macro as it was.
    void importKeepsTheMacrosSlot_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<qint64>("room"); // bytes a written file may take; 0 for no limit
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QVariantList>("config");
        const QStringList own{"D1", "D2", "D3"};
        QTest::newRow("fewer steps, another slot")
            << QByteArray("[config]\nindex=0\ntotal=1\nrepeat=2\ndid=9\n[macro]\n0=C1\n") << qint64(0) << true
            << QStringList{"C1"} << QVariantList{3, 2};
        QTest::newRow("more steps, no slot")
            << QByteArray("[config]\nindex=-1\ntotal=4\nrepeat=3\n[macro]\n0=C1\n1=C2\n2=C3\n3=C4\n") << qint64(0)
            << true << QStringList{"C1", "C2", "C3", "C4"} << QVariantList{3, 3};
        QTest::newRow("no config, repeat by default")
            << QByteArray("[macro]\n0=C1\n") << qint64(0) << true << QStringList{} << QVariantList{3, 1};
        QTest::newRow("no room") << QByteArray("[config]\nindex=0\ntotal=1\nrepeat=2\n[macro]\n0=C1\n") << qint64(16)
                                 << false << own << QVariantList{3, 2};
    }
    void importKeepsTheMacrosSlot()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(qint64, room);
        QFETCH(bool, imported);
        QFETCH(QStringList, steps);
        QFETCH(QVariantList, config);
        const QString destination = QStringLiteral("macros/Macro. 004.bin");
        QVERIFY(writeFile(destination, "[config]\nindex=3\ntotal=3\nrepeat=2\ndid=7\n[macro]\n0=D1\n1=D2\n2=D3\n"));
        QVERIFY(writeFile(QStringLiteral("macros/Macro. 001.bin"), "[config]\nindex=0\ntotal=0\n"));
        QVERIFY(writeFile(QStringLiteral("chosen.mc"), chosen));
        const QByteArray before = readAll(destination);
        MacroLibrary macros(QStringLiteral("macros/"));
        {
            std::optional<FileSizeLimit> limit;
            if (room > 0)
                QVERIFY(limit.emplace(rlim_t(room)).isValid());
            QCOMPARE(macros.importFrom(QStringLiteral("Macro. 004"), QStringLiteral("chosen.mc")), imported);
        }
        QCOMPARE(macros.fileNames(), (QStringList{"Macro. 001.bin", "Macro. 004.bin"}));
        QCOMPARE(macros.steps(QStringLiteral("Macro. 004")), steps);
        QCOMPARE(macros.config(QStringLiteral("Macro. 004")), config);
        const QByteArray after = readAll(destination);
        if (!imported)
            QCOMPARE(after, before);
        // No step of the old macro is left behind its new count, and its device id stays.
        QCOMPARE(after.count("D"), imported ? 0 : 3);
        QVERIFY2(after.contains("did=7"), after);
    }

    // At start each keyboard slot gets one macro: of the files claiming one slot the first
    // by name keeps it, each later one moves to the lowest slot no file claims, and only
    // then does a slot still free get a new empty macro. With no slot free the later one
    // leaves the list for a macro file of a name no file has; nothing is lost.
    void reconcileGivesEachMacroASlotOfItsOwn_data()
    {
        QTest::addColumn<QStringList>("claims"); // "name:slot", one file each
        QTest::addColumn<int>("maxMacro");
        QTest::addColumn<QStringList>("moves");  // "name (slot of keeper) -> new slot or file"
        QTest::addColumn<QStringList>("after");  // the files after, "name:slot"
        QTest::newRow("two claim slot 0")
            << QStringList{"a:0", "b:0", "c:2", "d:5", "e:-1"} << 3 << QStringList{"b (0 of a) -> 1"}
            << QStringList{"a:0", "b:1", "c:2"};
        QTest::newRow("three claim one slot")
            << QStringList{"c:1", "a:1", "b:1"} << 4 << QStringList{"b (1 of a) -> 0", "c (1 of a) -> 2"}
            << QStringList{"a:1", "b:0", "c:2", "Macro. 004:3"};
        QTest::newRow("no free slot left")
            << QStringList{"a:0", "b:0", "c:1"} << 2 << QStringList{"b (0 of a) -> b (2).mc"}
            << QStringList{"a:0", "c:1"};
    }
    void reconcileGivesEachMacroASlotOfItsOwn()
    {
        QFETCH(QStringList, claims);
        QFETCH(int, maxMacro);
        QFETCH(QStringList, moves);
        QFETCH(QStringList, after);
        const QString folder = dir->filePath(QStringLiteral("macros/"));
        for (const QString &claim : claims) {
            const QStringList parts = claim.split(QLatin1Char(':'));
            QVERIFY(writeFile(folder + parts[0] + QStringLiteral(".bin"),
                              QStringLiteral("[config]\nindex=%1\ntotal=1\n[macro]\n0=%2\n").arg(parts[1], parts[0]).toUtf8()));
        }
        // An earlier export in the folder, under the name a macro leaving the list would take.
        QVERIFY(writeFile(folder + QStringLiteral("b.mc"), "an earlier export"));

        MacroLibrary macros(folder);
        QStringList moved;
        for (const MacroSlotMove &move : macros.reconcile(maxMacro)) {
            const QString to = move.newSlot >= 0 ? QString::number(move.newSlot) : QFileInfo(move.setAsideAs).fileName();
            moved.append(QStringLiteral("%1 (%2 of %3) -> %4").arg(move.name).arg(move.slot).arg(move.keptBy, to));
        }
        QCOMPARE(moved, moves);
        QStringList held;
        for (const QString &file : macros.fileNames()) {
            const QString name = file.chopped(4);
            held.append(QStringLiteral("%1:%2").arg(name).arg(macros.config(name).value(0).toInt()));
            if (!name.startsWith(QLatin1String("Macro. ")))
                QCOMPARE(macros.steps(name), QStringList{name}); // each keeps its own steps
        }
        QCOMPARE(held, after);
        QCOMPARE(readAll(folder + QStringLiteral("b.mc")), QByteArray("an earlier export"));
        // A macro that left the list can be taken in again.
        if (QFile::exists(folder + QStringLiteral("b (2).mc"))) {
            QVERIFY(macros.importFrom(QStringLiteral("c"), folder + QStringLiteral("b (2).mc")));
            QCOMPARE(macros.steps(QStringLiteral("c")), QStringList{"b"});
            QCOMPARE(macros.config(QStringLiteral("c")).value(0), QVariant(1));
        }
    }

    // Whether two values count as the same is checked against the files the settings
    // class writes for them: the same file, the same value. A value read back from its
    // file comes back as text, and counts the same as the value written.
    void sameInFileMeansTheSameFile_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::newRow("number and its text") << QVariant(3) << QVariant(QStringLiteral("3"));
        QTest::newRow("two numbers") << QVariant(3) << QVariant(4);
        QTest::newRow("text with a leading zero") << QVariant(QStringLiteral("03")) << QVariant(3);
        QTest::newRow("fraction and its text") << QVariant(0.5) << QVariant(QStringLiteral("0.5"));
        QTest::newRow("truth and its text") << QVariant(true) << QVariant(QStringLiteral("true"));
        QTest::newRow("numbers and texts of a list") << QVariant(QVariantList{1, 2}) << QVariant(QStringList{"1", "2"});
        QTest::newRow("lists differing in one") << QVariant(QVariantList{1, 2}) << QVariant(QVariantList{1, 3});
        QTest::newRow("longer list") << QVariant(QVariantList{1, 2}) << QVariant(QVariantList{1, 2, 0});
        QTest::newRow("list and a text with commas") << QVariant(QStringList{"a", "b"}) << QVariant(QStringLiteral("a, b"));
        QTest::newRow("list of one text and the text") << QVariant(QStringList{"a"}) << QVariant(QStringLiteral("a"));
        QTest::newRow("list of one number and the number") << QVariant(QVariantList{5}) << QVariant(5);
        QTest::newRow("empty list and no value") << QVariant(QVariantList{}) << QVariant();
        QTest::newRow("text beginning with @") << QVariant(QStringLiteral("@x")) << QVariant(QStringLiteral("@x"));
        QTest::newRow("bytes and text") << QVariant(QByteArray("x")) << QVariant(QStringLiteral("x"));
    }
    void sameInFileMeansTheSameFile()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        const auto fileOf = [this](const QVariant &value) {
            const QString path = freshFile("");
            QSettings store(path, QSettings::IniFormat);
            store.setValue(QStringLiteral("group/key"), value);
            store.sync();
            return readAll(path);
        };
        const QByteArray fileA = fileOf(a);
        const bool sameFile = fileA == fileOf(b);
        const QVariant readBack = QSettings(freshFile(fileA), QSettings::IniFormat).value(QStringLiteral("group/key"));
        QCOMPARE(sameInFile(a, b), sameFile);
        QCOMPARE(sameInFile(b, a), sameFile);
        QCOMPARE(sameInFile(readBack, b), sameFile);
    }

    // The stores write their files themselves, in the settings class's own form: for the
    // same values, the same bytes as the settings class writes to a new file.
    void storeTextIsTheSettingsClassText_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("profile values") << QVariantMap{
            {"color/ledType", QVariantList{1, 2, 3, 4, 5, 6, 7}}, {"color/color", QStringList{"252", "0", "0"}},
            {"common/total", 3}, {"common/0", true}, {"common/1", 0.25}, {"keydefine0/5", QVariantList{53, 64}},
            {"userPicture/0", QVariantList{}}, {"sensor/reportRate_T6", QString()}};
        QTest::newRow("texts to escape") << QVariantMap{
            {"common/a", "file:/home/u/a, b.png"}, {"common/b", " padded "}, {"common/c", "x=y;z"},
            {"common/d", "quote \" and \\ back"}, {"common/e", "tab\tline\nreturn\r\a\b\f\v\x1f"},
            {"common/f", QStringLiteral("nul\u0000after, \u0000f")}, {"common/g", "@at"},
            {"common/h", QStringLiteral("Grüße 漢字 \U0001F600")}, {"common/i", QStringList{"@a", "b, c", ""}},
            {"common/j", QStringList{"one"}}, {"common/k", QVariantList{QStringLiteral("one")}}};
        QTest::newRow("keys and sections") << QVariantMap{
            {"top", 1}, {"General/x", 2}, {"general/y", 3}, {"a b/c%d", 4}, {QStringLiteral("ä/漢"), 5},
            {"deep/er/key", 6}, {"Zed/a", 7}, {"alpha/Z", 8}, {"alpha/a", 9}, {"alpha/_-.", 10}};
        QTest::newRow("other kinds") << QVariantMap{
            {"o/bytes", QByteArray("a\0\xff\x7f\x80z,", 7)}, {"o/rect", QRect(1, -2, 3, 4)}, {"o/size", QSize(5, 6)},
            {"o/point", QPoint(-7, 8)}, {"o/none", QVariant()}, {"o/day", QDate(2026, 12, 13)},
            {"o/when", QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3), Qt::UTC)},
            {"o/mixed", QVariantList{1, QByteArray("b"), QStringLiteral("c")}},
            {"o/big", QVariantList{qint64(1) << 40, 1u, -1.5, false}}};
    }
    void storeTextIsTheSettingsClassText()
    {
        QFETCH(QVariantMap, values);
        const QString theirs = freshFile("");
        {
            QSettings store(theirs, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                store.setValue(it.key(), it.value());
        }
        const QByteArray expected = readAll(theirs);
        QCOMPARE(QString::fromLatin1(settingsFileText(values).toPercentEncoding(" =,[]\n\"\\@")),
                 QString::fromLatin1(expected.toPercentEncoding(" =,[]\n\"\\@")));

        // A store writes its whole content so, and reads back what it wrote.
        SettingsStore store(dir->filePath(QStringLiteral("mine.ini")));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setValue(it.key(), it.value());
        QVERIFY(store.save());
        QCOMPARE(readAll(store.fileName()), expected);
        QCOMPARE(SettingsStore(store.fileName()).allKeys(), QSettings(freshFile(expected), QSettings::IniFormat).allKeys());
    }

    // The settings class takes a file it has read as unchanged while its size and time
    // are: a new content of the same size, written at once, is still read.
    void aFileWrittenAgainAtOnceIsReadAfresh()
    {
        const QString path = dir->filePath(QStringLiteral("macro.bin"));
        for (int round = 0; round < 20; ++round) {
            SettingsStore store(path);
            store.setValue(QStringLiteral("config/index"), round % 10);
            QVERIFY(store.save());
            QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("config/index")).toInt(), round % 10);
        }
    }

    // A write of values a file already holds (there as texts, given as numbers) leaves it
    // alone; the values written in a group reach each file in one replacement when the
    // outermost group ends, or not at all.
    void filesAreReplacedOnlyForAChangeAndOncePerGroup()
    {
        const QString profile = settingfiles::profile(1);
        QVERIFY(writeFile(profile, "[color]\nledType=1, 2, 3, 4, 5, 6, 7\ncolor=252, 0, 0\n"));
        QVERIFY(writeFile(settingfiles::configuration(), "[common]\ntotal=1\n0=true\n"));
        QVERIFY(writeFile(QStringLiteral("macros/M.bin"), "[config]\nindex=3\ntotal=1\nrepeat=2\ndid=0\n[macro]\n0=A\n"));
        SettingsStores stores(1);
        MacroLibrary macros(QStringLiteral("macros/"));
        ReplacementWatch settings(settingfiles::settingFolder());
        ReplacementWatch macroFolder(QStringLiteral("macros"));
        QVERIFY(settings.isValid() && macroFolder.isValid());
        const QString before = fileVersion(profile);

        QVERIFY(stores.write(stores.profile(0), {{QStringLiteral("color/ledType"), QVariantList{1, 2, 3, 4, 5, 6, 7}},
                                                 {QStringLiteral("color/color"), QVariantList{252, 0, 0}}}));
        QVERIFY(stores.write(&stores.configuration(), configurationValues({true})));
        QVERIFY(macros.setConfig(QStringLiteral("M"), 3, 2, 0));
        QVERIFY(macros.setSteps(QStringLiteral("M"), {QStringLiteral("A")}));
        QCOMPARE(fileVersion(profile), before);
        QCOMPARE(settings.count(QStringLiteral("p1.bin")) + settings.count(QStringLiteral("apConfig.bin")), 0);
        QCOMPARE(macroFolder.count(QStringLiteral("M.bin")), 0);
        QVERIFY(macros.setConfig(QStringLiteral("M"), 4, 2, 0));
        QCOMPARE(macroFolder.count(QStringLiteral("M.bin")), 1);

        stores.beginGroup();
        stores.beginGroup();
        QVERIFY(stores.write(stores.profile(0), {{QStringLiteral("color/ledType"), QVariantList{9, 2, 3, 4, 5, 6, 7}}}));
        QVERIFY(stores.write(stores.profile(0), {{QStringLiteral("color/color"), QVariantList{4, 0, 0}}}));
        QVERIFY(stores.write(&stores.configuration(), configurationValues({false})));
        QVERIFY(stores.endGroup().isEmpty()); // the outer group writes them
        QCOMPARE(listValue(stores.profile(0)->value(QStringLiteral("color/color"))), (QVariantList{4, 0, 0}));
        QCOMPARE(fileVersion(profile), before);
        const QList<std::pair<QString, bool>> written = stores.endGroup();
        QCOMPARE(written, (QList<std::pair<QString, bool>>{{QFileInfo(profile).absoluteFilePath(), true},
                                                           {QFileInfo(settingfiles::configuration()).absoluteFilePath(), true}}));
        QCOMPARE(settings.count(QStringLiteral("p1.bin")), 1);
        QCOMPARE(settings.count(QStringLiteral("apConfig.bin")), 1);
        const QByteArray onDisk = readAll(profile);
        QVERIFY2(onDisk.contains("ledType=9, 2, 3, 4, 5, 6, 7\n") && onDisk.contains("color=4, 0, 0\n"), onDisk);

        {
            FileSizeLimit full(16);
            QVERIFY(full.isValid());
            stores.beginGroup();
            QVERIFY(stores.write(stores.profile(0), {{QStringLiteral("color/color"), QVariantList{8, 0, 0}}}));
            const QList<std::pair<QString, bool>> failed = stores.endGroup();
            QCOMPARE(failed.size(), 1);
            QVERIFY(!failed[0].second);
        }
        QCOMPARE(readAll(profile), onDisk);
        QCOMPARE(settings.count(QStringLiteral("p1.bin")), 1);
    }

    // A file the settings class cannot parse (UTF-16, random bytes) would be overwritten by
    // the first write: it is kept beside, byte for byte, and the store starts empty. A
    // later start with another such file keeps that one under a new name.
    void unreadableFilesAreKeptBeside()
    {
        QByteArray noise;
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919 + 13) % 256));
        const QByteArray utf16("\xff\xfe[\0c\0o\0l\0o\0r\0]\0\n\0", 18);
        QVERIFY(writeFile(settingfiles::profile(1), noise));
        QVERIFY(writeFile(settingfiles::configuration(), utf16));
        QVERIFY(writeFile(settingfiles::profile(2), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        {
            SettingsStores stores(2);
            QCOMPARE(stores.setAside(), (QStringList{settingfiles::configuration() + ".unreadable",
                                                     settingfiles::profile(1) + ".unreadable"}));
            QVERIFY(stores.profile(0)->allKeys().isEmpty());
            QVERIFY(stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 1}}));
            QVERIFY(stores.write(&stores.configuration(), SettingValues{{QStringLiteral("common/total"), 0}}));
            QCOMPARE(stores.profile(1)->value(QStringLiteral("color/ledType")).toStringList().size(), 7);
        }
        QCOMPARE(readAll(settingfiles::profile(1) + ".unreadable"), noise);
        QCOMPARE(readAll(settingfiles::configuration() + ".unreadable"), utf16);
        QVERIFY(readAll(settingfiles::profile(1)).contains("mark=1"));

        QVERIFY(writeFile(settingfiles::profile(1), noise.left(100)));
        SettingsStores again(1);
        QCOMPARE(again.setAside(), QStringList{settingfiles::profile(1) + ".unreadable.1"});
        QCOMPARE(readAll(settingfiles::profile(1) + ".unreadable"), noise);
        QCOMPARE(readAll(settingfiles::profile(1) + ".unreadable.1"), noise.left(100));
    }

    // A store whose file does not parse (one that could not be set aside) never writes
    // over it, however often it is read and saved.
    void anUnparseableFileIsNeverWrittenOver()
    {
        const QByteArray utf16("\xff\xfe[\0c\0o\0l\0o\0r\0]\0\n\0", 18);
        const QString path = freshFile(utf16);
        for (int attempt = 0; attempt < 3; ++attempt) {
            SettingsStore store(path);
            QCOMPARE(int(store.readResult()), int(SettingsStore::Read::Unparseable));
            store.setValue(QStringLiteral("color/mark"), attempt);
            QVERIFY(!store.save());
            QVERIFY(!store.save());
        }
        QCOMPARE(readAll(path), utf16);
    }

    // What a killed copy leaves (locks, a lock made a folder, temporary files of a
    // replacement) is removed at start; the files themselves and our own lock stay.
    void staleLocksAndTemporaryFilesAreRemoved()
    {
        const QString folder = settingfiles::settingFolder();
        for (const char *name : {"p1.bin", "p1.bin.unreadable", "p1.bin.lock", "p2.bin.Ab12Cd", ".instance.lock",
                                 "p3.bin.lock/inner", "notes.txt"})
            QVERIFY(writeFile(folder + QLatin1String(name), "x"));
        QCOMPARE(removeStaleFiles(folder, settingfiles::instanceLock()), QStringList());
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, (QStringList{".instance.lock", "notes.txt", "p1.bin", "p1.bin.unreadable"}));
    }

    // What is said of a file left at start: a temporary file is in no write's way, a lock
    // keeps its file from being saved.
    void leftFilesAreToldAsTheyAre_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("fileUnsaved");
        QTest::newRow("temporary file") << "./modules/setting/p1.bin.Ab12Cd"
                                        << "a temporary file left by an earlier run" << false;
        QTest::newRow("temporary macro file") << "./modules/macro/Macro. 001.bin.x9Y8z7"
                                              << "./modules/macro/Macro. 001.bin itself is not affected" << false;
        QTest::newRow("lock") << "./modules/setting/p1.bin.lock" << "./modules/setting/p1.bin is not saved" << true;
    }

    void leftFilesAreToldAsTheyAre()
    {
        QFETCH(QString, left);
        QFETCH(QString, said);
        QFETCH(bool, fileUnsaved);
        const QString notice = staleFileNotice(left);
        QVERIFY2(notice.startsWith(left) && notice.contains(said), qPrintable(notice));
        QCOMPARE(notice.contains(QLatin1String("not saved")), fileUnsaved);
    }

    // A lock that is still there when a file is written is not ours and would be waited
    // for without end: the write is refused at once, and the file is left as it was.
    void aLockInTheWayRefusesTheWrite()
    {
        QVERIFY(writeFile(settingfiles::profile(1), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        SettingsStores stores(1);
        QVERIFY(QDir().mkpath(lockFileOf(settingfiles::profile(1))));
        QElapsedTimer writing;
        writing.start();
        QVERIFY(!stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 1}}));
        QVERIFY(writing.elapsed() < 1000);
        QVERIFY(writeFailureReason(settingfiles::profile(1)).contains(QLatin1String("lock")));
        QCOMPARE(readAll(settingfiles::profile(1)), QByteArray("[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        MacroLibrary macros(QStringLiteral("macros/"));
        const QString name = macros.create();
        QVERIFY(QDir().mkpath(QStringLiteral("macros/") + name + QStringLiteral(".bin.lock")));
        QVERIFY(!macros.setSteps(name, {QStringLiteral("A")}));
        QVERIFY(!macros.setConfig(name, 1, 1, 0));
    }

    // Running as root, a settings file that is a symbolic link is not written through:
    // in a folder a user owns it could point root's write anywhere.
    void asRootSymbolicLinksAreNotFollowed()
    {
        if (::geteuid() != 0)
            QSKIP("only root refuses to follow links");
        QVERIFY(writeFile(QStringLiteral("victim.txt"), "[precious]\nkept=1\n"));
        QVERIFY(QFile::link(QFileInfo(QStringLiteral("victim.txt")).absoluteFilePath(), settingfiles::profile(1)));
        QVERIFY(writeFile(QStringLiteral("chosen.pf"), "[keydefine0]\n5=53, 64\n"));
        SettingsStores stores(1);
        QVERIFY(!stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 1}}));
        QVERIFY(!stores.importProfile(0, QStringLiteral("chosen.pf")));
        QVERIFY(writeFailureReason(settingfiles::profile(1)).contains(QLatin1String("symbolic link")));
        QCOMPARE(readAll(QStringLiteral("victim.txt")), QByteArray("[precious]\nkept=1\n"));
        QVERIFY(QFileInfo(settingfiles::profile(1)).isSymLink());

        MacroLibrary macros(QStringLiteral("macros/"));
        const QString name = macros.create();
        QVERIFY(QFile::remove(QStringLiteral("macros/") + name + QStringLiteral(".bin")));
        QVERIFY(QFile::link(QFileInfo(QStringLiteral("victim.txt")).absoluteFilePath(),
                            QStringLiteral("macros/") + name + QStringLiteral(".bin")));
        QVERIFY(!macros.setSteps(name, {QStringLiteral("A")}));
        QCOMPARE(readAll(QStringLiteral("victim.txt")), QByteArray("[precious]\nkept=1\n"));
    }

    // A settings or macro folder that is a symbolic link (whoever runs the utility), or
    // that another user owns, is neither written nor cleaned: what is there stays as it
    // was, and a write says why it failed.
    void aFolderNotTheUsersIsNeitherWrittenNorCleaned_data()
    {
        QTest::addColumn<bool>("linked"); // else given to another user
        QTest::newRow("linked folder") << true;
        QTest::newRow("folder of another user") << false;
    }

    void aFolderNotTheUsersIsNeitherWrittenNorCleaned()
    {
        QFETCH(bool, linked);
        if (!linked && ::geteuid() != 0)
            QSKIP("only root can give a folder away");
        const QByteArray profile = "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n";
        QVERIFY(writeFile(QStringLiteral("elsewhere/p1.bin"), profile));
        QVERIFY(writeFile(QStringLiteral("elsewhere/p1.bin.Ab12Cd"), "theirs"));
        QVERIFY(writeFile(QStringLiteral("elsewhere/Macro. 001.bin"), "[config]\nindex=0\ntotal=0\n"));
        QVERIFY(QDir(settingfiles::settingFolder()).removeRecursively());
        for (const QString &folder : {settingfiles::settingFolder(), settingfiles::macroFolder()}) {
            const QString path = QDir::cleanPath(folder);
            QVERIFY(linked ? QFile::link(QFileInfo(QStringLiteral("elsewhere")).absoluteFilePath(), path)
                           : QDir().mkpath(path) && QFile::copy(QStringLiteral("elsewhere/p1.bin"), path + QStringLiteral("/p1.bin"))
                                 && QFile::copy(QStringLiteral("elsewhere/p1.bin.Ab12Cd"), path + QStringLiteral("/p1.bin.Ab12Cd"))
                                 && QFile::copy(QStringLiteral("elsewhere/Macro. 001.bin"), path + QStringLiteral("/Macro. 001.bin"))
                                 && giveToUser(path));
        }
        const QStringList entries = QDir(settingfiles::settingFolder()).entryList(QDir::Files, QDir::Name);
        QVERIFY(!keptFoldersRefused().isEmpty());

        QCOMPARE(removeStaleFiles(settingfiles::settingFolder()), QStringList());
        {
            SettingsStores stores(1);
            QVERIFY(!stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 1}}));
            QVERIFY(!stores.resetProfile(0));
            MacroLibrary macros(settingfiles::macroFolder());
            QVERIFY(macros.create().isEmpty());
            QVERIFY(!macros.setSteps(QStringLiteral("Macro. 001"), {QStringLiteral("A")}));
            QVERIFY(!macros.remove(QStringLiteral("Macro. 001")));
            QVERIFY(macros.reconcile(3).isEmpty());
        } // and nothing is written when the stores go
        const QString why = writeFailureReason(settingfiles::profile(1));
        QVERIFY2(why.contains(linked ? QLatin1String("symbolic link") : QLatin1String("belongs to")), qPrintable(why));
        QCOMPARE(QDir(settingfiles::settingFolder()).entryList(QDir::Files, QDir::Name), entries);
        QCOMPARE(readAll(settingfiles::profile(1)), profile);
        QVERIFY(QFileInfo::exists(settingfiles::macroFolder() + QStringLiteral("Macro. 001.bin")));
    }

    // Run as root, a user's file in root's folder keeps its owner and mode when replaced.
    void asRootFilesStayTheUsers()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file away");
        QVERIFY(writeFile(settingfiles::profile(1), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        QVERIFY(giveToUser(settingfiles::profile(1)));
        QVERIFY(QFile::setPermissions(settingfiles::profile(1), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        {
            SettingsStores stores(1);
            QVERIFY(stores.write(stores.profile(0), SettingValues{{QStringLiteral("color/mark"), 1}}));
        }
        QVERIFY(readAll(settingfiles::profile(1)).contains("mark=1"));
        QCOMPARE(ownership(settingfiles::profile(1)), QStringLiteral("65534:65534 640"));
    }

    void resetAndExportCopyWholeFiles()
    {
        QVERIFY(writeFile(settingfiles::factoryProfile(), "[color]\nledType=0, 4, 2, 0, 7, 0, 0\n"));
        QVERIFY(writeFile(settingfiles::factoryConfiguration(), "[common]\ntotal=1\n0=1\n"));
        QVERIFY(writeFile(QStringLiteral("export.pf"), "an older export, longer than the new one"));
        SettingsStores stores(2);
        // A value applied a moment ago is part of the export.
        QVERIFY(stores.write(stores.profile(1), SettingValues{{QStringLiteral("combokey/7"), QVariantList{4, 5}}}));
        stores.profile(1)->setValue(QStringLiteral("combokey/8"), QVariantList{6, 7});

        QVERIFY(stores.exportProfile(1, QStringLiteral("export.pf")));
        QCOMPARE(readAll(QStringLiteral("export.pf")), readAll(settingfiles::profile(2)));
        QVERIFY(readAll(QStringLiteral("export.pf")).contains("8=6, 7"));

        QVERIFY(stores.resetProfile(1));
        QCOMPARE(readAll(settingfiles::profile(2)), readAll(settingfiles::factoryProfile()));
        QVERIFY(!stores.profile(1)->contains(QStringLiteral("combokey/7")));
        QCOMPARE(stores.profile(1)->value(QStringLiteral("color/ledType")).toStringList().size(), 7);

        stores.configuration().setValue(QStringLiteral("common/total"), 32);
        QVERIFY(stores.resetConfiguration());
        QCOMPARE(readConfigurationList(stores.configuration()), (QVariantList{"1"}));
        QCOMPARE(readAll(settingfiles::configuration()), readAll(settingfiles::factoryConfiguration()));
        QVERIFY(!stores.exportProfile(2, QStringLiteral("export.pf"))); // no such slot
    }

    void configurationListWithoutTotalIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no file") << QByteArray("<none>");
        QTest::newRow("total 0") << QByteArray("[common]\ntotal=0\n0=1\n");
        QTest::newRow("no total") << QByteArray("[common]\n0=1\n1=2\n");
        QTest::newRow("negative") << QByteArray("[common]\ntotal=-4\n");
    }

    void configurationListWithoutTotalIsEmpty()
    {
        QFETCH(QByteArray, content);
        const QString path = content == "<none>" ? dir->filePath(QStringLiteral("none.ini")) : freshFile(content);
        QVERIFY(readConfigurationList(SettingsStore(path)).isEmpty());
    }

    void configurationListMissingEntriesReadAsZero()
    {
        const QString path = freshFile("[common]\ntotal=3\n1=text\n");
        QCOMPARE(readConfigurationList(SettingsStore(path)), (QVariantList{0, "text", 0}));
        // A hostile count is read no further than a bounded number of entries.
        const QString hostile = freshFile("[common]\ntotal=2000000000\n");
        QCOMPARE(readConfigurationList(SettingsStore(hostile)).size(),
                 settingfiles::kMaxListedEntries);
    }

    void configurationListRoundTripsThroughAFreshProcess()
    {
        QVariantList entries{1, 2, 1, 0, 1, true, QStringLiteral("file:/home/u/a, b.png"), 0};
        for (int i = 0; i < 21; ++i)
            entries.append(i * 12);
        entries << 3 << 7 << QStringLiteral("https://valdrin.example/qn9");
        QCOMPARE(entries.size(), 32);
        const QString path = dir->filePath(QStringLiteral("apConfig.bin"));
        {
            SettingsStore store(path);
            store.setValue(QStringLiteral("common/total"), 40); // an older, longer list
            store.setValue(QStringLiteral("common/35"), 9);
            setValues(store, configurationValues(entries));
            QCOMPARE(readConfigurationList(store), entries); // types kept until re-read
            QVERIFY(store.save());
        }
        QProcess reader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPrintConfiguration), path);
        reader.setProcessEnvironment(env);
        reader.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(reader.waitForFinished(kPatienceMs));
        const QJsonArray read = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
        QCOMPARE(read.size(), 32);
        for (int i = 0; i < 32; ++i) // from disk every entry comes back as text
            QCOMPARE(read[i].toString(), entries[i].toString());
    }

    void hardwareDefinitionShape()
    {
        const QString path = freshFile("[common]\nkbLayoutType=1\n"
                                       "[1]\ntotal_HW=2\ntotal_FW=128\n"
                                       "1=10, 20, 1, Esc, 0, 41\n"
                                       "2=\"40\", 20, 3, \",<\", 89\n"
                                       "[0]\ntotal_HW=1\n1=0, 0, 1, A, 4, 4\n");
        const QVariantList hw = definitions::loadHardwareDefinition(path, 1);
        QCOMPARE(hw.size(), 14);
        QCOMPARE(hw.mid(0, 8), (QVariantList{2, 128, 10, 20, 1, QStringLiteral("Esc"), 0, 41u}));
        // A short entry reads its missing elements as 0.
        QCOMPARE(hw.mid(8), (QVariantList{40, 20, 3, QStringLiteral(",<"), 89, 0u}));
        QCOMPARE(hw[7].typeId(), QMetaType::UInt);
        QCOMPARE(definitions::loadHardwareDefinition(path, 0).size(), 8);
        QCOMPARE(definitions::loadHardwareDefinition(path, 2), (QVariantList{0, 0}));
    }

    void keyCodeListsAndMap()
    {
        const QString path = freshFile("[common]\nusbStr=N1, N2, N3, N1, N5\nusbCode=4, 5, 262, 7\n"
                                       "[single]\nusbStr=Esc\n");
        const QVariantList names = definitions::loadKeyCodeList(path, QStringLiteral("common/usbStr"));
        const QVariantList codes = definitions::loadKeyCodeList(path, QStringLiteral("common/usbCode"));
        QCOMPARE(names.size(), 5);
        const QMap<QString, quint8> map = definitions::buildKeyCodeMap(names, codes);
        // Pairwise up to the shorter list; the later N1 wins; codes keep their low 8 bits.
        QCOMPARE(map, (QMap<QString, quint8>{{"N1", 7}, {"N2", 5}, {"N3", 6}}));
        QCOMPARE(definitions::buildKeyCodeMap(names.mid(0, 3), codes.mid(0, 2)),
                 (QMap<QString, quint8>{{"N1", 4}, {"N2", 5}}));
        QCOMPARE(definitions::loadKeyCodeList(path, QStringLiteral("single/usbStr")), (QVariantList{"Esc"}));
        QVERIFY(definitions::loadKeyCodeList(path, QStringLiteral("common/none")).isEmpty());
    }

    void checkText_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("10 + 20 + 40") << qint64(70) << "1441361";
        QTest::newRow("no strings") << qint64(0) << "7418700";
        QTest::newRow("below 69") << qint64(3) << "771902100";
        QTest::newRow("wraps") << qint64(1000) << "5016311214";
    }

    void checkText()
    {
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(languages::checkText(total), text);
    }

    void languageFileStringsAndCheck()
    {
        const QByteArray strings = "[strings]\n1=" + QByteArray(10, 'a') + "\n2=" + QByteArray(20, 'b')
            + "\n3=" + QByteArray(40, 'c') + "\n[msg]\n0=T0\n1=T1\n2=T2\n3=\"T3, \"\n";
        const auto good = languages::readLanguageFile(
            freshFile("[font]\nfamily=Noto Sans\ntotal=3\ncs=1441361\n" + strings));
        QVERIFY(good.checkMatches);
        QCOMPARE(good.sceneStrings.size(), 4);
        QCOMPARE(good.sceneStrings[0], QStringLiteral("Noto Sans"));
        QCOMPARE(good.sceneStrings[3], QString(40, QLatin1Char('c')));
        QCOMPARE(good.messages, (QStringList{"T0", "T1", "T2", "T3, "}));

        QVERIFY(!languages::readLanguageFile(freshFile("[font]\ntotal=3\ncs=1441362\n" + strings)).checkMatches);
        // Wide characters count as UTF-16 units: 70 Chinese characters give S = 70 too.
        const QByteArray chinese = QString(70, QChar(0x4E2D)).toUtf8();
        QVERIFY(languages::readLanguageFile(freshFile("[font]\ntotal=1\ncs=1441361\n[strings]\n1=" + chinese)).checkMatches);
        QVERIFY(languages::readLanguageFile(freshFile("[font]\ncs=7418700\n")).checkMatches);

        const auto missing = languages::readLanguageFile(dir->filePath(QStringLiteral("none.ini")));
        QCOMPARE(missing.sceneStrings, QStringList{QString()});
        QCOMPARE(missing.messages, (QStringList{{}, {}, {}, {}}));
        QVERIFY(!missing.checkMatches);
    }

    void languageNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("any territory") << "075000" << "ENGLISH";
        QTest::newRow("simplified") << "058044" << "CHINESE (Simp)";
        QTest::newRow("traditional") << "058208" << "CHINESE (Trad)";
        QTest::newRow("a territory")
            << QStringLiteral("094%1").arg(int(QLocale::Switzerland), 3, 10, QLatin1Char('0'))
            << "GERMAN (SWITZERLAND)";
        QTest::newRow("not numbers") << "xx.ini" << QLocale::languageToString(QLocale::Language(0)).toUpper();
    }

    void languageNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(languages::displayName(code), name);
    }

    // Each language's name in itself: the name most of its locales give it, not the default
    // locale's ("American English"); a Chinese script marker names the script.
    void languageOwnNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        const auto withTerritory = [](int language, QLocale::Territory territory) {
            return QStringLiteral("%1%2").arg(language, 3, 10, QLatin1Char('0')).arg(int(territory), 3, 10, QLatin1Char('0'));
        };
        QTest::newRow("English") << "075000" << "ENGLISH";
        QTest::newRow("German") << "094000" << "DEUTSCH";
        QTest::newRow("simplified Chinese") << "058044" << QStringLiteral("简体中文");
        QTest::newRow("traditional Chinese") << "058208" << QStringLiteral("繁體中文");
        QTest::newRow("a territory") << withTerritory(94, QLocale::Switzerland) << "DEUTSCH (SCHWEIZ)";
        QTest::newRow("a territory without that locale") << withTerritory(94, QLocale::Japan) << "DEUTSCH (JAPAN)";
        QTest::newRow("a script marker on a language without it") << "075044" << "ENGLISH (Simp)";
        QTest::newRow("any language") << "000000" << languages::displayName(QStringLiteral("000000"));
        QTest::newRow("not numbers") << "xx.ini" << languages::displayName(QStringLiteral("xx.ini"));
    }

    void languageOwnNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(languages::ownName(code), name);
    }

    void languageListFromFileNames()
    {
        // Only the names a language is opened by: another spelling would be opened as a
        // missing file.
        for (const char *name : {"lang_058208.ini", "lang_075000.ini", "lang_058044.ini", "Lang_094000.ini",
                                 "lang_094000.INI", "lang_0940.ini", "lang_094000.ini.bak", "readme.txt"})
            QVERIFY(writeFile(QStringLiteral("i18n/") + QLatin1String(name), "[font]\n"));
        // Something else in a language file's place keeps the language's position.
        QVERIFY(QDir().mkpath(QStringLiteral("i18n/lang_208000.ini")));
        const QVariantMap map = languages::listLanguages(QStringLiteral("i18n"));
        QCOMPARE(map, (QVariantMap{{"CHINESE (Simp)", "058044"}, {"CHINESE (Trad)", "058208"},
                                   {"ENGLISH", "075000"}, {"NORTH NDEBELE", "208000"}}));
        QVERIFY(languages::listLanguages(QStringLiteral("missing")).isEmpty());
        // The same files by code, each with its own name.
        const QVariantMap ownNames = languages::listOwnNames(QStringLiteral("i18n"));
        QCOMPARE(ownNames.keys(), (QStringList{"058044", "058208", "075000", "208000"}));
        for (auto it = ownNames.cbegin(); it != ownNames.cend(); ++it)
            QCOMPARE(it.value().toString(), languages::ownName(it.key()));
    }

    void firmwareVersionText_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x0105") << 0x0105 << "01.05";
        QTest::newRow("0x0A03") << 0x0A03 << "0A.03";
        QTest::newRow("0x1A0B") << 0x1A0B << "1A.0B";
        QTest::newRow("0xFF00") << 0xFF00 << "FF.00";
        QTest::newRow("0") << 0 << "unknown";
    }

    void firmwareVersionText()
    {
        QFETCH(int, version);
        QFETCH(QString, text);
        QCOMPARE(::firmwareVersionText(quint16(version)), text);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString printed = qEnvironmentVariable(kPrintConfiguration);
    if (!printed.isEmpty()) {
        const QVariantList entries = readConfigurationList(SettingsStore(printed));
        fputs(QJsonDocument(QJsonArray::fromVariantList(entries)).toJson().constData(), stdout);
        return 0;
    }
    BridgeFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bridgefiles.moc"
