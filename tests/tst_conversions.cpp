// The pure conversions between the scene's lists and the keyboard's blocks, the macro
// encoding, and the macro library's files.

#include "keymatrix.h"
#include "lightingblocks.h"
#include "macroencoding.h"
#include "macrolibrary.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each byte becomes two uppercase hex digits joined by single spaces, so {0x00, 0x7F} gives "00
// 7F", the form the macroEncoding rows use.
QString hexOf(const QList<uchar> &bytes)
{
    QStringList parts;
    for (uchar b : bytes)
        parts.append(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(' '));
}

// Builds a QVariantList of ints to compare against lists read back from settings or config.
QVariantList numbers(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}

// The step tags are right-aligned to ten characters, and the tests put a key name or a delay in
// front of them.
const QString kDown = QStringLiteral("    [Down]");
const QString kUp = QStringLiteral("      [Up]");
const QString kDelay = QStringLiteral("   [Delay]");
} // namespace

// The library's folder lives in a new temporary directory for each test, so files made by one test
// never reach another.
class ConversionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The trailing slash lets a macro name be appended directly.
    QString folder() const { return dir->path() + QStringLiteral("/macro/"); }
    // Writes a one-step macro file with the given slot index straight through QSettings, without
    // going through MacroLibrary. Because the name is appended as is, "../victim" lands one level
    // above the folder. It returns whether QSettings reported no error.
    bool writeMacro(const QString &name, int index) const
    {
        QDir().mkpath(folder());
        QSettings macro(folder() + name + QStringLiteral(".bin"), QSettings::IniFormat);
        macro.setValue(QStringLiteral("config/index"), index);
        macro.setValue(QStringLiteral("config/total"), 1);
        macro.setValue(QStringLiteral("macro/0"), QStringLiteral("A") + kDown);
        // The file is synced first so that status() reports the result of the write itself.
        macro.sync();
        return macro.status() == QSettings::NoError;
    }

