#!/usr/bin/env python3
"""Generates the chart's star field and constellation tables.

Inputs (beside this script):
  bright-stars.csv  an extract of the Bright Star Catalogue, 5th Revised
                    Edition (Hoffleit & Warren 1991, BSC5, CDS/VizieR V/50):
                    J2000 places and V magnitudes. Public domain.
  figures.txt       the 156 constellation figure lines and the 19 constellation
                    names, in chart pixels.

Outputs:
  src/chart/tables/stars.cpp    the 1202 star records
  src/chart/tables/figures.cpp  the figure lines and the names

Every rule the tables must meet is checked here before anything is written;
when one fails the script prints why and exits with status 1, writing nothing.

  python3 tools/stars/gen_stars.py            check, then write both tables
  python3 tools/stars/gen_stars.py --check    check, and also that the committed
                                              tables are what would be written

The build does not run this script: the generated tables are committed.
"""

import csv
import sys
from dataclasses import dataclass
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CATALOGUE = HERE / "bright-stars.csv"
FIGURES = HERE / "figures.txt"
STARS_CPP = ROOT / "src" / "chart" / "tables" / "stars.cpp"
FIGURES_CPP = ROOT / "src" / "chart" / "tables" / "figures.cpp"

STAR_COUNT = 1202
WHITE, LIGHT_GREY, DARK_GREY = 15, 7, 8
WHITE_COUNT, LIGHT_GREY_COUNT, DARK_GREY_COUNT = 64, 339, 799
LINE_COUNT, NAME_COUNT, NAME_MAX = 156, 19, 11

# Stars known by name, as (x, y, colour) on the chart.
TELLING_ROWS = {
    "Sirius": (431, 133, 15),
    "Betelgeuse": (452, 85, 15),
    "Rigel": (469, 116, 15),
    "Vega": (135, 22, 15),
    "Arcturus": (243, 62, 15),
    "Antares": (188, 153, 15),
    "Aldebaran": (485, 67, 15),
    "Deneb": (83, 9, 15),
    "Fomalhaut": (26, 159, 15),
}
FIRST_ROW = (0, 86, 8)
LAST_ROW = (599, 112, 8)

# The three adjustments to the plain catalogue mapping (see apply_overrides).
EPS1_LYR, OMEGA1_AQR = 7051, 8968
ETA_LEP, ETA_LEP_PIXEL = 2085, (452, 128)
OMEGA_PSC, LAMBDA_LUP = 9072, 5626


class RuleError(Exception):
    pass


def require(condition, message):
    if not condition:
        raise RuleError(message)


@dataclass
class Star:
    hr: int
    name: str
    ra: Fraction    # hours, exactly as the catalogue prints it
    dec: Fraction   # degrees
    vmag: Fraction
    x: int = 0
    y: int = 0

    @property
    def key(self):
        # Brighter first; equal magnitudes by catalogue number.
        return (self.vmag, self.hr)

    def label(self):
        name = self.name or "-"
        return f"HR {self.hr} {name} V {float(self.vmag):.2f}"


def chart_x(ra):
    # 25 pixels an hour from 24h at x = 0; Python rounds a Fraction's exact
    # halves to the even neighbour. x = 600 (RA below 0.02 h) wraps to 0.
    x = 600 - round(ra * 25)
    return 0 if x == 600 else x


def chart_y(dec):
    # 2 pixels a degree from +50 at y = 0.
    return 100 - round(dec * 2)


def read_catalogue():
    stars = []
    with CATALOGUE.open(newline="") as f:
        rows = (line for line in f if not line.startswith("#"))
        for row in csv.DictReader(rows):
            stars.append(Star(int(row["hr"]), row["name"].strip(),
                              Fraction(row["ra_hours"]), Fraction(row["dec_deg"]),
                              Fraction(row["vmag"])))
    require(stars, f"{CATALOGUE.name}: no stars read")
    require(len({s.hr for s in stars}) == len(stars), f"{CATALOGUE.name}: repeated HR number")
    return stars


