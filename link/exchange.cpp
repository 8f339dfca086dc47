// One exchange with the keyboard: the command report, for reads the answer report, and
// the block in data reports. The command interface is opened once per exchange and all
// of its reports travel on that handle: the first open of an idle hidraw node costs the
// kernel 50 ms, and reports that arrive while no handle is open are lost. And the queue
// the exchanges wait in, run one at a time on the link's thread.

#include "hid_thread.h"

#include "linklog.h"
#include "sanitizerhandoff.h"

#include <QtConcurrent/QtConcurrentRun>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
constexpr unsigned long kDataReportPauseMs = 8; // the keyboard's pace for data reports

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QByteArray hexBytes(const uint8_t *bytes, int count)
{
    return QByteArray(reinterpret_cast<const char *>(bytes), count).toHex(' ');
}

// hidapi's own words for the last failure on a handle.
QString errorText(hid_device *device)
{
    const wchar_t *text = hid_error(device);
    return text ? QString::fromWCharArray(text) : QString();
}
} // namespace

// Every way out of an exchange closes the command interface.
class Hid_Thread::ExchangeScope
{
public:
    explicit ExchangeScope(Hid_Thread &link) : link(link) {}
    ~ExchangeScope() { link.closeCmdDevice(); }
    ExchangeScope(const ExchangeScope &) = delete;
    ExchangeScope &operator=(const ExchangeScope &) = delete;

private:
    Hid_Thread &link;
};

// A read shared by the caller that waits for it and the link's thread that runs it: a
// caller that stopped waiting leaves it to the link, which still ends it.
struct Hid_Thread::PendingRead
{
    frame::Report command{};
    frame::Report answer{};
    Block block{};
    int length = 0;
    Outcome outcome = NoAnswer;
    bool ended = false; // guarded by queueMutex
};

hid_device *Hid_Thread::openAndSendCommand(const frame::Report &command, int &reportLength, Outcome &failure)
{
    failure = NoAnswer;
    if (!languageFileValid)
        return nullptr;
    const quint32 did = curDeviceId;
    hid_device *device = openCmdDevice(did);
    if (!device) {
        failure = NoKeyboard;
        return nullptr;
    }
    if (hid_send_feature_report(device, command.data(), command.size()) < 0) {
        qCDebug(lcLinkIo) << "command report refused:" << hexBytes(command.data(), command.size())
                          << errorText(device);
        return nullptr;
    }
    reportLength = int(deviceEntry(did).reportLength);
    return device;
}

Hid_Thread::Outcome Hid_Thread::sendFrame(const frame::Report &command, const uchar *block, int length)
{
    ExchangeScope scope(*this);
    int reportLength = 0;
    Outcome failure = NoAnswer;
    hid_device *device = openAndSendCommand(command, reportLength, failure);
    if (!device)
        return failure;
    if (length <= 0)
        return Done;
    if (reportLength <= 0)
        return NoAnswer;

    const int chunk = frame::chunkSize(length, reportLength);
    std::vector<uint8_t> report(frame::kReportIdSize + reportLength);
    for (int position = 0; position < length; position += chunk) {
        frame::fillDataReport(report.data(), reportLength, block + position, std::min(chunk, length - position));
        if (hid_write(device, report.data(), report.size()) < 0) {
            qCDebug(lcLinkIo) << "data report refused at" << position << ":"
                              << hexBytes(report.data(), int(report.size())) << errorText(device);
            return NoAnswer;
        }
        QThread::msleep(kDataReportPauseMs);
    }
    return Done;
}

Hid_Thread::Outcome Hid_Thread::receiveFrame(const frame::Report &command, frame::Report &answer,
                                             uchar *block, int length)
{
    ExchangeScope scope(*this);
    int reportLength = 0;
    Outcome failure = NoAnswer;
    hid_device *device = openAndSendCommand(command, reportLength, failure);
    if (!device)
        return failure;
    if (hid_get_feature_report(device, answer.data(), answer.size()) < 0) {
        qCDebug(lcLinkIo) << "answer report failed after:" << hexBytes(command.data(), command.size())
                          << errorText(device);
        return NoAnswer;
    }
    if (length <= 0)
        return Done;
    if (reportLength <= 0)
        return NoAnswer;

    const int chunk = frame::chunkSize(length, reportLength);
    std::vector<uint8_t> report(frame::kReportIdSize + reportLength);
    for (int stored = 0; stored < length; stored += chunk) {
        std::fill(report.begin(), report.end(), uint8_t(0));
        // 0 is the time limit running out: the keyboard did not answer.
        if (hid_read_timeout(device, report.data(), report.size(), kDataReadTimeoutMs) <= 0) {
            qCDebug(lcLinkIo) << "data report missing at" << stored << "after:"
                              << hexBytes(command.data(), command.size());
            return NoAnswer;
        }
        std::copy_n(report.data(), std::min(chunk, length - stored), block + stored);
    }
    return Done;
}

