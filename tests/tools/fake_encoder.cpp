// An encoder that ignores its standard input (so "q" does nothing) and keeps printing a status
// line rewritten in place every 20 ms, for at most a minute. With "pidfile PATH" it first writes
// its process id to PATH.
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "pidfile") {
        if (FILE* f = std::fopen(argv[2], "w")) {
            std::fprintf(f, "%d", static_cast<int>(getpid()));
            std::fclose(f);
        }
    }
    for (int frame = 1; frame <= 3000; ++frame) {
        std::string line = "frame=" + std::to_string(frame) + " fps=50 q=2.0 size=1kB\r";
        if (write(1, line.data(), line.size()) < 0)
            return 1;
        usleep(20000);
    }
    return 0;
}
