// The run-time data shipped in modules/: read exactly as the program reads it, and held
// to what the scene and the keyboard rely on. A wrong check text in a language file, a
// repeated matrix position or a key code without a name would fail quietly at run time.

#include "configurationlist.h"
#include "definitiontables.h"
#include "hardwaresizing.h"
#include "languages.h"
#include "macrolibrary.h"
#include "noticetexts.h"
#include "settingsstores.h"

#include <QDir>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Root of the shipped modules folder, fixed at build time by the VALDRIN_SOURCE_MODULES macro;
// every file these tests read is reached through shipped() below.
const QString kModules = QStringLiteral(VALDRIN_SOURCE_MODULES);

// Joins a path relative to modules/ onto kModules with one slash, e.g. "i18n" gives kModules +
// "/i18n"; it does not check that the file exists.
QString shipped(const QString &relative)
{
    return kModules + QLatin1Char('/') + relative;
}

// Returns the whole file as bytes; a file that cannot be opened reads as an empty array rather
// than failing the test here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scene's built-in strings (modules/qml/basic/builtinstrings.js): entry k is string k.
// Empty when the file cannot be read or its entries are not numbered 0, 1, 2 ... in order.
QStringList builtInStrings()
{
    QFile table(shipped(QStringLiteral("qml/basic/builtinstrings.js")));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // An entry is a line holding a quoted text, an optional comma, then "// " and its index;
    // MultilineOption lets ^ and $ match at each line, and lines of any other shape are skipped.
    // For the line `  "BACKLIGHTING", // 86`, capture 1 is BACKLIGHTING and capture 2 is 86;
    // escapes inside the quotes are kept as written.
    const QRegularExpression entry(QStringLiteral("^\\s*\"(.*)\",? // (\\d+)$"), QRegularExpression::MultilineOption);
    QStringList strings;
    for (auto m = entry.globalMatch(QString::fromUtf8(table.readAll())); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        // The index must equal the number of entries taken so far, so the first entry must be 0,
        // and a gap or repeat such as 0, 1, 3 empties the whole result.
        if (found.captured(2).toInt() != strings.size())
            return {};
        strings << found.captured(1);
    }
    return strings;
}

// Matrix position of the Fn key: the checks below exempt it from the default-code rules and expect
// code 0 for it in the factory profile.
constexpr int kFnPosition = 89;
// Number of matrix positions, so valid positions are 0 to 127; hw[1] must equal it and the factory
// profile holds one keydefine entry for each.
constexpr int kMatrixPositions = 128;

// One key of the layout, its fields in the order of the six values each key takes in the hardware
// definition list.
struct Key {
    int x, y, type;
    QString name;
    int matrix;
    uint code;
};

QList<Key> layoutKeys(const QVariantList &hw)
{
    QList<Key> keys;
    // hw opens with two header values (key count, matrix size) followed by six values per key; the
    // loop starts at 2 and stops once fewer than six remain, so a trailing partial record is
    // dropped. A list of 20 values gives keys at 2, 8 and 14.
    for (int i = 2; i + 5 < hw.size(); i += 6)
        keys.append({hw[i].toInt(), hw[i + 1].toInt(), hw[i + 2].toInt(), hw[i + 3].toString(),
                     hw[i + 4].toInt(), hw[i + 5].toUInt()});
    return keys;
}
} // namespace

class ShippedDataTest : public QObject
{
    Q_OBJECT

    HardwareSizing sizing;
    // Layout list loaded once in initTestCase and shared by the layout and factory-profile tests.
    QVariantList hw;
    // Key name to code, built from the two parallel lists of KeyCodeDef.bin.
    QMap<QString, quint8> codeOfName;
    // Every code that has a name; layoutKeysAreWellFormed requires each key's default code to be
    // one of them.
    QSet<uint> namedCodes;

private slots:
    void initTestCase()
    {
        // Sizing is read first because its kbLayoutType chooses which layout the definition loader
        // returns.
        sizing = readHardwareSizing(shipped(QStringLiteral("setting/HWDef.bin")));
        hw = definitions::loadHardwareDefinition(shipped(QStringLiteral("setting/HWDef.bin")), sizing.kbLayoutType);
        const QString keyCodeDef = shipped(QStringLiteral("setting/KeyCodeDef.bin"));
        const QVariantList names = definitions::loadKeyCodeList(keyCodeDef, QStringLiteral("common/usbStr"));
        const QVariantList codes = definitions::loadKeyCodeList(keyCodeDef, QStringLiteral("common/usbCode"));
        // Entry i of the name list pairs with entry i of the code list, so the two must be the
        // same length.
        QCOMPARE(names.size(), codes.size());
        codeOfName = definitions::buildKeyCodeMap(names, codes);
        // The map is keyed by name, so a repeated name would merge two entries and leave the map
        // shorter than the list.
        QCOMPARE(codeOfName.size(), names.size()); // names unique
        for (const QVariant &code : codes)
            namedCodes.insert(code.toUInt());
    }

