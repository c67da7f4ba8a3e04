// Places by name: the gazetteer's lookup (case and accents ignored, a country
// code or name after a comma), and its list of matches.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbelia {

struct Place {
    std::string name;          // UTF-8, as GeoNames writes it
    std::string country_code;  // "FR"
    std::string country;       // "France"
    double latitude = 0;       // degrees, north positive
    double longitude = 0;      // degrees, west positive (the program's sign)
    std::string zone;          // "Europe/Paris"
    long population = 0;
    bool capital = false;
};

struct PlaceLookup {
    std::optional<Place> place;
    // When the name fits several places and no country was given: one line
    // naming the place taken and the others' countries. Empty otherwise.
    std::string note;
    // When nothing fits: one line saying why, with the three nearest spellings.
    std::string error;
};

// "New York", "Paris, FR", "paris, france", "Kolkata", "Sao Paulo", "São Paulo".
PlaceLookup FindPlace(const std::string& text);

// Every place whose name holds the text (a country after a comma as for
// FindPlace): those named so first, then the great cities named so in
// another language, those whose name begins so, then the rest, each most
// populous first; at most `limit`.
std::vector<Place> ListPlaces(const std::string& text, std::size_t limit, std::string& error);

// The text folded as the table's keys are: ASCII lower case, accented Latin
// letters plain, runs of blanks as one.
std::string FoldPlaceName(const std::string& utf8);

// The edit distance (insertions, deletions, substitutions) of two texts.
std::size_t EditDistance(const std::string& a, const std::string& b);

}  // namespace orbelia
