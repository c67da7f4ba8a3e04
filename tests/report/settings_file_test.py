#!/usr/bin/env python3
"""orbelia-report and an ORBELIA.DAT that is not a whole, in-range record: a
named pipe, a device node, a directory, records with values out of the
screens' ranges or not finite. Each gives the defaults at once (a pipe never
holds the command in open) and one line on standard error; a good record is
read silently. Usage: settings_file_test.py path/to/orbelia-report"""
import json
import math
import os
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
ARGS = ["--date", "1994-03-15", "--time", "21:30", "--json"]
DEFAULTS = (0, 0.0, 0.0, 2000)


def record(*fields):
    return struct.pack("<5d", *fields)


class SettingsFileOfTheReport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.cwd = self.dir.name
        self.dat = os.path.join(self.cwd, "ORBELIA.DAT")

    def tearDown(self):
        self.dir.cleanup()

    def place(self):
        # Ten seconds is a hang for a command that answers in milliseconds.
        p = subprocess.run([REPORT] + ARGS, cwd=self.cwd, capture_output=True, timeout=10)
        self.assertEqual(p.returncode, 0, p.stderr)
        inst = json.loads(p.stdout)["instant"]
        return (inst["time_zone"], inst["latitude"], inst["longitude"], inst["atlas_epoch"]), p.stderr.decode()

    def write(self, data):
        with open(self.dat, "wb") as f:
            f.write(data)

    def test_a_good_record_is_read_silently(self):
        for fields, expected in [((5, 41.25, 74, 1950, 0), (5, 41.25, 74.0, 1950)),
                                 ((-14, -90, 180, -5000, 1), (-14, -90.0, 180.0, -5000)),
                                 ((12, 90, -180, 5000.5, 0), (12, 90.0, -180.0, 5000)),
                                 ((-5.75, 27.7, -85.3, 2000, 0), (-5.75, 27.7, -85.3, 2000))]:
            self.write(record(*fields))
            self.assertEqual(self.place(), (expected, ""), fields)
        os.unlink(self.dat)
        # None at all: the defaults (the zone the computer's own), silently.
        place, err = self.place()
        self.assertEqual((place[1:], err), (DEFAULTS[1:], ""))

    def test_what_is_not_a_regular_file_gives_the_defaults_at_once(self):
        kinds = {"named pipe": lambda: os.mkfifo(self.dat), "directory": lambda: os.mkdir(self.dat)}
        try:
            # A node of the null device, private to this folder.
            os.mknod(os.path.join(self.cwd, "probe"), stat.S_IFCHR | 0o666, os.makedev(1, 3))
            os.unlink(os.path.join(self.cwd, "probe"))
            kinds["device node"] = lambda: os.mknod(self.dat, stat.S_IFCHR | 0o666, os.makedev(1, 3))
        except OSError as e:
            print("no device node case: %s" % e, file=sys.stderr)
        for kind, make in kinds.items():
            make()
            place, err = self.place()
            self.assertEqual(place, DEFAULTS, kind)
            self.assertEqual(err, "orbelia-report: ORBELIA.DAT is not a regular file: the default settings are used\n",
                             kind)
            (os.rmdir if kind == "directory" else os.unlink)(self.dat)

    def test_out_of_range_and_non_finite_records_are_damaged(self):
        for fields in [(5, 1e300, 74, 2000, 0), (5, 90.5, 74, 2000, 0), (5, -91, 74, 2000, 0),
                       (5, 41, 180.01, 2000, 0), (5, 41, -1e10, 2000, 0), (13, 41, 74, 2000, 0), (12.5, 41, 74, 2000, 0),
                       (-15, 41, 74, 2000, 0), (5, 41, 74, 5001, 0), (5, 41, 74, -6000, 0),
                       (math.nan, 41, 74, 2000, 0), (5, math.inf, 74, 2000, 0), (5, 41, -math.inf, 2000, 0),
                       (5, 41, 74, math.nan, 0), (5, 41, 74, 2000, 256)]:
            self.write(record(*fields))
            place, err = self.place()
            self.assertEqual(place, DEFAULTS, fields)
            self.assertEqual(err, "orbelia-report: ORBELIA.DAT is damaged: the default settings are used\n", fields)
        self.write(record(5, 41, 74, 2000, 0)[:39])  # short
        self.assertEqual(self.place(), (DEFAULTS, "orbelia-report: ORBELIA.DAT is damaged: the default settings are used\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
