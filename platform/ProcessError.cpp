/*
 * Builds EOSError's text from the system's code and message, and keeps the code for ErrorCode.
 */
#include "platform/ProcessError.h"

namespace morvek::platform {

namespace {

std::string SystemErrorText(int code, const std::string& message) {
    // Code 0 means no code was reported, so the message is dropped too.
    if (code == 0)
        return "A call to an OS function failed";
    return "System Error.  Code: " + std::to_string(code) + ".\r\n" + message;
}

} // namespace

EOSError::EOSError(int code, const std::string& message)
    : std::runtime_error(SystemErrorText(code, message)), code_(code) {}

} // namespace morvek::platform
