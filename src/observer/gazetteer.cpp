#include "observer/gazetteer.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "observer/gazetteer_table.hpp"

namespace orbelia {

namespace {

std::string_view TextAt(std::uint32_t offset) { return std::string_view(kGazetteerText + offset); }

// The texts of a list that ends in an empty one.
template <class F>
bool AnyOf(std::uint32_t list, F&& f) {
    for (const char* k = kGazetteerText + list; *k; k += std::strlen(k) + 1)
        if (f(std::string_view(k))) return true;
    return false;
}


// The code point of the UTF-8 sequence at s[i], advancing i; bytes that are
// no sequence read as themselves.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    std::uint32_t cp = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
    std::size_t j = i + 1;
    for (int k = 0; k < more; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return cp;
}

const char* PlainOf(std::uint32_t cp) {
    const GazetteerFold* first = kGazetteerFolds;
    const GazetteerFold* last = kGazetteerFolds + kGazetteerFoldCount;
    const GazetteerFold* at = std::lower_bound(first, last, cp, [](const GazetteerFold& f, std::uint32_t c) {
        return f.code_point < c;
    });
    return at != last && at->code_point == cp ? at->plain : nullptr;
}

std::string Trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

Place PlaceOf(const GazetteerRow& r) {
    Place p;
    p.name = std::string(TextAt(r.name));
    const GazetteerCountry& c = kGazetteerCountries[r.country];
    p.country_code = c.code;
    p.country = c.name;
    p.latitude = r.latitude / 1e5;
    p.longitude = -r.longitude / 1e5;  // the program counts west positive
    if (p.longitude == 0) p.longitude = 0;
    p.zone = kGazetteerZones[r.zone];
    p.population = static_cast<long>(r.population);
    p.capital = r.capital != 0;
    return p;
}

bool CountryKnownAs(const GazetteerCountry& c, const std::string& folded) {
    if (folded.size() == 2 && FoldPlaceName(c.code) == folded) return true;
    for (const char* n = c.names; *n; n += std::strlen(n) + 1)
        if (folded == n) return true;
    return false;
}

// The query split at its first comma: the folded name, and the countries
// the part after the comma names (all when there is none).
struct Query {
    std::string name;
    bool any_country = true;
    std::vector<bool> countries;
    std::string error;
};

Query Read(const std::string& text) {
    Query q;
    // A name with a comma of its own ("Washington, D.C.") is taken whole.
    const std::string whole = FoldPlaceName(Trimmed(text));
    for (int i = 0; i < kGazetteerRowCount; ++i) {
        if (AnyOf(kGazetteerRows[i].keys, [&](std::string_view k) { return k == whole; })) {
            q.name = whole;
            return q;
        }
    }
    const std::size_t comma = text.find(',');
    q.name = FoldPlaceName(Trimmed(text.substr(0, comma)));
    if (q.name.empty()) {
        q.error = "names no place";
        return q;
    }
    if (comma == std::string::npos) return q;
    const std::string country = FoldPlaceName(Trimmed(text.substr(comma + 1)));
    if (country.empty()) return q;
    q.any_country = false;
    q.countries.assign(static_cast<std::size_t>(kGazetteerCountryCount), false);
    bool found = false;
    for (int c = 0; c < kGazetteerCountryCount; ++c) {
        if (CountryKnownAs(kGazetteerCountries[c], country)) {
            q.countries[static_cast<std::size_t>(c)] = true;
            found = true;
        }
    }
    if (!found) q.error = "has no country the gazetteer knows after the comma (a code such as FR or a name such as France)";
    return q;
}

bool InCountry(const Query& q, const GazetteerRow& r) { return q.any_country || q.countries[r.country]; }

// "new york" begins "new york city"; "washington" begins "washington, d.c.".
bool BeginsWords(std::string_view key, const std::string& name, bool comma_only) {
    if (!(key.size() > name.size() && key.compare(0, name.size(), name) == 0)) return false;
    const char next = key[name.size()];
    return next == ',' || (!comma_only && next == ' ');
}

// How well a place's names fit: 0 its own name (or that name with a
// qualifier after a comma), 1 a name in another language, 2 its name begins
// so, 3 its name holds it, -1 not at all.
int Fit(const GazetteerRow& r, const std::string& name) {
    auto own = [&](std::string_view k) { return k == name || BeginsWords(k, name, true); };
    if (AnyOf(r.keys, own)) return 0;
    if (AnyOf(r.alternates, [&](std::string_view k) { return k == name; })) return 1;
    if (AnyOf(r.keys, [&](std::string_view k) { return BeginsWords(k, name, false); })) return 2;
    if (AnyOf(r.keys, [&](std::string_view k) { return k.find(name) != std::string_view::npos; })) return 3;
    return -1;
}

std::string Shown(const GazetteerRow& r) {
    return std::string(TextAt(r.name)) + ", " + kGazetteerCountries[r.country].code;
}

}  // namespace

std::string FoldPlaceName(const std::string& utf8) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = NextCodePoint(utf8, i);
        if (cp == ' ' || cp == '\t') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        } else if (const char* plain = PlainOf(cp)) {
            out += plain;
        } else {
            // Kept as it was: other scripts match only themselves.
            std::size_t back = i;
            while (back > 0 && (static_cast<unsigned char>(utf8[back - 1]) & 0xC0) == 0x80) --back;
            if (back > 0) --back;
            out.append(utf8, back, i - back);
        }
    }
    return out;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

