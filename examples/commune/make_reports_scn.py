#!/usr/bin/env python3
"""Writes reports.scn: the landhost scenario that runs after main.scn in the
same landhost process, on the register main.scn filled and corrected. It
writes the commune's statistical annexes (13a for every sheet, 12b, 13b, 14,
15, 15b, saved as hoa_binh_*.xlsx with the workspace hoa_binh.xlw) and its
area summary (hoa_binh_dientich.txt) into the folder landhost runs in, checks
that the annexes show the editor's corrections, writes the same annexes and
summary in Unicode into its subfolder unicode/, reads a title, a land type
and an owner's name back from a Unicode workbook, and releases the register.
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


def unicode_of(tcvn3_bytes, table, capitals):
    """TCVN3 bytes as the UTF-8 bytes of their letters (the project's table)."""
    letters = {b: chr(cp) for cp, b in table.items()}
    letters.update({b: chr(cp) for cp, b in capitals.items()})
    return "".join(letters.get(b, chr(b)) for b in tcvn3_bytes).encode("utf-8")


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
    # A parcel of the owner's sheet whose land type is not plain ASCII.
    typed = min((int(l[4]), l[6]) for l in labels
                if int(l[3]) == OWNER[0] and int(l[4]) > 0 and any(b >= 0x80 for b in l[6]))
    utf8 = lambda b: unicode_of(b, gen.TABLE, gen.CAPITALS)
    annexes = len(sheets) + 5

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
          "expect \"%d\"" % annexes,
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
          "",
          "# The same annexes and summary in Unicode, for machines without the",
          "# TCVN3 fonts, in the subfolder unicode: the dialog keeps the names.",
          "mkdir unicode",
          "on TFqlThua",
          "  do TFqlThua.Lapbang click",
          "end",
          "on TFbgbieu",
          "  set TFbgbieu.Rb13a2.Checked \"1\"",
          "  set TFbgbieu.cb_unicode.Checked \"1\"",
          "  answer save \"unicode/hoa_binh.xlw\"",
          "  do TFbgbieu.cb_save click",
          "  do TFbgbieu.Button1 click",
          "end",
          "call i QlThua_ShowForm s:\"\" i:0 o:i:count"]
    for code in outside:
        s.append("expect message %s" % quote(tcvn3("Loại ") + code + tcvn3(" không có trong lrdmau")))
    u = annexes + book(OWNER[0])
    s += ["expect messages 0",
          "get Excel.Workbooks.Count",
          "expect \"%d\"" % (2 * annexes),
          "get Excel.Workbook(%d).Unicode" % u,
          "expect \"1\"",
          "expect file unicode/hoa_binh_pl13a_To%d.xlsx" % OWNER[0],
          "expect file unicode/hoa_binh.xlw",
          "# A title (stored in lower case for the capital font), a land type and",
          "# an owner's name of annex 13a, as the Unicode workbook holds them.",
          "get Excel.Workbook(%d).Cell(A2).Value" % u,
          "expect %s" % quote("BẢNG THỐNG KÊ DIỆN TÍCH, LOẠI ĐẤT,".encode("utf-8")),
          "get Excel.Workbook(%d).Cell(A2).Font.Name" % u,
          "expect \"Times New Roman\"",
          "get Excel.Workbook(%d).Cell(D%d).Value" % (u, 9 + typed[0]),
          "expect %s" % quote(utf8(typed[1])),
          "get Excel.Workbook(%d).Cell(E%d).Value" % (u, 9 + OWNER[1]),
          "expect %s" % quote(OWNER[2].encode("utf-8") + b" " + utf8(given)),
          "remove unicode/hoa_binh_dientich.txt",
          "on TFqlThua",
          "  do TFqlThua.thdtUnicode click",
          "  answer save \"unicode/hoa_binh_dientich.txt\"",
          "  do TFqlThua.tonghopdt click",
          "end",
          "call i QlThua_ShowForm s:\"\" i:0 o:i:count",
          "expect messages 0",
          "expect file unicode/hoa_binh_dientich.txt",
          "call v FreeFormBd1",
          ""]
    with open(os.path.join(HERE, "reports.scn"), "w", newline="\n") as f:
        f.write("\n".join(s))
    print("reports.scn: %d sheets, %d land types outside the template" % (len(sheets), len(outside)))


if __name__ == "__main__":
    main()
