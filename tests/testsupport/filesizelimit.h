#pragma once

// While it lives, no file this process writes may grow beyond `bytes`: writes past it
// fail as on a full disk ("File too large"). The signal the kernel sends for such a
// write is ignored meanwhile, so the process goes on and sees the failed write.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        valid = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isValid() const { return valid; }

private:
    rlimit previous{};
    void (*previousSignal)(int) = SIG_DFL;
    bool valid = false;
};