    void sizingWithinWhatTheProgramServes()
    {
        QCOMPARE(int(sizing.kbLayoutType), 0); // the layout every synchronised program uses
        // Profiles are allowed from 1 to 10 and macros from 1 to 255.
        QVERIFY(sizing.maxProfile >= 1 && sizing.maxProfile <= 10);
        QVERIFY(sizing.maxMacro >= 1 && sizing.maxMacro <= 255);
    }

    void layoutKeysAreWellFormed()
    {
        QVERIFY(hw.size() >= 2);
        const int keyCount = hw[0].toInt();
        QVERIFY2(keyCount >= 104, "a full-size keyboard");
        QCOMPARE(hw[1].toInt(), kMatrixPositions);
        // Two header values plus six per key: 104 keys give 626 values.
        QCOMPARE(hw.size(), 2 + 6 * keyCount);

        // Read as plain INI so each key's raw entry can be checked apart from the loader.
        const QSettings hwDef(shipped(QStringLiteral("setting/HWDef.bin")), QSettings::IniFormat);
        QSet<int> positions;
        QSet<uint> defaults;
        for (const Key &key : layoutKeys(hw)) {
            const QString what = QStringLiteral("key %1 (%2)").arg(key.matrix).arg(key.name);
            QVERIFY2(!key.name.isEmpty(), qPrintable(what));
            QVERIFY2(key.matrix >= 0 && key.matrix < kMatrixPositions, qPrintable(what));
            // The set of positions seen so far catches a second key on the same matrix position.
            QVERIFY2(!positions.contains(key.matrix), qPrintable(what + " repeats its position"));
            positions.insert(key.matrix);
            QVERIFY2(key.type >= 1, qPrintable(what));
            // Coordinates must fall within 0 to 709 across and 0 to 199 down.
            QVERIFY2(key.x >= 0 && key.x < 710 && key.y >= 0 && key.y < 200, qPrintable(what));
            // Fn must carry that name and is exempt from the code checks that follow.
            if (key.matrix == kFnPosition) {
                QCOMPARE(key.name, QStringLiteral("Fn"));
                continue;
            }
            // A plain key whose default code has a name, and no two keys send the same.
            QVERIFY2(key.code > 0 && key.code <= 0xFF, qPrintable(what));
            // Each default code must appear among the named codes of KeyCodeDef.bin.
            QVERIFY2(namedCodes.contains(key.code), qPrintable(what + " has a code without a name"));
            QVERIFY2(!defaults.contains(key.code), qPrintable(what + " repeats its code"));
            defaults.insert(key.code);
        }
        // Fn must be present, not merely allowed.
        QVERIFY(positions.contains(kFnPosition));
        // Raw entries are under group "0", numbered from 1 to the key count, and each must list at
        // least six values.
        for (int k = 1; k <= keyCount; ++k)
            QVERIFY(listValue(hwDef.value(QStringLiteral("0/%1").arg(k))).size() >= 6);
    }

    void keyNamesIncludeTheMouseButtons()
    {
        // QMap::value returns 0 for a missing name, so a mouse button without a name fails, none
        // of these codes being 0.
        const QMap<QString, quint8> mouse{{"MS-L", 0xF0}, {"MS-R", 0xF1}, {"MS-M", 0xF2}, {"MS-B4", 0xF3}, {"MS-B5", 0xF4}};
        for (auto it = mouse.cbegin(); it != mouse.cend(); ++it)
            QCOMPARE(codeOfName.value(it.key()), it.value());
        for (auto it = codeOfName.cbegin(); it != codeOfName.cend(); ++it)
            QVERIFY2(!it.key().isEmpty() && it.key().trimmed() == it.key(), qPrintable(it.key()));
    }

