#!/usr/bin/env python3
"""Holds the Japanese texts users read to the project's terms: one word for
one thing, full-width brackets in Japanese text, 『』 inside 「」.

Usage: japanese_terms.py ROOT. Prints each finding as FILE:LINE: what and
exits 1 when there is one. Code (Markdown code spans and blocks, link
targets, manual page comments and no-fill blocks) is left out: paths and
values keep their own spelling. Of the sources under src/, every string
literal with Japanese text is read: the messages, captions and labels."""

import re
import sys
from pathlib import Path

# Texts users read, with their encodings.
TEXTS = {
    "README.ja.md": "utf-8",
    "resources/readme-win32.txt.in": "utf-8",
    "resources/examples/howto.txt": "utf-8",
    "resources/tesvani.ini": "cp932",
    "resources/tesvani.desktop.in": "utf-8",
    "resources/tesvani.metainfo.xml.in": "utf-8",
    "resources/tesvani.ja.1.in": "utf-8",
    "resources/shared-menu/connect-share.desktop": "utf-8",
    "resources/shared-menu/tesvani-shared-menu.desktop": "utf-8",
}

# A word readers stumbled on, and the project's word for it.
TERMS = [
    ("表示名", "ボタン名"),
    ("終わります", "閉じます"),
    ("終了します", "閉じます"),
    ("導入", "インストール"),
    ("ドライブ名", "ドライブ文字"),
    ("ディレクトリ", "フォルダー"),
    ("完全なパス", "フルパス（絶対パス）"),
    ("実行の許可", "実行権限"),
    ("画面写真", "スクリーンショット"),
    ("写し", "コピー"),
    ("ホームページ", "Web ページ（URL）"),
    ("表計算の表", "表計算のファイル"),
    ("Shift_JIS", "Shift-JIS"),
    ("SJIS", "Shift-JIS"),
    ("ファイル ランチャー", "ファイルランチャー"),
    ("ボタンの名前", "ボタン名"),
    ("仮の文字", "既定の文字"),
    ("砂時計", "待機中のカーソル"),
    ("要りません", "不要です"),
    ("尋ね", "入力を求め"),
    ("自分だけの", "ご自分専用の"),
    ("ふつう", "通常"),
]

JAPANESE = r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]"
# A half-width bracket that opens or closes on Japanese text.
HALF_WIDTH_BRACKET = re.compile(rf"{JAPANESE} ?\([^)]*\)|\([^)]*\) ?{JAPANESE}")
# What other programs show, quoted as they show it: Windows' access keys, as
# in 「ユーザー名(&U)」, and a choice of Notepad's.
QUOTED_AS_SHOWN = re.compile(r"\(&.\)|UTF-8 \(BOM 付き\)")
NESTED_QUOTES = re.compile(r"「[^」]*「")


def prose_lines(lines):
    """(number, text) of the lines outside code: Markdown code blocks and
    spans, link targets, manual page comments and no-fill blocks."""
    in_code = False
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            in_code = not in_code
        elif line.startswith((".nf", ".fi")):
            in_code = line.startswith(".nf")
        elif not in_code and not line.startswith('.\\"'):
            text = re.sub(r"`[^`]*`", "", line)
            text = re.sub(r"\]\([^)]*\)", "]", text)
            # groff's minus and break points
            yield number, text.replace("\\-", "-").replace("\\:", "").replace("\\c", "")


# A C++ string literal, and a line that is only a comment.
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT_LINE = re.compile(r"^\s*//")


def literal_lines(lines):
    """(number, text) of the lines of a source with Japanese string literals,
    the literals' contents side by side."""
    for number, line in enumerate(lines, 1):
        if COMMENT_LINE.match(line):
            continue
        literals = [text for text in STRING_LITERAL.findall(line) if re.search(JAPANESE, text)]
        if literals:
            yield number, " ".join(literals)


def texts_read(root):
    """(name, numbered lines) of every text users read."""
    for name, encoding in TEXTS.items():
        yield name, prose_lines((root / name).read_text(encoding=encoding).splitlines())
    for source in sorted((root / "src").rglob("*")):
        if source.suffix in (".cpp", ".h"):
            lines = source.read_text(encoding="utf-8").splitlines()
            yield source.relative_to(root).as_posix(), literal_lines(lines)


def findings(root):
    for name, lines in texts_read(root):
        for number, text in lines:
            for wrong, right in TERMS:
                if wrong in text:
                    yield name, number, f"「{wrong}」: write 「{right}」"
            for match in HALF_WIDTH_BRACKET.finditer(QUOTED_AS_SHOWN.sub("", text)):
                yield name, number, f"half-width brackets in Japanese text: {match.group(0)}"
            if NESTED_QUOTES.search(text):
                yield name, number, "「」 inside 「」: write 『』 inside"


def main():
    root = Path(sys.argv[1])
    found = list(findings(root))
    for name, number, what in found:
        print(f"{name}:{number}: {what}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
