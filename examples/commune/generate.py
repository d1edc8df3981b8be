#!/usr/bin/env python3
"""Writes the sample register of the fictional commune Hoa Binh: one record
line per parcel label (TCVN3 bytes, every field followed by a TAB) in
labels.txt, and the sheet boundary areas in sheets.txt. Deterministic: the
same files on every run."""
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
    sheets = []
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
        # The sheet boundary encloses a little more than the labels add up to.
        sheets.append("%d\t%d\t%.1f" % (ts, 1000 if ts < 4 else 2000, round(total + rnd.uniform(-3, 3), 1)))
    with open(os.path.join(HERE, "labels.txt"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")
    with open(os.path.join(HERE, "sheets.txt"), "w", newline="\r\n") as f:
        f.write("\n".join(sheets) + "\n")
    print("%d labels on %d sheets" % (len(lines), len(sheets)))


if __name__ == "__main__":
    main()
