#!/usr/bin/env python3
"""Writes reports.scn: a landhost scenario that loads the example commune's
labels into the parcel register and writes its statistical annexes (13a for
every sheet, 12b, 13b, 14, 15, 15b, saved as hoa_binh_*.xlsx with the
workspace hoa_binh.xlw) and its area summary (hoa_binh_dientich.txt) into
the folder landhost runs in. Deterministic: the same file on every run."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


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
    labels = [l for l in open(os.path.join(HERE, "labels.txt"), "rb").read().split(b"\r\n") if l]
    templ = {tcvn3(c) for c in template_codes()}
    outside = sorted({l.split(b"\t")[6] for l in labels if l.split(b"\t")[6] and l.split(b"\t")[6] not in templ})
    sheets = sorted({int(l.split(b"\t")[3]) for l in labels})

    s = ["# The example commune's statistical annexes and area summary, written into",
         "# the folder landhost runs in. Made by make_reports_scn.py from labels.txt.",
         "use landreg",
         "call i QlThua_CreateForm s:%s s:%s s:%s" % (quote(tcvn3("Xã Hòa Bình")), quote(tcvn3("Huyện Tân Phú")),
                                                        quote(tcvn3("Tỉnh Bình Minh")))]
    for line in labels:
        s.append("call i QlThua_DocDl1Thua i:0 s:%s" % quote(line))
    s += ["",
          "# Every annex, 13a for all sheets, saved under the name hoa_binh.",
          "on TFqlThua",
          "  do TFqlThua.Lapbang click",
          "end",
          "on TFbgbieu",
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
    print("reports.scn: %d labels, %d sheets, %d land types outside the template" % (len(labels), len(sheets), len(outside)))


if __name__ == "__main__":
    main()
