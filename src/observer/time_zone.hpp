// Time zones as people have them: the program's own hours (added to local
// time to give Universal Time, 5 for New York's winter), the world's notation
// (UTC-05:00, east positive), and the zones of the system's time zone
// database by name (America/New_York), whose offset follows the date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "timeangle/zone.hpp"

namespace orbelia {

// The zone an argument names: a fixed offset in the program's hours (a whole
// number of quarter hours from -14 to 12), or a name of the database.
struct ZoneArgument {
    bool named = false;
    double hours = 0;   // when !named
    std::string name;   // when named
};

// The argument read, or nullopt with `error` saying why (one line, without
// the argument itself): "5", "-5.5", "UTC+05:30", "UTC-4", "+05:30", "Z",
// "America/New_York". A bare number is the program's hours; a sign with a
// colon, or UTC/GMT before it, is the world's notation.
std::optional<ZoneArgument> ParseZoneArgument(const std::string& text, std::string& error);


// "+05:30", "-04:00", "+00:00"; with seconds when there are any ("-04:56:02",
// New York's local mean time before 1883).
std::string OffsetText(int seconds_east);
// The program's hours of an offset east of Greenwich.
inline double ZoneHoursOf(int seconds_east) { return -seconds_east / 3600.0; }

// Instants here are seconds from 0h UT of day number 0 (the scale of
// LocalSeconds, in Universal Time); local times the same from local 0h.
struct ZoneOffset {
    int seconds_east = 0;
    std::string abbreviation;  // "EDT", "IST", "LMT", "+0545"
};

// "-04:00 EDT"; the offset alone where the zone's abbreviation is only the
// offset again ("+05:45" for "+0545").
std::string OffsetWithName(const ZoneOffset& offset);

// A local time of day read in a zone: it names one instant, none (the clock
// skipped it: taken as the same time of the offset before, an hour later on
// the clock in spring) or two (the clock showed it twice: taken as the first).
struct LocalResolution {
    enum Kind { Unique, Skipped, Repeated } kind = Unique;
    std::int64_t ut = 0;         // the instant taken
    ZoneOffset offset;           // the offset in force then
    ZoneOffset other;            // Skipped, Repeated: the offset on the other side of the change
    std::int64_t change_ut = 0;  // Skipped, Repeated: the instant of the change
};

struct ClockChange {
    std::int64_t ut = 0;
    ZoneOffset before, after;
};

class NamedZone {
public:
    // The zone of the system's database by its name (or an alias such as
    // Asia/Calcutta), or nullopt with `error` saying why.
    static std::optional<NamedZone> Open(const std::string& name, std::string& error);
    // The computer's own zone: TZ when it names a zone, else /etc/localtime;
    // nullopt (with `error`) when neither gives one.
    static std::optional<NamedZone> Computer(std::string& error);

    const std::string& Name() const;
    ZoneOffset OffsetAt(std::int64_t ut) const;
    LocalResolution Resolve(std::int64_t local) const;
    // The changes of offset at from < ut <= to, at most `limit` of them.
    std::vector<ClockChange> Changes(std::int64_t from, std::int64_t to, std::size_t limit) const;

    struct Impl;

private:
    explicit NamedZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

// The one-line note for a local time that is not Unique, e.g. "2026-03-08
// 02:30 did not happen in America/New_York (the clock went from 02:00 to
// 03:00): taken as 03:30 -04:00 EDT".
std::string ResolutionNote(const NamedZone& zone, std::int64_t local, const LocalResolution& r);

}  // namespace orbelia
