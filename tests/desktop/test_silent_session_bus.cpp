// The suite's windows started as a desktop starts them, but with a session bus that takes the
// connection and never answers (a hung bus daemon): the window must still open. With the bus
// waited on, the toolkit's first use of it (the accessibility bridge, at the first event of the
// first window) held the main thread, and the window never showed.

#include "platform/Process.h"
#include "platform/ProgramOutput.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvek::test {
namespace {

namespace fs = std::filesystem;

constexpr int kDeadlineMs = 20000;

struct ProgramCase {
    const char* program;
    const char* busMode; // the stand-in's second argument; empty: silent from the start
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.program << " " << c.busMode;
}

// Whether a window of the process is mapped on the display, as the server sees it.
bool WindowMapped(platform::ProcessId pid) {
    const auto found = platform::CaptureProgramOutput(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, 30000, 5000);
    return found && found->exitCode == 0 && !found->text.empty();
}

class SilentSessionBusTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(SilentSessionBusTest, WindowOpensAnyway) {
    TempDir tmp;
    ScopedTempHome home;
    // The program in a program folder of its own, so that nothing it writes lands in the build.
    const fs::path folder = MakeProgramFolder(tmp);
    const fs::path program = folder / GetParam().program;
    fs::copy_file(fs::path(MORVEK_BINARY_DIR) / "bin" / GetParam().program, program);

    const fs::path socket = tmp.path() / "bus";
    platform::ChildProcess bus;
    std::vector<std::string> busCommand{std::string(MORVEK_TEST_TOOLS_DIR) + "/silent_bus",
                                        socket.string()};
    if (*GetParam().busMode != '\0')
        busCommand.emplace_back(GetParam().busMode);
    ASSERT_TRUE(bus.Start(busCommand, {}, nullptr, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::is_socket(socket); }, kDeadlineMs));

    platform::ChildProcess window;
    {
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket.string());
        const ScopedEnv noBridgeShortcut("AT_SPI_BUS_ADDRESS", std::nullopt);
        ASSERT_TRUE(window.Start({program.string()}, folder.string(), nullptr, false));
    }
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return WindowMapped(window.Id()) || window.Wait(0); }, kDeadlineMs));
    ASSERT_FALSE(window.ExitCode().has_value()) << "the program ended by itself";
    EXPECT_TRUE(WindowMapped(window.Id())) << "no window of the program was mapped";
    window.Kill();
    window.Wait(-1);
    bus.Kill();
    bus.Wait(-1);
}

INSTANTIATE_TEST_SUITE_P(Programs, SilentSessionBusTest,
                         testing::Values(ProgramCase{"rendomat", ""}, ProgramCase{"Tolvix", ""},
                                         ProgramCase{"rendomat", "after-auth"}),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                             std::string name = info.param.program;
                             if (*info.param.busMode != '\0')
                                 name += "_silent_after_auth";
                             return name;
                         });

} // namespace
} // namespace morvek::test
