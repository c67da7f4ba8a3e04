// Links to a sky: the query of a web address read as the screens read their
// fields, and written back for the plot shown.
#include "screens/sky_link.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orbelia {
namespace {

// Checks that a query string turns into a sky's date, time and place and back again. ParseSkyLink
// fills one optional field for each value it can read, plus a problem text and a flag for whether
// it found a value it knows. LinkedInstant and LinkedSettings then lay those fields over a clock
// reading and a set of settings, which supply whatever the link leaves out. SkyLinkQuery goes the
// other way, and the last test feeds its output back through the same steps. This helper joins an
// instant's six fields without padding, so a single comparison covers them all.
std::string Text(const ObservationInstant& t) {
    return std::to_string(t.Year) + "-" + std::to_string(t.Month) + "-" + std::to_string(t.Day) + " " +
           std::to_string(t.Hour) + ":" + std::to_string(t.Minute) + ":" + std::to_string(t.Second);
}

TEST(SkyLink, ReadsTheValuesAsTheScreensTakeThem) {
    const SkyLink link = ParseSkyLink("?date=1994-03-15&time=21:30&tz=5&lat=41.15&lon=74&epoch=2000");
    EXPECT_EQ(link.problem, "");
    EXPECT_TRUE(link.any);
    EXPECT_EQ(*link.year, 1994);
    EXPECT_EQ(*link.month, 3);
    EXPECT_EQ(*link.day, 15);
    EXPECT_EQ(*link.hour, 21);
    EXPECT_EQ(*link.minute, 30);
    EXPECT_EQ(*link.second, 0);
    EXPECT_EQ(*link.time_zone, 5);
    EXPECT_DOUBLE_EQ(*link.latitude, 41.25);   // 41 15' in DD.MMSS
    EXPECT_DOUBLE_EQ(*link.longitude, 74.0);
    EXPECT_EQ(*link.atlas_epoch, 2000);
    // The clock differs from the link in each date and time field, so a value leaking through
    // would show. Its second is 2, yet the result has 0: a time given as HH:MM sets the second
    // too.
    const ObservationInstant t = LinkedInstant(link, ClockReading{2026, 3, 20, 9, 1, 2, 0});
    EXPECT_EQ(Text(t), "1994-3-15 21:30:0");
    const ObserverSettings s = LinkedSettings(link, ObserverSettings{});
    EXPECT_EQ(s.TimeZone, 5);
    EXPECT_DOUBLE_EQ(s.Latitude, 41.25);
    EXPECT_EQ(s.AtlasEpoch, 2000);
    EXPECT_EQ(s.OpeningScreen, 1);   // not the link's to change
}

// These queries have no leading "?", which is optional. Keys the parser doesn't know, such as x
// and utm_source, are passed over without a problem.
TEST(SkyLink, AnySubsetTakesTheRestFromTheClockAndTheFile) {
    const SkyLink link = ParseSkyLink("lat=-33.54%3A&x=1");   // a bad latitude: "-33.54:"
    EXPECT_EQ(link.problem, "lat=-33.54: is not a latitude DD.MMSS from -90 to 90");
    const SkyLink time_only = ParseSkyLink("utm_source=mail&time=06%3A05%3A04");
    EXPECT_EQ(time_only.problem, "");
    EXPECT_TRUE(time_only.any);
    // Only the time was linked, so the date is the clock's 2026-3-20 and 9:01:02 gives way to
    // 6:05:04.
    EXPECT_EQ(Text(LinkedInstant(time_only, ClockReading{2026, 3, 20, 9, 1, 2, 50})), "2026-3-20 6:5:4");
    ObserverSettings file;
    file.TimeZone = -3;
    file.Latitude = 10;
    const ObserverSettings s = LinkedSettings(ParseSkyLink("lon=-0.30"), file);
    EXPECT_EQ(s.TimeZone, -3);
    EXPECT_DOUBLE_EQ(s.Latitude, 10);
    // The minus sign must survive zero degrees: -0.30 is 0 degrees 30 minutes, so -(30 / 60) =
    // -0.5.
    EXPECT_DOUBLE_EQ(s.Longitude, -0.5);
    EXPECT_FALSE(ParseSkyLink("").any);
    EXPECT_FALSE(ParseSkyLink("?q=1&lang=en").any);
    // The first hyphen is the year's sign and the later ones are separators. The year needs no
    // padding to four digits.
    const SkyLink bc = ParseSkyLink("date=-44-03-15");
    EXPECT_EQ(bc.problem, "");
    EXPECT_EQ(*bc.year, -44);
}

// Each message repeats the key and value as given, then the accepted form and range. October 10,
// 1582 fails because the calendar goes from October 4 straight to October 15. In the last case
// both lat and lon are bad, and only lat, the earlier, is named.
TEST(SkyLink, NamesTheFirstBadValue) {
    const struct {
        const char* query;
        const char* problem;
    } cases[] = {
        {"date=1994-02-30", "date=1994-02-30 is not a date YYYY-MM-DD of the calendar, years -5000 to 5000"},
        {"date=1582-10-10", "date=1582-10-10 is not a date YYYY-MM-DD of the calendar, years -5000 to 5000"},
        {"date=5001-01-01", "date=5001-01-01 is not a date YYYY-MM-DD of the calendar, years -5000 to 5000"},
        {"date=1994.0315", "date=1994.0315 is not a date YYYY-MM-DD of the calendar, years -5000 to 5000"},
        {"time=24:01", "time=24:01 is not a time of day HH:MM or HH:MM:SS, 0 to 24 hours"},
        {"time=21:60", "time=21:60 is not a time of day HH:MM or HH:MM:SS, 0 to 24 hours"},
        {"time=2130", "time=2130 is not a time of day HH:MM or HH:MM:SS, 0 to 24 hours"},
        {"tz=13", "tz=13 is not a time zone from -14 to 12 hours in quarter hours"},
        {"tz=-14.25", "tz=-14.25 is not a time zone from -14 to 12 hours in quarter hours"},
        {"tz=5.3", "tz=5.3 is not a time zone from -14 to 12 hours in quarter hours"},
        {"tz=", "tz= is not a time zone from -14 to 12 hours in quarter hours"},
        {"lat=91", "lat=91 is not a latitude DD.MMSS from -90 to 90"},
        {"lon=west", "lon=west is not a longitude DD.MMSS from -180 to 180"},
        {"epoch=1e9", "epoch=1e9 is not an atlas epoch from -5000 to 5000"},
        {"tz=5&lat=nan&lon=999", "lat=nan is not a latitude DD.MMSS from -90 to 90"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSkyLink(c.query).problem, c.problem) << c.query;
    // The good values of a link with a bad one are still read.
    EXPECT_EQ(*ParseSkyLink("tz=5&lat=nan").time_zone, 5);
    // The edges are good.
    for (const char* good : {"date=-5000-01-01", "date=2000-02-29", "time=24:00", "time=0:0", "tz=-12", "tz=-14", "tz=12", "tz=-5.75", "lat=90",
                             "lon=-180", "epoch=-5000", "date=1582-10-15", "date=1582-10-04"}) {
        // The limits themselves are accepted: 24:00 passes here while 24:01 fails above, and the
        // zone's -14 passes while -14.25 fails.
        EXPECT_EQ(ParseSkyLink(good).problem, "") << good;
    }
}

TEST(SkyLink, TheLinkOfAPlotReadsBackAsIt) {
    ObserverSettings s;
    s.TimeZone = -3;
    // Both angles are whole seconds of arc, so four decimals of DD.MMSS hold them fully: 33 54'
    // becomes 33.5400 and 18 24' 30" becomes 18.2430.
    s.Latitude = -(33 + 54.0 / 60);
    s.Longitude = -(18 + 24.0 / 60 + 30.0 / 3600);
    s.AtlasEpoch = 1950;
    const ObservationInstant t{-44, 3, 15, 7, 5, 9};
    const std::string query = SkyLinkQuery(t, s);
    EXPECT_EQ(query, "?date=-0044-03-15&time=07:05:09&tz=-3&lat=-33.5400&lon=-18.2430&epoch=1950");
    const SkyLink back = ParseSkyLink(query);
    EXPECT_EQ(back.problem, "");
    // The query carries the whole date and time, so an empty clock reading adds nothing.
    EXPECT_EQ(Text(LinkedInstant(back, ClockReading{})), Text(t));
    const ObserverSettings again = LinkedSettings(back, ObserverSettings{});
    EXPECT_EQ(again.TimeZone, -3);
    EXPECT_NEAR(again.Latitude, s.Latitude, 1e-9);
    EXPECT_NEAR(again.Longitude, s.Longitude, 1e-9);
    EXPECT_EQ(again.AtlasEpoch, 1950);
    // The link has no epoch, so the 2000 written out comes from the default settings.
    EXPECT_EQ(SkyLinkQuery(ObservationInstant{1994, 3, 15, 21, 30, 0}, LinkedSettings(ParseSkyLink("tz=5&lat=41.15&lon=74"), {})),
              "?date=1994-03-15&time=21:30:00&tz=5&lat=41.1500&lon=74.0000&epoch=2000");
    // A quarter-hour zone, Nepal's, goes and comes back as the screens write it.
    ObserverSettings nepal;
    nepal.TimeZone = -5.75;
    const std::string kathmandu = SkyLinkQuery(ObservationInstant{2026, 6, 21, 12}, nepal);
    EXPECT_EQ(kathmandu, "?date=2026-06-21&time=12:00:00&tz=-5.75&lat=0.0000&lon=0.0000&epoch=2000");
    // Exact equality works because 5.75 is a sum of powers of two, which a double holds without
    // rounding.
    EXPECT_EQ(LinkedSettings(ParseSkyLink(kathmandu), ObserverSettings{}).TimeZone, -5.75);
}

}  // namespace
}  // namespace orbelia
