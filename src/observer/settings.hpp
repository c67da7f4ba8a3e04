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

// The largest value each field takes, either sign, as the screens take them
// (the opening screen is 0 or 1, Plot or Menu; the time zone's range and
// quarter hours are timeangle/zone.hpp's).
inline constexpr int kLatitudeLimit = 90;
inline constexpr int kLongitudeLimit = 180;
inline constexpr int kAtlasEpochLimit = 5000;

// Why these settings are not ones the screens could have taken (a zone that
// is not -14 to 12 in quarter hours, a latitude, longitude or epoch beyond
// its limit), as the end of a sentence ("has a latitude outside -90 to 90");
// empty when they are. The opening screen is not judged: any value but 1
// opens on a plot.
std::string SettingsRangeProblem(const ObserverSettings& s);

// The record's bytes, and the settings decoded from them: false when the
// record is damaged, a value not finite or out of its field's type
// (DecodeSettingsFields), or out of the range the screens accept
// (DecodeSettings, what the programs load).
std::array<std::uint8_t, kSettingsRecordSize> EncodeSettings(const ObserverSettings& s);
bool DecodeSettingsFields(const std::uint8_t* bytes, std::size_t size, ObserverSettings& out);
bool DecodeSettings(const std::uint8_t* bytes, std::size_t size, ObserverSettings& out);

enum class SettingsFileState {
    Read,        // a whole record
    Missing,     // no file: the defaults, as on a first start
    NotAFile,    // a named pipe, a device, a directory: not read at all
    Damaged,     // short, or a value out of range, NaN or infinite
    Unreadable,  // open or read failed
};
struct LoadedSettings {
    ObserverSettings settings;  // the defaults unless Read
    SettingsFileState state = SettingsFileState::Missing;
};
// Never blocks and never fails: only a regular file is read (opened without
// blocking and checked with fstat), and anything but a whole, in-range
// record gives the defaults.
LoadedSettings ReadSettingsFile(const std::string& path, const ObserverSettings& defaults = ObserverSettings{});
ObserverSettings LoadSettings(const std::string& path);
// The same with defaults of the caller's (the window's first start takes the
// computer's own time zone).
ObserverSettings LoadSettings(const std::string& path, const ObserverSettings& defaults);
// One line for a user telling why the defaults are used, or "" when the
// file was read or is not there.
std::string SettingsFileProblem(const std::string& path, SettingsFileState state);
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
