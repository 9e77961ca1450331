/*
 * Reads variables through getenv; LocaleName tries LC_ALL, LC_MESSAGES and LANG in that order and
 * skips any that is set but empty.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace morvek::platform {

std::optional<std::string> GetEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    // Copied at once, so later changes to the environment do not touch the result.
    return std::string(value);
}

std::string LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = GetEnv(name);
        if (value && !value->empty())
            return *value;
    }
    return "";
}

} // namespace morvek::platform
