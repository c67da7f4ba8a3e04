#include "reduction/topocentric.hpp"

#include <cmath>

#include "timeangle/angles.hpp"

namespace orbelia {

namespace {

constexpr double kArcsecPerDeg = 3600.0;

// The tangent of a latitude at a pole. The degree factor puts 90 degrees a
// hair past a right angle, where the cosine comes out negative and the
// tangent would take the wrong sign (the ecliptic pole would map to 6h, not
// 18h); a cosine that is not positive is taken as the pole itself.
constexpr double kPoleTangent = 1e16;

double TanLatitude(double sin_b, double cos_b) {
    return cos_b > 0 ? sin_b / cos_b : std::copysign(kPoleTangent, sin_b);
}

double SinDeg(double d) { return std::sin(d * kRadPerDeg); }
double CosDeg(double d) { return std::cos(d * kRadPerDeg); }

}  // namespace

double GeocentricLatitude(double latitude) { return latitude - 0.193 * SinDeg(2 * latitude); }

double MeanObliquity(double T) {
    return 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T;
}

TopocentricPlace MakeTopocentric(Body body, const PlotInputs& in, ElementRecord& rec) {
    TopocentricPlace p;
    const double phi = GeocentricLatitude(in.Latitude);
    p.GeocentricLatitude = phi;
    if (body != Body::Sun) rec.Obliquity = MeanObliquity(in.T);
    const double eps = rec.Obliquity;
    const double theta = 15 * in.LocalSiderealTime;
    const double lambda = rec.Longitude;
    const double beta = rec.Latitude;
    const double sin_pi = SinDeg(rec.Parallax);

    // The observer's position vector, one Earth radius long, in ecliptic
    // axes, taken from the body's unit vector scaled by 1 / sin(parallax).
    p.X = CosDeg(beta) * CosDeg(lambda) - CosDeg(theta) * CosDeg(phi) * sin_pi;
    p.Y = CosDeg(beta) * SinDeg(lambda) -
          (SinDeg(theta) * CosDeg(eps) * CosDeg(phi) + SinDeg(eps) * SinDeg(phi)) * sin_pi;
    const double lambda_t = ArcTanXY(p.X, p.Y);
    p.Z = SinDeg(beta) - (CosDeg(eps) * SinDeg(phi) - SinDeg(theta) * SinDeg(eps) * CosDeg(phi)) * sin_pi;
    // Z cos l' over X is tan b'.
    const double z = p.Z * CosDeg(lambda_t);
    double beta_t;
    if (p.X != 0) {
        beta_t = kDegPerRad * std::atan(z / p.X);
    } else {
        // The direction lies in the plane of the ecliptic y and z axes: the
        // limit of the arctangent by the side of Z.
        beta_t = p.Z > 0 ? 90.0 : p.Z < 0 ? -90.0 : 0.0;
    }
    rec.Longitude = lambda_t;
    rec.Latitude = beta_t;
    return p;
}

EquatorialPlace EclipticToEquatorial(double longitude, double latitude, double obliquity) {
    const double sl = SinDeg(longitude);
    const double sb = SinDeg(latitude);
    const double cb = CosDeg(latitude);
    const double se = SinDeg(obliquity);
    const double ce = CosDeg(obliquity);
    const double X = CosDeg(longitude);
    const double Y = sl * ce - TanLatitude(sb, cb) * se;
    EquatorialPlace q;
    q.RA = ArcTanXY(X, Y) / 15;
    q.Dec = ArcSinDeg(sb * ce + cb * se * sl);
    return q;
}

EquatorialPlace PrecessToEpoch(const EquatorialPlace& of_date, double T, int epoch) {
    // Julian centuries from the instant to the epoch (epoch E stands for
    // JD 2415020.0 + 365.25 (E - 1900)).
    const double t = (epoch - 1900) / 100.0 - T;
    const double zeta_arcsec = (2304.25 + 1.396 * T) * t + 0.302 * t * t + 0.018 * t * t * t;
    const double z = (zeta_arcsec + 0.791 * t * t + 0.001 * t * t * t) / kArcsecPerDeg;
    const double theta = ((2004.682 - 0.853 * T) * t - 0.426 * t * t - 0.042 * t * t * t) / kArcsecPerDeg;
    const double zeta = zeta_arcsec / kArcsecPerDeg;

    const double ra_deg = 15 * of_date.RA;
    const double dec = of_date.Dec;
    const double A = CosDeg(dec) * SinDeg(ra_deg + zeta);
    const double B = CosDeg(ra_deg + zeta) * CosDeg(dec) * CosDeg(theta) - SinDeg(dec) * SinDeg(theta);
    EquatorialPlace q;
    q.RA = Norm24((ArcTanXY(B, A) + z) / 15);
    q.Dec = ArcSinDeg(SinDeg(dec) * CosDeg(theta) + CosDeg(dec) * SinDeg(theta) * CosDeg(ra_deg + zeta));
    return q;
}

void ReportEquatorial(const ElementRecord& rec, const PlotInputs& in, BodyReport& report) {
    const EquatorialPlace of_date = EclipticToEquatorial(rec.Longitude, rec.Latitude, rec.Obliquity);
    report.RAOfDate = of_date.RA;
    report.DecOfDate = of_date.Dec;
    const EquatorialPlace atlas = PrecessToEpoch(of_date, in.T, in.AtlasEpoch);
    report.AtlasRA = atlas.RA;
    report.AtlasDec = atlas.Dec;
}

}  // namespace orbelia
