// The zone arguments (the program's hours, quarter hours, the world's
// notation, names and bad ones) and the zones of the system's database: their
// offsets by date, the clock's changes, and the local times a change skips or
// repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "observer/time_zone.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

// Seconds from 0h UT of day number 0 of a UT date and time.
std::int64_t Ut(int y, int m, int d, int h, int min = 0, int s = 0) {
    // The fields are counted as they stand, with no zone applied, so a UT date passed in gives
    // seconds of UT. The tests below use the same count for local times.
    return LocalSeconds(ObservationInstant{y, m, d, h, min, s});
}

TEST(ZoneArgument, ReadsEveryForm) {
    // hours counts only where named is false, and name only where it is true. The program's sign
    // is positive west of Greenwich, so New York's standard time is 5.
    struct Case {
        const char* text;
        bool named;
        double hours;  // the program's sign
        const char* name;
    } cases[] = {
        // The seed's whole hours, and quarter hours.
        {"5", false, 5, ""},
        {"0", false, 0, ""},
        {"-12", false, -12, ""},
        {"12", false, 12, ""},
        {"+4", false, 4, ""},
        {"-5.5", false, -5.5, ""},    // India
        {"-5.75", false, -5.75, ""},  // Nepal
        {"3.5", false, 3.5, ""},      // Newfoundland
        {"-14", false, -14, ""},      // Kiribati's Line Islands
        {"-9.5", false, -9.5, ""},    // central Australia
        // The world's notation: east positive, the opposite sign.
        {"UTC+05:30", false, -5.5, ""},
        {"UTC-4", false, 4, ""},
        {"UTC-04:00", false, 4, ""},
        {"utc+5:45", false, -5.75, ""},
        {"GMT+1", false, -1, ""},
        {"+05:30", false, -5.5, ""},
        {"-03:30", false, 3.5, ""},
        {"UTC+14", false, -14, ""},
        {"UTC-12:00", false, 12, ""},
        {"Z", false, 0, ""},
        {"z", false, 0, ""},
        {"UTC", false, 0, ""},
        {"+00:00", false, 0, ""},
        // Names of the database.
        {"America/New_York", true, 0, "America/New_York"},
        {"Asia/Kolkata", true, 0, "Asia/Kolkata"},
        {"Europe/London", true, 0, "Europe/London"},
        {"Etc/GMT+5", true, 0, "Etc/GMT+5"},
        {"EST5EDT", true, 0, "EST5EDT"},
    };
    // A plain number and a signed one with minutes are read with opposite signs: \"+4\" is 4 hours
    // west, while \"+05:30\" is east and gives -5.5.
    for (const Case& c : cases) {
        std::string error;
        const auto z = ParseZoneArgument(c.text, error);
        ASSERT_TRUE(z.has_value()) << c.text << ": " << error;
        EXPECT_EQ(z->named, c.named) << c.text;
        if (c.named) {
            EXPECT_EQ(z->name, c.name) << c.text;
        } else {
            // Exact comparison is right here, as quarter hours have an exact binary form.
            EXPECT_EQ(z->hours, c.hours) << c.text;
            // -0.0 equals 0, so the check above would let it pass. Changing the sign of a zero
            // offset such as \"+00:00\" is enough to produce one.
            if (c.hours == 0) {
                EXPECT_FALSE(std::signbit(z->hours)) << c.text << " is a negative zero";
            }
        }
    }
}

