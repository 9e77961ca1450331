// Stands in for the encoder where a real one cannot be made to misbehave. The fault comes from
// the environment (the converter passes its own on), so that the same program serves the
// engine, the windows and the command-line tool:
//   MORVEK_FAULT=crash   ends at once with SIGSEGV
//   MORVEK_FAULT=fail    ends at once with exit code 3, printing nothing
//   MORVEK_FAULT=hang    one status line, then silence for MORVEK_FAULT_SECONDS (default 3),
//                        then a status line every 20 ms for at most a minute
//   MORVEK_FAULT=linger  one line, then closes its output and stays for a minute
//   MORVEK_FAULT=flood   MORVEK_FAULT_MEGABYTES (default 50) MiB without a line end, then
//                        ends with exit code 1
//   MORVEK_FAULT=deaf    a status line every 20 ms for at most a minute
//   MORVEK_FAULT=no-output  one status line, then ends with exit code 0 having written nothing
//   MORVEK_FAULT=empty-output  creates its output (the last argument) empty, ends with exit code 0
//   MORVEK_FAULT=probe-linger  its input report is one line, after which it closes its output
//                        and stays for a minute; an encode ends at once with exit code 3
//   MORVEK_FAULT=probe-hang  its input report is one line, then it starts a child of its own
//                        (which records its process id too) and both stay silent, the output
//                        open, for MORVEK_FAULT_SECONDS; an encode ends at once with exit code 3
//   MORVEK_FAULT=probe-flood  its input report is MORVEK_FAULT_MEGABYTES MiB of report lines;
//                        once all is written it creates MORVEK_FAULT_PIDFILE + ".flooded" and
//                        ends; an encode ends at once with exit code 3
// It never reads its standard input, so "q" does nothing. With MORVEK_FAULT_PIDFILE set it
// first appends its process id and a line end to that file, and when a silence or a stay
// (hang, linger, probe-hang, probe-linger) has run its whole length it creates
// MORVEK_FAULT_PIDFILE + ".woke": a run that waited for it instead of ending it shows there.
// Asked for an input report only ("-i FILE", once or more), it ends at once with exit code 1
// and no output (but see the probe- faults).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

bool Out(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Env(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

void RecordPid() {
    const std::string path = Env("MORVEK_FAULT_PIDFILE");
    if (path.empty())
        return;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%d\n", static_cast<int>(getpid()));
        std::fclose(f);
    }
}

// Sits out a silence or a stay, then leaves the mark that it did.
void Stay(unsigned seconds) {
    sleep(seconds);
    const std::string path = Env("MORVEK_FAULT_PIDFILE");
    if (FILE* f = path.empty() ? nullptr : std::fopen((path + ".woke").c_str(), "w"))
        std::fclose(f);
}

unsigned FaultSeconds() {
    return static_cast<unsigned>(std::atoi(Env("MORVEK_FAULT_SECONDS", "3").c_str()));
}

std::string StatusLine(int frame) {
    return "frame=" + std::to_string(frame) + " fps=50 q=2.0 size=1kB\r";
}

int StatusLines(int first) {
    for (int frame = first; frame < first + 3000; ++frame) {
        if (!Out(StatusLine(frame)))
            return 1;
        usleep(20000);
    }
    return 0;
}

int Flood() {
    const std::string block(1 << 16, 'x');
    const int megabytes = std::atoi(Env("MORVEK_FAULT_MEGABYTES", "50").c_str());
    for (int i = 0; i < megabytes * 16; ++i)
        if (!Out(block))
            return 1;
    return 1;
}

} // namespace

// The report of a file with a lot of metadata, MORVEK_FAULT_MEGABYTES MiB of it.
int ProbeFlood() {
    std::string block = "Input #0, avi, from 'clip.avi':\n";
    while (block.size() < (1 << 16))
        block += "    comment         : a very long tag of a file with a great deal of metadata\n";
    const int megabytes = std::atoi(Env("MORVEK_FAULT_MEGABYTES", "50").c_str());
    for (long i = 0; i < megabytes * 16L; ++i)
        if (!Out(block))
            return 1;
    if (FILE* f = std::fopen((Env("MORVEK_FAULT_PIDFILE") + ".flooded").c_str(), "w"))
        std::fclose(f);
    return 0;
}

// Only "-i FILE" pairs, no output named: the input report of one file or of several.
bool AskedForReport(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0)
        return false;
    for (int i = 1; i < argc; i += 2)
        if (std::string(argv[i]) != "-i")
            return false;
    return true;
}

int main(int argc, char** argv) {
    const std::string fault = Env("MORVEK_FAULT");
    const bool probeFault = fault.rfind("probe-", 0) == 0;
    const bool report = AskedForReport(argc, argv);
    if (report && !probeFault)
        return 1;
    RecordPid();
    if (fault == "probe-hang" && report) {
        Out("Input #0, avi, from 'clip.avi':\r\n");
        if (fork() == 0)
            RecordPid();
        Stay(FaultSeconds());
        return 1;
    }
    if (fault == "probe-flood" && report)
        return ProbeFlood();
    if (fault == "probe-linger" && report) {
        Out("Input #0, avi, from 'clip.avi':\r\n");
        close(1);
        close(2);
        Stay(60);
        return 1;
    }
    if (fault == "crash") {
        // The default action, also where a sanitizer's handler would turn the crash into exit 1.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(SIGSEGV, &action, nullptr);
        raise(SIGSEGV);
    } else if (fault == "fail" || probeFault) {
        return 3;
    } else if (fault == "hang") {
        Out(StatusLine(1));
        Stay(FaultSeconds());
        return StatusLines(2);
    } else if (fault == "linger") {
        Out("closing\r\n");
        close(1);
        close(2);
        Stay(60);
    } else if (fault == "flood") {
        return Flood();
    } else if (fault == "deaf") {
        return StatusLines(1);
    } else if (fault == "no-output") {
        Out(StatusLine(1));
        return 0;
    } else if (fault == "empty-output") {
        if (FILE* f = std::fopen(argv[argc - 1], "w"))
            std::fclose(f);
        return 0;
    }
    return 0;
}
