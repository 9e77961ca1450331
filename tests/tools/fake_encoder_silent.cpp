// An encoder that prints a few status lines, then ignores "q" and falls silent for the number
// of seconds given as its last argument (default 4) before it ends with exit code 0. Used to
// show that a silent encoder is waited for, never killed.
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[argc - 1]) : 4;
    for (int frame = 1; frame <= 3; ++frame) {
        const std::string line = "frame=" + std::to_string(frame) + " fps=50 q=2.0 size=1kB\r";
        if (write(1, line.data(), line.size()) < 0)
            return 1;
        usleep(50000);
    }
    sleep(static_cast<unsigned>(seconds > 0 && seconds < 60 ? seconds : 4));
    return 0;
}
