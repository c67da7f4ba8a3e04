#!/usr/bin/env python3
"""Generate src/ephemeris/series_tables.hpp, the compiled-in series tables:
every table of periodic terms of the theories, each summed in its order by
one loop. (The mean elements' polynomials and the few terms the theories
write as formulas, the Sun's and the Moon's arguments and the long-period
terms, are not tables: they stay in the code that evaluates them.)

Inputs (in this folder):
  lunar-series.csv            the Moon's longitude (L), latitude (B) and
                              parallax (P) series, in order of evaluation
  inner-perturbations.csv     Mercury's, Venus's and Mars's radius vector and
                              longitude perturbations
  jupiter-perturbations.csv   Jupiter's A, B, de and da sums
  saturn-perturbations.csv    Saturn's A, B, de, da and latitude sums
  uranus-perturbations.csv    Uranus's A, B, de, da, radius, longitude and
  neptune-perturbations.csv   latitude sums, and Neptune's

Usage: python3 tools/series/gen_series.py [output.hpp]

The rows are written in the order of their index column; the generator checks
that each series is complete and numbered 1, 2, 3, ... without gaps.
"""
import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "src", "ephemeris", "series_tables.hpp")

LUNAR_SERIES = [
    ("L", "kLunarLongitudeTerms", 50,
     "Longitude: added to L', sine terms."),
    ("B", "kLunarLatitudeTerms", 45,
     "Latitude sum B: sine terms, before the node factor."),
    ("P", "kLunarParallaxTerms", 30,
     "Parallax: added to 0.950724, cosine terms."),
]

INNER_SERIES = [
    ("Mercury", "radius", "kMercuryRadius", 4, "radius vector perturbation, AU."),
    ("Mercury", "lon", "kMercuryLongitude", 4, "heliocentric longitude perturbation, degrees."),
    ("Venus", "radius", "kVenusRadius", 7, "radius vector perturbation, AU."),
    ("Venus", "lon", "kVenusLongitude", 5, "heliocentric longitude perturbation, degrees."),
    ("Mars", "radius", "kMarsRadius", 13, "radius vector perturbation, AU."),
    ("Mars", "lon", "kMarsLongitude", 9, "heliocentric longitude perturbation, degrees."),
]

SUM_NOTES = {
    "A": "A, perturbation of the mean longitude, degrees.",
    "B": "B, perturbation of the perihelion, degrees.",
    "de": "Delta e, perturbation of the eccentricity.",
    "da": "Delta a, perturbation of the semi-major axis, AU.",
    "radius": "radius vector perturbation, AU (from its constant term).",
    "lon": "heliocentric longitude perturbation, degrees.",
    "lat": "heliocentric latitude perturbation, degrees.",
}
TABLE_NAMES = {"A": "A", "B": "B", "de": "DeltaE", "da": "DeltaA", "radius": "Radius", "lon": "Longitude",
               "lat": "Latitude"}

# The outer planets' sums: (planet, input, namespace of its factor names (None
# for the factors Jupiter and Saturn share), factor type, arguments the
# factors take, [(sum, count)]).
OUTER_PLANETS = [
    ("Jupiter", "jupiter-perturbations.csv", None, "JupiterSaturnFactor", ("V", "W", "zeta", "psi", "Q"),
     [("A", 23), ("B", 18), ("de", 29), ("da", 11)]),
    ("Saturn", "saturn-perturbations.csv", None, "JupiterSaturnFactor", ("V", "W", "zeta", "psi", "Q"),
     [("A", 24), ("B", 17), ("de", 49), ("da", 36), ("lat", 6)]),
    ("Uranus", "uranus-perturbations.csv", "uranus", "UranusFactor",
     ("H", "W", "zeta", "S", "eta", "theta", "S+eta", "2S+eta", "S+3theta"),
     [("A", 5), ("B", 3), ("de", 3), ("da", 1), ("radius", 13), ("lon", 10), ("lat", 8)]),
    ("Neptune", "neptune-perturbations.csv", "neptune", "NeptuneFactor", ("H", "G", "zeta", "eta", "theta"),
     [("A", 3), ("B", 4), ("de", 4), ("da", 3), ("radius", 5), ("lon", 5), ("lat", 2)]),
]

# A note written above one row, (series, index) -> comment lines.
ROW_NOTES = {
    ("L", 35): [
        "Positive, as the book prints it. Reversing the sign moves the longitude",
        "by twice this amplitude on this argument (0.0035 degrees at 1980",
        "January 1) and makes the series fit a modern ephemeris about three",
        "times worse (11.0 against 3.6 seconds of arc rms over 1900-2100).",
    ],
}

# The spelling of an argument in a factor's name: "sin 2zeta" is kSin2Zeta,
# "cos 2S+eta" (the cosine of 2S + eta) kCos2SPlusEta.
ARGUMENTS = {"V": "V", "W": "W", "zeta": "Zeta", "psi": "Psi", "Q": "Q", "H": "H", "G": "G", "S": "S", "eta": "Eta",
             "theta": "Theta", "S+eta": "SPlusEta", "2S+eta": "2SPlusEta", "S+3theta": "SPlus3Theta"}


