#!/usr/bin/env python3
"""Writes a Windows icon holding one 256-colour BMP-style image made from a
palette PNG (8-bit colour map, not interlaced); palette entries that tRNS
makes fully transparent become the icon's mask."""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    chunks = {}
    idat = b""
    offset = 8
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        kind = data[offset + 4:offset + 8]
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks.setdefault(kind, body)
        offset += 12 + length
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if depth != 8 or colour_type != 3 or interlace != 0:
        sys.exit(f"{path}: needs an 8-bit, non-interlaced palette image")
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    alpha = list(chunks.get(b"tRNS", b"")) + [255] * (len(palette) - len(chunks.get(b"tRNS", b"")))
    return width, height, palette, alpha, unfilter(zlib.decompress(idat), width, height)


def unfilter(raw, width, height):
    """The PNG scanline filters for one byte per pixel."""
    rows = []
    previous = bytearray(width)
    stride = width + 1
    for y in range(height):
        kind = raw[y * stride]
        row = bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            up_left = previous[x - 1] if x else 0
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


def icon_image(width, height, palette, alpha, rows):
    # Masked pixels must be black in the colour image, or they tint the screen.
    palette = list(palette)
    if (0, 0, 0) in palette:
        black = palette.index((0, 0, 0))
    elif len(palette) < 256:
        black = len(palette)
        palette.append((0, 0, 0))
    else:
        sys.exit("a full palette without black leaves no colour for masked pixels")
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    colours += b"\0" * (4 * (256 - len(palette)))
    pixels = b""
    mask = b""
    mask_stride = (width + 31) // 32 * 4
    for row in reversed(rows):  # bottom-up
        pixels += bytes(black if alpha[i] == 0 else i for i in row) + b"\0" * (-width % 4)
        bits = bytearray(mask_stride)
        for x, index in enumerate(row):
            if alpha[index] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colours + pixels + mask


def main():
    source, target = sys.argv[1:3]
    width, height, palette, alpha, rows = read_png(source)
    if width > 256 or height > 256 or len(palette) > 256:
        sys.exit(f"{source}: too large for an icon")
    image = icon_image(width, height, palette, alpha, rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8, len(image), 6 + 16)
    with open(target, "wb") as ico:
        ico.write(directory + entry + image)


if __name__ == "__main__":
    main()
