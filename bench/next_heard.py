#!/usr/bin/env python3
"""How long a track change takes to be heard at the sink.

  next_heard.py DEVICE FIRST_HZ SECOND_HZ -- COMMAND...

Records DEVICE (a sink's monitor) with parec, waits until FIRST_HZ has been
heard for 3 s (a null sink's latency after a stream's start, up to about 2 s,
has settled by then: before, its monitor runs ahead of what it plays), runs COMMAND (e.g. playerctl next) and prints three
figures, in ms: from just before COMMAND the response heard (the first 5 ms
block whose peak is below 90 % of the first tone's, or that holds the second
tone) and the new tone heard (the first block that holds SECOND_HZ), and the
time from the first silent block after the response to the new tone (0 when
the new tone comes first); "n/a" for one not heard within 5 s. The tones are told apart by their zero crossings, so a
fade-in is found at its first audible block. Each block's time is its
chunk's arrival less the samples that followed it in the chunk; the monitor's
own latency (the same for every program) is in the figures.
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
    top = 0
    t_cmd = None
    cmd = None
    deadline = time.monotonic() + 30
    response = result = after = "n/a"
    silent = None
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
                peak = max(abs(v) for v in block)
                loud = peak > FLOOR
                at = now - (len(pending) + BLOCK) / RATE  # the block's first sample
                if t_cmd is None:
                    heard_first = heard_first + 1 if loud and not high else 0
                    top = max(top, peak) if heard_first else 0
                    if heard_first >= 600:
                        t_cmd = time.monotonic()
                        cmd = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        deadline = t_cmd + 5
                    continue
                if response == "n/a" and at >= t_cmd and (peak < 0.9 * top or high):
                    response = "%.1f" % (1000 * (at - t_cmd))
                if response != "n/a" and silent is None and not loud:
                    silent = at
                if loud and high:
                    result = "%.1f" % (1000 * (at - t_cmd))
                    after = "%.1f" % (1000 * (at - silent) if silent is not None else 0)
                    deadline = 0
                    break
    finally:
        rec.kill()
        rec.wait()
        if cmd:
            cmd.wait()
    print(response, result, after)


if __name__ == "__main__":
    main()
