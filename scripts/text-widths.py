#!/usr/bin/env python3
"""Writes src/sheet/text_widths.inc: for every byte 0x20..0xFF the advance
width, in thousandths of an em, of the glyph a spreadsheet draws for it in a
cell of the annexes' fonts:

  - in the fonts themselves (.VnTime, and .VnTimeH, which draws capitals):
    the TCVN3 letter the byte stands for in a Times design (Liberation Serif
    has Times' metrics, as .VnTime has);
  - in a substitute, for a machine without them: the Windows-1252 character
    of the byte in DejaVu Sans, which LibreOffice and most Linux desktops
    draw in place of a font they lack, and which is as wide as the widest
    Windows substitutes (Verdana, Tahoma).

Run it again only when the fonts measured change:
  scripts/text-widths.py > src/sheet/text_widths.inc"""
import os
import re
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
try:
    from fontTools.ttLib import TTFont
except ImportError:
    subprocess.run([os.path.join(ROOT, "scripts", "install-deps.sh"), "python3-fonttools", "fonts-liberation2",
                    "fonts-dejavu-core"], check=True, stdout=sys.stderr)
    os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)

SERIF = "/usr/share/fonts/truetype/liberation2/LiberationSerif-%s.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans%s.ttf"


def tcvn3_letters():
    """TCVN3 byte -> the character it stands for, from the project's table."""
    text = open(os.path.join(ROOT, "src", "base", "vntext.h"), encoding="utf-8").read()
    table = {int(b, 16): chr(int(cp, 16)) for cp, b in re.findall(r"\{0x([0-9A-F]{4}), 0x([0-9A-F]{2}), [^}]*\}", text)}
    table.update({0xA1: "Ă", 0xA2: "Â", 0xA3: "Ê", 0xA4: "Ô", 0xA5: "Ơ", 0xA6: "Ư", 0xA7: "Đ"})
    return table


class Face:
    def __init__(self, path):
        f = TTFont(path)
        self.cmap, self.hmtx, self.upm = f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm

    def width(self, ch):
        g = self.cmap.get(ord(ch))
        if g is None:  # a letter the font lacks: its base letter
            g = self.cmap.get(ord(unicodedata.normalize("NFD", ch)[0]), ".notdef")
        return self.hmtx[g][0] * 1000 // self.upm


def table(name, widths):
    out = ["constexpr std::uint16_t %s[224] = {" % name]
    for i in range(0, 224, 16):
        out.append("    " + ", ".join("%4d" % w for w in widths[i:i + 16]) + ",")
    return out + ["};"]


def main():
    letters = tcvn3_letters()
    out = ["// Made by scripts/text-widths.py: the advance of each byte 0x20..0xFF in",
           "// thousandths of an em, rows of 16 bytes (see print_layout.cpp)."]
    for weight, serif, sans in (("Regular", "Regular", ""), ("Bold", "Bold", "-Bold")):
        s, d = Face(SERIF % serif), Face(SANS % sans)
        for caps in (False, True):
            row = []
            for b in range(0x20, 0x100):
                ch = letters.get(b, bytes([b]).decode("cp1252", errors="replace"))
                if caps and len(ch.upper()) == 1:
                    ch = ch.upper()
                row.append(s.width(ch))
            out += table("k%s%s" % ("Caps" if caps else "Text", weight), row)
        out += table("kSubstitute%s" % weight,
                     [d.width(bytes([b]).decode("cp1252", errors="replace")) for b in range(0x20, 0x100)])
    print("\n".join(out))


if __name__ == "__main__":
    main()
