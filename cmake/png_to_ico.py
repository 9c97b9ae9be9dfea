#!/usr/bin/env python3
"""Writes a Windows icon from square RGBA PNG pictures (8 bits a channel, not
interlaced, as rsvg-convert writes them), one image each, in 32-bit colour
with alpha: pictures under 256 pixels as DIBs, which every Windows shows,
and the 256-pixel one as the PNG itself, as Windows Vista and later take it.

Usage: png_to_ico.py ICON PNG..."""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    header = None
    idat = b""
    offset = 8
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        kind = data[offset + 4:offset + 8]
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour_type != 6 or interlace != 0:
        sys.exit(f"{path}: needs an 8-bit RGBA, non-interlaced image")
    if width != height or width > 256:
        sys.exit(f"{path}: an icon image is square, at most 256 pixels")
    return data, width, unfilter(zlib.decompress(idat), width, height, 4)


def unfilter(raw, width, height, pixel_bytes):
    """Undoes the PNG scanline filters; returns the rows' bytes."""
    rows = []
    stride = width * pixel_bytes
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - pixel_bytes] if x >= pixel_bytes else 0
            up = previous[x]
            up_left = previous[x - pixel_bytes] if x >= pixel_bytes else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - up_left
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[x] = (row[x] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    return rows


def dib_image(size, rows):
    """A 32-bit BGRA DIB, bottom-up, and the mask of its fully transparent
    pixels for the systems that draw icons without alpha."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b""
    mask = b""
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            red, green, blue, alpha = row[4 * x:4 * x + 4]
            if alpha == 0:
                red = green = blue = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            pixels += bytes((blue, green, red, alpha))
        mask += bytes(bits)
    return header + pixels + mask


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    target, sources = sys.argv[1], sys.argv[2:]
    images = []
    for source in sources:
        png, size, rows = read_png(source)
        images.append((size, png if size == 256 else dib_image(size, rows)))
    images.sort(key=lambda image: image[0])
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(target, "wb") as ico:
        ico.write(directory + b"".join(image for _, image in images))


if __name__ == "__main__":
    main()
