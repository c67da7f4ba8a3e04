#include "screens/observer_fields.hpp"

#include <string>

#include "screens/field_entry.hpp"
#include "observer/settings.hpp"
#include "screens/screen_text.hpp"
#include "platform/graphics.hpp"
#include "screens/session.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/format.hpp"
#include "timeangle/zone.hpp"
#include "chart/format_angle.hpp"

namespace orbelia {

namespace {

constexpr int kLeft = 220;
constexpr int kEchoDrop = 15;   // the value taken is echoed one line below its prompt

// A whole-number field (the epoch): the typed value truncated toward zero.
int EnterWholeField(Session& session, int y, const std::string& label, int value,
                    int maximum, int minimum) {
    TextAt(session.g, kLeft, y, kCyan, label + "(" + std::to_string(value) + ")? ");
    const double typed = FieldEntry(session, value, maximum, minimum);
    const int taken = static_cast<int>(Int(typed));
    TextAt(session.g, kLeft, y + kEchoDrop, kYellow, std::to_string(taken));
    return taken;
}

// The time zone: hours, -14 to 12 in quarter hours (timeangle/zone.hpp),
// taken as typed; anything else gets the Error prompt.
double EnterZoneField(Session& session, int y, double value) {
    TextAt(session.g, kLeft, y, kCyan, "Time Zone 5=Est 4=Edst (" + ZoneText(value) + ")? ");
    const double typed = FieldEntry(session, value, static_cast<int>(kZoneMostWest),
                                    static_cast<int>(kZoneMostEast), IsQuarterHourZone);
    // An empty entry keeps the value as it was; a typed -0 is the zone 0.
    const double taken = typed + 0.0;
    TextAt(session.g, kLeft, y + kEchoDrop, kYellow, ZoneText(taken));
    return taken;
}

}  // namespace

double EnterSexagesimalField(Session& session, int y, const char* label, double value,
                             int maximum, int minimum, char echo_mode) {
    const double packed = DecimalToDms(value);
    TextAt(session.g, kLeft, y, kCyan, std::string(label) + "(" + FixedText(packed, 4) + ")? ");
    const double typed = FieldEntry(session, packed, maximum, minimum);
    // An empty entry keeps the stored value itself: going through DD.MMSS
    // and back would round it to whole seconds.
    const double taken = session.EntryText.empty() ? value : DmsToDecimal(typed);
    FormatAngle(session.g, taken, kLeft, y + kEchoDrop, echo_mode, kYellow);
    return taken;
}

void EnterObserverFields(Session& session, int first_y) {
    ObserverSettings& s = session.settings;
    s.TimeZone = EnterZoneField(session, first_y, s.TimeZone);
    s.Latitude = EnterSexagesimalField(session, first_y + 50, "Latitude [DD.MMSS] ", s.Latitude,
                                       kLatitudeLimit, -kLatitudeLimit, 'L');
    s.Longitude = EnterSexagesimalField(session, first_y + 100, "Longitude [DD.MMSS] ",
                                        s.Longitude, kLongitudeLimit, -kLongitudeLimit, 'L');
    s.AtlasEpoch = EnterWholeField(session, first_y + 150, "Atlas Epoch ", s.AtlasEpoch, kAtlasEpochLimit,
                                   -kAtlasEpochLimit);
}

std::string SettingsRecordProblem(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size != static_cast<std::size_t>(kSettingsRecordSize)) {
        return "is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", not one " +
               std::to_string(kSettingsRecordSize) + "-byte settings record";
    }
    ObserverSettings s;
    if (!DecodeSettingsFields(bytes, size, s)) return "holds a value that is not a number or does not fit its field";
    const std::string range = SettingsRangeProblem(s);
    if (!range.empty()) return range;
    if (s.OpeningScreen != 0 && s.OpeningScreen != 1) return "has an opening screen other than Plot (0) or Menu (1)";
    return "";
}

}  // namespace orbelia
