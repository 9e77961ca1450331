// Prints one line, closes its output and keeps running for a while (at most a minute).
#include <unistd.h>

int main() {
    if (write(1, "closing\r\n", 9) < 0)
        return 1;
    close(1);
    close(2);
    sleep(60);
    return 0;
}
