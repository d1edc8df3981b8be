#!/usr/bin/env python3
"""Dumps a workbook's active sheet as read by openpyxl, an independent reader,
one item a line, fields separated by TAB:

  cell  A1  kind  value  font  size  bold  halign  valign  wrap  numfmt  left  top  right  bottom
  merge A2:F2
  width A 3.5

Texts are given as the hex of their Windows-1252 bytes (the 8-bit bytes the
library stored), numbers in repr form; kind is text, number or empty."""
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def to_bytes(text):
    # The five bytes Windows-1252 leaves undefined come back as the control
    # characters of the same number.
    out = bytearray()
    for ch in text:
        n = ord(ch)
        out += bytes([n]) if n <= 0xFF else ch.encode("cp1252")
    return bytes(out)


def side(s):
    return (s.style or "none") if s is not None else "none"


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.active
    out = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                kind, text = "empty", ""
            elif isinstance(v, str):
                kind, text = "text", to_bytes(v).hex()
            else:
                kind, text = "number", repr(float(v))
            f = c.font
            a = c.alignment
            b = c.border
            out.append("\t".join([
                "cell", c.coordinate, kind, text, f.name or "", repr(float(f.sz)) if f.sz else "",
                "1" if f.b else "0", a.horizontal or "general", a.vertical or "bottom",
                "1" if a.wrap_text else "0", c.number_format,
                side(b.left), side(b.top), side(b.right), side(b.bottom)]))
    for m in ws.merged_cells.ranges:
        out.append("merge\t" + m.coord)
    for dim in ws.column_dimensions.values():
        if dim.width is not None and dim.customWidth:
            for col in range(dim.min, dim.max + 1):
                out.append("width\t%s\t%r" % (get_column_letter(col), float(dim.width)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
