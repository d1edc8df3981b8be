#!/usr/bin/python3
"""Compares two folders of the example's output, as written by two builds
(Linux and Windows): every workbook cell for cell (value, number format,
font, alignment), the merges and column widths of each sheet, the summary
texts byte for byte, and the workspace lists by file name.

Usage: scripts/compare-outputs.py <folder-a> <folder-b>
"""
import os
import sys

import openpyxl


def cell_facts(c):
    f = c.font
    a = c.alignment
    return (c.value, c.number_format, f.name, f.sz, bool(f.b), a.horizontal, a.vertical, bool(a.wrap_text))


def compare_workbook(pa, pb):
    faults = []
    wa, wb = openpyxl.load_workbook(pa), openpyxl.load_workbook(pb)
    if wa.sheetnames != wb.sheetnames:
        return [f"sheets {wa.sheetnames} != {wb.sheetnames}"]
    for name in wa.sheetnames:
        sa, sb = wa[name], wb[name]
        rows = max(sa.max_row, sb.max_row)
        cols = max(sa.max_column, sb.max_column)
        for r in range(1, rows + 1):
            for c in range(1, cols + 1):
                fa, fb = cell_facts(sa.cell(r, c)), cell_facts(sb.cell(r, c))
                if fa != fb:
                    faults.append(f"{name}!{sa.cell(r, c).coordinate}: {fa} != {fb}")
        if sorted(map(str, sa.merged_cells.ranges)) != sorted(map(str, sb.merged_cells.ranges)):
            faults.append(f"{name}: merges differ")
        widths = lambda s: {k: v.width for k, v in s.column_dimensions.items()}
        if widths(sa) != widths(sb):
            faults.append(f"{name}: column widths differ")
    return faults


def names_of(path):
    with open(path, "rb") as fh:
        lines = fh.read().decode("latin-1").splitlines()
    return [l.replace("\\", "/").rsplit("/", 1)[-1] for l in lines if l]


def compare_folders(a, b, where=""):
    """The faults found between folders a and b (and their subfolders, such
    as the Unicode copy), and the number of files compared."""
    files_a, files_b = sorted(os.listdir(a)), sorted(os.listdir(b))
    faults = []
    if [f for f in files_a if not f.endswith(".log")] != [f for f in files_b if not f.endswith(".log")]:
        faults.append(f"{where}files {files_a} != {files_b}")
    n = 0
    for name in files_a:
        pa, pb = os.path.join(a, name), os.path.join(b, name)
        f = where + name
        if not os.path.exists(pb) or name.endswith(".log"):
            continue
        if os.path.isdir(pa):
            more, m = compare_folders(pa, pb, f + "/")
            faults += more
            n += m
            continue
        n += 1
        if f.endswith(".xlsx"):
            faults += [f"{f}: {x}" for x in compare_workbook(pa, pb)]
        elif f.endswith(".xlw"):
            if names_of(pa) != names_of(pb):
                faults.append(f"{f}: lists differ")
        else:
            with open(pa, "rb") as x, open(pb, "rb") as y:
                if x.read() != y.read():
                    faults.append(f"{f}: bytes differ")
    return faults, n


def main():
    faults, n = compare_folders(sys.argv[1], sys.argv[2])
    for x in faults[:50]:
        print(x)
    print(f"{n} files compared, {len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
