// Prints the given number of lines of encoder-like output as fast as it can: nine log lines
// ending in CR LF, then a "frame=" status line rewritten in place with a bare CR, and again.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000;
    std::string block;
    block.reserve(1 << 16);
    for (long i = 0; i < lines; ++i) {
        if (i % 10 == 9)
            block +=
                "frame=" + std::to_string(i / 10) + " fps=250 q=2.0 size=  12kB time=00:00:01.00\r";
        else
            block += "[libx264 @ 0x55d0c0] frame I:1 Avg QP:20.00 size: 1234 line " +
                     std::to_string(i) + "\r\n";
        if (block.size() > 60000) {
            if (write(1, block.data(), block.size()) < 0)
                return 1;
            block.clear();
        }
    }
    if (!block.empty() && write(1, block.data(), block.size()) < 0)
        return 1;
    return 0;
}