TEST(ZoneArgument, RefusesBadOnesSayingWhy) {
    // says is a part of the message, not the whole of it. The limits are told in the notation the
    // user typed: \"13\" is answered in the program's hours, \"UTC-13\" in the world's.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"13", "outside -14 to 12 hours"},
        {"-14.25", "outside -14 to 12 hours"},
        {"5.3", "not a whole number of quarter hours"},
        {"5.1", "not a whole number of quarter hours"},
        {"-5.6", "not a whole number of quarter hours"},
        {"UTC+05:20", "not a whole number of quarter hours"},
        {"+05:07", "not a whole number of quarter hours"},
        {"UTC+15", "outside UTC-12:00 to UTC+14:00"},
        {"UTC-13", "outside UTC-12:00 to UTC+14:00"},
        {"UTC+5:3", "is not a zone"},
        {"UTC+05:60", "is not a zone"},
        {"UTC+123", "is not a zone"},
        {"+05:30x", "is not a zone"},
        {"nan", "outside -14 to 12 hours"},
        {"1e999", "is not a zone"},
        {"New York", "is not a zone"},
        {"12:00", "is not a zone"},
        {"", "is empty"},
        {"..", "is not a zone"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseZoneArgument(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        // The message has to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.text;
    }
    std::string error;
    // Refused for its length, with a reason of its own, and not as an unknown zone.
    EXPECT_FALSE(ParseZoneArgument(std::string(65, 'x'), error).has_value());
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

TEST(ZoneArgument, QuarterHoursFromMinus14To12) {
    // q counts quarter hours from -56 to 48, both ends included. Dividing by 4.0 is exact, so no
    // rounding can spoil a good value.
    for (int q = -14 * 4; q <= 12 * 4; ++q) EXPECT_TRUE(IsQuarterHourZone(q / 4.0)) << q;
    // -14.25 and 12.25 are whole quarter hours but out of range; the other four are in range but
    // between quarters.
    for (double h : {-14.25, 12.25, 5.1, 5.3, -0.2, 0.125}) EXPECT_FALSE(IsQuarterHourZone(h)) << h;
}

TEST(OffsetText, HoursMinutesAndSecondsEastPositive) {
    // OffsetText takes seconds east, while ZoneText takes hours in the program's sign. Seconds are
    // shown only when there are any: 17762 is 4 h 56 min 2 s.
    EXPECT_EQ(OffsetText(-4 * 3600), "-04:00");
    EXPECT_EQ(OffsetText(19800), "+05:30");
    EXPECT_EQ(OffsetText(0), "+00:00");
    EXPECT_EQ(OffsetText(50400), "+14:00");
    EXPECT_EQ(OffsetText(-17762), "-04:56:02");  // New York's local mean time
    EXPECT_EQ(ZoneText(5), "5");
    EXPECT_EQ(ZoneText(-5.5), "-5.5");
    EXPECT_EQ(ZoneText(-5.75), "-5.75");
    // Back to the program's sign: 19800 s east is 5.5 hours, hence -5.5.
    EXPECT_EQ(ZoneHoursOf(19800), -5.5);
}

// EXPECT is used because gtest's ASSERT macros work only in functions that return void.
NamedZone Open(const char* name) {
    std::string error;
    auto z = NamedZone::Open(name, error);
    EXPECT_TRUE(z.has_value()) << name << ": " << error;
    return *z;
}

TEST(NamedZone, OffsetsFollowTheDate) {
    // ut is a moment of UT and not a local time, so it has one offset even near a change. east is
    // in seconds, positive east: Kathmandu's 20700 is 5 h 45 min, which the zone argument writes
    // as -5.75.
    struct Case {
        const char* zone;
        std::int64_t ut;
        int east;
        const char* abbreviation;
    } cases[] = {
        {"America/New_York", Ut(2026, 1, 15, 12), -5 * 3600, "EST"},
        {"America/New_York", Ut(2026, 7, 15, 12), -4 * 3600, "EDT"},
        {"Asia/Kolkata", Ut(2026, 7, 15, 12), 19800, "IST"},
        {"Asia/Calcutta", Ut(2026, 1, 15, 12), 19800, "IST"},  // the old name, an alias
        {"Asia/Kathmandu", Ut(2026, 1, 15, 12), 20700, "+0545"},
        {"Europe/London", Ut(2026, 1, 15, 12), 0, "GMT"},
        {"Europe/London", Ut(2026, 7, 15, 12), 3600, "BST"},
        {"Australia/Adelaide", Ut(2026, 7, 15, 12), 34200, "ACST"},
        {"Pacific/Kiritimati", Ut(2026, 7, 15, 12), 50400, "+14"},
        // Past the last change the zone file lists (2037), its closing rule holds.
        {"America/New_York", Ut(2050, 7, 1, 12), -4 * 3600, "EDT"},
        {"America/New_York", Ut(2050, 12, 1, 12), -5 * 3600, "EST"},
        {"Europe/London", Ut(3000, 7, 1, 12), 3600, "BST"},
        // Before the zones: the local mean time of the zone's city.
        {"America/New_York", Ut(1850, 1, 1, 12), -17762, "LMT"},
        {"Europe/Rome", Ut(-43, 3, 15, 12), 2996, "LMT"},
    };
    for (const Case& c : cases) {
        const ZoneOffset o = Open(c.zone).OffsetAt(c.ut);
        EXPECT_EQ(o.seconds_east, c.east) << c.zone << " " << c.ut;
        EXPECT_EQ(o.abbreviation, c.abbreviation) << c.zone << " " << c.ut;
    }
}

TEST(NamedZone, TheChangesOf2026InNewYork) {
    const NamedZone ny = Open("America/New_York");
    const auto changes = ny.Changes(Ut(2026, 1, 1, 0), Ut(2027, 1, 1, 0), 10);
    // An ASSERT, since the lines below index both elements.
    ASSERT_EQ(changes.size(), 2u);
    // 2 a.m. on the second Sunday of March and the first of November.
    EXPECT_EQ(changes[0].ut, Ut(2026, 3, 8, 7));
    // The change comes at 2 a.m. by the old offset. In March that is EST, 5 hours behind, so 07:00
    // UT.
    EXPECT_EQ(changes[0].before.seconds_east, -18000);
    EXPECT_EQ(changes[0].after.seconds_east, -14400);
    // In November the old offset is EDT, 4 hours behind, so 2 a.m. is 06:00 UT.
    EXPECT_EQ(changes[1].ut, Ut(2026, 11, 1, 6));
    EXPECT_EQ(changes[1].before.seconds_east, -14400);
    EXPECT_EQ(changes[1].after.seconds_east, -18000);
    // After 2037, through the closing rule: 2040 March 11 and November 4.
    const auto later = ny.Changes(Ut(2040, 1, 1, 0), Ut(2041, 1, 1, 0), 10);
    // These changes must fall at the same UT hours, 7 and 6, as those of 2026.
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].ut, Ut(2040, 3, 11, 7));
    EXPECT_EQ(later[1].ut, Ut(2040, 11, 4, 6));
    // A zone without changes in the span gives an empty list, not an error.
    EXPECT_TRUE(Open("Asia/Kolkata").Changes(Ut(2000, 1, 1, 0), Ut(2100, 1, 1, 0), 10).empty());
}

