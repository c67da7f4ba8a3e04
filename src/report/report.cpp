/*
 * Takes one observation instant from its clock reading to finished output: plot time and body
 * positions are computed into an InstantReport, which is then written as a terminal table, as JSON
 * or as CSV rows. The JSON and CSV writers work on bare character pointers that check no bounds.
 * Room for the longest possible piece is therefore asked of a TextBuffer first, the Put functions
 * advance the pointer, and SetEnd tells the buffer where the text now ends. The std::string
 * overloads of these two go through a temporary TextBuffer. The panel texts are filled by
 * ComputeInstantReport but not by ComputeInstantNumbers, so a report meant for TextReport must
 * come from the former.
 */
#include "report/report.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "observer/plot_time.hpp"
#include "platform/number_text.hpp"
#include "reduction/cells.hpp"
#include "timeangle/zone.hpp"

namespace orbelia {

namespace {

// Screen text shown in a terminal: the narrow blanks of the Small font as blanks.
std::string ShownText(std::string_view screen) {
    std::string s = Cp437ToUtf8(screen);
    // Both characters take one column, so widths measured on the result hold.
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). The degree sign
// C2 B0 counts as 1 where size() gives 2, which would shift the table columns.
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// With `right` the blanks go before the text, so it ends at the column's right edge. A text longer
// than `width` is written whole.
void PadTo(std::string& out, const std::string& text, std::size_t width, bool right) {
    const std::size_t len = Utf8Length(text);
    // The comparison comes first because the unsigned difference would wrap to a huge count for a
    // text wider than the column.
    const std::size_t pad = len < width ? width - len : 0;
    if (right) out.append(pad, ' ');
    out += text;
    if (!right) out.append(pad, ' ');
}

bool IsMoon(const BodyReport& b) { return b.body == Body::Moon; }
bool IsPlanet(const BodyReport& b) { return b.body != Body::Sun && b.body != Body::Moon; }

}  // namespace

InstantReport ComputeInstantReport(const ObservationInstant& instant, const ObserverSettings& settings) {
    InstantReport r = ComputeInstantNumbers(instant, settings);
    // The panel is made last because it needs the time just computed.
    r.panel = MakeDatePanelTexts(instant, r.time);
    return r;
}

InstantReport ComputeInstantNumbers(const ObservationInstant& instant, const ObserverSettings& settings) {
    InstantReport r;
    r.instant = instant;
    r.settings = settings;
    // One call yields both the time shown and the inputs for the bodies, so the two belong to the
    // same moment.
    const PlotTime plot = ComputePlotTime(instant, settings);
    r.time = plot.time;
    r.bodies = ComputeBodies(plot.inputs);
    return r;
}

// `ut` is in seconds of universal time. Looking the offset up from it leaves no doubt in the hour
// that a clock change repeats, where a local time would fit two offsets. The report keeps a
// pointer to `zone`, which must outlive it.
InstantReport ComputeZonedReport(std::int64_t ut, const ObserverSettings& settings, const NamedZone& zone,
                                 bool with_panel) {
    const ZoneOffset offset = zone.OffsetAt(ut);
    // Works on a copy, so the caller's own TimeZone stays as it was. The copy's TimeZone and the
    // local clock reading come from the same offset and must stay in step.
    ObserverSettings s = settings;
    s.TimeZone = ZoneHoursOf(offset.seconds_east);
    const ObservationInstant local = InstantFromLocalSeconds(ut + offset.seconds_east);
    InstantReport r = with_panel ? ComputeInstantReport(local, s) : ComputeInstantNumbers(local, s);
    r.zone = &zone;
    r.offset = offset;
    return r;
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    // Each degree sign grows from one byte to two, so up to four of them fit without another
    // allocation.
    out.reserve(text.size() + 4);
    for (char c : text) {
        // Where char is signed, byte 248 would be negative and pass for ASCII without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u == 248) {
            out += "\xC2\xB0";  // degree sign
        } else if (u < 0x80) {
            out += c;
        } else {
            out += '?';  // no other non-ASCII character is drawn
        }
    }
    return out;
}

