#!/usr/bin/env python3
"""The long jobs of orbelia-report (ranges, the almanac over days, the events
over years, the eclipses over decades) on the one ordered writer: the same output whatever the number of
workers, a slow reader on a non-blocking pipe, a worker thread that cannot
start, SIGINT and SIGTERM, the memory of a 20-million-row range and of 1024
workers. Usage: long_jobs_test.py path/to/orbelia-report"""
import datetime
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

REPORT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "orbelia-report"
PLACE = ["--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]
MEMORY_LIMIT_KB = 64 * 1024

# Jobs of a few dozen work items each (ranges in chunks of 32 instants of
# CSV or 8 of JSON, the almanac in 16 days, the events in years).
JOBS = {
    "range csv": ["--from", "2000-01-01", "--to", "2000-03-01", "--step", "1h", "--csv"],
    "range json": ["--from", "2000-01-01", "--to", "2000-03-01", "--step", "3h", "--json"],
    "almanac csv": ["--almanac", "--from", "2000-01-01", "--to", "2001-06-30", "--csv"],
    "almanac json": ["--almanac", "--from", "2000-01-01", "--to", "2000-12-31", "--json"],
    "almanac text": ["--almanac", "--from", "2000-01-01", "--to", "2000-04-30"],
    "events csv": ["--events", "--from", "1990-01-01", "--to", "2020-12-31", "--csv"],
    "events json": ["--events", "--from", "1990-03-01", "--to", "2021-02-11", "--json"],
    "events text": ["--events", "--from", "1800-01-01", "--to", "1830-12-31"],
    "eclipses json": ["--eclipses", "--from", "1800-01-01", "--to", "2100-12-31", "--json"],
    "eclipses text": ["--eclipses", "--from", "1900-01-01", "--to", "2100-12-31"],
}


def env_with(workers=None):
    env = dict(os.environ)
    env.pop("ORBELIA_REPORT_WORKERS", None)
    if workers is not None:
        env["ORBELIA_REPORT_WORKERS"] = str(workers)
    return env


def run(args, cwd, workers=None, **kw):
    return subprocess.run([REPORT] + args + PLACE, cwd=cwd, capture_output=True, timeout=300,
                          env=env_with(workers), **kw)


# Runs a command in a fresh small interpreter that forks it and reports its
# exit status and peak resident size from wait4. (A child of this test's own
# process would count the test's memory too: a process's peak includes the
# memory of the one it was started from up to its exec.)
MEASURE = """
import os, sys
pid = os.fork()
if pid == 0:
    os.execv(sys.argv[2], sys.argv[2:])
_, status, usage = os.wait4(pid, 0)
with open(sys.argv[1], "w") as f:
    f.write("%d %d" % (os.waitstatus_to_exitcode(status), usage.ru_maxrss))
"""


def run_measured(args, cwd, workers=None, stdout=subprocess.DEVNULL):
    """Runs to stdout and gives (exit status, peak resident KB, stderr)."""
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "measured")
        p = subprocess.run([sys.executable, "-c", MEASURE, report, REPORT] + args + PLACE, cwd=cwd, stdout=stdout,
                           stderr=subprocess.PIPE, env=env_with(workers), timeout=300)
        with open(report) as f:
            status, peak = (int(x) for x in f.read().split())
        return status, peak, p.stderr


