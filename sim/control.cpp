/*
 * Lets a simulated keyboard be driven by one-line text commands over a Unix socket, and keeps its
 * firmware and plug state in a file across runs. The first start() reads a folder from the
 * environment, loads the state file into the model, and hooks keepLocked and the unplug handler
 * into the model. It then applies any fault named in the environment, binds the socket and starts
 * a thread that takes one client at a time, reads one line, runs it and sends one reply. Plug
 * changes are signalled through one eventfd per monitor. At exit a destructor stops the thread and
 * removes the socket only if it is still the one this process made.
 */
#include "control.h"

#include "model.h"
#include "statefile.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vkb::control {

namespace {

// Longest command line; a longer one gets an error instead of being run.
constexpr size_t kLineLimit = 256;
constexpr size_t kStateSizeLimit = 1 << 20;
constexpr size_t kReportLimit = 4096;
// Upper bound of N for reject and fault.
constexpr int kMaxRejectCount = 1000000;

struct Control {
    std::string dir;
    std::string statePath;
    std::string socketPath;
    // The process that started control; the exit destructor compares it, so a forked child does
    // not try to stop a thread it lacks.
    pid_t owner = 0;

    // Guarded by the model's lock: the bytes last written to the state file.
    Bytes kept;
    // Makes a run of failed writes log once; a successful write clears it.
    bool keepFailed = false;

    int listener = -1;
    // The exit destructor writes to the write end, which wakes the poll in serve.
    int stopPipe[2] = {-1, -1};
    std::thread thread;
    // Device and inode of the socket this process made, compared before unlinking.
    struct stat socketFile{};

