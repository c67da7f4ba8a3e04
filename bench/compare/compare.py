#!/usr/bin/env python3
"""Times the same job done three ways, side by side in one run: orbelia-report
--csv, a PyEphem script and an astronomy-engine script (each from process start
to its last row, the best of several runs), and prints the ratios.

Usage: bench/compare/compare.py [path/to/orbelia-report]
Needs Debian's python3-ephem and node with npm; astronomy-engine is installed
into a scratch directory on first use."""
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
report = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "orbelia-report")
runs = int(os.environ.get("RUNS", "5"))
scratch = os.path.join(tempfile.gettempdir(), "orbelia-compare")
os.makedirs(scratch, exist_ok=True)
if not os.path.isdir(os.path.join(scratch, "node_modules", "astronomy-engine")):
    subprocess.run(["npm", "install", "--silent", "--prefix", scratch, "astronomy-engine@2"], check=True)

# 10 000 instants an hour apart: 2000-01-01 00:00 to 2001-02-20 15:00 local.
jobs = {
    "orbelia-report": [report, "--from", "2000-01-01T00:00", "--to", "2001-02-20T15:00", "--step", "1h",
                       "--csv", "--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"],
    "pyephem": ["/usr/bin/python3", os.path.join(here, "pyephem_job.py")],
    "astronomy-engine": ["node", os.path.join(here, "astronomy_engine_job.js")],
}
env = dict(os.environ, NODE_PATH=os.path.join(scratch, "node_modules"))
best = {}
for name, cmd in jobs.items():
    times = []
    for _ in range(runs if name == "orbelia-report" else max(2, runs // 2)):
        with open(os.path.join(scratch, name + ".csv"), "wb") as out:
            t0 = time.perf_counter()
            subprocess.run(cmd, stdout=out, check=True, env=env, cwd=scratch)
            times.append(time.perf_counter() - t0)
    best[name] = min(times)
    lines = sum(1 for _ in open(os.path.join(scratch, name + ".csv"), "rb"))
    print(f"{name:18s} best {best[name] * 1000:9.1f} ms over {len(times)} runs, {lines} lines")
print(f"cores: {os.cpu_count()}")
print(f"astronomy-engine / orbelia-report = {best['astronomy-engine'] / best['orbelia-report']:.1f}")
print(f"pyephem / orbelia-report          = {best['pyephem'] / best['orbelia-report']:.1f}")
