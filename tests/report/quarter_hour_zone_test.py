#!/usr/bin/env python3
"""Runs the real orbelia-report with ORBELIA.DAT holding zones to the quarter
hour (India -5.5, Nepal -5.75, Newfoundland 3.5): one instant, the almanac
and the events give the same instants as in Universal Time, the local times
moved by the zone, and write the zone as it is; a whole zone is written as
it always was. Usage: quarter_hour_zone_test.py path/to/orbelia-report"""
import datetime
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
DELHI = (28.61, -77.21)  # latitude, longitude (west positive)


class QuarterHourZones(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def settings(self, zone, latitude=DELHI[0], longitude=DELHI[1]):
        with open(os.path.join(self.dir.name, "ORBELIA.DAT"), "wb") as f:
            f.write(struct.pack("<5d", zone, latitude, longitude, 2000, 1))

    def run_report(self, args):
        p = subprocess.run([REPORT] + args, cwd=self.dir.name, capture_output=True, timeout=120)
        self.assertEqual(p.returncode, 0, p.stderr)
        return p.stdout.decode("utf-8")

    def test_an_instant_in_india_is_the_same_instant_in_universal_time(self):
        self.settings(-5.5)
        india = json.loads(self.run_report(["--date", "2026-03-20", "--time", "12:15", "--json"]))
        self.settings(0)
        greenwich = json.loads(self.run_report(["--date", "2026-03-20", "--time", "06:45", "--json"]))
        inst = india["instant"]
        self.assertEqual(inst["time_zone"], -5.5)
        self.assertEqual(inst["universal_time"], 6.75)
        self.assertEqual(inst["julian_date"], 2461119.78125)
        for key in ["universal_time", "julian_date", "centuries_since_1900", "local_sidereal_time"]:
            self.assertEqual(inst[key], greenwich["instant"][key], key)
        self.assertEqual(india["bodies"], greenwich["bodies"])
        self.assertEqual(india["panel"]["julian_date"], greenwich["panel"]["julian_date"])
        self.assertEqual(india["panel"]["time"], "12h 15m  0s")
        self.settings(-5.5)
        text = self.run_report(["--date", "2026-03-20", "--time", "12:15"])
        self.assertIn("Time zone -5.5, latitude 28.6100, longitude -77.2100", text)

    def test_the_almanac_in_nepal_is_the_universal_almanac_moved_by_five_hours_and_three_quarters(self):
        def sun_times(zone, first, last):
            self.settings(zone)
            days = json.loads(self.run_report(["--almanac", "--from", first, "--to", last, "--json"]))
            for day in days:
                self.assertEqual(day["time_zone"], zone)
            return [(event, datetime.datetime.fromisoformat(day["bodies"][0][event]))
                    for day in days for event in ["rise", "transit", "set"]]
        nepal = sun_times(-5.75, "2026-06-20", "2026-06-22")
        # Nepal's sunrise is the evening before in Universal Time.
        greenwich = sun_times(0, "2026-06-19", "2026-06-23")
        shift = datetime.timedelta(hours=5, minutes=45)
        for event, local in nepal:
            ut = local - shift
            nearest = min((abs((ut - t).total_seconds()), t) for e, t in greenwich if e == event)
            self.assertLessEqual(nearest[0], 1, (event, local))
        self.settings(-5.75)
        text = self.run_report(["--almanac", "--date", "2026-06-21"])
        self.assertTrue(text.startswith("Almanac for 2026-06-21, time zone -5.75, latitude"), text[:80])

    def test_events_in_newfoundland_are_the_universal_events_three_and_a_half_hours_earlier(self):
        def events(zone):
            self.settings(zone)
            return json.loads(self.run_report(["--events", "--from", "2026-01-01", "--to", "2026-12-31",
                                               "--json"]))
        local, universal = events(3.5), events(0)
        shift = datetime.timedelta(hours=3, minutes=30)
        matched = 0
        for e in local:
            ut = datetime.datetime.fromisoformat(e["time"]) + shift
            if ut.year != 2026:
                continue  # after the end of the UT year
            nearest = min(abs((ut - datetime.datetime.fromisoformat(u["time"])).total_seconds())
                          for u in universal if (u["body"], u["event"]) == (e["body"], e["event"]))
            self.assertLessEqual(nearest, 1, e)
            matched += 1
        # The events of the first three and a half hours of the UT year are
        # Newfoundland's last year's.
        self.assertGreaterEqual(matched, len(universal) - 1)
        equinox = next(e for e in local if e["event"] == "march_equinox")
        self.assertEqual(equinox["time"][:10], "2026-03-20")

    def test_a_whole_zone_is_written_as_before(self):
        self.settings(5, 41.25, 74)
        out = self.run_report(["--date", "1994-03-15", "--time", "21:30", "--json"])
        self.assertIn('"time_zone": 5,\n', out)
        self.assertIn("Time zone 5, latitude", self.run_report(["--date", "1994-03-15", "--time", "21:30"]))
        almanac = self.run_report(["--almanac", "--date", "2026-03-20", "--json"])
        self.assertIn('"time_zone":5,', almanac)
        # A negative zero in the file is the zone 0.
        self.settings(-0.0, 41.25, 74)
        self.assertIn('"time_zone": 0,\n', self.run_report(["--date", "1994-03-15", "--time", "21:30", "--json"]))


if __name__ == "__main__":
    unittest.main()
