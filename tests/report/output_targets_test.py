#!/usr/bin/env python3
"""Where orbelia-report's output goes: --png to every kind of target (new and
existing files, links, a dangling link, a named pipe, a device, standard
output, a directory, a missing or read-only folder), two and six runs on one
path at once, a link planted at a temporary name, and every mode's standard
output into a device that refuses writes. Usage: output_targets_test.py
path/to/orbelia-report"""
import os
import stat
import subprocess
import sys
import tempfile
import struct
import threading
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from devices import make_full_device  # noqa: E402

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
PLOT = ["--date", "1994-03-15", "--time", "21:30", "--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]


def whole_png(data):
    """True when data is one whole PNG of the plot screen: the signature, a
    640 x 480 header, every chunk's CRC right, IEND last and nothing after.
    (Two plots need not be the same bytes: the plot shows the time its
    computing took.)"""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    at, kinds = 8, []
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(crc) != 4 or struct.unpack(">I", crc)[0] != zlib.crc32(kind + body):
            return False
        kinds.append(kind)
        if kind == b"IHDR" and struct.unpack(">II", body[:8]) != (640, 480):
            return False
        at += 12 + length
        if kind == b"IEND":
            break
    return at == len(data) and kinds[0] == b"IHDR" and kinds[-1] == b"IEND" and b"IDAT" in kinds


def run(args, cwd, **kw):
    return subprocess.run([REPORT] + args, cwd=cwd, capture_output=True, timeout=120, **kw)


class OutputTargets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as d:
            p = run(PLOT + ["--png", "-"], d)
            assert p.returncode == 0, p.stderr
            cls.png = p.stdout
        assert whole_png(cls.png), "not a PNG"

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.cwd = self.dir.name

    def tearDown(self):
        for root, dirs, _ in os.walk(self.cwd):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        self.dir.cleanup()

    def path(self, *names):
        return os.path.join(self.cwd, *names)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def listing(self):
        return sorted(os.listdir(self.cwd))

    def assert_written(self, p):
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stderr, b"")

    def assert_refused(self, p, *words):
        self.assertEqual(p.returncode, 2, p.stderr)
        err = p.stderr.decode()
        self.assertTrue(err.startswith("orbelia-report: --png: "), err)
        self.assertEqual(err.count("\n"), 1, err)
        for w in words:
            self.assertIn(w, err)

    # The table of targets, one case each.

    def test_new_file(self):
        self.assert_written(run(PLOT + ["--png", "new.png"], self.cwd))
        self.assertTrue(whole_png(self.read(self.path("new.png"))))
        self.assertEqual(self.listing(), ["new.png"])
        # A new file gets the permissions a plain create gives.
        self.assertEqual(stat.S_IMODE(os.stat(self.path("new.png")).st_mode), 0o666 & ~self.umask())

    def umask(self):
        m = os.umask(0)
        os.umask(m)
        return m

    def test_existing_file_is_replaced_and_keeps_its_mode(self):
        with open(self.path("old.png"), "wb") as f:
            f.write(b"old contents")
        os.chmod(self.path("old.png"), 0o640)
        self.assert_written(run(PLOT + ["--png", "old.png"], self.cwd))
        self.assertTrue(whole_png(self.read(self.path("old.png"))))
        self.assertEqual(stat.S_IMODE(os.stat(self.path("old.png")).st_mode), 0o640)
        self.assertEqual(self.listing(), ["old.png"])

    def test_symbolic_link_writes_its_target_and_stays(self):
        os.mkdir(self.path("pictures"))
        with open(self.path("pictures", "target.png"), "wb") as f:
            f.write(b"old")
        os.symlink("pictures/target.png", self.path("link.png"))
        self.assert_written(run(PLOT + ["--png", "link.png"], self.cwd))
        self.assertTrue(os.path.islink(self.path("link.png")))
        self.assertEqual(os.readlink(self.path("link.png")), "pictures/target.png")
        self.assertTrue(whole_png(self.read(self.path("pictures", "target.png"))))
        self.assertEqual(sorted(os.listdir(self.path("pictures"))), ["target.png"])

    def test_dangling_link_creates_its_target(self):
        os.symlink("made.png", self.path("dangling.png"))
        self.assert_written(run(PLOT + ["--png", self.path("dangling.png")], self.cwd))
        self.assertTrue(os.path.islink(self.path("dangling.png")))
        self.assertTrue(whole_png(self.read(self.path("made.png"))))
        self.assertEqual(self.listing(), ["dangling.png", "made.png"])

    def test_named_pipe_with_a_reader(self):
        fifo = self.path("pipe.png")
        os.mkfifo(fifo)
        got = []
        reader = threading.Thread(target=lambda: got.append(self.read(fifo)))
        reader.start()
        p = run(PLOT + ["--png", fifo], self.cwd)
        reader.join(timeout=60)
        self.assert_written(p)
        self.assertEqual(len(got), 1)
        self.assertTrue(whole_png(got[0]))
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        self.assertEqual(self.listing(), ["pipe.png"])

    def test_device_that_refuses_writes(self):
        full, why = make_full_device(self.cwd)
        if full is None:
            self.skipTest(why)
        self.assert_refused(run(PLOT + ["--png", full], self.cwd), "No space left on device")
        self.assertTrue(stat.S_ISCHR(os.lstat(full).st_mode))  # the node itself stays
        self.assertEqual(self.listing(), ["full"])

    def test_standard_output(self):
        p = run(PLOT + ["--png", "-"], self.cwd)
        self.assert_written(p)
        self.assertTrue(whole_png(p.stdout))
        self.assertEqual(self.listing(), [])
        # With --json or --csv both would go to standard output: refused.
        for form in ["--json", "--csv"]:
            p = run(PLOT + ["--png", "-", form], self.cwd)
            self.assertEqual(p.returncode, 2)
            self.assertEqual(p.stdout, b"")
            self.assertEqual(p.stderr.count(b"\n"), 1)

    def test_directory(self):
        os.mkdir(self.path("folder"))
        self.assert_refused(run(PLOT + ["--png", "folder"], self.cwd), "'folder' is a directory")
        self.assertEqual(os.listdir(self.path("folder")), [])
        self.assertEqual(self.listing(), ["folder"])

    def test_missing_folder(self):
        self.assert_refused(run(PLOT + ["--png", "no/such/x.png"], self.cwd), "'no/such/x.png'",
                            "No such file or directory")
        self.assertEqual(self.listing(), [])

    def test_read_only_folder(self):
        if os.geteuid() == 0:
            self.skipTest("run as root, which writes into a read-only folder all the same")
        os.mkdir(self.path("locked"))
        os.chmod(self.path("locked"), 0o555)
        self.assert_refused(run(PLOT + ["--png", "locked/x.png"], self.cwd), "Permission denied")
        self.assertEqual(os.listdir(self.path("locked")), [])

    def test_a_link_planted_at_a_temporary_name_is_not_followed(self):
        # The name a temporary file once had, and names of the form the
        # temporary files have now: none of them is opened.
        with open(self.path("victim"), "wb") as f:
            f.write(b"keep me")
        planted = ["out.png.tmp"] + [".out.png." + s for s in ["XXXXXX", "000000", "aaaaaa", "AbC123"]]
        for name in planted:
            os.symlink("victim", self.path(name))
        for _ in range(20):
            self.assert_written(run(PLOT + ["--png", "out.png"], self.cwd))
        self.assertEqual(self.read(self.path("victim")), b"keep me")
        self.assertTrue(whole_png(self.read(self.path("out.png"))))
        self.assertEqual(self.listing(), sorted(planted + ["out.png", "victim"]))

    def test_runs_at_once_on_one_path_each_leave_a_whole_png(self):
        for runs in [2, 6]:
            for round_ in range(10):
                target = self.path("same.png")
                procs = [subprocess.Popen([REPORT] + PLOT + ["--png", target], cwd=self.cwd,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE) for _ in range(runs)]
                seen = []
                # A reader meanwhile sees either no file yet or a whole PNG.
                while any(p.poll() is None for p in procs):
                    if os.path.exists(target):
                        seen.append(self.read(target))
                codes = [p.wait(timeout=60) for p in procs]
                for p in procs:
                    p.stderr.close()
                self.assertEqual(codes, [0] * runs, (runs, round_))
                self.assertTrue(whole_png(self.read(target)), (runs, round_))
                self.assertTrue(all(whole_png(s) for s in seen), (runs, round_))
                self.assertEqual(self.listing(), ["same.png"])
                os.unlink(target)