std::string TextReport(const InstantReport& r) {
    std::string out;
    out += "Date: " + ShownText(r.panel.date) + "    Time: " + ShownText(r.panel.time) + "\n";
    out += "Julian Date: " + ShownText(r.panel.julian_date) + "    Sidereal Time: " +
           ShownText(r.panel.sidereal_time) + "\n";
    // A named zone shows its name and the offset in force at this instant; otherwise the fixed
    // TimeZone setting is described.
    const std::string zone =
        r.zone ? r.zone->Name() + " (UTC" + OffsetWithName(r.offset) + ")" : ZoneText(r.settings.TimeZone);
    out += "Time zone " + zone + ", latitude " + FixedString(r.settings.Latitude, 4) +
           ", longitude " + FixedString(r.settings.Longitude, 4) + " (west positive), atlas epoch " +
           std::to_string(r.settings.AtlasEpoch) + "\n\n";

    // The cells are converted before anything is laid out, because the body columns share one
    // width, set by the widest cell and never below 8.
    std::array<std::array<std::optional<std::string>, kTableRows>, kBodyCount> cells;
    std::size_t width = 8;
    for (int b = 0; b < kBodyCount; ++b) {
        cells[b] = BodyCells(r.bodies[b]);
        for (auto& c : cells[b]) {
            if (!c) continue;
            c = ShownText(*c);
            width = std::max(width, Utf8Length(*c));
        }
    }
    // The Moon's phase name spans the Mercury and Venus cells of its row.
    const std::string phase = PhaseName(r.bodies[1].PhaseIndex);
    // Two blanks of gap: a widest cell of 11 characters gives columns of 13.
    width += 2;
    std::size_t label_width = 0;
    std::array<std::string, kTableRows> labels;
    for (int row = 0; row < kTableRows; ++row) {
        labels[row] = ShownText(TableRowLabel(row + 1, r.instant.Year, r.settings.AtlasEpoch));
        label_width = std::max(label_width, Utf8Length(labels[row]));
    }
    label_width += 2;

    out.append(label_width, ' ');
    for (const BodyInfo& info : AllBodies()) PadTo(out, info.name, width, true);
    out += '\n';
    for (int row = 0; row < kTableRows; ++row) {
        PadTo(out, labels[row], label_width, false);
        for (int b = 0; b < kBodyCount; ++b) {
            // Row and body are indices from 0. With columns of 10 the span is 20, and a
            // 9-character phase name gets (20 - 9 + 1) / 2 = 6 blanks before it and 5 after.
            if (row == 6 && b == 2) {
                // Centred over the two columns it spans.
                const std::size_t span = 2 * width;
                const std::size_t len = Utf8Length(phase);
                const std::size_t left = len < span ? (span - len + 1) / 2 : 0;
                std::string cell(left, ' ');
                cell += phase;
                PadTo(out, cell, span, false);
                // Together with the loop's own step this passes over the second column of the
                // span.
                ++b;
                continue;
            }
            // A missing cell still takes its full width, which keeps the later columns in line.
            PadTo(out, cells[b][row].value_or(""), width, true);
        }
        // No trailing blanks.
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

// Returns the place after the text so far, with at least `n` characters free behind it. The size
// does not change until the caller reports its end with SetEnd. Growing moves the text, so
// pointers from earlier calls are then void. With capacity 4096, size 4000 and n = 200, only 96
// are free and the new capacity is max(8192, 4200) = 8192. The second term also covers a buffer of
// capacity 0, which doubling alone would never enlarge.
char* TextBuffer::Room(std::size_t n) {
    if (capacity_ - size_ < n) {
        // Rare: the caller's block was sized for what the text usually needs.
        const std::size_t capacity = std::max(2 * capacity_, size_ + n);
        // If this allocation throws, the buffer is still unchanged. In an ordered job the
        // bad_alloc ends up as JobEnd::OutOfMemory.
        std::unique_ptr<char[]> grown(new char[capacity]);  // not zeroed
        // Copied before heap_ is replaced, since data_ may point into the old heap block that the
        // assignment frees.
        if (size_ > 0) std::memcpy(grown.get(), data_, size_);
        heap_ = std::move(grown);
        data_ = heap_.get();
        capacity_ = capacity;
    }
    return data_ + size_;
}

namespace {

// The writers format straight into a character buffer: the range mode writes
// millions of rows. Each Put writes at p and returns the end of what it wrote.
char* PutText(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// The longest long long, with its sign, takes 20 characters, so the limit of 24 is never reached
// and the error code needs no check.
char* PutInt(char* p, long long v) { return std::to_chars(p, p + 24, v).ptr; }

char* PutSpaces(char* p, int n) {
    // A negative count would become an enormous size in the cast below.
    if (n <= 0) return p;
    std::memset(p, ' ', static_cast<std::size_t>(n));
    return p + n;
}

// One character of a JSON string, with the escapes JSON needs.
char* PutJsonChar(char* p, char c) {
    // Unsigned, so that bytes of multi-byte UTF-8 characters count as 0x80 and above and pass
    // unchanged, not as negative values below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && c != '"' && c != '\\') {
        *p++ = c;
        return p;
    }
    *p++ = '\\';
    switch (c) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            p = PutText(p, "u00");
            *p++ = kHex[u >> 4];
            *p++ = kHex[u & 15];
        }
    }
    return p;
}

// The longest a JSON string of n input characters can be: each an escape of
// six, and the quotes.
constexpr std::size_t MaxJsonStringChars(std::size_t n) { return 6 * n + 2; }

char* PutJsonString(char* p, std::string_view utf8) {
    *p++ = '"';
    for (char c : utf8) p = PutJsonChar(p, c);
    *p++ = '"';
    return p;
}

// The characters a JSON string of screen text takes as they are: printable
// ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainScreenChars = [] {
    std::array<bool, 256> plain{};
    // 0x7f counts as plain too, in agreement with PutJsonChar, which also passes it unescaped.
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Screen text (CP437) as a JSON string in UTF-8, as Cp437ToUtf8 converts it.
char* PutJsonScreenString(char* p, std::string_view cp437) {
    *p++ = '"';
    // No input byte gives more than six output bytes (the degree sign gives two), so
    // MaxJsonStringChars bounds this form as well.
    for (char c : cp437) {
        const auto u = static_cast<unsigned char>(c);
        if (kPlainScreenChars[u]) {
            *p++ = c;
        } else if (u == 248) {
            p = PutText(p, "\xC2\xB0");
        } else if (u >= 0x80) {
            *p++ = '?';
        } else {
            // What is left here is a control character, a quote or a backslash.
            p = PutJsonChar(p, c);
        }
    }
    *p++ = '"';
    return p;
}

// The JSON of one instant, written into a text buffer: every key on its own
// line, indented two blanks a level from the object's own indentation. Room
// is made a piece at a time (Ensure) for the longest the next piece can be.
class JsonPut {
public:
    // Room(0) just fetches the current end and reserves nothing, so Ensure must be called before
    // the first write.
    JsonPut(TextBuffer& out, int indent) : out_(out), indent_(std::max(indent, 0)) { p_ = out_.Room(0); }
    // The text since the last Ensure becomes part of the buffer here, so the buffer must not be
    // read or written by others while this object lives.
    ~JsonPut() { out_.SetEnd(p_); }
    JsonPut(const JsonPut&) = delete;
    JsonPut& operator=(const JsonPut&) = delete;

    // Room for `lines` lines of keys, numbers and brackets and `strings`
    // characters of string values.
    void Ensure(std::size_t lines, std::size_t strings = 0) {
        // The end must be recorded first: Room copies and counts only the text the buffer knows
        // of, and the characters written since the last Ensure would be lost. The pointer is then
        // taken anew because the block may have moved. Room left over from an earlier Ensure is
        // not added: each call counts from the current end.
        out_.SetEnd(p_);
        p_ = out_.Room(lines * (kMaxJsonLineChars + static_cast<std::size_t>(indent_) + 8) + strings);
    }
    void Raw(std::string_view text) { p_ = PutText(p_, text); }
    void Pad(int level) {
        const int n = indent_ + 2 * level;
        // Only `n` of the sixteen blanks count; the next write covers the rest. Indent 4 at level
        // 2 advances by 8, while indent 10 at level 4 needs 18 and takes the other branch.
        if (n <= 16) {
            // One store of sixteen blanks, the line's room being larger.
            std::memcpy(p_, "                ", 16);
            p_ += n;
        } else {
            p_ = PutSpaces(p_, n);
        }
    }
    // The comma goes before a key, not after a value, so optional keys can be left out without a
    // stray comma. Keys are written unescaped. The longest in use, elongation_in_longitude, takes
    // 23 characters plus 4 for quotes, colon and blank, within the 28 set aside in
    // kMaxJsonLineChars.
    void Key(int level, std::string_view key, bool first = false) {
        if (!first) Raw(",\n");
        Pad(level);
        *p_++ = '"';
        Raw(key);
        Raw("\": ");
    }
    void Int(long long v) { p_ = PutInt(p_, v); }
    void Number(double v) { p_ = PutNumber(p_, v); }
    void String(std::string_view utf8) { p_ = PutJsonString(p_, utf8); }
    void ScreenString(std::string_view cp437) { p_ = PutJsonScreenString(p_, cp437); }

private:
    // A line's characters besides its indentation (at most eight blanks
    // more than the object's) and its string values: the comma and newline,
    // the longest key with its quotes and colon, a number or a bracket.
    static constexpr std::size_t kMaxJsonLineChars = 2 + 28 + kMaxNumberChars;
    TextBuffer& out_;
    int indent_;
    char* p_;
};

// Each Ensure below must cover the lines and strings written up to the next one. A new key means
// checking the count in front of it.
void PutJson(TextBuffer& out, const InstantReport& r, int indent) {
    JsonPut j(out, indent);
    // The zone's name and offset are the instant's only strings.
    j.Ensure(19, r.zone ? MaxJsonStringChars(r.zone->Name().size()) + MaxJsonStringChars(16) : 0);
    j.Raw("{\n");
    j.Key(1, "instant", true);
    j.Raw("{\n");
    const auto& in = r.instant;
    j.Key(2, "year", true);
    j.Int(in.Year);
    j.Key(2, "month");
    j.Int(in.Month);
    j.Key(2, "day");
    j.Int(in.Day);
    j.Key(2, "hour");
    j.Int(in.Hour);
    j.Key(2, "minute");
    j.Int(in.Minute);
    j.Key(2, "second");
    j.Int(in.Second);
    j.Key(2, "time_zone");
    // time_zone is a string for a named zone, followed by utc_offset, and a number otherwise.
    if (r.zone) {
        j.String(r.zone->Name());
        j.Key(2, "utc_offset");
        j.String(OffsetText(r.offset.seconds_east));
    } else if (r.settings.TimeZone == std::trunc(r.settings.TimeZone)) {
        j.Int(static_cast<long long>(r.settings.TimeZone));
    } else {
        j.Number(r.settings.TimeZone);
    }
    j.Key(2, "latitude");
    j.Number(r.settings.Latitude);
    j.Key(2, "longitude");
    j.Number(r.settings.Longitude);
    j.Key(2, "atlas_epoch");
    j.Int(r.settings.AtlasEpoch);
    j.Key(2, "universal_time");
    j.Number(r.time.UniversalTime);
    j.Key(2, "julian_date");
    j.Number(r.time.JulianDate);
    j.Key(2, "centuries_since_1900");
    j.Number(r.time.CenturiesSince1900);
    j.Key(2, "local_sidereal_time");
    j.Number(r.time.LocalSiderealTime);
    j.Raw("\n");
    j.Pad(1);
    j.Raw("}");

    const DatePanelTexts& panel = r.panel;
    // Six lines of the panel and, as the seventh, the "bodies" key, which is written before the
    // next Ensure.
    j.Ensure(7, MaxJsonStringChars(panel.date.size()) + MaxJsonStringChars(panel.julian_date.size()) +
                    MaxJsonStringChars(panel.time.size()) + MaxJsonStringChars(panel.sidereal_time.size()));
    j.Key(1, "panel");
    j.Raw("{\n");
    j.Key(2, "date", true);
    j.ScreenString(r.panel.date);
    j.Key(2, "julian_date");
    j.ScreenString(r.panel.julian_date);
    j.Key(2, "time");
    j.ScreenString(r.panel.time);
    j.Key(2, "sidereal_time");
    j.ScreenString(r.panel.sidereal_time);
    j.Raw("\n");
    j.Pad(1);
    j.Raw("}");

    j.Key(1, "bodies");
    j.Raw("[\n");
    for (int b = 0; b < kBodyCount; ++b) {
        const BodyReport& br = r.bodies[b];
        const BodyInfo& info = InfoFor(br.body);
        // Name, id, sector, phase name and side are at most 16 characters.
        j.Ensure(24, 5 * MaxJsonStringChars(16));
        j.Pad(2);
        j.Raw("{\n");
        j.Key(3, "name", true);
        j.String(info.name);
        j.Key(3, "id");
        // The id is a single character with no terminator, hence the explicit length of 1.
        j.String(std::string_view(&info.id, 1));
        j.Key(3, "ra_of_date");
        j.Number(br.RAOfDate);
        j.Key(3, "dec_of_date");
        j.Number(br.DecOfDate);
        j.Key(3, "atlas_ra");
        j.Number(br.AtlasRA);
        j.Key(3, "atlas_dec");
        j.Number(br.AtlasDec);
        j.Key(3, "altitude");
        j.Number(br.Altitude);
        j.Key(3, "azimuth");
        j.Number(br.Azimuth);
        j.Key(3, "sector");
        j.String(SectorName(br.Sector));
        j.Key(3, "geocentric_distance");
        j.Number(br.GeocentricDistance);
        j.Key(3, "geocentric_diameter");
        j.Number(br.GeocentricDiameter);
        // The Moon's four extra keys make it the longest body: 17 lines up to the opening of
        // "cells", within the 24 made room for above.
        if (IsMoon(br)) {
            j.Key(3, "topocentric_distance");
            j.Number(br.TopocentricDistance);
            j.Key(3, "topocentric_diameter");
            j.Number(br.TopocentricDiameter);
            j.Key(3, "phase_angle");
            j.Number(br.MoonPhaseAngle);
            j.Key(3, "phase_name");
            j.String(PhaseName(br.PhaseIndex));
        }
        if (IsPlanet(br)) {
            j.Key(3, "apparent_elongation");
            j.Number(br.ApparentElongation);
            j.Key(3, "elongation_in_longitude");
            j.Number(br.ElongationInLongitude);
            j.Key(3, "elongation_side");
            j.String(br.Evening ? "Ev" : "Mo");
        }
        j.Key(3, "cells");
        j.Raw("[");
        for (int row = 0; row < kTableRows; ++row) {
            char cell[kMaxCellChars];
            // The cell is formatted into a local array first, because its length is needed to make
            // room for its JSON string. A row without a cell becomes null, so an array index still
            // names the same table row.
            const char* end = HasCell(br, row) ? PutCell(cell, br, row) : nullptr;
            const auto size = static_cast<std::size_t>(end ? end - cell : 0);
            j.Ensure(1, MaxJsonStringChars(size));
            j.Raw(row == 0 ? "\n" : ",\n");
            j.Pad(4);
            if (end) {
                j.ScreenString(std::string_view(cell, size));
            } else {
                j.Raw("null");
            }
        }
        // After the last body no further Ensure follows, so the four lines are the ends of the
        // cells, the body, the bodies array and the whole object.
        j.Ensure(4);
        j.Raw("\n");
        j.Pad(3);
        j.Raw("]\n");
        j.Pad(2);
        j.Raw(b + 1 < kBodyCount ? "},\n" : "}\n");
    }
    j.Pad(1);
    j.Raw("]\n");
    j.Pad(0);
    // No newline follows the last brace; adding one is left to the caller.
    j.Raw("}");
}

// Writes one row per body and returns the end. The caller must have made room for the whole
// instant, since nothing is checked here.
char* PutCsvRows(char* p, const InstantReport& r) {
    char stamp[2 * kMaxIsoChars];
    const auto& in = r.instant;
    // Date, time and their commas are the same for each body, so they are formatted once and
    // copied into each row.
    char* s = PutIsoDate(stamp, in.Year, in.Month, in.Day);
    *s++ = ',';
    s = PutIsoTime(s, in.Hour, in.Minute, in.Second);
    // Only a named zone puts its offset behind the time; with a fixed TimeZone the row carries no
    // zone.
    if (r.zone) s = PutText(s, OffsetText(r.offset.seconds_east));
    *s++ = ',';
    const std::string_view stamp_text(stamp, s - stamp);

    // Each row must have the 17 fields of AppendCsvHeader in the same order. Fields that do not
    // apply to a body stay empty but keep their commas: the Sun has neither phase nor elongation,
    // the Moon no elongation, a planet no phase.
    for (const BodyReport& b : r.bodies) {
        p = PutText(p, stamp_text);
        p = PutText(p, InfoFor(b.body).name);
        for (double v : {b.RAOfDate, b.DecOfDate, b.AtlasRA, b.AtlasDec, b.Altitude, b.Azimuth}) {
            *p++ = ',';
            p = PutNumber(p, v);
        }
        *p++ = ',';
        p = PutText(p, SectorName(b.Sector));
        *p++ = ',';
        p = PutNumber(p, b.GeocentricDistance);
        // The distance unit depends on the body, so it has a column of its own.
        p = PutText(p, IsMoon(b) ? ",km," : ",au,");
        if (IsMoon(b)) {
            p = PutNumber(p, b.MoonPhaseAngle);
            *p++ = ',';
            p = PutText(p, PhaseName(b.PhaseIndex));
        } else {
            *p++ = ',';
        }
        *p++ = ',';
        if (IsPlanet(b)) {
            p = PutNumber(p, b.ApparentElongation);
            *p++ = ',';
            p = PutNumber(p, b.ElongationInLongitude);
            p = PutText(p, b.Evening ? ",Ev" : ",Mo");
        } else {
            p = PutText(p, ",,");
        }
        *p++ = '\n';
    }
    return p;
}

}  // namespace