TEST(NamedZone, LocalTimesTheClockSkipsOrRepeats) {
    const NamedZone ny = Open("America/New_York");
    // ut and east say which moment the local time is taken for, also when the clock never showed
    // it or showed it twice.
    struct Case {
        ObservationInstant local;
        LocalResolution::Kind kind;
        std::int64_t ut;
        int east;
    } cases[] = {
        {{2026, 3, 8, 1, 59, 59}, LocalResolution::Unique, Ut(2026, 3, 8, 6, 59, 59), -18000},
        {{2026, 3, 8, 2, 30, 0}, LocalResolution::Skipped, Ut(2026, 3, 8, 7, 30, 0), -14400},  // shown 03:30 EDT
        {{2026, 3, 8, 3, 0, 0}, LocalResolution::Unique, Ut(2026, 3, 8, 7, 0, 0), -14400},
        {{2026, 11, 1, 0, 59, 0}, LocalResolution::Unique, Ut(2026, 11, 1, 4, 59, 0), -14400},
        {{2026, 11, 1, 1, 30, 0}, LocalResolution::Repeated, Ut(2026, 11, 1, 5, 30, 0), -14400},  // the first
        {{2026, 11, 1, 2, 0, 0}, LocalResolution::Unique, Ut(2026, 11, 1, 7, 0, 0), -18000},
        {{2040, 3, 11, 2, 30, 0}, LocalResolution::Skipped, Ut(2040, 3, 11, 7, 30, 0), -14400},
    };
    for (const Case& c : cases) {
        const std::int64_t local = LocalSeconds(c.local);
        // A skipped time is counted with the offset before the change: 02:30 plus 5 hours is 07:30
        // UT. By then the clock is 4 hours behind and shows 03:30. A repeated 01:30 could be 05:30
        // or 06:30 UT, and the earlier is taken.
        const LocalResolution r = ny.Resolve(local);
        EXPECT_EQ(r.kind, c.kind) << c.local.Year << "-" << c.local.Month << "-" << c.local.Day << " " << c.local.Hour;
        EXPECT_EQ(r.ut, c.ut) << c.local.Hour << ":" << c.local.Minute;
        EXPECT_EQ(r.offset.seconds_east, c.east) << c.local.Hour << ":" << c.local.Minute;
        // A note is given exactly when the local time is not unique, so a caller can test for an
        // empty text.
        EXPECT_EQ(ResolutionNote(ny, local, r).empty(), c.kind == LocalResolution::Unique);
    }
    // The note states the time asked for, the jump of the clock and the time used instead, with
    // its offset and abbreviation.
    const std::int64_t skipped = LocalSeconds(ObservationInstant{2026, 3, 8, 2, 30, 0});
    EXPECT_EQ(ResolutionNote(ny, skipped, ny.Resolve(skipped)),
              "2026-03-08 02:30 did not happen in America/New_York (the clock went from 02:00 to 03:00): taken as "
              "03:30 -04:00 EDT");
    // Both readings show 01:30, so the note names the offset to tell which one was taken.
    const std::int64_t twice = LocalSeconds(ObservationInstant{2026, 11, 1, 1, 30, 0});
    EXPECT_EQ(ResolutionNote(ny, twice, ny.Resolve(twice)),
              "2026-11-01 01:30 happened twice in America/New_York (the clock went from 02:00 to 01:00): taken as the "
              "first, -04:00 EDT");
}

