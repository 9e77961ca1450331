#pragma once
// The starter's version record: the product it belongs to and its own version, which
// `StartTolvix --version` prints.

namespace starttolvix {

inline constexpr const char* ProductName = "Morvek Tolvix Starter";
inline constexpr const char* Version = "1.9.0.0";

} // namespace starttolvix