char* PutNumber(char* p, double value) {
    // JSON has no literal for NaN or infinity. The CSV rows share this function and show the same
    // word.
    if (!std::isfinite(value)) return PutText(p, "null");
    return WriteShortest(p, value);
}

void AppendNumber(std::string& out, double value) {
    char buf[kMaxNumberChars];
    // Appends the range between the two pointers; the number has no terminating zero.
    out.append(buf, PutNumber(buf, value));
}

void AppendJson(TextBuffer& out, const InstantReport& r, int indent) { PutJson(out, r, indent); }

void AppendJson(std::string& out, const InstantReport& r, int indent) {
    // Formatted aside and then copied behind what `out` already holds.
    TextBuffer text;
    AppendJson(text, r, indent);
    out.append(text.data(), text.size());
}

void AppendCsvHeader(std::string& out) {
    // The column order is fixed by PutCsvRows, and the two must be changed together.
    out += "date,time,body,ra_of_date_h,dec_of_date_deg,atlas_ra_h,atlas_dec_deg,altitude_deg,"
           "azimuth_deg,sector,geocentric_distance,distance_unit,phase_angle_deg,phase_name,"
           "apparent_elongation_deg,elongation_in_longitude_deg,elongation_side\n";
}

void AppendCsvRows(TextBuffer& out, const InstantReport& r) {
    // Room for the largest possible instant is made in one step, since the pointer handed to
    // PutCsvRows must stay valid until its last row; SetEnd then keeps just what was written.
    out.SetEnd(PutCsvRows(out.Room(kMaxCsvInstantChars), r));
}

void AppendCsvRows(std::string& out, const InstantReport& r) {
    TextBuffer text;
    AppendCsvRows(text, r);
    out.append(text.data(), text.size());
}

}  // namespace orbelia