PlaceLookup FindPlace(const std::string& text) {
    PlaceLookup out;
    const Query q = Read(text);
    if (!q.error.empty()) {
        out.error = q.error;
        return out;
    }
    // Named so, else named so at the start of the name ("New York" for New
    // York City); the table is most populous first.
    // The places of the best fit there is, most populous first.
    std::vector<int> found;
    int best_fit = 3;
    for (int i = 0; i < kGazetteerRowCount; ++i) {
        const GazetteerRow& r = kGazetteerRows[i];
        if (!InCountry(q, r)) continue;
        const int fit = Fit(r, q.name);
        if (fit < 0 || fit > best_fit) continue;
        if (fit < best_fit) {
            best_fit = fit;
            found.clear();
        }
        found.push_back(i);
    }
    if (best_fit == 3) found.clear();  // a name that only holds the text is no match
    if (found.empty()) {
        // The three nearest spellings, nearest first, then the most populous.
        struct Near {
            std::size_t distance;
            int row;
        };
        std::vector<Near> near;
        std::vector<std::string_view> seen;
        for (int i = 0; i < kGazetteerRowCount; ++i) {
            const GazetteerRow& r = kGazetteerRows[i];
            if (!InCountry(q, r)) continue;
            near.push_back({EditDistance(q.name, std::string(TextAt(r.keys))), i});
        }
        std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
        std::string list;
        int shown = 0;
        for (const Near& n : near) {
            if (shown == 3) break;
            const std::string_view key = TextAt(kGazetteerRows[n.row].keys);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            if (shown > 0) list += "; ";
            list += Shown(kGazetteerRows[n.row]);
            ++shown;
        }
        out.error = "is not in the gazetteer (places of 15000 people or more, and capitals); the nearest: " + list;
        return out;
    }
    const GazetteerRow& best = kGazetteerRows[found.front()];
    out.place = PlaceOf(best);
    if (found.size() > 1 && q.any_country) {
        // The other places' countries, in the order of their largest place.
        std::vector<int> countries;
        for (std::size_t k = 1; k < found.size(); ++k) {
            const int c = kGazetteerRows[found[k]].country;
            if (std::find(countries.begin(), countries.end(), c) == countries.end()) countries.push_back(c);
        }
        std::string others;
        for (std::size_t k = 0; k < countries.size() && k < 4; ++k) {
            if (k > 0) others += ", ";
            others += kGazetteerCountries[countries[k]].code;
        }
        if (countries.size() > 4) others += ", ...";
        out.note = "'" + Trimmed(text) + "' names " + std::to_string(found.size()) + " places: took the most populous, " +
                   Shown(best) + " (" + std::to_string(best.population) + " people); the others are in " + others +
                   " (add the country after a comma: \"" + Trimmed(text) + ", " +
                   kGazetteerCountries[kGazetteerRows[found[1]].country].code + "\"; --places lists them)";
    }
    return out;
}

std::vector<Place> ListPlaces(const std::string& text, std::size_t limit, std::string& error) {
    std::vector<Place> out;
    const Query q = Read(text);
    if (!q.error.empty()) {
        error = q.error;
        return out;
    }
    std::vector<int> rank(static_cast<std::size_t>(kGazetteerRowCount), -1);
    for (int i = 0; i < kGazetteerRowCount; ++i) {
        const GazetteerRow& r = kGazetteerRows[i];
        if (!InCountry(q, r)) continue;
        rank[i] = Fit(r, q.name);
        // In the list a name that begins so comes before one that holds it
        // elsewhere ("zur": Zürich before Erzurum).
        if (rank[i] == 3 && AnyOf(r.keys, [&](std::string_view k) { return k.compare(0, q.name.size(), q.name) == 0; }))
            rank[i] = 2;
    }
    for (int level = 0; level < 4; ++level) {
        for (int i = 0; i < kGazetteerRowCount && out.size() < limit; ++i)
            if (rank[i] == level) out.push_back(PlaceOf(kGazetteerRows[i]));
    }
    return out;
}

}  // namespace orbelia
