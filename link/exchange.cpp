// One exchange with the keyboard: the command report, for reads the answer report, and
// the block in data reports. The command interface is opened once per exchange and all
// of its reports travel on that handle: the first open of an idle hidraw node costs the
// kernel 50 ms, and reports that arrive while no handle is open are lost.

#include "hid_thread.h"

#include "linklog.h"
#include "sanitizerhandoff.h"

#include <QtConcurrent/QtConcurrentRun>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <vector>

namespace {
constexpr unsigned long kDataReportPauseMs = 8; // the keyboard's pace for data reports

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

// Every way out of an exchange closes the command interface and gives the link back.
class Hid_Thread::ExchangeScope
{
public:
    explicit ExchangeScope(Hid_Thread &link) : link(link) {}
    ~ExchangeScope()
    {
        link.closeCmdDevice();
        link.giveBackLink();
    }
    ExchangeScope(const ExchangeScope &) = delete;
    ExchangeScope &operator=(const ExchangeScope &) = delete;

private:
    Hid_Thread &link;
};

hid_device *Hid_Thread::openAndSendCommand(int &reportLength, Outcome &failure)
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
    if (hid_send_feature_report(device, commandReport.data(), commandReport.size()) < 0) {
        qCDebug(lcLinkIo) << "command report refused:" << hexBytes(commandReport.data(), commandReport.size())
                          << errorText(device);
        return nullptr;
    }
    reportLength = int(deviceEntry(did).reportLength);
    return device;
}

Hid_Thread::Outcome Hid_Thread::sendFrame(int length)
{
    ExchangeScope scope(*this);
    int reportLength = 0;
    Outcome failure = NoAnswer;
    hid_device *device = openAndSendCommand(reportLength, failure);
    if (!device)
        return failure;
    if (length <= 0)
        return Done;
    if (reportLength <= 0)
        return NoAnswer;

    const int chunk = frame::chunkSize(length, reportLength);
    std::vector<uint8_t> report(frame::kReportIdSize + reportLength);
    for (int position = 0; position < length; position += chunk) {
        frame::fillDataReport(report.data(), reportLength, dataBuffer.data() + position,
                              std::min(chunk, length - position));
        if (hid_write(device, report.data(), report.size()) < 0) {
            qCDebug(lcLinkIo) << "data report refused at" << position << ":"
                              << hexBytes(report.data(), int(report.size())) << errorText(device);
            return NoAnswer;
        }
        QThread::msleep(kDataReportPauseMs);
    }
    return Done;
}

Hid_Thread::Outcome Hid_Thread::receiveFrame(int length, frame::Report *answerKept)
{
    ExchangeScope scope(*this);
    int reportLength = 0;
    Outcome failure = NoAnswer;
    hid_device *device = openAndSendCommand(reportLength, failure);
    if (!device)
        return failure;
    if (hid_get_feature_report(device, answerReport.data(), answerReport.size()) < 0) {
        qCDebug(lcLinkIo) << "answer report failed after:" << hexBytes(commandReport.data(), commandReport.size())
                          << errorText(device);
        return NoAnswer;
    }
    if (answerKept) // before the link is given back and another exchange fills the answer
        *answerKept = answerReport;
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
                              << hexBytes(commandReport.data(), commandReport.size());
            return NoAnswer;
        }
        std::copy_n(report.data(), std::min(chunk, length - stored), dataBuffer.data() + stored);
    }
    return Done;
}

void Hid_Thread::startWrite(const frame::Report &report, const uchar *block, int length)
{
    const quint64 serial = ++writeSerial;
    const int tag = writeTag;
    if (!waitIdle()) {
        const QString code = QString::number(report[frame::kCodeOffset], 16).toUpper();
        qCDebug(lcLink).noquote() << "cmd Failed" << code.rightJustified(2, QLatin1Char('0'));
        emit writeEnded(serial, tag, NoAnswer);
        return;
    }
    commandReport = report;
    if (length > 0)
        std::copy_n(block, length, dataBuffer.begin());
    // Its outcome comes back by writeEnded.
    startTask([this, length, serial, tag] { runWriteTask(length, serial, tag); });
}

void Hid_Thread::startTask(std::function<void()> task)
{
    // The task waits in a queue of the link's (guarded by a lock the sanitizer sees) rather
    // than in the pool's own copy: tasks run one at a time, in the order started.
    {
        std::lock_guard lock(idleMutex);
        ++writeTasks;
        queuedTasks.push_back(std::move(task));
    }
    // The reports filled before now belong to the task: the future is dropped.
    handOff(this);
    (void)QtConcurrent::run(&writePool, [this] { runNextTask(); });
}

void Hid_Thread::runNextTask()
{
    takeOver(this);
    std::function<void()> task;
    {
        std::lock_guard lock(idleMutex);
        task = std::move(queuedTasks.front());
        queuedTasks.pop_front();
    }
    task();
    std::lock_guard lock(idleMutex);
    --writeTasks; // the previous task may still be on its way out when the next starts
    idleChanged.notify_all();
}

void Hid_Thread::runWriteTask(int length, quint64 serial, int tag)
{
    const Outcome outcome = sendFrame(length);
    if (outcome != Done)
        qCDebug(lcLinkIo) << "write" << serial << "failed:" << outcome;
    emit writeEnded(serial, tag, outcome);
}

Hid_Thread::ReadOutcome Hid_Thread::runRead(const frame::Report &report,
                                            const frame::Report &answerPrefill, uchar *block,
                                            int length)
{
    if (!waitIdle()) {
        qCDebug(lcLink) << "cmd Failed";
        return ReadOutcome::Busy;
    }
    commandReport = report;
    answerReport = answerPrefill;
    if (length > 0)
        std::copy_n(block, length, dataBuffer.begin());
    const Outcome received = receiveFrame(length);
    if (length > 0)
        std::copy_n(dataBuffer.begin(), length, block);
    emit readEnded(received);
    return received == Done ? ReadOutcome::Done : ReadOutcome::Failed;
}
