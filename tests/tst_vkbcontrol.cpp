// The virtual keyboard in control mode, as a program with the library loaded sees it:
// the state kept in a file across runs, the commands of vkbctl, and the two udev calls
// the library stands in front of. The program is this test started again with
// VALDRIN_VKB_DIR set (--keyboard-process); it answers one line per line on its stdin.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <hidapi.h>
#include <libudev.h>

#include <dlfcn.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>

#include "hex.h"
#include "statefile.h"
#include "virtualkeyboard.h"

using namespace vkb;

namespace {

// Tests the virtual keyboard's control mode with two processes. Each test slot starts this same
// executable again with the keyboard-process flag, and that child runs KeyboardProgram, which
// turns each stdin line into a hidapi or udev call and prints exactly one reply line.
// KeyboardProcess drives the child over its pipes, while vkbctl runs the control tool against the
// same folder to plug, unplug, stall, reject or fault reports and to read status. summary and
// observed reduce a KeptState to one comparable string, so the child's live state, the state file
// decoded by keptIn and the factory default can be compared directly. init gives each test a fresh
// temporary folder, and main picks the child or test role from its arguments.
constexpr const char *kKeyboardProcessFlag = "--keyboard-process";

// Everything the keyboard keeps, short enough for a failed comparison to show.
QString summary(const KeptState &s)
{
    const Firmware &f = s.firmware;
    // Profiles, pictures and macros are too large to print, so they are folded into one SHA-1
    // digest; any differing byte among them changes the memory= field.
    QCryptographicHash memory(QCryptographicHash::Sha1);
    // Takes any container with data() and size(), such as the fixed arrays of a profile or the
    // bytes lightingBytes returns.
    const auto add = [&](const auto &bytes) {
        memory.addData(QByteArrayView(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    };
    for (const ProfileMemory &p : f.profiles) {
        add(p.keyMatrix);
        add(p.comboMatrix);
        add(lightingBytes(p.lighting));
        add(p.sevenColors);
        for (const auto &picture : p.pictures)
            add(picture);
    }
    for (const auto &macro : f.macros)
        add(macro);
    // The version is printed as four hex digits, so 0x0456 from sampleState becomes version=0456;
    // options show three bytes and lighting the seven bytes of the active profile, both through
    // hex().
    return QStringLiteral("plugged=%1 version=%2 layout=%3 options=%4 sensitivity=%5 profile=%6 lighting=%7 memory=%8")
        .arg(int(s.pluggedIn))
        .arg(int(f.version), 4, 16, QLatin1Char('0'))
        .arg(int(f.layoutByte))
        .arg(hex(f.options.data(), 3))
        .arg(int(f.sensitivity))
        .arg(int(f.activeProfile))
        .arg(hex(lightingBytes(f.active().lighting).data(), 7), QString::fromLatin1(memory.result().toHex()));
}

// What the keyboard keeps, seen through its control API only.
KeptState observed()
{
    // Reads every field back through VirtualKeyboard's getters rather than the state file, so
    // comparing it with keptIn shows whether the file follows the live state.
    const VirtualKeyboard &keyboard = VirtualKeyboard::instance();
    KeptState s;
    Firmware &f = s.firmware;
    s.pluggedIn = keyboard.isPluggedIn();
    f.version = keyboard.firmwareVersion();
    f.layoutByte = keyboard.layoutByte();
    f.options = keyboard.options();
    f.sensitivity = keyboard.sensitivity();
    f.activeProfile = keyboard.activeProfile();
    // Only profileCount() profiles are filled; any further slots of f.profiles keep their default
    // contents.
    for (int i = 0; i < keyboard.profileCount(); ++i)
        f.profiles[size_t(i)] = keyboard.profile(i);
    // All 256 macro ids are read, one for each uint8_t value from 0 to 255.
    for (int id = 0; id < 256; ++id) {
        const Bytes macro = keyboard.macro(uint8_t(id));
        std::copy(macro.begin(), macro.end(), f.macros[size_t(id)].begin());
    }
    return s;
}

QString factorySummary()
{
    // A default-constructed KeptState stands for the factory state, which the tests expect after a
    // reset or when a state file is refused.
    return summary(KeptState{});
}

// The program side: hidapi and udev calls asked for on stdin, one reply line each.
class KeyboardProgram
{
public:
    int run()
    {
        // The greeting is the first line KeyboardProcess reads, and it is printed only after
        // hid_init returns, so the parent never sends a request before that.
        std::cout << (hid_init() == 0 ? "ready" : "no hidapi") << std::endl;
        // Runs until quit or end of input; each request gets exactly one reply line, which is what
        // lets KeyboardProcess::ask pair one write with one read.
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream words(line);
            std::string op;
            words >> op;
            if (op == "quit")
                break;
            // std::endl flushes, so the parent sees the reply at once instead of waiting for a
            // full buffer.
            std::cout << answer(op, words) << std::endl;
        }
        // Clearing the map closes every open hidapi handle through hid_close before the udev
        // objects are released.
        handles.clear();
        udev_monitor_unref(monitor);
        udev_unref(context);
        return 0;
    }

private:
    using Handle = std::unique_ptr<hid_device, decltype(&hid_close)>;

    // Parses the rest of the request as base-16 byte words, so feature 04 2A gives {0x04, 0x2A}; a
    // value above FF keeps only its low byte through the cast.
    static std::vector<uint8_t> hexBytes(std::istringstream &words)
    {
        std::vector<uint8_t> bytes;
        for (std::string word; words >> word;)
            bytes.push_back(uint8_t(std::stoi(word, nullptr, 16)));
        return bytes;
    }

    // Returns null for a name that was never opened or whose open failed.
    hid_device *handle(const std::string &name)
    {
        const auto found = handles.find(name);
        return found == handles.end() ? nullptr : found->second.get();
    }

    // Builds a 9-byte feature report: byte 0 stays 0 as the report number, up to eight given bytes
    // follow and extra ones are dropped. feature({0x04, 0x2A}) sends 00 04 2A 00 00 00 00 00 00,
    // and the tests expect the full length 9 back when it is taken.
    int feature(std::vector<uint8_t> codeAndParameters)
    {
        uint8_t report[9] = {0};
        std::copy_n(codeAndParameters.begin(), std::min<size_t>(8, codeAndParameters.size()), report + 1);
        return hid_send_feature_report(handle("command"), report, sizeof report);
    }

    // Asks for a 9-byte feature report on the command handle; the reply bytes are discarded and
    // only the count, or -1, is returned.
    int getFeature()
    {
        uint8_t report[9] = {0};
        return hid_get_feature_report(handle("command"), report, sizeof report);
    }

    // Sends one 64-byte chunk behind a zero report number, 65 bytes in all, which is the count the
    // tests expect from a taken write.
    int writeChunk(const uint8_t *chunk)
    {
        uint8_t report[65] = {0};
        std::copy_n(chunk, 64, report + 1);
        return hid_write(handle("command"), report, sizeof report);
    }

    // Polls with a zero timeout, so it never waits and 0 means nothing is ready; the reply is the
    // count, then the bytes in hex only when the count is positive, e.g. 12 followed by twelve
    // bytes.
    std::string read(const std::string &name)
    {
        uint8_t buffer[64];
        const int n = hid_read_timeout(handle(name), buffer, sizeof buffer, 0);
        return (QString::number(n) + (n > 0 ? QLatin1Char(' ') + hex(buffer, n) : QString())).toStdString();
    }

    // One call of this kind that the keyboard takes when nothing refuses it.
    std::string tryOnce(const std::string &kind)
    {
        // All-zero payload: only whether the write is taken matters here.
        const uint8_t chunk[64] = {0};
        if (kind == "featureset")
            return std::to_string(feature({0x04, 0x2A}));
        if (kind == "featureget")
            return std::to_string(getFeature());
        if (kind == "datawrite")
            return std::to_string(writeChunk(chunk));
        // Any other kind, dataread in the tests, first sends the 8C feature and a feature get,
        // which stallHoldsCommandReads shows leaves a report waiting, then reads it. Only the
        // first two characters of the reply are kept, so 64 followed by bytes becomes 64, while -1
        // and 0 pass through whole.
        feature({0x8C});
        getFeature();
        return read("command").substr(0, 2);
    }

    std::string events()
    {
        // The zero-timeout poll records whether the monitor socket held data before any receive,
        // so a queued event shows as readable=1.
        const int fd = udev_monitor_get_fd(monitor);
        pollfd p{fd, POLLIN, 0};
        const bool readable = poll(&p, 1, 0) == 1;
        int devices = 0;
        std::string syspath = "none";
        // Drains every pending device so the next events request starts from an empty queue; only
        // the last device's syspath is reported, or none when no device came.
        while (udev_device *device = udev_monitor_receive_device(monitor)) {
            ++devices;
            const char *path = udev_device_get_syspath(device);
            syspath = path ? path : "null";
            udev_device_unref(device);
        }
        return "readable=" + std::to_string(readable) + " devices=" + std::to_string(devices) + " " + syspath;
    }

    std::string answer(const std::string &op, std::istringstream &words)
    {
        std::string name;
        if (op == "enumerate") {
            int count = 0;
            // Vendor and product 0 make hidapi list every device it sees; the tests expect 3 while
            // plugged in and 0 while unplugged.
            hid_device_info *list = hid_enumerate(0, 0);
            for (hid_device_info *i = list; i; i = i->next)
                ++count;
            hid_free_enumeration(list);
            return std::to_string(count);
        }
        if (op == "open" && words >> name) {
            // Any name other than command opens the notify path; the handle is stored under the
            // given name, and insert_or_assign closes an earlier handle kept under that name.
            const char *path = name == "command" ? VirtualKeyboard::kCommandPath : VirtualKeyboard::kNotifyPath;
            Handle h(hid_open_path(path), &hid_close);
            const bool opened = h != nullptr;
            if (opened)
                handles.insert_or_assign(name, std::move(h));
            return opened ? "1" : "0";
        }
        if (op == "feature")
            return std::to_string(feature(hexBytes(words)));
        if (op == "getfeature")
            return std::to_string(getFeature());
        if (op == "block") {
            // CODE P1 SEED: a 128-byte block the way the link sends one.
            const std::vector<uint8_t> args = hexBytes(words);
            // The first word goes out as the feature code with the second word as its third byte,
            // then the block follows as two 64-byte writes; the reply is both write counts, 65 65
            // when both are taken.
            feature({args[0], 0x00, args[1]});
            uint8_t block[128];
            // Each byte is the seed plus seven times its index, wrapping at 256: seed 11 gives 11,
            // 18, 1F, and byte 40 is 0x11 + 280 = 0x129, kept as 29.
            for (int i = 0; i < 128; ++i)
                block[i] = uint8_t(args[2] + 7 * i);
            return std::to_string(writeChunk(block)) + " " + std::to_string(writeChunk(block + 64));
        }
        if (op == "read" && words >> name)
            return read(name);
        if (op == "try" && words >> name)
            return tryOnce(name);
        if (op == "summary")
            return summary(observed()).toStdString();
        // Sets up a udev monitor filtered to hidraw; the reply is ok only when every step
        // succeeded and a descriptor is available.
        if (op == "monitor") {
            context = udev_new();
            monitor = udev_monitor_new_from_netlink(context, "udev");
            const bool listening = monitor && udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) >= 0
                && udev_monitor_enable_receiving(monitor) >= 0 && udev_monitor_get_fd(monitor) >= 0;
            return listening ? "ok" : "no monitor";
        }
        if (op == "events")
            return events();
        // Unknown requests, and open, read or try given without a name, end here, so even they get
        // one reply line.
        return "unknown " + op;
    }

    // Open hidapi devices keyed by the name given to open, command or notify; each Handle closes
    // its device with hid_close when it is erased or replaced.
    std::map<std::string, Handle> handles;
    // Both stay null until a monitor request creates them.
    udev *context = nullptr;
    udev_monitor *monitor = nullptr;
};

// This test started again as a program with the library in control mode.
class KeyboardProcess
{
public:
    // Starts this same executable with the keyboard-process flag and the folder in
    // VALDRIN_VKB_DIR, then blocks until the first reply line arrives as the greeting.
    explicit KeyboardProcess(const QString &dir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VALDRIN_VKB_DIR"), dir);
        process.setProcessEnvironment(environment);
        // The child's stderr goes straight to the test's output, so stdout carries only reply
        // lines.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kKeyboardProcessFlag)});
        greeting = line();
    }
    ~KeyboardProcess()
    {
        // Makes sure the child has ended before the QProcess is destroyed.
        quit();
    }

