#!/usr/bin/env python3
"""The web build's report command, run under Node, gives byte for byte the
native one's output: --json for a table of instants over the whole range of
years (-4000 and 4000 among them), places and zones, plain text for a few,
a CSV range computed on the worker threads, and the almanac and the events
(rise and set found by root finding, magnitudes through the logarithm).

Usage: report_matches_native.py NATIVE_REPORT WEB_REPORT_JS
"""
import os
import struct
import subprocess
import sys
import tempfile

NODE = [os.environ.get("ORBELIA_NODE", "node"), "--no-experimental-fetch"]

# date, time, time zone, latitude, longitude, atlas epoch
INSTANTS = [
    ("1994-03-15", "21:30", 5, 41.25, 74, 2000),
    ("-4000-03-15", "12:00", 0, 0, 0, 2000),
    ("4000-12-31", "23:59:59", -10, -33.9, -151.2, 1950),
    ("-4000-01-01", "00:00", 3, 89.9, 179.99, 1900),
    ("4000-06-21", "06:15", -3, -89.5, -0.01, 2050),
    ("-44-03-15", "11:00", -1, 41.9, -12.5, 2000),
    ("1582-10-04", "23:00", 0, 51.48, 0, 1875),
    ("1582-10-15", "00:30", 0, 51.48, 0, 1875),
    ("1900-01-01", "12:00", 0, 0, 0, 1900),
    ("2000-01-01", "12:00", 0, 51.48, 0.0015, 2000),
    ("2024-02-29", "04:44:44", 8, 22.3, -114.2, 2000),
    ("2100-03-01", "24:00", 12, 64.1, 21.9, 2100),
    ("-5000-01-01", "00:00", 0, 0, 0, 2000),
    ("5000-12-31", "24:00", 0, 0, 0, 2000),
    ("2026-03-20", "21:30", 5, 41.25, 74, 2000),
    ("1066-10-14", "09:00", 0, 50.9, -0.5, 1950),
    ("3000-07-04", "18:00", 4, 40.7, 74.0, 3000),
    ("-1000-09-09", "03:03:03", -2, 29.97, -31.13, -1000),
    ("-43-03-15", "12:00", -1, 41.9, -12.5, 2000),
    ("-4712-01-01", "12:00", 0, 0, 0, 2000),
    ("-40-02-29", "23:30", -2, 30, -31, 2000),
    # Quarter-hour zones and the world's notation.
    ("2026-07-04", "21:30", -5.5, 28.65, -77.23, 2000),
    ("2026-07-04", "21:30", -5.75, 27.7, -85.3, 2000),
    ("2026-07-04", "21:30", "UTC+05:30", 28.65, -77.23, 2000),
    ("2026-07-04", "21:30", "UTC-4", 40.7, 74.0, 2000),
    ("2026-07-04", "21:30", "Z", 51.5, 0.1, 2000),
]

