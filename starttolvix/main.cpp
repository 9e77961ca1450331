// The suite's starter: starts the launcher from Tolvix_Suite below the current working folder,
// with that folder as the launcher's working folder, and ends. It shows nothing and always ends
// with exit code 0: a missing launcher or a failed start is not the user's business here.
// The one exception is `--version`, which prints the version record and starts nothing.

#include "platform/Process.h"
#include "starttolvix/VersionRecord.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void StartLauncher() {
    std::error_code ec;
    const fs::path base = fs::current_path(ec);
    if (ec) {
        return;
    }
    const fs::path folder = base / "Tolvix_Suite";
    const fs::path launcher = folder / "Tolvix";
    if (!fs::is_regular_file(launcher, ec)) {
        return;
    }
    morvek::platform::StartDetached({launcher.string()}, folder.string());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", starttolvix::ProductName, starttolvix::Version);
        return 0;
    }
    try {
        StartLauncher();
    } catch (...) {
    }
    return 0;
}
