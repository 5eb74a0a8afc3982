// The clock's seconds as local time, for the records of both builds.
#include "records/results_file.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kubolux {

// Breaks the seconds down in the process's time zone and prints them with the UTC offset in force
// at that moment, or gives "" when localtime_r fails.
std::string iso_local_time(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        return "";
    const long offset_minutes = local.tm_gmtoff / 60;
    char text[64];
    // The sign is printed apart from the hours, so -1800 seconds, -30 minutes, gives "-00:30" and
    // keeps its minus.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset_minutes < 0 ? '-' : '+',
                  std::labs(offset_minutes) / 60, std::labs(offset_minutes) % 60);
    return text;
}

} // namespace kubolux
