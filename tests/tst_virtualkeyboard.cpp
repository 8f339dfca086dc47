// The virtual keyboard's own behaviour, driven through the hidapi C calls: what the link
// tests rely on without showing it (enumeration, unplug, stall, rejections, per-handle
// queues, per-profile memory).

#include <QList>
#include <QTest>

#include <hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "hex.h"
#include "virtualkeyboard.h"

using namespace vkb;
using namespace std::chrono_literals;

namespace {

using Handle = std::unique_ptr<hid_device, decltype(&hid_close)>;

VirtualKeyboard &keyboard()
{
    return VirtualKeyboard::instance();
}

// Wraps hid_open_path so each handle is closed with hid_close when it leaves scope, before
// cleanup() counts open handles. A failed open yields an empty Handle, so tests check refusals
// with !open(...).
Handle open(const char *path)
{
    return Handle(hid_open_path(path), &hid_close);
}

// Builds a 9-byte feature report: report ID 0, the command code, then p0, p1 and p2 at bytes 2 to
// 4, with constant bytes at 6 and 7. For example, command(h, 0x92, 0, 1, 3) sends 00 92 00 01 03
// 00 55 AA 00, which answersReadCommands expects echoed back. The tests expect 9 when accepted and
// -1 when refused.
int command(hid_device *h, uint8_t code, uint8_t p0 = 0, uint8_t p1 = 0, uint8_t p2 = 0)
{
    const uint8_t report[9] = {0, code, p0, p1, p2, 0, 0x55, 0xAA, 0};
    return hid_send_feature_report(h, report, sizeof report);
}

// Copies exactly 64 bytes from chunk after a leading report ID 0, so the output report is 65 bytes
// long. The caller must supply at least 64 readable bytes.
int writeChunk(hid_device *h, const uint8_t *chunk)
{
    uint8_t report[65] = {0};
    std::copy_n(chunk, 64, report + 1);
    return hid_write(h, report, sizeof report);
}

// Sends a block the way the link does: the command report, then 64-byte data reports.
void writeBlock(hid_device *h, uint8_t code, uint8_t p1, uint8_t p2, const Bytes &block)
{
    // Each step copies 64 bytes from offset at, so the block length must be a multiple of 64. A
    // 128-byte block goes out as two data reports, from offsets 0 and 64.
    QCOMPARE(command(h, code, 0, p1, p2), 9);
    for (size_t at = 0; at < block.size(); at += 64)
        QCOMPARE(writeChunk(h, block.data() + at), 65);
}

// Byte i is seed + 7*i truncated to 8 bits, so seed 1 gives 01 08 0F 16. Blocks made with
// different seeds differ, which tells two profiles' writes apart.
Bytes pattern(size_t length, int seed)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = uint8_t(seed + 7 * i);
    return bytes;
}

// Every field of a profile in one row: key matrix 0, combination matrix 256, lighting
// 512, seven colours 519, pictures 583.
Bytes flat(const ProfileMemory &p)
{
    // The append order must match the offsets above, because profileMemoryFollowsActiveProfile
    // patches its expected image at those positions. Lighting contributes 7 bytes (512 to 518) and
    // the seven colours 64 bytes (519 to 582).
    const Lighting &l = p.lighting;
    Bytes bytes(p.keyMatrix.begin(), p.keyMatrix.end());
    bytes.insert(bytes.end(), p.comboMatrix.begin(), p.comboMatrix.end());
    bytes.insert(bytes.end(), {l.type, l.brightness, l.speed, l.direction, l.color, l.bl0, l.bl1});
    bytes.insert(bytes.end(), p.sevenColors.begin(), p.sevenColors.end());
    for (const auto &picture : p.pictures)
        bytes.insert(bytes.end(), picture.begin(), picture.end());
    return bytes;
}
// 512 is past the two 256-byte matrices. 583 is 519 plus the 64 colour bytes.
constexpr int kLightingAt = 512;
constexpr int kPicturesAt = 583;

// Each hidapi entry point that callOn can drive, so one data-driven test can run the same scenario
// against every one of them.
enum Call { Write, Read, ReadTimeout, SendFeature, GetFeature, InputReport, ProductString, DeviceInfo };

// One call of each kind on an open handle with a usable buffer; -1 when it failed.
int callOn(Call call, hid_device *h, uint8_t *buffer, size_t length)
{
    // ReadTimeout uses a zero timeout so it never waits. ProductString reinterprets the byte
    // buffer as wide characters and passes its length in characters, which is why callers align
    // the buffer to wchar_t. DeviceInfo takes no buffer and maps a null result to -1.
    switch (call) {
    case Write:
        return hid_write(h, buffer, length);
    case Read:
        return hid_read(h, buffer, length);
    case ReadTimeout:
        return hid_read_timeout(h, buffer, length, 0);
    case SendFeature:
        return hid_send_feature_report(h, buffer, length);
    case GetFeature:
        return hid_get_feature_report(h, buffer, length);
    case InputReport:
        return hid_get_input_report(h, buffer, length);
    case ProductString:
        return hid_get_product_string(h, reinterpret_cast<wchar_t *>(buffer), length / sizeof(wchar_t));
    case DeviceInfo:
        return hid_get_device_info(h) ? 0 : -1;
    }
    return -1;
}

