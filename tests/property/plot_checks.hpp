// Whole-plot checks shared by the property and soak tests: a plot case (an
// instant, a place and an atlas epoch), the plot drawn headless through the
// real plot sequence, and the properties every plot must have, each broken
// one reported as a line of text naming the body and the field.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/drivers.hpp"
#include "chart/frame.hpp"
#include "reduction/pipeline.hpp"
#include "report/report.hpp"
#include "platform/graphics.hpp"
#include "screens/plot.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"

namespace orbelia::property {

// The y of each table row in chart co-ordinates, one row every 14 pixels.
inline constexpr int kRowY[kTableRows] = {268, 282, 296, 310, 324, 338, 352,
                                          366, 380, 394, 408, 422, 436};
inline constexpr int kColumnWidth = 57;
// The Moon's phase name is centred on x 259 across the Mercury and Venus cells.
inline constexpr int kPhaseNameX = 259;
inline constexpr int kPhaseNameY = 352;
inline constexpr int kPhaseNameSpan = 2 * kColumnWidth;

struct PlotCase {
    ObservationInstant instant;
    ObserverSettings settings;
};

inline std::string Describe(const PlotCase& c) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "instant %d-%02d-%02d %02d:%02d:%02d, time zone %.17g, latitude %.17g, "
                  "longitude %.17g, atlas epoch %d",
                  c.instant.Year, c.instant.Month, c.instant.Day, c.instant.Hour, c.instant.Minute,
                  c.instant.Second, c.settings.TimeZone, c.settings.Latitude, c.settings.Longitude,
                  c.settings.AtlasEpoch);
    return text;
}

// A count from the environment, or the default when unset or not a number.
inline long EnvironmentCount(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    return (end != nullptr && *end == '\0' && value >= 0) ? value : fallback;
}

inline std::uint64_t EnvironmentSeed(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    return (end != nullptr && *end == '\0') ? value : fallback;
}

// Draws the case as the main loop does after manual input: the typed instant
// and the settings in the session, SelectionKey 'I'. Returns the message of
// anything thrown, or nothing.
inline std::optional<std::string> DrawCase(Session& session, const PlotCase& c) {
    session.settings = c.settings;
    session.instant = c.instant;
    session.SelectionKey = 'I';
    session.g.ClearTextLog();
    try {
        PlotSessionInstant(session);
    } catch (const std::exception& e) {
        return std::string("the plot threw: ") + e.what();
    } catch (...) {
        return std::string("the plot threw something that is not an exception");
    }
    return std::nullopt;
}

// Measures texts in the table's font: Small at size 4.
class TableFont {
public:
    TableFont() { g_.SetTextStyle(kSmallFont, 0, 4); }
    int Width(std::string_view text) const { return g_.TextWidth(text); }

private:
    Graphics g_;
};

class PlotChecker {
public:
    explicit PlotChecker(const TableFont& font) : font_(font) {}

    // Every property of the plot just drawn for `c` on `session`; an empty
    // list when all hold.
    std::vector<std::string> Check(const Session& session, const PlotCase& c) {
        problems_.clear();
        const Graphics& g = session.g;
        CheckTime(session.time);

        const InstantReport report = ComputeInstantReport(c.instant, c.settings);
        // The report computes what the plot computed.
        if (!SameTime(report.time, session.time)) Fail("time values", "the report's differ from the plot's");

        for (const BodyReport& r : report.bodies) CheckBody(r);
        CheckTable(g, report);
        CheckTextPositions(g, report);
        CheckFramebuffer(g);
        return problems_;
    }

    // Kepler's equation so far: planets solved, the most passes one took, and
    // how many took the full 50 (the loop's bound rather than convergence).
    long Planets() const { return planets_; }
    int MostKeplerPasses() const { return most_passes_; }
    long AtKeplerPassLimit() const { return at_pass_limit_; }

