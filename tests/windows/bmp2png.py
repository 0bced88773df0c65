#!/usr/bin/env python3
"""bmp2png.py IN.bmp OUT.png: a 24-bit bottom-up BMP (wintool shot) as a PNG; prints how many
colours it shows, so a test can tell a drawn window from a blank one."""
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()
offset = struct.unpack("<I", data[10:14])[0]
width, height = struct.unpack("<ii", data[18:26])
stride = (width * 3 + 3) & ~3
rows = []
colours = set()
for y in range(height - 1, -1, -1):
    line = data[offset + y * stride:offset + y * stride + width * 3]
    rgb = bytearray(width * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = line[2::3], line[1::3], line[0::3]
    colours.update(rgb[i:i + 3].hex() for i in range(0, len(rgb), 3 * 7))
    rows.append(b"\x00" + bytes(rgb))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
print(len(colours))
