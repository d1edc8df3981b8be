#!/usr/bin/env python3
"""Writes reports.scn: the landhost scenario that runs after main.scn in the
same landhost process, on the register main.scn filled and corrected. It
writes the commune's statistical annexes (13a for every sheet, 12b, 13b, 14,
15, 15b, saved as hoa_binh_*.xlsx with the workspace hoa_binh.xlw) and its
area summary (hoa_binh_dientich.txt) into the folder landhost runs in, checks
that the annexes show the editor's corrections, and releases the register.
Deterministic: the same file on every run."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


# The names typed into the annex run's dialog, and the corrections main.scn
# makes in the parcel editor: (sheet, parcel, new area) and (sheet, parcel,
# new family name).
COMMUNE, DISTRICT, PROVINCE = "Xã Hòa Bình", "Huyện Đông Sơn", "Tỉnh Lâm Giang"
AREA = (3, 10, "512.5")
OWNER = (2, 5, "Trương Văn")


def template_codes():
    """The 45 land type codes of the annex template, as TCVN3 bytes, read
    from the report code itself."""
    import re
    text = open(os.path.join(ROOT, "src", "reports", "gather.cpp"), encoding="utf-8").read()
    block = text[text.index("kLrdmau = {"):text.index("};", text.index("kLrdmau = {"))]
    codes = re.findall(r'TV3\("([^"]*)"\)', block)
    assert len(codes) == 45, len(codes)
    return codes


def quote(data):
    out = []
    for b in data:
        if b == 9:
            out.append("\\t")
        elif b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append("\\x%02X" % b)
    return '"' + "".join(out) + '"'


def main():
    import importlib.util
    modspec = importlib.util.spec_from_file_location("generate", os.path.join(HERE, "generate.py"))
    gen = importlib.util.module_from_spec(modspec)
    modspec.loader.exec_module(gen)
    tcvn3 = gen.tcvn3
    labels = [l.split(b"\t") for l in open(os.path.join(HERE, "labels.txt"), "rb").read().split(b"\r\n") if l]
    templ = {tcvn3(c) for c in template_codes()}
    outside = sorted({l[6] for l in labels if l[6] and l[6] not in templ})
    sheets = sorted({int(l[3]) for l in labels})
    # Annex 13a lists a sheet's parcels 1, 2, ... from row 10.
    book = lambda sheet: sheets.index(sheet) + 1
    given = next(l[9] for l in labels if int(l[3]) == OWNER[0] and int(l[4]) == OWNER[1])

    s = ["# The example commune's statistical annexes and area summary, written into",
         "# the folder landhost runs in, from the register main.scn filled and",
         "# corrected: run it after main.scn in the same landhost",
         "# (landhost ... main.scn reports.scn). Made by make_reports_scn.py.",
         "use landreg",
         "",
         "# Every annex, 13a for all sheets, saved under the name hoa_binh.",
         "on TFqlThua",
         "  do TFqlThua.Lapbang click",
         "end",
         "on TFbgbieu",
         "  set TFbgbieu.Epx.Text %s" % quote(tcvn3(COMMUNE)),
         "  set TFbgbieu.Eqh.Text %s" % quote(tcvn3(DISTRICT)),
         "  set TFbgbieu.Ett.Text %s" % quote(tcvn3(PROVINCE)),
         "  set TFbgbieu.Rb13a2.Checked \"1\"",
         "  answer save \"hoa_binh.xlw\"",
         "  do TFbgbieu.cb_save click",
         "  do TFbgbieu.Button1 click",
         "end",
         "call i QlThua_ShowForm s:\"\" i:0 o:i:count"]
    for code in outside:
        s.append("expect message %s" % quote(tcvn3("Loại ") + code + tcvn3(" không có trong lrdmau")))
    s += ["expect messages 0",
          "get Excel.Workbooks.Count",
          "expect \"%d\"" % (len(sheets) + 5),
          "get Excel.Workbook(%d).Name" % (len(sheets) + 3),
          "expect \"hoa_binh_pl14.xlsx\"",
          "",
          "# The corrections made in the editor by main.scn are in annex 13a: the",
          "# area of parcel %d of sheet %d and the owner of parcel %d of sheet %d." % (AREA[1], AREA[0], OWNER[1],
                                                                                    OWNER[0]),
          "get Excel.Workbook(%d).Cell(B%d).Value" % (book(AREA[0]), 9 + AREA[1]),
          "expect \"%d\"" % AREA[1],
          "get Excel.Workbook(%d).Cell(C%d).Value" % (book(AREA[0]), 9 + AREA[1]),
          "expect \"%s\"" % AREA[2],
          "get Excel.Workbook(%d).Cell(E%d).Value" % (book(OWNER[0]), 9 + OWNER[1]),
          "expect %s" % quote(tcvn3(OWNER[2]) + b" " + given),
          "",
          "# The area summary by sheet and land type as a text file (a fresh one:",
          "# an earlier summary of that name would make the save dialog ask first).",
          "remove hoa_binh_dientich.txt",
          "on TFqlThua",
          "  answer save \"hoa_binh_dientich.txt\"",
          "  do TFqlThua.tonghopdt click",
          "end",
          "call i QlThua_ShowForm s:\"\" i:0 o:i:count",
          "expect messages 0",
          "call v FreeFormBd1",
          ""]
    with open(os.path.join(HERE, "reports.scn"), "w", newline="\n") as f:
        f.write("\n".join(s))
    print("reports.scn: %d sheets, %d land types outside the template" % (len(sheets), len(outside)))


if __name__ == "__main__":
    main()
