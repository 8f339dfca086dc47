// A preloaded library that logs every file replacement (rename) and every data sync
// (fsync, fdatasync) of the process, one line each, to the file named by
// VALDRIN_WRITE_LOG: "rename TARGET" or "sync PATH" (the path of the synced descriptor).
// The calls themselves go on unchanged. bench_writes reads the log.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
void logLine(const std::string &line)
{
    static const char *path = std::getenv("VALDRIN_WRITE_LOG");
    if (!path || !*path)
        return;
    const int saved = errno;
    // O_APPEND keeps lines whole when threads log at once; the log is never synced.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const std::string text = line + '\n';
        if (::write(fd, text.data(), text.size()) < 0) {
            // nothing to report to: the figure then misses this line
        }
        ::close(fd);
    }
    errno = saved;
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string("?");
}

std::string absolute(int dirFd, const char *path)
{
    if (path[0] == '/')
        return path;
    if (dirFd == AT_FDCWD) {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + '/' + path : std::string(path);
    }
    return pathOf(dirFd) + '/' + path;
}

template <typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    logLine("sync " + pathOf(fd));
    return real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    logLine("sync " + pathOf(fd));
    return real(fd);
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    const int result = real(from, to);
    if (result == 0)
        logLine("rename " + absolute(AT_FDCWD, to));
    return result;
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    const int result = real(fromDir, from, toDir, to);
    if (result == 0)
        logLine("rename " + absolute(toDir, to));
    return result;
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const int result = real(fromDir, from, toDir, to, flags);
    if (result == 0)
        logLine("rename " + absolute(toDir, to));
    return result;
}

} // extern "C"
