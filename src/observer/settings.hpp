// The observer settings and their file, ORBELIA.DAT: one 40-byte record of
// five little-endian IEEE 754 doubles (time zone, latitude, longitude, atlas
// epoch, opening screen), no header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace orbelia {

inline constexpr const char* kSettingsFileName = "ORBELIA.DAT";
inline constexpr int kSettingsRecordSize = 40;

struct ObserverSettings {
    double TimeZone = 0.0;    // hours added to local time to give UT (timeangle/zone.hpp)
    double Latitude = 0.0;    // decimal degrees, north positive
    double Longitude = 0.0;   // decimal degrees, west positive
    int AtlasEpoch = 2000;    // year of the atlas equinox
    int OpeningScreen = 1;    // 1: main menu; anything else: straight to a plot
};

// The record's bytes, and the settings decoded from them (false when the
// record is damaged: a value that does not fit its field, NaN or infinity).
std::array<std::uint8_t, kSettingsRecordSize> EncodeSettings(const ObserverSettings& s);
bool DecodeSettings(const std::uint8_t* bytes, std::size_t size, ObserverSettings& out);

// Never fails: a missing, short, unreadable or damaged file gives the defaults.
ObserverSettings LoadSettings(const std::string& path);
// The same with defaults of the caller's (the window's first start takes the
// computer's own time zone).
ObserverSettings LoadSettings(const std::string& path, const ObserverSettings& defaults);
// Writes a temporary file beside it and renames it over the old one; on any
// failure the old file stays as it was and false is returned.
bool SaveSettings(const ObserverSettings& s, const std::string& path);
// The same, and then persist() makes the new file last where the platform
// keeps files itself. When it fails the old file's bytes are put back (the
// new file removed when there was none) and false is returned.
bool SaveSettings(const ObserverSettings& s, const std::string& path, const std::function<bool()>& persist);
// The temporary SaveSettings writes first: path + ".tmp-" + the process id.
std::string SettingsTempPath(const std::string& path);

// The first SelectionKey for these settings: 'M' when OpeningScreen is 1, else 'P'.
char OpeningSelectionKey(const ObserverSettings& s);

}  // namespace orbelia
