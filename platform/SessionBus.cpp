#include "platform/SessionBus.h"

#include "platform/Environment.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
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

// Writes all of `bytes` to the non-blocking socket before the deadline; false (errno EAGAIN when
// the time ran out) otherwise.
bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        short got = 0;
        if (!WaitFor(fd, POLLOUT, deadline, &got)) {
            errno = EAGAIN;
            return false;
        }
    }
    return true;
}

enum class Read { Got, TimedOut, Closed };

// One line of the handshake (up to its CR LF, at most a few hundred bytes), read before the
// deadline.
Read ReadLine(int fd, Clock::time_point deadline, std::string& line) {
    constexpr std::size_t kMostBytes = 512;
    line.clear();
    while (line.size() < kMostBytes) {
        short got = 0;
        if (!WaitFor(fd, POLLIN, deadline, &got))
            return Read::TimedOut;
        char c = 0;
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return Read::Closed;
        line += c;
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            return Read::Got;
    }
    return Read::Got;
}

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The bus's Hello call as the bus library marshals it (little-endian, serial 1, no body).
std::string HelloCall() {
    constexpr std::size_t kFieldsStart = 16; // the header fields follow 16 fixed bytes
    std::string fields;
    const auto field = [&fields](char code, char type, const std::string& value) {
        while ((kFieldsStart + fields.size()) % 8 != 0) // each field is a struct: 8-aligned
            fields += '\0';
        fields += code;
        fields += '\1'; // the variant's signature: one type
        fields += type;
        fields += '\0';
        while ((kFieldsStart + fields.size()) % 4 != 0)
            fields += '\0';
        Put32(fields, static_cast<std::uint32_t>(value.size()));
        fields += value;
        fields += '\0';
    };
    field(1, 'o', "/org/freedesktop/DBus");     // path
    field(6, 's', "org.freedesktop.DBus");      // destination
    field(2, 's', "org.freedesktop.DBus");      // interface
    field(3, 's', "Hello");                     // member
    std::string message{'l', '\1', '\0', '\1'}; // little-endian method call, version 1
    Put32(message, 0);                          // no body
    Put32(message, 1);                          // serial
    Put32(message, static_cast<std::uint32_t>(fields.size()));
    message += fields;
    while (message.size() % 8 != 0)
        message += '\0';
    return message;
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
    // to be known by the user id (in hexadecimal digits of its decimal text).
    std::string hexUid;
    for (const char digit : std::to_string(getuid())) {
        static constexpr char kHex[] = "0123456789abcdef";
        hexUid += kHex[static_cast<unsigned char>(digit) >> 4];
        hexUid += kHex[static_cast<unsigned char>(digit) & 0xf];
    }
    if (!SendAll(bus.Fd(), std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n", deadline))
        return errno == EAGAIN ? BusAnswer::Silent : BusAnswer::None;
    std::string line;
    switch (ReadLine(bus.Fd(), deadline, line)) {
    case Read::TimedOut:
        return BusAnswer::Silent;
    case Read::Closed:
        return BusAnswer::None;
    case Read::Got:
        break;
    }
    // Another answer than OK is the bus speaking; what the toolkit then makes of it is its own
    // affair, and it does not wait for ever on a bus that speaks.
    if (line.compare(0, 3, "OK ") != 0)
        return BusAnswer::Answered;
    // The toolkit's first call after the handshake is Hello; a bus that lets a program in and
    // then never answers that call would hold the window just as well.
    if (!SendAll(bus.Fd(), "BEGIN\r\n" + HelloCall(), deadline))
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
