#!/usr/bin/env python3
"""The named constants of the message catalogue's numbers.

Writes src/include/objs/msgids.h from src/include/objs/msgcat.inc: one
`constexpr int32_t MSGID_... = N;` per text, under a comment with the text's
start, so that code names a text once and a reader finds it by its words.
A name is made of the first words of the text's first sentence (placeholders
and escapes left out); where two texts would get one name, the later number
takes its number as a suffix. A name once written is kept for its number
while the number stands in the catalogue, so that a new text never renames
a constant code already uses; a name bettered by hand in the header is kept
the same way.
    tools/msgids.py [ROOT]          writes the header
    tools/msgids.py --check [ROOT]  exits 1 when the header is not what it
                                    would write (after a change of the
                                    catalogue: run it without --check)
"""
import os
import re
import sys

CATALOGUE = "src/include/objs/msgcat.inc"
HEADER = "src/include/objs/msgids.h"
NAME_WORDS = 5
# Words that add nothing to a name.
FILLERS = {"A", "AN", "THE"}
COLUMNS = 120

ENTRY = re.compile(r'^\{(\d+), "(.*)"\},\s*$')
CONSTANT = re.compile(r"^constexpr int32_t (MSGID_\w+) = (\d+);$")
ESCAPE = re.compile(r"\\(?:x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)")
PLACEHOLDER = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:l|h|ll)?[a-zA-Z%]")
SENTENCE_END = re.compile(r"[.?!:;](?:\s|$)|\s-\s")

PREAMBLE = """\
// The message catalogue's numbers by name, one constant per text of
// msgcat.inc. Written by tools/msgids.py: run it after changing the
// catalogue (a name once given stays with its number). The prefix is none
// that a file's own constants use, so that the header goes into any file.
#pragma once

#include <cstdint>
"""


def read_catalogue(root):
    entries = []
    with open(os.path.join(root, CATALOGUE), encoding="latin-1") as f:
        for line in f:
            m = ENTRY.match(line)
            if m:
                entries.append((int(m.group(1)), m.group(2)))
    if not entries:
        print(f"msgids: {CATALOGUE} has no entry", file=sys.stderr)
        sys.exit(2)
    return entries


def read_names(root):
    """The names the header gives today, by number."""
    names = {}
    path = os.path.join(root, HEADER)
    if os.path.exists(path):
        with open(path, encoding="latin-1") as f:
            for line in f:
                m = CONSTANT.match(line.strip())
                if m:
                    names[int(m.group(2))] = m.group(1)
    return names


def plain(text):
    """The text as a reader sees it, on one line, printable ASCII only."""
    text = ESCAPE.sub(" ", text)
    text = "".join(c if " " <= c <= "~" else " " for c in text)
    return " ".join(text.split())


def derived_name(number, text):
    words_of = PLACEHOLDER.sub(" ", plain(text)).replace("'", "")
    first = SENTENCE_END.split(words_of, maxsplit=1)[0]
    words = []
    for w in re.findall(r"[A-Za-z0-9]+", first):
        w = w.upper()
        if w not in FILLERS and (not words or words[-1] != w):
            words.append(w)
    words = words[:NAME_WORDS]
    return "MSGID_" + "_".join(words) if words else f"MSGID_{number}"


def names_for(entries, kept):
    names = {}
    taken = set()
    for number, _ in entries:
        if number in kept and kept[number] not in taken:
            names[number] = kept[number]
            taken.add(kept[number])
    for number, text in entries:
        if number in names:
            continue
        name = derived_name(number, text)
        if name in taken:
            name = f"{name}_{number}"
        names[number] = name
        taken.add(name)
    return names


def header_text(entries, names):
    lines = [PREAMBLE]
    for number, text in entries:
        comment = "// " + (plain(text) or "(empty)")
        if len(comment) > COLUMNS:
            comment = comment[: COLUMNS - 3].rstrip() + "..."
        lines.append(comment)
        lines.append(f"constexpr int32_t {names[number]} = {number};")
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    entries = read_catalogue(root)
    text = header_text(entries, names_for(entries, read_names(root)))
    path = os.path.join(root, HEADER)
    current = open(path, encoding="latin-1").read() if os.path.exists(path) else ""
    if check:
        if current != text:
            print(f"msgids: {HEADER} is not what the catalogue gives; run python3 tools/msgids.py")
            return 1
        return 0
    if current != text:
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
