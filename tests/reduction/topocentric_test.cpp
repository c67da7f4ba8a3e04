// The topocentric place and the equatorial co-ordinates of date and of the
// atlas epoch.
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/topocentric.hpp"
#include "timeangle/angles.hpp"

namespace orbelia {
namespace {

PlotInputs Observer(double latitude, double lst, double T = 0.94, int epoch = 2000) {
    PlotInputs in;
    in.T = T;
    in.LocalSiderealTime = lst;
    in.Latitude = latitude;
    in.AtlasEpoch = epoch;
    return in;
}

// The topocentric step as a plot runs it for the Sun and the Moon: from the
// sines and cosines of the geocentric place's angles.
TopocentricPlace Topocentric(Body body, const PlotInputs& in, ElementRecord& rec) {
    return MakeTopocentric(body, MakePlotConstants(in), GeocentricTrigOf(rec), rec);
}

// The equatorial step for a topocentric place given by its angles in rec.
void Equatorial(const ElementRecord& rec, const PlotInputs& in, BodyReport& r) {
    const GeocentricTrig t = GeocentricTrigOf(rec);
    TopocentricPlace topo;
    topo.SinLongitude = t.Longitude.s;
    topo.CosLongitude = t.Longitude.c;
    topo.SinLatitude = t.Latitude.s;
    topo.CosLatitude = t.Latitude.c;
    ReportEquatorial(rec, MakePlotConstants(in), topo, r);
}

TEST(MakeTopocentric, ZeroParallaxLeavesThePlace) {
    struct Case {
        double lambda, beta;
    } cases[] = {{10, 5}, {-30, -4}, {400, 1.5}, {179.5, -80}, {359.9, 0}};
    for (const Case& c : cases) {
        ElementRecord rec;
        rec.Longitude = c.lambda;
        rec.Latitude = c.beta;
        rec.Parallax = 0;
        Topocentric(Body::Mars, Observer(41.25, 9.13), rec);
        EXPECT_NEAR(rec.Longitude, Norm360(c.lambda), 1e-9) << c.lambda;
        EXPECT_NEAR(rec.Latitude, c.beta, 1e-9) << c.lambda;
        EXPECT_GE(rec.Longitude, 0);
        EXPECT_LT(rec.Longitude, 360);
    }
}

TEST(MakeTopocentric, ObliquityIsMeanExceptForTheSun) {
    ElementRecord sun;
    sun.Obliquity = 23.4396257;
    Topocentric(Body::Sun, Observer(0, 0, 0.8), sun);
    EXPECT_EQ(sun.Obliquity, 23.4396257);

    ElementRecord moon;
    moon.Obliquity = 99;
    Topocentric(Body::Moon, Observer(0, 0, 0.8), moon);
    EXPECT_DOUBLE_EQ(moon.Obliquity, MeanObliquity(0.8));
    EXPECT_NEAR(MeanObliquity(0), 23.452294, 1e-12);
    EXPECT_NEAR(MeanObliquity(1), 23.452294 - 0.0130125 - 0.00000164 + 0.000000503, 1e-12);
}

TEST(MakeTopocentric, GeocentricLatitude) {
    EXPECT_EQ(GeocentricLatitude(0), 0);
    EXPECT_NEAR(GeocentricLatitude(45), 45 - 0.193, 1e-12);
    EXPECT_NEAR(GeocentricLatitude(90), 90, 1e-12);
    EXPECT_NEAR(GeocentricLatitude(-45), -45 + 0.193, 1e-12);
}

TEST(MakeTopocentric, MoonOverheadComesCloserButKeepsItsPlace) {
    // The Moon on the equator at longitude 0, seen from the equator at
    // sidereal time 0: it stands in the zenith, so the parallax moves it
    // along the line of sight and the direction does not change.
    ElementRecord rec;
    rec.Longitude = 0;
    rec.Latitude = 0;
    rec.Parallax = 0.95;
    const TopocentricPlace p = Topocentric(Body::Moon, Observer(0, 0), rec);
    EXPECT_NEAR(rec.Longitude < 180 ? rec.Longitude : rec.Longitude - 360, 0, 1e-9);
    EXPECT_NEAR(rec.Latitude, 0, 1e-9);
    EXPECT_NEAR(p.X, 1 - std::sin(0.95 * kRadPerDeg), 1e-12);
}

TEST(MakeTopocentric, MoonOnTheHorizonIsPushedDown) {
    // Seen from the equator at sidereal time 0 the zenith is at ecliptic
    // longitude 0, so longitude 90 is on the horizon, where the parallax
    // lowers a body by the whole of pi.
    ElementRecord rec;
    rec.Longitude = 90;
    rec.Latitude = 0;
    rec.Parallax = 0.95;
    Topocentric(Body::Moon, Observer(0, 0), rec);
    const double shift = std::hypot(rec.Longitude - 90, rec.Latitude);
    EXPECT_NEAR(shift, 0.95, 0.01);
}

// Looks, ulp by ulp around the longitude where cos b cos l equals the
// observer's term cos(theta) cos(phi') sin(pi), for an input whose X comes
// out exactly 0.
bool FindVanishingX(double beta, double parallax, const PlotInputs& in, ElementRecord& found,
                    TopocentricPlace& place) {
    ElementRecord rec;
    rec.Latitude = beta;
    rec.Parallax = parallax;
    const double phi = GeocentricLatitude(in.Latitude) * kRadPerDeg;
    const double b = std::cos(15 * in.LocalSiderealTime * kRadPerDeg) * std::cos(phi) *
                     std::sin(parallax * kRadPerDeg);
    double lambda = std::acos(b / std::cos(beta * kRadPerDeg)) * kDegPerRad;
    for (int k = 0; k < 4000; ++k) lambda = std::nextafter(lambda, 0.0);
    for (int k = 0; k < 8000; ++k, lambda = std::nextafter(lambda, 360.0)) {
        rec.Longitude = lambda;
        ElementRecord trial = rec;
        place = Topocentric(Body::Moon, in, trial);
        if (place.X == 0) {
            found = trial;
            return true;
        }
    }
    return false;
}

TEST(MakeTopocentric, VanishingXGivesThePoleOnTheSideOfZ) {
    int seen = 0;
    for (double beta : {20.0, -20.0, 35.5, -50.25}) {
        for (double parallax : {30.0, 41.0, 55.5}) {
            ElementRecord rec;
            TopocentricPlace p;
            if (!FindVanishingX(beta, parallax, Observer(0.5, 0), rec, p)) continue;
            ++seen;
            ASSERT_NE(p.Z, 0);
            EXPECT_EQ(rec.Latitude, p.Z > 0 ? 90.0 : -90.0) << beta << " " << parallax;
            EXPECT_GE(rec.Longitude, 0);
            EXPECT_LT(rec.Longitude, 360);
        }
    }
    EXPECT_GT(seen, 0) << "no input with X exactly 0 was found";

    // The observer's vector cancels the body's exactly: X, Y and Z all 0.
    ElementRecord rec;
    rec.Parallax = 90;
    const TopocentricPlace p = Topocentric(Body::Moon, Observer(0, 0), rec);
    ASSERT_EQ(p.X, 0);
    EXPECT_EQ(rec.Latitude, 0);
    EXPECT_EQ(rec.Longitude, 0);
}

TEST(EclipticToEquatorial, CardinalPoints) {
    const double eps = 23.44;
    const EquatorialPlace zero = EclipticToEquatorial(0, 0, eps);
    EXPECT_NEAR(zero.RA, 0, 1e-12);
    EXPECT_NEAR(zero.Dec, 0, 1e-12);
    const EquatorialPlace solstice = EclipticToEquatorial(90, 0, eps);
    EXPECT_NEAR(solstice.RA, 6, 1e-12);
    EXPECT_NEAR(solstice.Dec, eps, 1e-12);
    const EquatorialPlace autumn = EclipticToEquatorial(180, 0, eps);
    EXPECT_NEAR(autumn.RA, 12, 1e-12);
    EXPECT_NEAR(autumn.Dec, 0, 1e-12);
    // The ecliptic pole is at 18h, 90 - eps.
    const EquatorialPlace pole = EclipticToEquatorial(0, 90, eps);
    EXPECT_NEAR(pole.RA, 18, 1e-9);
    EXPECT_NEAR(pole.Dec, 90 - eps, 1e-9);
}

TEST(PrecessToEpoch, NoIntervalNoChange) {
    // T equal to (E - 1900) / 100: t = 0.
    const EquatorialPlace of_date{13.25, -41.5};
    const EquatorialPlace same = PrecessToEpoch(of_date, 1.0, 2000);
    EXPECT_NEAR(same.RA, 13.25, 1e-12);
    EXPECT_NEAR(same.Dec, -41.5, 1e-12);
}

TEST(PrecessToEpoch, ACenturyMovesTheEquinoxPoint) {
    // The equinox of 1900 seen at 2000: a star at 0h 0 deg moves by about
    // m = 3.07 s a year in RA and n = 20.04" a year in declination.
    const EquatorialPlace p = PrecessToEpoch({0, 0}, 0, 2000);
    EXPECT_NEAR(p.RA * 3600, 307.3, 0.5);
    EXPECT_NEAR(p.Dec * 3600, 2004.7, 1);
    // And back again.
    const EquatorialPlace back = PrecessToEpoch(p, 1.0, 1900);
    EXPECT_NEAR(back.RA < 12 ? back.RA : back.RA - 24, 0, 2e-6);
    EXPECT_NEAR(back.Dec, 0, 2e-5);
}

TEST(ReportEquatorial, AtlasEpochOfTheInstantGivesThePlaceOfDate) {
    ElementRecord rec;
    rec.Longitude = 123;
    rec.Latitude = -3;
    rec.Obliquity = MeanObliquity(0.75);
    BodyReport r;
    Equatorial(rec, Observer(40, 3, 0.75, 1975), r);
    EXPECT_NEAR(r.AtlasRA, r.RAOfDate, 1e-12);
    EXPECT_NEAR(r.AtlasDec, r.DecOfDate, 1e-12);
    Equatorial(rec, Observer(40, 3, 0.75, 2000), r);
    EXPECT_GT(r.AtlasRA, r.RAOfDate);  // 25 years of precession eastward
}

}  // namespace
}  // namespace orbelia
