// The session bus check the windows run before the toolkit starts: where it looks for the bus,
// and what it makes of a bus that answers, one that never does, and no bus at all.

#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/SessionBus.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace platform = morvek::platform;
namespace fs = std::filesystem;
using morvek::test::ScopedEnv;
using morvek::test::TempDir;

namespace {

TEST(SessionBus, SocketIsTheFirstLocalEntryOfTheAddress) {
    const struct {
        const char* address;
        std::optional<std::string> socket;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
        {"unix:path=/tmp/a%20b%2cc,guid=0123", "/tmp/a b,c"},
        {"unix:guid=0123,abstract=/tmp/dbus-x", std::string(1, '\0') + "/tmp/dbus-x"},
        {"tcp:host=localhost,port=1;unix:path=/tmp/second", "/tmp/second"},
        {"tcp:host=localhost,port=1", std::nullopt},
        {"unix:path=", std::nullopt},
        {"disabled:", std::nullopt},
        {"", std::nullopt},
    };
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::string(c.address));
        EXPECT_EQ(platform::SessionBusSocket(), c.socket);
    }
}

TEST(SessionBus, WithoutAnAddressThePerUserSocketIsTheBus) {
    TempDir runtime;
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv folder("XDG_RUNTIME_DIR", runtime.str());
    EXPECT_EQ(platform::SessionBusSocket(), std::nullopt) << "no socket there";
    platform::ChildProcess bus;
    const fs::path socket = runtime.path() / "bus";
    ASSERT_TRUE(bus.Start({std::string(MORVEK_TEST_TOOLS_DIR) + "/silent_bus", socket.string()}, {},
                          nullptr, false));
    while (!fs::is_socket(socket) && !bus.Wait(20)) {
    }
    EXPECT_EQ(platform::SessionBusSocket(), socket.string());
    bus.Kill();
    bus.Wait(-1);
}

// A real bus daemon answers (so the handshake and the Hello call are spoken as it expects); the
// stand-ins that take connections and never answer, or answer the handshake and then not the
// Hello call, are found silent however long they are given, and the address is then turned away
// from it; a socket nobody listens on is no bus, as the toolkit finds too.
TEST(SessionBus, CheckTellsAnAnsweringBusFromASilentOne) {
    TempDir tmp;
    const fs::path real = tmp.path() / "real";
    const fs::path silent = tmp.path() / "silent";
    platform::ChildProcess daemon;
    ASSERT_TRUE(daemon.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--address=unix:path=" + real.string()},
                             {}, nullptr, false));
    platform::ChildProcess stub;
    ASSERT_TRUE(stub.Start({std::string(MORVEK_TEST_TOOLS_DIR) + "/silent_bus", silent.string()},
                           {}, nullptr, false));
    const fs::path silentAfterAuth = tmp.path() / "silent-after-auth";
    platform::ChildProcess lateStub;
    ASSERT_TRUE(lateStub.Start({std::string(MORVEK_TEST_TOOLS_DIR) + "/silent_bus",
                                silentAfterAuth.string(), "after-auth"},
                               {}, nullptr, false));
    while (!(fs::is_socket(real) && fs::is_socket(silent) && fs::is_socket(silentAfterAuth)) &&
           !daemon.Wait(20) && !stub.Wait(0) && !lateStub.Wait(0)) {
    }

    const struct {
        fs::path socket;
        int limitMs;
        platform::BusAnswer answer;
        const char* addressAfter;
    } cases[] = {
        // A working bus answers within milliseconds; the long limit keeps a loaded machine out
        // of the verdict.
        {real, 60000, platform::BusAnswer::Answered, nullptr},
        {silent, 300, platform::BusAnswer::Silent, "disabled:"},
        // Lets the program in, then never answers Hello.
        {silentAfterAuth, 300, platform::BusAnswer::Silent, "disabled:"},
        {tmp.path() / "nobody", 60000, platform::BusAnswer::None, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.socket.string());
        EXPECT_EQ(platform::AskBus(c.socket.string(), c.limitMs), c.answer);
        const std::string given = "unix:path=" + c.socket.string();
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", given);
        EXPECT_EQ(platform::KeepSilentSessionBusAway(c.limitMs), c.answer);
        EXPECT_EQ(platform::GetEnv("DBUS_SESSION_BUS_ADDRESS").value_or(""),
                  c.addressAfter != nullptr ? std::string(c.addressAfter) : given);
    }
    daemon.Kill();
    daemon.Wait(-1);
    stub.Kill();
    stub.Wait(-1);
    lateStub.Kill();
    lateStub.Wait(-1);
}

} // namespace
