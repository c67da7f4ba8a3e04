#!/usr/bin/env python3
"""Runs the real orbelia-report with time zones as people have them and places
by name: the forms of --tz against each other, a zone of the database across
New York's changes of clock against the same days with fixed offsets, ranges
and events in a named zone, the computer's own zone, --place and --places,
and the one-line answers to bad zones and places.
Usage: zones_cli_test.py path/to/orbelia-report"""
import datetime
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
NEW_YORK = ["--lat", "40.71", "--lon", "74.01"]
STAMP = re.compile(r'"(-?\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)([+-]\d\d:\d\d)?"')
TIME_KEYS = ["rise", "transit", "set", "rise2", "set2"]
TWILIGHT_KEYS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "civil_dusk", "nautical_dusk",
                 "astronomical_dusk"]


def environment(**extra):
    env = dict(os.environ)
    env.pop("ORBELIA_REPORT_WORKERS", None)
    env.pop("TZ", None)
    env.update(extra)
    return env


def ut_of(stamp):
    """Universal Time of "2026-03-08T06:59:17-05:00" (a fixed zone's local time needs its hours)."""
    local, sign, hh, mm = stamp[:19], stamp[19], stamp[20:22], stamp[23:25]
    east = (1 if sign == "+" else -1) * (int(hh) * 60 + int(mm))
    return datetime.datetime.fromisoformat(local) - datetime.timedelta(minutes=east)


def fixed_ut(stamp, hours):
    """Universal Time of a fixed zone's local time ("2026-03-08T06:59:17", --tz hours)."""
    return datetime.datetime.fromisoformat(stamp) + datetime.timedelta(hours=hours)


def day_times(day):
    """Every time of an almanac day by (body or twilight, key)."""
    out = {}
    for b in day["bodies"]:
        for k in TIME_KEYS:
            if b.get(k):
                out[(b["name"], k)] = b[k]
    for k in TWILIGHT_KEYS:
        if day["twilight"][k]:
            out[("twilight", k)] = day["twilight"][k]
    return out


