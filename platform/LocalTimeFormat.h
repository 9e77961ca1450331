#pragma once
// The user's date and time formats, taken from the LC_TIME category of the environment
// (LC_ALL, else LC_TIME, else LANG). The short date is the locale's date representation (%x),
// the long time its time representation with seconds (%X). An unknown or uninstalled locale
// falls back to the POSIX locale ("04/03/13", "14:05:09").

#include "platform/Clock.h"

#include <string>

namespace morvek::platform {

struct LocalDateTimeTexts {
    std::string shortDate;
    std::string longTime;
};

LocalDateTimeTexts FormatLocalDateTime(const LocalDateTime& moment);

} // namespace morvek::platform
