#pragma once
// The session bus as the window toolkit will find it. The toolkit's first use of the bus (the
// accessibility bridge, at the first event of the first window) waits on the main thread for
// the bus to answer; a bus that takes the connection and never answers would keep the window
// from ever opening. So the bus is asked first, with a time limit, and one that does not answer
// in time is put out of the toolkit's reach: the program then starts as with no bus at all.

#include <optional>
#include <string>

namespace morvek::platform {

// Where a program of this session finds its bus: the socket of DBUS_SESSION_BUS_ADDRESS's first
// local entry (`unix:path=` or `unix:abstract=`), else the per-user bus socket in
// XDG_RUNTIME_DIR when there is one. An abstract name starts with a zero byte. nullopt when
// there is no local socket to ask (no bus, or one over a transport the check does not speak).
std::optional<std::string> SessionBusSocket();

enum class BusAnswer {
    None,     // no socket to ask, or nobody listens there: the toolkit gives up at once too
    Answered, // the bus answered its handshake and, when it let the program in, the Hello call
    Silent,   // the connection was taken, but an answer did not come within the time limit
};

// Connects to `socket`, goes through the bus's handshake and makes the Hello call every
// program's first, waiting at most `limitMs` in all.
BusAnswer AskBus(const std::string& socket, int limitMs);

// Asks the session bus (SessionBusSocket) and, when it stays silent, points the session bus
// address of this process, and of the programs it starts, at no bus. Returns what the bus did.
// Runs before the window toolkit starts: later, the toolkit may already be waiting on the bus.
BusAnswer KeepSilentSessionBusAway(int limitMs);

// The time a working bus gets to answer the check.
inline constexpr int kSessionBusAnswerMs = 3000;

} // namespace morvek::platform
