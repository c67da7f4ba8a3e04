// The rise, transit and set screen against orbelia-report --almanac: for
// random days and places (polar days and nights among them) every time,
// azimuth, altitude, constellation, magnitude and fraction the screen draws
// is the one the report's plain text prints for that day and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "reduction/constellation.hpp"
#include "report/almanac_output.hpp"
#include "screens/rise_transit_set.hpp"
#include "search/almanac.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

struct Place {
    std::int64_t day;
    double zone;
    double latitude, longitude;
};

// The screen's texts by line (y) and column (x).
using Lines = std::map<int, std::map<int, std::string>>;

Lines ScreenLines(const Place& p) {
    Graphics g;
    g.SetTextLogging(true);
    ObserverSettings s;
    s.TimeZone = p.zone;
    s.Latitude = p.latitude;
    s.Longitude = p.longitude;
    DrawRiseTransitSet(g, p.day, s);
    Lines lines;
    for (const DrawnText& t : g.TextLog()) lines[t.y][t.x] = t.text;
    return lines;
}

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A cell of the report's fixed-width rows (blank past the end of the row).
std::string Cell(const std::string& row, std::size_t from, std::size_t width) {
    if (from >= row.size()) return "";
    return Trim(row.substr(from, width));
}

// A cell of the screen's line: the text that begins at one of the columns
// given (right-aligned numbers begin where their width leaves them), "" if none.
std::string ScreenCell(const std::map<int, std::string>& line, int first_col, int last_col) {
    for (int col = first_col; col <= last_col; ++col) {
        const auto it = line.find(40 + 8 * col);
        if (it != line.end()) return it->second;
    }
    return "";
}

std::string AbbreviationOf(const std::string& name) {
    for (const Constellation& c : kConstellations)
        if (name == c.name) return c.abbreviation;
    return "?" + name;
}

// The screen against the report's text of the same day; returns what differs.
std::vector<std::string> Compare(const Place& p, int& always_up_suns, int& always_down_suns) {
    AlmanacPlace place;
    CivilFromDayNumber(p.day, place.year, place.month, place.day);
    place.time_zone = p.zone;
    place.latitude = p.latitude;
    place.longitude = p.longitude;
    const std::string report = AlmanacText(ComputeAlmanacDay(place));
    const Lines screen = ScreenLines(p);
    std::vector<std::string> diffs;
    auto check = [&](const std::string& what, const std::string& shown, const std::string& printed) {
        if (shown != printed) diffs.push_back(what + ": screen \"" + shown + "\", report \"" + printed + "\"");
    };

    std::istringstream in(report);
    std::string row;
    std::vector<std::string> body_rows, twilight_rows;
    bool in_bodies = false, in_twilight = false;
    while (std::getline(in, row)) {
        if (row.rfind("Body ", 0) == 0) {
            in_bodies = true;
            continue;
        }
        if (row.rfind("Twilight ", 0) == 0) {
            in_twilight = true;
            continue;
        }
        if (row.empty()) {
            in_bodies = false;
            continue;
        }
        if (in_twilight && row[0] != '(') twilight_rows.push_back(row);
        else if (in_bodies) body_rows.push_back(row);
    }

    // The body table: the report's rows are the screen's, one for one.
    std::string sun_rise, sun_set, moon_illum;
    int y = 158;
    std::string body;
    for (const std::string& r : body_rows) {
        const auto it = screen.find(y);
        const std::map<int, std::string> line = it == screen.end() ? std::map<int, std::string>{} : it->second;
        const std::string name = Cell(r, 0, 9);
        if (!name.empty()) body = name;
        check(body + " name", ScreenCell(line, 0, 0), name);
        const std::string rise = Cell(r, 9, 7);
        if (rise.rfind("always", 0) == 0) {
            const std::string always = Cell(r, 9, 14);
            check(body + " always", ScreenCell(line, 9, 9), always);
            if (body == "Sun") (always == "always up" ? always_up_suns : always_down_suns)++;
        } else {
            check(body + " rise", ScreenCell(line, 9, 9), rise);
            check(body + " rise azimuth", ScreenCell(line, 15, 19), Cell(r, 16, 7));
        }
        check(body + " transit", ScreenCell(line, 25, 25), Cell(r, 23, 8));
        check(body + " transit altitude", ScreenCell(line, 31, 35), Cell(r, 31, 7));
        check(body + " set", ScreenCell(line, 38, 38), Cell(r, 38, 7));
        check(body + " set azimuth", ScreenCell(line, 44, 48), Cell(r, 45, 7));
        if (!name.empty()) {
            check(body + " constellation", ScreenCell(line, 54, 54), AbbreviationOf(Cell(r, 52, 14)));
            check(body + " magnitude", ScreenCell(line, 59, 62), Cell(r, 66, 7));
            check(body + " illuminated", ScreenCell(line, 65, 65), Cell(r, 73, 10));
        }
        if (name == "Sun") {
            sun_rise = rise.rfind("always", 0) == 0 ? "" : rise;
            sun_set = Cell(r, 38, 7);
        }
        if (name == "Moon") moon_illum = Cell(r, 73, 10);
        y += 10;
    }

    // The twilights, and the Sun's rise and set beside them.
    auto or_none = [](const std::string& t) { return t.empty() || t == "-" ? std::string("none") : t; };
    const std::map<int, std::string> dawn = screen.count(108) ? screen.at(108) : std::map<int, std::string>{};
    const std::map<int, std::string> dusk = screen.count(118) ? screen.at(118) : std::map<int, std::string>{};
    const struct {
        const char* name;
        int dawn_x, dusk_x;
    } twilights[] = {{"Astronomical", 192, 536}, {"Nautical", 320, 376}, {"Civil", 424, 248}};
    if (twilight_rows.size() != 3) diffs.push_back("the report has " + std::to_string(twilight_rows.size()) +
                                                   " twilight rows");
    for (std::size_t k = 0; k < 3 && k < twilight_rows.size(); ++k) {
        const std::string& r = twilight_rows[k];
        check(std::string(twilights[k].name) + " dawn", dawn.count(twilights[k].dawn_x) ? dawn.at(twilights[k].dawn_x) : "",
              or_none(Cell(r, 14, 7)));
        check(std::string(twilights[k].name) + " dusk", dusk.count(twilights[k].dusk_x) ? dusk.at(twilights[k].dusk_x) : "",
              or_none(Cell(r, 21, 7)));
    }
    check("sunrise", dawn.count(544) ? dawn.at(544) : "", or_none(sun_rise));
    check("sunset", dusk.count(144) ? dusk.at(144) : "", or_none(sun_set));

    // The Moon's percentage is its fraction to the digit.
    const std::map<int, std::string> moon = screen.count(128) ? screen.at(128) : std::map<int, std::string>{};
    std::string percent;
    for (const auto& [x, t] : moon)
        if (!t.empty() && t.back() == '%') percent = t.substr(0, t.size() - 1);
    std::string digits;
    for (char c : moon_illum)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    check("Moon percent", percent, digits);
    return diffs;
}

