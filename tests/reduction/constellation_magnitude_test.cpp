// The constellation lookup on known places and on the boundaries themselves;
// the magnitudes and phases against published values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reduction/constellation.hpp"
#include "reduction/ecliptic.hpp"
#include "reduction/magnitude.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {
namespace {

TEST(Constellation, KnownPlacesOf1875) {
    const struct {
        double ra_hours, dec;
        const char* abbreviation;
    } cases[] = {
        {1.2, 88.6, "UMi"},     // Polaris
        {6.70, -16.5, "CMa"},   // Sirius
        {5.85, 7.4, "Ori"},     // Betelgeuse
        {16.35, -26.1, "Sco"},  // Antares
        {18.60, 38.6, "Lyr"},   // Vega
        {12.0, -89.9, "Oct"},   // the south pole
        {0.0, 90.0, "UMi"},     // the north pole
        {23.9, 0.0, "Psc"},     // the equinox of 1875
        {24.0, 0.0, "Psc"},     // 24 h is 0 h
        {13.4, -11.0, "Vir"},   // Spica
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ConstellationAt(c.ra_hours, c.dec).abbreviation, c.abbreviation) << c.ra_hours << " " << c.dec;
}

TEST(Constellation, EachBandsLowerCornerIsItsOwnOrAnEarlierBandsConstellation) {
    // Just inside each band's low corner the first matching band is that
    // band or one above it in the table; every one of the 88 is reached.
    bool reached[88] = {};
    for (std::size_t i = 0; i < kConstellationBands.size(); ++i) {
        const ConstellationBand& b = kConstellationBands[i];
        const double ra = (b.ra_low + 0.5) / 3600.0, dec = (b.dec_low + 0.01) / 60.0;
        const Constellation& c = ConstellationAt(ra, dec);
        std::size_t first = 0;
        while (&kConstellations[kConstellationBands[first].constellation] != &c) ++first;
        EXPECT_LE(first, i);
        reached[&c - kConstellations.data()] = true;
    }
    int count = 0;
    for (bool r : reached) count += r;
    EXPECT_EQ(count, 88);
}

double T(int y, int m, int d) {
    return ComputeTimeValues(ObservationInstant{y, m, d}, 0, 0).CenturiesSince1900;
}

TEST(Magnitude, PublishedValues) {
    // Magnitudes as the almanacs printed them (to a tenth or so).
    const struct {
        Body body;
        int y, m, d;
        double magnitude, tolerance;
    } cases[] = {
        {Body::Mars, 2003, 8, 28, -2.9, 0.15},     // the close opposition
        {Body::Jupiter, 2026, 1, 10, -2.7, 0.15},  // opposition
        {Body::Venus, 2020, 4, 28, -4.6, 0.15},    // greatest brilliancy
        {Body::Saturn, 2025, 3, 23, 1.1, 0.4},     // rings edge on, near conjunction
        {Body::Saturn, 2002, 12, 17, -0.5, 0.15},  // rings wide open, opposition
        {Body::Uranus, 2026, 11, 25, 5.6, 0.15},
        {Body::Neptune, 2026, 9, 26, 7.8, 0.15},
        {Body::Mercury, 2026, 2, 19, -0.5, 0.3},  // greatest elongation east
    };
    for (const auto& c : cases) {
        const double t = T(c.y, c.m, c.d);
        EXPECT_NEAR(VisualMagnitude(c.body, PlanetEclipticAt(c.body, t), t), c.magnitude, c.tolerance)
            << InfoFor(c.body).name << " " << c.y;
    }
}

TEST(Magnitude, SaturnsRingsOpenAndClose) {
    // Edge on in 2009 and 2025, widest (about 27 degrees) in 2002 and 2017.
    const struct {
        int y, m, d;
        double low, high;  // |B|, degrees
    } cases[] = {{2009, 9, 4, 0, 1.5}, {2025, 3, 23, 0, 1.5}, {2002, 12, 17, 25.5, 27.5}, {2017, 10, 16, 25.5, 27.5}};
    for (const auto& c : cases) {
        const double t = T(c.y, c.m, c.d);
        const PlanetEcliptic p = PlanetEclipticAt(Body::Saturn, t);
        const double B = std::fabs(SaturnRingTilt(p.Longitude, p.Latitude, t));
        EXPECT_GE(B, c.low) << c.y;
        EXPECT_LE(B, c.high) << c.y;
    }
}

TEST(Magnitude, PhasesOfTheMoonAndThePlanets) {
    // The Moon: dark at the 1999 eclipse, full on 2026 January 3.
    EXPECT_LT(IlluminatedFraction(MoonPhaseAngle(MoonEclipticAt(T(1999, 8, 11) + 11.13 / 876600))), 0.001);
    EXPECT_GT(IlluminatedFraction(MoonPhaseAngle(MoonEclipticAt(T(2026, 1, 3) + 10 / 876600.0))), 0.995);
    // Venus half lit near its greatest elongation, a thin crescent before
    // inferior conjunction, full near superior conjunction.
    auto venus = [](double t) {
        const PlanetEcliptic p = PlanetEclipticAt(Body::Venus, t);
        return IlluminatedFraction(PlanetPhaseAngle(p.Radius, p.Distance, p.SunDistance));
    };
    EXPECT_NEAR(venus(T(2020, 3, 24)), 0.5, 0.04);
    EXPECT_LT(venus(T(2020, 5, 28)), 0.05);
    EXPECT_GT(venus(T(2021, 3, 26)), 0.99);
    // Phase angles stay within 0..180 when the triangle is degenerate.
    EXPECT_DOUBLE_EQ(PlanetPhaseAngle(1, 1, 2), 180);  // between the Sun and the Earth
    EXPECT_DOUBLE_EQ(PlanetPhaseAngle(1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(PlanetPhaseAngle(1, 3, 2), 0);    // behind the Sun
}

}  // namespace
}  // namespace orbelia
