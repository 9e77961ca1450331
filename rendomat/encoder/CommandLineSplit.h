#pragma once
// Splits a parameter text into arguments the way a Windows program splits its command line:
// blanks (space, tab) separate arguments, double quotes group, "" inside quotes is one quote,
// 2n backslashes before a quote give n backslashes and a grouping quote, 2n+1 give n
// backslashes and a literal quote, other backslashes are kept as they are.

#include <string>
#include <vector>

namespace rendomat {

std::vector<std::string> SplitCommandLine(const std::string& text);

} // namespace rendomat
