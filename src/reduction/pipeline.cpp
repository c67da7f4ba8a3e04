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

namespace {

// The body's series for T, into rec.
void RunSeries(Body body, const PlotInputs& in, const PlotConstants& k, ElementRecord& rec) {
    switch (body) {
    case Body::Sun:
        // The geometric place the plot's constants hold is SunGeometric(T).
        rec.SunLongitude = k.SunLongitude;
        rec.SunDistance = k.SunDistance;
        SunPlaceFromGeometric(in.T, rec);
        break;
    case Body::Moon: MoonPlace(in.T, rec); break;
    default: SeriesFor(body)(in.T, rec); break;
    }
}

// The reduction of a body whose series have left their values in rec.
// kepler: the planet's solution of Kepler's equation when already at hand.
BodyReport ReduceBody(Body body, const PlotInputs& in, const PlotConstants& k, ElementRecord& rec,
                      const KeplerSolution* kepler = nullptr) {
    BodyReport r;
    r.body = body;
    TopocentricPlace topo;
    switch (body) {
    case Body::Sun:
        topo = MakeTopocentric(body, in, rec, k);
        ReportSun(rec, r);
        break;
    case Body::Moon:
        topo = MakeTopocentric(body, in, rec, k);
        ReportMoon(k, topo, rec, r);
        break;
    default: {
        const GeocentricTrig trig =
            kepler != nullptr ? ReducePlanet(body, k, *kepler, rec, r) : ReducePlanet(body, k, rec, r);
        topo = MakeTopocentric(body, in, rec, k, trig);
        break;
    }
    }
    const EquatorialTrig trig = ReportEquatorialTrig(rec, k, topo, r);
    r.ChartX = ChartXForRa(r.RAOfDate);
    r.ChartY = ChartYForDec(r.DecOfDate);
    ReportHorizontal(in, k, trig, r);
    return r;
}

}  // namespace

BodyReport ComputeBody(Body body, const PlotInputs& in, const PlotConstants& k) {
    ElementRecord rec;
    RunSeries(body, in, k, rec);
    return ReduceBody(body, in, k, rec);
}

std::array<BodyReport, kBodyCount> ComputeBodies(const PlotInputs& in) {
    const PlotConstants k = MakePlotConstants(in);
    std::array<ElementRecord, kBodyCount> rec;
    const auto of = [&rec](Body body) -> ElementRecord& { return rec[static_cast<int>(body)]; };
    // Jupiter's and Saturn's series share their factors, and the inner
    // planets' their mean anomalies.
    JupiterSaturnElements(in.T, of(Body::Jupiter), of(Body::Saturn));
    InnerPlanetsElements(in.T, of(Body::Mercury), of(Body::Venus), of(Body::Mars));
    UranusElements(in.T, of(Body::Uranus));
    NeptuneElements(in.T, of(Body::Neptune));
    // The seven planets' Kepler equations side by side.
    constexpr int kFirstPlanet = static_cast<int>(Body::Mercury);
    constexpr int kPlanets = kBodyCount - kFirstPlanet;
    static_assert(kPlanets <= kMaxKeplerTogether);
    double M[kPlanets], e[kPlanets];
    KeplerSolution kepler[kPlanets];
    for (int p = 0; p < kPlanets; ++p) {
        M[p] = rec[kFirstPlanet + p].MeanAnomaly;
        e[p] = rec[kFirstPlanet + p].Eccentricity;
    }
    SolveKeplerTogether(M, e, kepler, kPlanets);

    std::array<BodyReport, kBodyCount> all;
    for (int b = 0; b < kBodyCount; ++b) {
        const Body body = kBodies[b].body;
        if (b < kFirstPlanet) {
            RunSeries(body, in, k, rec[b]);
            all[b] = ReduceBody(body, in, k, rec[b]);
        } else {
            all[b] = ReduceBody(body, in, k, rec[b], &kepler[b - kFirstPlanet]);
        }
    }
    return all;
}

}  // namespace orbelia
