#include "reduction/topocentric.hpp"

#include <cmath>

#include "timeangle/angles.hpp"
#include "timeangle/trig.hpp"

namespace orbelia {

namespace {

constexpr double kArcsecPerDeg = 3600.0;

// The tangent of a latitude at a pole. The degree factor puts 90 degrees a
// hair past a right angle, where the cosine comes out negative and the
// tangent would take the wrong sign (the ecliptic pole would map to 6h, not
// 18h); a cosine that is not positive is taken as the pole itself.
constexpr double kPoleTangent = 1e16;

// Beyond this a component's square could overflow.
constexpr double kLargestComponent = 1e150;

double TanLatitude(double sin_b, double cos_b) {
    return cos_b > 0 ? sin_b / cos_b : std::copysign(kPoleTangent, sin_b);
}


// The sine and cosine of a body's obliquity: the plot's mean obliquity has
// them already; the Sun's apparent one gets its own.
SinCos ObliquityTrigFor(double obliquity, const PlotConstants& k) {
    if (obliquity == k.MeanObliquity) return {k.SinObliquity, k.CosObliquity};
    return SinCosDeg(obliquity);
}

}  // namespace

double GeocentricLatitude(double latitude) { return latitude - 0.193 * SinDeg(2 * latitude); }

double MeanObliquity(double T) {
    return 23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T;
}

PlotConstants MakePlotConstants(const PlotInputs& in) {
    PlotConstants k;
    ElementRecord sun;
    SunGeometric(in.T, sun);
    k.SunLongitude = sun.SunLongitude;
    k.SunDistance = sun.SunDistance;
    k.SinSunLongitude = SinDeg(k.SunLongitude);
    k.CosSunLongitude = CosDeg(k.SunLongitude);
    k.MeanObliquity = MeanObliquity(in.T);
    k.SinObliquity = SinDeg(k.MeanObliquity);
    k.CosObliquity = CosDeg(k.MeanObliquity);
    k.GeocentricLatitude = GeocentricLatitude(in.Latitude);
    k.SinGeocentricLatitude = SinDeg(k.GeocentricLatitude);
    k.CosGeocentricLatitude = CosDeg(k.GeocentricLatitude);
    const double theta = 15 * in.LocalSiderealTime;
    k.SinSidereal = SinDeg(theta);
    k.CosSidereal = CosDeg(theta);
    k.SinLatitude = SinDeg(in.Latitude);
    k.CosLatitude = CosDeg(in.Latitude);

    // Julian centuries from the instant to the epoch (epoch E stands for
    // JD 2415020.0 + 365.25 (E - 1900)).
    const double T = in.T;
    const double t = (in.AtlasEpoch - 1900) / 100.0 - T;
    const double zeta_arcsec = (2304.25 + 1.396 * T) * t + 0.302 * t * t + 0.018 * t * t * t;
    k.PrecessionZ = (zeta_arcsec + 0.791 * t * t + 0.001 * t * t * t) / kArcsecPerDeg;
    k.PrecessionTheta = ((2004.682 - 0.853 * T) * t - 0.426 * t * t - 0.042 * t * t * t) / kArcsecPerDeg;
    k.PrecessionZeta = zeta_arcsec / kArcsecPerDeg;
    k.SinPrecessionZeta = SinDeg(k.PrecessionZeta);
    k.CosPrecessionZeta = CosDeg(k.PrecessionZeta);
    k.SinPrecessionTheta = SinDeg(k.PrecessionTheta);
    k.CosPrecessionTheta = CosDeg(k.PrecessionTheta);
    return k;
}

GeocentricTrig GeocentricTrigOf(const ElementRecord& rec) {
    return GeocentricTrig{SinCosDeg(rec.Latitude), SinCosDeg(rec.Longitude)};
}

TopocentricPlace MakeTopocentric(Body body, const PlotConstants& k, const GeocentricTrig& trig, ElementRecord& rec) {
    const SinCos& latitude = trig.Latitude;
    TopocentricPlace p;
    p.GeocentricLatitude = k.GeocentricLatitude;
    if (body != Body::Sun) rec.Obliquity = k.MeanObliquity;
    const SinCos e = ObliquityTrigFor(rec.Obliquity, k);
    const double sin_pi = SinDeg(rec.Parallax);
    const double cos_beta = latitude.c;

    // The observer's position vector, one Earth radius long, in ecliptic
    // axes, taken from the body's unit vector scaled by 1 / sin(parallax).
    p.X = cos_beta * trig.Longitude.c - k.CosSidereal * k.CosGeocentricLatitude * sin_pi;
    p.Y = cos_beta * trig.Longitude.s -
          (k.SinSidereal * e.c * k.CosGeocentricLatitude + e.s * k.SinGeocentricLatitude) * sin_pi;
    const double lambda_t = ArcTanXY(p.X, p.Y);
    // The sine and cosine of l' straight from the components.
    const double xy = std::sqrt(p.X * p.X + p.Y * p.Y);
    if (xy > 0 && xy < kLargestComponent) {
        p.SinLongitude = p.Y / xy;
        p.CosLongitude = p.X / xy;
    } else {
        const SinCos l = SinCosDeg(lambda_t);
        p.SinLongitude = l.s;
        p.CosLongitude = l.c;
    }
    p.Z = latitude.s - (e.c * k.SinGeocentricLatitude - k.SinSidereal * e.s * k.CosGeocentricLatitude) * sin_pi;
    // Z cos l' over X is tan b'.
    const double z = p.Z * p.CosLongitude;
    double beta_t;
    if (p.X != 0) {
        beta_t = kDegPerRad * ArcTan(z / p.X);
    } else {
        // The direction lies in the plane of the ecliptic y and z axes: the
        // limit of the arctangent by the side of Z.
        beta_t = p.Z > 0 ? 90.0 : p.Z < 0 ? -90.0 : 0.0;
    }
    // The sine and cosine of b' from its tangent; at the pole, or where
    // the tangent's square would overflow, from the angle.
    const double tan_b = p.X != 0 ? z / p.X : 0;
    if (p.X != 0 && std::fabs(tan_b) < kLargestComponent) {
        p.CosLatitude = 1 / std::sqrt(1 + tan_b * tan_b);
        p.SinLatitude = tan_b * p.CosLatitude;
    } else {
        p.SinLatitude = SinDeg(beta_t);
        p.CosLatitude = CosDeg(beta_t);
    }
    rec.Longitude = lambda_t;
    rec.Latitude = beta_t;
    return p;
}

namespace {

// sl and cl: the sine and cosine of the longitude; sb and cb: of the latitude.
// ra and dec, where given, receive the sines and cosines of the right
// ascension and the declination.
EquatorialPlace EclipticToEquatorial(double sl, double cl, double sb, double cb, const SinCos& e,
                                     SinCos* ra = nullptr, SinCos* dec = nullptr) {
    const double X = cl;
    const double Y = sl * e.c - TanLatitude(sb, cb) * e.s;
    EquatorialPlace q;
    q.RA = ArcTanXY(X, Y) / 15;
    if (ra != nullptr) {
        const double xy = std::sqrt(X * X + Y * Y);
        if (xy > 0 && xy < kLargestComponent) {
            *ra = SinCos{Y / xy, X / xy};
        } else {
            *ra = SinCosDeg(15 * q.RA);
        }
    }
    const double sin_dec = sb * e.c + cb * e.s * sl;
    q.Dec = ArcSinDeg(sin_dec);
    if (dec != nullptr) {
        if (std::fabs(sin_dec) < 1) {
            *dec = SinCos{sin_dec, std::sqrt((1 - sin_dec) * (1 + sin_dec))};
        } else {
            *dec = SinCosDeg(q.Dec);
        }
    }
    return q;
}

}  // namespace

EquatorialPlace EclipticToEquatorial(double longitude, double latitude, double obliquity) {
    return EclipticToEquatorial(SinDeg(longitude), CosDeg(longitude), SinDeg(latitude), CosDeg(latitude),
                                SinCosDeg(obliquity));
}

namespace {

// dec: the sine and cosine of the declination of date; sa and ca: of the
// right ascension of date plus zeta.
EquatorialPlace PrecessToEpoch(const SinCos& dec, double sa, double ca, const PlotConstants& k) {
    const double sd = dec.s;
    const double cd = dec.c;
    const double A = cd * sa;
    const double B = ca * cd * k.CosPrecessionTheta - sd * k.SinPrecessionTheta;
    EquatorialPlace q;
    q.RA = Norm24((ArcTanXY(B, A) + k.PrecessionZ) / 15);
    q.Dec = ArcSinDeg(sd * k.CosPrecessionTheta + cd * k.SinPrecessionTheta * ca);
    return q;
}

}  // namespace

EquatorialPlace PrecessToEpoch(const EquatorialPlace& of_date, double T, int epoch) {
    PlotInputs in;
    in.T = T;
    in.AtlasEpoch = epoch;
    const PlotConstants k = MakePlotConstants(in);
    const double ra_deg = 15 * of_date.RA;
    return PrecessToEpoch(SinCosDeg(of_date.Dec), SinDeg(ra_deg + k.PrecessionZeta), CosDeg(ra_deg + k.PrecessionZeta),
                          k);
}

EquatorialTrig ReportEquatorial(const ElementRecord& rec, const PlotConstants& k, const TopocentricPlace& topo,
                                BodyReport& report) {
    EquatorialTrig t;
    const EquatorialPlace of_date =
        EclipticToEquatorial(topo.SinLongitude, topo.CosLongitude, topo.SinLatitude, topo.CosLatitude,
                             ObliquityTrigFor(rec.Obliquity, k), &t.RA, &t.Dec);
    report.RAOfDate = of_date.RA;
    report.DecOfDate = of_date.Dec;
    // The right ascension plus zeta by angle addition.
    const SinCos a = t.RA * SinCos{k.SinPrecessionZeta, k.CosPrecessionZeta};
    const EquatorialPlace atlas = PrecessToEpoch(t.Dec, a.s, a.c, k);
    report.AtlasRA = atlas.RA;
    report.AtlasDec = atlas.Dec;
    return t;
}

}  // namespace orbelia
