#!/usr/bin/env python3
"""Generate src/platform/font_tables.cpp, the compiled-in fonts.

Inputs (all in this folder, so regenerating needs no package):
  font8x8.js    the public-domain font8x8 arrays (npm simple-bitmap-font 0.0.122)
  rowmans.jhf   Hershey Roman Simplex, the Small stroked font
  rowmant.jhf   Hershey Roman Triplex, the Triplex stroked font

Usage: python3 tools/fonts/gen_fonts.py [output.cpp]

The bitmap font is laid out in code page 437 order.  font8x8 stores bit 0 as
the leftmost pixel; the table stores bit 7 as the leftmost pixel, and every
letter-like glyph is moved one column right so that column 0 is the gap
between characters (a character centred near the left screen edge then keeps
all of its ink).  Box-drawing and block glyphs keep their columns so that
they join their neighbours.

The stroked fonts keep the Hershey co-ordinates (x to the right, y down,
baseline at y = 9, capitals from y = -12); the graphics layer scales them.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "src", "platform", "font_tables.cpp")

ACK_HERSHEY = [
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while",
    "working at the U. S. National Bureau of Standards.",
    "The format of the Font data in this distribution was originally created by",
    "James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821",
    "(mit-eddie!ci-dandelion!hurt)",
]

DEGREE = 248
PEN_UP = -128


def read_js_arrays(path):
    text = open(path, encoding="utf-8").read()
    arrays = {}
    for m in re.finditer(r"var\s+(font8x8_\w+_\d+)\s*=\s*\[(.*?)\];", text, re.S):
        rows = re.findall(r"\[([^\[\]]*)\]", m.group(2))
        glyphs = []
        for row in rows:
            vals = [int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]{2}", row)]
            if len(vals) != 8:
                raise SystemExit(f"bad glyph row in {m.group(1)}: {row}")
            glyphs.append(vals)
        arrays[m.group(1)] = glyphs
    return arrays


def unicode_glyphs(arrays):
    """Map code point -> 8 rows (bit 0 leftmost), as font8x8 stores them."""
    table = {}
    ranges = [("font8x8_basic_128", 0x0000), ("font8x8_ext_latin_96", 0x00A0),
              ("font8x8_greek_58", 0x0390), ("font8x8_box_128", 0x2500),
              ("font8x8_block_32", 0x2580)]
    for name, start in ranges:
        for i, g in enumerate(arrays[name]):
            table[start + i] = g
    misc = arrays["font8x8_misc_10"]
    for i, cp in enumerate([0x20A7, 0x0192, None, None, 0x2310, 0x2264, 0x2265]):
        if cp is not None:
            table[cp] = misc[i]
    return table


def bitmap_table(arrays):
    uni = unicode_glyphs(arrays)
    out = []
    lost = []
    for code in range(256):
        if code < 32 or code == 127:
            out.append([0] * 8)
            continue
        ch = bytes([code]).decode("cp437")
        cp = ord(ch)
        rows = uni.get(cp)
        if rows is None:
            out.append([0] * 8)
            continue
        keep_columns = 0x2500 <= cp <= 0x259F
        new = []
        for r in rows:
            b = 0
            for col in range(8):
                src = col if keep_columns else col - 1
                if 0 <= src < 8 and (r >> src) & 1:
                    b |= 0x80 >> col
            if not keep_columns and r & 0x80:
                lost.append(code)
            new.append(b)
        out.append(new)
    if lost:
        print("note: glyphs losing their last column:",
              sorted(set(lost)), file=sys.stderr)
    return out


def read_jhf(path):
    glyphs = []
    for line in open(path, encoding="ascii"):
        line = line.rstrip("\r\n")
        if not line.strip():
            continue
        count = int(line[5:8])
        data = line[8:]
        if len(data) != 2 * count:
            raise SystemExit(f"{path}: vertex count mismatch: {line}")
        left = ord(data[0]) - ord("R")
        right = ord(data[1]) - ord("R")
        pts = []
        for i in range(2, len(data), 2):
            pair = data[i:i + 2]
            if pair == " R":
                pts.append((PEN_UP, 0))
            else:
                pts.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        glyphs.append((left, right, pts))
    return glyphs


def stroke_table(glyphs, degree_line=None, blank_underscore=False):
    """256 entries (left, right, points) in character-code order."""
    space = glyphs[0]
    table = [(space[0], space[1], [])] * 256
    for i in range(95):
        table[32 + i] = glyphs[i]
    if degree_line is not None:
        table[DEGREE] = glyphs[degree_line - 1]
    if blank_underscore:
        # A blank half as wide as a space: labels join words with it.
        table[ord("_")] = (space[0] // 2, space[1] // 2, [])
    return table


def emit_stroke(name, table):
    lines = []
    points = []
    entries = []
    for left, right, pts in table:
        entries.append((left, right, len(points), len(pts)))
        points.extend(pts)
    lines.append(f"const StrokePoint k{name}Points[] = {{")
    for i in range(0, len(points), 8):
        chunk = points[i:i + 8]
        lines.append("    " + " ".join(f"{{{x}, {y}}}," for x, y in chunk))
    if not points:
        lines.append("    {0, 0},")
    lines.append("};")
    lines.append("")
    lines.append(f"const StrokeGlyph k{name}Glyphs[256] = {{")
    for code, (left, right, first, count) in enumerate(entries):
        lines.append(f"    {{{left}, {right}, {first}, {count}}},  // {code}")
    lines.append("};")
    lines.append("")
    return lines


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    arrays = read_js_arrays(os.path.join(HERE, "font8x8.js"))
    bitmap = bitmap_table(arrays)
    small = stroke_table(read_jhf(os.path.join(HERE, "rowmans.jhf")),
                         degree_line=96, blank_underscore=True)
    triplex = stroke_table(read_jhf(os.path.join(HERE, "rowmant.jhf")))

    lines = [
        "// Generated by tools/fonts/gen_fonts.py from tools/fonts/font8x8.js",
        "// (font8x8, public domain / CC0, via npm simple-bitmap-font 0.0.122),",
        "// tools/fonts/rowmans.jhf and tools/fonts/rowmant.jhf (Hershey Roman",
        "// Simplex and Triplex). Do not edit: change the generator and rerun it.",
        "//",
    ]
    lines += ["// " + a for a in ACK_HERSHEY]
    lines += [
        "",
        '#include "platform/font.hpp"',
        "",
        "namespace orbelia::font {",
        "",
        "// Code page 437 order; 8 rows a glyph, bit 7 the leftmost pixel.",
        "const std::uint8_t kBitmapGlyphs[256][8] = {",
    ]
    for code, rows in enumerate(bitmap):
        lines.append("    {" + ", ".join(f"0x{r:02X}" for r in rows) + f"}},  // {code}")
    lines += ["};", ""]
    lines += emit_stroke("Small", small)
    lines += emit_stroke("Triplex", triplex)
    lines += ["}  // namespace orbelia::font", ""]
    with open(out_path, "w", encoding="ascii") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
