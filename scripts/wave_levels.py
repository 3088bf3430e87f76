#!/usr/bin/env python3
"""Prints the loudness of a wave file second by second: RMS and peak in dBFS
over both channels. Reads 16-bit PCM and 32-bit float files (OpenAL's wave
driver writes float)."""
import math
import struct
import sys
from array import array


def read(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a wave file")
    i, fmt, samples = 12, None, None
    while i + 8 <= len(data):
        cid, size = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
        body = data[i + 8:i + 8 + size]
        if cid == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag == 0xFFFE:  # extensible: the real format is in the sub-format GUID
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            samples = body
        i += 8 + size + (size & 1)
    if not fmt or samples is None:
        sys.exit(f"{path}: no format or no data")
    tag, channels, rate, bits = fmt
    if tag == 3 and bits == 32:
        values = array("f")
        values.frombytes(samples[: len(samples) // 4 * 4])
    elif tag == 1 and bits == 16:
        pcm = array("h")
        pcm.frombytes(samples[: len(samples) // 2 * 2])
        values = array("f", (v / 32768.0 for v in pcm))
    else:
        sys.exit(f"{path}: format {tag} with {bits} bits is not read here")
    return values, channels, rate


def db(x):
    return 20 * math.log10(x) if x > 1e-9 else -math.inf


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: wave_levels.py FILE.wav")
    values, channels, rate = read(sys.argv[1])
    per_second = rate * channels
    seconds = len(values) / per_second
    print(f"{sys.argv[1]}: {seconds:.2f} s, {channels} channels at {rate} Hz")
    print(" second   rms dBFS  peak dBFS")
    for s in range(math.ceil(seconds)):
        chunk = values[s * per_second:(s + 1) * per_second]
        if not chunk:
            break
        rms = math.sqrt(sum(v * v for v in chunk) / len(chunk))
        peak = max(abs(v) for v in chunk)
        print(f"{s:7d} {db(rms):10.1f} {db(peak):10.1f}")


if __name__ == "__main__":
    main()
