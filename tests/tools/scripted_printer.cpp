// Prints one of several scripted byte sequences, chosen by its first argument, to standard
// output (and standard error where the case says so), then ends.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

void Out(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Descriptors open in this process besides the three standard ones.
std::string ExtraDescriptors() {
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return "?";
    while (dirent* entry = readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd <= 2 || fd == dirfd(dir))
            continue;
        list += std::string(entry->d_name) + " ";
    }
    closedir(dir);
    return list;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const char* arg = argc > 2 ? argv[2] : "0";
    if (mode == "crlf") // two lines ending in CR LF
        Out(1, "a\r\nb\r\n");
    else if (mode == "status") // a status line rewritten in place, then a summary
        Out(1, "frame=1\rframe=2\rframe=3\r\r\nsummary\r\n");
    else if (mode == "noend")
        Out(1, "text");
    else if (mode == "trailing-cr")
        Out(1, "text\r");
    else if (mode == "lf") // line ends written as LF alone
        Out(1, "a\nb\n");
    else if (mode == "long")
        Out(1, std::string(25000, 'x'));
    else if (mode == "nul")
        Out(1, std::string("ab\0cd\r\n", 7));
    else if (mode == "both") { // standard output and standard error share one stream
        Out(1, "out\r\n");
        Out(2, "err\r\n");
    } else if (mode == "exit") // prints a line, ends with the code given
        Out(1, "bye\r\n");
    else if (mode == "signal")
        raise(std::atoi(arg));
    else if (mode == "cwd") {
        char buffer[4096];
        Out(1, std::string(getcwd(buffer, sizeof buffer) ? buffer : "?") + "\r\n");
    } else if (mode == "args") // every argument on its own line
        for (int i = 2; i < argc; ++i)
            Out(1, std::string(argv[i]) + "\r\n");
    else if (mode == "fds")
        Out(1, "extra:" + ExtraDescriptors() + "\r\n");
    else if (mode == "sleep") { // silent for the given milliseconds, then one line
        usleep(static_cast<useconds_t>(std::atoi(arg)) * 1000);
        Out(1, "woke\r\n");
    }
    // "silent" and anything else: no output at all
    return mode == "exit" ? std::atoi(arg) : 0;
}
