/*
 * Implements the low-level calls that reach the simulated keyboard: listing and opening
 * interfaces, feature reports in both directions, and data writes and reads. Every call takes the
 * shared model's mutex, so plug state, ports, input queues, armed faults and firmware all change
 * under one lock. A report first checks that its port is alive, then is counted against any armed
 * fault, may wait out a feature stall, is recorded, may be refused, and only then reaches the
 * firmware. Only interfaces whose usage page is kCommandPage carry commands. Reads wait on the
 * model's condition variable for input, which getFeature queues from the firmware's answer block.
 */
#include "wire.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vkb::wire {

namespace {

constexpr const wchar_t *kUnplugged = L"The device has been disconnected";
constexpr const wchar_t *kRefused = L"The device refused the report";
constexpr const wchar_t *kNoCommands = L"The interface does not take this report";
constexpr const wchar_t *kTimedOut = L"Connection timed out";

// Every error text here is a string literal with static storage, so the pointer in the result
// stays valid after the call.
Result failed(const wchar_t *why)
{
    return {-1, why};
}

bool isCommand(const Port &port)
{
    return port.interface.usagePage == kCommandPage;
}

// Counts the report about to cross. An unplug fault pulls the keyboard out first: the
// report then does not cross, and the call fails as unplugged.
Fault meetFault(Model &m)
{
    const Fault fault = m.countReport();
    if (fault == Fault::Unplug) {
        m.unplug();
        // The callback runs only when one is set, and it runs with the model's mutex still held.
        if (m.unplugged)
            m.unplugged(m);
    }
    return fault;
}

// A feature report on the command interface waits out a feature stall: true when it
// may cross, false when the keyboard was unplugged or the kernel's time limit ran out.
bool waitOutFeatureStall(Model &m, const Port &port, std::unique_lock<std::mutex> &lock, const wchar_t **why)
{
    if (!isCommand(port))
        return true;
    // wait_for releases the lock while it waits, so other calls can unplug the keyboard or lift
    // the stall and notify changed. Its result is the predicate's final value, so a stall lifted
    // just at the limit still lets the report cross.
    const bool crosses = m.changed.wait_for(lock, std::chrono::milliseconds(VirtualKeyboard::kFeatureTimeLimitMs),
                                            [&] { return port.dead || !m.featuresStalled; });
    *why = port.dead ? kUnplugged : kTimedOut;
    return crosses && !port.dead;
}

} // namespace

// Returns an empty list while unplugged; otherwise a copy taken under the lock.
std::vector<Interface> enumerate()
{
    Model &m = model();
    std::lock_guard lock(m.mutex);
    return m.pluggedIn ? m.interfaces : std::vector<Interface>{};
}

// Checks run in this order: unplugged, unknown path, then the one-shot busy failure. An unknown
// path therefore leaves failNextOpen armed.
std::shared_ptr<Port> open(const std::string &path, const wchar_t **error)
{
    Model &m = model();
    std::lock_guard lock(m.mutex);
    if (!m.pluggedIn) {
        *error = kUnplugged;
        return nullptr;
    }
    const auto found = std::find_if(m.interfaces.begin(), m.interfaces.end(),
                                    [&](const Interface &i) { return i.path == path; });
    if (found == m.interfaces.end()) {
        *error = L"No such device";
        return nullptr;
    }
    // exchange clears the flag as it reads it, so only the first open after arming fails.
    if (std::exchange(m.failNextOpen, false)) {
        *error = L"Device or resource busy";
        return nullptr;
    }
    auto port = std::make_shared<Port>();
    port->interface = *found;
    // The port is registered in the model's list; close takes it out again.
    m.ports.push_back(port);
    return port;
}

void close(const std::shared_ptr<Port> &port)
{
    Model &m = model();
    std::lock_guard lock(m.mutex);
    // Erases by pointer identity; a port that is not in the list is ignored.
    std::erase(m.ports, port);
}

bool alive(const Port &port)
{
    Model &m = model();
    std::lock_guard lock(m.mutex);
    // dead is read under the lock because another thread may set it.
    return !port.dead;
}

Result sendFeature(Port &port, const uint8_t *data, size_t length)
{
    Model &m = model();
    std::unique_lock lock(m.mutex);
    if (port.dead)
        return failed(kUnplugged);
    // The fault count runs before the interface check, so a report to a non-command interface is
    // still counted and recorded.
    const Fault fault = meetFault(m);
    if (fault == Fault::Unplug)
        return failed(kUnplugged);
    if (const wchar_t *why = nullptr; !waitOutFeatureStall(m, port, lock, &why))
        return failed(why);
    m.record(port, ReportKind::FeatureSet, Bytes(data, data + length));
    if (!isCommand(port))
        return failed(kNoCommands);
    // The refusal comes after recording, so a refused report still appears in the record.
    if (m.refuse(ReportKind::FeatureSet) || fault == Fault::Reject)
        return failed(kRefused);
    CommandReport report{};
    // Copies from byte 0, report ID included, unlike write. A 3-byte report fills the first 3
    // bytes and leaves the rest zero; a longer one is cut to report.size(), yet the full length is
    // still returned.
    std::copy_n(data, std::min(length, report.size()), report.begin());
    m.firmware.command(report);
    m.firmwareTookReport();
    return {int(length)};
}

