#include "keyboardscript.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace keyboardscript {

namespace {
// The listener reads on a thread of its own while the fuzz thread waits for its end.
std::mutex mutex;
std::condition_variable refusedChanged;
const uint8_t *next = nullptr;
size_t left = 0;
bool refused = false;

uint8_t takeByte()
{
    if (left == 0)
        return 0;
    --left;
    return *next++;
}
} // namespace

void start(const uint8_t *data, size_t size)
{
    std::lock_guard lock(mutex);
    next = data;
    left = size;
    refused = false;
}

bool usedUp()
{
    std::lock_guard lock(mutex);
    return left == 0;
}

uint8_t nextByte()
{
    std::lock_guard lock(mutex);
    return takeByte();
}

int deliver(uint8_t *buffer, size_t length, bool mayTimeOut)
{
    std::lock_guard lock(mutex);
    if (left == 0)
        return -1;
    const uint8_t declared = takeByte();
    if (declared == kFails)
        return -1;
    if (declared == kTimesOut && mayTimeOut)
        return 0;
    const size_t given = std::min({size_t(declared), left, length});
    std::memcpy(buffer, next, given);
    next += given;
    left -= given;
    // The bytes the link's buffer had no room for are skipped with the report.
    const size_t dropped = std::min(size_t(declared) - given, left);
    next += dropped;
    left -= dropped;
    return int(given);
}

void openRefused()
{
    std::lock_guard lock(mutex);
    refused = true;
    refusedChanged.notify_all();
}

void waitForRefusedOpen()
{
    std::unique_lock lock(mutex);
    refusedChanged.wait(lock, [] { return refused; });
}

} // namespace keyboardscript