    void everyLanguageIsCompleteAndChecked()
    {
        // Maps each display name to the code that picks its file i18n/lang_<code>.ini.
        const QVariantMap list = languages::listLanguages(shipped(QStringLiteral("i18n")));
        QVERIFY(list.size() >= 3);
        QVERIFY(list.contains(QStringLiteral("ENGLISH")));
        QVERIFY(list.contains(QStringLiteral("CHINESE (Simp)")));
        for (auto it = list.cbegin(); it != list.cend(); ++it) {
            const auto language = languages::readLanguageFile(
                shipped(QStringLiteral("i18n/lang_%1.ini").arg(it.value().toString())));
            const QByteArray name = it.key().toUtf8();
            QVERIFY2(language.checkMatches, name.constData());
            // The built-in table is read again for each language; every language must hold exactly
            // as many scene strings as it.
            QCOMPARE(language.sceneStrings.size(), builtInStrings().size());
            for (const QString &text : language.sceneStrings)
                QVERIFY2(!text.isEmpty(), name.constData());
            for (const QString &text : language.messages)
                QVERIFY2(!text.isEmpty(), name.constData());
            // Only languages whose name starts with ENGLISH are bound: their message 3 must end in
            // a space; others pass whatever it ends with.
            QVERIFY2(language.messages[3].endsWith(QLatin1Char(' ')) || !it.key().startsWith(QLatin1String("ENGLISH")),
                     "the path follows the picture warning after a space");
        }
    }

    // A scene string with values ("%1" ...) shows, in every language, each value its
    // English one shows; the scene would show the English one otherwise.
    void sceneStringsShowTheirValues()
    {
        const QStringList builtIn = builtInStrings();
        const QRegularExpression value(QStringLiteral("%[1-9]"));
        // Distinct placeholders %1 to %9, sorted, so order and repeats do not matter: "%2 of %1
        // (%1)" gives [%1, %2].
        const auto values = [&](const QString &text) {
            QStringList found;
            for (auto m = value.globalMatch(text); m.hasNext();)
                found << m.next().captured();
            found.sort();
            found.removeDuplicates();
            return found;
        };
        int withValues = 0;
        const QVariantMap list = languages::listLanguages(shipped(QStringLiteral("i18n")));
        for (const QVariant &code : list) {
            const QStringList strings = languages::readLanguageFile(
                shipped(QStringLiteral("i18n/lang_%1.ini").arg(code.toString()))).sceneStrings;
            // Entry 0 is not compared; strings.value(k) is empty when a language has fewer
            // entries, so a missing entry fails whenever the built-in one shows values.
            for (int k = 1; k < builtIn.size(); ++k) {
                if (values(builtIn[k]).isEmpty())
                    continue;
                ++withValues;
                QVERIFY2(values(strings.value(k)) == values(builtIn[k]),
                         qPrintable(code.toString() + QStringLiteral(" string %1").arg(k)));
            }
        }
        // At least one comparison must have run, so a table without placeholders, or an empty one,
        // cannot pass unchecked.
        QVERIFY(withValues > 0);
    }

    // The view's notices are built in in English; German and Chinese carry each of them,
    // showing the values its English text shows (a text leaving one out would not be used).
    void noticesAreTranslatedWithTheirValues()
    {
        // Each file is read both as raw INI and through NoticeTexts::read, and the two are
        // compared.
        for (const char *code : {"058044", "094000"}) {
            const QSettings file(shipped(QStringLiteral("i18n/lang_%1.ini").arg(QLatin1String(code))),
                                 QSettings::IniFormat);
            const NoticeTexts notices = NoticeTexts::read(file);
            for (int n = kFirstNotice; n <= kLastNotice; ++n) {
                const QString text = file.value(QStringLiteral("msg/%1").arg(n)).toString();
                const QByteArray what = QByteArray(code) + " msg/" + QByteArray::number(n);
                // A text equal to the English one counts as untranslated.
                QVERIFY2(!text.isEmpty() && text != englishNotice(Notice(n)), what.constData());
                // NoticeTexts must keep each stored text unchanged.
                QVERIFY2(notices.text(Notice(n)) == text, what.constData());
            }
        }
    }

    // The scene's built-in strings (shown until a language is loaded, and for entries a
    // language lacks) are the one English table: the shipped English file agrees with it.
    void englishFileIsTheBuiltInTable()
    {
        const QStringList builtIn = builtInStrings();
        QVERIFY2(!builtIn.isEmpty(), "builtinstrings.js: unreadable, or entries out of order");
        // The file read here as English; its scene strings must match the built-in table entry for
        // entry, in order.
        const auto english = languages::readLanguageFile(shipped(QStringLiteral("i18n/lang_075000.ini")));
        QCOMPARE(english.sceneStrings, builtIn);
        QCOMPARE(builtIn.value(86), QStringLiteral("BACKLIGHTING")); // the fourth function entry's page
    }