int countOf(ReportKind kind)
{
    // Counts the keyboard's recorded reports of one kind. The tests use it to tell whether a call
    // reached the keyboard at all, whether or not it was refused.
    const auto reports = keyboard().reports();
    return int(std::count_if(reports.begin(), reports.end(), [&](const Report &r) { return r.kind == kind; }));
}

} // namespace

// Every test works on the one shared keyboard. Handles are Handle objects, so each is closed at
// scope exit before cleanup() checks that none remain.
class TestVirtualKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row, so every case starts
        // from the keyboard's reset state.
        keyboard().reset();
    }
    void cleanup()
    {
        // Runs after each test function and each data row. A nonzero count means some handle
        // outlived its test.
        QCOMPARE(keyboard().openHandleCount(), 0);
    }

    void enumeratesItsInterfaces_data()
    {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<int>("expected");
        // A zero vendor or product id acts as a wildcard, so the first three rows all find the
        // three default interfaces. A wrong id, or an unplugged keyboard, finds none.
        const int vid = VirtualKeyboard::kVendorId;
        const int pid = VirtualKeyboard::kProductId;
        QTest::newRow("any device") << 0 << 0 << false << 3;
        QTest::newRow("its vendor") << vid << 0 << false << 3;
        QTest::newRow("its vendor and product") << vid << pid << false << 3;
        QTest::newRow("another vendor") << 0x1234 << 0 << false << 0;
        QTest::newRow("another product") << vid << 0x0001 << false << 0;
        QTest::newRow("unplugged") << 0 << 0 << true << 0;
    }
    void enumeratesItsInterfaces()
    {
        QFETCH(int, vendorId);
        QFETCH(int, productId);
        QFETCH(bool, unplugged);
        QFETCH(int, expected);
        if (unplugged)
            keyboard().unplug();

        hid_device_info *list = hid_enumerate(ushort(vendorId), ushort(productId));
        const auto wanted = VirtualKeyboard::defaultInterfaces();
        int count = 0;
        // count is incremented in the loop header, so it ends equal to the list length. The guard
        // stops indexing past the expected list if enumeration returns extra entries.
        for (hid_device_info *i = list; i; i = i->next, ++count) {
            QVERIFY(count < int(wanted.size()));
            const Interface &w = wanted[size_t(count)];
            // The interfaces differ only in path, ids, usage page, usage and interface number. Bus
            // type, serial, manufacturer and product strings are the same for each.
            QCOMPARE(QString::fromLatin1(i->path), QString::fromStdString(w.path));
            QCOMPARE(i->vendor_id, w.vendorId);
            QCOMPARE(i->product_id, w.productId);
            QCOMPARE(i->usage_page, w.usagePage);
            QCOMPARE(i->usage, w.usage);
            QCOMPARE(i->interface_number, w.interfaceNumber);
            QCOMPARE(i->bus_type, HID_API_BUS_USB);
            QCOMPARE(QString::fromWCharArray(i->serial_number), QStringLiteral("VKB0001"));
            QCOMPARE(QString::fromWCharArray(i->manufacturer_string), QStringLiteral("Valdrin"));
            QCOMPARE(QString::fromWCharArray(i->product_string), QStringLiteral("QN9"));
        }
        // Freed before the count comparison, which checks that the list held exactly the row's
        // number of interfaces.
        hid_free_enumeration(list);
        QCOMPARE(count, expected);
    }

    void opensOnlyListedPaths()
    {
        // An unlisted path and a null path both fail. hid_error(nullptr) then reports an error
        // rather than "Success", because hidapi keeps a global error for failures that have no
        // device.
        QVERIFY(!open("virtual-hidraw9"));
        QVERIFY(!open(nullptr));
        QVERIFY(QString::fromWCharArray(hid_error(nullptr)) != QStringLiteral("Success"));
        // Opening by ids with no serial number gives virtual-hidraw0. Asking for a serial the
        // keyboard does not have fails even though the ids match.
        Handle first = Handle(hid_open(VirtualKeyboard::kVendorId, VirtualKeyboard::kProductId, nullptr), &hid_close);
        QVERIFY(first);
        QCOMPARE(QString::fromLatin1(hid_get_device_info(first.get())->path), QStringLiteral("virtual-hidraw0"));
        QVERIFY(!hid_open(VirtualKeyboard::kVendorId, VirtualKeyboard::kProductId, L"OTHER"));
    }

    // Tests rename paths: the usage page, not the path, makes the command and
    // notification interfaces.
    void renamedInterfacesKeepTheirRoles()
    {
        const uint16_t vid = VirtualKeyboard::kVendorId;
        const uint16_t pid = VirtualKeyboard::kProductId;
        // Replacing the interface list removes the default paths, so the old command path no
        // longer opens. renamed-b, with usage page 0xFF01, is then used as the command interface
        // and renamed-a as the notification interface.
        keyboard().setInterfaces({{"renamed-a", vid, pid, 0xFF02, 1, 2}, {"renamed-b", vid, pid, 0xFF01, 1, 1}});
        QVERIFY(!open(VirtualKeyboard::kCommandPath));
        Handle notify = open("renamed-a");
        Handle cmd = open("renamed-b");
        QVERIFY(notify && cmd);

        // Command 0x04 on the command interface sets sensitivity to p0. The same command through
        // the notification interface fails with -1 and leaves the value alone.
        QCOMPARE(command(cmd.get(), 0x04, 0x2A), 9);
        QCOMPARE(keyboard().sensitivity(), uint8_t(0x2A));
        QCOMPARE(command(notify.get(), 0x04, 0x11), -1);
        QCOMPARE(keyboard().sensitivity(), uint8_t(0x2A));
        // The return value counts the notification handles that received the lighting report; here
        // only renamed-a, so 1. Its 12-byte report is then waiting there.
        QCOMPARE(keyboard().changeLightingOnKeyboard({1, 2, 3, 4, 5, 6, 7}), 1);
        uint8_t buffer[64];
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 12);
    }

    void unplugFailsCallsOnHandlesOpenedBefore_data()
    {
        QTest::addColumn<int>("call");
        QTest::newRow("write") << int(Write);
        QTest::newRow("non-blocking read") << int(Read);
        QTest::newRow("read with time limit") << int(ReadTimeout);
        QTest::newRow("send feature report") << int(SendFeature);
        QTest::newRow("get feature report") << int(GetFeature);
        QTest::newRow("product string") << int(ProductString);
        QTest::newRow("device info") << int(DeviceInfo);
    }
    void unplugFailsCallsOnHandlesOpenedBefore()
    {
        QFETCH(int, call);
        // Aligned because ProductString reinterprets it as wchar_t. 65 bytes fits a full output
        // report including its ID byte.
        alignas(wchar_t) uint8_t buffer[65] = {0};
        Handle old = open(VirtualKeyboard::kCommandPath);
        // Non-blocking, so read calls with nothing queued return 0 at once instead of waiting.
        QCOMPARE(hid_set_nonblocking(old.get(), 1), 0);
        // Every call must succeed before the unplug (0 counts as success), so the later -1 is due
        // to the unplug alone.
        QVERIFY(callOn(Call(call), old.get(), buffer, sizeof buffer) >= 0);

        keyboard().unplug();
        QCOMPARE(callOn(Call(call), old.get(), buffer, sizeof buffer), -1);
        QVERIFY(QString::fromWCharArray(hid_error(old.get())) != QStringLiteral("Success"));
        // While unplugged, a handle cannot be opened by path or by ids.
        QVERIFY(!open(VirtualKeyboard::kCommandPath));
        QVERIFY(!hid_open(VirtualKeyboard::kVendorId, VirtualKeyboard::kProductId, nullptr));

        // After plugIn, only handles opened since then work. The old handle keeps failing, yet it
        // still counts as open until it is closed.
        keyboard().plugIn();
        Handle fresh = open(VirtualKeyboard::kCommandPath);
        QVERIFY(fresh);
        QCOMPARE(hid_set_nonblocking(fresh.get(), 1), 0);
        QVERIFY(callOn(Call(call), fresh.get(), buffer, sizeof buffer) >= 0);
        QCOMPARE(callOn(Call(call), old.get(), buffer, sizeof buffer), -1);
        QCOMPARE(keyboard().openHandleCount(), 2);
        old.reset();
        QCOMPARE(keyboard().openHandleCount(), 1);
    }

    void unplugWakesBlockedRead()
    {
        // The handle is left blocking, so hid_read in the thread waits for data that never comes.
        // The 50 ms sleep lets it block first. pluggedAtReturn shows the read came back, with -1,
        // only after the unplug took effect.
        Handle h = open(VirtualKeyboard::kCommandPath);
        int result = 0;
        bool pluggedAtReturn = true;
        std::thread reader([&] {
            uint8_t buffer[64];
            result = hid_read(h.get(), buffer, sizeof buffer);
            pluggedAtReturn = keyboard().isPluggedIn();
        });
        std::this_thread::sleep_for(50ms);
        keyboard().unplug();
        reader.join();
        QCOMPARE(result, -1);
        QVERIFY(!pluggedAtReturn);
    }

    void stallHoldsCommandDataUntilLifted()
    {
        Handle cmd = open(VirtualKeyboard::kCommandPath);
        Handle notify = open(VirtualKeyboard::kNotifyPath);
        // Command 0xB0 followed by a feature get makes a 64-byte answer block. Here the get still
        // returns while stalled, but the block is held back.
        uint8_t answer[9] = {0};
        QCOMPARE(command(cmd.get(), 0xB0), 9);
        keyboard().setStalled(true);
        QCOMPARE(hid_get_feature_report(cmd.get(), answer, sizeof answer), 9);

        uint8_t buffer[64];
        const auto start = std::chrono::steady_clock::now();
        // The timed read waits its full 50 ms and returns 0 instead of the held block.
        QCOMPARE(hid_read_timeout(cmd.get(), buffer, sizeof buffer, 50), 0);
        QVERIFY(std::chrono::steady_clock::now() - start >= 50ms);
        // The stall holds only command data: a lighting notification reaches the notification
        // interface at once.
        keyboard().changeLightingOnKeyboard({});
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 12);

        // lifted is set before setStalled(false), so liftedAtReturn being true proves the blocking
        // read returned only after the stall was lifted. It is atomic because the reader thread
        // reads it.
        std::atomic<bool> lifted = false;
        int result = 0;
        bool liftedAtReturn = false;
        std::thread reader([&] {
            uint8_t data[64];
            result = hid_read(cmd.get(), data, sizeof data);
            liftedAtReturn = lifted;
        });
        std::this_thread::sleep_for(50ms);
        lifted = true;
        keyboard().setStalled(false);
        reader.join();
        QCOMPARE(result, 64);
        QVERIFY(liftedAtReturn);
    }

    // A keyboard that stops answering holds feature reports as well: the call returns
    // when the stall is lifted (the report crosses) or the keyboard is pulled out (it fails).
    void featureStallHoldsFeatureReports_data()
    {
        QTest::addColumn<bool>("unplug");
        QTest::addColumn<int>("result");
        QTest::newRow("lifted") << false << 9;
        QTest::newRow("unplugged") << true << -1;
    }
    void featureStallHoldsFeatureReports()
    {
        QFETCH(bool, unplug);
        QFETCH(int, result);
        Handle cmd = open(VirtualKeyboard::kCommandPath);
        Handle notify = open(VirtualKeyboard::kNotifyPath);
        // The data stall is kept off, so only feature reports are held in this test.
        keyboard().setFeaturesStalled(true);
        keyboard().setStalled(false);
        // The notification interface is not held.
        keyboard().changeLightingOnKeyboard({});
        uint8_t buffer[64];
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 12);

        std::atomic<bool> ended = false;
        int sent = 0;
        bool endedAtReturn = false;
        // The sender blocks inside hid_send_feature_report. ended is set before the main thread
        // lifts the hold or unplugs, so endedAtReturn shows the call did not return before that.
        std::thread sender([&] {
            sent = command(cmd.get(), 0xA1);
            endedAtReturn = ended;
        });
        std::this_thread::sleep_for(50ms);
        ended = true;
        if (unplug)
            keyboard().unplug();
        else
            keyboard().setFeaturesStalled(false);
        sender.join();
        QCOMPARE(sent, result);
        QVERIFY(endedAtReturn);
        // A FeatureSet record appears only when the held report crossed, which happens when the
        // stall was lifted. An unplug fails the call without recording it.
        const std::vector<Report> reports = keyboard().reports();
        const bool crossed = std::any_of(reports.begin(), reports.end(),
                                         [](const Report &r) { return r.kind == ReportKind::FeatureSet; });
        QCOMPARE(crossed, !unplug);
    }

    void rejectNextRefusesTheNthCallOfItsKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("nths");
        QTest::addColumn<QString>("expected"); // per call: + taken, - refused and not acted on
        // nth counts from the next call of that kind: 1 refuses the next call, 3 the third.
        // Pending entries {3, 1} refuse calls 1 and 3, giving -+-+.
        QTest::newRow("feature set, next") << int(ReportKind::FeatureSet) << QList<int>{1} << "-++";
        QTest::newRow("feature set, third") << int(ReportKind::FeatureSet) << QList<int>{3} << "++-";
        QTest::newRow("feature get, two pending") << int(ReportKind::FeatureGet) << QList<int>{3, 1} << "-+-+";
        QTest::newRow("data write, second") << int(ReportKind::DataWrite) << QList<int>{2} << "+-+";
        QTest::newRow("data read, second") << int(ReportKind::DataRead) << QList<int>{2} << "+-+";
    }
    void rejectNextRefusesTheNthCallOfItsKind()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, nths);
        QFETCH(QString, expected);
        Handle cmd = open(VirtualKeyboard::kCommandPath);
        Handle notify = open(VirtualKeyboard::kNotifyPath);
        // Several rejections for one kind can be pending at the same time.
        for (int nth : nths)
            keyboard().rejectNext(ReportKind(kind), nth);

        QString outcome;
        // i is both the call number and the value the call carries. Because each call uses a
        // different value, acted can only be true through this call's own effect.
        for (uint8_t i = 1; i <= expected.size(); ++i) {
            uint8_t buffer[64];
            int result = -1;
            bool acted = false;
            switch (ReportKind(kind)) {
            case ReportKind::FeatureSet:
                // Command 0x04 sets sensitivity to p0, so sensitivity equal to i means this call
                // was acted on.
                result = command(cmd.get(), 0x04, i);
                acted = keyboard().sensitivity() == i;
                break;
            case ReportKind::FeatureGet:
                // The command itself is a feature set. Only the get that follows can be refused,
                // and a refused get leaves no 64-byte block to read.
                QCOMPARE(command(cmd.get(), 0xB0), 9);
                result = hid_get_feature_report(cmd.get(), buffer, 9);
                acted = hid_read_timeout(cmd.get(), buffer, sizeof buffer, 0) == 64;
                break;
            case ReportKind::DataWrite:
                // 0x30 announces the seven-colour block. A chunk filled with i shows up in profile
                // 0's first colour byte only if the write was taken.
                QCOMPARE(command(cmd.get(), 0x30), 9);
                std::fill(std::begin(buffer), std::end(buffer), i);
                result = writeChunk(cmd.get(), buffer);
                acted = keyboard().profile(0).sevenColors[0] == i;
                break;
            case ReportKind::DataRead:
                // A one-byte notification, so a taken read returns 1. A refused read leaves its
                // report queued, and the next call may read that older report, which still counts
                // as acted.
                keyboard().sendNotification({i});
                result = hid_read_timeout(notify.get(), buffer, sizeof buffer, 0);
                acted = result == 1;
                break;
            }
            // '?' marks a result that disagrees with the effect, such as a success that changed
            // nothing.
            outcome += result >= 0 && acted ? '+' : result < 0 && !acted ? '-' : '?';
        }
        QCOMPARE(outcome, expected);
        // Refused calls are recorded too, so the count equals the number of calls made.
        QCOMPARE(countOf(ReportKind(kind)), int(expected.size()));
    }

    void refusedReadLeavesTheReportQueued()
    {
        Handle notify = open(VirtualKeyboard::kNotifyPath);
        keyboard().rejectNext(ReportKind::DataRead);
        uint8_t buffer[64];
        // The empty read does not consume the pending rejection.
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 0); // delivers nothing: not counted
        keyboard().sendNotification({0x07, 0x08});
        // The pending rejection takes this read: it returns -1 and the report stays queued for the
        // next read.
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), -1);
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 2);
        QCOMPARE(hex(buffer, 2), QStringLiteral("07 08"));
        // The refused read and the successful one are both counted; the empty read is not.
        QCOMPARE(countOf(ReportKind::DataRead), 2);
    }

    void inputReportsReachOnlyHandlesOpenAtTheTime()
    {
        // With no handle open, the change reaches nobody and returns 0, but it still updates
        // profile 0's lighting.
        QCOMPARE(keyboard().changeLightingOnKeyboard({9, 9, 9, 9, 9, 9, 9}), 0);
        Handle notify = open(VirtualKeyboard::kNotifyPath);
        Handle closed = open(VirtualKeyboard::kNotifyPath);
        Handle cmd = open(VirtualKeyboard::kCommandPath);
        Handle otherCmd = open(VirtualKeyboard::kCommandPath);
        // A handle closed before the change gets nothing. Command handles never get notifications,
        // so the next change reaches only notify.
        closed.reset();

        const Lighting lighting{1, 2, 3, 4, 5, 6, 7};
        QCOMPARE(keyboard().changeLightingOnKeyboard(lighting), 1);
        QVERIFY(keyboard().profile(0).lighting == lighting);
        // late opens after the change, so nothing is queued for it: reports are queued per handle
        // when they are sent.
        Handle late = open(VirtualKeyboard::kNotifyPath);
        uint8_t buffer[64];
        QCOMPARE(hid_read_timeout(late.get(), buffer, sizeof buffer, 0), 0);
        QCOMPARE(hid_read_timeout(cmd.get(), buffer, sizeof buffer, 0), 0);
        QCOMPARE(hid_read_timeout(notify.get(), buffer, 5, 0), 5);
        // The report carries the seven lighting values at bytes 4 to 10, in the order given to
        // Lighting.
        QCOMPARE(hex(buffer, 5), QStringLiteral("00 88 00 00 01"));
        // notify and late are both open now, so two handles receive the report.
        QCOMPARE(keyboard().changeLightingOnKeyboard(lighting), 2);
        QCOMPARE(hid_read_timeout(notify.get(), buffer, sizeof buffer, 0), 12);
        QCOMPARE(hex(buffer, 12), QStringLiteral("00 88 00 00 01 02 03 04 05 06 07 00"));
        QCOMPARE(hid_read_timeout(late.get(), buffer, sizeof buffer, 0), 12);

        // A block read answers every handle open on the command interface.
        QCOMPARE(command(cmd.get(), 0xB0), 9);
        // The get after command 0xB0 sends the block to both command handles. The notification
        // handle gets none.
        QCOMPARE(hid_get_feature_report(cmd.get(), buffer, 9), 9);
        QCOMPARE(hid_read_timeout(otherCmd.get(), buffer, sizeof buffer, 0), 64);
        QCOMPARE(hid_read_timeout(cmd.get(), buffer, sizeof buffer, 0), 64);
        QCOMPARE(hid_read_timeout(late.get(), buffer, sizeof buffer, 0), 0);
        // Asking again for the same command's answer does not send the block again.
        QCOMPARE(hid_get_feature_report(cmd.get(), buffer, 9), 9);
        // No second block arrives, so cmd's queue is empty.
        QCOMPARE(hid_read_timeout(cmd.get(), buffer, sizeof buffer, 0), 0);
    }

    void answersReadCommands_data()
    {
        QTest::addColumn<int>("code"); // -1: no command sent
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<QString>("answer");
        // Each row's answer reflects state set up in the test body. Options 1 2 3, sensitivity 5,
        // active profile 2 and lighting 0x11 to 0x17 appear in their rows, and firmware 0x0207
        // with layout 0x02 appears in the 0x80 answer. Codes with no stored value echo the whole
        // command report.
        QTest::newRow("version and layout") << 0x80 << 0 << 0 << "00 80 02 07 02 00 00 00 00";
        QTest::newRow("options") << 0x82 << 0 << 0 << "00 82 01 02 03 00 00 00 00";
        QTest::newRow("sensitivity") << 0x84 << 0 << 0 << "00 84 05 00 00 00 00 00 00";
        QTest::newRow("lighting") << 0x88 << 0 << 0 << "00 88 11 12 13 14 15 16 17";
        QTest::newRow("active profile") << 0xA1 << 0 << 0 << "00 A1 02 00 00 00 00 00 00";
        QTest::newRow("block read echoes its parameters") << 0x92 << 1 << 3 << "00 92 00 01 03 00 55 AA 00";
        QTest::newRow("other code echoes the command") << 0x77 << 4 << 0 << "00 77 00 04 00 00 55 AA 00";
        // With no command sent, the answer is all zeros.
        QTest::newRow("no command yet") << -1 << 0 << 0 << "00 00 00 00 00 00 00 00 00";
    }
    void answersReadCommands()
    {
        QFETCH(int, code);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(QString, answer);
        Handle h = open(VirtualKeyboard::kCommandPath);
        if (code >= 0) {
            // The setup runs for every row with a command. The row's own command is sent last, and
            // the feature get answers that last command.
            keyboard().setFirmwareVersion(0x0207);
            keyboard().setLayoutByte(0x02);
            QCOMPARE(command(h.get(), 0x02, 1, 2, 3), 9);
            QCOMPARE(command(h.get(), 0x04, 5), 9);
            QCOMPARE(command(h.get(), 0x21, 2), 9);
            // A lighting write is a single feature report, code 0x08, whose seven values sit at
            // bytes 2 to 8.
            const uint8_t lighting[9] = {0, 0x08, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
            QCOMPARE(hid_send_feature_report(h.get(), lighting, sizeof lighting), 9);
            QCOMPARE(command(h.get(), uint8_t(code), 0, uint8_t(p1), uint8_t(p2)), 9);
        }
        uint8_t got[9] = {0};
        QCOMPARE(hid_get_feature_report(h.get(), got, sizeof got), 9);
        QCOMPARE(hex(got, 9), answer);
    }

    void profileMemoryFollowsActiveProfile_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("readCode"); // 0: no read command for it
        QTest::addColumn<int>("at");       // where it lands in flat()
        QTest::addColumn<int>("length");
        // Where a read exists, its code is the write code plus 0x80. A picture lands at 583 plus
        // 512 per picture plus 128 per colour, so picture 2, colour 3 starts at 583 + 1024 + 384 =
        // 1991.
        QTest::newRow("key matrix, first half") << 0x0C << 0 << 0 << 0x8C << 0 << 128;
        QTest::newRow("key matrix, second half") << 0x0D << 0 << 0 << 0x8D << 128 << 128;
        QTest::newRow("combination, first half") << 0x1C << 0 << 0 << 0 << 256 << 128;
        QTest::newRow("combination, second half") << 0x1D << 0 << 0 << 0 << 384 << 128;
        QTest::newRow("lighting") << 0x08 << 0 << 0 << 0x88 << kLightingAt << 7;
        QTest::newRow("seven colours") << 0x30 << 0 << 0 << 0xB0 << 519 << 64;
        QTest::newRow("picture 0, colour 0") << 0x12 << 0 << 0 << 0x92 << kPicturesAt << 128;
        QTest::newRow("picture 2, colour 3") << 0x12 << 2 << 3 << 0x92 << kPicturesAt + 2 * 512 + 3 * 128 << 128;
        QTest::newRow("picture 4, colour 1") << 0x12 << 4 << 1 << 0x92 << kPicturesAt + 4 * 512 + 128 << 128;
    }
    void profileMemoryFollowsActiveProfile()
    {
        QFETCH(int, code);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, readCode);
        QFETCH(int, at);
        QFETCH(int, length);
        Handle h = open(VirtualKeyboard::kCommandPath);
        // Lighting goes out as one feature report with its 7 bytes at 2 to 8. Every other field
        // goes as a command followed by 64-byte data reports.
        const auto write = [&](const Bytes &bytes) {
            if (code == 0x08) {
                uint8_t report[9] = {0, 0x08};
                std::copy(bytes.begin(), bytes.end(), report + 2);
                QCOMPARE(hid_send_feature_report(h.get(), report, sizeof report), 9);
            } else {
                writeBlock(h.get(), uint8_t(code), uint8_t(p1), uint8_t(p2), bytes);
            }
        };
        // Returns an empty block if the command or the get fails, so the comparison shows a
        // mismatch instead of stale data. For blocks it reads 64-byte reports until one comes back
        // short or length/64 + 1 reads are done. A 128-byte block takes two reads, and the third,
        // which should find nothing, catches any surplus.
        const auto read = [&] {
            uint8_t answer[9] = {0};
            if (command(h.get(), uint8_t(readCode), 0, uint8_t(p1), uint8_t(p2)) != 9
                || hid_get_feature_report(h.get(), answer, sizeof answer) != 9)
                return Bytes();
            if (readCode == 0x88)
                return Bytes(answer + 2, answer + 9);
            Bytes block;
            uint8_t report[64];
            for (int n = 0; n <= length / 64 && hid_read_timeout(h.get(), report, sizeof report, 0) == 64; ++n)
                block.insert(block.end(), report, report + 64);
            return block;
        };
        const Bytes first = pattern(size_t(length), 1);
        const Bytes second = pattern(size_t(length), 100);

        // first goes to profile 1 and second to profile 4. Selecting profile 5 is ignored, so both
        // writes and reads follow whichever profile is active.
        QCOMPARE(command(h.get(), 0x21, 1), 9);
        write(first);
        QCOMPARE(command(h.get(), 0x21, 4), 9);
        write(second);
        QCOMPARE(command(h.get(), 0x21, 5), 9); // no sixth profile: ignored
        QCOMPARE(keyboard().activeProfile(), uint8_t(4));
        if (readCode)
            QCOMPARE(hex(read()), hex(second));
        QCOMPARE(command(h.get(), 0x21, 1), 9);
        if (readCode)
            QCOMPARE(hex(read()), hex(first));

        // Profiles other than 1 and 4, and every byte outside the written range, must still equal
        // the factory image. This catches a write that leaked elsewhere.
        const Bytes factory = flat(VirtualKeyboard::factoryProfile());
        for (int index = 0; index < keyboard().profileCount(); ++index) {
            Bytes expected = factory;
            if (index == 1 || index == 4)
                std::copy_n((index == 1 ? first : second).begin(), length, expected.begin() + at);
            QVERIFY2(flat(keyboard().profile(index)) == expected, qPrintable(QStringLiteral("profile %1").arg(index)));
        }
    }

    void blocksThatCannotLandChangeNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<bool>("interrupted"); // another command after the first chunk
        // Picture 5 and colour 4 lie just past the indices accepted in the previous test, which go
        // up to picture 4 and colour 3.
        QTest::newRow("picture index out of range") << 0x12 << 5 << 0 << false;
        QTest::newRow("colour index out of range") << 0x12 << 0 << 4 << false;
        QTest::newRow("key matrix cut short") << 0x0C << 0 << 0 << true;
        QTest::newRow("combination cut short") << 0x1D << 0 << 0 << true;
    }
    void blocksThatCannotLandChangeNothing()
    {
        QFETCH(int, code);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(bool, interrupted);
        Handle h = open(VirtualKeyboard::kCommandPath);
        const Bytes chunk = pattern(64, 3);
        // Two chunks are written in every row. Interrupted rows put a sensitivity command between
        // them, so the 128-byte half never gets its second chunk, and the first chunk alone must
        // not land.
        QCOMPARE(command(h.get(), uint8_t(code), 0, uint8_t(p1), uint8_t(p2)), 9);
        QCOMPARE(writeChunk(h.get(), chunk.data()), 65);
        if (interrupted)
            QCOMPARE(command(h.get(), 0x04, 1), 9);
        QCOMPARE(writeChunk(h.get(), chunk.data()), 65);

        // Every profile, not only the active one, must still match the factory image.
        const Bytes factory = flat(VirtualKeyboard::factoryProfile());
        for (int index = 0; index < keyboard().profileCount(); ++index)
            QVERIFY2(flat(keyboard().profile(index)) == factory, qPrintable(QStringLiteral("profile %1").arg(index)));
    }

    void restoreCommandBringsBackFactoryMemory_data()
    {
        QTest::addColumn<int>("p1");
        QTest::addColumn<bool>("restores");
        QTest::newRow("restore parameters") << 0x1F << true;
        QTest::newRow("other parameters") << 0x00 << false;
    }
    void restoreCommandBringsBackFactoryMemory()
    {
        QFETCH(int, p1);
        QFETCH(bool, restores);
        Handle h = open(VirtualKeyboard::kCommandPath);
        const Bytes macro = pattern(128, 5);
        // Options, sensitivity, active profile, the seven colours of profile 2 and macro 7 are all
        // moved off their defaults first, so the effect of the restore is visible on each of them.
        QCOMPARE(command(h.get(), 0x02, 1, 2, 3), 9);
        QCOMPARE(command(h.get(), 0x04, 9), 9);
        QCOMPARE(command(h.get(), 0x21, 2), 9);
        writeBlock(h.get(), 0x30, 0, 0, pattern(64, 8));
        // Code 0x10 with p1 7 writes the 128-byte block to macro 7, as the check below confirms.
        writeBlock(h.get(), 0x10, 7, 0, macro);
        const ProfileMemory written = keyboard().profile(2);
        QCOMPARE(hex(keyboard().macro(7)), hex(macro));

        // Only p1 0x1F restores: it sets recoveryRequested and resets every value checked below.
        // Any other p1 leaves all of them as written.
        QCOMPARE(command(h.get(), 0x13, 0xFF, uint8_t(p1)), 9);
        QCOMPARE(keyboard().recoveryRequested(), restores);
        const bool kept = !restores;
        QCOMPARE(keyboard().options() == (std::array<uint8_t, 3>{1, 2, 3}), kept);
        QCOMPARE(keyboard().sensitivity() == 9, kept);
        QCOMPARE(keyboard().activeProfile() == 2, kept);
        QCOMPARE(keyboard().macro(7) == macro, kept);
        QCOMPARE(flat(keyboard().profile(2)) == flat(written), kept);
        QCOMPARE(flat(keyboard().profile(2)) == flat(VirtualKeyboard::factoryProfile()), restores);
    }

    void badArgumentsFailWithoutReachingTheKeyboard_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("nullHandle");
        QTest::addColumn<bool>("nullBuffer");
        QTest::addColumn<int>("length");
        // DeviceInfo is left out because it takes no buffer or length.
        const QList<QPair<const char *, Call>> calls{
            {"write", Write},           {"read", Read},
            {"read with time limit", ReadTimeout}, {"send feature", SendFeature},
            {"get feature", GetFeature}, {"input report", InputReport},
            {"product string", ProductString},
        };
        // Three rows per call: a null handle, a null buffer and a zero length, and each one must
        // fail with -1.
        for (const auto &[name, call] : calls) {
            QTest::addRow("%s, null handle", name) << int(call) << true << false << 64;
            QTest::addRow("%s, null buffer", name) << int(call) << false << true << 64;
            QTest::addRow("%s, zero length", name) << int(call) << false << false << 0;
        }
    }
    void badArgumentsFailWithoutReachingTheKeyboard()
    {
        QFETCH(int, call);
        QFETCH(bool, nullHandle);
        QFETCH(bool, nullBuffer);
        QFETCH(int, length);
        Handle h = open(VirtualKeyboard::kCommandPath);
        QCOMPARE(command(h.get(), 0xB0), 9); // something to get and to read
        // The get queues an answer block, so the read calls would find data if a bad argument
        // slipped through. Clearing the record afterwards leaves only what the call under test
        // adds.
        QCOMPARE(hid_get_feature_report(h.get(), std::array<uint8_t, 9>{}.data(), 9), 9);
        keyboard().clearReports();

        alignas(wchar_t) uint8_t buffer[65] = {0};
        hid_device *target = nullHandle ? nullptr : h.get();
        // On null-handle rows, hid_error(nullptr) reads the global error instead of the handle's.
        QCOMPARE(callOn(Call(call), target, nullBuffer ? nullptr : buffer, size_t(length)), -1);
        QVERIFY(QString::fromWCharArray(hid_error(target)) != QStringLiteral("Success"));
        // An empty record shows the bad call was refused before it reached the keyboard.
        QVERIFY(keyboard().reports().empty());
    }
};

// Runs the tests without a GUI application object. The moc include supplies the meta-object code
// for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestVirtualKeyboard)
#include "tst_virtualkeyboard.moc"
