// The gazetteer's committed table (gazetteer_table.cpp, written by
// tools/gazetteer/gen_gazetteer.py): places most populous first.
#pragma once

#include <cstdint>

namespace orbelia {

struct GazetteerRow {
    std::uint32_t name;        // offsets into kGazetteerText
    std::uint32_t keys;        // the name folded (lower case, plain letters) and
                               // GeoNames' ASCII spelling when it differs
    std::uint32_t alternates;  // the great cities' names in other languages, folded
    std::int32_t latitude;     // 1e-5 degrees, north positive
    std::int32_t longitude;    // 1e-5 degrees, east positive (as GeoNames gives it)
    std::uint32_t population;
    std::uint16_t zone;        // index into kGazetteerZones
    std::uint8_t country;      // index into kGazetteerCountries
    std::uint8_t capital;      // 1 for a country's capital
};

struct GazetteerCountry {
    const char* code;   // ISO 3166 alpha-2
    const char* name;   // as shown
    const char* names;  // the folded names it is known by, each ending in a NUL, then an empty one
};

struct GazetteerFold {
    std::uint32_t code_point;
    const char* plain;
};

extern const char kGazetteerText[];
extern const GazetteerRow kGazetteerRows[];
extern const int kGazetteerRowCount;
extern const char* const kGazetteerZones[];
extern const int kGazetteerZoneCount;
extern const GazetteerCountry kGazetteerCountries[];
extern const int kGazetteerCountryCount;
extern const GazetteerFold kGazetteerFolds[];
extern const int kGazetteerFoldCount;

}  // namespace orbelia
