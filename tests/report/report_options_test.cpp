/*
 * Checks the way from command line text to a planned range. The small parsers for dates, times,
 * steps and degrees are called alone first; then whole argument lists go through ParseReportArgs,
 * and the options of accepted ranges go on to PlanRange. The small parsers answer bad input with a
 * false result, the other two with ok false and an error text. Many command lines are written as
 * one string and cut by Split, while arguments holding control characters are passed as lists.
 * Accepted dates are compared with DaysIn, a second account of the calendar kept in this file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.hpp"
#include "report/report_options.hpp"
#include "report/report_range.hpp"

namespace orbelia {
namespace {

// The year takes one to four digits after an optional minus, and month and day may drop their
// leading zero, as in 0-1-1. Year 0 is a year like the others.
TEST(ReportDates, YearsOfUpToFourDigitsWithOrWithoutZerosAndMinus) {
    struct Case {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"1994-03-15", 1994, 3, 15}, {"0800-07-04", 800, 7, 4},   {"800-07-04", 800, 7, 4},
        {"-44-03-15", -44, 3, 15},   {"-4000-02-29", -4000, 2, 29}, {"5000-12-31", 5000, 12, 31},
        {"0-1-1", 0, 1, 1},
    };
    for (const Case& c : cases) {
        auto d = ParseDate(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Year, c.year) << c.text;
        EXPECT_EQ(d->Month, c.month) << c.text;
        EXPECT_EQ(d->Day, c.day) << c.text;
    }
    // A fifth year digit, a third month digit, a plus sign, a second minus and anything after the
    // day are refused.
    for (const char* bad : {"", "1994", "1994-03", "12345-01-01", "+1994-01-01", "1994-03-15x", "1994/03/15",
                            "1994-003-15", "--44-03-15", "1994-03-", "-"}) {
        EXPECT_FALSE(ParseDate(bad)) << bad;
    }
}

TEST(ReportDates, TimesAndDateTimes) {
    // The fields start at -1 so that a value left unset shows: if 21:30 did not set the seconds to
    // 0, the packed number would be 212999 instead of 213000.
    int h = -1, m = -1, s = -1;
    EXPECT_TRUE(ParseTimeOfDay("21:30", h, m, s));
    EXPECT_EQ(h * 10000 + m * 100 + s, 213000);
    EXPECT_TRUE(ParseTimeOfDay("9:05:07", h, m, s));
    EXPECT_EQ(h * 10000 + m * 100 + s, 90507);
    // The hour may have one digit, as in 9:05:07 above, but minutes and seconds need exactly two.
    for (const char* bad : {"21", "21:3", "21:30:", "21:30:5", "21-30", "121:30", " 21:30"}) {
        EXPECT_FALSE(ParseTimeOfDay(bad, h, m, s)) << bad;
    }
    auto dt = ParseDateTime("2000-01-01T05:06:07");
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->Hour * 10000 + dt->Minute * 100 + dt->Second, 50607);
    // The time may be left out altogether, but once the T is there a time must follow, and a space
    // does not replace the T.
    EXPECT_TRUE(ParseDateTime("2000-01-01"));
    EXPECT_FALSE(ParseDateTime("2000-01-01T"));
    EXPECT_FALSE(ParseDateTime("2000-01-01 05:06"));
}

TEST(ReportDates, Steps) {
    EXPECT_EQ(ParseStep("10m"), 600);
    EXPECT_EQ(ParseStep("1h"), 3600);
    EXPECT_EQ(ParseStep("2d"), 172800);
    // A step is a positive whole number directly followed by m, h or d. The last case has the
    // right form and is refused for its size alone.
    for (const char* bad : {"", "h", "0h", "-1d", "5", "1.5h", "1w", "1 h", "99999999999d"}) {
        EXPECT_FALSE(ParseStep(bad)) << bad;
    }
}

// Cuts a line at its spaces. A run of spaces gives no empty word, and there is no quoting, so an
// argument that is empty or holds a space cannot be written this way.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it to push it inside the loop.
    if (!word.empty()) out.push_back(word);
    return out;
}

TEST(ReportArguments, GoodCommandLines) {
    auto r = ParseReportArgs(Split("--date 1994-03-15 --time 21:30 --tz 5 --lat 41.25 --lon 74 --epoch 2000 --json"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.form, OutputForm::Json);
    EXPECT_EQ(r.options.date->Year, 1994);
    EXPECT_TRUE(r.options.has_time);
    EXPECT_EQ(r.options.hour, 21);
    EXPECT_EQ(*r.options.time_zone, 5);
    EXPECT_DOUBLE_EQ(*r.options.latitude, 41.25);
    EXPECT_DOUBLE_EQ(*r.options.longitude, 74);
    EXPECT_EQ(*r.options.atlas_epoch, 2000);

    // The -3 must be read as the value of --tz, not as an option, although it begins with a minus.
    auto range = ParseReportArgs(Split("--from 2000-01-01 --to 2000-01-02T00:00 --step 1h --csv --tz -3"));
    ASSERT_TRUE(range.ok) << range.error;
    EXPECT_EQ(range.options.step_seconds, 3600);
    EXPECT_TRUE(ParseReportArgs({}).ok);
    // The limits themselves are accepted: 24:00 as a time, -90 and 180 degrees, time zone -12 and
    // epoch -5000.
    EXPECT_TRUE(ParseReportArgs(Split("--time 24:00 --lat -90 --lon 180 --tz -12 --epoch -5000")).ok);
}

TEST(ReportArguments, ValuesAttachedWithAnEqualsSignReadAsTheNextArgument) {
    const auto spaced = ParseReportArgs(Split("--date 1994-03-15 --time 21:30 --tz 5 --lat 41.25 --lon 74 --png p.png"));
    const auto joined = ParseReportArgs(Split("--date=1994-03-15 --time=21:30 --tz=5 --lat=41.25 --lon=74 --png=p.png"));
    ASSERT_TRUE(spaced.ok) << spaced.error;
    ASSERT_TRUE(joined.ok) << joined.error;
    EXPECT_EQ(joined.options.date->Day, 15);
    EXPECT_EQ(joined.options.minute, 30);
    EXPECT_EQ(*joined.options.time_zone, 5);
    // Exact equality is right here, because both spellings hand the same digits to the same
    // conversion.
    EXPECT_EQ(*joined.options.latitude, *spaced.options.latitude);
    EXPECT_EQ(*joined.options.longitude, 74);
    EXPECT_EQ(*joined.options.png_path, "p.png");
    // Only the first '=' separates: the rest belongs to the value.
    EXPECT_EQ(*ParseReportArgs({"--png=a=b.png"}).options.png_path, "a=b.png");
    auto range = ParseReportArgs(Split("--from=2000-01-01 --to=2000-01-02T00:00 --step=1h --csv"));
    ASSERT_TRUE(range.ok) << range.error;
    EXPECT_EQ(range.options.step_seconds, 3600);
    EXPECT_EQ(range.options.to->Day, 2);

    auto help = ParseReportArgs({"-h"});
    EXPECT_TRUE(help.ok && help.options.help);
    auto version = ParseReportArgs({"--version"});
    EXPECT_TRUE(version.ok && version.options.version && !version.options.help);
}

// The sign covers all the parts and has to come from the text: in -0:30 the degrees are zero, and
// a sign taken from their value would be lost, giving 0.5 instead of -0.5.
TEST(ReportArguments, DegreesDecimalOrDegreesMinutesSeconds) {
    struct Case {
        const char* text;
        double degrees;
    } cases[] = {
        {"41.25", 41.25},      {"41:15", 41.25},         {"41:15:30", 41 + 15 / 60.0 + 30 / 3600.0},
        {"-41:15", -41.25},    {"-0:30", -0.5},          {"+74:00", 74},
        {"0:00:36", 0.01},     {"41:5", 41 + 5 / 60.0},  {"41:15.5", 41 + 15.5 / 60},
        {"41:15:30.25", 41 + 15 / 60.0 + 30.25 / 3600},  {"-180:00:00", -180},
        {"90:00", 90},         {"1e1", 10},
    };
    for (const Case& c : cases) {
        auto v = ParseDegrees(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.degrees) << c.text;
    }
    // With colons the rules are stricter than for a plain decimal: at most three parts, minutes
    // and seconds below 60 with one or two whole digits and no sign, and a fraction only in the
    // last part, with a digit after its point. An exponent works in 1e1 but not in 41:15e1.
    for (const char* bad : {"41:", ":15", "41:60", "41:15:60", "41::15", "41:15:30:1", "41:-15", "41:+15", "41:15e1",
                            "41:15.", "41:15.x", "41:15:30.e", "41:15.5:30", "1000:00", "41:15:3x", "- 41:15", "--41:15", "41: 15", "41:015",
                            "41.5:15", "", ":"}) {
        EXPECT_FALSE(ParseDegrees(bad)) << bad;
    }
    // The place must still be on the Earth.
    EXPECT_FALSE(ParseReportArgs({"--lat", "90:00:01"}).ok);
    // ParseDegrees accepts -180:00:00, and the range is checked on the whole value: one minute
    // further is off the Earth although the degrees still read 180.
    EXPECT_FALSE(ParseReportArgs({"--lon", "-180:01"}).ok);
    EXPECT_DOUBLE_EQ(*ParseReportArgs({"--lon=-73:59:24"}).options.longitude, -(73 + 59 / 60.0 + 24 / 3600.0));
}

// The days of a month as the two calendars have them, written independently
// of the day numbers the parser checks against.
int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return kDays[month - 1];
    // 1582 counts as Gregorian here, which does no harm: it is not divisible by 4 and so has 28
    // days in February under both rules.
    const bool julian = year < 1582;
    const auto divides = [&](int n) { return year % n == 0; };  // also right for negative years
    // The rules part at the centuries: 1500 is a leap year in the Julian calendar, while 1700 and
    // 1900 are not in the Gregorian and 2000 is.
    const bool leap = julian ? divides(4) : divides(4) && (!divides(100) || divides(400));
    return leap ? 29 : 28;
}

TEST(ReportArguments, OnlyDaysOfTheCalendarAreAccepted) {
    for (int year : {-5000, -4001, -4000, -45, -44, -1, 0, 1, 4, 100, 1500, 1581, 1582, 1583, 1600, 1700, 1900,
                     1994, 2000, 2024, 2100, 4000, 5000}) {
        for (int month = 1; month <= 12; ++month) {
            // The day runs to 31 in every month, so that days such as April 31 are tried and must
            // be refused.
            for (int day = 1; day <= 31; ++day) {
                const std::string date = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
                // October 4, 1582 was followed by October 15; the ten days between exist in
                // neither calendar.
                const bool skipped = year == 1582 && month == 10 && day >= 5 && day <= 14;
                const bool exists = day <= DaysIn(year, month) && !skipped;
                auto r = ParseReportArgs({"--date", date});
                ASSERT_EQ(r.ok, exists) << date << " -> " << r.error;
                // The same date at both ends of a range shows that --from and --to get the same
                // calendar check as --date, with and without a time. Only parsing is tested, the
                // range is not planned.
                auto range = ParseReportArgs({"--from", date, "--to", date + "T12:00", "--step", "1h", "--csv"});
                ASSERT_EQ(range.ok, exists) << date << " -> " << range.error;
            }
        }
    }
}

TEST(ReportArguments, AMissingDayIsNamedWithTheDaysOfItsMonth) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"--date 1994-02-30", "--date: '1994-02-30' is not a day of the calendar: February 1994 has days 1 to 28"},
        {"--date=2000-02-30", "--date: '2000-02-30' is not a day of the calendar: February 2000 has days 1 to 29"},
        {"--date 1900-02-29", "February 1900 has days 1 to 28"},
        {"--date 1994-04-31", "April 1994 has days 1 to 30"},
        {"--date -45-02-29", "February -45 has days 1 to 28"},
        {"--date 1582-10-10", "October 1582 has days 1 to 4 and 15 to 31"},
        {"--from 2000-02-30 --to 2000-03-05 --step 1d --csv", "--from: '2000-02-30' is not a day of the calendar"},
        {"--from 2000-01-01 --to 2001-02-29T06:00 --step 1d --csv", "--to: '2001-02-29T06:00' is not a day"},
    };
    for (const Case& c : cases) {
        auto r = ParseReportArgs(Split(c.line));
        EXPECT_FALSE(r.ok) << c.line;
        // A part of the message is enough, so some cases give its beginning and others only the
        // days of the month.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << " -> " << r.error;
    }
}

// The message must name the argument at fault, or the missing one: a range without --to names
// --to. The nan case matters because NaN is neither below -90 nor above 90, so a check that only
// looks for values outside the limits would let it through.
TEST(ReportArguments, BadCommandLinesNameTheArgument) {
    struct Case {
        const char* line;
        const char* named;
    } cases[] = {
        {"--bogus", "--bogus"},
        {"--date", "--date"},
        {"--date 1994-13-01", "--date"},
        {"--date 1994-01-32", "--date"},
        {"--date 1994-00-10", "--date"},
        {"--date 5001-01-01", "--date"},
        {"--date -5001-01-01", "--date"},
        {"--time 24:01", "--time"},
        {"--time 12:60", "--time"},
        {"--lat 90.5", "--lat"},
        {"--lat nan", "--lat"},
        {"--lat inf", "--lat"},
        {"--lat 1e999", "--lat"},
        {"--lat 41,25", "--lat"},
        {"--lon -180.01", "--lon"},
        {"--tz 13", "--tz"},
        {"--tz 5.3", "--tz"},       // not a whole number of quarter hours
        {"--tz 14", "--tz"},
        {"--epoch 5001", "--epoch"},
        {"--epoch 2000.5", "--epoch"},
        {"--json --csv", "--csv"},
        {"--json=yes", "--json"},
        {"--help=1", "--help"},
        {"--lat=", "--lat"},
        {"--lat 41:60", "--lat"},
        {"--date=", "--date"},
        {"--tz=5.1", "--tz"},
        {"-date=1994-03-15", "-date"},
        {"--from 2000-01-01 --step 1h --csv", "--to"},
        {"--from 2000-01-01 --to 2000-01-02 --csv", "--step"},
        {"--from 2000-01-01 --to 2000-01-02 --step 1h", "--csv"},
        {"--from 2000-01-01 --to 2000-01-02 --step 0h --csv", "--step"},
        {"--from 2000-01-01 --to 2000-01-02 --step 1 --csv", "--step"},
        {"--from 2000-01-01 --to 2000-01-02 --step 1h --csv --png x.png", "--png"},
        {"--from 2000-01-01 --to 2000-01-02 --step 1h --csv --date 2000-01-01", "--date"},
    };
    for (const Case& c : cases) {
        auto r = ParseReportArgs(Split(c.line));
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.line << " -> " << r.error;
        // One error is one line, so the message must not bring a line break of its own.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.line;
    }
}

// Arguments are quoted in the messages, so control characters in them could break the line or
// drive the terminal. The 500 x's show that a long argument is shortened, since the whole message
// stays below 200 bytes.
TEST(ReportArguments, MessagesStayOneLineWhateverTheArgumentHolds) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bo\ngus"}, {"--lat", "4\n1"}, {"--date", "1994-03-15\r\n--time"}, {"--tz", std::string(500, 'x')},
             {"--step", "1\x1b[2Jh"}}) {
        auto r = ParseReportArgs(args);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.error.find_first_of("\n\r\x1b"), std::string::npos) << r.error;
        EXPECT_LT(r.error.size(), 200u) << r.error;
    }
    // A newline and a byte above ASCII each become one question mark, inside single quotes.
    EXPECT_EQ(QuotedArgument("a\nb\xF8"), "'a?b?'");
}

ReportOptions RangeOptions(const char* from, const char* to, const char* step) {
    auto r = ParseReportArgs({"--from", from, "--to", to, "--step", step, "--csv"});
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(r.ok) << r.error;
    return r.options;
}

TEST(ReportRange, BoundsAreInclusiveAndExact) {
    auto plan = PlanRange(RangeOptions("2000-01-01", "2000-01-02", "1h"));
    ASSERT_TRUE(plan.ok);
    // 24 hours in steps of one hour give 24 + 1 instants, since both ends count.
    EXPECT_EQ(plan.instants, 25);
    plan = PlanRange(RangeOptions("2000-01-01", "2000-01-01T00:59", "1h"));
    // The next step, 01:00, lies past the end at 00:59, so only the start remains.
    EXPECT_EQ(plan.instants, 1);
    plan = PlanRange(RangeOptions("2000-02-28T23:00", "2000-03-01T01:00", "1h"));
    // One hour to midnight, 24 hours of February 29 and one hour of March make 26 steps and 27
    // instants.
    EXPECT_EQ(plan.instants, 27);  // 2000 is a leap year
    plan = PlanRange(RangeOptions("1582-10-04", "1582-10-15", "1d"));
    EXPECT_EQ(plan.instants, 2);  // consecutive days across the calendar change
    // One day of seconds after October 4 must read as October 15, not as the 5th.
    EXPECT_EQ(InstantFromLocalSeconds(plan.start + plan.step).Day, 15);
}

TEST(ReportRange, RefusesBackwardsAndHugeRanges) {
    auto plan = PlanRange(RangeOptions("2000-01-02", "2000-01-01", "1h"));
    EXPECT_FALSE(plan.ok);
    EXPECT_NE(plan.error.find("--to"), std::string::npos);
    plan = PlanRange(RangeOptions("-5000-01-01", "5000-01-01", "1m"));
    EXPECT_FALSE(plan.ok);
    // One-minute steps over 10000 years are billions of instants; the message has to state the
    // limit.
    EXPECT_NE(plan.error.find("10000000"), std::string::npos);
    // 1111111 instants of nine bodies is 9999999 rows: just allowed; one more is not.
    plan = PlanRange(RangeOptions("2000-01-01", "2002-02-10T14:30", "1m"));
    EXPECT_TRUE(plan.ok) << plan.error;
    // From 2000-01-01 to 2002-02-10 are 771 days or 1110240 minutes; 14:30 adds 870, and the start
    // itself one more.
    EXPECT_EQ(plan.instants, 1111111);
    EXPECT_FALSE(PlanRange(RangeOptions("2000-01-01", "2002-02-10T14:31", "1m")).ok);
}

// The single CP437 byte F8 becomes the two bytes C2 B0, and the ASCII around it stays as it is.
// Numbers are written with no more digits than they need, so 2451545.0 loses its point.
TEST(ReportText, DegreeSignBecomesUtf8) {
    EXPECT_EQ(Cp437ToUtf8("12.34\xF8_SW"), "12.34\xC2\xB0_SW");
    std::string s;
    AppendNumber(s, 0.1);
    EXPECT_EQ(s, "0.1");
    // AppendNumber adds to what the string already holds, so it is emptied between the two
    // numbers.
    s.clear();
    AppendNumber(s, 2451545.0);
    EXPECT_EQ(s, "2451545");
}

}  // namespace
}  // namespace orbelia