class Zones(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.cwd = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def run_report(self, args, **env):
        return subprocess.run([REPORT] + args, cwd=self.cwd, capture_output=True, timeout=120,
                              env=environment(**env))

    def ok(self, args, **env):
        p = self.run_report(args, **env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return p.stdout.decode("utf-8")

    def json(self, args, **env):
        return json.loads(self.ok(args + ["--json"], **env))

    def refused(self, args, says):
        p = self.run_report(args)
        self.assertEqual(p.returncode, 2, args)
        self.assertEqual(p.stdout, b"", args)
        err = p.stderr.decode("utf-8")
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("orbelia-report: "), err)
        for s in says:
            self.assertIn(s, err, args)
        self.assertEqual(os.listdir(self.cwd), [], "a refused command wrote " + str(os.listdir(self.cwd)))

    def test_the_forms_of_one_offset_give_the_same_report(self):
        instant = ["--date", "1994-03-15", "--time", "21:30", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]
        groups = [
            (["5", "UTC-5", "UTC-05:00", "-05:00", "GMT-5"], 5, 2.5),
            (["-5.5", "UTC+05:30", "+05:30", "utc+5:30"], -5.5, 16.0),
            (["-5.75", "UTC+05:45", "+05:45"], -5.75, 15.75),
            (["3.5", "UTC-03:30", "-03:30"], 3.5, 1.0),
            (["0", "Z", "UTC", "+00:00"], 0, 21.5),
            (["-14", "UTC+14", "+14:00"], -14, 7.5),
        ]
        for forms, hours, ut in groups:
            outputs = [self.ok(instant + ["--tz", f, "--json"]) for f in forms]
            for f, out in zip(forms, outputs):
                self.assertEqual(out, outputs[0], f"--tz {f} differs from --tz {forms[0]}")
            doc = json.loads(outputs[0])["instant"]
            self.assertEqual(doc["time_zone"], hours)
            self.assertEqual(doc["universal_time"], ut, forms[0])
            # Whole hours stay whole numbers in the JSON and the text, as before.
            if hours == int(hours):
                self.assertIn('"time_zone": %d,' % hours, outputs[0])
                text = self.ok(instant + ["--tz", forms[-1]])
                self.assertIn("Time zone %d, latitude" % hours, text)
        # Delhi by name is the same instant as +05:30, with the name and offset.
        named = self.json(instant + ["--tz", "Asia/Kolkata"])
        fixed = self.json(instant + ["--tz", "-5.5"])
        self.assertEqual(named["instant"]["time_zone"], "Asia/Kolkata")
        self.assertEqual(named["instant"]["utc_offset"], "+05:30")
        self.assertEqual(named["instant"]["julian_date"], fixed["instant"]["julian_date"])
        self.assertEqual(named["bodies"], fixed["bodies"])
        self.assertEqual(named["panel"], fixed["panel"])

    def test_a_named_zone_keeps_summer_time_by_date(self):
        cases = [
            ("America/New_York", "2026-01-15", "-05:00", 5), ("America/New_York", "2026-07-15", "-04:00", 4),
            ("Europe/London", "2026-01-15", "+00:00", 0), ("Europe/London", "2026-07-15", "+01:00", -1),
            ("Asia/Kolkata", "2026-07-15", "+05:30", -5.5), ("Asia/Kathmandu", "2026-07-15", "+05:45", -5.75),
            ("America/New_York", "2060-07-15", "-04:00", 4),
        ]
        for zone, date, offset, hours in cases:
            named = self.json(["--date", date, "--time", "12:00", "--tz", zone] + NEW_YORK)
            fixed = self.json(["--date", date, "--time", "12:00", "--tz", str(hours)] + NEW_YORK)
            self.assertEqual(named["instant"]["utc_offset"], offset, (zone, date))
            self.assertEqual(named["instant"]["universal_time"], fixed["instant"]["universal_time"], (zone, date))
            self.assertEqual(named["bodies"], fixed["bodies"], (zone, date))
        csv = self.ok(["--date", "2026-07-04", "--time", "21:30", "--tz", "America/New_York", "--csv"] + NEW_YORK)
        self.assertTrue(csv.splitlines()[1].startswith("2026-07-04,21:30:00-04:00,Sun,"), csv)
        text = self.ok(["--date", "2026-07-04", "--time", "21:30", "--tz", "America/New_York"] + NEW_YORK)
        self.assertIn("Time zone America/New_York (UTC-04:00 EDT), latitude 40.7100", text)

    def test_a_time_the_clock_skipped_or_showed_twice_is_said(self):
        p = self.run_report(["--date", "2026-03-08", "--time", "02:30", "--tz", "America/New_York", "--json"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stderr.decode(), "orbelia-report: 2026-03-08 02:30 did not happen in America/New_York "
                         "(the clock went from 02:00 to 03:00): taken as 03:30 -04:00 EDT\n")
        inst = json.loads(p.stdout)["instant"]
        self.assertEqual((inst["hour"], inst["minute"], inst["utc_offset"]), (3, 30, "-04:00"))
        self.assertEqual(inst["universal_time"], 7.5)
        p = self.run_report(["--date", "2026-11-01", "--time", "01:30", "--tz", "America/New_York", "--json"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("happened twice in America/New_York", p.stderr.decode())
        inst = json.loads(p.stdout)["instant"]
        self.assertEqual((inst["hour"], inst["utc_offset"], inst["universal_time"]), (1, "-04:00", 5.5))

    def almanac_days(self, first, last, tz):
        out = self.ok(["--almanac", "--from", first, "--to", last, "--tz", tz, "--json"] + NEW_YORK)
        return {d["date"]: d for d in json.loads(out)}

    def check_changes(self, first, last, change_day, before, after):
        """A daily almanac in America/New_York against the same days with the fixed
        offsets before and after the change (before and after in the program's hours)."""
        named = self.almanac_days(first, last, "America/New_York")
        fixed = {before: self.almanac_days(first, last, str(before)),
                 after: self.almanac_days(first, last, str(after))}
        offset = {h: "%+03d:00" % -h for h in (before, after)}
        self.assertEqual(len(named), len(fixed[before]))
        for date, day in named.items():
            self.assertEqual(day["time_zone"], "America/New_York")
            if date != change_day:
                # The day in the offset of its date: every time the fixed day's, to the
                # second, with that offset written after it; all else byte for byte.
                h = before if date < change_day else after
                plain = json.dumps(fixed[h][date], separators=(",", ":"), ensure_ascii=False)
                plain = STAMP.sub(lambda m: '"%s%s"' % (m.group(1), offset[h]), plain)
                plain = plain.replace('"time_zone":%d' % h, '"time_zone":"America/New_York"')
                self.assertEqual(json.dumps(day, separators=(",", ":"), ensure_ascii=False), plain, date)
                continue
            # The day of the change: found on the line of its first offset, each time
            # the instant the day with that fixed offset finds, written in the offset
            # in force at it; the day is 23 or 25 hours long.
            start = fixed_ut(change_day + "T00:00:00", before)
            end = fixed_ut(change_day + "T00:00:00", after) + datetime.timedelta(days=1)
            self.assertEqual((end - start).total_seconds(), 86400 - 3600 * (before - after))
            change = start + datetime.timedelta(hours=2)  # 2 a.m. on the clock of the first offset
            times = day_times(day)
            reference = day_times(fixed[before][date])
            self.assertTrue(times)
            switched = False
            for key, stamp in times.items():
                ut = ut_of(stamp)
                self.assertTrue(start <= ut < end, (key, stamp))
                self.assertEqual(stamp[19:], offset[before] if ut < change else offset[after], (key, stamp))
                switched = switched or ut >= change
                if key in reference and fixed_ut(reference[key], before) < end:
                    self.assertEqual(ut, fixed_ut(reference[key], before), key)
            self.assertTrue(switched)
            for key, stamp in reference.items():
                if fixed_ut(stamp, before) < end and key in times:
                    continue
                if key[1] in ("rise2", "set2"):
                    continue
                # Missing from the named day only when it falls after the day's end.
                self.assertGreaterEqual(fixed_ut(stamp, before), end, (key, stamp))

    def test_an_almanac_across_the_march_change_of_2026_in_new_york(self):
        self.check_changes("2026-03-05", "2026-03-11", "2026-03-08", 5, 4)
        text = self.ok(["--almanac", "--date", "2026-03-08", "--tz", "America/New_York"] + NEW_YORK)
        self.assertIn("time zone America/New_York -05:00 EST", text)
        self.assertIn("* the clock changes this day at 02:00 EST (-05:00) to 03:00 EDT (-04:00)", text)
        self.assertRegex(text, r"\nSun +07:\d\d\* ")  # sunrise after the change, marked

    def test_an_almanac_across_the_november_change_of_2026_in_new_york(self):
        self.check_changes("2026-10-29", "2026-11-04", "2026-11-01", 4, 5)
        text = self.ok(["--almanac", "--date", "2026-11-01", "--tz", "America/New_York"] + NEW_YORK)
        self.assertIn("* the clock changes this day at 02:00 EDT (-04:00) to 01:00 EST (-05:00)", text)

    def test_a_range_of_local_days_follows_the_change(self):
        out = self.ok(["--from", "2026-03-06T12:00", "--to", "2026-03-10T12:00", "--step", "1d", "--tz",
                       "America/New_York", "--json"] + NEW_YORK)
        instants = [d["instant"] for d in json.loads(out)]
        self.assertEqual([(i["day"], i["hour"], i["utc_offset"]) for i in instants],
                         [(6, 12, "-05:00"), (7, 12, "-05:00"), (8, 12, "-04:00"), (9, 12, "-04:00"),
                          (10, 12, "-04:00")])
        jd = [i["julian_date"] for i in instants]
        steps = [round((b - a) * 24, 6) for a, b in zip(jd, jd[1:])]
        self.assertEqual(steps, [24, 23, 24, 24])  # the spring day has 23 hours
        # Hours are elapsed time: 02:00 is skipped, and the stderr says where the clock changed.
        p = self.run_report(["--from", "2026-03-08T00:00", "--to", "2026-03-08T05:00", "--step", "1h", "--tz",
                             "America/New_York", "--csv"] + NEW_YORK)
        self.assertEqual(p.returncode, 0, p.stderr)
        times = sorted({line.split(",")[1] for line in p.stdout.decode().splitlines()[1:]})
        self.assertEqual(times, ["00:00:00-05:00", "01:00:00-05:00", "03:00:00-04:00", "04:00:00-04:00",
                                 "05:00:00-04:00"])
        self.assertIn("the clock changes 2026-03-08 02:00 -05:00 EST to 03:00 -04:00 EDT", p.stderr.decode())
        # In November the hour from 1 a.m. comes twice, each with its own offset.
        out = self.ok(["--from", "2026-11-01T00:30", "--to", "2026-11-01T02:00", "--step", "30m", "--tz",
                       "America/New_York", "--csv"] + NEW_YORK)
        times = [line.split(",")[1] for line in out.splitlines()[1::9]]
        self.assertEqual(times, ["00:30:00-04:00", "01:00:00-04:00", "01:30:00-04:00", "01:00:00-05:00",
                                 "01:30:00-05:00", "02:00:00-05:00"])
        # A numeric zone is as it always was: local time, no offsets.
        out = self.ok(["--from", "2026-03-08T00:00", "--to", "2026-03-08T03:00", "--step", "1h", "--tz", "5",
                       "--csv"] + NEW_YORK)
        self.assertEqual([line.split(",")[1] for line in out.splitlines()[1::9]],
                         ["00:00:00", "01:00:00", "02:00:00", "03:00:00"])

    def test_events_in_a_named_zone_carry_their_offsets(self):
        named = json.loads(self.ok(["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz",
                                    "America/New_York", "--json"]))
        fixed = json.loads(self.ok(["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", "5",
                                    "--json"]))
        self.assertGreater(len(named), 50)
        march = datetime.datetime(2026, 3, 8, 7)
        november = datetime.datetime(2026, 11, 1, 6)
        for n, f in zip(named, fixed):
            self.assertEqual((n["body"], n["event"]), (f["body"], f["event"]))
            ut = ut_of(n["time"])
            self.assertEqual(n["time"][19:], "-04:00" if march <= ut < november else "-05:00", n)
            # Found on Universal Time rather than the zone's line: the same instant to the second.
            self.assertLessEqual(abs((ut - fixed_ut(f["time"], 5)).total_seconds()), 1, (n, f))
        equinox = [e for e in named if e["event"] == "march_equinox"][0]
        self.assertEqual(equinox["time"][:13], "2026-03-20T10")
        self.assertTrue(equinox["time"].endswith("-04:00"))

    def test_eclipses_in_a_named_zone(self):
        named = json.loads(self.ok(["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz",
                                    "America/New_York", "--json"]))
        fixed = {h: json.loads(self.ok(["--events", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", str(h),
                                        "--json"])) for h in (4, 5)}
        eclipses = [e for e in named if e["event"] in ("lunar_eclipse", "solar_eclipse")]
        self.assertEqual([e["time"][:10] for e in eclipses], ["2026-02-17", "2026-03-03", "2026-08-12", "2026-08-28"])
        for e in eclipses:
            # Each in the offset at its greatest, every contact with it: the same
            # instants as the day's fixed offset gives, to the second.
            h = 5 if e["time"].endswith("-05:00") else 4
            self.assertEqual(e["time"][19:], "-05:00" if e["time"][:10] < "2026-03-08" else "-04:00", e)
            twin = [f for f in fixed[h] if f["event"] == e["event"] and
                    abs((fixed_ut(f["time"], h) - ut_of(e["time"])).total_seconds()) <= 1]
            self.assertEqual(len(twin), 1, e)
            for key, value in e.items():
                if isinstance(value, str) and STAMP.fullmatch('"%s"' % value):
                    self.assertTrue(value.endswith(e["time"][19:]), (key, value))
                    self.assertLessEqual(abs((fixed_ut(twin[0][key], h) - ut_of(value)).total_seconds()), 1, key)
                else:
                    self.assertEqual(value, twin[0][key], key)
        # --eclipses keeps one offset, the zone's at --from, and says so where the clock changes.
        p = self.run_report(["--eclipses", "--from", "2026-01-01", "--to", "2026-12-31", "--tz", "America/New_York"]
                            + NEW_YORK + ["--json"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("UTC-05:00 (--tz 5)", p.stderr.decode())
        self.assertEqual(p.stdout, self.run_report(["--eclipses", "--from", "2026-01-01", "--to", "2026-12-31",
                                                    "--tz", "5"] + NEW_YORK + ["--json"]).stdout)
        # A half-hour zone is a quarter-hour zone as the program keeps them;
        # local mean time (New York before 1883) is not.
        self.assertEqual(self.run_report(["--eclipses", "--from", "2026-01-01", "--to", "2026-12-31", "--tz",
                                          "Asia/Kolkata", "--json"]).stdout,
                         self.run_report(["--eclipses", "--from", "2026-01-01", "--to", "2026-12-31", "--tz",
                                          "-5.5", "--json"]).stdout)
        self.refused(["--eclipses", "--from", "1850-01-01", "--to", "1850-12-31", "--tz", "America/New_York"],
                     ["--eclipses", "whole quarter hours"])

    def test_without_tz_or_settings_file_the_computers_zone(self):
        args = ["--date", "2026-07-04", "--time", "21:30"]
        for tz, name, offset in [("Asia/Kolkata", "Asia/Kolkata", "+05:30"),
                                 ("America/New_York", "America/New_York", "-04:00"),
                                 (":Europe/London", "Europe/London", "+01:00")]:
            inst = self.json(args, TZ=tz)["instant"]
            self.assertEqual((inst["time_zone"], inst["utc_offset"]), (name, offset), tz)
        # A settings file's zone wins over the computer's, and --tz over both.
        with open(os.path.join(self.cwd, "ORBELIA.DAT"), "wb") as f:
            f.write(struct.pack("<5d", 5, 41.25, 74, 2000, 1))
        self.assertEqual(self.json(args, TZ="Asia/Kolkata")["instant"]["time_zone"], 5)
        self.assertEqual(self.json(args + ["--tz", "Europe/London"], TZ="Asia/Kolkata")["instant"]["time_zone"],
                         "Europe/London")
        usage = self.ok(["--help"])
        for words in ["New York", "Delhi", "UTC+05:30", "America/New_York", "TZ", "/etc/localtime", "--place",
                      "--places", "summer time"]:
            self.assertIn(words, usage)

    def test_places_by_name(self):
        cases = [
            ("New York", "America/New_York", 40.71427, 74.00597, ""),
            ("Paris, FR", "Europe/Paris", 48.85341, -2.3488, ""),
            ("Kolkata", "Asia/Kolkata", 22.56263, -88.36304, ""),
            ("paris", "Europe/Paris", 48.85341, -2.3488, "took the most populous, Paris, FR"),
            ("Rome, Italy", "Europe/Rome", 41.89474, -12.4839, ""),
        ]
        for place, zone, lat, lon, note in cases:
            p = self.run_report(["--place", place, "--date", "2026-07-04", "--time", "21:30", "--json"])
            self.assertEqual(p.returncode, 0, p.stderr)
            inst = json.loads(p.stdout)["instant"]
            self.assertEqual((inst["time_zone"], inst["latitude"], inst["longitude"]), (zone, lat, lon), place)
            err = p.stderr.decode()
            if note:
                self.assertIn(note, err)
                self.assertEqual(err.count("\n"), 1, err)
            else:
                self.assertEqual(err, "", place)
        # --tz wins over the place's zone, --lat and --lon over its coordinates.
        inst = self.json(["--place", "Kolkata", "--tz", "0", "--lat", "10", "--date", "2026-07-04", "--time", "12:00"])
        self.assertEqual((inst["instant"]["time_zone"], inst["instant"]["latitude"], inst["instant"]["longitude"]),
                         (0, 10, -88.36304))
        listing = self.ok(["--places", "Paris"]).splitlines()
        self.assertTrue(listing[0].startswith("Place"), listing[0])
        for column in ["Country", "Latitude", "Longitude", "Zone", "Population"]:
            self.assertIn(column, listing[0])
        self.assertRegex(listing[1], r"^Paris +FR +48\.8534 +-2\.3488 +Europe/Paris +2138551 +capital$")
        self.assertRegex(listing[2], r"^Paris +US ")

    def test_bad_zones_places_and_offsets_are_refused(self):
        cases = [
            (["--tz", "13"], ["--tz", "'13'", "outside -14 to 12"]),
            (["--tz", "5.3"], ["--tz", "'5.3'", "quarter hours"]),
            (["--tz", "UTC+05:20"], ["--tz", "'UTC+05:20'", "quarter hours"]),
            (["--tz", "UTC+15"], ["--tz", "outside UTC-12:00 to UTC+14:00"]),
            (["--tz", "Mars/Olympus_Mons"], ["--tz", "'Mars/Olympus_Mons'", "not a zone of the time zone database"]),
            (["--tz", "New York"], ["--tz", "is not a zone"]),
            (["--tz", ""], ["--tz", "is empty"]),
            (["--place", "Pariss"], ["--place", "'Pariss'", "not in the gazetteer", "Paris, FR"]),
            (["--place", "Paris, Atlantis"], ["--place", "no country"]),
            (["--place", ""], ["--place", "empty"]),
            (["--places", ""], ["--places", "empty"]),
        ]
        for args, says in cases:
            for mode in (["--json"], ["--png", "plot.png"], ["--almanac", "--date", "2026-03-08"],
                         ["--from", "2026-01-01", "--to", "2026-01-02", "--step", "1d", "--csv"]):
                if args[0] == "--places":
                    mode = []
                self.refused(args + mode, says)


if __name__ == "__main__":
    unittest.main()
