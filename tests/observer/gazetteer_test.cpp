// Places by name: matches whatever the case and the accents, a country after
// the comma, the most populous of an ambiguous name (said so), the nearest
// spellings of an unknown one; and the list of matches.
#include <gtest/gtest.h>

#include <algorithm>

#include "observer/gazetteer.hpp"

namespace orbelia {
namespace {

TEST(Gazetteer, FindsPlacesByName) {
    struct Case {
        const char* text;
        const char* name;
        const char* country;
        const char* zone;
        double latitude, longitude;  // GeoNames', longitude west positive
    } cases[] = {
        {"New York", "New York City", "US", "America/New_York", 40.71427, 74.00597},
        {"new york city", "New York City", "US", "America/New_York", 40.71427, 74.00597},
        {"Paris, FR", "Paris", "FR", "Europe/Paris", 48.85341, -2.3488},
        {"paris, france", "Paris", "FR", "Europe/Paris", 48.85341, -2.3488},
        {"Paris, US", "Paris", "US", "America/Chicago", 33.66094, 95.55551},
        {"Paris,United States", "Paris", "US", "America/Chicago", 33.66094, 95.55551},
        {"Kolkata", "Kolkata", "IN", "Asia/Kolkata", 22.56263, -88.36304},
        {"KOLKATA", "Kolkata", "IN", "Asia/Kolkata", 22.56263, -88.36304},
        {"Delhi", "Delhi", "IN", "Asia/Kolkata", 28.65381, -77.22897},
        {"Rome, IT", "Rome", "IT", "Europe/Rome", 41.89474, -12.4839},
        {"London", "London", "GB", "Europe/London", 51.50853, 0.12574},
        {"London, Canada", "London", "CA", "America/Toronto", 42.98339, 81.23304},
        {"London, UK", "London", "GB", "Europe/London", 51.50853, 0.12574},
        // Accents and case ignored either way.
        {"São Paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.5475, 46.63611},
        {"sao paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.5475, 46.63611},
        {"ZURICH", "Zürich", "CH", "Europe/Zurich", 47.36667, -8.55},
        {"Reykjavik", "Reykjavík", "IS", "Atlantic/Reykjavik", 64.13548, 21.89541},
        {"Muenchen", "München", "DE", "Europe/Berlin", 48.13743, -11.57549},
        {"Munchen", "München", "DE", "Europe/Berlin", 48.13743, -11.57549},
        // A great city by its name in another language.
        {"Munich", "München", "DE", "Europe/Berlin", 48.13743, -11.57549},
        {"Bombay", "Mumbai", "IN", "Asia/Kolkata", 19.07283, -72.88261},
        // A name with a comma of its own, and a name's beginning.
        {"Washington, D. C.", "Washington, D. C.", "US", "America/New_York", 38.89511, 77.03637},
        {"Washington, US", "Washington, D. C.", "US", "America/New_York", 38.89511, 77.03637},
        // Capitals of under 15 000 people.
        {"Vatican City", "Vatican City", "VA", "Europe/Vatican", 41.90236, -12.45332},
        {"Vaduz", "Vaduz", "LI", "Europe/Vaduz", 47.14151, -9.52154},
    };
    for (const Case& c : cases) {
        const PlaceLookup r = FindPlace(c.text);
        ASSERT_TRUE(r.place.has_value()) << c.text << ": " << r.error;
        EXPECT_EQ(r.place->name, c.name) << c.text;
        EXPECT_EQ(r.place->country_code, c.country) << c.text;
        EXPECT_EQ(r.place->zone, c.zone) << c.text;
        EXPECT_NEAR(r.place->latitude, c.latitude, 1e-9) << c.text;
        EXPECT_NEAR(r.place->longitude, c.longitude, 1e-9) << c.text;
        EXPECT_TRUE(r.error.empty()) << c.text;
    }
}

TEST(Gazetteer, AnAmbiguousNameTakesTheMostPopulousAndSaysWhich) {
    struct Case {
        const char* text;
        const char* country;
        const char* others;  // a country the note names among the others
    } cases[] = {
        {"Paris", "FR", "US"},
        {"London", "GB", "CA"},
        {"Rome", "IT", "US"},
        {"Springfield", "US", ""},  // all in one country: the note still says how many
    };
    for (const Case& c : cases) {
        const PlaceLookup r = FindPlace(c.text);
        ASSERT_TRUE(r.place.has_value()) << c.text;
        EXPECT_EQ(r.place->country_code, c.country) << c.text;
        EXPECT_NE(r.note.find("took the most populous"), std::string::npos) << r.note;
        EXPECT_NE(r.note.find(std::string(r.place->name) + ", " + c.country), std::string::npos) << r.note;
        EXPECT_NE(r.note.find(c.others), std::string::npos) << r.note;
        EXPECT_EQ(r.note.find('\n'), std::string::npos) << r.note;
    }
    // With the country there is nothing to say; nor for a name only one place has.
    EXPECT_TRUE(FindPlace("Paris, FR").note.empty());
    EXPECT_TRUE(FindPlace("Kolkata").note.empty());
}

TEST(Gazetteer, AnUnknownNameGivesTheThreeNearestSpellings) {
    struct Case {
        const char* text;
        const char* nearest;  // among the three
    } cases[] = {
        {"Pariss", "Paris, FR"},
        {"Kolktaa", "Kolkata, IN"},
        {"Lodnon", "London, GB"},
        {"Nwe Delhi", "New Delhi, IN"},
    };
    for (const Case& c : cases) {
        const PlaceLookup r = FindPlace(c.text);
        EXPECT_FALSE(r.place.has_value()) << c.text;
        EXPECT_NE(r.error.find("is not in the gazetteer"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.nearest), std::string::npos) << c.text << ": " << r.error;
        const std::string list = r.error.substr(r.error.find("the nearest: "));
        EXPECT_EQ(std::count(list.begin(), list.end(), ';'), 2) << r.error;
    }
    const PlaceLookup bad_country = FindPlace("Paris, Atlantis");
    EXPECT_FALSE(bad_country.place.has_value());
    EXPECT_NE(bad_country.error.find("no country"), std::string::npos) << bad_country.error;
    const PlaceLookup nothing = FindPlace(" , FR");
    EXPECT_FALSE(nothing.place.has_value());
    EXPECT_NE(nothing.error.find("names no place"), std::string::npos) << nothing.error;
}

TEST(Gazetteer, TheListIsBestKnownFirst) {
    std::string error;
    const std::vector<Place> paris = ListPlaces("paris", 50, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GE(paris.size(), 3u);
    // Those named so first (most populous first), then the names that hold it.
    EXPECT_EQ(paris[0].name, "Paris");
    EXPECT_EQ(paris[0].country_code, "FR");
    EXPECT_TRUE(paris[0].capital);
    EXPECT_EQ(paris[1].name, "Paris");
    EXPECT_EQ(paris[1].country_code, "US");
    bool holds = false;
    for (const Place& p : paris) holds = holds || p.name == "Villeparisis";
    EXPECT_TRUE(holds);
    for (std::size_t k = 1; k < paris.size(); ++k) {
        if (paris[k].name != "Paris" && paris[k - 1].name != "Paris") {
            EXPECT_GE(paris[k - 1].population, paris[k].population) << paris[k].name;
        }
    }
    // A name that begins so before one that holds it elsewhere.
    const std::vector<Place> zur = ListPlaces("zur", 50, error);
    ASSERT_FALSE(zur.empty());
    EXPECT_EQ(zur[0].name, "Zürich");
    EXPECT_EQ(ListPlaces("a", 7, error).size(), 7u);
    EXPECT_TRUE(ListPlaces("Pariss", 10, error).empty());
    EXPECT_EQ(ListPlaces("paris, us", 10, error).front().country_code, "US");
}

TEST(Gazetteer, FoldingAndEditDistance) {
    EXPECT_EQ(FoldPlaceName("São  Paulo"), "sao paulo");
    EXPECT_EQ(FoldPlaceName("  ZÜRICH "), "zurich");
    EXPECT_EQ(FoldPlaceName("Straße"), "strasse");
    EXPECT_EQ(FoldPlaceName("Łódź"), "lodz");
    EXPECT_EQ(FoldPlaceName("Ærøskøbing"), "aeroskobing");
    EXPECT_EQ(FoldPlaceName("東京"), "東京");  // other scripts stay as they are
    EXPECT_EQ(EditDistance("paris", "paris"), 0u);
    EXPECT_EQ(EditDistance("pariss", "paris"), 1u);
    EXPECT_EQ(EditDistance("lodnon", "london"), 2u);
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
}

}  // namespace
}  // namespace orbelia
