// Intermediate values of the series, exposed so that they can be checked one
// by one: the Moon's fundamental arguments and its latitude sum B before the
// node factor, and the four perturbation sums of the outer planets with the
// perturbation K of the mean anomaly they give.
#pragma once

namespace orbelia {

// The Moon's fundamental arguments with their additive terms, degrees (E is a
// pure number); none is reduced to 0..360.
struct LunarArguments {
    double Node = 0;                 // Omega, longitude of the ascending node
    double AdditiveTerm = 0;         // w, common to L', M', D and F
    double MeanLongitude = 0;        // L'
    double SunMeanAnomaly = 0;       // M
    double MoonMeanAnomaly = 0;      // M'
    double MeanElongation = 0;       // D
    double ArgumentOfLatitude = 0;   // F
    double EccentricityFactor = 1;   // E = 1 - 0.002495 T - 0.00000752 T^2
};

LunarArguments MoonArguments(double T);

// The three lunar series for T, degrees.
struct LunarPlace {
    double Longitude = 0;    // lambda = L' + the 50 sine terms
    double LatitudeSum = 0;  // B, the 45 sine terms
    double Latitude = 0;     // beta = B times the node factor
    double Parallax = 0;     // pi = 0.950724 + the 30 cosine terms
};

LunarPlace MoonSeries(double T);

// The sums folded into an outer planet's elements: A (mean longitude,
// degrees), B (perihelion, degrees), DeltaE (eccentricity), DeltaA
// (semi-major axis, AU), and K = A - B / e0 (mean anomaly, degrees) with e0
// the unperturbed eccentricity.
struct OuterPerturbations {
    double A = 0;
    double B = 0;
    double DeltaE = 0;
    double DeltaA = 0;
    double K = 0;
};

OuterPerturbations JupiterPerturbations(double T);
OuterPerturbations SaturnPerturbations(double T);
OuterPerturbations UranusPerturbations(double T);
OuterPerturbations NeptunePerturbations(double T);

}  // namespace orbelia
