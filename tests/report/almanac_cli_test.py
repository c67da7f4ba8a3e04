#!/usr/bin/env python3
"""Runs the real orbelia-report --almanac and --events: the JSON keys and their
order, the CSV and the text against the JSON, a range of days against the
single days, and the answers to bad arguments.
Usage: almanac_cli_test.py path/to/orbelia-report"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
PLACE = ["--tz", "5", "--lat", "41.25", "--lon", "74"]
NAMES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]
BODY_KEYS = ["name", "rise", "rise_azimuth", "transit", "transit_altitude", "set", "set_azimuth",
             "always", "constellation", "constellation_name", "magnitude", "illuminated_fraction"]
TWILIGHT_KEYS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "civil_dusk", "nautical_dusk",
                 "astronomical_dusk"]
TIME = re.compile(r"^-?\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$")


class Almanac(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def run_report(self, args):
        return subprocess.run([REPORT] + args, cwd=self.dir.name, capture_output=True, timeout=120)

    def ok(self, args):
        p = self.run_report(args)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stderr, b"")  # no progress line off a terminal
        return p.stdout.decode("utf-8")

    def test_json_day_has_the_keys_in_order(self):
        doc = json.loads(self.ok(["--almanac", "--date", "2026-03-20"] + PLACE + ["--json"]))
        self.assertEqual(list(doc), ["date", "time_zone", "latitude", "longitude", "bodies", "twilight"])
        self.assertEqual((doc["date"], doc["time_zone"], doc["latitude"], doc["longitude"]),
                         ("2026-03-20", 5, 41.25, 74))
        self.assertEqual([b["name"] for b in doc["bodies"]], NAMES)
        for b in doc["bodies"]:
            self.assertEqual(list(b), BODY_KEYS)
            for k in ["rise", "transit", "set"]:
                self.assertRegex(b[k], TIME)
                self.assertTrue(b[k].startswith("2026-03-20T"))
            self.assertIsNone(b["always"])
            self.assertLess(b["rise_azimuth"], 180)
            self.assertGreater(b["set_azimuth"], 180)
            planet = b["name"] not in ("Sun", "Moon")
            self.assertEqual(b["magnitude"] is not None, planet)
            self.assertEqual(b["illuminated_fraction"] is not None, b["name"] != "Sun")
        self.assertEqual(doc["bodies"][0]["constellation"], "Psc")
        self.assertEqual(doc["bodies"][0]["constellation_name"], "Pisces")
        self.assertEqual(list(doc["twilight"]), TWILIGHT_KEYS)
        times = [doc["twilight"][k] for k in TWILIGHT_KEYS]
        self.assertEqual(times, sorted(times))
        sun = doc["bodies"][0]
        self.assertLess(doc["twilight"]["civil_dawn"], sun["rise"])
        self.assertGreater(doc["twilight"]["civil_dusk"], sun["set"])

    def test_csv_and_text_say_what_the_json_says(self):
        args = ["--almanac", "--date", "2026-03-20"] + PLACE
        doc = json.loads(self.ok(args + ["--json"]))
        rows = list(csv.DictReader(io.StringIO(self.ok(args + ["--csv"]))))
        self.assertEqual([r["name"] for r in rows], NAMES)
        for b, r in zip(doc["bodies"], rows):
            for k in BODY_KEYS:
                v = b[k]
                self.assertEqual(r[k], "" if v is None else str(v) if not isinstance(v, float) else r[k])
                if isinstance(v, float):
                    self.assertEqual(float(r[k]), v)
        for k in TWILIGHT_KEYS:
            self.assertEqual(rows[0][k], doc["twilight"][k])
        text = self.ok(args)
        for b in doc["bodies"]:
            line = next(l for l in text.splitlines() if l.startswith(b["name"] + " "))
            h, m, s = map(int, b["rise"][11:].split(":"))
            minutes = h * 60 + m + (1 if s >= 30 else 0)
            self.assertIn("%02d:%02d" % divmod(minutes, 60), line)
            self.assertIn(b["constellation_name"], line)

    def test_a_range_is_the_single_days_one_after_another(self):
        days = json.loads(self.ok(["--almanac", "--from", "2024-02-27", "--to", "2024-03-02"] + PLACE + ["--json"]))
        self.assertEqual([d["date"] for d in days],
                         ["2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01", "2024-03-02"])
        single = json.loads(self.ok(["--almanac", "--date", "2024-02-29"] + PLACE + ["--json"]))
        self.assertEqual(days[2], single)
        rows = list(csv.reader(io.StringIO(self.ok(
            ["--almanac", "--from", "2024-02-27", "--to", "2024-03-02"] + PLACE + ["--csv"]))))
        self.assertEqual(rows[0][:2], ["date", "name"])
        self.assertEqual(len(rows), 1 + 5 * 9)
        self.assertEqual([r[0] for r in rows[19:28]], ["2024-02-29"] * 9)

    def test_polar_night_and_a_moon_that_rises_twice(self):
        polar = json.loads(self.ok(["--almanac", "--date", "2026-12-21", "--tz", "-1", "--lat", "78.22",
                                    "--lon", "-15.65", "--json"]))
        sun = polar["bodies"][0]
        self.assertEqual(sun["always"], "down")
        self.assertIsNone(sun["rise"])
        self.assertIsNone(sun["set"])
        self.assertLess(sun["transit_altitude"], 0)  # it still transits, below the horizon
        # Noon at -11.4 degrees: no civil twilight, but a nautical one.
        tw = polar["twilight"]
        self.assertIsNone(tw["civil_dawn"])
        self.assertIsNone(tw["civil_dusk"])
        self.assertLess(tw["nautical_dawn"], sun["transit"])
        self.assertGreater(tw["nautical_dusk"], sun["transit"])
        twice = json.loads(self.ok(["--almanac", "--date", "2026-05-15", "--tz", "-1", "--lat", "69.6",
                                    "--lon", "-19", "--json"]))
        moon = twice["bodies"][1]
        self.assertIn("rise2", moon)
        self.assertLess(moon["rise"], moon["rise2"])
        self.assertTrue(moon["rise2"].startswith("2026-05-15T"))

    def test_events_in_every_form(self):
        args = ["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", "0"]
        events = json.loads(self.ok(args + ["--json"]))
        self.assertEqual(events[0], {"time": "2026-01-03T10:04:20", "body": "Moon", "event": "full_moon"})
        times = [e["time"] for e in events]
        self.assertEqual(times, sorted(times))
        for e in events:
            self.assertRegex(e["time"], TIME)
            self.assertEqual(list(e)[:3], ["time", "body", "event"])
            self.assertEqual("elongation" in e, e["event"].startswith("greatest_elongation"))
        kinds = {(e["body"], e["event"]) for e in events}
        for k in [("Sun", "march_equinox"), ("Moon", "new_moon"), ("Mars", "conjunction"),
                  ("Jupiter", "opposition"), ("Venus", "inferior_conjunction"),
                  ("Mercury", "greatest_elongation_west"), ("Venus", "greatest_elongation_east")]:
            self.assertIn(k, kinds)
        rows = list(csv.DictReader(io.StringIO(self.ok(args + ["--csv"]))))
        self.assertEqual([(r["time"], r["body"], r["event"]) for r in rows],
                         [(e["time"], e["body"], e["event"]) for e in events])
        text = self.ok(args).splitlines()
        self.assertEqual(len(text), len(events))
        self.assertTrue(text[0].startswith("2026-01-03T10:04:20") and text[0].endswith("full_moon"))
        # Another zone: the same instants, local.
        east = json.loads(self.ok(["--events", "--from", "2026-01-01", "--to", "2026-01-31", "--tz", "-3",
                                   "--json"]))
        self.assertEqual(east[0]["time"], "2026-01-03T13:04:20")
        self.assertEqual(json.loads(self.ok(["--events", "--from", "2026-01-04", "--to", "2026-01-04",
                                             "--json"])), [])

    def test_bad_arguments(self):
        cases = [
            ["--almanac", "--events", "--from", "2026-01-01", "--to", "2026-01-02"],
            ["--events", "--from", "2026-01-02", "--to", "2026-01-01"],
            ["--almanac", "--from", "2026-01-02", "--to", "2026-01-01"],
            ["--almanac", "--date", "1994-02-30"],
            ["--events", "--from", "2000-02-30", "--to", "2000-03-02"],
            ["--events", "--from", "1000-01-01", "--to", "2001-01-01"],
            ["--events"],
            ["--almanac", "--date", "2026-01-01", "--time", "12:00"],
            ["--almanac", "--from", "2026-01-01", "--to", "2026-01-02", "--step", "1d"],
        ]
        for args in cases:
            p = self.run_report(args)
            self.assertEqual(p.returncode, 2, args)
            self.assertEqual(p.stdout, b"", args)
            err = p.stderr.decode()
            self.assertEqual(err.count("\n"), 1, err)
            self.assertTrue(err.startswith("orbelia-report: "), err)


if __name__ == "__main__":
    unittest.main()
