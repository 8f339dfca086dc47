#pragma once

// While it lives, a reader that has waited on the FIFO at `path` for longer than `grace`
// is let go: a writer comes and goes, so the reader's open returns and its read ends.
// released() tells that it happened, and a test fails where it would otherwise hang.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString &path, std::chrono::milliseconds grace = std::chrono::seconds(3))
        : name(QFile::encodeName(path))
        , watcher([this, grace] { watch(grace); })
    {
    }
    ~FifoWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        stop.notify_all();
        watcher.join();
    }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    bool released() const { return wasReleased; }

private:
    void watch(std::chrono::milliseconds grace)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (stop.wait_for(lock, grace, [this] { return stopping; }))
            return;
        while (!stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping; })) {
            // Without a reader waiting, a writer's open that does not wait fails (ENXIO).
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat status{};
            if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
                wasReleased = true;
            ::close(fd);
        }
    }

    const QByteArray name;
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::atomic<bool> wasReleased{false};
    std::thread watcher; // last: starts once the rest is in place
};
