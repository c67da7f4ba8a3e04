#!/usr/bin/env python3
"""Times the same job done three ways, side by side in one run: orbelia-report
--csv, a PyEphem script and an astronomy-engine script (each from process start
to its last row, the best of several runs), and prints the ratios. The job is
N instants an hour apart from 2000-01-01 00:00 local time, for N = 10 000 and
100 000, once on every usable core and once on one (the first usable CPU, as
`taskset -c` pins it); the two scripts use one core either way.

Usage: bench/compare/compare.py [path/to/orbelia-report]
  RUNS   runs of orbelia-report per case (default 5; the scripts get half, at least 2)
  SIZES  e.g. "10000" (default "10000,100000")
Needs Debian's python3-ephem (tools/install-deps.sh bench) and node with npm;
astronomy-engine is installed into a scratch directory on first use."""
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
report = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build", "orbelia-report")
runs = int(os.environ.get("RUNS", "5"))
sizes = [int(n) for n in os.environ.get("SIZES", "10000,100000").split(",")]
scratch = os.path.join(tempfile.gettempdir(), "orbelia-compare")
os.makedirs(scratch, exist_ok=True)
if not os.path.isdir(os.path.join(scratch, "node_modules", "astronomy-engine")):
    subprocess.run(["npm", "install", "--silent", "--prefix", scratch, "astronomy-engine@2"], check=True)

usable = sorted(os.sched_getaffinity(0))
env = dict(os.environ, NODE_PATH=os.path.join(scratch, "node_modules"))


def report_job(instants):
    days, hours = divmod(instants - 1, 24)
    end = time.gmtime(946684800 + days * 86400)
    to = f"{end.tm_year:04d}-{end.tm_mon:02d}-{end.tm_mday:02d}T{hours:02d}:00"
    return [report, "--from", "2000-01-01T00:00", "--to", to, "--step", "1h", "--csv",
            "--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]


def best_time(name, cmd, cpus, times):
    """The best wall time of `times` runs on the CPUs `cpus`, and the output's lines."""
    out_path = os.path.join(scratch, name + ".csv")
    best = None
    for _ in range(times):
        with open(out_path, "wb") as out:
            t0 = time.perf_counter()
            subprocess.run(cmd, stdout=out, check=True, env=env, cwd=scratch,
                           preexec_fn=lambda: os.sched_setaffinity(0, cpus))
            seconds = time.perf_counter() - t0
        best = seconds if best is None else min(best, seconds)
    lines = sum(1 for _ in open(out_path, "rb"))
    os.unlink(out_path)
    return best, lines


print(f"usable cores: {len(usable)}; load average {' '.join(open('/proc/loadavg').read().split()[:3])}")
for instants in sizes:
    jobs = {
        "orbelia-report": report_job(instants),
        "pyephem": ["/usr/bin/python3", os.path.join(here, "pyephem_job.py"), str(instants)],
        "astronomy-engine": ["node", os.path.join(here, "astronomy_engine_job.js"), str(instants)],
    }
    for label, cpus in [(f"{len(usable)} cores", set(usable)), ("1 core", {usable[0]})]:
        best = {}
        for name, cmd in jobs.items():
            times = runs if name == "orbelia-report" else max(2, runs // 2)
            best[name], lines = best_time(name, cmd, cpus, times)
            print(f"{instants:7d} instants, {label:9s} {name:18s} best {best[name] * 1000:10.1f} ms "
                  f"over {times} runs, {lines} lines")
        print(f"{instants:7d} instants, {label:9s} astronomy-engine / orbelia-report = "
              f"{best['astronomy-engine'] / best['orbelia-report']:.1f}, "
              f"pyephem / orbelia-report = {best['pyephem'] / best['orbelia-report']:.1f}")
