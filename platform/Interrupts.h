#pragma once
// Interrupt requests from the terminal (Ctrl+C) or a service manager, and what a command-line
// program needs to know about the terminal it writes to.

namespace morvek::platform {

// Counts SIGINT, SIGTERM and SIGHUP (unless the program was started with it ignored) from now on
// instead of ending the process. The handler only
// increments a counter, so the program reacts at its next look (InterruptCount), not inside
// the signal.
void InstallInterruptCounter();
// Interrupts received since InstallInterruptCounter.
int InterruptCount();
// The signal number of the first interrupt, 0 when none came.
int FirstInterruptSignal();

// Standard output and standard error as file descriptor numbers.
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// True when the descriptor is a terminal.
bool IsTerminal(int fd);
// The width of the terminal in columns; 0 when unknown or not a terminal.
int TerminalColumns(int fd);

} // namespace morvek::platform
