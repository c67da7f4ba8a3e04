/*
 * Formats eclipses as text, JSON and CSV, both for the general event list and as seen from one
 * place, and runs the --eclipses mode. The small helpers at the top fix how a missing value looks:
 * null in JSON, an empty cell in CSV. WriteEclipses finds the eclipses of about ten years at a
 * time, works out the local circumstances, formats each eclipse into a string of its own, then
 * sorts these by time and writes them. The CSV rows are laid out by position, so they must change
 * together with the header constants.
 */
#include "report/eclipse_report.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/number_text.hpp"
#include "report/almanac_output.hpp"
#include "report/report.hpp"
#include "report/report_range.hpp"

namespace orbelia {

namespace {

std::string Fixed(double x, int decimals) {
    char buf[64];
    char* end = WriteFixed(buf, buf + sizeof buf, x, decimals);
    // When the number cannot be written into the buffer the result is an empty string, so the line
    // keeps its labels but lacks the value.
    return end != nullptr ? std::string(buf, end) : std::string();
}

void AppendTime(std::string& out, const std::optional<double>& s) {
    if (s) out += "\"" + LocalTimeText(*s) + "\"";
    else out += "null";
}

void AppendValue(std::string& out, const std::optional<double>& v) {
    if (v) AppendNumber(out, *v);
    else out += "null";
}

// Begins with a comma, so it cannot write the first key of an object; callers write that one by
// hand.
void Key(std::string& out, const char* key) {
    out += ",\"";
    out += key;
    out += "\":";
}

// CSV cells: empty where there is nothing.
void CsvTime(std::string& out, const std::optional<double>& s) {
    // The comma comes before the cell, even an empty one, so later columns keep their place and no
    // row gains an extra comma at its end.
    out += ',';
    if (s) out += LocalTimeText(*s);
}
// A plain double converts to the optional, so values that are always present go through here too.
void CsvValue(std::string& out, const std::optional<double>& v) {
    out += ',';
    if (v) AppendNumber(out, *v);
}
// n commas make n empty cells, because the cell before them has not written a comma of its own.
void CsvEmpty(std::string& out, int n) { out.append(static_cast<std::size_t>(n), ','); }

// The lunar eclipse's keys after "time", "body" and "event".
void AppendLunarKeys(std::string& out, const LunarEclipse& e) {
    // Starts with a comma and leaves the object open: the caller writes the first keys, and can
    // add more, such as the altitudes, before it closes the brace.
    out += ",\"kind\":\"";
    out += LunarEclipseKindName(e.kind);
    out += '"';
    Key(out, "umbral_magnitude");
    AppendNumber(out, e.umbral_magnitude);
    Key(out, "penumbral_magnitude");
    AppendNumber(out, e.penumbral_magnitude);
    Key(out, "penumbral_begin");
    AppendTime(out, e.penumbral_begin);
    Key(out, "partial_begin");
    AppendTime(out, e.partial_begin);
    Key(out, "total_begin");
    AppendTime(out, e.total_begin);
    Key(out, "total_end");
    AppendTime(out, e.total_end);
    Key(out, "partial_end");
    AppendTime(out, e.partial_end);
    Key(out, "penumbral_end");
    AppendTime(out, e.penumbral_end);
}

// "15:29:41", the clock time of a contact on a line of text; "-" when none.
std::string ClockText(const std::optional<double>& s) {
    if (!s) return "-";
    // Skips the date and the "T", 11 characters: "2026-03-20T07:02:13" gives "07:02:13". A contact
    // past midnight therefore shows no change of date, and the count rests on a year of four
    // digits.
    return LocalTimeText(*s).substr(11);
}

// Shared by the --events line and the first line of a --eclipses entry, so a change here shows in
// both.
std::string LunarLine(const LunarEclipse& e) {
    std::string t = LocalTimeText(e.greatest) + "  Moon     lunar_eclipse  " + LunarEclipseKindName(e.kind) +
                    "  umbral " + Fixed(e.umbral_magnitude, 3) + "  penumbral " + Fixed(e.penumbral_magnitude, 3) +
                    "  penumbral " + ClockText(e.penumbral_begin) + "-" + ClockText(e.penumbral_end);
    // The beginning stands for the pair: a phase is left out when it has no beginning, and a
    // beginning without an end would show "-" for the end.
    if (e.partial_begin) t += "  partial " + ClockText(e.partial_begin) + "-" + ClockText(e.partial_end);
    if (e.total_begin) t += "  total " + ClockText(e.total_begin) + "-" + ClockText(e.total_end);
    return t;
}

}  // namespace

std::string LunarEclipseEventText(const LunarEclipse& e) { return LunarLine(e); }

// The latitude and longitude belong to the eclipse as a whole, not to the observer's place, which
// this function does not get.
std::string SolarEclipseEventText(const SolarEclipse& e) {
    return LocalTimeText(e.greatest) + "  Sun      solar_eclipse  " + SolarEclipseKindName(e.kind) + "  magnitude " +
           Fixed(e.magnitude, 3) + "  at latitude " + Fixed(e.latitude, 2) + " longitude " + Fixed(e.longitude, 2);
}

void AppendLunarEclipseEventJson(std::string& out, const LunarEclipse& e) {
    out += "{\"time\":\"" + LocalTimeText(e.greatest) + "\",\"body\":\"Moon\",\"event\":\"lunar_eclipse\"";
    AppendLunarKeys(out, e);
    out += '}';
}

void AppendSolarEclipseEventJson(std::string& out, const SolarEclipse& e) {
    out += "{\"time\":\"" + LocalTimeText(e.greatest) + "\",\"body\":\"Sun\",\"event\":\"solar_eclipse\",\"kind\":\"";
    out += SolarEclipseKindName(e.kind);
    out += '"';
    Key(out, "latitude");
    AppendNumber(out, e.latitude);
    Key(out, "longitude");
    AppendNumber(out, e.longitude);
    Key(out, "magnitude");
    AppendNumber(out, e.magnitude);
    out += '}';
}

// kEventCsvHeader: time,body,event,elongation,kind,magnitude,umbral_magnitude,
// penumbral_magnitude,latitude,longitude, then the six lunar contacts.
void AppendLunarEclipseEventCsv(std::string& out, const LunarEclipse& e) {
    // The doubled comma leaves the elongation empty. The comma after the kind, followed by the one
    // CsvValue writes, leaves the magnitude empty, as the Moon's two magnitudes have columns of
    // their own.
    out += LocalTimeText(e.greatest) + ",Moon,lunar_eclipse,," + LunarEclipseKindName(e.kind) + ',';
    CsvValue(out, e.umbral_magnitude);
    CsvValue(out, e.penumbral_magnitude);
    // Latitude and longitude, which are filled in for solar eclipses only.
    CsvEmpty(out, 2);
    // The first and last are plain doubles and are wrapped because a braced list in a loop needs a
    // single type. The order is that of the header.
    for (const auto& s : {std::optional<double>(e.penumbral_begin), e.partial_begin, e.total_begin, e.total_end,
                          e.partial_end, std::optional<double>(e.penumbral_end)})
        CsvTime(out, s);
    out += '\n';
}

void AppendSolarEclipseEventCsv(std::string& out, const SolarEclipse& e) {
    // No comma after the kind here, unlike in the lunar row: the magnitude is the next column and
    // CsvValue brings its own.
    out += LocalTimeText(e.greatest) + ",Sun,solar_eclipse,," + SolarEclipseKindName(e.kind);
    CsvValue(out, e.magnitude);
    CsvEmpty(out, 2);
    CsvValue(out, e.latitude);
    CsvValue(out, e.longitude);
    // The six lunar contacts.
    CsvEmpty(out, 6);
    out += '\n';
}

// --- --eclipses ------------------------------------------------------------

std::string LocalSolarEclipseText(const LocalSolarEclipse& e) {
    // Unlike the one-line event texts, this one ends with a newline and has an indented line for
    // each contact.
    std::string t = LocalTimeText(e.maximum) + "  Sun      solar_eclipse  " + SolarEclipseKindName(e.kind) +
                    "  magnitude " + Fixed(e.magnitude, 3) + "  obscuration " + Fixed(e.obscuration, 3) + "\n";
    // A contact that did not happen gives no line. Where the time is present the altitude has to
    // be present too, since it is read without a test.
    auto line = [&](const char* name, const std::optional<double>& s, const std::optional<double>& alt) {
        if (!s) return;
        t += std::string("    ") + name + LocalTimeText(*s) + "  Sun's altitude " + Fixed(*alt, 1) + "\n";
    };
    line("first contact   ", e.first_contact, e.altitude_first);
    line("second contact  ", e.second_contact, e.altitude_second);
    // The maximum repeats the time of the first line in order to give its altitude, and stands
    // between the second and third contacts to keep the lines in time order.
    line("maximum         ", e.maximum, e.altitude_maximum);
    line("third contact   ", e.third_contact, e.altitude_third);
    line("fourth contact  ", e.fourth_contact, e.altitude_fourth);
    return t;
}

void AppendLocalSolarEclipseJson(std::string& out, const LocalSolarEclipse& e) {
    out += "{\"time\":\"" + LocalTimeText(e.maximum) + "\",\"body\":\"Sun\",\"event\":\"solar_eclipse\",\"kind\":\"";
    out += SolarEclipseKindName(e.kind);
    out += '"';
    Key(out, "magnitude");
    AppendNumber(out, e.magnitude);
    Key(out, "obscuration");
    AppendNumber(out, e.obscuration);
    Key(out, "first_contact");
    AppendTime(out, e.first_contact);
    Key(out, "second_contact");
    AppendTime(out, e.second_contact);
    Key(out, "third_contact");
    AppendTime(out, e.third_contact);
    Key(out, "fourth_contact");
    AppendTime(out, e.fourth_contact);
    // The first key is written out by hand because Key would put a comma straight after the brace.
    // Its keys repeat the names of the contacts, so a reader can pair a time with its altitude.
    out += ",\"altitudes\":{\"first_contact\":";
    AppendNumber(out, e.altitude_first);
    Key(out, "second_contact");
    // The second and third contacts may be missing and then give null here, as their times do
    // above.
    AppendValue(out, e.altitude_second);
    Key(out, "maximum");
    AppendNumber(out, e.altitude_maximum);
    Key(out, "third_contact");
    AppendValue(out, e.altitude_third);
    Key(out, "fourth_contact");
    AppendNumber(out, e.altitude_fourth);
    // Closes the altitudes and then the eclipse itself.
    out += "}}";
}

std::string LocalLunarEclipseText(const LunarEclipse& e, const LunarAltitudes& a) {
    std::string t = LunarLine(e) + "\n";
    // As for the Sun, the altitude is read without a test, so LunarAltitudes must have a value for
    // each phase that the eclipse has.
    auto line = [&](const char* name, const std::optional<double>& s, const std::optional<double>& alt) {
        if (!s) return;
        t += std::string("    ") + name + LocalTimeText(*s) + "  Moon's altitude " + Fixed(*alt, 1) + "\n";
    };
    line("penumbral begins  ", e.penumbral_begin, a.penumbral_begin);
    line("partial begins    ", e.partial_begin, a.partial_begin);
    line("total begins      ", e.total_begin, a.total_begin);
    line("maximum           ", e.greatest, a.greatest);
    line("total ends        ", e.total_end, a.total_end);
    line("partial ends      ", e.partial_end, a.partial_end);
    line("penumbral ends    ", e.penumbral_end, a.penumbral_end);
    return t;
}

void AppendLocalLunarEclipseJson(std::string& out, const LunarEclipse& e, const LunarAltitudes& a) {
    out += "{\"time\":\"" + LocalTimeText(e.greatest) + "\",\"body\":\"Moon\",\"event\":\"lunar_eclipse\"";
    // Leaves the object open, which lets the altitudes go in as a last member.
    AppendLunarKeys(out, e);
    out += ",\"altitudes\":{\"penumbral_begin\":";
    AppendNumber(out, a.penumbral_begin);
    Key(out, "partial_begin");
    AppendValue(out, a.partial_begin);
    Key(out, "total_begin");
    AppendValue(out, a.total_begin);
    // The altitude at e.greatest; its time is the "time" key, as there is no contact called
    // maximum.
    Key(out, "maximum");
    AppendNumber(out, a.greatest);
    Key(out, "total_end");
    AppendValue(out, a.total_end);
    Key(out, "partial_end");
    AppendValue(out, a.partial_end);
    Key(out, "penumbral_end");
    AppendNumber(out, a.penumbral_end);
    out += "}}";
}

namespace {

// Writes the 29 columns of kEclipseCsvHeader: 8 up to the magnitudes, 4 solar and 6 lunar
// contacts, then 5 solar and 6 lunar altitudes. The lunar groups stay empty.
void AppendLocalSolarCsv(std::string& out, const LocalSolarEclipse& e) {
    out += LocalTimeText(e.maximum) + ",Sun,solar_eclipse," + SolarEclipseKindName(e.kind);
    CsvValue(out, e.magnitude);
    CsvValue(out, e.obscuration);
    // The umbral and penumbral magnitudes.
    CsvEmpty(out, 2);
    for (const auto& s : {std::optional<double>(e.first_contact), e.second_contact, e.third_contact,
                          std::optional<double>(e.fourth_contact)})
        CsvTime(out, s);
    CsvEmpty(out, 6);
    // Five altitudes for four contacts: the maximum has an altitude column but no time column, its
    // time being the row's first cell.
    for (const auto& v : {std::optional<double>(e.altitude_first), e.altitude_second,
                          std::optional<double>(e.altitude_maximum), e.altitude_third,
                          std::optional<double>(e.altitude_fourth)})
        CsvValue(out, v);
    CsvEmpty(out, 6);
    out += '\n';
}

// Fills the same 29 columns as the solar row, leaving the solar groups empty except for the
// maximum's altitude.
void AppendLocalLunarCsv(std::string& out, const LunarEclipse& e, const LunarAltitudes& a) {
    out += LocalTimeText(e.greatest) + ",Moon,lunar_eclipse," + LunarEclipseKindName(e.kind);
    // Magnitude and obscuration.
    CsvEmpty(out, 2);
    CsvValue(out, e.umbral_magnitude);
    CsvValue(out, e.penumbral_magnitude);
    // The four solar contacts.
    CsvEmpty(out, 4);
    for (const auto& s : {std::optional<double>(e.penumbral_begin), e.partial_begin, e.total_begin, e.total_end,
                          e.partial_end, std::optional<double>(e.penumbral_end)})
        CsvTime(out, s);
    // The Moon's altitude at greatest stands in the maximum's column.
    CsvEmpty(out, 2);
    CsvValue(out, a.greatest);
    // The altitudes of the third and fourth solar contacts; the two cells before the maximum stood
    // for the first and second.
    CsvEmpty(out, 2);
    for (const auto& v : {std::optional<double>(a.penumbral_begin), a.partial_begin, a.total_begin, a.total_end,
                          a.partial_end, std::optional<double>(a.penumbral_end)})
        CsvValue(out, v);
    out += '\n';
}

bool WriteString(std::FILE* out, const std::string& s) {
    return std::fwrite(s.data(), 1, s.size(), out) == s.size() && std::fflush(out) == 0;
}

}  // namespace

// Takes no named zone: every time is in the fixed offset of settings.TimeZone. The span must have
// passed PlanEventDays, because with last before first the loop would not run and not even the
// header would be written.
bool WriteEclipses(const DaySpan& span, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                   std::FILE* progress) {
    // Ten years at a time: some fifty eclipses.
    constexpr std::int64_t kChunkDays = 3653;
    const std::int64_t total = span.last - span.first + 1;
    ProgressLine shown(progress, total, "days");
    // Carries the same time zone that FindEclipses is given below, so that local circumstances and
    // global times are on one clock.
    const Observer place{settings.Latitude, settings.Longitude, settings.TimeZone};
    std::string text = form == OutputForm::Csv ? kEclipseCsvHeader : form == OutputForm::Json ? "[" : "";
    bool first = true;
    struct Entry {
        double time;
        std::string text;
    };
    std::vector<LunarEclipse> lunar;
    std::vector<SolarEclipse> solar;
    std::vector<Entry> entries;
    for (std::int64_t d = span.first; d <= span.last; d += kChunkDays) {
        // The end is not included, so neighbouring chunks share no day; the last one stops after
        // the final day of the span.
        const std::int64_t end = std::min(d + kChunkDays, span.last + 1);
        lunar.clear();
        solar.clear();
        entries.clear();
        FindEclipses(static_cast<double>(d * 86400), static_cast<double>(end * 86400), settings.TimeZone, lunar,
                     solar);
        for (const SolarEclipse& g : solar) {
            const auto e = LocalSolarCircumstances(g, place);
            // An eclipse with no local circumstances at the place is left out entirely.
            if (!e) continue;
            // Sorted by the maximum at the place, which can differ from the greatest eclipse on
            // the Earth as a whole.
            Entry x{e->maximum, {}};
            switch (form) {
            case OutputForm::Text: x.text = LocalSolarEclipseText(*e); break;
            case OutputForm::Json: AppendLocalSolarEclipseJson(x.text, *e); break;
            case OutputForm::Csv: AppendLocalSolarCsv(x.text, *e); break;
            }
            entries.push_back(std::move(x));
        }
        for (const LunarEclipse& g : lunar) {
            // Lunar eclipses are not filtered: one with the Moon below the horizon is listed as
            // well, and its altitudes tell.
            const LunarAltitudes a = LocalLunarAltitudes(g, place);
            Entry x{g.greatest, {}};
            switch (form) {
            case OutputForm::Text: x.text = LocalLunarEclipseText(g, a); break;
            case OutputForm::Json: AppendLocalLunarEclipseJson(x.text, g, a); break;
            case OutputForm::Csv: AppendLocalLunarCsv(x.text, g, a); break;
            }
            entries.push_back(std::move(x));
        }
        // Needed because all solar entries were added before the lunar ones. Sorting within a
        // chunk is enough: eclipses lie about two weeks or more apart, far more than the hours
        // between a local maximum and the greatest.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.time < b.time; });
        for (const Entry& x : entries) {
            if (form == OutputForm::Json) text += first ? "\n" : ",\n";
            else if (form == OutputForm::Text && !first) text += '\n';
            text += x.text;
            first = false;
        }
        // first spans all chunks, so a span without a single eclipse gives "[]" and a later chunk
        // still starts with a comma.
        if (end > span.last && form == OutputForm::Json) text += first ? "]\n" : "\n]\n";
        if (!WriteString(out, text)) return false;
        // Emptied only after the write, so memory holds the text of one chunk at most.
        text.clear();
        shown.Done(end - span.first);
    }
    return true;
}

}  // namespace orbelia
