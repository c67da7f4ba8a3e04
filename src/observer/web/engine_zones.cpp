// The web edition has no system time zone database and no gazetteer (a
// megabyte the page does not need). Its report under Node reads the zones
// by name from the JavaScript engine's own database (Intl, ICU's copy of the
// same tz data): the offset of an instant is the zone's clock then less the
// instant. Places by name are the desktop edition's, and say so.
#include <emscripten/emscripten.h>

#include "observer/gazetteer.hpp"
#include "observer/time_zone.hpp"

namespace orbelia {

namespace {

// Day number 0's 0h UT to 1970 January 1, in seconds.
constexpr std::int64_t kUnixEpochSeconds = std::int64_t{2440588} * 86400;

// Whether the engine knows the zone; 0 when it does not.
EM_JS(int, orbelia_zone_known, (const char* name), {
    try {
        new Intl.DateTimeFormat('en-US', {timeZone: UTF8ToString(name)});
        return 1;
    } catch (e) {
        return 0;
    }
});

// The zone's offset east of Greenwich at a Unix time (whole seconds): its
// calendar date and clock then, as the engine gives them (the proleptic
// Gregorian calendar, as the engine's own dates), less the instant. The
// formatters are kept per zone.
EM_JS(int, orbelia_zone_seconds_east, (const char* name, double unix_seconds), {
    const zone = UTF8ToString(name);
    const cache = globalThis.orbeliaZoneFormats || (globalThis.orbeliaZoneFormats = new Map());
    let f = cache.get(zone);
    if (!f) {
        f = new Intl.DateTimeFormat('en-US', {timeZone: zone, hourCycle: 'h23', era: 'short', year: 'numeric',
                                              month: 'numeric', day: 'numeric', hour: 'numeric',
                                              minute: 'numeric', second: 'numeric'});
        cache.set(zone, f);
    }
    const p = {};
    for (const x of f.formatToParts(new Date(unix_seconds * 1000))) p[x.type] = x.value;
    let y = Number(p.year);
    if (p.era === 'BC' || p.era === 'B') y = 1 - y;
    const local = new Date(0);
    local.setUTCFullYear(y, Number(p.month) - 1, Number(p.day));
    local.setUTCHours(Number(p.hour), Number(p.minute), Number(p.second), 0);
    return Math.round(local.getTime() / 1000 - unix_seconds);
});

// The zone's short name at a Unix time ("EDT"), written into out (room for
// size bytes); empty where the engine has only "GMT+5:30".
EM_JS(void, orbelia_zone_abbreviation, (const char* name, double unix_seconds, char* out, int size), {
    const zone = UTF8ToString(name);
    const cache = globalThis.orbeliaZoneNames || (globalThis.orbeliaZoneNames = new Map());
    let f = cache.get(zone);
    if (!f) {
        f = new Intl.DateTimeFormat('en-US', {timeZone: zone, timeZoneName: 'short'});
        cache.set(zone, f);
    }
    let text = '';
    for (const x of f.formatToParts(new Date(unix_seconds * 1000)))
        if (x.type === 'timeZoneName') text = x.value;
    if (text.startsWith('GMT') || text.startsWith('UTC')) text = '';
    stringToUTF8(text, out, size);
});

// The engine's own zone (TZ under Node), or an empty text.
EM_JS(void, orbelia_computer_zone, (char* out, int size), {
    let zone = '';
    try {
        zone = Intl.DateTimeFormat().resolvedOptions().timeZone || '';
    } catch (e) {
    }
    stringToUTF8(zone, out, size);
});

}  // namespace

struct NamedZone::Impl {
    std::string name;

    int SecondsEast(std::int64_t ut) const {
        return orbelia_zone_seconds_east(name.c_str(), static_cast<double>(ut - kUnixEpochSeconds));
    }
    ZoneOffset At(std::int64_t ut) const {
        ZoneOffset o;
        o.seconds_east = SecondsEast(ut);
        char abbreviation[32];
        orbelia_zone_abbreviation(name.c_str(), static_cast<double>(ut - kUnixEpochSeconds), abbreviation,
                                  sizeof abbreviation);
        o.abbreviation = abbreviation;
        return o;
    }
};

std::optional<NamedZone> NamedZone::Open(const std::string& name, std::string& error) {
    if (!orbelia_zone_known(name.c_str())) {
        error = "is not a zone of the time zone database (such as America/New_York, Asia/Kolkata, Europe/London)";
        return std::nullopt;
    }
    auto impl = std::make_shared<Impl>();
    impl->name = name;
    return NamedZone(std::move(impl));
}

std::optional<NamedZone> NamedZone::Computer(std::string& error) {
    char zone[128];
    orbelia_computer_zone(zone, sizeof zone);
    if (zone[0] != '\0') {
        if (auto z = Open(zone, error)) return z;
    }
    error = "the JavaScript engine names no zone";
    return std::nullopt;
}

const std::string& NamedZone::Name() const { return impl_->name; }

ZoneOffset NamedZone::OffsetAt(std::int64_t ut) const { return impl_->At(ut); }

LocalResolution NamedZone::Resolve(std::int64_t local) const {
    // The offsets a day either side: the clock changes at most once between.
    const int before = impl_->SecondsEast(local - 86400), after = impl_->SecondsEast(local + 86400);
    const std::int64_t ut_before = local - before, ut_after = local - after;
    const bool fits_before = impl_->SecondsEast(ut_before) == before;
    const bool fits_after = impl_->SecondsEast(ut_after) == after;
    LocalResolution r;
    if (fits_before && fits_after && before != after) {
        r.kind = LocalResolution::Repeated;
        r.ut = ut_before;
        r.offset = impl_->At(ut_before);
        r.other = impl_->At(ut_after);
    } else if (!fits_before && !fits_after) {
        r.kind = LocalResolution::Skipped;
        r.ut = ut_before;
        r.offset = impl_->At(ut_before);
        r.other = impl_->At(ut_before - 86400);
    } else {
        r.ut = fits_before ? ut_before : ut_after;
        r.offset = impl_->At(r.ut);
        return r;
    }
    // The instant of the change: the last second of the earlier offset, by halving.
    std::int64_t lo = local - 86400 - before, hi = local + 86400 - after;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (impl_->SecondsEast(mid) == before ? lo : hi) = mid;
    }
    r.change_ut = hi;
    return r;
}

std::vector<ClockChange> NamedZone::Changes(std::int64_t from, std::int64_t to, std::size_t limit) const {
    // Weekly steps (no zone changes its clock twice in a week), each change
    // then found to the second by halving.
    std::vector<ClockChange> out;
    constexpr std::int64_t kStep = 7 * 86400;
    std::int64_t t = from;
    int east = impl_->SecondsEast(t);
    while (t < to && out.size() < limit) {
        const std::int64_t next = std::min(to, t + kStep);
        const int next_east = impl_->SecondsEast(next);
        if (next_east != east) {
            std::int64_t lo = t, hi = next;
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (impl_->SecondsEast(mid) == east ? lo : hi) = mid;
            }
            out.push_back({hi, impl_->At(lo), impl_->At(hi)});
        }
        t = next;
        east = next_east;
    }
    return out;
}

PlaceLookup FindPlace(const std::string&) {
    PlaceLookup out;
    out.error = "cannot be looked up here: places by name are for the desktop edition (give --lat and --lon)";
    return out;
}

std::vector<Place> ListPlaces(const std::string&, std::size_t, std::string& error) {
    error = "cannot be looked up here: places by name are for the desktop edition";
    return {};
}

}  // namespace orbelia
