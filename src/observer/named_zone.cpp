// The zones of the system's time zone database, through Howard Hinnant's
// date library (Debian's libhowardhinnant-date-dev) reading the compiled
// zone files of tzdata. The library takes the changes the files list (to
// 2037); after the last of them a file's closing rule (a POSIX TZ text such
// as EST5EDT,M3.2.0,M11.1.0) holds for ever, and the library's Posix zone
// applies it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

// Built as C++17 (see CMakeLists.txt): ptz.h names hh_mm_ss in a function
// that uses both date's namespace and std::chrono's, ambiguous in C++20.
#include <date/ptz.h>
#include <date/tz.h>

#include "observer/time_zone.hpp"

namespace orbelia {

namespace {

// Day number (Julian Day Number) of 1970 January 1, where the system clock counts from.
constexpr std::int64_t kUnixEpochDay = 2440588;
constexpr std::int64_t kUnixEpochSeconds = kUnixEpochDay * 86400;

date::sys_seconds SysFrom(std::int64_t ut) { return date::sys_seconds{std::chrono::seconds{ut - kUnixEpochSeconds}}; }
std::int64_t UtFrom(date::sys_seconds s) { return s.time_since_epoch().count() + kUnixEpochSeconds; }
date::local_seconds LocalFrom(std::int64_t local) {
    return date::local_seconds{std::chrono::seconds{local - kUnixEpochSeconds}};
}

ZoneOffset OffsetOf(const date::sys_info& i) {
    return ZoneOffset{static_cast<int>(i.offset.count()), i.abbrev};
}

// The closing rule of a compiled zone file (version 2 and later): the text
// between the last two newlines.
std::string ClosingRule(const std::string& name) {
    const char* dir = std::getenv("TZDIR");
    const std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 6 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2') return {};
    if (bytes.back() != '\n') return {};
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) return {};
    return bytes.substr(start + 1, bytes.size() - start - 2);
}

// Where the zone name of a path under a zoneinfo folder begins.
std::string ZoneNameOfPath(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    return at == std::string::npos ? std::string{} : path.substr(at + marker.size());
}

}  // namespace

struct NamedZone::Impl {
    std::string name;
    const date::time_zone* zone = nullptr;
    // The closing rule and the instant from which it holds.
    std::optional<Posix::time_zone> tail;
    date::sys_seconds tail_from{};

    date::sys_info Info(date::sys_seconds t) const {
        if (tail && t >= tail_from) return tail->get_info(t);
        return zone->get_info(t);
    }
    date::local_info LocalInfo(date::local_seconds t) const {
        // The closing rule from a day after its first instant on, so that a
        // local time near that instant still sees the last listed change.
        if (tail && t > date::local_seconds{tail_from.time_since_epoch()} + std::chrono::hours{48})
            return tail->get_info(t);
        return zone->get_info(t);
    }
};

std::optional<NamedZone> NamedZone::Open(const std::string& name, std::string& error) {
    auto impl = std::make_shared<Impl>();
    try {
        impl->zone = date::locate_zone(name);
    } catch (const std::exception&) {
        error = "is not a zone of the time zone database (such as America/New_York, Asia/Kolkata, Europe/London)";
        return std::nullopt;
    }
    impl->name = name;
    // The last change the file lists: the library's last period runs to the end of its time.
    const date::sys_info last = impl->zone->get_info(date::sys_days{date::year{32000} / 1 / 1});
    const std::string rule = ClosingRule(std::string(impl->zone->name()));
    if (!rule.empty()) {
        try {
            impl->tail.emplace(rule);
            impl->tail_from = last.begin;
        } catch (const std::exception&) {
            impl->tail.reset();
        }
    }
    return NamedZone(std::move(impl));
}

std::optional<NamedZone> NamedZone::Computer(std::string& error) {
    const char* tz = std::getenv("TZ");
    if (tz && *tz) {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        if (!name.empty() && name[0] == '/') name = ZoneNameOfPath(name);
        std::string why;
        if (auto z = Open(name, why)) return z;
        error = "TZ=" + std::string(tz) + " names no zone of the time zone database";
        return std::nullopt;
    }
    try {
        const date::time_zone* z = date::current_zone();
        std::string why;
        if (auto opened = Open(std::string(z->name()), why)) return opened;
    } catch (const std::exception&) {
    }
    error = "/etc/localtime names no zone of the time zone database";
    return std::nullopt;
}

const std::string& NamedZone::Name() const { return impl_->name; }

ZoneOffset NamedZone::OffsetAt(std::int64_t ut) const { return OffsetOf(impl_->Info(SysFrom(ut))); }

LocalResolution NamedZone::Resolve(std::int64_t local) const {
    const date::local_info li = impl_->LocalInfo(LocalFrom(local));
    LocalResolution r;
    switch (li.result) {
    case date::local_info::unique:
        r.kind = LocalResolution::Unique;
        r.offset = OffsetOf(li.first);
        r.ut = local - r.offset.seconds_east;
        break;
    case date::local_info::nonexistent:
        // The same time of the offset before: the clock reads that much later.
        r.kind = LocalResolution::Skipped;
        r.ut = local - li.first.offset.count();
        r.offset = OffsetOf(li.second);
        r.other = OffsetOf(li.first);
        r.change_ut = UtFrom(li.second.begin);
        break;
    case date::local_info::ambiguous:
        r.kind = LocalResolution::Repeated;
        r.offset = OffsetOf(li.first);
        r.other = OffsetOf(li.second);
        r.ut = local - r.offset.seconds_east;
        r.change_ut = UtFrom(li.second.begin);
        break;
    }
    return r;
}

std::vector<ClockChange> NamedZone::Changes(std::int64_t from, std::int64_t to, std::size_t limit) const {
    std::vector<ClockChange> out;
    date::sys_seconds t = SysFrom(from);
    const date::sys_seconds end = SysFrom(to);
    while (out.size() < limit) {
        const date::sys_info i = impl_->Info(t);
        if (i.end > end || i.end <= t) break;
        const date::sys_info next = impl_->Info(i.end);
        // A change of name alone (or of the daylight flag) moves no clock.
        if (next.offset != i.offset) out.push_back({UtFrom(i.end), OffsetOf(i), OffsetOf(next)});
        t = i.end;
    }
    return out;
}

}  // namespace orbelia
