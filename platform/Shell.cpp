/*
 * Opens files and links through a replaceable opener that defaults to a detached xdg-open, and
 * powers off through a replaceable PowerService that defaults to running systemctl poweroff. Both
 * hooks are function-local statics. Each setter returns the previous hook, and an empty opener or
 * a null service restores the default.
 */
#include "platform/Shell.h"

#include "platform/Process.h"
#include "platform/ProgramOutput.h"

#include <utility>

namespace morvek::platform {

namespace {

void SystemShellOpen(const std::string& target) {
    OpenWithProgram("xdg-open", target);
}

ShellOpener& CurrentOpener() {
    static ShellOpener opener = SystemShellOpen;
    return opener;
}

SystemPowerService& SystemPower() {
    static SystemPowerService service;
    return service;
}

PowerService*& CurrentPower() {
    static PowerService* service = &SystemPower();
    return service;
}

// How long systemctl may take to hand the request to the login manager.
constexpr int PowerOffWaitMs = 30000;

} // namespace

void OpenWithProgram(const std::string& program, const std::string& target) {
    if (target.empty())
        return;
    // A target that starts with '-' gets "./" so that the program does not read it as an option;
    // for example, "-x.txt" becomes "./-x.txt".
    const std::string argument = target.starts_with('-') ? "./" + target : target;
    StartDetached({program, argument}, "");
}

void ShellOpen(const std::string& target) {
    if (!target.empty())
        CurrentOpener()(target);
}

ShellOpener SetShellOpener(ShellOpener opener) {
    ShellOpener previous =
        std::exchange(CurrentOpener(), opener ? std::move(opener) : SystemShellOpen);
    return previous;
}

SystemPowerService::SystemPowerService() : command_{"systemctl", "poweroff"} {}

SystemPowerService::SystemPowerService(std::vector<std::string> command)
    : command_(std::move(command)) {}

bool SystemPowerService::PowerOff() {
    // What it prints is read (and dropped) so that it never blocks on a full pipe.
    const auto output = CaptureProgramOutput(command_, PowerOffWaitMs, PowerOffWaitMs);
    // Success needs a started program that was reaped with exit code 0; an unreaped program, or
    // one a signal ended (128 + n), counts as failure.
    return output && output->exitCode == 0;
}

PowerService& CurrentPowerService() {
    return *CurrentPower();
}

PowerService* SetPowerService(PowerService* service) {
    return std::exchange(CurrentPower(), service ? service : &SystemPower());
}

bool ShutdownWindows() {
    return CurrentPowerService().PowerOff();
}

} // namespace morvek::platform
