/*
 * Each member takes the model lock for its whole body through Locked and reads or changes the one
 * shared Model. The keyboard object itself holds no state, so instance() and model() reach the
 * same keyboard.
 */
#include "virtualkeyboard.h"

#include "model.h"

#include <algorithm>

namespace vkb {

namespace {

// m is declared before lock so it is initialised first; the lock needs m.mutex.
struct Locked {
    Model &m = model();
    std::lock_guard<std::mutex> lock{m.mutex};
};

} // namespace

VirtualKeyboard::VirtualKeyboard() = default;

VirtualKeyboard &VirtualKeyboard::instance()
{
    static VirtualKeyboard keyboard;
    return keyboard;
}

// Open handles stay registered and keep any dead flag; only their queues empty. reportCount and
// the control-mode hooks and limit are untouched, so later faults count on from the running total.
void VirtualKeyboard::reset()
{
    Locked l;
    l.m.firmware = Firmware();
    l.m.interfaces = defaultInterfaces();
    l.m.pluggedIn = true;
    l.m.stalled = false;
    l.m.featuresStalled = false;
    l.m.failNextOpen = false;
    l.m.reports.clear();
    for (auto &pending : l.m.rejections)
        pending.clear();
    l.m.armedFault = Fault::None;
    l.m.faultFired = false;
    for (const auto &port : l.m.ports)
        port->queue.clear();
    l.m.changed.notify_all();
}

ProfileMemory VirtualKeyboard::factoryProfile()
{
    return factoryProfileMemory();
}

std::vector<Interface> VirtualKeyboard::defaultInterfaces()
{
    // The boot interface is interface 0, the command interface 1 and the notification interface 2.
    return {
        {"virtual-hidraw0", kVendorId, kProductId, 0x0001, 6, 0},
        {kCommandPath, kVendorId, kProductId, kCommandPage, 1, 1},
        {kNotifyPath, kVendorId, kProductId, kNotifyPage, 1, 2},
    };
}

void VirtualKeyboard::setInterfaces(std::vector<Interface> interfaces)
{
    Locked l;
    l.m.interfaces = std::move(interfaces);
}

void VirtualKeyboard::unplug()
{
    Locked l;
    l.m.unplug();
}

void VirtualKeyboard::plugIn()
{
    Locked l;
    // Only pluggedIn changes; ports marked dead by unplug stay dead.
    l.m.pluggedIn = true;
}

bool VirtualKeyboard::isPluggedIn() const
{
    Locked l;
    return l.m.pluggedIn;
}

void VirtualKeyboard::setStalled(bool stalled)
{
    Locked l;
    l.m.stalled = stalled;
    // Waiters on changed recheck the flag, so lifting a stall releases blocked reads and feature
    // calls.
    l.m.changed.notify_all();
}

void VirtualKeyboard::setFeaturesStalled(bool stalled)
{
    Locked l;
    l.m.featuresStalled = stalled;
    l.m.changed.notify_all();
}

void VirtualKeyboard::rejectNext(ReportKind kind, int nth)
{
    // A count below 1 arms nothing; several countdowns per kind may be pending at once.
    if (nth < 1)
        return;
    Locked l;
    l.m.rejections[size_t(kind)].push_back(nth);
}

void VirtualKeyboard::armFault(Fault fault, int nth)
{
    Locked l;
    // A count below 1 disarms. faultAt is reportCount + nth, so with 10 reports so far and nth 3
    // the 13th report meets the fault.
    l.m.armedFault = nth >= 1 ? fault : Fault::None;
    l.m.faultAt = l.m.reportCount + uint64_t(std::max(nth, 1));
    l.m.faultFired = false;
    l.m.failNextOpen = false; // an open fault that fired and has not met its open yet
}

void VirtualKeyboard::failNextOpen()
{
    Locked l;
    l.m.failNextOpen = true;
}

bool VirtualKeyboard::faultFired() const
{
    Locked l;
    return l.m.faultFired;
}

uint64_t VirtualKeyboard::reportCount() const
{
    Locked l;
    return l.m.reportCount;
}

int VirtualKeyboard::changeLightingOnKeyboard(const Lighting &lighting)
{
    // Bytes 0-3 are 00 88 00 00, the seven values follow at 4-10, and a final zero makes 12 bytes.
    Bytes report{0x00, 0x88, 0x00, 0x00};
    const auto values = lightingBytes(lighting);
    report.insert(report.end(), values.begin(), values.end());
    report.push_back(0x00);
    Locked l;
    // The profile is updated under the same lock as the queueing, so a reader woken by the
    // notification already sees the new lighting.
    l.m.firmware.active().lighting = lighting;
    return l.m.queueInput(report, [](const Port &p) { return p.interface.usagePage == kNotifyPage; });
}

int VirtualKeyboard::sendNotification(const Bytes &report)
{
    Locked l;
    return l.m.queueInput(report, [](const Port &p) { return p.interface.usagePage == kNotifyPage; });
}

std::vector<Report> VirtualKeyboard::reports() const
{
    Locked l;
    return l.m.reports;
}

void VirtualKeyboard::clearReports()
{
    Locked l;
    l.m.reports.clear();
}

int VirtualKeyboard::openHandleCount() const
{
    Locked l;
    return int(l.m.ports.size());
}

uint16_t VirtualKeyboard::firmwareVersion() const
{
    Locked l;
    return l.m.firmware.version;
}

void VirtualKeyboard::setFirmwareVersion(uint16_t version)
{
    Locked l;
    l.m.firmware.version = version;
}

uint8_t VirtualKeyboard::layoutByte() const
{
    Locked l;
    return l.m.firmware.layoutByte;
}

void VirtualKeyboard::setLayoutByte(uint8_t value)
{
    Locked l;
    l.m.firmware.layoutByte = value;
}

std::array<uint8_t, 3> VirtualKeyboard::options() const
{
    Locked l;
    return l.m.firmware.options;
}

uint8_t VirtualKeyboard::sensitivity() const
{
    Locked l;
    return l.m.firmware.sensitivity;
}

uint8_t VirtualKeyboard::activeProfile() const
{
    Locked l;
    return l.m.firmware.activeProfile;
}

void VirtualKeyboard::setActiveProfile(uint8_t profile)
{
    Locked l;
    // An out-of-range profile is ignored silently.
    if (profile < l.m.firmware.profiles.size())
        l.m.firmware.activeProfile = profile;
}

int VirtualKeyboard::profileCount() const
{
    return kDefaultProfileCount;
}

ProfileMemory VirtualKeyboard::profile(int index) const
{
    Locked l;
    // An out-of-range index gives an all-zero ProfileMemory.
    if (index < 0 || index >= profileCount())
        return {};
    return l.m.firmware.profiles[size_t(index)];
}

void VirtualKeyboard::setProfile(int index, const ProfileMemory &memory)
{
    Locked l;
    if (index >= 0 && index < profileCount())
        l.m.firmware.profiles[size_t(index)] = memory;
}

Bytes VirtualKeyboard::macro(uint8_t macroId) const
{
    Locked l;
    const auto &m = l.m.firmware.macros[macroId];
    return Bytes(m.begin(), m.end());
}

bool VirtualKeyboard::recoveryRequested() const
{
    Locked l;
    return l.m.firmware.recoveryRequested;
}

bool VirtualKeyboard::inBootLoader() const
{
    Locked l;
    return l.m.firmware.inBootLoader;
}

int VirtualKeyboard::stopMacroCount() const
{
    Locked l;
    return l.m.firmware.stopMacroCount;
}

} // namespace vkb
