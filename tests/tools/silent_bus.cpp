// A session bus that takes every connection and then says nothing: listens on the Unix socket
// named by its first argument, accepts, keeps each connection open and answers nothing. With
// "after-auth" as its second argument it first lets each program in (it answers the handshake's
// AUTH line with OK) and only then falls silent, as a daemon that hangs before the Hello call's
// answer. Ends with the program that started it, at the latest after ten minutes.
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Reads the client's first line, up to its CR LF, giving up after a second of silence.
void SkipFirstLine(int connection) {
    std::string line;
    while (line.size() < 512) {
        pollfd entry{connection, POLLIN, 0};
        char c = 0;
        if (poll(&entry, 1, 1000) <= 0 || read(connection, &c, 1) != 1)
            return;
        line += c;
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    alarm(600);
    if (argc < 2 || argc > 3 || std::strlen(argv[1]) >= sizeof(sockaddr_un{}.sun_path))
        return 2;
    const bool afterAuth = argc == 3 && std::strcmp(argv[2], "after-auth") == 0;
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    unlink(argv[1]);
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0)
        return 1;
    for (;;) {
        // The connections stay open until the program ends.
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            return 1;
        if (afterAuth) {
            SkipFirstLine(connection);
            static constexpr char kOk[] = "OK 0123456789abcdef0123456789abcdef\r\n";
            if (write(connection, kOk, sizeof kOk - 1) < 0)
                continue;
        }
    }
}