    // "ready" once the program's first hidapi call has started the control thread.
    QString greeting;

    QString ask(const QString &request)
    {
        // Exactly one line goes out and one line is read back, matching the child's
        // one-reply-per-request loop; the request must not itself contain a newline.
        process.write(request.toUtf8() + '\n');
        return line();
    }

    void kill()
    {
        // After kill the child ends with a crash exit, so a later quit, including the one in the
        // destructor, sends nothing and returns -1.
        process.kill();
        process.waitForFinished(-1);
    }

    // The exit code, or -1 for a crash.
    int quit()
    {
        // Closing the write channel ends the child's stdin, so its getline loop stops even if it
        // never reads quit; waitForFinished(-1) waits without a limit.
        if (process.state() != QProcess::NotRunning) {
            process.write("quit\n");
            process.closeWriteChannel();
            process.waitForFinished(-1);
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private:
    QString line()
    {
        // Waits without a time limit; if the child exits before a full line arrives, the returned
        // text says so, and it matches no reply a test expects.
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(-1))
                return QStringLiteral("<the keyboard process ended>");
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QProcess process;
};

// Result of one vkbctl run: its exit code, or -1 for a crash, and its trimmed stdout. The tests
// read 0 as done, 1 as a refused command and 2 as no listening program.
struct Reply {
    int exitCode = -1;
    QString text;
};

Reply vkbctl(const QString &dir, const QStringList &command)
{
    QProcess p;
    // VALDRIN_VKBCTL is the tool's path fixed at build time; every call names the keyboard folder
    // with --dir before the command words.
    p.start(QStringLiteral(VALDRIN_VKBCTL), QStringList{QStringLiteral("--dir"), dir} + command);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

// A missing or unreadable file yields an empty array, which refusesBadCommands uses to check that
// a state file exists.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes the state file through decodeState; an empty optional means the bytes did not decode.
std::optional<KeptState> keptIn(const QString &path)
{
    const QByteArray bytes = contentsOf(path);
    return decodeState(Bytes(bytes.begin(), bytes.end()));
}

QByteArray asBytes(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Zero-timeout poll: true only when data is waiting on fd right now.
bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

// A state unlike the factory's in every field.
KeptState sampleState()
{
    // Besides the top-level fields, single bytes deep in a key matrix, a picture and the last
    // macro check that the whole memory survives, not only its start; pluggedIn false makes a
    // loaded sample show 0 devices.
    KeptState s;
    Firmware &f = s.firmware;
    s.pluggedIn = false;
    f.version = 0x0456;
    f.layoutByte = 0x02;
    f.options = {1, 2, 3};
    f.sensitivity = 9;
    f.activeProfile = 4;
    // Profile 4 is also the active one, so this lighting shows in the summary's lighting field.
    f.profiles[4].lighting = {1, 2, 3, 4, 5, 6, 7};
    f.profiles[2].keyMatrix[7] = 0x33;
    f.profiles[1].pictures[4][511] = 0x44;
    f.macros[255][127] = 0x77;
    return s;
}

// How loadsOnlyAWholeState prepares the state path: a file holding the given bytes, a folder, or a
// named pipe.
enum class StateFile { Bytes, Folder, Fifo };

} // namespace

// Lets StateFile serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(StateFile)

class TestVkbControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> temporary;
    QString dir; // the keyboard's folder: not made yet when a test starts
    // The state file lives directly in the keyboard folder that the child and vkbctl share.
    QString statePath() const { return dir + QStringLiteral("/state"); }

private slots:
    void init()
    {
        // A fresh temporary tree for each test slot keeps the state file and control socket of one
        // test away from the next; the old tree is removed when its QTemporaryDir is replaced.
        temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(temporary->isValid());
        // Only the path is chosen; the folder is left for the library to create, which
        // keepsMemoryAcrossRuns checks through its mode.
        dir = temporary->filePath(QStringLiteral("keyboard"));
    }

    // The file follows every change at once: a program that is killed loses nothing.
    void keepsMemoryAcrossRuns()
    {
        // Mixes reports sent by the program with commands sent through vkbctl, so both paths must
        // update the file.
        const QStringList changes{
            QStringLiteral("feature 02 0A 0B 0C"),
            QStringLiteral("feature 04 2A"),
            QStringLiteral("feature 21 03"),
            QStringLiteral("feature 08 01 02 03 04 05 06 07"),
            QStringLiteral("block 0C 00 11"),
            QStringLiteral("block 10 C8 22"),
            QStringLiteral("vkbctl lighting 9 8 7 6 5 4 3"),
            QStringLiteral("vkbctl profile 2"),
            QStringLiteral("vkbctl unplug"),
        };
        QString before;
        {
            KeyboardProcess program(dir);
            QCOMPARE(program.greeting, QStringLiteral("ready"));
            QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
            for (const QString &change : changes) {
                if (change.startsWith(QStringLiteral("vkbctl ")))
                    QCOMPARE(vkbctl(dir, change.split(QLatin1Char(' ')).mid(1)).exitCode, 0);
                else
                    QVERIFY(!program.ask(change).contains(QStringLiteral("-1")));
                // After each change the live summary and the decoded file must already agree,
                // before any clean exit could write the file.
                before = program.ask(QStringLiteral("summary"));
                const auto kept = keptIn(statePath());
                QVERIFY2(kept, qPrintable(change));
                QCOMPARE(summary(*kept), before);
            }
            // Killing skips any shutdown work in the child, so only what was written while the
            // changes were made survives.
            program.kill();
        }
        // Guards against changes that left the factory state, which would let the reload check
        // pass with no file at all.
        QVERIFY(before != factorySummary());
        struct stat st{};
        QCOMPARE(stat(QFile::encodeName(dir).constData(), &st), 0);
        // The folder the library made must be private: read, write and search for the owner,
        // nothing for group or others.
        QCOMPARE(st.st_mode & 0777, 0700u);

        KeyboardProcess again(dir);
        // A new process loads the file: same summary, and enumerate gives 0 because the last
        // change was vkbctl unplug.
        QCOMPARE(again.ask(QStringLiteral("summary")), before);
        QCOMPARE(again.ask(QStringLiteral("enumerate")), QStringLiteral("0"));
        // The new process listens for vkbctl as well.
        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 0);
    }

    void loadsOnlyAWholeState_data()
    {
        QTest::addColumn<StateFile>("kind");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("loads");
        // The reference bytes are the sample state as encodeState writes it; every broken row
        // starts from them.
        const QByteArray valid = asBytes(encodeState(sampleState().firmware, false));
        // Copy with one byte replaced, so each such row differs at exactly one position.
        const auto changed = [&](qsizetype at, char value) {
            QByteArray bytes = valid;
            bytes[at] = value;
            return bytes;
        };
        KeptState badProfile = sampleState();
        // One past the last profile index, the first value that names no profile.
        badProfile.firmware.activeProfile = uint8_t(badProfile.firmware.profiles.size());
        QByteArray noise(valid.size(), '\0');
        // Bytes of the valid length that are not an encoding; the char cast keeps the low eight
        // bits of i * 131 + 17, so i = 2 gives 279, kept as 23.
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char(i * 131 + 17);

        QTest::newRow("whole") << StateFile::Bytes << valid << true;
        QTest::newRow("empty") << StateFile::Bytes << QByteArray() << false;
        QTest::newRow("half") << StateFile::Bytes << valid.left(valid.size() / 2) << false;
        QTest::newRow("one byte short") << StateFile::Bytes << valid.chopped(1) << false;
        QTest::newRow("one byte more") << StateFile::Bytes << valid + 'x' << false;
        QTest::newRow("memory byte changed") << StateFile::Bytes << changed(5000, char(valid[5000] ^ 1)) << false;
        QTest::newRow("check value changed") << StateFile::Bytes << changed(valid.size() - 1, char(valid.back() ^ 1)) << false;
        QTest::newRow("other magic") << StateFile::Bytes << changed(0, 'X') << false;
        QTest::newRow("newer format") << StateFile::Bytes << changed(8, 2) << false;
        QTest::newRow("active profile out of range")
            << StateFile::Bytes << asBytes(encodeState(badProfile.firmware, true)) << false;
        QTest::newRow("noise of the right size") << StateFile::Bytes << noise << false;
        // 42 valid states back to back; only a single whole state may load.
        QTest::newRow("two megabytes") << StateFile::Bytes << valid.repeated(42) << false;
        QTest::newRow("a folder") << StateFile::Folder << QByteArray() << false;
        QTest::newRow("a FIFO") << StateFile::Fifo << QByteArray() << false;
    }
    void loadsOnlyAWholeState()
    {
        QFETCH(StateFile, kind);
        QFETCH(QByteArray, contents);
        QFETCH(bool, loads);
        // The folder must exist before the state path can be made inside it.
        QVERIFY(QDir().mkpath(dir));
        const QByteArray path = QFile::encodeName(statePath());
        if (kind == StateFile::Folder) {
            QVERIFY(QDir().mkpath(statePath()));
        } else if (kind == StateFile::Fifo) {
            // The row expects startup to finish and fall back to the factory state.
            QCOMPARE(mkfifo(path.constData(), 0600), 0);
        } else {
            QFile file(statePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }

        KeyboardProcess program(dir);
        // A refused file leaves the factory state, which is plugged in and lists 3 devices; the
        // loaded sample is unplugged and lists none.
        QCOMPARE(program.ask(QStringLiteral("summary")), loads ? summary(sampleState()) : factorySummary());
        QCOMPARE(program.ask(QStringLiteral("enumerate")), loads ? QStringLiteral("0") : QStringLiteral("3"));
        if (kind == StateFile::Bytes) {
            // The file now holds the state in use.
            const auto kept = keptIn(statePath());
            QVERIFY(kept);
            QCOMPARE(summary(*kept), loads ? summary(sampleState()) : factorySummary());
        }
        // Exit code 0 shows the child left its loop normally, whichever state it started from.
        QCOMPARE(program.quit(), 0);
    }

    void commandsReachTheProgram()
    {
        KeyboardProcess program(dir);
        // The factory state is plugged in, so hidapi lists three devices.
        QCOMPARE(program.ask(QStringLiteral("enumerate")), QStringLiteral("3"));
        QCOMPARE(program.ask(QStringLiteral("open notify")), QStringLiteral("1"));
        Reply r = vkbctl(dir, {QStringLiteral("status")});
        QCOMPARE(r.exitCode, 0);
        // Status of a fresh factory state with one handle open, notify, and no reports sent yet.
        QCOMPARE(r.text, QStringLiteral("ok plugged=yes stalled=no featuresstalled=no profile=0 lighting=2,60,2,0,7,224,60 handles=1 "
                                        "reports=0 fault=none"));

        r = vkbctl(dir, QStringLiteral("lighting 1 2 3 4 5 0x10 255").split(QLatin1Char(' ')));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.text.startsWith(QStringLiteral("ok")), qPrintable(r.text));
        // The lighting change reaches the open notify handle as one 12-byte report carrying the
        // seven values in order, 0x10 as 10 and 255 as FF.
        QCOMPARE(program.ask(QStringLiteral("read notify")), QStringLiteral("12 00 88 00 00 01 02 03 04 05 10 FF 00"));
        // A second read finds nothing, so exactly one report was sent.
        QCOMPARE(program.ask(QStringLiteral("read notify")), QStringLiteral("0"));
        QVERIFY(vkbctl(dir, {QStringLiteral("status")}).text.contains(QStringLiteral(" lighting=1,2,3,4,5,16,255 ")));

        // The keyboard's own profile switch: the profile and its lighting change, and no
        // notification is sent.
        r = vkbctl(dir, {QStringLiteral("profile"), QStringLiteral("4")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.text.startsWith(QStringLiteral("ok")), qPrintable(r.text));
        // vkbctl counts profiles from one and status from zero, so profile 4 shows as profile=3,
        // with factory lighting because that profile's lighting was never changed.
        QVERIFY(vkbctl(dir, {QStringLiteral("status")}).text.contains(QStringLiteral(" profile=3 lighting=2,60,2,0,7,224,60 ")));
        QCOMPARE(program.ask(QStringLiteral("read notify")), QStringLiteral("0"));

        QCOMPARE(vkbctl(dir, {QStringLiteral("unplug")}).exitCode, 0);
        QCOMPARE(program.ask(QStringLiteral("enumerate")), QStringLiteral("0"));
        // While unplugged nothing enumerates, a new open fails and the notify handle opened
        // earlier returns -1.
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("0"));
        QCOMPARE(program.ask(QStringLiteral("read notify")), QStringLiteral("-1"));
        QVERIFY(vkbctl(dir, {QStringLiteral("status")}).text.startsWith(QStringLiteral("ok plugged=no ")));

        QCOMPARE(vkbctl(dir, {QStringLiteral("plug")}).exitCode, 0);
        QCOMPARE(program.ask(QStringLiteral("enumerate")), QStringLiteral("3"));
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
        // After plug a reopened command handle takes a 9-byte feature report again, and that
        // report changes the kept state.
        QCOMPARE(program.ask(QStringLiteral("feature 04 2A")), QStringLiteral("9"));
        QVERIFY(program.ask(QStringLiteral("summary")) != factorySummary());

        QCOMPARE(vkbctl(dir, {QStringLiteral("reset")}).exitCode, 0);
        // reset brings back the factory state in the live keyboard and in the state file alike.
        QCOMPARE(program.ask(QStringLiteral("summary")), factorySummary());
        const auto kept = keptIn(statePath());
        QVERIFY(kept);
        QCOMPARE(summary(*kept), factorySummary());
    }

    void stallHoldsCommandReads()
    {
        KeyboardProcess program(dir);
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
        // The 8C feature followed by a get leaves a 64-byte report waiting on the command handle,
        // which the last read of this test picks up.
        QCOMPARE(program.ask(QStringLiteral("feature 8C")), QStringLiteral("9"));
        QCOMPARE(program.ask(QStringLiteral("getfeature")), QStringLiteral("9"));

        QCOMPARE(vkbctl(dir, QStringLiteral("stall on").split(QLatin1Char(' '))).exitCode, 0);
        QVERIFY(vkbctl(dir, {QStringLiteral("status")}).text.contains(QStringLiteral(" stalled=yes ")));
        // With the stall on, the zero-timeout read sees nothing although a report is waiting.
        QCOMPARE(program.ask(QStringLiteral("read command")), QStringLiteral("0"));
        QCOMPARE(vkbctl(dir, QStringLiteral("stall off").split(QLatin1Char(' '))).exitCode, 0);
        QVERIFY(program.ask(QStringLiteral("read command")).startsWith(QStringLiteral("64 ")));
    }

    void rejectRefusesTheNthReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("nth"); // 0: not given
        QTest::addColumn<QString>("taken");
        // taken is the reply of a call that is not refused: 9 for feature reports, 65 for a data
        // write, 64 for a data read.
        QTest::newRow("feature set, next") << QStringLiteral("featureset") << 0 << QStringLiteral("9");
        QTest::newRow("feature get, second") << QStringLiteral("featureget") << 2 << QStringLiteral("9");
        QTest::newRow("data write, third") << QStringLiteral("datawrite") << 3 << QStringLiteral("65");
        QTest::newRow("data read, second") << QStringLiteral("dataread") << 2 << QStringLiteral("64");
    }
    void rejectRefusesTheNthReport()
    {
        QFETCH(QString, kind);
        QFETCH(int, nth);
        QFETCH(QString, taken);
        KeyboardProcess program(dir);
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
        QStringList command{QStringLiteral("reject"), kind};
        if (nth > 0)
            command << QString::number(nth);
        QCOMPARE(vkbctl(dir, command).exitCode, 0);
        // Without a number the next report is refused, so 0 counts as 1.
        const int refused = qMax(nth, 1);
        // One call past the refused one shows the refusal fires once: for data write, third, calls
        // 1 and 2 give 65, call 3 gives -1 and call 4 gives 65 again.
        for (int call = 1; call <= refused + 1; ++call)
            QCOMPARE(program.ask(QStringLiteral("try ") + kind), call == refused ? QStringLiteral("-1") : taken);
    }

