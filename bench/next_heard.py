#!/usr/bin/env python3
"""How long a track change takes to be heard at the sink.

  next_heard.py DEVICE FIRST_HZ SECOND_HZ -- COMMAND...

Records DEVICE (a sink's monitor) with parec, waits until FIRST_HZ has been
heard for a second, runs COMMAND (e.g. playerctl next) and prints the ms from
just before COMMAND until the first 5 ms block that holds SECOND_HZ reached the
recorder, or "n/a" after 5 s. The tones are told apart by their zero crossings,
so a fade-in is found at its first audible block. Each block's time is its
chunk's arrival less the samples that followed it in the chunk; the monitor's
own latency (the same for every program) is in the figure.
"""
import array
import os
import subprocess
import sys
import time

RATE = 44100
BLOCK = RATE // 200  # 5 ms
FLOOR = 64  # the sound checks' silence threshold


def crossings(samples):
    # Sign changes past a small hysteresis, so silence and dither count none.
    n, sign = 0, 0
    for v in samples:
        s = 1 if v > FLOOR else -1 if v < -FLOOR else 0
        if s and s != sign:
            if sign:
                n += 1
            sign = s
    return n


def main():
    if len(sys.argv) < 6 or sys.argv[4] != "--":
        sys.exit(__doc__)
    device, first, second, command = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[5:]
    # A block of a tone at f Hz crosses zero about 2 f / 200 times.
    split = (first + second) / 200.0
    rec = subprocess.Popen(
        ["parec", "--device=" + device, "--raw", "--format=s16le", "--channels=1", "--rate=%d" % RATE,
         "--latency-msec=5"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    fd = rec.stdout.fileno()
    pending = array.array("h")
    heard_first = 0
    t_cmd = None
    cmd = None
    deadline = time.monotonic() + 30
    result = "n/a"
    try:
        while time.monotonic() < deadline:
            raw = os.read(fd, 4096)
            now = time.monotonic()
            if not raw:
                break
            pending.frombytes(raw[: len(raw) - len(raw) % 2])
            while len(pending) >= BLOCK:
                block = pending[:BLOCK]
                del pending[:BLOCK]
                high = crossings(block) > split
                loud = max(abs(v) for v in block) > FLOOR
                if t_cmd is None:
                    heard_first = heard_first + 1 if loud and not high else 0
                    if heard_first >= 200:
                        t_cmd = time.monotonic()
                        cmd = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        deadline = t_cmd + 5
                elif loud and high:
                    at = now - (len(pending) + BLOCK) / RATE  # the block's first sample
                    result = "%.1f" % (1000 * (at - t_cmd))
                    deadline = 0
                    break
    finally:
        rec.kill()
        rec.wait()
        if cmd:
            cmd.wait()
    print(result)


if __name__ == "__main__":
    main()
