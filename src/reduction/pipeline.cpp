// One body's turn: its series, then the reduction steps in the order the
// drivers run them, every value kept in the body's report.
#include "reduction/pipeline.hpp"

#include "chart/frame.hpp"
#include "ephemeris/element_record.hpp"
#include "reduction/horizontal.hpp"
#include "reduction/planet.hpp"
#include "reduction/sun_moon.hpp"
#include "reduction/topocentric.hpp"

namespace orbelia {

namespace {

constexpr int kFirstColumn = 116;
constexpr int kColumnWidth = 57;

constexpr std::array<BodyInfo, kBodyCount> kBodies = {{
    {Body::Sun, 'S', "Sun", kFirstColumn + 0 * kColumnWidth},
    {Body::Moon, 'M', "Moon", kFirstColumn + 1 * kColumnWidth},
    {Body::Mercury, 'E', "Mercury", kFirstColumn + 2 * kColumnWidth},
    {Body::Venus, 'V', "Venus", kFirstColumn + 3 * kColumnWidth},
    {Body::Mars, 'R', "Mars", kFirstColumn + 4 * kColumnWidth},
    {Body::Jupiter, 'J', "Jupiter", kFirstColumn + 5 * kColumnWidth},
    {Body::Saturn, 'T', "Saturn", kFirstColumn + 6 * kColumnWidth},
    {Body::Uranus, 'U', "Uranus", kFirstColumn + 7 * kColumnWidth},
    {Body::Neptune, 'N', "Neptune", kFirstColumn + 8 * kColumnWidth},
}};

using PlanetSeries = void (*)(double, ElementRecord&);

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

}  // namespace

const BodyInfo& InfoFor(Body body) { return kBodies[static_cast<int>(body)]; }

const std::array<BodyInfo, kBodyCount>& AllBodies() { return kBodies; }

BodyReport ComputeBody(Body body, const PlotInputs& in) { return ComputeBody(body, in, MakePlotConstants(in)); }

BodyReport ComputeBody(Body body, const PlotInputs& in, const PlotConstants& k) {
    BodyReport r;
    r.body = body;
    ElementRecord rec;
    TopocentricPlace topo;
    switch (body) {
    case Body::Sun: {
        SunPlace(in.T, rec);
        topo = MakeTopocentric(body, in, rec, k);
        ReportSun(rec, r);
        break;
    }
    case Body::Moon: {
        MoonPlace(in.T, rec);
        topo = MakeTopocentric(body, in, rec, k);
        ReportMoon(k, topo, rec, r);
        break;
    }
    default:
        SeriesFor(body)(in.T, rec);
        ReducePlanet(body, k, rec, r);
        topo = MakeTopocentric(body, in, rec, k);
        break;
    }
    const SinCos dec = ReportEquatorial(rec, k, topo, r);
    r.ChartX = ChartXForRa(r.RAOfDate);
    r.ChartY = ChartYForDec(r.DecOfDate);
    ReportHorizontal(in, k, dec, r);
    return r;
}

std::array<BodyReport, kBodyCount> ComputeBodies(const PlotInputs& in) {
    const PlotConstants k = MakePlotConstants(in);
    std::array<BodyReport, kBodyCount> all;
    for (int b = 0; b < kBodyCount; ++b) all[b] = ComputeBody(kBodies[b].body, in, k);
    return all;
}

}  // namespace orbelia
