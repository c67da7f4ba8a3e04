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

// The reduction of bodies whose series have left their values in rec, step
// by step across them: within one body every step waits on the one before,
// and the same step of the next body, which waits on nothing of this one,
// fills the gaps. The planets' Kepler equations are solved side by side.
template <int N>
void ReduceBodies(const std::array<Body, N>& body, const PlotInputs& in, const PlotConstants& k,
                  std::array<ElementRecord, N>& rec, std::array<BodyReport, N>& out) {
    static_assert(N <= kMaxKeplerTogether);
    // The planets among the bodies, by their places in the arrays.
    int planet[N];
    double M[N], e[N];
    int n = 0;
    for (int i = 0; i < N; ++i) {
        out[i].body = body[i];
        if (body[i] != Body::Sun && body[i] != Body::Moon) {
            planet[n] = i;
            M[n] = rec[i].MeanAnomaly;
            e[n++] = rec[i].Eccentricity;
        }
    }
    KeplerSolution kepler[N];
    SolveKeplerTogether(M, e, kepler, n);
    const ElementRecord* elements[N];
    for (int p = 0; p < n; ++p) elements[p] = &rec[planet[p]];
    HeliocentricPlace heliocentric[N];
    PlanetsHeliocentric(elements, kepler, heliocentric, n);
    std::array<GeocentricTrig, N> geocentric;
    for (int p = 0; p < n; ++p) {
        const int i = planet[p];
        geocentric[i] = PlanetGeocentric(body[i], k, heliocentric[p], rec[i], out[i]);
    }
    std::array<TopocentricPlace, N> topo;
    for (int i = 0; i < N; ++i) {
        switch (body[i]) {
        case Body::Sun:
            topo[i] = MakeTopocentric(body[i], in, rec[i], k);
            ReportSun(rec[i], out[i]);
            break;
        case Body::Moon:
            topo[i] = MakeTopocentric(body[i], in, rec[i], k);
            ReportMoon(k, topo[i], rec[i], out[i]);
            break;
        default: topo[i] = MakeTopocentric(body[i], in, rec[i], k, geocentric[i]); break;
        }
    }
    std::array<EquatorialTrig, N> equatorial;
    for (int i = 0; i < N; ++i) {
        equatorial[i] = ReportEquatorialTrig(rec[i], k, topo[i], out[i]);
    }
    for (int i = 0; i < N; ++i) ReportHorizontal(in, k, equatorial[i], out[i]);
}

}  // namespace

BodyReport ComputeBody(Body body, const PlotInputs& in, const PlotConstants& k) {
    std::array<ElementRecord, 1> rec;
    RunSeries(body, in, k, rec[0]);
    std::array<BodyReport, 1> report;
    ReduceBodies<1>({body}, in, k, rec, report);
    return report[0];
}

std::array<BodyReport, kBodyCount> ComputeBodies(const PlotInputs& in) {
    const PlotConstants k = MakePlotConstants(in);
    std::array<ElementRecord, kBodyCount> rec;
    std::array<Body, kBodyCount> bodies;
    for (int b = 0; b < kBodyCount; ++b) {
        bodies[b] = kBodies[b].body;
        RunSeries(bodies[b], in, k, rec[b]);
    }
    std::array<BodyReport, kBodyCount> all;
    ReduceBodies<kBodyCount>(bodies, in, k, rec, all);
    return all;
}

}  // namespace orbelia
