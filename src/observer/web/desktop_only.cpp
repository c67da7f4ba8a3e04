// The web edition's report has neither the system's time zone database nor
// the gazetteer (a megabyte the page does not need): zone names and places
// are the desktop edition's, and say so.
#include "observer/gazetteer.hpp"
#include "observer/time_zone.hpp"

namespace orbelia {

struct NamedZone::Impl {
    std::string name;
};

std::optional<NamedZone> NamedZone::Open(const std::string&, std::string& error) {
    error = "is a zone name: zone names are for the desktop edition; here give hours (5, -5.5) or UTC+05:30";
    return std::nullopt;
}

std::optional<NamedZone> NamedZone::Computer(std::string& error) {
    error = "the computer's zone is for the desktop edition";
    return std::nullopt;
}

const std::string& NamedZone::Name() const { return impl_->name; }
ZoneOffset NamedZone::OffsetAt(std::int64_t) const { return {}; }
LocalResolution NamedZone::Resolve(std::int64_t local) const {
    LocalResolution r;
    r.ut = local;
    return r;
}
std::vector<ClockChange> NamedZone::Changes(std::int64_t, std::int64_t, std::size_t) const { return {}; }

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
