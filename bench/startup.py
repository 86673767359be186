#!/usr/bin/env python3
"""Start-up cost of the game, headless: wall time from process start to the first presented frame
and to the first screen, and the peak resident memory of the run. Run after a build:

    python3 bench/startup.py [build/default/quorvale] [runs]
"""
import os
import resource
import subprocess
import sys
import tempfile
import time

program = sys.argv[1] if len(sys.argv) > 1 else "build/default/quorvale"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5


def run(frames, storage):
    start = time.perf_counter()
    subprocess.run([program, "--headless", "--frames", str(frames), "--storage", storage],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


with tempfile.TemporaryDirectory() as storage:
    run(1, storage)  # the first run unpacks the expansion content; later runs reuse it
    first_frame = median([run(1, storage) for _ in range(runs)])
    first_screen = median([run(10, storage) for _ in range(runs)])
with tempfile.TemporaryDirectory() as fresh:
    fresh_start = run(10, fresh)
peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss

print(f"start-up, headless, median of {runs} runs")
print(f"  to the first presented frame:      {first_frame * 1000:7.1f} ms")
print(f"  to the first screen (10 frames):   {first_screen * 1000:7.1f} ms")
print(f"  first run on a fresh storage (unpacking the expansion content): {fresh_start * 1000:7.1f} ms")
print(f"  peak resident memory of any run:   {peak_kib / 1024:7.1f} MiB")