Result getFeature(Port &port, uint8_t *data, size_t length)
{
    Model &m = model();
    std::unique_lock lock(m.mutex);
    if (port.dead)
        return failed(kUnplugged);
    // Unlike sendFeature, a get on a non-command interface fails before it is counted or recorded.
    if (!isCommand(port))
        return failed(kNoCommands);
    const Fault fault = meetFault(m);
    if (fault == Fault::Unplug)
        return failed(kUnplugged);
    if (const wchar_t *why = nullptr; !waitOutFeatureStall(m, port, lock, &why))
        return failed(why);
    const Firmware::Answer answer = m.firmware.answer();
    const size_t count = std::min(length, answer.report.size());
    m.record(port, ReportKind::FeatureGet, Bytes(answer.report.begin(), answer.report.begin() + count));
    if (m.refuse(ReportKind::FeatureGet) || fault == Fault::Reject)
        return failed(kRefused);
    std::memcpy(data, answer.report.data(), count);
    // Called only once the report has been delivered, never on refusal.
    m.firmware.answered();
    const auto samePath = [&](const Port &p) { return p.interface.path == port.interface.path; };
    // Splits the answer block into kReportLength-sized input reports. A block two reports long
    // queues two, in order, to every open port on this interface's path.
    for (size_t at = 0; at < answer.block.size(); at += VirtualKeyboard::kReportLength) {
        const auto first = answer.block.begin() + at;
        m.queueInput(Bytes(first, first + VirtualKeyboard::kReportLength), samePath);
    }
    return {int(count)};
}

Result write(Port &port, const uint8_t *data, size_t length)
{
    Model &m = model();
    // A plain lock_guard is enough here: write never waits on the condition variable.
    std::lock_guard lock(m.mutex);
    if (port.dead)
        return failed(kUnplugged);
    const Fault fault = meetFault(m);
    if (fault == Fault::Unplug)
        return failed(kUnplugged);
    m.record(port, ReportKind::DataWrite, Bytes(data, data + length));
    if (!isCommand(port))
        return failed(kNoCommands);
    if (m.refuse(ReportKind::DataWrite) || fault == Fault::Reject)
        return failed(kRefused);
    // Byte 0 is the report ID; a short report leaves the rest of the chunk zero.
    DataChunk chunk{};
    // Skips the report ID: a 5-byte write puts bytes 1 to 4 into the chunk's first 4 bytes.
    std::copy_n(data + 1, std::min(length - 1, chunk.size()), chunk.begin());
    m.firmware.data(chunk);
    m.firmwareTookReport();
    return {int(length)};
}

// A negative milliseconds waits without limit, zero only polls, and a positive value waits up to
// that long. Returns {0} when nothing is ready in time.
Result read(Port &port, uint8_t *data, size_t length, int milliseconds)
{
    Model &m = model();
    std::unique_lock lock(m.mutex);
    const auto ready = [&] {
        // A stall holds back only command-interface ports; other ports keep delivering.
        return port.dead || (!port.queue.empty() && !(m.stalled && isCommand(port)));
    };
    Fault fault = Fault::None;
    do {
        // A stall that this report met holds it back like any stall.
        if (milliseconds < 0)
            m.changed.wait(lock, ready);
        else if (milliseconds > 0)
            m.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
        if (port.dead)
            return failed(kUnplugged);
        if (!ready())
            return {0};
        fault = meetFault(m);
        if (fault == Fault::Unplug)
            return failed(kUnplugged);
    } while (fault == Fault::Stall && isCommand(port));
    // The reference stays valid because the lock is held until the report is popped.
    const Bytes &report = port.queue.front();
    const size_t count = std::min(length, report.size());
    m.record(port, ReportKind::DataRead, Bytes(report.begin(), report.begin() + count));
    // A refused read leaves the report queued for the next one.
    if (m.refuse(ReportKind::DataRead) || fault == Fault::Reject)
        return failed(kRefused);
    std::memcpy(data, report.data(), count);
    // The report is dequeued only after a successful copy.
    port.queue.pop_front();
    return {int(count)};
}

} // namespace vkb::wire
