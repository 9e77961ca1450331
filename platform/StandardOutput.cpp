#include "platform/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace morvek::platform {

std::optional<OsError> FlushStandardOutput() {
    errno = 0;
    std::cout.flush();
    int code = errno;
    if (std::fflush(stdout) != 0)
        code = errno;
    // A write that failed earlier left its mark on the stream and on the C stream beneath it,
    // though no longer its errno.
    if (std::cout.good() && std::ferror(stdout) == 0)
        return std::nullopt;
    return MakeOsError(code);
}

} // namespace morvek::platform