RANGES = [
    ["--from", "2000-01-01", "--to", "2000-01-07", "--step", "3h", "--csv"],
    ["--from", "-4000-01-01", "--to", "4000-01-01", "--step", "36500d", "--lat", "-45", "--lon", "170",
     "--tz", "-11", "--json"],
    ["--almanac", "--from", "2026-01-01", "--to", "2026-02-15", "--lat", "41.25", "--lon", "74", "--tz", "5",
     "--json"],
    ["--almanac", "--from", "-3000-06-01", "--to", "-3000-06-20", "--lat", "69", "--lon", "-20", "--csv"],
    ["--events", "--from", "1990-01-01", "--to", "2030-12-31", "--json"],
    ["--eclipses", "--from", "1990-01-01", "--to", "2030-12-31", "--lat", "32.78", "--lon", "96.8", "--tz", "5",
     "--csv"],
    # Through the leap days of the years before year 1.
    ["--from", "-44-02-20T12:00", "--to", "-44-03-10T12:00", "--step", "1d", "--csv"],
    ["--from", "-41-02-27T23:00", "--to", "-40-03-02T01:00", "--step", "73h", "--tz", "-2", "--json"],
    ["--almanac", "--from", "-44-02-25", "--to", "-44-03-05", "--lat", "41.9", "--lon", "-12.5", "--tz", "-1",
     "--json"],
    ["--events", "--from", "-45-01-01", "--to", "-40-12-31", "--json"],
    # Zones by name: the engine's tz data against the system's, with New
    # York's changes of clock, a time the clock skipped, local mean time and
    # the standing rule after 2037.
    ["--date", "2026-03-08", "--time", "02:30", "--tz", "America/New_York", "--json"],
    ["--date", "1850-01-01", "--time", "11:00", "--tz", "America/New_York", "--json"],
    ["--date", "2060-07-04", "--time", "22:00", "--tz", "America/New_York", "--lat", "40.7", "--lon", "74"],
    ["--date", "2026-07-04", "--time", "22:00", "--tz", "Asia/Kathmandu", "--json"],
    ["--almanac", "--from", "2026-03-05", "--to", "2026-03-11", "--tz", "America/New_York", "--lat", "40.7",
     "--lon", "74", "--json"],
    ["--almanac", "--from", "2026-10-30", "--to", "2026-11-02", "--tz", "America/New_York", "--lat", "40.7",
     "--lon", "74"],
    ["--from", "2026-11-01T00:00", "--to", "2026-11-01T03:00", "--step", "30m", "--tz", "America/New_York",
     "--csv"],
    ["--events", "--from", "2026-01-01", "--to", "2027-12-31", "--tz", "Europe/London", "--csv"],
]


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, capture_output=True, timeout=300)
    return result.returncode, result.stdout, result.stderr


def main():
    native, web = sys.argv[1], sys.argv[2]
    if not os.path.exists(web):
        print(f"no web build at {web}: build it with emcmake first (./test does)")
        return 1
    cases = []
    for date, time, tz, lat, lon, epoch in INSTANTS:
        args = ["--date", date, "--time", time, "--tz", str(tz), "--lat", str(lat), "--lon", str(lon),
                "--epoch", str(epoch)]
        cases.append(args + ["--json"])
        cases.append(args)
    cases += RANGES
    problems = []
    # A folder of its own: no ORBELIA.DAT of the user's is read. It holds the
    # defaults' record (zone 0), so that the cases without --tz have the same
    # zone in both: with no file the native report takes the computer's zone
    # from the system's database, which the web edition does not have.
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "ORBELIA.DAT"), "wb") as f:
            f.write(struct.pack("<5d", 0, 0, 0, 2000, 1))
        for args in cases:
            want = run([native] + args, folder)
            got = run(NODE + [os.path.abspath(web)] + args, folder)
            if want[0] != 0:
                problems.append(f"{' '.join(args)}: the native report failed: {want[2].decode()}")
            elif got != want:
                where = next((i for i, (a, b) in enumerate(zip(got[1], want[1])) if a != b),
                             min(len(got[1]), len(want[1])))
                line = want[1][:where].count(b"\n") + 1
                problems.append(f"{' '.join(args)}: exit {got[0]} against {want[0]}; the output differs "
                                f"from line {line} on: {got[1].splitlines()[line - 1:line]!r} against "
                                f"{want[1].splitlines()[line - 1:line]!r} {got[2].decode()[:200]}")
        # A place by name: one line saying it is the desktop's, exit 2, nothing written.
        for args in (["--place", "Kolkata"], ["--places", "Paris"]):
            code, out, err = run(NODE + [os.path.abspath(web)] + args, folder)
            text = err.decode(errors="replace")
            if code != 2 or out or text.count("\n") != 1 or "desktop edition" not in text:
                problems.append(f"{' '.join(args)} in the web report: exit {code}, {out[:80]!r}, {text!r}")
    for p in problems:
        print(p)
    print(f"{len(cases) - len(problems)} of {len(cases)} outputs the same")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
