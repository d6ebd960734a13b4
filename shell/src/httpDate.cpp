/*
 * Formats a time as an HTTP date in GMT, using its own English names because strftime's follow the
 * locale.
 */
#include "httpDate.h"

#include <cstdio>

namespace quorlin {

std::string httpDate(std::time_t when) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    // Fills a local struct, so threads can format dates at the same time.
    gmtime_r(&when, &tm);
    char text[40];
    // tm_year counts from 1900, so 94 prints as 1994.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace quorlin
