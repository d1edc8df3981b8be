#!/usr/bin/env python3
"""Dumps a workbook's active sheet as read by openpyxl, an independent reader,
one item a line, fields separated by TAB:

  cell  A1  kind  value  font  size  bold  halign  valign  wrap  numfmt  left  top  right  bottom
  merge A2:F2
  width A 3.5
  height 10 74.25              (rows with a height of their own)
  page orientation paper scale fit fitwidth fitheight left right top bottom centered
  titles 9:11                  (rows printed on every page)
  printarea A1:H50
  break 43                     (a row that starts a page)

Texts are given as the hex of their Windows-1252 bytes (the 8-bit bytes the
library stored), or with --utf8 as the hex of their UTF-8 (a workbook written
in Unicode), numbers in repr form; kind is text, number or empty.

With --members it prints instead, for every file of the workbook's archive,

  member  xl/worksheets/sheet1.xml  sha256

the creation and change times of docProps/core.xml left out, so that two
workbooks written at different times compare equal when their contents do."""
import hashlib
import re
import sys
import zipfile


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


def members(path):
    with zipfile.ZipFile(path) as z:
        for name in sorted(z.namelist()):
            data = z.read(name)
            if name == "docProps/core.xml":
                data = re.sub(rb"(<dcterms:(created|modified)[^>]*>)[^<]*", rb"\1", data)
            sys.stdout.write("member\t%s\t%s\n" % (name, hashlib.sha256(data).hexdigest()))


def main(path, utf8):
    import openpyxl
    from openpyxl.utils import get_column_letter

    wb = openpyxl.load_workbook(path)
    ws = wb.active
    out = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                kind, text = "empty", ""
            elif isinstance(v, str):
                kind, text = "text", (v.encode("utf-8") if utf8 else to_bytes(v)).hex()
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
    for r, dim in sorted(ws.row_dimensions.items()):
        if dim.height is not None and dim.customHeight:
            out.append("height\t%d\t%r" % (r, float(dim.height)))
    ps, m = ws.page_setup, ws.page_margins
    fit = ws.sheet_properties.pageSetUpPr is not None and bool(ws.sheet_properties.pageSetUpPr.fitToPage)
    text = lambda v: "" if v is None else str(v)
    out.append("\t".join(["page", text(ps.orientation), text(ps.paperSize), text(ps.scale), "1" if fit else "0",
                          text(ps.fitToWidth), text(ps.fitToHeight), repr(m.left), repr(m.right), repr(m.top),
                          repr(m.bottom), "1" if ws.print_options.horizontalCentered else "0"]))
    if ws.print_title_rows:
        out.append("titles\t" + ws.print_title_rows.replace("$", ""))
    for area in ws.print_area or []:
        out.append("printarea\t" + area.replace("$", "").split("!")[-1])
    for b in ws.row_breaks.brk:
        out.append("break\t%d" % (b.id + 1))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "--members":
        members(sys.argv[2])
    else:
        main(sys.argv[-1], "--utf8" in sys.argv[1:-1])
