#!/usr/bin/env python3
"""Cuts a square out of a binary PPM picture (P6, from standard input),
scales it to SIZE x SIZE by averaging the pixels each output pixel covers,
and writes it as a PNG.

    icon_crop.py LEFT TOP SIDE SIZE OUT.png < picture.ppm
"""
import struct
import sys
import zlib


def read_ppm(data):
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, maximum, with comments between
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("icon_crop: expected an 8-bit binary PPM picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def crop_and_scale(width, pixels, left, top, side, size):
    rows = []
    for y in range(size):
        y0, y1 = top + y * side // size, top + (y + 1) * side // size
        row = bytearray()
        for x in range(size):
            x0, x1 = left + x * side // size, left + (x + 1) * side // size
            total, n = [0, 0, 0], (y1 - y0) * (x1 - x0)
            for sy in range(y0, y1):
                base = (sy * width + x0) * 3
                for i in range(base, base + (x1 - x0) * 3, 3):
                    total[0] += pixels[i]
                    total[1] += pixels[i + 1]
                    total[2] += pixels[i + 2]
            row += bytes((t + n // 2) // n for t in total)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)  # filter 0 on every row
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main(left, top, side, size, out):
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    if left < 0 or top < 0 or left + side > width or top + side > height or size < 1 or side < size:
        sys.exit(f"icon_crop: a {side}-pixel square at {left},{top} does not fit the {width} x {height} picture")
    write_png(out, size, crop_and_scale(width, pixels, left, top, side, size))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*map(int, sys.argv[1:5]), sys.argv[5])