TEST(NamedZone, UnknownNamesAreRefused) {
    // Near misses as well as an invented name: a space for the underscore, a city in small letters
    // without its region, and a region alone, which is a directory in the database and not a zone.
    for (const char* name : {"Mars/Olympus_Mons", "America/New York", "new_york", "Europe"}) {
        std::string error;
        EXPECT_FALSE(NamedZone::Open(name, error).has_value()) << name;
        EXPECT_NE(error.find("not a zone of the time zone database"), std::string::npos) << error;
    }
}

TEST(NamedZone, TheComputersZoneFromTZ) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. After this, old
    // serves only to tell an unset TZ from an empty one.
    const std::string kept = old ? old : "";
    // Three ways to name one zone: plainly, with POSIX's leading colon, and by the path of its
    // file. Each must give the plain database name.
    for (const char* tz : {"Asia/Kolkata", ":Asia/Kolkata", "/usr/share/zoneinfo/Asia/Kolkata"}) {
        setenv("TZ", tz, 1);
        std::string error;
        const auto z = NamedZone::Computer(error);
        ASSERT_TRUE(z.has_value()) << tz << ": " << error;
        EXPECT_EQ(z->Name(), "Asia/Kolkata") << tz;
    }
    setenv("TZ", "Nowhere/Atlantis", 1);
    std::string error;
    // An unknown TZ is an error and does not fall back to UT; the message repeats the setting so
    // that the user can see what to correct.
    EXPECT_FALSE(NamedZone::Computer(error).has_value());
    EXPECT_NE(error.find("TZ=Nowhere/Atlantis"), std::string::npos) << error;
    // The environment belongs to the whole process, so TZ is put back for the tests that run after
    // this one.
    if (old) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
}

}  // namespace
}  // namespace orbelia
