// A link to a sky: the query of a web address that names a plot, with the
// values as the screens take them,
//   ?date=1994-03-15&time=21:30&tz=5&lat=41.15&lon=74&epoch=2000
// (the date YYYY-MM-DD, a minus sign before year 1; the time HH:MM[:SS],
// local; the time zone in hours added to local time to give UT, -14 to 12
// in quarter hours (tz=-5.5);
// latitude north positive and longitude west positive in DD.MMSS; the atlas
// epoch a year). Any subset may be given: what is not given comes from the
// settings file and the clock, as a plot with P would take it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "observer/settings.hpp"
#include "platform/platform.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

struct SkyLink {
    std::optional<int> year, month, day;
    std::optional<int> hour, minute, second;
    std::optional<double> time_zone;   // hours, -14 to 12 in quarter hours
    std::optional<double> latitude, longitude;   // decimal degrees
    std::optional<int> atlas_epoch;
    bool any = false;      // the query names at least one of the values
    std::string problem;   // the first bad value and why, or empty
};

// Reads the query (with or without its leading '?'; %XX escapes decoded).
// Names it does not know are left alone, so other parts of an address do
// not stop it.
SkyLink ParseSkyLink(std::string_view query);

// The settings with the link's place and epoch in them.
ObserverSettings LinkedSettings(const SkyLink& link, ObserverSettings settings);
// The link's instant; its missing date or time of day from the clock.
ObservationInstant LinkedInstant(const SkyLink& link, const ClockReading& now);

// The query of a link to the plot of this instant and place.
std::string SkyLinkQuery(const ObservationInstant& instant, const ObserverSettings& settings);

}  // namespace orbelia
