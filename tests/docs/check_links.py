#!/usr/bin/env python3
"""Checks that every relative link in the Markdown files of a source tree
leads somewhere: the file or folder exists, and a #fragment names a heading
of the Markdown file it points into, as GitHub makes heading anchors.

Usage: check_links.py ROOT. Prints each broken link as FILE:LINE: TARGET and
exits 1 when there is one. Build folders and .git are left out."""

import re
import sys
import unicodedata
from pathlib import Path

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def markdown_files(root):
    for path in sorted(root.rglob("*.md")):
        parts = path.relative_to(root).parts
        if parts[0] == ".git" or parts[0].startswith("build"):
            continue
        yield path


def prose_lines(path):
    """(number, line) of the lines outside fenced code blocks."""
    fenced = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def anchor_of(heading):
    """GitHub's anchor for a heading: its text without markup, lower case,
    punctuation dropped (letters, digits, '-' and '_' stay), spaces as '-'."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = text.replace("`", "").lower()
    kept = []
    for char in text:
        category = unicodedata.category(char)
        if char in "-_" or category[0] in "LNM":
            kept.append(char)
        elif char == " ":
            kept.append("-")
    return "".join(kept)


def anchors(path, cache={}):
    if path not in cache:
        found, counts = set(), {}
        for _, line in prose_lines(path):
            match = HEADING.match(line)
            if match:
                anchor = anchor_of(match.group(1))
                count = counts.get(anchor, 0)
                counts[anchor] = count + 1
                found.add(anchor if count == 0 else f"{anchor}-{count}")
        cache[path] = found
    return cache[path]


def broken_links(root):
    for path in markdown_files(root):
        for number, line in prose_lines(path):
            for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
                    continue  # a URL: http:, https:, mailto:
                name, _, fragment = target.partition("#")
                destination = (path.parent / name).resolve() if name else path
                if not destination.exists():
                    yield path, number, target
                elif fragment and destination.suffix == ".md" and fragment not in anchors(destination):
                    yield path, number, target


def main():
    root = Path(sys.argv[1]).resolve()
    broken = list(broken_links(root))
    for path, number, target in broken:
        print(f"{path.relative_to(root)}:{number}: {target}")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
