#include "report/report.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/legend.hpp"

namespace orbelia {

namespace {

void AppendInt(std::string& out, long long v) {
    char buf[24];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, ptr);
}

// JSON string with the escapes JSON needs.
void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendKey(std::string& out, const std::string& pad, const char* key, bool first = false) {
    if (!first) out += ",\n";
    out += pad;
    out += '"';
    out += key;
    out += "\": ";
}

// Screen text shown in a terminal: the narrow blanks of the Small font as blanks.
std::string ShownText(std::string_view screen) {
    std::string s = Cp437ToUtf8(screen);
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PadTo(std::string& out, const std::string& text, std::size_t width, bool right) {
    const std::size_t len = Utf8Length(text);
    const std::size_t pad = len < width ? width - len : 0;
    if (right) out.append(pad, ' ');
    out += text;
    if (!right) out.append(pad, ' ');
}

bool IsMoon(const BodyReport& b) { return b.body == Body::Moon; }
bool IsPlanet(const BodyReport& b) { return b.body != Body::Sun && b.body != Body::Moon; }

}  // namespace

std::int64_t LocalSeconds(const LocalDateTime& t) {
    ObservationInstant in;
    in.Year = t.year;
    in.Month = t.month;
    in.Day = t.day;
    in.Hour = t.hour;
    in.Minute = t.minute;
    in.Second = t.second;
    return LocalSeconds(in);
}

InstantReport ComputeInstantReport(const ObservationInstant& instant, const ObserverSettings& settings) {
    InstantReport r = ComputeInstantNumbers(instant, settings);
    r.panel = MakeDatePanelTexts(instant, r.time);
    return r;
}

InstantReport ComputeInstantNumbers(const ObservationInstant& instant, const ObserverSettings& settings) {
    InstantReport r;
    r.instant = instant;
    r.settings = settings;
    r.time = ComputeTimeValues(instant, settings.TimeZone, settings.Longitude);
    PlotInputs in;
    in.T = r.time.CenturiesSince1900;
    in.LocalSiderealTime = r.time.LocalSiderealTime;
    in.Latitude = settings.Latitude;
    in.AtlasEpoch = settings.AtlasEpoch;
    r.bodies = ComputeBodies(in);
    return r;
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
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

void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, ptr);
}

std::string TextReport(const InstantReport& r) {
    std::string out;
    out += "Date: " + ShownText(r.panel.date) + "    Time: " + ShownText(r.panel.time) + "\n";
    out += "Julian Date: " + ShownText(r.panel.julian_date) + "    Sidereal Time: " +
           ShownText(r.panel.sidereal_time) + "\n";
    char place[160];
    std::snprintf(place, sizeof place,
                  "Time zone %d, latitude %.4f, longitude %.4f (west positive), atlas epoch %d\n\n",
                  r.settings.TimeZone, r.settings.Latitude, r.settings.Longitude, r.settings.AtlasEpoch);
    out += place;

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
            if (row == 6 && b == 2) {
                // Centred over the two columns it spans.
                const std::size_t span = 2 * width;
                const std::size_t len = Utf8Length(phase);
                const std::size_t left = len < span ? (span - len + 1) / 2 : 0;
                std::string cell(left, ' ');
                cell += phase;
                PadTo(out, cell, span, false);
                ++b;
                continue;
            }
            PadTo(out, cells[b][row].value_or(""), width, true);
        }
        // No trailing blanks.
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

