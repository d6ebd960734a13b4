#!/usr/bin/env python3
"""Draws the Quorlin icon at every packaged size and writes the icon files.

Run from this folder; the outputs are committed, so the build never runs it.
"""
import math
import struct
import zlib

BACKGROUND = (11, 11, 23)
ACCENT = (124, 92, 255)


def coverage(size, x, y):
    """Share of the pixel (x, y) inside the mark, by 4x4 supersampling."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            u = (x + (sx + 0.5) / 4) / size * 2 - 1
            v = (y + (sy + 0.5) / 4) / size * 2 - 1
            r = math.hypot(u, v)
            ring = 0.42 <= r <= 0.66
            tail = abs(u - v) < 0.12 and 0.3 < u < 0.78 and 0.3 < v < 0.78
            inside += ring or tail
    return inside / 16


def rounded(size, x, y):
    """Alpha of the rounded-square plate."""
    radius = size * 0.22
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, radius - d + 0.5))


def rgba(size):
    out = bytearray()
    for y in range(size):
        for x in range(size):
            c = coverage(size, x, y)
            pixel = [round(BACKGROUND[i] * (1 - c) + ACCENT[i] * c) for i in range(3)]
            out += bytes(pixel + [round(255 * rounded(size, x, y))])
    return bytes(out)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + pixels[y * size * 4:(y + 1) * size * 4] for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ico(images):
    """ICO with PNG images, in the given order."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def icns(images):
    body = b"".join(kind + struct.pack(">I", 8 + len(data)) + data for kind, data in images)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


def main():
    cache = {size: rgba(size) for size in (16, 24, 32, 48, 64, 128, 256)}
    pngs = {size: png(size, pixels) for size, pixels in cache.items()}
    open("32x32.png", "wb").write(pngs[32])
    open("128x128.png", "wb").write(pngs[128])
    open("128x128@2x.png", "wb").write(pngs[256])
    open("icon.ico", "wb").write(ico([(s, pngs[s]) for s in (32, 16, 24, 48, 64, 256)]))
    open("icon.icns", "wb").write(icns([(b"icp4", pngs[16]), (b"icp5", pngs[32]), (b"ic07", pngs[128]),
                                        (b"ic08", pngs[256])]))
    # The default window icon: the 32 x 32 image as raw RGBA rows.
    open("icon32.rgba", "wb").write(cache[32])


if __name__ == "__main__":
    main()
