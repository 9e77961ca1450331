// Says "ready", reads its standard input until "q" or the end of input, and reports what it got.
#include <string>
#include <unistd.h>

int main() {
    const std::string ready = "ready\r\n";
    if (write(1, ready.data(), ready.size()) < 0)
        return 1;
    std::string got;
    char c;
    while (read(0, &c, 1) == 1) {
        got += c;
        if (c == 'q')
            break;
    }
    const std::string report = "got:" + got + "\r\n";
    return write(1, report.data(), report.size()) < 0 ? 1 : 0;
}
