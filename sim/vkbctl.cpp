// vkbctl: steers the virtual keyboard of a running utility (control mode, see control.h).
// Exit status: 0 when the keyboard answered "ok", 1 when it refused the command, 2 when
// no utility is listening.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Printed to standard output for --help and to standard error, with exit 1, on a usage error.
constexpr const char *kHelp = R"(Usage: vkbctl [--dir DIR] COMMAND [ARGUMENTS...]

Steers the virtual keyboard of a utility started with VALDRIN_VKB_DIR=DIR.
DIR defaults to $VALDRIN_VKB_DIR, else ${XDG_RUNTIME_DIR:-/tmp}/valdrin-virtual-keyboard-$UID.

Commands:
  status                           plugged in, stalled, active profile (its index, from 0),
                                   lighting, open handles
  unplug                           pull the keyboard out
  plug                             plug it in again
  lighting T B S D C BL0 BL1       change the lighting on the keyboard itself (type, brightness,
                                   speed, direction, colour, backlight 0 and 1; each 0-255,
                                   decimal or 0x hexadecimal) and notify the utility
  profile N                        switch to profile N (1-5) on the keyboard itself, as its
                                   own keys do: no notification is sent
  stall on|off                     the keyboard stops / resumes answering data reads
  stall features on|off            feature reports hang until lifted, or fail after 5 s as
                                   the kernel's time limit for a control transfer
  reject KIND [N]                  refuse the Nth next report of KIND (default 1); KIND is
                                   featureset, featureget, datawrite or dataread
  fault unplug|stall|stallfeatures|reject|open N
                                   the Nth next report of any kind is met by the fault: the
                                   keyboard is pulled out, stops answering reads, holds
                                   feature reports from this one on, refuses
                                   it, or lets it cross and fails the next open of an
                                   interface once, as a node busy for a moment (status
                                   counts the reports and says when it fired);
                                   "fault off" disarms. VALDRIN_VKB_FAULT="stall 3" arms one
                                   for the utility's first reports
  reset                            factory state, plugged in

Exit status: 0 done, 1 refused, 2 no utility listening.
)";

// Resolution order: a non-empty VALDRIN_VKB_DIR, else XDG_RUNTIME_DIR (or /tmp when it is unset or
// empty) followed by the user ID. For user 1000 with no runtime directory this gives
// /tmp/valdrin-virtual-keyboard-1000.
std::string defaultDir()
{
    if (const char *dir = std::getenv("VALDRIN_VKB_DIR"); dir && *dir)
        return dir;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string base = runtime && *runtime ? runtime : "/tmp";
    return base + "/valdrin-virtual-keyboard-" + std::to_string(::getuid());
}

// Loops because send may write fewer bytes than asked. MSG_NOSIGNAL makes a closed peer return an
// error instead of raising SIGPIPE. Returns false on any error or on a send that wrote nothing.
bool sendAll(int fd, const std::string &text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        // A send interrupted by a signal is retried from the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string dir = defaultDir();
    int first = 1;
    // --help is recognised only as the first argument; after --dir DIR it would be sent as a
    // command.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kHelp;
        return 0;
    }
    // --dir must come first and take one value; without one the usage is shown and the exit status
    // is 1.
    if (argc > 1 && std::strcmp(argv[1], "--dir") == 0) {
        if (argc < 3) {
            std::cerr << kHelp;
            return 1;
        }
        dir = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::cerr << kHelp;
        return 1;
    }
    std::string command;
    // Joins the words with single spaces: vkbctl stall features on sends "stall features on"
    // followed by a newline.
    for (int i = first; i < argc; ++i)
        command += (i > first ? " " : "") + std::string(argv[i]);

    const std::string path = dir + "/control";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus its terminating NUL, hence >=. A path that does not fit can
    // reach no utility, so the status is 2.
    if (path.size() >= sizeof address.sun_path) {
        std::cerr << "vkbctl: the path " << path << " is too long for a socket\n";
        return 2;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failure of either socket or connect is reported with errno and exit status 2.
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) < 0) {
        std::cerr << "vkbctl: no utility is listening at " << path << " (" << std::strerror(errno) << ")\n";
        return 2;
    }
    std::string reply;
    // Reads until the utility closes the connection or recv fails. If the send fails, the reply
    // stays empty and is reported as no answer.
    if (sendAll(fd, command + "\n")) {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            reply.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    // Only the first line of the reply is kept.
    if (const size_t end = reply.find('\n'); end != std::string::npos)
        reply.resize(end);
    // An empty reply, including a lone newline, counts as no utility listening.
    if (reply.empty()) {
        std::cerr << "vkbctl: the utility at " << path << " gave no answer\n";
        return 2;
    }
    std::cout << reply << '\n';
    // Any reply starting with "ok" exits 0; every other reply exits 1.
    return reply.starts_with("ok") ? 0 : 1;
}
