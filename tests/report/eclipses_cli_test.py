#!/usr/bin/env python3
"""Runs the real orbelia-report for the eclipses: the two eclipse events among
the other events of --events (their keys and order, the CSV and the text
against the JSON, the zone), --eclipses for a place (Dallas, 2024: the keys,
the contacts in order, the CSV against the JSON), and the answers to bad
arguments.
Usage: eclipses_cli_test.py path/to/orbelia-report"""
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
TIME = re.compile(r"^-?\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$")
LUNAR_KEYS = ["time", "body", "event", "kind", "umbral_magnitude", "penumbral_magnitude", "penumbral_begin",
              "partial_begin", "total_begin", "total_end", "partial_end", "penumbral_end"]
SOLAR_KEYS = ["time", "body", "event", "kind", "latitude", "longitude", "magnitude"]
LOCAL_SOLAR_KEYS = ["time", "body", "event", "kind", "magnitude", "obscuration", "first_contact",
                    "second_contact", "third_contact", "fourth_contact", "altitudes"]
SOLAR_ALTITUDES = ["first_contact", "second_contact", "maximum", "third_contact", "fourth_contact"]
LUNAR_ALTITUDES = ["penumbral_begin", "partial_begin", "total_begin", "maximum", "total_end", "partial_end",
                   "penumbral_end"]
DALLAS = ["--tz", "5", "--lat", "32.78", "--lon", "96.80"]


