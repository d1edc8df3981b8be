#!/usr/bin/env python3
"""Writes the sample register of the fictional commune Hoa Binh: one record
line per parcel label (TCVN3 bytes, every field followed by a TAB) in
labels.txt, the sheet boundary areas in sheets.txt, and main.scn, the
landhost scenario of the main job that pushes them into the register, edits
it in the parcel editor and walks the changes back. Deterministic: the same
files on every run."""
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def tcvn3_table():
    """Code point -> TCVN3 byte, read from the project's own table."""
    text = open(os.path.join(ROOT, "src", "base", "vntext.h"), encoding="utf-8").read()
    table = {}
    for cp, b in re.findall(r"\{0x([0-9A-F]{4}), 0x([0-9A-F]{2}), [^}]*\}", text):
        table[int(cp, 16)] = int(b, 16)
    return table


TABLE = tcvn3_table()
CAPITALS = {0x0102: 0xA1, 0x00C2: 0xA2, 0x00CA: 0xA3, 0x00D4: 0xA4, 0x01A0: 0xA5, 0x01AF: 0xA6, 0x0110: 0xA7}


def tcvn3(s):
    out = bytearray()
    for ch in s:
        cp = ord(ch)
        if cp < 0x80:
            out.append(cp)
        elif cp in TABLE:
            out.append(TABLE[cp])
        elif cp in CAPITALS:
            out.append(CAPITALS[cp])
        else:
            raise ValueError("no TCVN3 byte for %r in %r" % (ch, s))
    return bytes(out)


FAMILY = ["Nguyễn Văn", "Trần Thị", "Lê Văn", "Phạm Thị", "Hoàng Văn", "Vũ Thị", "Đặng Văn", "Bùi Thị",
          "Đỗ Văn", "Ngô Thị", "Dương Văn", "Lý Thị"]
GIVEN = ["An", "Bình", "Cường", "Dũng", "Giang", "Hà", "Hải", "Hoa", "Hùng", "Lan", "Long", "Mai", "Minh",
         "Nam", "Nga", "Phúc", "Quang", "Sơn", "Thảo", "Trung", "Tuấn", "Vân", "Xuân", "Yến"]
ORGS = [("", "UBND xã Hòa Bình", 3), ("", "HTX nông nghiệp Hòa Bình", 1), ("", "Công ty TNHH Minh Phát", 1),
        ("", "Trường tiểu học Hòa Bình", 4), ("", "Trạm y tế xã", 4)]
STREETS = ["Lê Lợi", "Trần Hưng Đạo", "Nguyễn Trãi", "Quang Trung", "Hùng Vương"]
HAMLETS = ["Thôn 1", "Thôn 2", "Thôn Đông", "Xóm Mới"]
COMMUNE = "Hòa Bình"
# Land types: most from the annex template, a few outside it (LUC, ONT, CLN).
FARM = ["2L", "2L", "3L", "1L", "Mạ", "Rau", "HN.k", "Vườn", "CN", "LN.k", "Ao.t", "Cỏ.t", "LUC", "CLN"]
HOME = ["T", "T", "T", "T.V", "ONT"]
NOTES = ["", "", "", "", "Nhà văn hóa=NVH", "Công an=CA"]


