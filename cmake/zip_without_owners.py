#!/usr/bin/env python3
"""Rewrites each zip file given with the same names, contents, dates and
modes, in the same order, but none of the extra fields that carry the owner's
user and group ids or time stamps beyond the DOS date."""

import os
import sys
import zipfile


def rewrite(path):
    written = path + ".rewritten"
    with zipfile.ZipFile(path) as old, zipfile.ZipFile(written, "w") as new:
        for info in old.infolist():
            entry = zipfile.ZipInfo(info.filename, info.date_time)
            entry.create_system = info.create_system
            entry.external_attr = info.external_attr
            entry.compress_type = info.compress_type
            new.writestr(entry, old.read(info), compresslevel=9)
    os.replace(written, path)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        rewrite(name)
