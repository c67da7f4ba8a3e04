// A link to a sky from arbitrary text (an address anyone may send): read
// without fault; a link without a problem holds only values the screens
// take, and the link written for its plot reads back as the same plot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/sky_link.hpp"
#include "timeangle/zone.hpp"

using namespace orbelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const SkyLink link = ParseSkyLink(query);
    if (!link.problem.empty()) return 0;
    if (link.time_zone && !IsQuarterHourZone(*link.time_zone)) __builtin_trap();
    if (link.atlas_epoch && (*link.atlas_epoch < -5000 || *link.atlas_epoch > 5000)) __builtin_trap();
    if (link.year && (*link.year < -5000 || *link.year > 5000 || *link.month < 1 || *link.month > 12 ||
                      *link.day < 1 || *link.day > 31))
        __builtin_trap();
    if (link.hour && (*link.hour < 0 || *link.hour > 24 || *link.minute < 0 || *link.minute > 59)) __builtin_trap();
    const ObservationInstant t = LinkedInstant(link, ClockReading{});
    const ObserverSettings s = LinkedSettings(link, ObserverSettings{});
    const SkyLink back = ParseSkyLink(SkyLinkQuery(t, s));
    if (!back.problem.empty()) __builtin_trap();
    const ObservationInstant t2 = LinkedInstant(back, ClockReading{});
    const ObserverSettings s2 = LinkedSettings(back, ObserverSettings{});
    if (t2.Year != t.Year || t2.Month != t.Month || t2.Day != t.Day || t2.Hour != t.Hour || t2.Minute != t.Minute ||
        t2.Second != t.Second || s2.TimeZone != s.TimeZone || s2.AtlasEpoch != s.AtlasEpoch)
        __builtin_trap();
    return 0;
}