def main():
    rnd = random.Random(20240607)
    lines = []
    records = []
    sheets = []
    areas = []
    handle = 0x2A40
    sotam = 0
    for ts in range(1, 5):
        parcels = rnd.randint(68, 82)
        total = 0.0
        for soct in list(range(1, parcels + 1)) + [-1, -2, -3]:
            handle += 0x11
            sotam += 1
            acad = "%X" % handle
            residential = soct > 0 and rnd.random() < 0.35
            holot, ten, dtsd = "", "", 0
            sn = dg = to = ""
            gc = ""
            xdtl = ""
            if soct < 0:
                lrd = ["GT", "TL", "GT"][-soct - 1]
                dt = round(rnd.uniform(300, 2500), 1)
                dtsd = 3
                holot, ten = "", "UBND xã Hòa Bình"
                xdtl = "" if lrd == "TL" else ""
            elif residential:
                lrd = rnd.choice(HOME)
                dt = round(rnd.uniform(80, 450), 1)
                holot, ten = rnd.choice(FAMILY), rnd.choice(GIVEN)
                sn = str(rnd.randint(1, 250)) if rnd.random() < 0.8 else "KS"
                dg = rnd.choice(STREETS)
                to = rnd.choice(HAMLETS) if rnd.random() < 0.3 else ""
                gc = rnd.choice(NOTES)
            elif rnd.random() < 0.06:
                holot, ten, dtsd = rnd.choice(ORGS)
                lrd = "XD"
                dt = round(rnd.uniform(400, 3000), 1)
                xdtl = str(rnd.choice([1, 3, 4, 5]))
            else:
                lrd = rnd.choice(FARM)
                dt = round(rnd.uniform(150, 2200), 1)
                if rnd.random() < 0.9:
                    holot, ten = rnd.choice(FAMILY), rnd.choice(GIVEN)
                else:
                    dtsd = 5
                to = rnd.choice(HAMLETS)
            total += dt
            dc = "nt" if residential else ""
            fields = [acad, "0", str(sotam), str(ts), str(soct), "%g" % dt, lrd, "", holot, ten, sn, dg, to,
                      COMMUNE, dc, gc, "0", "N" + acad, "D" + acad, "L" + acad, "G" + acad, str(dtsd), xdtl]
            lines.append(b"".join(tcvn3(f) + b"\t" for f in fields))
            records.append(fields)
        # The sheet boundary encloses a little more than the labels add up to.
        area = round(total + rnd.uniform(-3, 3), 1)
        sheets.append("%d\t%d\t%.1f" % (ts, 1000 if ts < 4 else 2000, area))
        areas.append((ts, 1000 if ts < 4 else 2000, area))
    with open(os.path.join(HERE, "labels.txt"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")
    with open(os.path.join(HERE, "sheets.txt"), "w", newline="\r\n") as f:
        f.write("\n".join(sheets) + "\n")
    with open(os.path.join(HERE, "main.scn"), "w", encoding="ascii", newline="\n") as f:
        f.write(scenario(records, areas))
    print("%d labels on %d sheets" % (len(lines), len(sheets)))


def q(text):
    """A scenario string of the TCVN3 bytes of text."""
    out = []
    for b in tcvn3(text):
        if b == 9:
            out.append("\\t")
        elif b in (34, 92):
            out.append("\\" + chr(b))
        elif b < 32 or b >= 127:
            out.append("\\x%02X" % b)
        else:
            out.append(chr(b))
    return '"' + "".join(out) + '"'


def soql_of(fields):
    ts, soct = int(fields[3]), int(fields[4])
    return ts * 10000 + soct if soct > 0 else -(ts * 10000 - soct)


def out_line(fields, kt):
    """The record line the register gives back: kt as the update walk writes
    it, and xdtl as the editor's radio groups give it for the land type."""
    f = list(fields)
    f[1] = str(soql_of(fields))
    f[16] = kt
    lrd, x = f[6], f[22]
    f[22] = (x if x else "7") if lrd == "XD" else (x if x else "8") if lrd == "TL" else "0"
    return "\t".join(f) + "\t"


def find(records, ts, soct):
    return next(r for r in records if r[3] == str(ts) and r[4] == str(soct))


def scenario(records, areas):
    s = []
    w = s.append
    w("# The main job: a drawing of the commune Hoa Binh pushed into the parcel")
    w("# register, edited in the parcel editor, and its changes walked back as the")
    w("# drawing host does. Written by generate.py; run: scripts/main-job.sh")
    w("use landreg")
    w("call i KtDecimalSeparator")
    w("expect 1")
    w("call i QlThua_CreateForm s:%s s:%s s:%s" % (q("Hòa Bình"), q("Đông Sơn"), q("Lâm Giang")))
    w("expect 0")
    w("get TFqlThua.Caption")
    w("expect %s" % q("Quản lý thửa [Hòa Bình , Đông Sơn , Lâm Giang]"))
    w("")
    w("# Every label of the drawing, with its management number back.")
    for r in records:
        w("call i QlThua_DocDl1Thua i:1 s:%s" % q("\t".join(r) + "\t"))
        w("expect %d" % soql_of(r))
    w("call i QlThua_length i:0")
    w("expect %d" % len(records))
    w("call i QlThua_length i:-1")
    w("expect %d" % sum(1 for r in records if int(r[4]) < 0))
    w("call i QlThua_length i:0")
    w("")
    w("# The sheet boundaries.")
    for i, (ts, tyle, area) in enumerate(areas):
        w("call v QlThua_AddDtTo i:%d i:%d i:%d d:%.1f" % (1 if i else 0, ts, tyle, area))
    w("")
    w("# The texts of three labels of sheet 1 are linked and compared: the area")
    w("# text agrees, the parcel number text does not, the land type text agrees.")
    a, b, c = find(records, 1, 1), find(records, 1, 2), find(records, 1, 3)
    w("call i QlThua_CapnhatSDL i:%d i:2 s:%s s:%s" % (soql_of(a), q("D" + a[0]), q(a[5])))
    w("expect 0")
    w("call i QlThua_CapnhatSDL i:%d i:1 s:%s s:\"99\"" % (soql_of(b), q("N" + b[0])))
    w("expect -1")
    w("call i QlThua_CapnhatSDL i:%d i:3 s:%s s:%s" % (soql_of(c), q("L" + c[0]), q(c[6])))
    w("expect 0")
    w("")
    one = find(records, 4, 7)
    w("# One label edited on its own: the owner's given name is corrected.")
    w("on TFqlThua")
    w("  get TFqlThua.ESoct.Text")
    w("  expect \"7\"")
    w("  set TFqlThua.Eten.Text %s" % q("Khánh"))
    w("  expect 1")
    w("  do TFqlThua.BOK click")
    w("end")
    w("call i QlThua_ShowForm s:%s i:1 o:i:count" % q("\t".join(one) + "\t"))
    w("expect 1")
    edited = list(one)
    edited[9] = "Khánh"
    w("call s QlThua_LayDlThua i:0")
    w("expect %s" % q(out_line(edited, "0")))
    w("")
    e1, e2 = find(records, 2, 5), find(records, 3, 10)
    w("# The whole table: two records corrected, then the changes written back.")
    w("on TFqlThua")
    w("  get TFqlThua.lgc.Caption")
    w("  expect %s" % q("Có %d dòng" % len(records)))
    w("  set TFqlThua.Etim.Text \"2\"")
    w("  set TFqlThua.Etimsoct.Text \"5\"")
    w("  do TFqlThua.TBTimthua click")
    w("  get TFqlThua.cds1.Acad")
    w("  expect %s" % q(e1[0]))
    w("  set TFqlThua.Eholot.Text %s" % q("Trương Văn"))
    w("  do TFqlThua.BCN click")
    w("  expect 1")
    w("  set TFqlThua.Etim.Text \"3\"")
    w("  set TFqlThua.Etimsoct.Text \"10\"")
    w("  do TFqlThua.TBTimthua click")
    w("  set TFqlThua.Edt.Text \"512.5\"")
    w("  do TFqlThua.BCN click")
    w("  do TFqlThua.Capnhatmoi click")
    w("end")
    w("call i QlThua_ShowForm s:\"\" i:0 o:i:count")
    w("expect 14")
    w("expect $count %d" % len(records))
    w("expect messages 0")
    w("")
    w("# The host rewrites each changed label from the line it receives.")
    e1x, e2x = list(e1), list(e2)
    e1x[8] = "Trương Văn"
    e2x[5] = "512.5"
    walk = [a, b, c, e1x, e2x]
    w("call s QlThua_KtCapnhatThua i:0 o:i:changed")
    w("expect %s" % q(out_line(walk[0], "0")))
    w("expect $changed %d" % len(walk))
    for r in walk[1:]:
        w("call s QlThua_KtCapnhatThua i:1 o:i:changed")
        w("expect %s" % q(out_line(r, "0")))
    w("call s QlThua_KtCapnhatThua i:1 o:i:changed")
    w("expect \"\"")
    w("")
    w("# Location and owner of the corrected parcel of sheet 2.")
    w("call s QlThua_TimNhanthua i:%d i:0 i:0" % soql_of(e1))
    w("expect %s" % q(e1[0]))
    w("call s QlThua_LayDATA i:%d" % soql_of(e1))
    w("call s QlThua_Layhoten")
    w("expect %s" % q(("Trương Văn " + e1[9]).strip()))
    w("")
    w("# Select the labels of sheet 3 in the drawing.")
    w("call s QlThua_Next i:0 i:3")
    w("expect %s" % q(find(records, 3, -3)[0]))
    w("call i QlThua_length i:0")
    w("expect %d" % len(records))
    w("")
    w("# The register stays: reports.scn, run next by the same landhost, writes")
    w("# the annexes of the corrected table and releases it.")
    return "\n".join(s) + "\n"


if __name__ == "__main__":
    main()
