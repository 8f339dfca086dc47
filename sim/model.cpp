/*
 * Implements the Model members that run with the model lock held: the capped report log, per-kind
 * rejection countdowns, the counter that fires an armed fault, and unplugging.
 */
#include "model.h"

namespace vkb {

Model &model()
{
    // Never destroyed: pool threads of the program may still call hidapi during exit.
    static Model *const instance = new Model;
    return *instance;
}

void Model::record(const Port &port, ReportKind kind, Bytes bytes)
{
    // At the limit the oldest half is erased before appending; with a limit of 1000, the
    // thousandth entry triggers removal of the first 500.
    if (reportLimit > 0 && reports.size() >= reportLimit)
        reports.erase(reports.begin(), reports.begin() + std::ptrdiff_t(reportLimit / 2));
    reports.push_back({port.interface.path, kind, std::move(bytes), std::chrono::steady_clock::now()});
}

bool Model::refuse(ReportKind kind)
{
    auto &pending = rejections[size_t(kind)];
    bool refused = false;
    // Every countdown ticks; several reaching zero together still give a single refusal.
    for (int &remaining : pending)
        refused |= --remaining == 0;
    std::erase(pending, 0);
    return refused;
}

Fault Model::countReport()
{
    if (++reportCount != faultAt || armedFault == Fault::None)
        return Fault::None;
    const Fault fault = armedFault;
    armedFault = Fault::None;
    faultFired = true;
    if (fault == Fault::Stall || fault == Fault::StallFeatures) {
        (fault == Fault::Stall ? stalled : featuresStalled) = true;
        changed.notify_all();
    }
    if (fault == Fault::Open) {
        // The open fault lets its report cross and fails the next open instead.
        failNextOpen = true;
        return Fault::None; // this report itself crosses
    }
    return fault;
}

void Model::unplug()
{
    pluggedIn = false;
    for (const auto &port : ports) {
        port->dead = true;
        port->queue.clear();
    }
    firmware.dropIncompleteBlock();
    changed.notify_all();
}

} // namespace vkb