void AppendJson(std::string& out, const InstantReport& r, int indent) {
    const std::string p0(indent, ' ');
    const std::string p1 = p0 + "  ";
    const std::string p2 = p1 + "  ";
    const std::string p3 = p2 + "  ";
    const std::string p4 = p3 + "  ";
    out += "{\n";
    AppendKey(out, p1, "instant", true);
    out += "{\n";
    const auto& in = r.instant;
    const struct {
        const char* key;
        long long value;
    } ints[] = {{"year", in.Year},     {"month", in.Month},   {"day", in.Day},
                {"hour", in.Hour},     {"minute", in.Minute}, {"second", in.Second},
                {"time_zone", r.settings.TimeZone}};
    bool first = true;
    for (const auto& f : ints) {
        AppendKey(out, p2, f.key, first);
        first = false;
        AppendInt(out, f.value);
    }
    AppendKey(out, p2, "latitude");
    AppendNumber(out, r.settings.Latitude);
    AppendKey(out, p2, "longitude");
    AppendNumber(out, r.settings.Longitude);
    AppendKey(out, p2, "atlas_epoch");
    AppendInt(out, r.settings.AtlasEpoch);
    AppendKey(out, p2, "universal_time");
    AppendNumber(out, r.time.UniversalTime);
    AppendKey(out, p2, "julian_date");
    AppendNumber(out, r.time.JulianDate);
    AppendKey(out, p2, "centuries_since_1900");
    AppendNumber(out, r.time.CenturiesSince1900);
    AppendKey(out, p2, "local_sidereal_time");
    AppendNumber(out, r.time.LocalSiderealTime);
    out += "\n" + p1 + "}";

    AppendKey(out, p1, "panel");
    out += "{\n";
    AppendKey(out, p2, "date", true);
    AppendJsonString(out, Cp437ToUtf8(r.panel.date));
    AppendKey(out, p2, "julian_date");
    AppendJsonString(out, Cp437ToUtf8(r.panel.julian_date));
    AppendKey(out, p2, "time");
    AppendJsonString(out, Cp437ToUtf8(r.panel.time));
    AppendKey(out, p2, "sidereal_time");
    AppendJsonString(out, Cp437ToUtf8(r.panel.sidereal_time));
    out += "\n" + p1 + "}";

    AppendKey(out, p1, "bodies");
    out += "[\n";
    for (int b = 0; b < kBodyCount; ++b) {
        const BodyReport& br = r.bodies[b];
        const BodyInfo& info = InfoFor(br.body);
        out += p2 + "{\n";
        AppendKey(out, p3, "name", true);
        AppendJsonString(out, info.name);
        AppendKey(out, p3, "id");
        AppendJsonString(out, std::string(1, info.id));
        const struct {
            const char* key;
            double value;
        } common[] = {{"ra_of_date", br.RAOfDate},
                      {"dec_of_date", br.DecOfDate},
                      {"atlas_ra", br.AtlasRA},
                      {"atlas_dec", br.AtlasDec},
                      {"altitude", br.Altitude},
                      {"azimuth", br.Azimuth}};
        for (const auto& f : common) {
            AppendKey(out, p3, f.key);
            AppendNumber(out, f.value);
        }
        AppendKey(out, p3, "sector");
        AppendJsonString(out, SectorName(br.Sector));
        AppendKey(out, p3, "geocentric_distance");
        AppendNumber(out, br.GeocentricDistance);
        AppendKey(out, p3, "geocentric_diameter");
        AppendNumber(out, br.GeocentricDiameter);
        if (IsMoon(br)) {
            AppendKey(out, p3, "topocentric_distance");
            AppendNumber(out, br.TopocentricDistance);
            AppendKey(out, p3, "topocentric_diameter");
            AppendNumber(out, br.TopocentricDiameter);
            AppendKey(out, p3, "phase_angle");
            AppendNumber(out, br.MoonPhaseAngle);
            AppendKey(out, p3, "phase_name");
            AppendJsonString(out, PhaseName(br.PhaseIndex));
        }
        if (IsPlanet(br)) {
            AppendKey(out, p3, "apparent_elongation");
            AppendNumber(out, br.ApparentElongation);
            AppendKey(out, p3, "elongation_in_longitude");
            AppendNumber(out, br.ElongationInLongitude);
            AppendKey(out, p3, "elongation_side");
            AppendJsonString(out, br.Evening ? "Ev" : "Mo");
        }
        AppendKey(out, p3, "cells");
        out += "[";
        const auto cells = BodyCells(br);
        for (int row = 0; row < kTableRows; ++row) {
            out += row == 0 ? "\n" : ",\n";
            out += p4;
            if (cells[row]) {
                AppendJsonString(out, Cp437ToUtf8(*cells[row]));
            } else {
                out += "null";
            }
        }
        out += "\n" + p3 + "]";
        out += "\n" + p2 + (b + 1 < kBodyCount ? "},\n" : "}\n");
    }
    out += p1 + "]\n" + p0 + "}";
}

void AppendCsvHeader(std::string& out) {
    out += "date,time,body,ra_of_date_h,dec_of_date_deg,atlas_ra_h,atlas_dec_deg,altitude_deg,"
           "azimuth_deg,sector,geocentric_distance,distance_unit,phase_angle_deg,phase_name,"
           "apparent_elongation_deg,elongation_in_longitude_deg,elongation_side\n";
}

namespace {

// The CSV rows are formatted straight into a character buffer: the range
// mode writes millions of them.
char* PutText(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char* PutTwoDigits(char* p, int v) {
    *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
    return p;
}

// Zero-padded to `width` characters with the sign, like "%0*d".
char* PutPadded(char* p, int v, int width) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    (void)ec;
    const char* first = digits;
    if (v < 0) {
        *p++ = '-';
        ++first;
        --width;
    }
    for (auto n = end - first; n < width; ++n) *p++ = '0';
    return PutText(p, std::string_view(first, end - first));
}

// The shortest text that reads back as the same double; "null" when not finite.
char* PutNumber(char* p, double value) {
    if (!std::isfinite(value)) return PutText(p, "null");
    return std::to_chars(p, p + 32, value).ptr;
}

}  // namespace

void AppendCsvRows(std::string& out, const InstantReport& r) {
    const std::size_t old_size = out.size();
    out.resize(old_size + kMaxCsvInstantChars);
    char* end = PutCsvRows(out.data() + old_size, r);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* PutCsvRows(char* p, const InstantReport& r) {
    char stamp[48];
    char* s = stamp;
    const auto& in = r.instant;
    if (in.Year < 0) *s++ = '-';
    s = PutPadded(s, std::abs(in.Year), 4);
    *s++ = '-';
    s = in.Month >= 0 && in.Month < 100 ? PutTwoDigits(s, in.Month) : PutPadded(s, in.Month, 2);
    *s++ = '-';
    s = in.Day >= 0 && in.Day < 100 ? PutTwoDigits(s, in.Day) : PutPadded(s, in.Day, 2);
    *s++ = ',';
    s = in.Hour >= 0 && in.Hour < 100 ? PutTwoDigits(s, in.Hour) : PutPadded(s, in.Hour, 2);
    *s++ = ':';
    s = in.Minute >= 0 && in.Minute < 100 ? PutTwoDigits(s, in.Minute) : PutPadded(s, in.Minute, 2);
    *s++ = ':';
    s = in.Second >= 0 && in.Second < 100 ? PutTwoDigits(s, in.Second) : PutPadded(s, in.Second, 2);
    *s++ = ',';
    const std::string_view stamp_text(stamp, s - stamp);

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

}  // namespace orbelia
