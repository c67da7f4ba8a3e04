// The session's instant: from the clock, unless it was typed.
#include <gtest/gtest.h>

#include "platform/graphics.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"

namespace orbelia {
namespace {

// Runs UpdateDatePanel on a scripted clock. With SelectionKey 'P' the session's instant is filled
// from the clock; with 'I' the instant already in the session is kept. Either way the instant,
// zone and longitude give the Julian date and sidereal time.
TEST(UpdateDatePanel, ReadsTheClockUnlessTheInstantWasTyped) {
    Graphics g;
    ScriptedPlatform platform;
    ClockReading clock;
    clock.year = 1994;
    clock.month = 3;
    clock.day = 15;
    clock.hour = 21;
    clock.minute = 30;
    clock.second = 0;
    clock.hundredths = 99;
    platform.SetClock(clock);

    Session session(g, platform);
    session.settings.TimeZone = 5;
    session.settings.Longitude = 74.0;
    session.SelectionKey = 'P';
    g.SetTextLogging(true);
    UpdateDatePanel(session);
    EXPECT_EQ(platform.ClockReads(), 1);
    EXPECT_EQ(session.instant.Year, 1994);
    EXPECT_EQ(session.instant.Month, 3);
    EXPECT_EQ(session.instant.Day, 15);
    EXPECT_EQ(session.instant.Hour, 21);
    EXPECT_EQ(session.instant.Minute, 30);
    EXPECT_EQ(session.instant.Second, 0);   // the hundredths are dropped
    // The zone is added to reach UT: 21:30 on 15 March plus 5 hours is 02:30 on the 16th, whose 0h
    // this is.
    EXPECT_EQ(session.time.JulianDay0h, 2449427.5);
    EXPECT_NEAR(session.time.LocalSiderealTime, 9.1303, 5e-5);
    ASSERT_EQ(g.TextLog().size(), 8u);
    EXPECT_EQ(g.TextLog()[5].text, "2449427.6042");

    // A typed instant: the clock is left alone, and every plot gives the same values.
    session.SelectionKey = 'I';
    session.instant = ObservationInstant{2000, 1, 1, 12};
    session.settings.TimeZone = 0;
    session.settings.Longitude = 0.0;
    UpdateDatePanel(session);
    const TimeValues first = session.time;
    UpdateDatePanel(session);
    // The count is cumulative, so 1 means neither later update read the clock.
    EXPECT_EQ(platform.ClockReads(), 1);
    EXPECT_EQ(session.instant.Year, 2000);
    // Noon is Julian date 2451545.0, exactly 36525 days after 2415020.0.
    EXPECT_EQ(session.time.CenturiesSince1900, 1.0);
    EXPECT_EQ(session.time.JulianDate, first.JulianDate);
    EXPECT_EQ(session.time.LocalSiderealTime, first.LocalSiderealTime);
}

}  // namespace
}  // namespace orbelia