    void factoryConfigurationMatchesTheSettingsPage()
    {
        const SettingsStore factory(shipped(QStringLiteral("setting/apConfigD.bin")));
        const QVariantList entries = readConfigurationList(factory);
        // readConfigurationList must yield 32 entries; the checks below bound each position by
        // index.
        QCOMPARE(entries.size(), 32);
        QCOMPARE(entries[0].toInt(), 1);
        QCOMPARE(entries[1].toInt(), 1);
        // The language entry is a position in the sorted language list: English.
        const QStringList names = languages::listLanguages(shipped(QStringLiteral("i18n"))).keys();
        QCOMPARE(names.value(entries[4].toInt()), QStringLiteral("ENGLISH"));
        QCOMPARE(entries[6].toString(), QString());
        for (int i = 8; i <= 28; ++i)
            QVERIFY(entries[i].toInt() >= 0 && entries[i].toInt() <= 255);
        QVERIFY(entries[29].toInt() >= 0 && entries[29].toInt() <= 6);
        QVERIFY(entries[30].toInt() >= 0 && entries[30].toInt() <= 7);
        QVERIFY(entries[31].toString().startsWith(QLatin1String("https://")));
        QVERIFY(!factory.value(QStringLiteral("common/name")).toString().isEmpty());
        QCOMPARE(factory.value(QStringLiteral("common/product_name")).toStringList().size(), 1);
        // The working configuration must be byte for byte the factory one.
        QCOMPARE(readAll(shipped(QStringLiteral("setting/apConfig.bin"))),
                 readAll(shipped(QStringLiteral("setting/apConfigD.bin"))));
    }

    void factoryProfileHoldsEveryPosition()
    {
        const QSettings factory(shipped(QStringLiteral("setting/pD.bin")), QSettings::IniFormat);
        const QVariantList ledType = listValue(factory.value(QStringLiteral("color/ledType")));
        const QVariantList colors = listValue(factory.value(QStringLiteral("color/color")));
        // Seven LED types and 21 colour values, each within 0 to 255.
        QCOMPARE(ledType.size(), 7);
        QCOMPARE(colors.size(), 21);
        for (const QVariant &v : ledType + colors)
            QVERIFY(v.toInt() >= 0 && v.toInt() <= 255);

        QMap<int, uint> defaultOf;
        for (const Key &key : layoutKeys(hw))
            defaultOf.insert(key.matrix, key.matrix == kFnPosition ? 0 : key.code);
        for (int k = 0; k < kMatrixPositions; ++k) {
            const QVariantList pair = listValue(factory.value(QStringLiteral("keydefine0/%1").arg(k)));
            QCOMPARE(pair.size(), 2);
            // Stored as two bytes, low byte first: the pair 7 and 1 gives 7 | 1 << 8 = 263.
            const uint code = pair[0].toUInt() | pair[1].toUInt() << 8;
            QCOMPARE(code, defaultOf.value(k, 0));
            // No position may have a combination key set.
            QCOMPARE(listValue(factory.value(QStringLiteral("combokey/%1").arg(k))), (QVariantList{"0", "0"}));
        }
        // Each profile slot from 1 to maxProfile must be a byte copy of pD.bin.
        for (int slot = 1; slot <= sizing.maxProfile; ++slot)
            QCOMPARE(readAll(shipped(QStringLiteral("setting/p%1.bin").arg(slot))),
                     readAll(shipped(QStringLiteral("setting/pD.bin"))));
    }

    // Every keyboard slot has a macro a key can be given: the shipped macros are the ones
    // the program's folder reconciliation writes into an empty folder (names, slots,
    // repeat modes, no steps, no device id).
    void macrosOwnEverySlot()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        MacroLibrary reconciled(empty.path() + QLatin1Char('/'));
        // Reconciling an empty temporary folder gives the reference set the shipped macros are
        // compared with.
        reconciled.reconcile(sizing.maxMacro);
        const MacroLibrary shippedMacros(shipped(QStringLiteral("macro/")));
        const QStringList files = shippedMacros.fileNames();
        QCOMPARE(files.size(), int(sizing.maxMacro));
        QCOMPARE(files, reconciled.fileNames());
        for (const QString &file : files) {
            // Drops the last four characters of the file name to get the macro name that config()
            // and steps() take.
            const QString name = file.chopped(4);
            QCOMPARE(shippedMacros.config(name), reconciled.config(name));
            QCOMPARE(shippedMacros.steps(name), QStringList());
            const QSettings macro(shipped(QStringLiteral("macro/") + file), QSettings::IniFormat);
            // Read from the raw file: no steps and a device id of -1.
            QCOMPARE(macro.value(QStringLiteral("config/total")).toInt(), 0);
            QCOMPARE(macro.value(QStringLiteral("config/did")).toInt(), -1);
        }
        // The first macro's first config value must be 0.
        QCOMPARE(shippedMacros.config(QStringLiteral("Macro. 001")).value(0).toInt(), 0);
    }
};

// Runs every private slot in order without a GUI application; initTestCase runs first and fills
// the shared members.
QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shippeddata.moc"