    // The widest cell text met so far, in pixels, and its text.
    int WidestCell() const { return widest_cell_; }
    std::string WidestCellText() const { return Cp437ToUtf8(widest_text_); }

private:
    static std::string Quote(std::string_view text) {
        std::string quoted(1, '"');
        quoted += Cp437ToUtf8(text);
        quoted += '"';
        return quoted;
    }
    void Fail(std::string_view where, std::string_view what) {
        problems_.push_back(std::string(where) + ": " + std::string(what));
    }
    void Value(std::string_view where, std::string_view field, double v, double lo, double hi,
               bool hi_open = false) {
        if (!std::isfinite(v)) {
            Fail(where, std::string(field) + " is not finite (" + std::to_string(v) + ")");
        } else if (v < lo || v > hi || (hi_open && v == hi)) {
            char text[160];
            std::snprintf(text, sizeof text, "%.*s = %.17g outside [%g, %g%c",
                          static_cast<int>(field.size()), field.data(), v, lo, hi, hi_open ? ')' : ']');
            Fail(where, text);
        }
    }

    static bool SameTime(const TimeValues& a, const TimeValues& b) {
        return a.UniversalTime == b.UniversalTime && a.JulianDay0h == b.JulianDay0h &&
               a.JulianDate == b.JulianDate && a.CenturiesSince1900 == b.CenturiesSince1900 &&
               a.LocalSiderealTime == b.LocalSiderealTime;
    }

    void CheckTime(const TimeValues& t) {
        const double inf = HUGE_VAL;
        Value("time", "UniversalTime", t.UniversalTime, -inf, inf);
        Value("time", "JulianDay0h", t.JulianDay0h, -inf, inf);
        Value("time", "JulianDate", t.JulianDate, -inf, inf);
        Value("time", "CenturiesSince1900", t.CenturiesSince1900, -inf, inf);
        Value("time", "LocalSiderealTime", t.LocalSiderealTime, 0, 24, true);
    }

    void CheckBody(const BodyReport& r) {
        const char* name = InfoFor(r.body).name;
        const double inf = HUGE_VAL;
        Value(name, "RAOfDate", r.RAOfDate, 0, 24, true);
        Value(name, "DecOfDate", r.DecOfDate, -90, 90);
        Value(name, "AtlasRA", r.AtlasRA, 0, 24, true);
        Value(name, "AtlasDec", r.AtlasDec, -90, 90);
        Value(name, "HourAngle", r.HourAngle, -inf, inf);
        Value(name, "Altitude", r.Altitude, -90, 90);
        Value(name, "Azimuth", r.Azimuth, 0, 360, true);
        Value(name, "Sector", r.Sector, 1, 8);
        Value(name, "GeocentricDistance", r.GeocentricDistance, 0, inf);
        Value(name, "GeocentricDiameter", r.GeocentricDiameter, 0, inf);
        Value(name, "TopocentricDistance", r.TopocentricDistance, -inf, inf);
        Value(name, "TopocentricDiameter", r.TopocentricDiameter, -inf, inf);
        Value(name, "MoonPhaseAngle", r.MoonPhaseAngle, -inf, inf);
        Value(name, "ApparentElongation", r.ApparentElongation, -inf, inf);
        Value(name, "ElongationInLongitude", r.ElongationInLongitude, -inf, inf);
        if (r.GeocentricDistance <= 0) Fail(name, "GeocentricDistance is not positive");
        if (r.body == Body::Moon) {
            Value(name, "TopocentricDistance", r.TopocentricDistance, 0, inf);
            Value(name, "TopocentricDiameter", r.TopocentricDiameter, 0, inf);
            Value(name, "MoonPhaseAngle", r.MoonPhaseAngle, 0, 360, true);
            Value(name, "PhaseIndex", r.PhaseIndex, 1, 8);
        }
        if (r.body != Body::Sun && r.body != Body::Moon) {
            Value(name, "ApparentElongation", r.ApparentElongation, 0, 180);
            Value(name, "ElongationInLongitude", r.ElongationInLongitude, 0, 180);
            // Newton's method on Kepler's equation with e < 0.25 settles in a
            // handful of passes; 50 means the loop's bound was hit.
            Value(name, "KeplerPasses", r.KeplerPasses, 1, 50);
            ++planets_;
            if (r.KeplerPasses > most_passes_) most_passes_ = r.KeplerPasses;
            if (r.KeplerPasses >= 50) ++at_pass_limit_;
        }
    }