class LongJobs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.cwd = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_same_output_for_any_number_of_workers(self):
        for name, args in JOBS.items():
            one = run(args, self.cwd, 1)
            self.assertEqual(one.returncode, 0, (name, one.stderr))
            self.assertGreater(len(one.stdout), 10000, name)
            for workers in [2, 7, 13, 64]:
                p = run(args, self.cwd, workers)
                self.assertEqual(p.returncode, 0, (name, workers, p.stderr))
                self.assertEqual(p.stdout, one.stdout, (name, workers))

    def test_last_row_is_the_last_step_not_past_the_end(self):
        # Four-day steps over nine days: January 1, 5 and 9.
        p = run(["--from", "2000-01-01", "--to", "2000-01-09", "--step", "4d", "--csv"], self.cwd)
        dates = [line.split(",")[0] for line in p.stdout.decode().splitlines()[1:]]
        self.assertEqual(sorted(set(dates)), ["2000-01-01", "2000-01-05", "2000-01-09"])
        p = run(["--from", "2000-01-01", "--to", "2000-01-08T23:59", "--step", "4d", "--csv"], self.cwd)
        dates = [line.split(",")[0] for line in p.stdout.decode().splitlines()[1:]]
        self.assertEqual(sorted(set(dates)), ["2000-01-01", "2000-01-05"])

    def test_slow_reader_on_a_non_blocking_pipe(self):
        # A pipe whose writing end is non-blocking (as a shell or Node may
        # leave it), read a little at a time: every byte arrives, exit 0.
        for name in ["range csv", "almanac text", "events json"]:
            expected = run(JOBS[name], self.cwd, 1).stdout
            for workers in [1, 7]:
                r, w = os.pipe()
                os.set_blocking(w, False)
                proc = subprocess.Popen([REPORT] + JOBS[name] + PLACE, cwd=self.cwd, stdout=w,
                                        stderr=subprocess.PIPE, env=env_with(workers))
                os.close(w)
                got = bytearray()
                while True:
                    piece = os.read(r, 4096)
                    if not piece:
                        break
                    got += piece
                    time.sleep(0.0005)
                os.close(r)
                err = proc.stderr.read()
                proc.stderr.close()
                self.assertEqual(proc.wait(timeout=300), 0, (name, workers, err))
                self.assertEqual(err, b"", name)
                self.assertEqual(bytes(got), expected, (name, workers))

    def test_a_worker_that_cannot_start_ends_the_run_with_exit_2(self):
        # Four tasks for the user the command runs as (RLIMIT_NPROC counts
        # threads): the command and three workers start, the fourth cannot.
        # Run as root (which no such limit binds), the command runs as nobody.
        import pwd
        folder = os.path.join(self.cwd, "open")
        os.mkdir(folder)
        os.chmod(self.cwd, 0o755)
        os.chmod(folder, 0o777)
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            for path in [REPORT] + [os.path.dirname(REPORT)]:
                if not os.access(path, os.X_OK) or not (os.stat(path).st_mode & 0o001):
                    self.skipTest("%s cannot be run by nobody" % path)

            def limit():
                os.setgid(nobody.pw_gid)
                os.setgroups([])
                resource.setrlimit(resource.RLIMIT_NPROC, (4, 4))
                os.setuid(nobody.pw_uid)
        else:
            uid = os.getuid()
            tasks = 0
            for pid in os.listdir("/proc"):
                try:
                    with open("/proc/%s/status" % pid) as f:
                        status = f.read()
                except OSError:
                    continue
                fields = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
                if pid.isdigit() and int(fields.get("Uid", "-1").split()[0]) == uid:
                    tasks += int(fields.get("Threads", "1"))

            def limit():
                resource.setrlimit(resource.RLIMIT_NPROC, (tasks + 4, tasks + 4))

        for args in [JOBS["range csv"], JOBS["almanac csv"], JOBS["events text"]]:
            p = subprocess.run([REPORT] + args + PLACE, cwd=folder, capture_output=True, timeout=120,
                               env=env_with(64), preexec_fn=limit)
            self.assertEqual(p.returncode, 2, (args, p.stderr))
            self.assertRegex(p.stderr.decode(), r"^orbelia-report: cannot start a worker thread: [^\n]+\n$")

    def stopped_run(self, args, sig, workers):
        """Starts a run far too long to finish, stops it with sig once a
        megabyte is out, and gives its exit status and output."""
        path = os.path.join(self.cwd, "out")
        with open(path, "wb") as out:
            proc = subprocess.Popen([REPORT] + args + PLACE, cwd=self.cwd, stdout=out, stderr=subprocess.PIPE,
                                    env=env_with(workers))
            deadline = time.monotonic() + 60
            while os.path.getsize(path) < (1 << 20) and time.monotonic() < deadline:
                time.sleep(0.01)
            proc.send_signal(sig)
            status = proc.wait(timeout=60)
            err = proc.stderr.read()
            proc.stderr.close()
        with open(path, "rb") as f:
            return status, f.read(), err

    def test_stop_signals_end_on_a_whole_row(self):
        cases = [
            (["--from", "-4000-01-01", "--to", "4000-01-01", "--step", "1m", "--csv"], signal.SIGINT, 130, 13),
            (["--from", "-4000-01-01", "--to", "4000-01-01", "--step", "1m", "--csv"], signal.SIGTERM, 143, 1),
            (["--from", "-4000-01-01", "--to", "4000-01-01", "--step", "1m", "--json"], signal.SIGINT, 130, 7),
            (["--almanac", "--from", "-4000-01-01", "--to", "4000-01-01", "--csv"], signal.SIGTERM, 143, 7),
        ]
        for args, sig, code, workers in cases:
            status, out, err = self.stopped_run(args, sig, workers)
            self.assertEqual(status, code, (args, sig, err))
            self.assertEqual(err, b"", args)
            self.assertTrue(out.endswith(b"\n"), (args, out[-200:]))
            lines = out.split(b"\n")[:-1]
            if "--csv" in args:
                # Every row has the header's columns.
                columns = lines[0].count(b",")
                self.assertTrue(all(line.count(b",") == columns for line in lines[-100:]), args)
                self.assertGreater(len(lines), 100, args)
            else:
                # The last instant object is whole: it closes the object opened last.
                self.assertEqual(lines[-1], b"  }", args)

    def test_twenty_million_rows_in_constant_memory(self):
        start = datetime.datetime(2000, 1, 1)
        instants = 20_000_000 // 9 + 1
        end = start + datetime.timedelta(minutes=instants - 1)
        args = ["--from", "2000-01-01", "--to", end.strftime("%Y-%m-%dT%H:%M"), "--step", "1m", "--csv"]
        status, peak_kb, err = run_measured(args, self.cwd)
        self.assertEqual(status, 0, err)
        self.assertLess(peak_kb, MEMORY_LIMIT_KB, "peak %d KB" % peak_kb)

    def test_rows_counted_through_a_pipe_are_all_there(self):
        # The same streaming, counted: a range of 10.5 million rows through a
        # pipe, past the cap there once was.
        args = ["--from", "2000-01-01", "--to", "2002-03-22T00:04", "--step", "1m", "--csv"]
        instants = (datetime.datetime(2002, 3, 22, 0, 4) - datetime.datetime(2000, 1, 1)).total_seconds() // 60 + 1
        proc = subprocess.Popen([REPORT] + args + PLACE, cwd=self.cwd, stdout=subprocess.PIPE, env=env_with())
        lines = 0
        while True:
            piece = proc.stdout.read(1 << 20)
            if not piece:
                break
            lines += piece.count(b"\n")
        self.assertEqual(proc.wait(timeout=300), 0)
        proc.stdout.close()
        self.assertEqual(lines, 1 + 9 * int(instants))
        self.assertGreater(lines, 10_000_000)

    def test_a_thousand_workers_in_the_same_memory(self):
        for args in [["--from", "2000-01-01", "--to", "2001-12-31", "--step", "1h", "--csv"],
                     ["--from", "2000-01-01", "--to", "2000-12-31", "--step", "1h", "--json"],
                     ["--almanac", "--from", "1900-01-01", "--to", "1999-12-31", "--csv"],
                     ["--events", "--from", "1500-01-01", "--to", "2400-12-31", "--json"]]:
            status, peak_kb, err = run_measured(args, self.cwd, 1024)
            self.assertEqual(status, 0, (args, err))
            self.assertLess(peak_kb, MEMORY_LIMIT_KB, (args, "peak %d KB" % peak_kb))


if __name__ == "__main__":
    unittest.main(verbosity=2)