    std::mutex monitorsMutex;
    std::map<const void *, int> monitors; // udev monitor → event descriptor
};

// Set once by start(); never freed, since the program's threads may call hidapi while it
// exits.
Control *control = nullptr;

void log(const std::string &message)
{
    std::fprintf(stderr, "virtual keyboard: %s\n", message.c_str());
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// The caller must hold m.mutex. The state is encoded and compared with the last written bytes, so
// a call that changed nothing does not touch the file.
void keepLocked(Model &m)
{
    Bytes state = encodeState(m.firmware, m.pluggedIn);
    if (state == control->kept)
        return;
    if (replaceFile(control->statePath, state)) {
        control->kept = std::move(state);
        control->keepFailed = false;
    } else if (!control->keepFailed) {
        control->keepFailed = true;
        log("cannot write " + control->statePath + ": " + systemError(errno));
    }
}

void keep()
{
    // Does nothing when control mode never started.
    if (!control)
        return;
    Model &m = model();
    std::lock_guard lock(m.mutex);
    keepLocked(m);
}

void notifyMonitors()
{
    // Adds 1 to each monitor's eventfd; in semaphore mode each read takes one back, so each plug
    // change can be read as one event by takeMonitorEvent.
    if (!control)
        return;
    std::lock_guard lock(control->monitorsMutex);
    for (const auto &[monitor, fd] : control->monitors) {
        const uint64_t one = 1;
        if (::write(fd, &one, sizeof one) != sizeof one)
            log("a plug event was lost: " + systemError(errno));
    }
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    // Runs of spaces, tabs, CR and LF count as one break, so "  plug \r" gives just "plug". The
    // views point into line and must not outlive it.
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\r\n";
    for (size_t at = line.find_first_not_of(blanks); at != std::string_view::npos;
         at = line.find_first_not_of(blanks, at)) {
        // For the last word find_first_of gives npos, which min clamps to the line's end.
        const size_t end = std::min(line.find_first_of(blanks, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Decimal, or hexadecimal after 0x; nothing else, not even a sign.
std::optional<int> numberOf(std::string_view word, int min, int max)
{
    // For example, "0x1F" is read in base 16 as 31, and "08" is decimal 8. A bare "0x" stays base
    // 10 and fails at the x. "-1", "0x-5" and "+5" are refused. Both limits are inclusive.
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty() || word[0] == '-')
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The end check refuses trailing text such as "12a"; a number too big for long gives an error.
    if (error != std::errc() || end != word.data() + word.size() || value < min || value > max)
        return std::nullopt;
    return int(value);
}

std::optional<ReportKind> reportKindOf(std::string_view word)
{
    if (word == "featureset")
        return ReportKind::FeatureSet;
    if (word == "featureget")
        return ReportKind::FeatureGet;
    if (word == "datawrite")
        return ReportKind::DataWrite;
    if (word == "dataread")
        return ReportKind::DataRead;
    return std::nullopt;
}

std::optional<Fault> faultOf(std::string_view word)
{
    if (word == "unplug")
        return Fault::Unplug;
    if (word == "stall")
        return Fault::Stall;
    if (word == "stallfeatures")
        return Fault::StallFeatures;
    if (word == "reject")
        return Fault::Reject;
    if (word == "open")
        return Fault::Open;
    if (word == "off")
        return Fault::None;
    return std::nullopt;
}

const char *faultState(const Model &m)
{
    // A fault that has fired is reported as fired even when another one is armed.
    return m.faultFired ? "fired" : m.armedFault != Fault::None ? "armed" : "none";
}

std::string status()
{
    Model &m = model();
    // Every field is read under one lock, so the reply shows a single moment of the model.
    std::lock_guard lock(m.mutex);
    const auto l = lightingBytes(m.firmware.active().lighting);
    std::string reply = std::string("ok plugged=") + (m.pluggedIn ? "yes" : "no")
        + " stalled=" + (m.stalled ? "yes" : "no") + " featuresstalled=" + (m.featuresStalled ? "yes" : "no")
        + " profile=" + std::to_string(m.firmware.activeProfile) + " lighting=";
    for (size_t i = 0; i < l.size(); ++i)
        reply += (i ? "," : "") + std::to_string(l[i]);
    return reply + " handles=" + std::to_string(m.ports.size()) + " reports=" + std::to_string(m.reportCount)
        + " fault=" + faultState(m);
}

std::string usage(std::string_view form)
{
    return "error usage: " + std::string(form);
}

std::string refused(const std::string &why, std::string_view form)
{
    return "error " + why + " (usage: " + std::string(form) + ")";
}

// Parses the whole line before acting, so that a refused command changes nothing.
std::string run(const std::vector<std::string_view> &w)
{
    // w must hold at least one word: execute refuses an empty line, and the environment fault
    // always begins with "fault".
    VirtualKeyboard &keyboard = VirtualKeyboard::instance();
    const std::string_view command = w[0];
    const size_t args = w.size() - 1;

    if (command == "status") {
        if (args != 0)
            return usage("status");
        return status();
    }
    if (command == "unplug" || command == "plug") {
        if (args != 0)
            return usage(command);
        if (command == "unplug")
            keyboard.unplug();
        else
            keyboard.plugIn();
        // The state is written before monitors are woken; an unplug that changed nothing writes
        // nothing.
        keep();
        notifyMonitors();
        return command == "unplug" ? "ok unplugged" : "ok plugged in";
    }
    if (command == "lighting") {
        constexpr std::string_view form = "lighting TYPE BRIGHTNESS SPEED DIRECTION COLOR BL0 BL1 (each 0-255)";
        if (args != 7)
            return usage(form);
        uint8_t v[7];
        for (size_t i = 0; i < 7; ++i) {
            const auto n = numberOf(w[i + 1], 0, 255);
            if (!n)
                return refused("not a value from 0 to 255: '" + std::string(w[i + 1]) + "'", form);
            v[i] = uint8_t(*n);
        }
        const int reached = keyboard.changeLightingOnKeyboard(lightingFrom(v));
        keep();
        return "ok lighting changed, notification sent to " + std::to_string(reached) + " handle(s)";
    }
    if (command == "profile") {
        // The keyboard's own profile keys: the profile changes, and nothing is sent.
        const int profiles = keyboard.profileCount();
        const std::string form = "profile N (1-" + std::to_string(profiles) + ")";
        if (args != 1)
            return usage(form);
        const auto n = numberOf(w[1], 1, profiles);
        if (!n)
            return refused("no profile '" + std::string(w[1]) + "'", form);
        // Profiles are numbered from 1 here and stored from 0, so "profile 2" makes index 1
        // active.
        keyboard.setActiveProfile(uint8_t(*n - 1));
        keep();
        return "ok profile " + std::to_string(*n) + " active (index " + std::to_string(*n - 1)
            + "), no notification sent";
    }
    if (command == "stall") {
        constexpr std::string_view form = "stall [features] on|off";
        const bool features = args == 2 && w[1] == "features";
        // The on/off word is always the last one. "stall on" reads w[1], "stall features off"
        // reads w[2], and "stall foo on" is refused because foo is not "features".
        if ((args != 1 && !features) || (w[args] != "on" && w[args] != "off"))
            return usage(form);
        // Stall is not part of the encoded state, so keep is not called.
        const bool on = w[args] == "on";
        if (features)
            keyboard.setFeaturesStalled(on);
        else
            keyboard.setStalled(on);
        return std::string(on ? "ok stalled" : "ok stall lifted") + (features ? " (feature reports)" : "");
    }
    if (command == "reject") {
        constexpr std::string_view form = "reject featureset|featureget|datawrite|dataread [N]";
        if (args < 1 || args > 2)
            return usage(form);
        const auto kind = reportKindOf(w[1]);
        if (!kind)
            return refused("unknown report kind '" + std::string(w[1]) + "'", form);
        // Without N, the very next report of that kind is refused.
        const auto nth = args == 2 ? numberOf(w[2], 1, kMaxRejectCount) : std::optional<int>(1);
        if (!nth)
            return refused("N must be from 1 to " + std::to_string(kMaxRejectCount) + ": '" + std::string(w[2]) + "'", form);
        keyboard.rejectNext(*kind, *nth);
        return "ok refusing " + std::string(w[1]) + " report number " + std::to_string(*nth) + " from now";
    }
    if (command == "fault") {
        constexpr std::string_view form = "fault unplug|stall|stallfeatures|reject|open N, or fault off";
        const auto fault = args >= 1 ? faultOf(w[1]) : std::nullopt;
        // "off" takes exactly one word after fault and every other fault takes two, so "fault
        // stall" without N is refused. The args check keeps a bare "fault" from reading w[1].
        if (!fault || args != (*fault == Fault::None ? 1u : 2u))
            return usage(form);
        const auto nth = *fault == Fault::None ? std::optional<int>(1) : numberOf(w[2], 1, kMaxRejectCount);
        if (!nth)
            return refused("N must be from 1 to " + std::to_string(kMaxRejectCount) + ": '" + std::string(w[2]) + "'", form);
        keyboard.armFault(*fault, *nth);
        return *fault == Fault::None ? "ok no fault armed"
                                     : "ok " + std::string(w[1]) + " at report number " + std::to_string(*nth) + " from now";
    }
    if (command == "reset") {
        if (args != 0)
            return usage("reset");
        // Reset always leaves the keyboard plugged in, so monitors are woken only when it was
        // unplugged before.
        const bool wasPluggedIn = keyboard.isPluggedIn();
        keyboard.reset();
        keep();
        if (!wasPluggedIn)
            notifyMonitors();
        return "ok factory state, plugged in";
    }
    return "error unknown command '" + std::string(command)
        + "' (commands: status, unplug, plug, lighting, profile, stall, reject, fault, reset)";
}

bool makeDirectory(const std::string &dir)
{
    // Makes each prefix in turn, starting the search at 1 so a leading slash gives no empty
    // prefix. For example, "/tmp/a/b" makes "/tmp", "/tmp/a" and "/tmp/a/b". Parts that already
    // exist are accepted.
    for (size_t at = dir.find('/', 1); ; at = dir.find('/', at + 1)) {
        const std::string prefix = dir.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0)
        return false;
    // Gives the caller's log a reason when the path exists but is not a folder.
    errno = ENOTDIR;
    return S_ISDIR(st.st_mode);
}

// A socket file nobody accepts on, left by a program that ended without removing it.
bool isStale(const std::string &path, const sockaddr_un &address)
{
    struct stat st{};
    // lstat keeps a symlink from being taken for the socket. Only a refused connection counts as
    // stale; any other failure leaves the file alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool refused = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) < 0
        && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

bool startListening(Control &c)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, hence >=.
    if (c.socketPath.size() >= sizeof address.sun_path) {
        log("cannot serve control commands: the path " + c.socketPath + " is too long");
        return false;
    }
    std::memcpy(address.sun_path, c.socketPath.c_str(), c.socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto bound = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    };
    bool ok = fd >= 0 && bound();
    // The file is removed only when nobody listens on it, so a second running instance keeps its
    // socket.
    if (!ok && fd >= 0 && errno == EADDRINUSE && isStale(c.socketPath, address)) {
        ::unlink(c.socketPath.c_str());
        ok = bound();
    }
    // The socket's identity is recorded here for the exit destructor.
    ok = ok && ::listen(fd, 8) == 0 && ::stat(c.socketPath.c_str(), &c.socketFile) == 0;
    ok = ok && ::pipe2(c.stopPipe, O_CLOEXEC) == 0;
    if (!ok) {
        log("cannot serve control commands at " + c.socketPath + ": " + systemError(errno)
            + "; running without control");
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    c.listener = fd;
    return true;
}

void answer(int client)
{
    // A client that connects and says nothing must not hold the keyboard's controls.
    const timeval limit{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string line;
    bool complete = false;
    // The loop stops once the line passes the limit, which may take up to one buffer more than
    // kLineLimit.
    while (line.size() <= kLineLimit) {
        char buffer[256];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The client closing without a newline still counts as a whole command. A timeout or
            // error ends with no reply, and text after the first newline is dropped.
            complete = n == 0;
            break;
        }
        line.append(buffer, size_t(n));
        if (const size_t end = line.find('\n'); end != std::string::npos) {
            line.resize(end);
            complete = true;
            break;
        }
    }
    std::string reply;
    if (line.size() > kLineLimit)
        reply = "error a command has at most " + std::to_string(kLineLimit) + " characters";
    else if (complete)
        reply = execute(line);
    else
        return;
    reply += '\n';
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

void serve(Control &c)
{
    for (;;) {
        pollfd fds[2] = {{c.listener, POLLIN, 0}, {c.stopPipe[0], POLLIN, 0}};
        // Waits with no timeout; only a client or the stop pipe wakes it.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            log("control stopped: " + systemError(errno));
            return;
        }
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents & (POLLERR | POLLNVAL)) {
            log("control stopped: the socket failed");
            return;
        }
        // A failed accept, such as a client that already left, is skipped.
        const int client = ::accept4(c.listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

void startThread(Control &c)
{
    // Signals are for the program's own threads.
    sigset_t all, previous;
    // The new thread inherits a mask with every signal blocked, so process signals go to other
    // threads; the caller's mask is then put back.
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        c.thread = std::thread(serve, std::ref(c));
    } catch (const std::system_error &e) {
        log(std::string("running without control: ") + e.what());
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void startControlMode()
{
    // Without the variable, control stays null and every other function here does nothing.
    const char *dir = std::getenv(kDirVariable);
    if (!dir || !*dir)
        return;
    auto *c = new Control;
    c->dir = dir;
    c->statePath = c->dir + "/state";
    c->socketPath = c->dir + "/control";
    c->owner = ::getpid();
    // The code goes on after this failure; listening and the state file report their own failures
    // later.
    if (!makeDirectory(c->dir))
        log("cannot make the folder " + c->dir + ": " + systemError(errno));

    Model &m = model();
    {
        // The model is loaded under its lock, so no report sees a half-loaded state. kept is set
        // to the bytes read, so the first keepLocked does not rewrite an identical file.
        std::lock_guard lock(m.mutex);
        const auto bytes = readSmallFile(c->statePath, kStateSizeLimit);
        const auto state = bytes ? decodeState(*bytes) : std::nullopt;
        if (state) {
            m.firmware = state->firmware;
            m.pluggedIn = state->pluggedIn;
            c->kept = *bytes;
        } else if (struct stat st{}; ::lstat(c->statePath.c_str(), &st) == 0) {
            log(c->statePath + " holds no state this keyboard can read: starting from the factory state");
        }
        m.reportLimit = kReportLimit;
        m.keep = keepLocked;
        // An unplug coming from the model writes the state and wakes monitors, as the unplug
        // command does.
        m.unplugged = [](Model &model) {
            keepLocked(model);
            notifyMonitors();
        };
        // control is set before keepLocked, which uses it.
        control = c;
        // A missing or unreadable file gives way to the state in use.
        keepLocked(m);
    }
    // A fault met by the program's first reports, before any command can reach it.
    if (const char *fault = std::getenv(kFaultVariable); fault && *fault) {
        // The variable goes through the same parser as the command, so a value of "stall 3" runs
        // as "fault stall 3".
        const std::string reply = run(wordsOf(std::string("fault ") + fault));
        // Tests whether the reply begins with "ok".
        if (reply.rfind("ok", 0) != 0)
            log(std::string(kFaultVariable) + ": " + reply);
    }
    if (startListening(*c))
        startThread(*c);
}

__attribute__((destructor)) void stopControlMode()
{
    // A forked child has the memory of the thread but not the thread.
    Control *c = control;
    // Runs at exit. Nothing is done without a running thread or in a process other than the owner.
    if (!c || c->owner != ::getpid() || !c->thread.joinable())
        return;
    const char stop = 0;
    // One byte wakes the poll in serve. If the write fails, the thread is detached so that exit
    // does not block.
    if (::write(c->stopPipe[1], &stop, 1) == 1)
        c->thread.join();
    else
        c->thread.detach();
    ::close(c->listener);
    // Only the socket this process made: another one may have replaced it since.
    struct stat st{};
    if (::stat(c->socketPath.c_str(), &st) == 0 && st.st_dev == c->socketFile.st_dev
        && st.st_ino == c->socketFile.st_ino)
        ::unlink(c->socketPath.c_str());
}

} // namespace

void start()
{
    static std::once_flag once;
    // Concurrent first callers wait until startControlMode has finished.
    std::call_once(once, startControlMode);
}

bool active()
{
    start();
    return control != nullptr;
}

std::string execute(std::string_view line)
{
    const auto words = wordsOf(line);
    if (words.empty())
        return "error empty command";
    return run(words);
}

int monitorDescriptor(const void *monitor)
{
    // Reports -ENODEV when control mode is off, and another negative errno when eventfd fails.
    if (!control)
        return -ENODEV;
    std::lock_guard lock(control->monitorsMutex);
    if (const auto found = control->monitors.find(monitor); found != control->monitors.end())
        return found->second;
    // One eventfd per monitor, made on first request and returned again later. It is non-blocking,
    // so reads never wait.
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE);
    if (fd < 0)
        return -errno;
    control->monitors.emplace(monitor, fd);
    return fd;
}

bool takeMonitorEvent(const void *monitor)
{
    if (!control)
        return false;
    std::lock_guard lock(control->monitorsMutex);
    const auto found = control->monitors.find(monitor);
    uint64_t value = 0;
    // An empty counter makes the non-blocking read fail, which gives false; each successful read
    // takes one event.
    return found != control->monitors.end() && ::read(found->second, &value, sizeof value) == sizeof value;
}

} // namespace vkb::control