class Eclipses(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def run_report(self, args):
        return subprocess.run([REPORT] + args, cwd=self.dir.name, capture_output=True, timeout=120)

    def ok(self, args):
        p = self.run_report(args)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stderr, b"")
        return p.stdout.decode("utf-8")

    def test_the_year_2026_among_the_events(self):
        args = ["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", "0"]
        events = json.loads(self.ok(args + ["--json"]))
        times = [e["time"] for e in events]
        self.assertEqual(times, sorted(times))
        eclipses = [e for e in events if e["event"].endswith("_eclipse")]
        self.assertEqual([(e["time"][:10], e["event"], e["kind"]) for e in eclipses],
                         [("2026-02-17", "solar_eclipse", "annular"), ("2026-03-03", "lunar_eclipse", "total"),
                          ("2026-08-12", "solar_eclipse", "total"), ("2026-08-28", "lunar_eclipse", "partial")])
        for e in eclipses:
            if e["event"] == "lunar_eclipse":
                self.assertEqual(list(e), LUNAR_KEYS)
                self.assertEqual(e["body"], "Moon")
                contacts = [e[k] for k in LUNAR_KEYS[6:] if e[k] is not None]
                self.assertEqual(contacts, sorted(contacts))
                self.assertLess(e["penumbral_begin"], e["time"])
                self.assertGreater(e["penumbral_end"], e["time"])
                self.assertEqual(e["total_begin"] is None, e["kind"] != "total")
            else:
                self.assertEqual(list(e), SOLAR_KEYS)
                self.assertEqual(e["body"], "Sun")
            self.assertRegex(e["time"], TIME)
        # Each eclipse a few minutes from its new or full moon.
        for e in eclipses:
            phase = "new_moon" if e["event"] == "solar_eclipse" else "full_moon"
            near = [x for x in events if x["event"] == phase and x["time"][:10] == e["time"][:10]]
            self.assertEqual(len(near), 1, e)
        # The August total eclipse's greatest off Iceland's west coast, in
        # the far north Atlantic (published 65.2 N, 25.2 W).
        self.assertAlmostEqual(eclipses[2]["latitude"], 65.2, delta=0.3)
        self.assertAlmostEqual(eclipses[2]["longitude"], 25.2 + 0.29, delta=1.2)
        # CSV: the same rows and numbers; text: one line an event.
        rows = list(csv.DictReader(io.StringIO(self.ok(args + ["--csv"]))))
        self.assertEqual([(r["time"], r["body"], r["event"]) for r in rows],
                         [(e["time"], e["body"], e["event"]) for e in events])
        for r, e in zip(rows, events):
            if e["event"] == "lunar_eclipse":
                self.assertEqual(float(r["umbral_magnitude"]), e["umbral_magnitude"])
                self.assertEqual(r["total_begin"] or None, e["total_begin"])
                self.assertEqual(r["magnitude"], "")
            elif e["event"] == "solar_eclipse":
                self.assertEqual(float(r["latitude"]), e["latitude"])
                self.assertEqual(float(r["magnitude"]), e["magnitude"])
                self.assertEqual(r["kind"], e["kind"])
            else:
                self.assertEqual(r["kind"], "")
        text = self.ok(args).splitlines()
        self.assertEqual(len(text), len(events))
        lines = [t for t in text if "_eclipse" in t]
        self.assertTrue(lines[1].startswith(eclipses[1]["time"]) and "lunar_eclipse  total" in lines[1])
        # In another zone the same instants, local.
        east = json.loads(self.ok(["--events", "--from", "2026-03-01", "--to", "2026-03-31", "--tz", "-3",
                                   "--json"]))
        lunar = [e for e in east if e["event"] == "lunar_eclipse"][0]
        self.assertEqual(int(lunar["time"][11:13]), (int(eclipses[1]["time"][11:13]) + 3) % 24)
        self.assertEqual(lunar["time"][14:], eclipses[1]["time"][14:])

    def test_dallas_2024(self):
        args = ["--eclipses", "--from", "2024-01-01", "--to", "2024-12-31"] + DALLAS
        seen = json.loads(self.ok(args + ["--json"]))
        self.assertEqual([(e["time"][:10], e["event"], e["kind"]) for e in seen],
                         [("2024-03-25", "lunar_eclipse", "penumbral"), ("2024-04-08", "solar_eclipse", "total"),
                          ("2024-09-17", "lunar_eclipse", "partial")])
        sun = seen[1]
        self.assertEqual(list(sun), LOCAL_SOLAR_KEYS)
        self.assertEqual(list(sun["altitudes"]), SOLAR_ALTITUDES)
        # Local time, UT - 5 hours (CDT): totality a little after 13:40.
        self.assertTrue(sun["second_contact"].startswith("2024-04-08T13:4"))
        contacts = [sun[k] for k in ["first_contact", "second_contact", "time", "third_contact", "fourth_contact"]]
        self.assertEqual(contacts, sorted(contacts))
        self.assertEqual(sun["obscuration"], 1)
        self.assertGreater(sun["magnitude"], 1)
        for k in SOLAR_ALTITUDES:
            self.assertGreater(sun["altitudes"][k], 50)
        moon = seen[0]
        self.assertEqual(list(moon), LUNAR_KEYS + ["altitudes"])
        self.assertEqual(list(moon["altitudes"]), LUNAR_ALTITUDES)
        self.assertIsNone(moon["altitudes"]["partial_begin"])
        self.assertIsNotNone(moon["altitudes"]["penumbral_begin"])
        # CSV against JSON.
        rows = list(csv.DictReader(io.StringIO(self.ok(args + ["--csv"]))))
        self.assertEqual([(r["time"], r["event"], r["kind"]) for r in rows],
                         [(e["time"], e["event"], e["kind"]) for e in seen])
        self.assertEqual(rows[1]["second_contact"], sun["second_contact"])
        self.assertEqual(float(rows[1]["altitude_maximum"]), sun["altitudes"]["maximum"])
        self.assertEqual(float(rows[0]["altitude_maximum"]), moon["altitudes"]["maximum"])
        self.assertEqual(float(rows[0]["altitude_penumbral_end"]), moon["altitudes"]["penumbral_end"])
        self.assertEqual(rows[0]["altitude_partial_begin"], "")
        text = self.ok(args)
        self.assertIn("second contact  " + sun["second_contact"], text)
        # A place the October annular eclipse reaches: Easter Island.
        easter = json.loads(self.ok(["--eclipses", "--from", "2024-10-01", "--to", "2024-10-03", "--tz", "6",
                                     "--lat", "-27.11", "--lon", "109.35", "--json"]))
        self.assertEqual([(e["event"], e["kind"]) for e in easter], [("solar_eclipse", "annular")])
        self.assertIsNotNone(easter[0]["second_contact"])
        self.assertLess(easter[0]["obscuration"], 1)
        # New York sees the April eclipse partial: no second or third contact.
        new_york = json.loads(self.ok(["--eclipses", "--from", "2024-04-08", "--to", "2024-04-08", "--tz", "4",
                                       "--lat", "40.71", "--lon", "74.01", "--json"]))
        self.assertEqual([(e["event"], e["kind"]) for e in new_york], [("solar_eclipse", "partial")])
        self.assertIsNone(new_york[0]["second_contact"])
        self.assertIsNone(new_york[0]["third_contact"])
        self.assertIsNone(new_york[0]["altitudes"]["second_contact"])
        self.assertAlmostEqual(new_york[0]["magnitude"], 0.90, delta=0.03)  # published 0.90
        self.assertLess(new_york[0]["obscuration"], new_york[0]["magnitude"])
        self.assertTrue(new_york[0]["time"].startswith("2024-04-08T15:2"))  # 15:20 EDT, published
        self.assertEqual(json.loads(self.ok(["--eclipses", "--from", "2024-05-01", "--to", "2024-08-31",
                                             "--json"])), [])

    def test_bad_arguments(self):
        cases = [
            (["--eclipses"], "--eclipses needs --from and --to"),
            (["--eclipses", "--events", "--from", "2026-01-01", "--to", "2026-01-02"], "choose one"),
            (["--eclipses", "--from", "2026-01-02", "--to", "2026-01-01"], "--to is before --from"),
            (["--eclipses", "--from", "1000-01-01", "--to", "2001-01-01"], "at most 1000 years"),
            (["--eclipses", "--from", "2026-01-01", "--to", "2026-01-02", "--step", "1d"], "--step"),
            (["--eclipses", "--from", "2026-01-01T12:00", "--to", "2026-01-02"], "whole days"),
            (["--eclipses", "--from", "2026-02-30", "--to", "2026-03-02"], "2026"),
        ]
        for args, message in cases:
            p = self.run_report(args)
            self.assertEqual(p.returncode, 2, args)
            self.assertEqual(p.stdout, b"", args)
            err = p.stderr.decode()
            self.assertEqual(err.count("\n"), 1, err)
            self.assertTrue(err.startswith("orbelia-report: "), err)
            self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
