#include "platform/LocalTimeFormat.h"

#include <array>
#include <ctime>
#include <locale.h>
#include <time.h>

namespace morvek::platform {
namespace {

// newlocale with an empty name reads the environment each time, so a changed LANG is seen.
class TimeLocale {
public:
    TimeLocale() : locale_(newlocale(LC_TIME_MASK, "", nullptr)) {
        if (locale_ == nullptr)
            locale_ = newlocale(LC_TIME_MASK, "C", nullptr);
    }
    ~TimeLocale() {
        if (locale_ != nullptr)
            freelocale(locale_);
    }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

    std::string Format(const char* pattern, const std::tm& time) const {
        std::array<char, 256> buffer{};
        size_t length = locale_ != nullptr
                            ? strftime_l(buffer.data(), buffer.size(), pattern, &time, locale_)
                            : strftime(buffer.data(), buffer.size(), pattern, &time);
        return std::string(buffer.data(), length);
    }

private:
    locale_t locale_;
};

std::tm ToTm(const LocalDateTime& moment) {
    std::tm time{};
    time.tm_year = moment.year - 1900;
    time.tm_mon = moment.month - 1;
    time.tm_mday = moment.day;
    time.tm_hour = moment.hour;
    time.tm_min = moment.minute;
    time.tm_sec = moment.second;
    // Some locales name the weekday in their date; let the calendar fill it in.
    std::tm normalised = time;
    timegm(&normalised);
    time.tm_wday = normalised.tm_wday;
    time.tm_yday = normalised.tm_yday;
    return time;
}

} // namespace

LocalDateTimeTexts FormatLocalDateTime(const LocalDateTime& moment) {
    TimeLocale locale;
    std::tm time = ToTm(moment);
    return {locale.Format("%x", time), locale.Format("%X", time)};
}

} // namespace morvek::platform