def read_rows(name):
    with open(os.path.join(HERE, name), newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def ordered(rows, key, series, count):
    chosen = sorted((r for r in rows if r[key] == series), key=lambda r: int(r["index"]))
    indices = [int(r["index"]) for r in chosen]
    if indices != list(range(1, count + 1)):
        sys.exit(f"series {series}: expected rows 1..{count}, found {indices}")
    return chosen


def number(text):
    text = text.strip()
    if not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?", text):
        sys.exit(f"not a number: {text!r}")
    return text


def factor(text, arguments):
    text = text.strip()
    if not text:
        return "kOne"
    m = re.fullmatch(r"(sin|cos) (.+)", text)
    if m:
        argument = m.group(2)
        multiple = ""
        if argument not in arguments:
            mm = re.fullmatch(r"([0-9]+)(.+)", argument)
            if mm:
                multiple, argument = mm.groups()
        if argument in arguments:
            return "k" + m.group(1).capitalize() + multiple + ARGUMENTS[argument]
    sys.exit(f"unknown factor: {text!r}")


def integer(text):
    text = text.strip()
    if not re.fullmatch(r"-?[0-9]+", text):
        sys.exit(f"not a whole number: {text!r}")
    return str(int(text))


def inner_argument(r):
    """The term's argument as the book writes it: "5M2 - 2M1 + 12.22"."""
    parts = []
    for key, name in (("m", "M"), ("m1", "M1"), ("m2", "M2"), ("m4", "M4"), ("m5", "M5")):
        k = int(r[key])
        if k:
            parts.append((k, name))
    parts.sort(key=lambda p: -p[0])
    text = ""
    for k, name in parts:
        size = "" if abs(k) == 1 else str(abs(k))
        if not text:
            text = ("-" if k < 0 else "") + size + name
        else:
            text += (" - " if k < 0 else " + ") + size + name
    phase = r["phase"].strip()
    return text + (" - " + phase[1:] if phase.startswith("-") else " + " + phase)


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    out = [
        "// Generated by tools/series/gen_series.py from the tables of tools/series/",
        "// (lunar-series.csv and the planets' *-perturbations.csv). Do not edit; edit",
        "// the inputs and run the generator again.",
        "//",
        '// Source: Jean Meeus, "Astronomical Formulae for Calculators": the',
        "// low-precision lunar theory and the planets' perturbations, epoch 1900",
        "// January 0.5. Amplitudes in degrees, except the perturbations of the",
        "// eccentricity (a pure number), the semi-major axis and the radius vector",
        "// (AU).",
        "#pragma once",
        "",
        '#include "ephemeris/series_terms.hpp"',
        "",
        "namespace orbelia::series {",
        "",
    ]
    lunar = read_rows("lunar-series.csv")
    for series, name, count, note in LUNAR_SERIES:
        out.append(f"// {note}")
        out.append(f"inline constexpr LunarTerm {name}[{count}] = {{")
        out.append("    // amplitude, d, m, mp, f")
        for r in ordered(lunar, "series", series, count):
            for line in ROW_NOTES.get((series, int(r["index"])), []):
                out.append(f"    // {line}")
            values = [number(r["amplitude"])] + [str(int(r[k])) for k in ("d", "m", "mp", "f")]
            out.append("    {" + ", ".join(values) + f"}},  // {r['index']}")
        out.append("};")
        out.append("")
    inner = read_rows("inner-perturbations.csv")
    for planet, series, name, count, note in INNER_SERIES:
        rows = [r for r in inner if r["planet"] == planet]
        out.append(f"// {planet}, {note}")
        out.append(f"inline constexpr InnerTerm {name}[{count}] = {{")
        out.append("    // amplitude, M, M1, M2, M4, M5, phase")
        for r in ordered(rows, "series", series, count):
            values = [number(r["amplitude"])] + [integer(r[k]) for k in ("m", "m1", "m2", "m4", "m5")]
            values.append(number(r["phase"]))
            out.append("    {" + ", ".join(values) + f"}},  // {r['index']}: {inner_argument(r)}")
        out.append("};")
        out.append("")
    known = {"lunar-series.csv"} | {p[1] for p in OUTER_PLANETS} | {"inner-perturbations.csv"}
    for planet, source, space, factor_type, arguments, sums in OUTER_PLANETS:
        rows = read_rows(source)
        unknown = sorted({r["sum"] for r in rows} - {s for s, _ in sums})
        if unknown:
            sys.exit(f"{source}: unknown sums {unknown}")
        if space:
            out.append(f"namespace {space} {{")
            out.append("")
        for series, count in sums:
            name = f"k{planet}{TABLE_NAMES[series]}"
            out.append(f"// {planet}, {SUM_NOTES[series]}")
            out.append(f"inline constexpr PeriodicTerm<{factor_type}> {name}[{count}] = {{")
            out.append("    // c0, c1, c2 (coefficient c0 + c1 nu + c2 nu^2), factor1, factor2")
            for r in ordered(rows, "sum", series, count):
                values = [number(r[k]) for k in ("c0", "c1", "c2")]
                values += [factor(r["factor1"], arguments), factor(r["factor2"], arguments)]
                out.append("    {" + ", ".join(values) + f"}},  // {r['index']}")
            out.append("};")
            out.append("")
        if space:
            out.append(f"}}  // namespace {space}")
            out.append("")
    stray = sorted(set(n for n in os.listdir(HERE) if n.endswith(".csv")) - known)
    if stray:
        sys.exit(f"tables in tools/series that no series reads: {stray}")
    out.append("}  // namespace orbelia::series")
    with open(out_path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
