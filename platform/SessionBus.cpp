#include "platform/SessionBus.h"

#include "platform/Environment.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace morvek::platform {
namespace {

// An address that no transport takes: the bus library fails at once, as with no bus.
constexpr const char* kNoBusAddress = "disabled:";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bus address's escaping: %XX for any byte.
std::string Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const int high = HexDigit(value[i + 1]);
            const int low = HexDigit(value[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

// The socket of one address entry ("unix:path=/run/user/1000/bus,guid=..."), empty for none.
std::string EntrySocket(const std::string& entry) {
    const std::string unixPrefix = "unix:";
    if (entry.compare(0, unixPrefix.size(), unixPrefix) != 0)
        return {};
    std::istringstream keys(entry.substr(unixPrefix.size()));
    std::string pair;
    while (std::getline(keys, pair, ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = pair.substr(0, equals);
        const std::string value = Unescape(pair.substr(equals + 1));
        if (key == "path" && !value.empty())
            return value;
        if (key == "abstract" && !value.empty())
            return std::string(1, '\0') + value;
    }
    return {};
}

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline; false when time ran out or the wait failed.
bool WaitFor(int fd, short events, Clock::time_point deadline, short* got) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, MsLeft(deadline));
        if (ready > 0) {
            *got = entry.revents;
            return true;
        }
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

class Socket {
public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> SessionBusSocket() {
    if (const auto address = GetEnv("DBUS_SESSION_BUS_ADDRESS")) {
        std::istringstream entries(*address);
        std::string entry;
        while (std::getline(entries, entry, ';')) {
            std::string socket = EntrySocket(entry);
            if (!socket.empty())
                return socket;
        }
        return std::nullopt;
    }
    if (const auto runtime = GetEnv("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        const std::string socket = *runtime + "/bus";
        struct stat info {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return socket;
    }
    return std::nullopt;
}

BusAnswer AskBus(const std::string& socketName, int limitMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketName.empty() || socketName.size() >= sizeof address.sun_path)
        return BusAnswer::None;
    std::memcpy(address.sun_path, socketName.data(), socketName.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size() +
                                               (socketName[0] == '\0' ? 0 : 1));
    Socket bus;
    if (bus.Fd() < 0)
        return BusAnswer::None;
    short got = 0;
    if (connect(bus.Fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // A full backlog: the connection waits for a bus that does not take it.
        if (errno == EAGAIN)
            return BusAnswer::Silent;
        if (errno != EINPROGRESS)
            return BusAnswer::None;
        if (!WaitFor(bus.Fd(), POLLOUT, deadline, &got))
            return BusAnswer::Silent;
    }
    // The handshake's first line, as the bus library sends it: a zero byte, then the request
    // to be known by the user id (in hexadecimal digits of its decimal text). Any reply counts.
    std::string hexUid;
    for (const char digit : std::to_string(getuid())) {
        static constexpr char kHex[] = "0123456789abcdef";
        hexUid += kHex[static_cast<unsigned char>(digit) >> 4];
        hexUid += kHex[static_cast<unsigned char>(digit) & 0xf];
    }
    const std::string request = std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n";
    if (send(bus.Fd(), request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size()))
        return errno == EAGAIN ? BusAnswer::Silent : BusAnswer::None;
    if (!WaitFor(bus.Fd(), POLLIN, deadline, &got))
        return BusAnswer::Silent;
    char reply[64];
    return recv(bus.Fd(), reply, sizeof reply, 0) > 0 ? BusAnswer::Answered : BusAnswer::None;
}

BusAnswer KeepSilentSessionBusAway(int limitMs) {
    const std::optional<std::string> socket = SessionBusSocket();
    if (!socket)
        return BusAnswer::None;
    const BusAnswer answer = AskBus(*socket, limitMs);
    if (answer == BusAnswer::Silent)
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress, 1);
    return answer;
}

} // namespace morvek::platform
