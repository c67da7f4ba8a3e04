// Typing the instant and the observer's place by hand. The values last in
// memory until the settings-file screen reloads the file.
#include "screens/manual_input.hpp"

#include <cmath>
#include <string>

#include "chart/title.hpp"
#include "screens/field_entry.hpp"
#include "screens/observer_fields.hpp"
#include "screens/screen_text.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/format.hpp"

namespace orbelia {

namespace {

constexpr int kLeft = 220;

// The two-digit pairs after the point of a packed value such as 1994.0315:
// a small bias first, so that 0.15 (held as 0.1499999...) reads as 15.
void SplitPairs(double whole_and_pairs, int& first, int& second) {
    const double v = std::fabs(whole_and_pairs) + 0.00001;
    first = static_cast<int>(100.0 * (v - Int(v)));
    second = static_cast<int>(RoundHalfEven(100.0 * (100.0 * v - Int(100.0 * v))));
}

std::string Num(int n) { return std::to_string(n); }
std::string Pad2(int n) { return ZeroPadStr(n, 2, 0); }

}  // namespace

TypedDate DecodeTypedDate(double v) {
    TypedDate d;
    d.year = static_cast<int>(Int(v));
    SplitPairs(v, d.month, d.day);
    return d;
}

TypedTime DecodeTypedTime(double v) {
    TypedTime t;
    t.hour = static_cast<int>(Int(v + 0.00001));
    SplitPairs(v, t.minute, t.second);
    return t;
}

void ManualInputScreen(Session& session) {
    Graphics& g = session.g;
    ObservationInstant& instant = session.instant;

    DrawTitle(g, 320, 10);
    TextAt(g, kLeft, 75, kWhite, "Orbelia Variable Input");
    TextAt(g, kLeft, 90, kWhite, "Parenthesis = Current Value");

    // Date: the clock's date unless one is typed.
    const ClockReading today = session.platform.Now();
    instant.Year = today.year;
    instant.Month = today.month;
    instant.Day = today.day;
    TextAt(g, kLeft, 140, kCyan,
           "Date [YYYY.MMDD] (" + Num(instant.Year) + "." + Pad2(instant.Month) +
               Pad2(instant.Day) + ")? ");
    const double typed_date = FieldEntry(session, 0.0, 5000, -5000);
    if (!session.EntryText.empty()) {
        const TypedDate d = DecodeTypedDate(typed_date);
        instant.Year = d.year;
        instant.Month = d.month;
        instant.Day = d.day;
    }
    TextAt(g, kLeft, 155, kYellow,
           Num(instant.Month) + "/" + Num(instant.Day) + "/" + Num(instant.Year));

    // Time of day: the clock's (hundredths dropped) unless one is typed.
    const ClockReading now = session.platform.Now();
    instant.Hour = now.hour;
    instant.Minute = now.minute;
    instant.Second = now.second;
    TextAt(g, kLeft, 190, kCyan,
           "Time 24h:[HH.MMSS] (" + Num(instant.Hour) + "." + Pad2(instant.Minute) +
               Pad2(instant.Second) + ")? ");
    const double typed_time = FieldEntry(session, 0.0, 24, 0);
    if (!session.EntryText.empty()) {
        const TypedTime t = DecodeTypedTime(typed_time);
        instant.Hour = t.hour;
        instant.Minute = t.minute;
        instant.Second = t.second;
    }
    TextAt(g, kLeft, 205, kYellow,
           Num(instant.Hour) + "h " + Num(instant.Minute) + "m " + Num(instant.Second) + "s");

    EnterObserverFields(session, 240);
    session.platform.Pause(1000);
}

}  // namespace orbelia
