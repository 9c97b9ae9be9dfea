#!/usr/bin/env python3
"""Writes src/encoding/cp932_repertoire.inc: which code page 932 codes are
characters, and the kind of character each Unicode code point of the Basic
Multilingual Plane is in code page 932, from Python's cp932 codec.

    python3 scripts/cp932-repertoire.py > src/encoding/cp932_repertoire.inc

tests/encoding checks that the file is what this script writes.
"""
import sys

# The kinds, as src/encoding/unmarked_text.cpp numbers them.
ABSENT, COMMON, NEC, FOREIGN, LEVEL1, LEVEL2, EXTENSION, USER = range(8)
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))


def kind_of_code(code):
    """The kind of a code page 932 code (one byte, or lead << 8 | trail)."""
    if code < 0x100:
        return COMMON  # half-width katakana
    lead = code >> 8
    if lead in (0x81, 0x82) or 0x8340 <= code <= 0x8396:
        return COMMON  # symbols, full-width letters and digits, kana
    if lead in (0x83, 0x84):
        return FOREIGN  # Greek, Cyrillic, box drawing
    if lead == 0x87:
        return NEC  # circled digits, units, Roman numerals
    if 0x889F <= code <= 0x9872:
        return LEVEL1
    if 0x989F <= code <= 0xEAA4:
        return LEVEL2
    if 0xF040 <= code <= 0xF9FC:
        return USER
    return EXTENSION  # NEC-selected and IBM extensions


def defined(lead, trail):
    try:
        bytes([lead, trail]).decode('cp932')
        return True
    except UnicodeDecodeError:
        return False


def unicode_kind(code_point):
    try:
        encoded = chr(code_point).encode('cp932')
    except UnicodeEncodeError:
        return ABSENT
    if len(encoded) == 1:
        return COMMON if encoded[0] >= 0xA1 else ABSENT
    return kind_of_code(encoded[0] << 8 | encoded[1])


def main():
    out = sys.stdout
    out.write('// Written by scripts/cp932-repertoire.py from Python\'s cp932 codec; do not edit.\n\n')
    out.write('// Bit (trail - 0x40) of row i: whether lead byte i (0x81 to 0x9F, then\n')
    out.write('// 0xE0 to 0xFC) with that trail byte is a character.\n')
    out.write('constexpr unsigned char kDefinedCodes[%d][24] = {\n' % len(LEADS))
    for lead in LEADS:
        bits = [0] * 24
        for trail in range(0x40, 0x100):
            if defined(lead, trail):
                bits[(trail - 0x40) // 8] |= 1 << ((trail - 0x40) % 8)
        out.write('    {%s},\n' % ', '.join('0x%02X' % b for b in bits))
    out.write('};\n\n')
    blocks = []
    index = []
    for block in range(256):
        kinds = [unicode_kind(block << 8 | low) if (block << 8 | low) >= 0x80 else ABSENT for low in range(256)]
        if not any(kinds):
            index.append(0)
            continue
        packed = [kinds[i] | kinds[i + 1] << 4 for i in range(0, 256, 2)]
        blocks.append(packed)
        index.append(len(blocks))
    out.write('// The kind of each code point U+0000 to U+FFFF: block kBlockOf[cp >> 8]\n')
    out.write('// (0: all absent) of kBlocks, two code points a byte, the lower first.\n')
    out.write('constexpr unsigned char kBlockOf[256] = {\n')
    for i in range(0, 256, 16):
        out.write('    %s,\n' % ', '.join('%d' % x for x in index[i:i + 16]))
    out.write('};\n\n')
    out.write('constexpr unsigned char kBlocks[%d][128] = {\n' % (len(blocks) + 1))
    out.write('    {},\n')
    for packed in blocks:
        out.write('    {\n')
        for i in range(0, 128, 16):
            out.write('        %s,\n' % ', '.join('0x%02X' % x for x in packed[i:i + 16]))
        out.write('    },\n')
    out.write('};\n')


if __name__ == '__main__':
    main()
