// The udev rule the package installs: the user at the seat gets the keyboard's command
// and notification interfaces and nothing else. Through the typing interface's node any
// program of the user could read what is typed.
//
// udev runs a rule only on a device that is there, and no keyboard is attached here. So
// the rule is read as udev reads it, on the device paths of the keyboard's interfaces as
// the virtual keyboard lists them. A key this reading does not know fails the test rather
// than being passed over.

#include "devicediscovery.h"
#include "virtualkeyboard.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <fnmatch.h>

namespace {
const QString kRule = QStringLiteral(VALDRIN_UDEV_RULE);

// One device on the way from a node up to the USB device: its subsystem and the
// attributes udev can match with ATTRS.
struct Device {
    QString subsystem;
    QMap<QString, QString> attributes;
};
using DevicePath = QList<Device>; // the node first

QString hex(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

// A node of one USB HID interface as sysfs shows it: node, HID device, USB interface,
// USB device (with the values' text as the kernel writes them).
DevicePath nodeOf(const QString &subsystem, quint16 vendor, quint16 product, int interfaceNumber)
{
    return {{subsystem, {}},
            {QStringLiteral("hid"), {}},
            {QStringLiteral("usb"), {{QStringLiteral("bInterfaceNumber"), hex(interfaceNumber, 2)}}},
            {QStringLiteral("usb"), {{QStringLiteral("idVendor"), hex(vendor, 4)}, {QStringLiteral("idProduct"), hex(product, 4)}}}};
}

// A value against udev's patterns: alternatives split by '|', each a shell glob.
bool matches(const QString &value, const QString &patterns)
{
    for (const QString &pattern : patterns.split(QLatin1Char('|')))
        if (::fnmatch(pattern.toUtf8().constData(), value.toUtf8().constData(), 0) == 0)
            return true;
    return false;
}

// The rule's lines run on one node, as udev runs them: keys of a line that match the
// node itself, ATTRS keys that must all match one device of its path, then the line's
// assignments. Whether the node ends tagged for the seat user; `unread` names a key
// this reading does not know.
bool tagsForSeat(const QStringList &lines, const DevicePath &path, QString *unread)
{
    static const QRegularExpression key(QStringLiteral(R"(\s*([A-Z]+)(?:\{([^}]+)\})?(==|!=|\+=|=)\"([^\"]*)\"\s*(?:,|$))"));
    QMap<QString, QString> properties;
    bool tagged = false;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        bool own = true;
        QMap<QString, QString> ancestorAttributes;
        QList<std::function<void()>> assignments;
        for (qsizetype at = 0; at < line.size();) {
            const QRegularExpressionMatch m = key.match(line, at, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) {
                *unread = line.mid(at);
                return false;
            }
            at = m.capturedEnd();
            const QString name = m.captured(1), attribute = m.captured(2), op = m.captured(3), value = m.captured(4);
            const bool isMatch = op == QLatin1String("==") || op == QLatin1String("!=");
            if (name == QLatin1String("SUBSYSTEM") && isMatch)
                own = own && matches(path.first().subsystem, value) == (op == QLatin1String("=="));
            else if (name == QLatin1String("ENV") && isMatch)
                own = own && matches(properties.value(attribute), value) == (op == QLatin1String("=="));
            else if (name == QLatin1String("ATTRS") && op == QLatin1String("=="))
                ancestorAttributes.insert(attribute, value);
            else if (name == QLatin1String("ENV") && op == QLatin1String("="))
                assignments.append([&properties, attribute, value] { properties.insert(attribute, value); });
            else if (name == QLatin1String("TAG") && op == QLatin1String("+=") && value == QLatin1String("uaccess"))
                assignments.append([&tagged] { tagged = true; });
            else {
                *unread = m.captured(0).trimmed();
                return false;
            }
        }
        const bool onOneDevice = ancestorAttributes.isEmpty()
            || std::any_of(path.cbegin(), path.cend(), [&](const Device &device) {
                   for (auto it = ancestorAttributes.cbegin(); it != ancestorAttributes.cend(); ++it)
                       if (!device.attributes.contains(it.key()) || !matches(device.attributes.value(it.key()), it.value()))
                           return false;
                   return true;
               });
        if (own && onOneDevice)
            for (const auto &assign : assignments)
                assign();
    }
    return tagged;
}

// The exit code of a program that ran to its end, its output kept; -1 when it did not.
int run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    *output = process.readAll();
    return ended ? process.exitCode() : -1;
}
} // namespace

Q_DECLARE_METATYPE(DevicePath)

class UdevRuleTest : public QObject
{
    Q_OBJECT

    QStringList lines;
    DeviceDescription keyboard; // the ids and the two interfaces the utility looks for

private slots:
    void initTestCase()
    {
        QFile rule(kRule);
        QVERIFY(rule.open(QIODevice::ReadOnly));
        lines = QString::fromUtf8(rule.readAll()).split(QLatin1Char('\n'));
        const auto descriptions = readDeviceDescriptions(QString::fromLatin1(DeviceDiscovery::kDescriptionFile), {});
        QVERIFY(!descriptions.isEmpty());
        keyboard = descriptions.first();
    }

    void seatUserGetsOnlyTheUtilitysInterfaces_data()
    {
        QTest::addColumn<DevicePath>("node");
        QTest::addColumn<bool>("granted");
        const QString hidraw = QStringLiteral("hidraw");
        for (const vkb::Interface &i : vkb::VirtualKeyboard::defaultInterfaces()) {
            const bool used = (i.usagePage == keyboard.usagePage && i.usage == keyboard.usage)
                || (i.usagePage == keyboard.usagePage2 && i.usage == keyboard.usage2);
            QTest::addRow("interface %d, usage page %04x", i.interfaceNumber, i.usagePage)
                << nodeOf(hidraw, i.vendorId, i.productId, i.interfaceNumber) << used;
        }
        QTest::newRow("an interface beyond those listed") << nodeOf(hidraw, keyboard.vid, keyboard.pid, 3) << false;
        QTest::newRow("another keyboard's interface 1") << nodeOf(hidraw, keyboard.vid, 0x0001, 1) << false;
        QTest::newRow("another maker's interface 1") << nodeOf(hidraw, 0x0001, keyboard.pid, 1) << false;
        QTest::newRow("the input events of interface 1") << nodeOf(QStringLiteral("input"), keyboard.vid, keyboard.pid, 1)
                                                         << false;
    }

    void seatUserGetsOnlyTheUtilitysInterfaces()
    {
        QFETCH(DevicePath, node);
        QFETCH(bool, granted);
        QString unread;
        const bool tagged = tagsForSeat(lines, node, &unread);
        QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("a key this test cannot read: ") + unread));
        QCOMPARE(tagged, granted);
    }

    // udev's own check of the file, where its udevadm has one (systemd 253 and later).
    void udevadmAcceptsTheRule()
    {
        const QString udevadm = QStandardPaths::findExecutable(QStringLiteral("udevadm"));
        if (udevadm.isEmpty())
            QSKIP("no udevadm here");
        QByteArray output;
        if (run(udevadm, {QStringLiteral("verify"), QStringLiteral("--help")}, &output) != 0)
            QSKIP("this udevadm cannot check a rule file");
        QVERIFY2(run(udevadm, {QStringLiteral("verify"), QStringLiteral("--resolve-names=never"), kRule}, &output) == 0,
                 output.constData());
    }
};

QTEST_GUILESS_MAIN(UdevRuleTest)
#include "tst_udevrule.moc"
