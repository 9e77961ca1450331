/*
 * Sends keys, pointer moves and left-button presses to the X display by running xdotool once per
 * call.
 */
#include "support/desktop/DesktopInput.h"

#include "platform/ProgramOutput.h"

#include <vector>

namespace morvek::test {

namespace {

bool Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto answer = platform::CaptureProgramOutput(argv, 30000, 5000);
    // False when xdotool could not be run or exited non-zero.
    return answer && answer->exitCode == 0;
}

} // namespace

bool PressKeys(const std::string& keys) {
    return Xdotool({"key", "--clearmodifiers", keys});
}

bool MovePointer(int x, int y) {
    // --sync makes xdotool return only after the pointer has moved.
    return Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool PressLeftButton() {
    return Xdotool({"mousedown", "1"});
}

bool ReleaseLeftButton() {
    return Xdotool({"mouseup", "1"});
}

} // namespace morvek::test
