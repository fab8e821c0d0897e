#!/usr/bin/env python3
"""Cold start and resident memory: the program against a bare Qt window.

Usage: startup_bench.py <build dir>. Each program runs with --screenshot, which saves a frame and
quits; the time from starting it to the frame it reports (and to its end), and its peak resident
size are taken. The bare window and the program's first frame (engine and library start) are
compared, then the time until the opening screen is shown after the splash, against the sample
back-end on a free port. All of it twice: under an X server (Xvfb, as a desktop runs it, where
the GL driver is there to load) and offscreen."""
import json
import os
import re
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROUNDS = 6
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The goals, under the X server: the program's first frame and peak memory against the bare window's.
FRAME_GOAL, MEMORY_GOAL = 1.5, 2.0


def run_to_end(command, env):
    """Runs the command; the monotonic times at which it showed its frame (as it reports it) and
    at which it ended, and its own peak resident size in KiB. The wait blocks: waiting with a
    time-out polls at growing intervals (up to 50 ms), which would round each run up to the next
    poll, the short runs and the long alike."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    guard = threading.Timer(120, process.kill)
    guard.start()
    try:
        output = process.stdout.read()
        # This child's own usage: the peak of all children together only grows from run to run.
        _, status, usage = os.wait4(process.pid, 0)
    finally:
        guard.cancel()
    ended = time.monotonic()
    process.returncode = os.waitstatus_to_exitcode(status)
    process.stdout.close()
    if process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, command)
    shown = re.search(r"frame shown at (\d+) us", output)
    if not shown:
        raise RuntimeError(f"{command[0]} did not report its frame")
    return int(shown.group(1)) / 1e6, ended, usage.ru_maxrss


class Side:
    """One program's runs: medians of the time to the frame and of the whole run (quitting
    included), and the highest peak resident size."""

    def __init__(self, command):
        self.command = command
        self.frames, self.runs, self.peaks = [], [], []

    def run(self, env, counted=True):
        with tempfile.TemporaryDirectory() as tmp:
            run_env = dict(env, XDG_DATA_HOME=os.path.join(tmp, "data"))
            start = time.monotonic()
            # An uncompressed frame: compressing what the window shows is no part of starting,
            # and would cost the richer window more than the bare one.
            shown, ended, peak = run_to_end(self.command(os.path.join(tmp, "frame.bmp")), run_env)
        if counted:
            self.frames.append(shown - start)
            self.runs.append(ended - start)
            self.peaks.append(peak)

    @property
    def frame(self):
        return statistics.median(self.frames)

    @property
    def whole(self):
        return statistics.median(self.runs)

    @property
    def peak(self):
        return max(self.peaks)


def measure(sides, env):
    """Interleaved rounds, the order turned round each time, after one run of each that is not
    counted, so that each side's libraries are read from the page cache alike (a benchmark run just
    before may have pushed the larger side's out)."""
    for side in sides:
        side.run(env, counted=False)
    for round in range(ROUNDS):
        for side in sides if round % 2 == 0 else reversed(sides):
            side.run(env)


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


def start_x_server():
    """A private Xvfb, kept as it is between clients as a desktop's server is; it and its display name
    (it writes the number once it takes clients)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    try:
        while not number.endswith(b"\n"):
            if not select.select([read_end], [], [], 30)[0]:
                raise RuntimeError("Xvfb did not say its display in time")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended before it said its display")
            number += chunk
    except BaseException:
        server.kill()
        server.wait()
        raise
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


def report(platform, bare, app, opening, goals):
    frame_ratio, memory_ratio = app.frame / bare.frame, app.peak / bare.peak
    print(f"[{platform}] bare Qt window: first frame {bare.frame * 1000:.0f} ms (whole run {bare.whole * 1000:.0f} ms), "
          f"peak RSS {bare.peak / 1024:.1f} MiB")
    print(f"[{platform}] Brightfen:      first frame {app.frame * 1000:.0f} ms (whole run {app.whole * 1000:.0f} ms), "
          f"peak RSS {app.peak / 1024:.1f} MiB")
    print(f"[{platform}] Brightfen:      opening screen {opening.frame * 1000:.0f} ms (splash holds 1500 ms), "
          f"peak RSS {opening.peak / 1024:.1f} MiB")
    goal_text = (f" (goals: start-up ≤ {FRAME_GOAL}, memory ≤ {MEMORY_GOAL}: "
                 f"{'met' if frame_ratio <= FRAME_GOAL and memory_ratio <= MEMORY_GOAL else 'NOT met'})"
                 if goals else " (no goal here: the X server's is the one set)")
    print(f"[{platform}] start-up ratio {frame_ratio:.2f} (whole runs {app.whole / bare.whole:.2f}), "
          f"memory ratio {memory_ratio:.2f}, "
          f"opening screen less the splash's hold vs bare window {(opening.frame - 1.5) / bare.frame:.2f}{goal_text}")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    program = os.path.join(build, "host", "Brightfen")
    bare_program = os.path.join(build, "bench", "host", "bare_qt_window")
    with tempfile.TemporaryDirectory() as home:
        base = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"))
        base.pop("DISPLAY", None)
        port = free_port()
        write_settings(base["XDG_CONFIG_HOME"], port)
        backend = subprocess.Popen([os.path.join(build, "devserver", "brightfen-devserver"), "--port", str(port)],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x_server, display = start_x_server()
        try:
            wait_for(port)
            for platform, env, goals in (("Xvfb", dict(base, QT_QPA_PLATFORM="xcb", DISPLAY=display), True),
                                         ("offscreen", dict(base, QT_QPA_PLATFORM="offscreen"), False)):
                bare = Side(lambda shot: [bare_program, "--screenshot", shot])
                app = Side(lambda shot: [program, "--screenshot", shot])
                opening = Side(lambda shot: [program, "--screenshot", shot, "--screenshot-on", "Sign Up"])
                measure([bare, app, opening], env)
                report(platform, bare, app, opening, goals)
        finally:
            x_server.terminate()
            x_server.wait()
            backend.terminate()
            backend.wait()


if __name__ == "__main__":
    main()
