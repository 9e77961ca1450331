// A session bus that takes every connection and never says a word: listens on the Unix socket
// named by its argument, accepts, keeps each connection open and reads nothing. Ends with the
// program that started it, at the latest after ten minutes.
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    alarm(600);
    if (argc != 2 || std::strlen(argv[1]) >= sizeof(sockaddr_un{}.sun_path))
        return 2;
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
        // The connections stay open, unread, until the program ends.
        if (accept(listener, nullptr, nullptr) < 0)
            return 1;
    }
}
