// The settings file's record from arbitrary bytes: a record that decodes
// holds values that fit their fields, and encoding it gives it back; one
// the page would take from a disc is one the screens could have written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "observer/settings.hpp"
#include "screens/observer_fields.hpp"

using namespace orbelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ObserverSettings s;
    const bool taken = SettingsRecordProblem(data, size).empty();
    if (!DecodeSettings(data, size, s)) {
        if (taken) __builtin_trap();
        return 0;
    }
    if (taken && (size != static_cast<std::size_t>(kSettingsRecordSize) || s.TimeZone < -12 || s.TimeZone > 12 ||
                  !(s.Latitude >= -90 && s.Latitude <= 90) || !(s.Longitude >= -180 && s.Longitude <= 180) ||
                  s.AtlasEpoch < -5000 || s.AtlasEpoch > 5000 || (s.OpeningScreen != 0 && s.OpeningScreen != 1)))
        __builtin_trap();
    if (size < static_cast<std::size_t>(kSettingsRecordSize)) __builtin_trap();
    if (!std::isfinite(s.Latitude) || !std::isfinite(s.Longitude)) __builtin_trap();
    // The zone as written (a negative zero read as zero), where its whole
    // part fits -128..127.
    if (!(s.TimeZone > -129 && s.TimeZone < 128) || (s.TimeZone == 0 && std::signbit(s.TimeZone)) ||
        s.AtlasEpoch < -32768 || s.AtlasEpoch > 32767 ||
        s.OpeningScreen < 0 || s.OpeningScreen > 255)
        __builtin_trap();
    const auto bytes = EncodeSettings(s);
    ObserverSettings again;
    if (!DecodeSettings(bytes.data(), bytes.size(), again)) __builtin_trap();
    if (again.TimeZone != s.TimeZone || again.AtlasEpoch != s.AtlasEpoch ||
        again.OpeningScreen != s.OpeningScreen ||
        std::memcmp(&again.Latitude, &s.Latitude, sizeof(double)) != 0 ||
        std::memcmp(&again.Longitude, &s.Longitude, sizeof(double)) != 0)
        __builtin_trap();
    return 0;
}
