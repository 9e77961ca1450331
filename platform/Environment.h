#pragma once
// Environment variables and the user's locale.

#include <optional>
#include <string>

namespace morvek::platform {

// The variable's value; nullopt when it is not set.
std::optional<std::string> GetEnv(const std::string& name);

// The user's locale as the environment names it: the first non-empty of LC_ALL, LC_MESSAGES
// and LANG, unchanged (for example "pl_PL.UTF-8"); empty when none is set.
std::string LocaleName();

} // namespace morvek::platform
