#!/usr/bin/env python3
"""Renders the user guide docs/guide.md to HTML with pandoc.

The table of the project fields is made from what `wysk --fields` prints
(unit, start-up value, range, model, dialog), with the meaning of each field
taken from the guide's own two-column table under the line
"<!-- field table -->". A field that the program lists and the guide does
not explain, or that the guide explains and the program no longer has, stops
the rendering, so the guide cannot drift from the program.

usage: render_guide.py WYSK PANDOC GUIDE.md STYLE.html OUTPUT.html
"""
import re
import subprocess
import sys

MARKER = "<!-- field table -->"
ROW = re.compile(
    r'^(?P<name>\S+)\s+(?P<unit>\S+(?: or \S+)?)\s+(?P<value>"[^"]*"|\S+)\s+'
    r'(?P<range>any|above \S+|at least \S+|\S+\.\.\S+|[(\[]\S+, \S+[)\]])\s+'
    r'(?P<model>both|-|Domenico-Robins|VELMOR|plot)\s+(?P<dialog>.+)$')


def program_fields(wysk):
    """The fields of `wysk --fields`, in its order, as dicts of its columns."""
    text = subprocess.run([wysk, "--fields"], check=True, capture_output=True,
                          text=True, env={"LC_ALL": "C", "QT_QPA_PLATFORM": "offscreen"}).stdout
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("FIELD "))
    fields = []
    for line in lines[start + 1:]:
        if not line.strip() or line.startswith("Scratch values"):
            break
        match = ROW.match(line)
        if not match:
            sys.exit(f"render_guide: cannot read this line of wysk --fields:\n{line}")
        fields.append(match.groupdict())
    return fields


def guide_meanings(lines, at):
    """The guide's table after the marker: field name -> meaning, and where it ends."""
    meanings = {}
    k = at + 1
    while k < len(lines) and not lines[k].startswith("|"):
        k += 1
    k += 2  # the header and its rule
    while k < len(lines) and lines[k].startswith("|"):
        cells = [c.strip() for c in lines[k].strip().strip("|").split("|")]
        meanings[cells[0].strip("`")] = cells[1]
        k += 1
    return meanings, k


def cell(text):
    return text.replace("|", "\\|")


def start_up(value):
    """Long lists shortened: the first values and the count."""
    items = value.split(",")
    if len(items) > 4:
        return ", ".join(items[:3]) + f", ... ({len(items)} values)"
    return ", ".join(items)


def field_table(fields, meanings):
    # pandoc sizes the columns of a wide table by the dashes under the header.
    rows = ["| Field | Unit | Start-up | Range | Read by | Dialog | Meaning |",
            "|" + "|".join("-" * n for n in (15, 6, 10, 8, 9, 16, 36)) + "|"]
    for f in fields:
        dialog = "command line only" if f["dialog"].startswith("- ") else f["dialog"]
        rows.append("| `{}` | {} | {} | {} | {} | {} | {} |".format(
            f["name"], cell(f["unit"]), cell(start_up(f["value"])), cell(f["range"]),
            cell(f["model"]), cell(dialog), meanings[f["name"]]))
    return rows


def main():
    wysk, pandoc, guide, style, output = sys.argv[1:6]
    with open(guide, encoding="utf-8") as f:
        lines = f.read().splitlines()
    at = lines.index(MARKER)
    meanings, end = guide_meanings(lines, at)
    fields = program_fields(wysk)
    names = [f["name"] for f in fields]
    missing = [n for n in names if n not in meanings]
    stale = [n for n in meanings if n not in names]
    if missing or stale:
        sys.exit("render_guide: the guide's field table does not match wysk --fields:\n"
                 + "".join(f"  not explained in the guide: {n}\n" for n in missing)
                 + "".join(f"  no longer a field: {n}\n" for n in stale))
    text = "\n".join(lines[:at] + field_table(fields, meanings) + lines[end:]) + "\n"
    subprocess.run([pandoc, "--from", "markdown", "--to", "html5", "--standalone", "--toc",
                    "--toc-depth", "2", "--include-in-header", style, "--output", output],
                   input=text, text=True, check=True)


if __name__ == "__main__":
    main()
