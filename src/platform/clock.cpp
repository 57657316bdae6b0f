#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/guarded.h"

namespace velmora {
namespace {

// The moment a test has fixed, for the whole process. localNow() may be asked on any thread (the
// window's, or a worker's of the analysis or the recovery copies), so the moment is read and set
// under a lock.
Guarded<std::optional<SYSTEMTIME>>& fixedNow() {
    static Guarded<std::optional<SYSTEMTIME>> now;
    return now;
}

std::uint16_t field(int value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

void setFixedLocalNow(std::optional<SYSTEMTIME> now) {
    fixedNow().store(now);
}

SYSTEMTIME localNow() {
    if (const std::optional<SYSTEMTIME> fixed = fixedNow().load()) {
        return *fixed;
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    SYSTEMTIME time;
    time.year = field(local.tm_year + 1900);
    time.month = field(local.tm_mon + 1);
    time.dayOfWeek = field(local.tm_wday);
    time.day = field(local.tm_mday);
    time.hour = field(local.tm_hour);
    time.minute = field(local.tm_min);
    time.second = field(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second reads as :59
    time.millisecond = field(static_cast<int>(millis < 0 ? 0 : millis));
    return time;
}

}  // namespace velmora