class FullStandardOutput(unittest.TestCase):
    """Every mode into a device that refuses writes: a message and a non-zero
    exit, as GNU tools give, never 0."""

    def test_every_mode_fails_on_a_full_device(self):
        with tempfile.TemporaryDirectory() as d:
            full, why = make_full_device(d)
            if full is None:
                self.skipTest(why)
            modes = {
                "--help": ["--help"],
                "--version": ["--version"],
                "text report": PLOT,
                "--json": PLOT + ["--json"],
                "--csv": PLOT + ["--csv"],
                "range": ["--from", "2000-01-01", "--to", "2000-01-10", "--step", "1h", "--csv"],
                "range on one worker": ["--from", "2000-01-01", "--to", "2000-01-10", "--step", "1h", "--json"],
                "almanac": ["--almanac", "--date", "2000-01-01"],
                "almanac days": ["--almanac", "--from", "2000-01-01", "--to", "2000-03-01", "--csv"],
                "events": ["--events", "--from", "2000-01-01", "--to", "2003-01-01"],
                "--png -": PLOT + ["--png", "-"],
            }
            for name, args in modes.items():
                env = dict(os.environ, ORBELIA_REPORT_WORKERS="1" if "one worker" in name else "4")
                with open(full, "wb") as out:
                    p = subprocess.run([REPORT] + args, cwd=d, stdout=out, stderr=subprocess.PIPE, timeout=120,
                                       env=env)
                self.assertEqual(p.returncode, 2, (name, p.stderr))
                err = p.stderr.decode()
                self.assertTrue(err.startswith("orbelia-report: "), (name, err))
                self.assertEqual(err.count("\n"), 1, (name, err))
                self.assertIn("No space left on device", err, name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
