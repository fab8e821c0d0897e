#!/usr/bin/env python3
"""Cold start to the first painted frame and resident memory: the program against a bare Qt window.

Usage: startup_bench.py <build dir>. Each program runs offscreen with --screenshot, which saves its
first painted frame and quits; the wall time of the run and its peak resident size are taken."""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5


def measure(program, env):
    times, peaks = [], []
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as tmp:
            before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
            start = time.monotonic()
            subprocess.run([program, "--screenshot", os.path.join(tmp, "frame.png")], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            times.append(time.monotonic() - start)
            # ru_maxrss of children only grows: a run that peaks lower than an earlier one reads as
            # the earlier peak, so the bare window runs first.
            peaks.append(max(before, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
    return statistics.median(times), max(peaks)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as home:
        env["XDG_DATA_HOME"] = os.path.join(home, "data")
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        bare_time, bare_rss = measure(os.path.join(build, "bench", "host", "bare_qt_window"), env)
        app_time, app_rss = measure(os.path.join(build, "host", "Brightfen"), env)
    print(f"bare Qt window: first frame {bare_time * 1000:.0f} ms, peak RSS {bare_rss / 1024:.1f} MiB")
    print(f"Brightfen:      first frame {app_time * 1000:.0f} ms, peak RSS {app_rss / 1024:.1f} MiB")
    print(f"start-up ratio {app_time / bare_time:.2f}, memory ratio {app_rss / bare_rss:.2f}")


if __name__ == "__main__":
    main()
