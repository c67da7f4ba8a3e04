#!/usr/bin/env python3
"""Runs the real orbelia-report: its JSON, CSV and text for fixed instants, the
range mode against the single-instant mode, the PNG, and the answers to bad
arguments. Usage: cli_test.py path/to/orbelia-report"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
PLACE = ["--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]
NAMES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]
IDS = ["S", "M", "E", "V", "R", "J", "T", "U", "N"]
# Rows (1-based) where nothing of the body is drawn.
EMPTY = {"Sun": {6, 7, 8, 10, 11}, "Moon": {10, 11}, "Mercury": {6, 7, 8}, "Venus": {6, 7, 8}}


def run(args, cwd, workers=None):
    env = dict(os.environ)
    env.pop("ORBELIA_REPORT_WORKERS", None)
    if workers is not None:
        env["ORBELIA_REPORT_WORKERS"] = str(workers)
    return subprocess.run([REPORT] + args, cwd=cwd, capture_output=True, timeout=120, env=env)


def terminal_lines(output):
    """The lines a terminal shows after these bytes: a carriage return goes
    back to the start of the line, the text after it overwrites, a newline
    leaves the line as it is and starts the next."""
    lines = []
    for text in output.decode().split("\n"):
        line = []
        for segment in text.split("\r"):
            line[:len(segment)] = segment
        lines.append("".join(line))
    return lines


class Report(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.cwd = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def single(self, date, time, extra=()):
        p = run(["--date", date, "--time", time] + PLACE + ["--json"] + list(extra), self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        return json.loads(p.stdout.decode("utf-8"))

    def test_json_has_every_key_and_the_drawn_cells(self):
        doc = self.single("1994-03-15", "21:30")
        inst = doc["instant"]
        for key in ["year", "month", "day", "hour", "minute", "second", "time_zone", "latitude",
                    "longitude", "atlas_epoch", "universal_time", "julian_date",
                    "centuries_since_1900", "local_sidereal_time"]:
            self.assertIn(key, inst)
        self.assertEqual((inst["year"], inst["month"], inst["day"], inst["hour"]), (1994, 3, 15, 21))
        self.assertEqual(inst["universal_time"], 2.5)  # carried into March 16
        self.assertAlmostEqual(inst["julian_date"], 2449427.6041667, places=6)
        self.assertAlmostEqual(inst["local_sidereal_time"], 9.1303, places=4)
        self.assertEqual(doc["panel"], {"date": "3_/_15_/_1994", "julian_date": "2449427.6042",
                                        "time": "21h 30m  0s", "sidereal_time": " 9h  7m 49s"})
        self.assertEqual([b["name"] for b in doc["bodies"]], NAMES)
        self.assertEqual([b["id"] for b in doc["bodies"]], IDS)
        for b in doc["bodies"]:
            keys = ["ra_of_date", "dec_of_date", "atlas_ra", "atlas_dec", "altitude", "azimuth",
                    "sector", "geocentric_distance", "geocentric_diameter", "cells"]
            if b["name"] == "Moon":
                keys += ["topocentric_distance", "topocentric_diameter", "phase_angle", "phase_name"]
            elif b["name"] != "Sun":
                keys += ["apparent_elongation", "elongation_in_longitude", "elongation_side"]
            for key in keys:
                self.assertIn(key, b, b["name"])
            for key, value in b.items():
                if isinstance(value, float):
                    self.assertTrue(math.isfinite(value), (b["name"], key))
            cells = b["cells"]
            self.assertEqual(len(cells), 13)
            empty = EMPTY.get(b["name"], {6, 7, 8})
            for row, cell in enumerate(cells, start=1):
                self.assertEqual(cell is None, row in empty, (b["name"], row, cell))
            self.assertTrue(cells[11].endswith("\u00b0"), cells[11])  # altitude
            self.assertIn("\u00b0_" + b["sector"], cells[12])
            self.assertTrue(0 <= b["ra_of_date"] < 24 and 0 <= b["azimuth"] < 360)
        sun = doc["bodies"][0]
        self.assertTrue(sun["cells"][8].endswith("_Au"))
        self.assertTrue(sun["cells"][4].endswith('"'))
        moon = doc["bodies"][1]
        self.assertTrue(moon["cells"][8].endswith("_Km"))
        self.assertIn(moon["phase_name"], ["New Moon", "Waxing Crecent", "First Quarter", "Waxing Gibbous",
                                           "Full Moon", "Waning Gibbous", "Last Quarter", "Waning Crecent"])
        jupiter = doc["bodies"][5]
        self.assertIn(jupiter["elongation_side"], ["Ev", "Mo"])
        self.assertTrue(jupiter["cells"][10].endswith("_" + jupiter["elongation_side"]))

    def test_dates_far_from_now(self):
        for date in ["0800-07-04", "800-07-04", "-44-03-15", "-4000-02-29", "5000-12-31", "-5000-01-01"]:
            doc = self.single(date, "12:00")
            self.assertEqual(doc["instant"]["year"], int(date[:date.index("-", 1)]))
        self.assertEqual(self.single("0800-07-04", "12:00"), self.single("800-07-04", "12:00"))

    def test_text_table(self):
        p = run(["--date", "1994-03-15", "--time", "21:30"] + PLACE, self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        text = p.stdout.decode("utf-8")
        self.assertIn("Julian Date: 2449427.6042", text)
        self.assertIn("1994 Right Ascension", text)
        self.assertIn("2000 Declination", text)
        self.assertIn("Azimuth (Deg & Sector)", text)
        self.assertIn("\u00b0", text)
        self.assertNotIn("_", text)

    def test_settings_come_from_the_file(self):
        import struct
        with open(os.path.join(self.cwd, "ORBELIA.DAT"), "wb") as f:
            f.write(struct.pack("<5d", 5.0, 41.25, 74.0, 1950.0, 0.0))
        p = run(["--date", "1994-03-15", "--time", "21:30", "--json"], self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        inst = json.loads(p.stdout)["instant"]
        self.assertEqual((inst["time_zone"], inst["latitude"], inst["longitude"], inst["atlas_epoch"]),
                         (5, 41.25, 74.0, 1950))

    def test_png(self):
        path = os.path.join(self.cwd, "plot.png")
        p = run(["--date", "1994-03-15", "--time", "21:30"] + PLACE + ["--png", path], self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        with open(path, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        bad = run(["--date", "1994-03-15", "--png", os.path.join(self.cwd, "no", "such", "dir.png")], self.cwd)
        self.assertEqual(bad.returncode, 2)
        self.assertEqual(bad.stdout, b"")
        self.assertIn(b"--png", bad.stderr)

    def test_png_alone_prints_nothing(self):
        path = os.path.join(self.cwd, "plot.png")
        p = run(["--date", "1994-03-15", "--time", "21:30"] + PLACE + ["--png", path], self.cwd)
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, b"", b""))
        self.assertEqual(open(path, "rb").read(8), b"\x89PNG\r\n\x1a\n")
        # With --json or --csv the file is written and the numbers still come.
        for form, start in [("--json", b"{"), ("--csv", b"date,time,body")]:
            os.remove(path)
            p = run(["--date", "1994-03-15", "--time", "21:30"] + PLACE + ["--png=" + path, form], self.cwd)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertTrue(p.stdout.startswith(start), p.stdout[:40])
            self.assertEqual(open(path, "rb").read(8), b"\x89PNG\r\n\x1a\n")

    def test_equals_form_help_and_version(self):
        spaced = run(["--date", "1994-03-15", "--time", "21:30", "--tz", "5", "--lat", "41:15", "--lon", "74",
                      "--epoch", "2000", "--json"], self.cwd)
        joined = run(["--date=1994-03-15", "--time=21:30", "--tz=5", "--lat=41.25", "--lon=74:00:00",
                      "--epoch=2000", "--json"], self.cwd)
        self.assertEqual(spaced.returncode, 0, spaced.stderr)
        self.assertEqual(spaced.stdout, joined.stdout)
        self.assertEqual(json.loads(spaced.stdout)["instant"]["latitude"], 41.25)
        for flag in ["--help", "-h"]:
            p = run([flag], self.cwd)
            self.assertEqual(p.returncode, 0)
            self.assertTrue(p.stdout.startswith(b"Usage: orbelia-report"), p.stdout[:40])
        p = run(["--version"], self.cwd)
        self.assertEqual(p.returncode, 0)
        self.assertRegex(p.stdout.decode(), r"^orbelia-report \d+\.\d+\n$")

    def test_days_that_do_not_exist(self):
        for args, says in [(["--date", "1994-02-30"], "February 1994 has days 1 to 28"),
                           (["--date", "1582-10-05", "--json"], "October 1582 has days 1 to 4 and 15 to 31"),
                           (["--from", "2000-02-30", "--to", "2000-03-05", "--step", "1d", "--csv"],
                            "February 2000 has days 1 to 29")]:
            p = run(args, self.cwd)
            self.assertEqual((p.returncode, p.stdout), (2, b""), args)
            self.assertIn(says, p.stderr.decode())
        # The last Julian day and the first Gregorian one follow each other.
        last, first = self.single("1582-10-04", "12:00"), self.single("1582-10-15", "12:00")
        self.assertEqual(first["instant"]["julian_date"] - last["instant"]["julian_date"], 1)

    def test_bad_arguments(self):
        for args in [["--bogus"], ["--date", "1994-13-01"], ["--date", "1994-01-32"], ["--date", "9999-01-01"],
                     ["--time", "24:01"], ["--lat", "91"], ["--lon", "-181"], ["--tz", "13"],
                     ["--epoch", "6000"], ["--lat", "nan"], ["--lat", "inf"], ["--date"],
                     ["--date", "1994-02-30"], ["--date=1900-02-29"], ["--lat", "41:60"], ["--lat=91:00"],
                     ["--json=1"], ["--version=2"],
                     ["--from", "2000-01-02", "--to", "2000-01-01", "--step", "1h", "--csv"],
                     ["--from", "2000-01-01", "--to", "2000-01-02", "--step", "0h", "--csv"],
                     ["--from", "2000-01-01", "--to", "2000-01-02", "--step", "-1h", "--csv"],
                     ["--from", "2000-01-01", "--to", "2000-01-02", "--step", "5", "--csv"]]:
            p = run(args, self.cwd)
            self.assertEqual(p.returncode, 2, args)
            self.assertEqual(p.stdout, b"", args)
            err = p.stderr.decode()
            self.assertEqual(err.count("\n"), 1, (args, err))
            self.assertTrue(err.startswith("orbelia-report: "), err)

    def test_range_rows_equal_the_single_instants(self):
        p = run(["--from", "1994-03-15T20:30", "--to", "1994-03-16T00:30", "--step", "2h", "--csv"] + PLACE,
                self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        rows = list(csv.DictReader(io.StringIO(p.stdout.decode("utf-8"))))
        self.assertEqual(len(rows), 3 * 9)
        self.assertEqual([(r["date"], r["time"]) for r in rows[::9]],
                         [("1994-03-15", "20:30:00"), ("1994-03-15", "22:30:00"), ("1994-03-16", "00:30:00")])
        doc = self.single("1994-03-15", "22:30")
        for row, body in zip(rows[9:18], doc["bodies"]):
            self.assertEqual(row["body"], body["name"])
            for column, key in [("ra_of_date_h", "ra_of_date"), ("dec_of_date_deg", "dec_of_date"),
                                ("atlas_ra_h", "atlas_ra"), ("atlas_dec_deg", "atlas_dec"),
                                ("altitude_deg", "altitude"), ("azimuth_deg", "azimuth"),
                                ("geocentric_distance", "geocentric_distance")]:
                self.assertEqual(float(row[column]), body[key], (body["name"], key))
            self.assertEqual(row["sector"], body["sector"])
            if body["name"] == "Moon":
                self.assertEqual(float(row["phase_angle_deg"]), body["phase_angle"])
                self.assertEqual(row["phase_name"], body["phase_name"])
            if "elongation_side" in body:
                self.assertEqual(row["elongation_side"], body["elongation_side"])
                self.assertEqual(float(row["apparent_elongation_deg"]), body["apparent_elongation"])

        p = run(["--from", "1994-03-15T20:30", "--to", "1994-03-15T22:30", "--step", "120m", "--json"] + PLACE,
                self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        array = json.loads(p.stdout)
        self.assertEqual(len(array), 2)
        self.assertEqual(array[1], doc)

    def test_long_range_streams_every_instant_in_order(self):
        p = run(["--from", "2000-01-01", "--to", "2000-02-11T15:00", "--step", "1h", "--csv"] + PLACE, self.cwd)
        self.assertEqual(p.returncode, 0, p.stderr)
        lines = p.stdout.decode().splitlines()
        self.assertEqual(len(lines), 1 + 1000 * 9)
        stamps = [tuple(l.split(",")[:2]) for l in lines[1::9]]
        self.assertEqual(stamps[0], ("2000-01-01", "00:00:00"))
        self.assertEqual(stamps[-1], ("2000-02-11", "15:00:00"))
        self.assertEqual(len(set(stamps)), 1000)
        self.assertEqual(stamps, sorted(stamps))

    def test_the_same_bytes_whatever_the_number_of_workers(self):
        # Long enough that the ring of chunk buffers is reused several times.
        for form, to in [("--csv", "2001-06-01T00:00"), ("--json", "2000-06-01T00:00")]:
            args = ["--from", "2000-01-01", "--to", to, "--step", "1h", form] + PLACE
            outputs = {}
            for workers in [1, 2, 13, None]:
                p = run(args, self.cwd, workers)
                self.assertEqual(p.returncode, 0, p.stderr)
                outputs[workers] = p.stdout
            self.assertGreater(len(outputs[1]), 20_000_000, form)
            for workers, out in outputs.items():
                self.assertTrue(out == outputs[1], (form, workers))
        doc = json.loads(outputs[1])
        self.assertEqual(len(doc), 152 * 24 + 1)
        self.assertEqual(doc[-1]["instant"]["month"], 6)

    def test_a_failed_write_stops_every_worker(self):
        # The file may not grow past 1 MB: the write fails with chunks in
        # flight and workers waiting for their slots; none may hang.
        import resource
        import signal

        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, 1 << 20))

        path = os.path.join(self.cwd, "out.csv")
        for form, workers in [("--csv", "1"), ("--csv", "13"), ("--json", "13")]:
            with open(path, "wb") as out:
                p = subprocess.run([REPORT, "--from", "2000-01-01", "--to", "2010-01-01", "--step", "1h", form] + PLACE,
                                   cwd=self.cwd, stdout=out, stderr=subprocess.PIPE, timeout=60, preexec_fn=limit,
                                   env=dict(os.environ, ORBELIA_REPORT_WORKERS=workers))
            self.assertEqual(p.returncode, 2, (form, workers, p.stderr))
            self.assertEqual(p.stderr, b"orbelia-report: writing the output failed: File too large\n")
            self.assertLessEqual(os.path.getsize(path), 1 << 20)

    def test_worker_count_from_the_environment_is_checked(self):
        args = ["--from", "2000-01-01", "--to", "2000-01-02", "--step", "1h", "--csv"]
        for bad in ["0", "-1", "abc", "1025", "2x", " 3"]:
            p = run(args, self.cwd, bad)
            self.assertEqual(p.returncode, 2, bad)
            self.assertEqual(p.stdout, b"", bad)
            self.assertIn(b"ORBELIA_REPORT_WORKERS", p.stderr, bad)

    def test_progress_line_shows_then_is_erased(self):
        import pty
        master, slave = pty.openpty()
        env = dict(os.environ, ORBELIA_REPORT_WORKERS="1")
        # One worker for 300 000 instants: well over the half second before
        # the line first shows.
        with open(os.devnull, "wb") as sink:
            proc = subprocess.Popen([REPORT, "--from", "2000-01-01", "--to", "2034-03-22T23:00", "--step", "1h",
                                     "--csv"] + PLACE, cwd=self.cwd, stdout=sink, stderr=slave, env=env)
        os.close(slave)
        seen = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the other end closed
                break
            if not chunk:
                break
            seen += chunk
        os.close(master)
        self.assertEqual(proc.wait(timeout=120), 0, seen)
        self.assertIn(b" of 300000 instants", seen)
        # The share done and the time left.
        self.assertRegex(seen, rb"\r\d+%  \d+ of 300000 instants, \d+:\d\d left")
        self.assertEqual([line.strip() for line in terminal_lines(seen)], [""], seen[-200:])


if __name__ == "__main__":
    unittest.main(verbosity=2)
