#!/usr/bin/env python3
"""Times the range mode writing to a file: 10 000, 100 000 and 1 000 000
instants of CSV and 100 000 of JSON, hourly from 2000-01-01, several runs each
(RUNS, default 5). For each it prints the median and best wall time, the CPU
time (user + system, median), the largest resident memory, and the floor: the
larger of the CPU time spread over the usable cores and the time to write as
many bytes to a new file in the same folder (dd from /dev/zero, run after each
round of the programs, the best: on a shared disk one dd in a few can take
several times the others).

With several programs (e.g. an older build first) the runs alternate between
them and dd, so that a busy machine weighs on each alike. Every run, dd's
too, starts after a sync, with no dirty pages of the run before.

Usage: bench/range_bench.py [path/to/orbelia-report ...]
  OUT_DIR  folder for the output files (default: the system's temporary folder)
  RUNS     runs of each case (default 5)
  CASES    e.g. "csv:10000,json:100000" (default: the four above)"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
programs = sys.argv[1:] or [os.path.join(root, "build", "orbelia-report")]
runs = int(os.environ.get("RUNS", "5"))
out_dir = os.environ.get("OUT_DIR", tempfile.gettempdir())
cases = [(c.split(":")[0], int(c.split(":")[1]))
         for c in os.environ.get("CASES", "csv:10000,csv:100000,csv:1000000,json:100000").split(",")]
cores = len(os.sched_getaffinity(0))
place = ["--tz", "5", "--lat", "41.25", "--lon", "74", "--epoch", "2000"]
out_path = os.path.join(out_dir, "orbelia-range-bench.out")


def arguments(form, instants):
    # Hourly instants from 2000-01-01 00:00, the last one at instants - 1 hours.
    days, hours = divmod(instants - 1, 24)
    end = time.gmtime(946684800 + days * 86400)
    to = f"{end.tm_year:04d}-{end.tm_mon:02d}-{end.tm_mday:02d}T{hours:02d}:00"
    return ["--from", "2000-01-01T00:00", "--to", to, "--step", "1h", "--" + form] + place


def run_once(program, args):
    """Wall seconds, CPU seconds, largest resident memory (kB) and bytes written."""
    if os.path.exists(out_path):
        os.unlink(out_path)
    os.sync()
    with open(out_path, "wb") as out:
        t0 = time.perf_counter()
        proc = subprocess.Popen([program] + args, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - t0
    if status != 0:
        sys.exit(f"{program} failed: status {status}")
    size = os.path.getsize(out_path)
    os.unlink(out_path)
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, size


def write_seconds(size):
    """dd writing `size` bytes to a new file beside the output."""
    path = out_path + ".dd"
    block = 1 << 20
    if os.path.exists(path):
        os.unlink(path)
    os.sync()
    t0 = time.perf_counter()
    subprocess.run(["dd", "if=/dev/zero", f"of={path}", f"bs={block}", f"count={max(1, size // block)}"],
                   check=True, capture_output=True)
    seconds = time.perf_counter() - t0
    os.unlink(path)
    return seconds


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


print(f"usable cores: {cores}; load average at the start: {load()}; output in {out_dir}")
print(f"{'case':>14s} {'program':>24s} {'median':>8s} {'best':>8s} {'cpu':>8s} {'max rss':>9s} "
      f"{'floor':>8s} {'median/floor':>12s} {'median/best':>11s}")
for form, instants in cases:
    args = arguments(form, instants)
    results = {p: [] for p in programs}
    dd = []
    for _ in range(runs):
        for program in programs:
            results[program].append(run_once(program, args))
        dd.append(write_seconds(results[programs[0]][0][3]))
    size = results[programs[0]][0][3]
    writing = min(dd)
    for program in programs:
        r = results[program]
        walls = [x[0] for x in r]
        cpu = statistics.median(x[1] for x in r)
        rss_mb = max(x[2] for x in r) / 1024
        floor = max(cpu / cores, writing)
        median, best = statistics.median(walls), min(walls)
        label = os.path.relpath(program) if len(programs) > 1 else os.path.basename(program)
        print(f"{form + ' ' + str(instants):>14s} {label[-24:]:>24s} {median:8.3f} {best:8.3f} {cpu:8.3f} "
              f"{rss_mb:7.1f}MB {floor:8.3f} {median / floor:12.2f} {median / best:11.2f}")
    print(f"{'':>14s} {size / 1e6:.1f} MB written; dd writes it in {writing:.3f} s (best; median {statistics.median(dd):.3f});"
          f" load average {load()}")
