#pragma once
// Handing things to the desktop: opening a document, folder or web address with the user's
// default program, and switching the computer off.
//
// Neither reports failures to the user: a target that cannot be opened is silently ignored,
// and a refused power-off only yields false.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvek::platform {

// Opens `target` (a file, a folder or a web address) with the desktop's default program,
// without waiting for it. An empty target does nothing.
void ShellOpen(const std::string& target);

// Starts `program` detached with `target` as its one argument (never through a shell). A
// target beginning with "-" is passed as "./" + target so that it cannot read as an option.
void OpenWithProgram(const std::string& program, const std::string& target);

// What ShellOpen does. The system opener runs xdg-open; tests put a recorder in its place so
// that nothing is ever opened for real.
using ShellOpener = std::function<void(const std::string& target)>;
// Replaces the opener and returns the previous one; an empty function restores the system
// opener.
ShellOpener SetShellOpener(ShellOpener opener);

// Switching the computer off.
class PowerService {
public:
    virtual ~PowerService() = default;
    // Asks the system to power off. True when the request was accepted.
    virtual bool PowerOff() = 0;
};

// Powers off through the login manager: runs `systemctl poweroff` and reports whether it
// accepted the request (exit code 0).
class SystemPowerService : public PowerService {
public:
    SystemPowerService();
    // Runs another command instead (tests).
    explicit SystemPowerService(std::vector<std::string> command);
    bool PowerOff() override;

private:
    std::vector<std::string> command_;
};

// The service ShutdownWindows uses; the system service unless replaced.
PowerService& CurrentPowerService();
// Replaces the service (the caller keeps ownership); nullptr restores the system service.
// Returns the previous one.
PowerService* SetPowerService(PowerService* service);

// Switches the computer off through the current power service. True when the request was
// accepted; the caller closes the program whatever the result.
bool ShutdownWindows();

} // namespace morvek::platform
