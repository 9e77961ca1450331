#pragma once
// The error a failed start of a child process raises: the system's code and message, in the
// text the program shows for any operating-system failure.

#include <stdexcept>
#include <string>

#include "platform/Process.h"

namespace morvek::platform {

// what() is "System Error.  Code: <code>.\r\n<message>", or "A call to an OS function failed"
// when the system reported no code.
class EOSError : public std::runtime_error {
public:
    EOSError(int code, const std::string& message);
    explicit EOSError(const OsError& error) : EOSError(error.code, error.message) {}
    int ErrorCode() const { return code_; }

private:
    int code_;
};

} // namespace morvek::platform
