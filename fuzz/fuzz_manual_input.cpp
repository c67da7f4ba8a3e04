// Typed manual input on through a whole plot: arbitrary keys into the
// manual-input screen's six fields (date, time, zone, latitude, longitude,
// epoch, with their error prompts), then the plot of what was typed.
// Whatever the keys, the fields end within their ranges, the plot's time
// values are finite and the local sidereal time is an hour of the day.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/manual_input.hpp"
#include "screens/plot.hpp"
#include "screens/session.hpp"

using namespace orbelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string keys(reinterpret_cast<const char*>(data), size);
    Graphics g;
    SetProgramPalette(g);
    ScriptedPlatform platform;
    platform.AddKeys(keys);
    // Enough Enters that every field ends, whatever the keys left open
    // (an error prompt takes one key, an empty entry keeps the value).
    platform.AddKeys(std::string(16, '\r'));
    Session session(g, platform);
    session.SelectionKey = 'I';
    try {
        ManualInputScreen(session);
    } catch (const ScriptExhausted&) {
        return 0;  // keys that kept a field in its error prompt to the end
    }
    const ObserverSettings& s = session.settings;
    if (s.TimeZone < -14 || s.TimeZone > 12) __builtin_trap();
    if (!(std::fabs(s.Latitude) <= 90) || !(std::fabs(s.Longitude) <= 180)) __builtin_trap();
    if (s.AtlasEpoch < -5000 || s.AtlasEpoch > 5000) __builtin_trap();
    PlotSessionInstant(session);
    const TimeValues& t = session.time;
    if (!std::isfinite(t.JulianDate) || !std::isfinite(t.CenturiesSince1900)) __builtin_trap();
    if (!(t.LocalSiderealTime >= 0 && t.LocalSiderealTime < 24)) __builtin_trap();
    return 0;
}