    // A fault meets the nth report of any kind: the calls before it are answered, the one
    // it meets fails (unplug, reject) or is held back with every later read (stall).
    void faultMeetsTheNthReport_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("answers"); // feature set, feature get, data read
        QTest::addColumn<QString>("state");
        // The feature set passes, the get fails, and the read fails too because the device is
        // gone.
        QTest::newRow("unplug at 2") << QStringLiteral("unplug 2") << QStringList{"9", "-1", "-1"}
                                     << QStringLiteral("ok plugged=no stalled=no");
        QTest::newRow("reject at 2") << QStringLiteral("reject 2") << QStringList{"9", "-1", "0"}
                                     << QStringLiteral("ok plugged=yes stalled=no");
        QTest::newRow("stall at 3") << QStringLiteral("stall 3") << QStringList{"9", "9", "0"}
                                    << QStringLiteral("ok plugged=yes stalled=yes");
        QTest::newRow("reject at 1") << QStringLiteral("reject 1") << QStringList{"-1", "9", "0"}
                                     << QStringLiteral("ok plugged=yes stalled=no");
    }
    void faultMeetsTheNthReport()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, answers);
        QFETCH(QString, state);
        KeyboardProcess program(dir);
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
        const Reply armed = vkbctl(dir, (QStringLiteral("fault ") + fault).split(QLatin1Char(' ')));
        QCOMPARE(armed.exitCode, 0);
        // Before any report is sent the fault is pending and status ends with fault=armed.
        QVERIFY(vkbctl(dir, {QStringLiteral("status")}).text.endsWith(QStringLiteral(" fault=armed")));
        QCOMPARE(program.ask(QStringLiteral("feature 8C")), answers[0]);
        QCOMPARE(program.ask(QStringLiteral("getfeature")), answers[1]);
        // Only the count at the front of the read reply is compared; the bytes are cut off.
        QCOMPARE(program.ask(QStringLiteral("read command")).section(QLatin1Char(' '), 0, 0), answers[2]);
        const QString status = vkbctl(dir, {QStringLiteral("status")}).text;
        // The plugged and stalled flags show the fault's effect, and fault=fired shows it was
        // used.
        QVERIFY2(status.startsWith(state) && status.endsWith(QStringLiteral(" fault=fired")), qPrintable(status));
    }

    void refusesBadCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("explode");
        QTest::newRow("upper case") << QStringLiteral("UNPLUG");
        QTest::newRow("status with argument") << QStringLiteral("status now");
        QTest::newRow("unplug with argument") << QStringLiteral("unplug 1");
        QTest::newRow("plug with argument") << QStringLiteral("plug 1");
        QTest::newRow("reset with argument") << QStringLiteral("reset all");
        QTest::newRow("lighting, six values") << QStringLiteral("lighting 1 2 3 4 5 6");
        QTest::newRow("lighting, eight values") << QStringLiteral("lighting 1 2 3 4 5 6 7 8");
        QTest::newRow("lighting, 256") << QStringLiteral("lighting 1 2 3 4 5 6 256");
        QTest::newRow("lighting, negative") << QStringLiteral("lighting 1 2 3 4 5 6 -1");
        QTest::newRow("lighting, sign") << QStringLiteral("lighting 1 2 3 4 5 6 +7");
        QTest::newRow("lighting, word") << QStringLiteral("lighting 1 2 3 4 5 6 seven");
        QTest::newRow("lighting, bare 0x") << QStringLiteral("lighting 1 2 3 4 5 6 0x");
        QTest::newRow("lighting, 0x100") << QStringLiteral("lighting 1 2 3 4 5 6 0x100");
        QTest::newRow("lighting, fraction") << QStringLiteral("lighting 1 2 3 4 5 6 7.0");
        QTest::newRow("profile, no number") << QStringLiteral("profile");
        QTest::newRow("profile 0") << QStringLiteral("profile 0");
        QTest::newRow("profile 6") << QStringLiteral("profile 6");
        QTest::newRow("profile, word") << QStringLiteral("profile two");
        QTest::newRow("profile, two numbers") << QStringLiteral("profile 2 3");
        QTest::newRow("stall, no word") << QStringLiteral("stall");
        QTest::newRow("stall, other word") << QStringLiteral("stall maybe");
        QTest::newRow("reject, no kind") << QStringLiteral("reject");
        QTest::newRow("reject, unknown kind") << QStringLiteral("reject featureput");
        QTest::newRow("reject, zero") << QStringLiteral("reject featureset 0");
        QTest::newRow("reject, too far") << QStringLiteral("reject featureset 1000001");
        QTest::newRow("reject, extra word") << QStringLiteral("reject featureset 1 2");
        QTest::newRow("fault, no kind") << QStringLiteral("fault");
        QTest::newRow("fault, unknown kind") << QStringLiteral("fault explode 1");
        QTest::newRow("fault, no report") << QStringLiteral("fault unplug");
        QTest::newRow("fault, zero") << QStringLiteral("fault stall 0");
        QTest::newRow("fault off with number") << QStringLiteral("fault off 3");
        QTest::newRow("too long") << QStringLiteral("status ") + QString(300, QLatin1Char('x'));
    }
    void refusesBadCommands()
    {
        QFETCH(QString, command);
        KeyboardProcess program(dir);
        QCOMPARE(program.ask(QStringLiteral("open command")), QStringLiteral("1"));
        // Status and the state file bytes are taken first so the refused command can be shown to
        // change neither.
        const Reply before = vkbctl(dir, {QStringLiteral("status")});
        const QByteArray stateBefore = contentsOf(statePath());
        QVERIFY(!stateBefore.isEmpty());

        // Words are split on single spaces and passed to vkbctl as separate arguments.
        const Reply r = vkbctl(dir, command.split(QLatin1Char(' ')));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.text.startsWith(QStringLiteral("error ")), qPrintable(r.text));

        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).text, before.text);
        QCOMPARE(contentsOf(statePath()), stateBefore);
        // A feature report is still taken, so the bad command armed no reject or fault.
        QCOMPARE(program.ask(QStringLiteral("try featureset")), QStringLiteral("9"));
    }

    void vkbctlReachesOnlyAListeningProgram()
    {
        QVERIFY(QDir().mkpath(dir));
        // With the folder made but no program running, vkbctl exits with 2.
        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 2);

        // A socket file left by a program that ended without removing it.
        const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding creates a socket file named control in the folder, and closing the socket leaves
        // that file behind with no listener.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(dir + QStringLiteral("/control"));
        // The copy includes the path's terminating zero byte.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
        QCOMPARE(bind(stale, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        close(stale);
        // A socket file alone does not answer: vkbctl still exits with 2.
        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 2);

        {
            KeyboardProcess program(dir);
            QCOMPARE(program.greeting, QStringLiteral("ready"));
            // With the program running on the same folder, the same status call succeeds despite
            // the leftover file.
            QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 0);
            QCOMPARE(program.quit(), 0);
        }
        // After a clean quit vkbctl is back to exit code 2.
        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 2);
    }

    void udevMonitorHearsEachPlugAndUnplug()
    {
        KeyboardProcess program(dir);
        QCOMPARE(program.ask(QStringLiteral("monitor")), QStringLiteral("ok"));
        // Nothing is queued right after the monitor is made.
        QCOMPARE(program.ask(QStringLiteral("events")), QStringLiteral("readable=0 devices=0 none"));

        QCOMPARE(vkbctl(dir, {QStringLiteral("unplug")}).exitCode, 0);
        // An unplug queues exactly one device with the syspath the test expects; the next events
        // call finds the queue drained.
        QCOMPARE(program.ask(QStringLiteral("events")), QStringLiteral("readable=1 devices=1 /sys/devices/virtual/mem/null"));
        QCOMPARE(program.ask(QStringLiteral("events")), QStringLiteral("readable=0 devices=0 none"));

        QCOMPARE(vkbctl(dir, {QStringLiteral("plug")}).exitCode, 0);
        QCOMPARE(vkbctl(dir, {QStringLiteral("status")}).exitCode, 0);
        QCOMPARE(vkbctl(dir, QStringLiteral("lighting 1 1 1 1 1 1 1").split(QLatin1Char(' '))).exitCode, 0);
        QCOMPARE(vkbctl(dir, {QStringLiteral("unplug")}).exitCode, 0);
        // plug and unplug queue one event each while status and lighting queue none, so two
        // devices wait.
        QCOMPARE(program.ask(QStringLiteral("events")), QStringLiteral("readable=1 devices=2 /sys/devices/virtual/mem/null"));

        QCOMPARE(vkbctl(dir, {QStringLiteral("reset")}).exitCode, 0);
        // reset from the unplugged state returns to the plugged factory state and queues one
        // event.
        QCOMPARE(program.ask(QStringLiteral("events")), QStringLiteral("readable=1 devices=1 /sys/devices/virtual/mem/null"));
    }

    // This process runs without VALDRIN_VKB_DIR: the system's libudev answers.
    void udevCallsReachTheSystemOutsideControlMode()
    {
        QVERIFY(qEnvironmentVariableIsEmpty("VALDRIN_VKB_DIR"));
        using GetFd = int (*)(udev_monitor *);
        // RTLD_NOLOAD returns a handle only when libudev.so.1 is already loaded in this process;
        // it does not load the library.
        void *system = dlopen("libudev.so.1", RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(system);
        const auto systemGetFd = reinterpret_cast<GetFd>(dlsym(system, "udev_monitor_get_fd"));
        // The function the test is linked against differs from the system library's own, so udev
        // calls in this process pass through the library first.
        QVERIFY(systemGetFd && systemGetFd != &udev_monitor_get_fd);

        udev *context = udev_new();
        udev_monitor *monitor = udev_monitor_new_from_netlink(context, "udev");
        const auto release = qScopeGuard([&] {
            udev_monitor_unref(monitor);
            udev_unref(context);
            dlclose(system);
        });
        if (!monitor)
            QSKIP("no netlink udev monitor can be made here");
        QCOMPARE(udev_monitor_enable_receiving(monitor), 0);
        const int fd = udev_monitor_get_fd(monitor);
        // Outside control mode the descriptor is the one the system library returns.
        QCOMPARE(fd, systemGetFd(monitor));

        // A message from a sender libudev does not trust: its receive call takes it off
        // the socket and returns no device.
        sockaddr_nl self{};
        socklen_t length = sizeof self;
        // getsockname gives the netlink port id of the monitor's socket, used as the destination
        // below.
        QCOMPARE(getsockname(fd, reinterpret_cast<sockaddr *>(&self), &length), 0);
        const int sender = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
        sockaddr_nl to{};
        to.nl_family = AF_NETLINK;
        // A unicast to that port id from an ordinary socket; the text is only a uevent-style
        // header.
        to.nl_pid = self.nl_pid;
        const char message[] = "add@/devices/virtual/none";
        const bool sent = sendto(sender, message, sizeof message, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) > 0;
        close(sender);
        if (!sent)
            QSKIP("netlink messages cannot be sent here");
        // The message has arrived on the monitor socket.
        QVERIFY(readable(fd));
        QVERIFY(!udev_monitor_receive_device(monitor));
        // After the receive that returned no device the socket is empty, so the message was taken
        // off rather than left to wake pollers again.
        QVERIFY(!readable(fd));
    }
};

int main(int argc, char *argv[])
{
    // Exactly one argument equal to the flag selects the child role, which runs the request loop
    // without QCoreApplication or QTest.
    if (argc == 2 && std::strcmp(argv[1], kKeyboardProcessFlag) == 0)
        return KeyboardProgram().run();
    // Otherwise the test slots run, with QTest reading its options from argv.
    QCoreApplication app(argc, argv);
    TestVkbControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vkbcontrol.moc"
