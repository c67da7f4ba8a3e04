#!/usr/bin/env python3
"""Runs the real orbelia-report on days before year 1: a range through the
leap days of the years -48 to -36 against Julian day numbers counted here on
their own, and the almanac of the same days, whose Sun moves on by a day's
worth every day. Usage: before_year_one_test.py path/to/orbelia-report"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"


def julian_day_number(year, month, day):
    """The Julian-calendar day number of an astronomical year (0 is 1 BC),
    counted with floor division, as the tables of Julian days count it."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - 32083


def date_of(text):
    """'-0044-02-29' -> (-44, 2, 29)."""
    sign = -1 if text.startswith("-") else 1
    y, m, d = text.lstrip("-").split("-")
    return sign * int(y), int(m), int(d)


class BeforeYearOne(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def run_report(self, args):
        p = subprocess.run([REPORT] + args, cwd=self.dir.name, capture_output=True, timeout=240)
        self.assertEqual(p.returncode, 0, p.stderr)
        return json.loads(p.stdout.decode("utf-8"))

    def test_a_daily_range_through_the_leap_days_neither_repeats_nor_skips_a_day(self):
        rows = self.run_report(["--from", "-48-01-01T12:00", "--to", "-36-12-31T12:00", "--step", "1d",
                                "--tz", "0", "--lat", "41.9", "--lon", "-12.5", "--json"])
        self.assertEqual(len(rows), julian_day_number(-36, 12, 31) - julian_day_number(-48, 1, 1) + 1)
        leap_days = []
        previous = None
        for row in rows:
            inst = row["instant"]
            y, m, d = inst["year"], inst["month"], inst["day"]
            # Noon UT of a day is its Julian day number exactly.
            self.assertEqual(inst["julian_date"], julian_day_number(y, m, d), (y, m, d))
            if previous is not None:
                self.assertEqual(inst["julian_date"], previous + 1, (y, m, d))
            previous = inst["julian_date"]
            if (m, d) == (2, 29):
                leap_days.append(y)
        # Every fourth year of the Julian calendar, counting through year 0.
        self.assertEqual(leap_days, [-48, -44, -40, -36])

    def test_named_days_have_their_julian_dates(self):
        for date, time, jd in [("-4712-01-01", "12:00", 0.0), ("-43-03-15", "12:00", 1705426.0),
                               ("-40-02-29", "12:00", 1706507.0), ("-40-03-01", "12:00", 1706508.0),
                               ("0-01-01", "00:00", 1721057.5), ("1-01-01", "00:00", 1721423.5),
                               ("-1000-07-12", "12:00", 1356001.0)]:
            doc = self.run_report(["--date", date, "--time", time, "--tz", "0", "--json"])
            self.assertEqual(doc["instant"]["julian_date"], jd, date)

    def test_the_almanac_before_year_one_moves_the_sun_on_every_day(self):
        # Around the leap day of each year the Sun climbs about 0.4 degrees a
        # day towards the equinox: its altitude at transit at the equator
        # grows by that much every day. A day counted twice would show no
        # change, a day skipped twice the change.
        for year in range(-48, -35):
            days = self.run_report(["--almanac", "--from", "%d-02-20" % year, "--to", "%d-03-10" % year,
                                    "--tz", "0", "--lat", "0", "--lon", "0", "--json"])
            dates = [date_of(day["date"]) for day in days]
            numbers = [julian_day_number(*d) for d in dates]
            self.assertEqual(numbers, list(range(numbers[0], numbers[0] + len(numbers))), year)
            self.assertEqual((2, 29) in [(m, d) for _, m, d in dates], year % 4 == 0, year)
            altitudes = []
            for day in days:
                sun = day["bodies"][0]
                self.assertEqual(sun["name"], "Sun")
                self.assertEqual(date_of(sun["transit"][:sun["transit"].rindex("T")]), date_of(day["date"]))
                altitudes.append(sun["transit_altitude"])
            steps = [b - a for a, b in zip(altitudes, altitudes[1:])]
            for k, step in enumerate(steps):
                self.assertTrue(0.3 < step < 0.45, "%s: %s" % (dates[k + 1], step))


if __name__ == "__main__":
    unittest.main()
