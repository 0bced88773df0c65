#!/usr/bin/env python3
"""pngdiff.py A.png B.png TOLERANCE: whether two PNGs of 8-bit RGB or RGBA, not interlaced, have
the same size and no channel of any pixel apart by more than TOLERANCE. Prints the count of pixels
that differ at all and the largest difference; exit code 1 past the tolerance."""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, bpp, out


def main():
    a, b, tolerance = sys.argv[1], sys.argv[2], int(sys.argv[3])
    wa, ha, ba, pa = pixels(a)
    wb, hb, bb, pb = pixels(b)
    if (wa, ha, ba) != (wb, hb, bb):
        print(f"{a} is {wa}x{ha}, {b} is {wb}x{hb}")
        return 1
    worst, differing = 0, 0
    for i in range(0, len(pa), ba):
        d = max(abs(pa[i + k] - pb[i + k]) for k in range(ba))
        if d:
            differing += 1
            worst = max(worst, d)
    print(f"{differing} of {wa * ha} pixels differ, by at most {worst}")
    return 0 if worst <= tolerance else 1


sys.exit(main())
