#!/usr/bin/env python3
"""Writes a UTF-8 text file as Windows text: code page 932, every line ended
by CR LF, as Notepad on Japanese Windows reads and saves it."""

import sys


def main():
    source, target = sys.argv[1:]
    with open(source, encoding="utf-8", newline="") as text:
        lines = text.read().splitlines()
    with open(target, "w", encoding="cp932", newline="\r\n") as text:
        text.writelines(line + "\n" for line in lines)


if __name__ == "__main__":
    main()