TEST(RiseTransitSetProperty, TheScreensNumbersAreTheReportsFor200DaysAndPlaces) {
    std::mt19937_64 random(0x23A1A4AC);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::int64_t first = FirstAlmanacScreenDay(), last = LastAlmanacScreenDay();
    const std::int64_t modern = DayNumberFromCivil(1800, 1, 1), modern_end = DayNumberFromCivil(2200, 12, 31);
    std::vector<Place> places = {
        // Polar day and night on both sides, and the poles themselves.
        {DayNumberFromCivil(2026, 6, 21), -1, 78.2, -15.6},
        {DayNumberFromCivil(2026, 12, 21), -1, 78.2, -15.6},
        {DayNumberFromCivil(2026, 12, 21), 12, -77.85, -166.67},
        {DayNumberFromCivil(2026, 6, 21), 12, -77.85, -166.67},
        {DayNumberFromCivil(2000, 3, 1), 0, 90, 0},
        {DayNumberFromCivil(2000, 9, 30), 0, -90, 0},
        // Kathmandu and Adelaide in summer: quarter- and half-hour zones.
        {DayNumberFromCivil(2026, 3, 20), -5.75, 27.7, -85.3},
        {DayNumberFromCivil(2026, 1, 15), -10.5, -34.9, -138.6},
    };
    while (places.size() < 200) {
        Place p;
        // Half the days in the centuries around now, the rest anywhere in
        // the years a date may be typed in.
        const bool near_now = unit(random) < 0.5;
        const std::int64_t lo = near_now ? modern : first, hi = near_now ? modern_end : last;
        p.day = lo + static_cast<std::int64_t>(unit(random) * static_cast<double>(hi - lo));
        // One place in three beyond the polar circles.
        const double polar = unit(random);
        p.latitude = polar < 0.33 ? (polar < 0.165 ? 1 : -1) * (66.0 + 24 * unit(random)) : -66 + 132 * unit(random);
        p.longitude = -180 + 360 * unit(random);
        // The zone of the longitude give or take an hour; one in four to a
        // half or a quarter hour (India's -5.5, Nepal's -5.75).
        p.zone = std::clamp(static_cast<double>(std::lround(p.longitude / 15)) + std::floor(unit(random) * 3) - 1,
                            -12.0, 12.0);
        if (unit(random) < 0.25) p.zone += (unit(random) < 0.5 ? 0.5 : -0.25);
        places.push_back(p);
    }
    int up = 0, down = 0, failures = 0;
    for (const Place& p : places) {
        const std::vector<std::string> diffs = Compare(p, up, down);
        if (diffs.empty()) continue;
        int y = 0, m = 0, d = 0;
        CivilFromDayNumber(p.day, y, m, d);
        std::string all;
        for (const std::string& s : diffs) all += "\n  " + s;
        ADD_FAILURE() << y << "-" << m << "-" << d << " zone " << p.zone << " latitude " << p.latitude
                      << " longitude " << p.longitude << all;
        if (++failures == 10) break;
    }
    // Among them polar days and polar nights.
    EXPECT_GE(up, 3);
    EXPECT_GE(down, 3);
}

}  // namespace
}  // namespace orbelia
