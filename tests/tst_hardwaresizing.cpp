// The three sizing values the view reads from the hardware definition, with their caps,
// and what makes the definition unusable, named for the user.

#include "damagedfile.h"
#include "fifowatchdog.h"
#include "filepermissionsheld.h"
#include "hardwaresizing.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The definition as shipped: every key is within its cap, so it reads back unchanged and names no
// damage. damagedFileIsNamed hands it to makeDamaged for each kind of damage.
const QByteArray kShipped("[common]\nkbLayoutType=1\nmaxMacro=40\nmaxProfile=3\n");
} // namespace

class HardwareSizingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Both data-driven tests raise this before naming a file, so no two cases in the shared folder
    // use the same name.
    int files = 0;

private slots:
    // Each row gives a definition's text, the three values expected from it, and the damage text
    // expected for it.
    void sizing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kbLayoutType");
        QTest::addColumn<int>("maxMacro");
        QTest::addColumn<int>("maxProfile");
        QTest::addColumn<QString>("damage");
        const QString noSlot = QStringLiteral("it names no profile slot");
        QTest::newRow("as shipped") << kShipped << 1 << 40 << 3 << QString();
        // maxProfile is capped at 10: 25 reads as 10, while 9 in the next row stays 9.
        QTest::newRow("profiles capped") << QByteArray("[common]\nmaxProfile=25\n") << 0 << 0 << 10 << QString();
        QTest::newRow("nine profiles stay") << QByteArray("[common]\nmaxProfile=9\n") << 0 << 0 << 9 << QString();
        // maxMacro is capped at 255: 300 reads as 255, 254 stays. With no maxProfile key the
        // profile count is 0, so the damage is the missing slot.
        QTest::newRow("macros capped") << QByteArray("[common]\nmaxMacro=300\n") << 0 << 255 << 0 << noSlot;
        QTest::newRow("254 macros stay") << QByteArray("[common]\nmaxMacro=254\n") << 0 << 254 << 0 << noSlot;
        // Only the low 8 bits of kbLayoutType are kept: 258 is 256 + 2, so it reads as 2.
        QTest::newRow("layout low 8 bits") << QByteArray("[common]\nkbLayoutType=258\n") << 2 << 0 << 0 << noSlot;
        // A non-number, a negative number and an empty value each read as 0.
        QTest::newRow("not numbers") << QByteArray("[common]\nkbLayoutType=x\nmaxMacro=-3\nmaxProfile=\n") << 0 << 0 << 0 << noSlot;
        // Empty content is named as empty, not as naming no profile slot, even though its
        // maxProfile is also 0.
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 0 << QStringLiteral("it is empty");
    }

    void sizing()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kbLayoutType);
        QFETCH(int, maxMacro);
        QFETCH(int, maxProfile);
        QFETCH(QString, damage);
        // A new file each time: the settings class caches a file it has read.
        const QString path = dir.filePath(QStringLiteral("HWDef%1.bin").arg(++files));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();

        const HardwareSizing sizing = readHardwareSizing(path);
        // The fields are turned into int so each QCOMPARE matches the int columns.
        QCOMPARE(int(sizing.kbLayoutType), kbLayoutType);
        QCOMPARE(int(sizing.maxMacro), maxMacro);
        QCOMPARE(int(sizing.maxProfile), maxProfile);
        // An empty string means the definition is usable.
        QCOMPARE(hardwareDefinitionDamage(path), damage);
    }

    void missingFileReadsAsZeros()
    {
        const QString path = dir.filePath(QStringLiteral("none.bin"));
        const HardwareSizing sizing = readHardwareSizing(path);
        // The sum checks all three values at once; the missing file must read as zeros and still
        // be named.
        QCOMPARE(int(sizing.kbLayoutType) + sizing.maxMacro + sizing.maxProfile, 0);
        QCOMPARE(hardwareDefinitionDamage(path), QStringLiteral("it is missing"));
    }

    // Whatever stands in the definition's place, it reads as no profile slots, is named,
    // and a FIFO is not waited on.
    void damagedFileIsNamed_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("named");
        QTest::newRow("empty") << Damage::Empty << QStringLiteral("it is empty");
        QTest::newRow("noise") << Damage::Noise << QStringLiteral("it names no profile slot");
        QTest::newRow("UTF-16") << Damage::Utf16 << QStringLiteral("it names no profile slot");
        QTest::newRow("folder") << Damage::Folder << QStringLiteral("it is not a regular file");
        QTest::newRow("FIFO") << Damage::Fifo << QStringLiteral("it is not a regular file");
        QTest::newRow("unreadable") << Damage::Unreadable << QStringLiteral("it cannot be read (");
    }

    void damagedFileIsNamed()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, named);
        const QString path = dir.filePath(QStringLiteral("HWDef%1.bin").arg(++files));
        QVERIFY(makeDamaged(path, damage, kShipped));
        // Created after the damaged file exists; released() reports whether the reading had to be
        // unblocked.
        const FifoWatchdog watchdog(path);
        const FilePermissionsHeld held;
        QVERIFY(held.isValid());

        const HardwareSizing sizing = readHardwareSizing(path);
        const QString found = hardwareDefinitionDamage(path);
        // startsWith rather than equality, so the unreadable case can carry the system's text
        // after the opening bracket.
        QVERIFY2(found.startsWith(named), qPrintable(found)); // the system's words follow "("
        QCOMPARE(int(sizing.maxProfile), 0);
        QVERIFY2(!watchdog.released(), "the reading waited on the FIFO");
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(HardwareSizingTest)
#include "tst_hardwaresizing.moc"