private slots:
    // init runs before each test function, and replacing the pointer deletes the previous
    // temporary directory with its files.
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void keyMatrixBlocks()
    {
        QVariantList src(256, 0);
        src[10] = 0x35;
        src[11] = 0x40;
        // Index 128 is where the second half starts, as the check against kHalfBytes below
        // confirms.
        src[128] = 0x1E; // position 64, low byte: first byte of the second half
        src[255] = 0x1234; // low 8 bits
        const keymatrix::Table table = keymatrix::fromList(src);
        QCOMPARE(table[10], uchar(0x35));
        QCOMPARE(table[11], uchar(0x40));
        QCOMPARE(table[keymatrix::kHalfBytes], uchar(0x1E));
        QCOMPARE(table[255], uchar(0x34));
        // A short list reads its missing bytes as 0.
        const keymatrix::Table shortTable = keymatrix::fromList(numbers({1, 2, 3}));
        // The table has 256 bytes: the three given bytes plus 253 zeros.
        QCOMPARE(std::count(shortTable.begin(), shortTable.end(), 0), 253);
    }

    void comboTableEditsAndStorage()
    {
        keymatrix::ComboTable table;
        // The first byte given becomes the low byte of codes() and the second the high byte, so
        // 0xE0 and 0x06 read as 0x06E0.
        table.set(5, 0xE0, 0x06);
        QCOMPARE(table.codes(5), 0x06E0u);
        table.set(128, 1, 2); // outside the table: ignored
        table.set(300, 1, 2);
        QCOMPARE(table.codes(128), 0u);
        // The table holds 128 entries of two bytes each, and only the two bytes set at entry 5 are
        // non-zero.
        QCOMPARE(std::count(table.bytes().begin(), table.bytes().end(), 0), 254);

        SettingsStore profile(dir->filePath(QStringLiteral("p1.bin")));
        table.set(64, 4, 5);
        // Each entry is stored as combokey/N, a list of its two numbers, and every entry up to 127
        // is written, zeros included.
        setValues(profile, table.values());
        QCOMPARE(profile.value(QStringLiteral("combokey/5")).toList(), numbers({0xE0, 0x06}));
        QCOMPARE(profile.value(QStringLiteral("combokey/127")).toList(), numbers({0, 0}));

        // Absent or short entries read as 0.
        profile.remove(QStringLiteral("combokey/64"));
        // A single value "9" loads as low byte 9 and high byte 0.
        profile.setValue(QStringLiteral("combokey/7"), QStringLiteral("9"));
        keymatrix::ComboTable loaded;
        // This entry is set before loading to show that loadFrom replaces every entry rather than
        // keeping the ones missing from the store.
        loaded.set(64, 1, 1);
        loaded.loadFrom(profile);
        QCOMPARE(loaded.codes(5), 0x06E0u);
        QCOMPARE(loaded.codes(7), 9u);
        QCOMPARE(loaded.codes(64), 0u);
        loaded.clear();
        QCOMPARE(loaded.codes(5), 0u);
    }

    void colorScale_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("keyboard");
        // Each result matches the scene value divided by 4 with the remainder dropped: 255 gives
        // 63, 128 gives 32, 4 gives 1 and 3 gives 0.
        QTest::newRow("255") << 255 << 63;
        QTest::newRow("3") << 3 << 0;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("128") << 128 << 32;
        QTest::newRow("0") << 0 << 0;
    }

    void colorScale()
    {
        QFETCH(int, scene);
        QFETCH(int, keyboard);
        // The 21 scene values are the seven colours, whose first and last elements are checked.
        QVariantList src(21, 0);
        src[0] = scene;
        src[20] = scene;
        const auto block = lighting::colorBlock(src);
        QCOMPARE(int(block[0]), keyboard);
        QCOMPARE(int(block[20]), keyboard);
        // The block is 64 bytes long, so the 43 bytes after the 21 colour bytes stay zero.
        QCOMPARE(std::count(block.begin() + 21, block.end(), 0), 43);
    }

    void colorsFromKeyboardAreFourTimes()
    {
        std::array<uchar, 64> block{};
        block[0] = 63;
        block[20] = 1;
        block[21] = 9; // beyond the seven colours
        // Reading back multiplies by 4 and reads only the first 21 bytes: 63 gives 252 and 1 gives
        // 4.
        const QVariantList colors = lighting::colorsFromKeyboard(block.data());
        QCOMPARE(colors.size(), 21);
        QCOMPARE(colors[0], QVariant(252));
        QCOMPARE(colors[20], QVariant(4));
        QCOMPARE(lighting::colorBlock(numbers({200, 100})).at(2), uchar(0)); // short list
    }

    void pictureBlocks()
    {
        // The picture holds 128 positions of 4 elements each. Element 0 goes to block 0, and
        // elements 1 to 3 go to blocks 1 to 3.
        QVariantList picture(512, 0);
        picture[4 * 3] = 0x17;
        picture[4 * 3 + 1] = 200;
        picture[4 * 3 + 2] = 255;
        picture[4 * 3 + 3] = 7;
        picture[4 * 127] = 0x1FF; // attributes keep their low 8 bits, unscaled
        const auto blocks = lighting::pictureBlocks(picture);
        QCOMPARE(int(blocks[0][3]), 0x17);
        // The colour elements are divided by 4: 200 gives 50, 255 gives 63 and 7 gives 1, while
        // element 0 above, 0x17, is copied unscaled.
        QCOMPARE(int(blocks[1][3]), 50);
        QCOMPARE(int(blocks[2][3]), 63);
        QCOMPARE(int(blocks[3][3]), 1);
        QCOMPARE(int(blocks[0][127]), 0xFF);
        // The colour page's reset passes three elements per position: the rest reads 0.
        const auto fromShort = lighting::pictureBlocks(QVariantList(384, 255));
        // Position p reads elements 4p to 4p+3. With 384 elements, position 95 still finds element
        // 381 (255, giving 63), but position 96 would need element 385, which is missing, so it
        // reads 0.
        QCOMPARE(int(fromShort[1][95]), 63);
        QCOMPARE(int(fromShort[1][96]), 0);
    }

    void storedPictureIsExactly512()
    {
        // Only a list of exactly 512 values is kept, and any other length, 384 included, is stored
        // as 512 zeros.
        QCOMPARE(lighting::storedPicture({}), QVariantList(512, 0));
        QCOMPARE(lighting::storedPicture(QVariantList(384, 9)), QVariantList(512, 0));
        QCOMPARE(lighting::storedPicture(QVariantList(512, 9)), QVariantList(512, 9));
    }

    void macroEncoding_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("bytes");
        // Every encoding opens with 00 01 and closes with 00 00. A key-down step is 01 followed by
        // the code, and a key-up step is 81 followed by the code.
        QTest::newRow("A down, A up") << QStringList{"A" + kDown, "A" + kUp} << "00 01 01 04 81 04 00 00";
        QTest::newRow("empty") << QStringList{} << "00 01 00 00";
        // A delay is 7F, 00, then the milliseconds divided by ten, high byte first: 1000 gives
        // 0x0064 and 65535 gives 6553, that is 0x1999.
        QTest::newRow("1000 ms") << QStringList{"1000" + kDelay} << "00 01 7F 00 00 64 00 00";
        QTest::newRow("15 ms") << QStringList{"15" + kDelay} << "00 01 7F 00 00 01 00 00";
        // 5 ms still makes a delay step of zero tens, while 0 ms on the next row makes no step at
        // all.
        QTest::newRow("5 ms") << QStringList{"5" + kDelay} << "00 01 7F 00 00 00 00 00";
        QTest::newRow("0 ms") << QStringList{"0" + kDelay} << "00 01 00 00";
        QTest::newRow("65535 ms") << QStringList{"65535" + kDelay} << "00 01 7F 00 19 99 00 00";
        // A delay that does not parse or is negative is dropped.
        QTest::newRow("not a number, negative") << QStringList{"soon" + kDelay, "-50" + kDelay} << "00 01 00 00";
        // Mouse and modifier names take their codes from the map unchanged.
        QTest::newRow("mouse and modifier") << QStringList{"MS-L" + kDown, "LShift" + kUp} << "00 01 01 F0 81 E1 00 00";
        // A name missing from the map, a name that maps to 0, an unknown tag, a tag with no name
        // and an empty line are each dropped.
        QTest::newRow("unknown name, code 0, bad tag")
            << QStringList{"Nope" + kDown, "None" + kDown, "A   [Press]", "[Up]", ""} << "00 01 00 00";
    }

    void macroEncoding()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, bytes);
        // The name-to-code map comes from the test, so only these four names can be encoded.
        const QMap<QString, quint8> codes{{"A", 4}, {"MS-L", 0xF0}, {"LShift", 0xE1}, {"None", 0}};
        QCOMPARE(hexOf(macros::encode(steps, codes)), bytes);
    }

    void newMacrosTakeTheFirstFreeNumber()
    {
        MacroLibrary library(folder());
        QCOMPARE(library.create(), QStringLiteral("Macro. 001"));
        QCOMPARE(library.create(), QStringLiteral("Macro. 002"));
        QVERIFY(library.remove(QStringLiteral("Macro. 001")));
        // After 001 is removed, the next create takes the lowest free number, 001, and the one
        // after skips the taken 002.
        QCOMPARE(library.create(), QStringLiteral("Macro. 001"));
        QCOMPARE(library.create(), QStringLiteral("Macro. 003"));
        QCOMPARE(library.fileNames(), (QStringList{"Macro. 001.bin", "Macro. 002.bin", "Macro. 003.bin"}));
        QCOMPARE(library.config(QStringLiteral("Macro. 003")), numbers({-1, 1}));
        QVERIFY(library.steps(QStringLiteral("Macro. 003")).isEmpty());
        const QSettings made(folder() + QStringLiteral("Macro. 003.bin"), QSettings::IniFormat);
        // A new file has no steps, config/total 0 and -1 in config/did.
        QCOMPARE(made.value(QStringLiteral("config/did")).toInt(), -1);
        QCOMPARE(made.value(QStringLiteral("config/total")).toInt(), 0);
    }

    void stepsAndConfigRoundTrip()
    {
        MacroLibrary library(folder());
        const QString name = library.create();
        const QStringList steps{"A" + kDown, "250" + kDelay, "A" + kUp};
        QVERIFY(library.setSteps(name, steps));
        QCOMPARE(library.steps(name), steps);
        // Rewriting with fewer steps must not leave the old step entries behind.
        QVERIFY(library.setSteps(name, {steps[0]})); // fewer steps: no old ones left behind
        QCOMPARE(library.steps(name), QStringList{steps[0]});
        library.setConfig(name, 4, 2, 1);
        QCOMPARE(library.config(name), numbers({4, 2}));
        // Every operation on a name that has no file fails, and config comes back empty.
        QVERIFY(!library.setSteps(QStringLiteral("missing"), steps));
        QVERIFY(library.config(QStringLiteral("missing")).isEmpty());
        QVERIFY(!library.remove(QStringLiteral("missing")));
    }

    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // The names are refused for being empty, holding a slash or backslash, being "..",
        // starting with a dot, or being absolute.
        QTest::newRow("slash") << "../setting/apConfig";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dots") << "..";
        QTest::newRow("hidden") << ".victim";
        QTest::newRow("absolute") << "/tmp/x";
    }

    void unsafeNamesAreRefused()
    {
        QFETCH(QString, name);
        MacroLibrary library(folder());
        const QString kept = library.create();
        // A file outside the folder that an unsafe name could reach.
        QVERIFY(writeMacro(QStringLiteral("../victim"), 3));
        // The victim lies in the temporary directory itself, one level above the macro folder.
        const QString victim = dir->filePath(QStringLiteral("victim.bin"));
        QVERIFY(QFile::exists(victim));

        QVERIFY(!MacroLibrary::isSafeName(name));
        QVERIFY(!library.remove(name));
        QVERIFY(!library.rename(kept, name));
        QVERIFY(!library.rename(name, QStringLiteral("new")));
        QVERIFY(!library.setSteps(name, {}));
        QVERIFY(library.steps(name).isEmpty());
        QVERIFY(library.config(name).isEmpty());
        QVERIFY(!library.importFrom(name, victim));
        QVERIFY(!library.exportTo(name, dir->filePath(QStringLiteral("out.mc"))));
        // setConfig returns nothing, so its refusal is shown below by the victim keeping slot
        // index 3.
        library.setConfig(name, 1, 1, 0);
        QVERIFY(QFile::exists(victim));
        QVERIFY(QFile::exists(folder() + kept + QStringLiteral(".bin")));
        // A refused export must not even create its target file.
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("out.mc"))));
        QCOMPARE(QSettings(victim, QSettings::IniFormat).value(QStringLiteral("config/index")).toInt(), 3);
    }

    // The list shows exactly the files a name reaches: a hidden name is neither listed
    // nor made, and a listed name with ".." inside can be read, renamed and deleted.
    void listAndNamesAgree()
    {
        for (const char *name : {"a..b", ".hidden", "x"})
            QVERIFY(writeMacro(QLatin1String(name), -1));
        // The copy with the upper-case extension is missing from the list below, so only a
        // lower-case ".bin" name is listed.
        QVERIFY(QFile::copy(folder() + QStringLiteral("x.bin"), folder() + QStringLiteral("Upper.BIN")));
        MacroLibrary library(folder());
        QCOMPARE(library.fileNames(), (QStringList{"a..b.bin", "x.bin"}));
        QCOMPARE(library.steps(QStringLiteral("a..b")).size(), 1);
        // A listed name may contain "..", but renaming to a name that starts with a dot is
        // refused.
        QVERIFY(!library.rename(QStringLiteral("x"), QStringLiteral(".x")));
        QVERIFY(library.rename(QStringLiteral("a..b"), QStringLiteral("c..d")));
        QVERIFY(library.remove(QStringLiteral("c..d")));
        QCOMPARE(library.fileNames(), QStringList{"x.bin"});
    }

    void overlongMacroIsNeverWrittenBack()
    {
        QDir().mkpath(folder());
        {
            QSettings macro(folder() + QStringLiteral("Long.bin"), QSettings::IniFormat);
            macro.setValue(QStringLiteral("config/total"), 5000);
            for (int i = 0; i < 5000; ++i)
                macro.setValue(QStringLiteral("macro/%1").arg(i), QStringLiteral("A") + kDown);
        }
        MacroLibrary library(folder());
        const QStringList steps = library.steps(QStringLiteral("Long"));
        // Reading stops at 4096 steps, and readsWhole then reports the macro as cut short.
        QCOMPARE(steps.size(), 4096);
        QVERIFY(!library.readsWhole(QStringLiteral("Long")));
        // Writing the cut-down list back is refused, so the file still holds its 5000 steps, the
        // last one included.
        QVERIFY(!library.setSteps(QStringLiteral("Long"), steps));
        const QSettings kept(folder() + QStringLiteral("Long.bin"), QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("config/total")).toInt(), 5000);
        QVERIFY(kept.contains(QStringLiteral("macro/4999")));
    }

    void renameImportAndExport()
    {
        MacroLibrary library(folder());
        const QString first = library.create();
        const QString second = library.create();
        QVERIFY(!library.rename(first, second)); // never over another macro
        QVERIFY(library.rename(first, QStringLiteral("Greeting")));
        QVERIFY(library.exists(QStringLiteral("Greeting")) && !library.exists(first));

        QVERIFY(library.setSteps(second, {"B" + kDown}));
        const QString target = dir->filePath(QStringLiteral("out.mc"));
        // The export target already exists and is empty, and export must still write to it.
        QVERIFY(QFile(target).open(QIODevice::WriteOnly)); // an existing, empty export target
        QVERIFY(library.exportTo(second, target));
        QVERIFY(library.importFrom(QStringLiteral("Greeting"), target));
        QCOMPARE(library.steps(QStringLiteral("Greeting")), QStringList{"B" + kDown});
        // A failed import (the chosen file vanished) leaves the macro as it was.
        QVERIFY(!library.importFrom(QStringLiteral("Greeting"), dir->filePath(QStringLiteral("gone.mc"))));
        QCOMPARE(library.steps(QStringLiteral("Greeting")), QStringList{"B" + kDown});
        // Import only overwrites an existing macro and does not create a new one.
        QVERIFY(!library.importFrom(QStringLiteral("Absent"), target)); // only over an existing macro
        QVERIFY(!library.exists(QStringLiteral("Absent")));
    }

    void reconcileKeepsOneFilePerSlot()
    {
        QVERIFY(writeMacro(QStringLiteral("a"), 0));
        QVERIFY(writeMacro(QStringLiteral("b"), 0));
        QVERIFY(writeMacro(QStringLiteral("c"), 2));
        QVERIFY(writeMacro(QStringLiteral("d"), 5));
        QVERIFY(writeMacro(QStringLiteral("e"), -1));
        MacroLibrary library(folder());
        // With three slots, the kept files must hold indexes 0, 1 and 2, so the index 5 is out of
        // range.
        library.reconcile(3);
        // a keeps slot 0, c slot 2; b, which shared slot 0, takes the free slot 1 (its
        // steps are the user's); d and the unassigned e go.
        QCOMPARE(library.fileNames(), (QStringList{"a.bin", "b.bin", "c.bin"}));
        QCOMPARE(library.config(QStringLiteral("b")), numbers({1, 1}));
        QCOMPARE(library.steps(QStringLiteral("a")).size(), 1);
    }

    void reconcileNeverOverwritesADefaultName()
    {
        // The file named like slot 0's default holds slot 1.
        QVERIFY(writeMacro(QStringLiteral("Macro. 001"), 1)); // slot 1 in the name of slot 0
        MacroLibrary library(folder());
        // Slot 0 is given a new file under the next free default name, Macro. 002, instead of
        // overwriting Macro. 001, whose slot and step stay as they were.
        library.reconcile(2);
        QCOMPARE(library.fileNames(), (QStringList{"Macro. 001.bin", "Macro. 002.bin"}));
        QCOMPARE(library.config(QStringLiteral("Macro. 001")), numbers({1, 1}));
        QCOMPARE(library.steps(QStringLiteral("Macro. 001")).size(), 1);
        QCOMPARE(library.config(QStringLiteral("Macro. 002")), numbers({0, 1}));
    }
};

// The tests run with a QCoreApplication and no GUI, which is enough for QSettings and the file
// operations.
QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
