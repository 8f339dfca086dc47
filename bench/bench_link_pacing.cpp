// Back-to-back block writes through the link to the virtual keyboard, against the pacing
// floor of 8 ms per data report. The overhead above the floor is the figure: a command
// waiting for the link should take it as soon as it is given back. Each command's time is
// the gap between the hand-overs of two consecutive commands (the next one goes out when
// the link is given back); the median and the spread beside the mean show what a single
// scheduler stall of a shared machine does to it.

#include "hid_thread.h"
#include "virtualkeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kCommands = 60;
constexpr int kProfiles = 20;
constexpr double kPauseMs = 8.0;

struct Timings {
    double mean = 0;          // the whole run per send, as a user waits for it
    std::vector<double> each; // from one send's hand-over to the next one's
};

// Runs `send(i)` for i = 0 ... count - 1 back to back. A send returns once its last
// exchange is handed over, that is once everything before it is done: the gap between
// two hand-overs is one send's time, as the link paces it.
Timings timeEach(Hid_Thread &link, int count, const std::function<void(int)> &send)
{
    std::vector<qint64> handedOver;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        send(i);
        handedOver.push_back(timer.nsecsElapsed());
    }
    link.finishExchanges();
    Timings timings;
    timings.mean = double(timer.nsecsElapsed()) / 1e6 / count;
    for (size_t i = 1; i < handedOver.size(); ++i)
        timings.each.push_back(double(handedOver[i] - handedOver[i - 1]) / 1e6);
    return timings;
}

double quantile(const std::vector<double> &sorted, double q)
{
    return sorted[size_t(q * double(sorted.size() - 1) + 0.5)];
}

void print(const char *name, const char *unit, int count, Timings timings, double floorMs)
{
    std::vector<double> &each = timings.each;
    std::sort(each.begin(), each.end());
    const double median = quantile(each, 0.5);
    std::printf("%-16s %3d %-8s mean %7.3f ms (%.3f x floor)  median %7.3f ms (%.3f x floor)  min %7.3f  p90 %7.3f  "
                "max %7.3f ms  floor %6.3f ms\n",
                name, count, unit, timings.mean, timings.mean / floorMs, median, median / floorMs, each.front(),
                quantile(each, 0.9), each.back(), floorMs);
}

void measure(Hid_Thread &link, const char *name, int blockLength, void (Hid_Thread::*command)(const uchar *))
{
    std::array<uchar, 128> block{};
    block.fill(0x42);
    const int reportsPerCommand = (blockLength + 63) / 64;
    print(name, "commands", kCommands, timeEach(link, kCommands, [&](int) { (link.*command)(block.data()); }),
          reportsPerCommand * kPauseMs);
}

// A whole profile as the utility sends it: key matrix, combination keys, the lighting
// record, the seven colours and one user picture. 17 data reports.
void pushProfiles(Hid_Thread &link)
{
    constexpr int kDataReports = 2 + 2 + 2 + 2 + 0 + 1 + 4 * 2;
    std::array<uchar, 128> block{};
    block.fill(0x42);
    const Timings timings = timeEach(link, kProfiles, [&](int) {
        link.hid_0CH_SetKeyMatrix_1(block.data());
        link.hid_0DH_SetKeyMatrix_2(block.data());
        link.hid_1CH_SetKeyMatrix_1(block.data());
        link.hid_1DH_SetKeyMatrix_2(block.data());
        link.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
        link.hid_30H_SetSevenColor(block.data());
        for (uchar colorIndex = 0; colorIndex < 4; ++colorIndex)
            link.hid_12H_SetUserPicture(0, colorIndex, block.data());
    });
    print("full profile", "profiles", kProfiles, timings, kDataReports * kPauseMs);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Hid_Thread link;
    link.setDeviceList({{0, QStringLiteral("QN9"),
                         QString::fromLatin1(vkb::VirtualKeyboard::kCommandPath),
                         QString::fromLatin1(vkb::VirtualKeyboard::kNotifyPath),
                         quint32(vkb::VirtualKeyboard::kReportLength)}});

    measure(link, "128-byte block", 128, &Hid_Thread::hid_0CH_SetKeyMatrix_1);
    measure(link, "64-byte block", 64, &Hid_Thread::hid_30H_SetSevenColor);
    pushProfiles(link);
    std::printf("target: full-profile push median within 1.05 x floor\n");
    return 0;
}