    // Every cell is drawn where the table says, fits its 57-pixel column, and
    // the Moon's phase name fits the two cells it spans.
    void CheckTable(const Graphics& g, const InstantReport& report) {
        for (const BodyReport& r : report.bodies) {
            const char* name = InfoFor(r.body).name;
            const auto cells = BodyCells(r);
            const int x = ColumnCentreX(r.body);
            for (int row = 0; row < kTableRows; ++row) {
                if (!cells[row]) continue;
                const std::string where = std::string(name) + " row " + std::to_string(row + 1);
                const int width = font_.Width(*cells[row]);
                if (width > widest_cell_) {
                    widest_cell_ = width;
                    widest_text_ = *cells[row];
                }
                if (width > kColumnWidth - 1)
                    Fail(where, Quote(*cells[row]) + " is " + std::to_string(width) + " px wide");
                const int y = kChartOriginY + kRowY[row];
                bool drawn = false;
                for (const DrawnText& t : g.TextLog()) {
                    if (t.x != x || t.y != y) continue;
                    drawn = true;
                    if (t.text != *cells[row]) Fail(where, "drew " + Quote(t.text) + ", the cell is " + Quote(*cells[row]));
                }
                if (!drawn) Fail(where, Quote(*cells[row]) + " was not drawn");
            }
            if (r.body == Body::Moon) {
                const char* phase = r.PhaseIndex >= 1 && r.PhaseIndex <= 8 ? PhaseName(r.PhaseIndex) : "";
                const int width = font_.Width(phase);
                if (width > kPhaseNameSpan - 1)
                    Fail("Moon phase name", std::string(phase) + " is " + std::to_string(width) + " px wide");
                bool drawn = false;
                for (const DrawnText& t : g.TextLog())
                    drawn = drawn || (t.x == kChartOriginX + kPhaseNameX &&
                                      t.y == kChartOriginY + kPhaseNameY && t.text == phase &&
                                      t.colour == kWhite);
                if (!drawn) Fail("Moon phase name", std::string("\"") + phase + "\" was not drawn in white");
            }
        }
        // The date panel shows the report's texts.
        for (const std::string* text : {&report.panel.date, &report.panel.julian_date, &report.panel.time,
                                        &report.panel.sidereal_time}) {
            bool drawn = false;
            for (const DrawnText& t : g.TextLog()) drawn = drawn || (t.text == *text && t.colour == kWhite);
            if (!drawn) Fail("date panel", Quote(*text) + " was not drawn");
        }
        const DrawnText* last = g.TextLog().empty() ? nullptr : &g.TextLog().back();
        if (last == nullptr || last->x != 610 || last->y != 258 || last->text.size() < 4 ||
            last->text.compare(last->text.size() - 4, 4, " Sec") != 0)
            Fail("computing time", "the plot did not end with the seconds at (610, 258)");
    }

    // Texts are drawn on the screen, except the letters of the Sun and full
    // Moon discs, which follow their bodies' chart points (and the copies at
    // the other edge) and may fall outside the chart, where clipping cuts them.
    void CheckTextPositions(const Graphics& g, const InstantReport& report) {
        for (const DrawnText& t : g.TextLog()) {
            if (t.x >= 0 && t.x < kScreenWidth && t.y >= 0 && t.y < kScreenHeight) continue;
            bool symbol = false;
            for (const BodyReport& r : report.bodies) {
                const bool lettered = (r.body == Body::Sun && t.text == "S") ||
                                      (r.body == Body::Moon && t.text == "M" && r.PhaseIndex == 5);
                if (!lettered) continue;
                const ChartPoint p = ChartPointFor(r);
                for (int shift : {0, 600, -600}) {
                    symbol = symbol || (t.x == kChartOriginX + p.x + shift - 2 &&
                                        t.y == kChartOriginY + p.y - 5);
                }
            }
            if (!symbol)
                Fail("text log", Quote(t.text) + " drawn at (" + std::to_string(t.x) + ", " +
                                     std::to_string(t.y) + "), off the screen");
        }
    }

    void CheckFramebuffer(const Graphics& g) {
        int bad = 0;
        std::size_t first = 0;
        const auto& pixels = g.Pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] > 15) {
                if (bad++ == 0) first = i;
            }
        }
        if (bad > 0)
            Fail("framebuffer", std::to_string(bad) + " pixels outside colours 0..15, the first at (" +
                                    std::to_string(first % kScreenWidth) + ", " +
                                    std::to_string(first / kScreenWidth) + ") = " +
                                    std::to_string(pixels[first]));
    }

    const TableFont& font_;
    std::vector<std::string> problems_;
    long planets_ = 0;
    int most_passes_ = 0;
    long at_pass_limit_ = 0;
    int widest_cell_ = 0;
    std::string widest_text_;
};

}  // namespace orbelia::property
