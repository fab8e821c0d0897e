#!/usr/bin/env python3
"""Cold start and resident memory: the program against a bare Qt window.

Usage: startup_bench.py <build dir>. Each program runs offscreen with --screenshot, which saves a
frame and quits; the time from starting it to the frame it reports (and to its end), and its peak
resident size are taken. The bare window and the program's first frame (engine and library start)
are compared, then the time until the opening screen is shown after the splash, against the
sample back-end on a free port."""
import json
import os
import re
import resource
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RUNS = 5
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run_to_end(command, env):
    """Runs the command; the monotonic times at which it showed its frame (as it reports it) and
    at which it ended. The wait blocks: waiting with a time-out polls at growing intervals (up to
    50 ms), which would round each run up to the next poll, the short runs and the long alike."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    guard = threading.Timer(120, process.kill)
    guard.start()
    try:
        output, _ = process.communicate()
    finally:
        guard.cancel()
    ended = time.monotonic()
    if process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, command)
    shown = re.search(r"frame shown at (\d+) us", output)
    if not shown:
        raise RuntimeError(f"{command[0]} did not report its frame")
    return int(shown.group(1)) / 1e6, ended


def measure(command, env):
    """Medians of the time to the frame and of the whole run (quitting included), and the peak
    resident size."""
    frames, runs, peaks = [], [], []
    # One run first that is not counted, so that each side's libraries are read from the page
    # cache alike (a benchmark run just before may have pushed the larger side's out).
    with tempfile.TemporaryDirectory() as tmp:
        run_to_end(command(os.path.join(tmp, "frame.bmp")), dict(env, XDG_DATA_HOME=os.path.join(tmp, "data")))
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as tmp:
            run_env = dict(env, XDG_DATA_HOME=os.path.join(tmp, "data"))
            before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
            start = time.monotonic()
            # An uncompressed frame: compressing what the window shows is no part of starting,
            # and would cost the richer window more than the bare one.
            shown, ended = run_to_end(command(os.path.join(tmp, "frame.bmp")), run_env)
            frames.append(shown - start)
            runs.append(ended - start)
            # ru_maxrss of children only grows: a run that peaks lower than an earlier one reads as
            # the earlier peak, so the bare window runs first.
            peaks.append(max(before, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
    return statistics.median(frames), statistics.median(runs), max(peaks)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(port):
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.1).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("the sample back-end did not start")


def write_settings(config_dir, port):
    with open(os.path.join(ROOT, "editions", "brightfen", "settings.json")) as f:
        text = f.read()
    os.makedirs(os.path.join(config_dir, "brightfen"), exist_ok=True)
    with open(os.path.join(config_dir, "brightfen", "settings.json"), "w") as f:
        f.write(re.sub(r"127\.0\.0\.1:8787", f"127.0.0.1:{port}", json.dumps(json.loads(text))))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    program = os.path.join(build, "host", "Brightfen")
    bare = os.path.join(build, "bench", "host", "bare_qt_window")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as home:
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        port = free_port()
        write_settings(env["XDG_CONFIG_HOME"], port)
        server = subprocess.Popen([os.path.join(build, "devserver", "brightfen-devserver"), "--port", str(port)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(port)
            bare_frame, bare_run, bare_rss = measure(lambda shot: [bare, "--screenshot", shot], env)
            app_frame, app_run, app_rss = measure(lambda shot: [program, "--screenshot", shot], env)
            opening_frame, _, opening_rss = measure(
                lambda shot: [program, "--screenshot", shot, "--screenshot-on", "Sign Up"], env)
        finally:
            server.terminate()
            server.wait()
    print(f"bare Qt window: first frame {bare_frame * 1000:.0f} ms (whole run {bare_run * 1000:.0f} ms), "
          f"peak RSS {bare_rss / 1024:.1f} MiB")
    print(f"Brightfen:      first frame {app_frame * 1000:.0f} ms (whole run {app_run * 1000:.0f} ms), "
          f"peak RSS {app_rss / 1024:.1f} MiB")
    print(f"Brightfen:      opening screen {opening_frame * 1000:.0f} ms (splash holds 1500 ms), "
          f"peak RSS {opening_rss / 1024:.1f} MiB")
    print(f"start-up ratio {app_frame / bare_frame:.2f} (whole runs {app_run / bare_run:.2f}), "
          f"memory ratio {app_rss / bare_rss:.2f}, "
          f"opening screen less the splash's hold vs bare window {(opening_frame - 1.5) / bare_frame:.2f}")


if __name__ == "__main__":
    main()