void Hid_Thread::startWrite(const frame::Report &report, const uchar *block, int length)
{
    const quint64 serial = ++writeSerial;
    const int tag = writeTag;
    Block copy{};
    if (length > 0)
        std::copy_n(block, length, copy.begin());
    // Its outcome comes back by writeEnded.
    startTask([this, report, copy, length, serial, tag] {
        const Outcome outcome = sendFrame(report, copy.data(), length);
        if (outcome != Done)
            qCDebug(lcLinkIo) << "write" << serial << "failed:" << outcome;
        emit writeEnded(serial, tag, outcome);
        return outcome;
    });
}

void Hid_Thread::startTask(std::function<Outcome()> task)
{
    // The task waits in a queue of the link's (guarded by a lock the sanitizer sees) rather
    // than in the pool's own copy: tasks run one at a time, in the order started.
    bool began = false;
    {
        std::lock_guard lock(queueMutex);
        began = ++exchangesPending == 1;
        queuedTasks.push_back(std::move(task));
    }
    handOff(this);
    (void)QtConcurrent::run(&exchangePool, [this] { runNextTask(); });
    if (began)
        emit busyChanged();
}

void Hid_Thread::runNextTask()
{
    takeOver(this);
    std::function<Outcome()> task;
    {
        std::lock_guard lock(queueMutex);
        task = std::move(queuedTasks.front());
        queuedTasks.pop_front();
    }
    runningSinceMs = steadyMs();
    const Outcome outcome = task();
    runningSinceMs = -1;
    bool ended = false;
    {
        std::lock_guard lock(queueMutex);
        // Taken, or not reached at all (which fails at once): the keyboard is not silent.
        if (outcome != NoAnswer)
            silenceHeldMs = -1;
        ended = --exchangesPending == 0;
        exchangeEnded.notify_all();
    }
    if (ended)
        emit busyChanged();
}

bool Hid_Thread::exchangeStuck() const
{
    const qint64 now = steadyMs();
    const qint64 since = runningSinceMs;
    const qint64 held = silenceHeldMs;
    return (since >= 0 && now - since >= kStuckExchangeMs) || (held >= 0 && now - held <= kSilenceRememberedMs);
}

Hid_Thread::ReadOutcome Hid_Thread::runRead(const frame::Report &report, frame::Report &answer,
                                            uchar *block, int length)
{
    const auto deadline = std::chrono::steady_clock::now() + readWait;
    // A keyboard that has not answered for a while now is not waited for again: a run of
    // reads (the start, a page opened) holds the caller once, not once each.
    if (exchangeStuck()) {
        qCDebug(lcLink) << "read not tried: the keyboard does not answer";
        emit readEnded(NoAnswer);
        return lastRead = ReadOutcome::Stuck;
    }
    auto read = std::make_shared<PendingRead>();
    read->command = report;
    read->answer = answer;
    read->length = length;
    if (length > 0)
        std::copy_n(block, length, read->block.begin());
    startTask([this, read] {
        const Outcome outcome = receiveFrame(read->command, read->answer, read->block.data(), read->length);
        {
            std::lock_guard lock(queueMutex);
            read->outcome = outcome;
            read->ended = true;
        }
        emit readEnded(outcome);
        return outcome;
    });

    // No events are handled while the caller waits: nothing the user does can issue a
    // command in the middle of what the caller is doing.
    std::unique_lock lock(queueMutex);
    const bool ended = exchangeEnded.wait_until(lock, deadline, [&read] { return read->ended; });
    const bool heldLong = std::chrono::steady_clock::now() - (deadline - readWait)
        >= std::chrono::milliseconds(kStuckExchangeMs);
    if (!ended) {
        const bool stuck = exchangeStuck();
        if (stuck)
            silenceHeldMs = steadyMs();
        lock.unlock();
        qCDebug(lcLink) << "read given up:" << (stuck ? "the keyboard does not answer" : "earlier commands still on their way");
        if (stuck)
            emit readEnded(NoAnswer);
        return lastRead = stuck ? ReadOutcome::Stuck : ReadOutcome::Waited;
    }
    // Its exchange ended just as the wait ran out (a data report that did not come in time).
    if (read->outcome == NoAnswer && heldLong)
        silenceHeldMs = steadyMs();
    answer = read->answer;
    if (length > 0)
        std::copy_n(read->block.begin(), length, block);
    return lastRead = read->outcome == Done ? ReadOutcome::Done : ReadOutcome::Failed;
}
