// The rise, transit and set screen: the almanac's day and the next events,
// drawn in the 8 x 8 font as the other screens are, labels in cyan and values
// in yellow, every number the almanac's own, written as orbelia-report
// --almanac writes it (times to the minute, local, in the session's zone).
#include "screens/rise_transit_set.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/title.hpp"
#include "observer/plot_time.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "reduction/cells.hpp"
#include "screens/screen_text.hpp"
#include "screens/session.hpp"
#include "search/almanac.hpp"
#include "search/eclipses.hpp"
#include "search/events.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"
#include "timeangle/zone.hpp"

namespace orbelia {

namespace {

constexpr int kCharWidth = 8;
constexpr int kLeft = 40;        // the left edge of the place line, the twilights and the tables
constexpr int kMenuLeft = 220;   // the heading and the key line, as on the other screens
constexpr int kHeadingY = 75;
constexpr int kPlaceY = 90;
constexpr int kDawnY = 108;
constexpr int kDuskY = 118;
constexpr int kMoonY = 128;
constexpr int kColumnsY = 146;
constexpr int kFirstRowY = 158;
constexpr int kRowStep = 10;
constexpr int kEventsY = 272;    // unless the body table reaches it
constexpr int kKeyLineY = 455;
constexpr double kDaySeconds = 86400;

// The body table's columns, in characters from kLeft.
constexpr int kNameCol = 0, kRiseCol = 9, kRiseAzCol = 15, kRisePointCol = 21, kTransitCol = 25,
              kAltCol = 31, kSetCol = 38, kSetAzCol = 44, kSetPointCol = 50, kConstellationCol = 54,
              kMagCol = 59, kIllumCol = 65;
// The next events' columns.
constexpr int kEventCol = 9, kEventDateCol = 41, kEventTimeCol = 53;

int ColX(int col) { return kLeft + kCharWidth * col; }

// Text right-aligned to end at column col + width.
void RightAt(Graphics& g, int col, int width, int y, int colour, const std::string& text) {
    const int pad = std::max(0, width - static_cast<int>(text.size()));
    TextAt(g, ColX(col + pad), y, colour, text);
}

std::string DateText(int year, int month, int day) {
    // As the manual input screen echoes a date: month/day/year, no leading zeros.
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

// "07:02": local seconds to the minute, as the almanac writes its times.
std::string HourMinuteText(double local_seconds) {
    const ObservationInstant t = RoundedLocalTime(local_seconds, 60);
    return ZeroPadStr(t.Hour, 2, 0) + ":" + ZeroPadStr(t.Minute, 2, 0);
}

std::string DayTime(const AlmanacDay& day, std::optional<double> seconds) {
    return seconds ? HourMinuteText(static_cast<double>(day.midnight) + *seconds) : std::string();
}

// The almanac's two-decimal illuminated fraction read as a percentage:
// "0.04" is 4, "1.00" is 100, so the screen's percentage is the report's
// fraction to the digit.
std::string PercentText(double fraction) {
    std::string digits;
    for (char c : FixedText(fraction, 2))
        if (c != '.') digits += c;
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return digits.substr(first);
}

void DrawPlaceLine(Graphics& g, const AlmanacDay& day) {
    const AlmanacPlace& p = day.place;
    TextAt(g, kLeft, kPlaceY, kCyan, "Date ");
    TextOn(g, kYellow, DateText(p.year, p.month, p.day));
    TextOn(g, kCyan, "  Latitude ");
    TextOn(g, kYellow, FormatAngleText(p.latitude, 'L'));
    TextOn(g, kCyan, "  Longitude ");
    TextOn(g, kYellow, FormatAngleText(p.longitude, 'L'));
    TextOn(g, kCyan, "  Zone ");
    TextOn(g, kYellow, ZoneText(p.time_zone));
}

// One line of the twilights: each label in cyan, its time in yellow, "none"
// where the Sun does not reach that altitude that day; every label stands
// where it stands on every day.
void DrawTwilightLine(Graphics& g, const AlmanacDay& day, int y, const char* heading,
                      const std::vector<std::pair<const char*, std::optional<double>>>& items) {
    TextAt(g, kLeft, y, kCyan, heading);
    int col = static_cast<int>(std::string_view(heading).size());
    for (const auto& [label, seconds] : items) {
        TextAt(g, ColX(col), y, kCyan, label);
        col += static_cast<int>(std::string_view(label).size()) + 1;
        TextAt(g, ColX(col), y, kYellow, seconds ? DayTime(day, seconds) : "none");
        col += 7;  // "hh:mm" and two blanks
    }
}

std::optional<double> FirstOf(const std::vector<HorizonCrossing>& c) {
    if (c.empty()) return std::nullopt;
    return c.front().seconds;
}

void DrawTwilight(Graphics& g, const AlmanacDay& day) {
    const Twilight& t = day.twilight;
    const BodyDay& sun = day.bodies[static_cast<int>(Body::Sun)];
    DrawTwilightLine(g, day, kDawnY, "Dawn  ",
                     {{"Astronomical", t.astronomical_dawn}, {"Nautical", t.nautical_dawn},
                      {"Civil", t.civil_dawn}, {"Sunrise", FirstOf(sun.rises)}});
    DrawTwilightLine(g, day, kDuskY, "Dusk  ",
                     {{"Sunset", FirstOf(sun.sets)}, {"Civil", t.civil_dusk}, {"Nautical", t.nautical_dusk},
                      {"Astronomical", t.astronomical_dusk}});
}

void DrawMoonLine(Graphics& g, const AlmanacDay& day) {
    const BodyDay& moon = day.bodies[static_cast<int>(Body::Moon)];
    TextAt(g, kLeft, kMoonY, kCyan, "Moon  ");
    TextOn(g, kYellow, PhaseName(moon.phase_index));
    TextOn(g, kCyan, ", ");
    TextOn(g, kYellow, PercentText(moon.illuminated_fraction.value_or(0)) + "%");
    TextOn(g, kCyan, " illuminated");
}

void DrawCrossing(Graphics& g, const AlmanacDay& day, const HorizonCrossing& c, int time_col, int az_col,
                  int point_col, int y) {
    TextAt(g, ColX(time_col), y, kYellow, DayTime(day, c.seconds));
    RightAt(g, az_col, 5, y, kYellow, FixedText(c.azimuth, 1));
    TextAt(g, ColX(point_col), y, kYellow, SectorName(CompassOctant(c.azimuth)));
}

// The body table; returns the y below its last line.
int DrawBodyTable(Graphics& g, const AlmanacDay& day) {
    const struct {
        int col;
        const char* text;
    } heads[] = {{kNameCol, "Body"},          {kRiseCol, "Rise"},          {kRiseAzCol + 1, "Azim"},
                 {kTransitCol, "Trans"},      {kAltCol + 2, "Alt"},        {kSetCol, "Set"},
                 {kSetAzCol + 1, "Azim"},     {kConstellationCol, "Con"},  {kMagCol + 1, "Mag"},
                 {kIllumCol, "Illum"}};
    for (const auto& h : heads) TextAt(g, ColX(h.col), kColumnsY, kCyan, h.text);

    int y = kFirstRowY;
    for (const BodyDay& b : day.bodies) {
        // A second rising or setting in the day (the sidereal day is shorter
        // than the solar one) takes a second line, as in the report.
        const std::size_t lines = std::max<std::size_t>({1, b.rises.size(), b.sets.size()});
        for (std::size_t i = 0; i < lines; ++i, y += kRowStep) {
            const bool first = i == 0;
            if (first) TextAt(g, ColX(kNameCol), y, kCyan, InfoFor(b.body).name);
            if (first && b.always != Always::No) {
                TextAt(g, ColX(kRiseCol), y, kYellow, b.always == Always::Up ? "always up" : "always down");
            } else if (i < b.rises.size()) {
                DrawCrossing(g, day, b.rises[i], kRiseCol, kRiseAzCol, kRisePointCol, y);
            }
            if (first && b.transit) {
                TextAt(g, ColX(kTransitCol), y, kYellow, DayTime(day, b.transit));
                RightAt(g, kAltCol, 5, y, kYellow, FixedText(b.transit_altitude, 1));
            }
            if (i < b.sets.size()) DrawCrossing(g, day, b.sets[i], kSetCol, kSetAzCol, kSetPointCol, y);
            if (!first) continue;
            if (b.constellation) TextAt(g, ColX(kConstellationCol), y, kYellow, b.constellation->abbreviation);
            if (b.magnitude) RightAt(g, kMagCol, 4, y, kYellow, FixedText(*b.magnitude, 1));
            if (b.illuminated_fraction) TextAt(g, ColX(kIllumCol), y, kYellow, FixedText(*b.illuminated_fraction, 2));
        }
    }
    return y;
}

const char* EventTitle(EventKind kind) {
    switch (kind) {
    case EventKind::NewMoon: return "New Moon";
    case EventKind::FirstQuarter: return "First Quarter";
    case EventKind::FullMoon: return "Full Moon";
    case EventKind::LastQuarter: return "Last Quarter";
    case EventKind::MarchEquinox: return "March Equinox";
    case EventKind::JuneSolstice: return "June Solstice";
    case EventKind::SeptemberEquinox: return "September Equinox";
    case EventKind::DecemberSolstice: return "December Solstice";
    case EventKind::Conjunction: return "Conjunction";
    case EventKind::Opposition: return "Opposition";
    case EventKind::InferiorConjunction: return "Inferior Conjunction";
    case EventKind::SuperiorConjunction: return "Superior Conjunction";
    case EventKind::GreatestElongationEast: return "Greatest Elongation East";
    case EventKind::GreatestElongationWest: return "Greatest Elongation West";
    }
    return "";
}

// One line of the next events.
struct EventLine {
    const char* body;
    std::string what;
    std::optional<double> local_seconds;
};

EventLine LineOf(Body body, const std::optional<AstronomicalEvent>& e) {
    if (!e) return {InfoFor(body).name, "none within a year", std::nullopt};
    std::string what = EventTitle(e->kind);
    if (e->kind == EventKind::GreatestElongationEast || e->kind == EventKind::GreatestElongationWest)
        what += " " + FixedText(e->elongation, 1) + kDegreeSign;
    return {InfoFor(body).name, what, e->local_seconds};
}

// "Total Solar Eclipse", "Penumbral Lunar Eclipse": the kind's name with a capital.
std::string EclipseTitle(const char* kind, const char* of) {
    std::string t = kind;
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t + " " + of + " Eclipse";
}

void DrawNextEvents(Graphics& g, const AlmanacDay& day, int table_end) {
    const double after = static_cast<double>(day.midnight) + kDaySeconds;
    const NextEvents next = FindNextEvents(after, day.place.time_zone);
    // There are at least two of each kind a year: the next ones are always there.
    const NextEclipses eclipses = NextEclipsesAfter(after, day.place.time_zone);
    std::vector<EventLine> lines = {
        LineOf(Body::Moon, next.new_moon),
        LineOf(Body::Moon, next.full_moon),
        LineOf(Body::Sun, next.season),
        {InfoFor(Body::Sun).name, EclipseTitle(SolarEclipseKindName(eclipses.solar.kind), "Solar"),
         eclipses.solar.greatest},
        {InfoFor(Body::Moon).name, EclipseTitle(LunarEclipseKindName(eclipses.lunar.kind), "Lunar"),
         eclipses.lunar.greatest},
    };
    for (int k = 0; k < kPlanetCount; ++k) {
        const Body body = static_cast<Body>(static_cast<int>(Body::Mercury) + k);
        lines.push_back(LineOf(body, next.planets[k]));
    }

    // Below the body table, which a day of many second risings may lengthen.
    const int top = std::max(kEventsY, table_end + 4);
    const int count = static_cast<int>(lines.size());
    const int step = std::clamp((kKeyLineY - 8 - (top + 12)) / count, 8, kRowStep);
    TextAt(g, kLeft, top, kCyan, "Next after the day, within a year:");
    int y = top + 12;
    for (const EventLine& line : lines) {
        TextAt(g, ColX(kNameCol), y, kCyan, line.body);
        TextAt(g, ColX(kEventCol), y, kCyan, line.what);
        if (line.local_seconds) {
            const ObservationInstant t = RoundedLocalTime(*line.local_seconds, 60);
            TextAt(g, ColX(kEventDateCol), y, kYellow, DateText(t.Year, t.Month, t.Day));
            TextAt(g, ColX(kEventTimeCol), y, kYellow, HourMinuteText(*line.local_seconds));
        }
        y += step;
    }
}

// The key line, and its words as tap areas for their keys: "Next Day",
// "Day Before", "Today", "Main Menu".
void DrawKeyLine(Graphics& g) {
    TextAt(g, kMenuLeft, kKeyLineY, kYellow, "N");
    TextOn(g, kCyan, "ext Day, ");
    const int before_x = g.GetX();
    TextOn(g, kCyan, "Day ");
    TextOn(g, kYellow, "B");
    TextOn(g, kCyan, "efore, ");
    const int today_x = g.GetX();
    TextOn(g, kYellow, "T");
    TextOn(g, kCyan, "oday or ");
    const int menu_x = g.GetX();
    TextOn(g, kYellow, "M");
    TextOn(g, kCyan, "ain Menu");
    TapText(g, kMenuLeft, kKeyLineY, 8, 'N', 5);
    TapText(g, before_x, kKeyLineY, 10, 'B', 5);
    TapText(g, today_x, kKeyLineY, 5, 'T', 5);
    TapText(g, menu_x, kKeyLineY, 9, 'M', 5);
}

std::int64_t ClockDay(Platform& platform) {
    const ObservationInstant now = InstantFromClock(platform.Now());
    return DayNumberFromCivil(now.Year, now.Month, now.Day);
}

}  // namespace

std::int64_t FirstAlmanacScreenDay() { return DayNumberFromCivil(-5000, 1, 1); }
std::int64_t LastAlmanacScreenDay() { return DayNumberFromCivil(5000, 12, 31); }

void DrawRiseTransitSet(Graphics& g, std::int64_t day_number, const ObserverSettings& settings) {
    AlmanacPlace place;
    CivilFromDayNumber(day_number, place.year, place.month, place.day);
    place.time_zone = settings.TimeZone;
    place.latitude = settings.Latitude;
    place.longitude = settings.Longitude;
    const AlmanacDay day = ComputeAlmanacDay(place);

    DrawTitle(g, 320, 10);
    TextAt(g, kMenuLeft, kHeadingY, kWhite, "Rise, Transit and Set for the Day");
    DrawPlaceLine(g, day);
    DrawTwilight(g, day);
    DrawMoonLine(g, day);
    const int table_end = DrawBodyTable(g, day);
    DrawNextEvents(g, day, table_end);
    DrawKeyLine(g);
}

void RiseTransitSetScreen(Session& session) {
    if (!session.instant_typed) session.instant = InstantFromClock(session.platform.Now());
    // A typed date is taken as the Julian-day formula takes it (March 32 is
    // April 1), then kept to the years a date may be typed in.
    const ObservationInstant& t = session.instant;
    std::int64_t day = std::clamp(DayNumberFromCivil(t.Year, t.Month, t.Day), FirstAlmanacScreenDay(),
                                  LastAlmanacScreenDay());
    session.SelectionKey = 'R';
    for (;;) {
        DrawRiseTransitSet(session.g, day, session.settings);
        for (;;) {
            const int key = ReadCommandKey(session.platform);
            if (key == 'M') return;
            std::int64_t next = day;
            if (key == 'N') next = std::min(day + 1, LastAlmanacScreenDay());
            else if (key == 'B') next = std::max(day - 1, FirstAlmanacScreenDay());
            else if (key == 'T') next = ClockDay(session.platform);
            else continue;
            day = next;
            break;
        }
    }
}

}  // namespace orbelia