def read_figures():
    lines, names, section = [], [], None
    for number, text in enumerate(FIGURES.read_text().splitlines(), 1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        if text in ("lines", "names"):
            section = text
            continue
        where = f"{FIGURES.name}:{number}"
        if section == "lines":
            fields = text.split()
            require(len(fields) == 4, f"{where}: a figure line needs x1 y1 x2 y2")
            lines.append(tuple(int(v) for v in fields))
        elif section == "names":
            fields = text.split(maxsplit=2)
            require(len(fields) == 3, f"{where}: a name needs x y text")
            names.append((fields[2], int(fields[0]), int(fields[1])))
        else:
            raise RuleError(f"{where}: data before a 'lines' or 'names' heading")
    return lines, names


def place(stars):
    """The stars of the band with their chart pixels, and each pixel's brightest star."""
    band = [s for s in stars if -50 <= s.dec <= 50]
    for s in band:
        s.x, s.y = chart_x(s.ra), chart_y(s.dec)
        if s.hr == ETA_LEP:
            # Override 2. eta Lep's RA, 5.9401 h, gives 25 x RA = 148.5025, just
            # past the half, and the plain mapping puts it at (451, 128), three
            # pixels from the end (453, 129) of the Lepus figure line drawn to it.
            # Printed to 0.1 minute of RA (5h 56.4m) it gives 148.5 exactly, which
            # rounds to the even 148: x = 452, two pixels from that end.
            require((s.x, s.y) == (451, 128), f"eta Lep maps to ({s.x}, {s.y}), not (451, 128)")
            s.x, s.y = ETA_LEP_PIXEL
    brightest = {}
    for s in band:
        held = brightest.get((s.x, s.y))
        if held is None or s.key < held.key:
            brightest[(s.x, s.y)] = s
    return band, brightest


def choose(brightest):
    """The 1202 stars of the field, ranked, and their colours by rank."""
    ranked = sorted(brightest.values(), key=lambda s: s.key)
    require(len(ranked) > STAR_COUNT, f"only {len(ranked)} stars in the band")
    # A clean cut: the last star taken is brighter than the first left out, and
    # the same at the white boundary. (At the grey boundary two stars share
    # V 4.05; override 3 takes both in as light grey.)
    for n in (WHITE_COUNT, STAR_COUNT):
        require(ranked[n - 1].vmag < ranked[n].vmag,
                f"magnitude tie across rank {n}: {ranked[n - 1].label()} / {ranked[n].label()}")
    colour = {}
    for rank, s in enumerate(ranked[:STAR_COUNT], 1):
        colour[s.hr] = WHITE if rank <= WHITE_COUNT else LIGHT_GREY if rank <= WHITE_COUNT + LIGHT_GREY_COUNT else DARK_GREY
    field = {s.hr: s for s in ranked[:STAR_COUNT]}
    return ranked, field, colour


def apply_overrides(ranked, field, colour, brightest):
    by_hr = {s.hr: s for s in ranked}

    # Override 1. The Lyra figure line 32 ends at (132, 20), and the only star
    # near it is eps1 Lyr (the double-double) at (132, 21), V 5.06, just past
    # the V 5.00 cut. Take it in as a faint star and drop the faintest star of
    # the cut, 102 omega1 Aqr (V 5.00, at (8, 128), near no figure), so that the
    # field keeps its 1202 stars.
    eps1 = by_hr.get(EPS1_LYR)
    require(eps1 is not None and brightest.get((eps1.x, eps1.y)) is eps1,
            "eps1 Lyr is not the brightest star of its pixel")
    require((eps1.x, eps1.y) == (132, 21), f"eps1 Lyr at ({eps1.x}, {eps1.y}), not (132, 21)")
    require(EPS1_LYR not in field, "eps1 Lyr is already in the field")
    require(OMEGA1_AQR in field and field[OMEGA1_AQR].vmag == ranked[STAR_COUNT - 1].vmag,
            "omega1 Aqr is not among the faintest stars of the field")
    del field[OMEGA1_AQR]
    del colour[OMEGA1_AQR]
    field[EPS1_LYR] = eps1
    colour[EPS1_LYR] = DARK_GREY

    # Override 3. omega Psc (V 4.01) is the field's first star, at (0, 86), and
    # is to be dark grey, though its brightness ranks it light grey. To keep
    # 339 light grey stars, lambda Lup (V 4.05), the brightest of the dark grey
    # ones, becomes light grey. The classes still read as magnitude bands:
    # white V <= 2.49, light grey 2.53 <= V <= 4.05 but for omega Psc, dark grey
    # the rest.
    require(colour.get(OMEGA_PSC) == LIGHT_GREY, "omega Psc is not light grey by rank")
    require(colour.get(LAMBDA_LUP) == DARK_GREY, "lambda Lup is not dark grey by rank")
    first_dark = min((s for s in field.values() if colour[s.hr] == DARK_GREY), key=lambda s: s.key)
    require(first_dark.hr == LAMBDA_LUP, f"the brightest dark grey star is {first_dark.label()}")
    colour[OMEGA_PSC] = DARK_GREY
    colour[LAMBDA_LUP] = LIGHT_GREY


def check_figures(lines, names):
    require(len(lines) == LINE_COUNT, f"{len(lines)} figure lines, not {LINE_COUNT}")
    require([l[0] for l in lines] == sorted(l[0] for l in lines), "figure lines are not ordered by x1")
    for n, (x1, y1, x2, y2) in enumerate(lines, 1):
        require(all(56 <= x <= 596 for x in (x1, x2)) and all(4 <= y <= 186 for y in (y1, y2)),
                f"figure line {n} ({x1} {y1} {x2} {y2}) is outside x 56..596, y 4..186")
    require(len(names) == NAME_COUNT, f"{len(names)} constellation names, not {NAME_COUNT}")
    for text, x, y in names:
        require(0 < len(text) <= NAME_MAX, f"name {text!r} is longer than {NAME_MAX} characters")
        require(0 <= x <= 600 and 0 <= y <= 200, f"name {text!r} at ({x}, {y}) is off the chart")


def check_field(records, lines):
    """records: the final (x, y, colour, star) rows in table order."""
    rows = [(x, y, c) for x, y, c, _ in records]
    require(len(rows) == STAR_COUNT, f"{len(rows)} stars, not {STAR_COUNT}")
    counts = {c: sum(1 for r in rows if r[2] == c) for c in (WHITE, LIGHT_GREY, DARK_GREY)}
    require(sum(counts.values()) == STAR_COUNT, "a star has a colour other than 15, 7, 8")
    require((counts[WHITE], counts[LIGHT_GREY], counts[DARK_GREY]) ==
            (WHITE_COUNT, LIGHT_GREY_COUNT, DARK_GREY_COUNT),
            f"colours {counts[WHITE]}/{counts[LIGHT_GREY]}/{counts[DARK_GREY]}, not "
            f"{WHITE_COUNT}/{LIGHT_GREY_COUNT}/{DARK_GREY_COUNT}")
    pixels = [(x, y) for x, y, _ in rows]
    require(pixels == sorted(pixels), "stars are not ordered by x, then y")
    require(len(set(pixels)) == len(pixels), "two stars share a pixel")
    require(all(0 <= x <= 599 and 0 <= y <= 200 for x, y in pixels), "a star is outside x 0..599, y 0..200")
    require(rows[0] == FIRST_ROW, f"first row {rows[0]}, not {FIRST_ROW}")
    require(rows[-1] == LAST_ROW, f"last row {rows[-1]}, not {LAST_ROW}")
    for name, row in TELLING_ROWS.items():
        require(row in rows, f"{name} {row} is not in the field")
    require(sum(1 for _, y in pixels if y == 0) == 1, "not exactly one star at y = 0")
    require(sum(1 for _, y in pixels if y == 200) == 3, "not exactly three stars at y = 200")
    occupied = set(pixels)
    for n, (x1, y1, x2, y2) in enumerate(lines, 1):
        for ex, ey in ((x1, y1), (x2, y2)):
            near = [(ex + dx, ey + dy) for dx in range(-2, 3) for dy in range(-2, 3)
                    if 1 <= abs(dx) + abs(dy) <= 2 and (ex + dx, ey + dy) in occupied]
            require(near, f"figure line {n}: no star one or two pixels from its end ({ex}, {ey})")


def check_telling_stars(records):
    # The named rows must be the stars they are named for.
    expected_hr = {"Sirius": 2491, "Betelgeuse": 2061, "Rigel": 1713, "Vega": 7001,
                   "Arcturus": 5340, "Antares": 6134, "Aldebaran": 1457, "Deneb": 7924,
                   "Fomalhaut": 8728}
    at = {r[:3]: r[3] for r in records}
    for name, row in TELLING_ROWS.items():
        require(at[row].hr == expected_hr[name], f"{row} is {at[row].label()}, not {name}")


def check_classes(records):
    # The colours are brightness classes: every white star is brighter than
    # every grey one, and every light grey one (omega Psc set aside) at least
    # as bright as every dark grey one.
    def mags(colour):
        return [s.vmag for _, _, c, s in records if c == colour and s.hr != OMEGA_PSC]
    white, light, dark = mags(WHITE), mags(LIGHT_GREY), mags(DARK_GREY)
    require(max(white) < min(light), "a white star is fainter than a light grey one")
    require(max(light) <= min(dark), "a light grey star is fainter than a dark grey one")
    return white, light, dark


def stars_cpp(records):
    out = [
        "// Generated by tools/stars/gen_stars.py from tools/stars/bright-stars.csv; do not edit.",
        "// The stars are those of the Bright Star Catalogue, 5th Revised Edition",
        "// (Hoffleit & Warren 1991, BSC5, CDS/VizieR V/50; public domain), J2000 places",
        "// mapped to chart pixels, one star (the brightest) a pixel: the 1202 brightest",
        "// pixels between declination +50 and -50 (V <= 5.00). Colour 15 for the 64",
        "// brightest, 7 for the next 339, 8 for the rest. Three small adjustments, each",
        "// explained in the generator: eps1 Lyr (V 5.06) is taken in for omega1 Aqr,",
        "// eta Lep sits at x 452, and omega Psc and lambda Lup swap classes.",
        "// Each row's comment names the catalogue star.",
        "#include \"chart/tables/stars.hpp\"",
        "",
        "namespace orbelia {",
        "",
        "const std::array<StarRecord, kStarCount> kStars{{",
    ]
    for x, y, c, s in records:
        out.append(f"    {{{x}, {y}, {c}}},  // {s.label()}")
    out += ["}};", "", "}  // namespace orbelia", ""]
    return "\n".join(out)


def figures_cpp(lines, names):
    out = [
        "// Generated by tools/stars/gen_stars.py from tools/stars/figures.txt; do not edit.",
        "#include \"chart/tables/figures.hpp\"",
        "",
        "namespace orbelia {",
        "",
        "const std::array<FigureLine, kFigureLineCount> kFigureLines{{",
    ]
    for i in range(0, len(lines), 4):
        out.append("    " + " ".join(f"{{{a}, {b}, {c}, {d}}}," for a, b, c, d in lines[i:i + 4]))
    out += ["}};", "", "const std::array<ConstellationName, kConstellationNameCount> kConstellationNames{{"]
    for text, x, y in names:
        out.append(f"    {{\"{text}\", {x}, {y}}},")
    out += ["}};", "", "}  // namespace orbelia", ""]
    return "\n".join(out)


def main(argv):
    check_only = "--check" in argv[1:]
    try:
        stars = read_catalogue()
        lines, names = read_figures()
        check_figures(lines, names)
        band, brightest = place(stars)
        ranked, field, colour = choose(brightest)
        apply_overrides(ranked, field, colour, brightest)
        records = sorted(((s.x, s.y, colour[s.hr], s) for s in field.values()),
                         key=lambda r: (r[0], r[1]))
        check_field(records, lines)
        check_telling_stars(records)
        white, light, dark = check_classes(records)
    except RuleError as e:
        print(f"gen_stars.py: {e}", file=sys.stderr)
        return 1
    outputs = {STARS_CPP: stars_cpp(records), FIGURES_CPP: figures_cpp(lines, names)}
    if check_only:
        stale = [p for p, text in outputs.items() if not p.exists() or p.read_text() != text]
        for p in stale:
            print(f"gen_stars.py: {p.relative_to(ROOT)} is not what the generator writes", file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs.items():
        path.write_text(text)
    print(f"{len(records)} stars: {len(white)} white V <= {float(max(white)):.2f}, "
          f"{len(light)} light grey {float(min(light)):.2f}..{float(max(light)):.2f} "
          f"(omega Psc, V 4.01, dark grey), {len(dark) + 1} dark grey; {len(lines)} figure lines, {len(names)} names: all rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
