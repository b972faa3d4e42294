#!/usr/bin/env python3
"""Measures a raw recording of the speakers' monitor (s16le, parec's format).

  sound_check.py gaps  FILE [--rate R] [--channels C] [--threshold N]
      The longest run of silence (every channel below N) between the first and
      the last sound, in ms, where it starts (s), and the largest step between
      two samples of one channel beside the largest a sine of the recording's
      peak and the given --hz may take (clicks): "gap_ms at_s jump allowed".
  sound_check.py level FILE --hz F [--rate R] [--channels C] [--skip S]
      The level of the tone at F Hz in the first channel (dBFS, Goertzel over
      the recording after S seconds): one number.
  sound_check.py rms   FILE [--rate R] [--channels C] [--skip S]
      The RMS of the first channel in dBFS: one number.

Only the standard library: the checks run wherever the tests run.
"""
import argparse
import array
import math
import sys


def read(path, channels):
    data = array.array("h")
    with open(path, "rb") as f:
        raw = f.read()
    data.frombytes(raw[: len(raw) - len(raw) % (2 * channels)])
    if sys.byteorder != "little":
        data.byteswap()
    return [data[c::channels] for c in range(channels)]


def gaps(chans, rate, threshold, hz):
    n = min(len(c) for c in chans)
    loud = [i for i in range(n) if any(abs(c[i]) > threshold for c in chans)]
    if not loud:
        return None
    longest, at, prev = 0, 0, loud[0]
    for i in loud[1:]:
        if i - prev > longest:
            longest, at = i - prev, prev
        prev = i
    first, last = loud[0], loud[-1]
    jump = 0
    peak = 0
    for c in chans:
        seg = c[first : last + 1]
        peak = max(peak, max(abs(v) for v in seg))
        jump = max(jump, max(abs(seg[i] - seg[i - 1]) for i in range(1, len(seg))))
    # A sine's steepest step between two samples, with a margin for the
    # resampler's ripple.
    allowed = 1.25 * peak * 2 * math.sin(math.pi * hz / rate) if hz else 0
    gap_ms = max(0, longest - 1) * 1000.0 / rate
    return gap_ms, at / rate, jump, allowed


def goertzel_db(samples, rate, hz):
    n = len(samples)
    if n == 0:
        return -200.0
    k = 2 * math.cos(2 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for v in samples:
        s1, s2 = v + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    amp = 2 * math.sqrt(max(power, 0)) / n
    return 20 * math.log10(max(amp, 1e-9) / 32768)


def rms_db(samples):
    if not samples:
        return -200.0
    mean = sum(v * v for v in samples) / len(samples)
    return 20 * math.log10(max(math.sqrt(mean), 1e-9) / 32768)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("what", choices=["gaps", "level", "rms"])
    p.add_argument("file")
    p.add_argument("--rate", type=int, default=44100)
    p.add_argument("--channels", type=int, default=2)
    p.add_argument("--threshold", type=int, default=64)
    p.add_argument("--hz", type=float, default=0)
    p.add_argument("--skip", type=float, default=0)
    a = p.parse_args()
    chans = read(a.file, a.channels)
    if a.what == "gaps":
        r = gaps(chans, a.rate, a.threshold, a.hz)
        if r is None:
            print("silent")
            return 1
        print("%.2f %.3f %d %d" % r)
        return 0
    first = chans[0][int(a.skip * a.rate) :]
    print("%.2f" % (goertzel_db(first, a.rate, a.hz) if a.what == "level" else rms_db(first)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
