// One body's turn: its series, then the reduction steps in the order the
// drivers run them, every value kept in the body's report.
#include "reduction/pipeline.hpp"

#include "ephemeris/element_record.hpp"
#include "reduction/horizontal.hpp"
#include "reduction/planet.hpp"
#include "reduction/sun_moon.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

namespace {

// The rows must stay in the order of the Body enum, because InfoFor uses the enum value as the
// index.
constexpr std::array<BodyInfo, kBodyCount> kBodies = {{
    {Body::Sun, 'S', "Sun"},
    {Body::Moon, 'M', "Moon"},
    {Body::Mercury, 'E', "Mercury"},
    {Body::Venus, 'V', "Venus"},
    {Body::Mars, 'R', "Mars"},
    {Body::Jupiter, 'J', "Jupiter"},
    {Body::Saturn, 'T', "Saturn"},
    {Body::Uranus, 'U', "Uranus"},
    {Body::Neptune, 'N', "Neptune"},
}};

}  // namespace

const BodyInfo& InfoFor(Body body) { return kBodies[static_cast<int>(body)]; }

// The Sun and the Moon fall to the default; ComputeBody handles them in cases of their own before
// it calls the result.
PlanetSeries SeriesFor(Body body) {
    switch (body) {
    case Body::Mercury: return MercuryElements;
    case Body::Venus: return VenusElements;
    case Body::Mars: return MarsElements;
    case Body::Jupiter: return JupiterElements;
    case Body::Saturn: return SaturnElements;
    case Body::Uranus: return UranusElements;
    case Body::Neptune: return NeptuneElements;
    default: return nullptr;
    }
}

const std::array<BodyInfo, kBodyCount>& AllBodies() { return kBodies; }

// k must come from the same in, or the Sun's place and the sidereal angle would belong to another
// instant. rec carries the values from step to step while report collects the results.
BodyReport ComputeBody(Body body, const PlotInputs& in, const PlotConstants& k) {
    ElementRecord rec;
    BodyReport report;
    report.body = body;
    TopocentricPlace topo;
    switch (body) {
    case Body::Sun:
        SunPlace(in.T, rec);
        topo = MakeTopocentric(body, k, GeocentricTrigOf(rec), rec);
        ReportSun(rec, report);
        break;
    case Body::Moon:
        MoonPlace(in.T, rec);
        topo = MakeTopocentric(body, k, GeocentricTrigOf(rec), rec);
        ReportMoon(k, topo, rec, report);
        break;
    default: {
        // The order is fixed: the series fills the elements, PlanetHeliocentric solves the orbit
        // from them, and PlanetGeocentric writes the parallax and the geocentric place into rec
        // before MakeTopocentric receives it.
        SeriesFor(body)(in.T, rec);
        const HeliocentricPlace h = PlanetHeliocentric(rec);
        const GeocentricTrig geocentric = PlanetGeocentric(body, k, h, rec, report);
        topo = MakeTopocentric(body, k, geocentric, rec);
        break;
    }
    }
    // Must precede ReportHorizontal, which takes the right ascension of date from report and its
    // sines and cosines from the value returned here.
    const EquatorialTrig equatorial = ReportEquatorial(rec, k, topo, report);
    ReportHorizontal(in, k, equatorial, report);
    return report;
}

// The constants depend on the inputs and not on the body, so one set serves the whole loop; each
// result lands at its body's enum value.
std::array<BodyReport, kBodyCount> ComputeBodies(const PlotInputs& in) {
    const PlotConstants k = MakePlotConstants(in);
    std::array<BodyReport, kBodyCount> all;
    for (int b = 0; b < kBodyCount; ++b) all[b] = ComputeBody(kBodies[b].body, in, k);
    return all;
}

}  // namespace orbelia
