#!/usr/bin/env bash
# Prints the example commune's annexes with a real spreadsheet program
# (LibreOffice Calc, headless) to PDF and checks the pages a surveyor hands
# in: each annex's page count; every page holds the table's column heads from
# the first column to the last (no page that is only a spill of columns); the
# signature block whole on one page, with the table's last row; no number
# shown as "###".
#
# Two passes: the annexes' fonts drawn in a Times design (Liberation Serif,
# with the metrics .VnTime has), and in the substitute LibreOffice picks for
# a font it lacks (DejaVu Sans, as wide as the widest Windows substitutes).
# Carlito, with Calibri's metrics, lets LibreOffice lay the columns out at
# Excel's widths. A third pass prints the main job's Unicode copy (unicode/)
# with no 8-bit font at all: Times New Roman drawn as LibreOffice draws it
# on a machine without it (Liberation Serif), the texts checked as Unicode.
#
# Usage: scripts/annex-print-check.sh [--pictures]
#   --pictures  also writes the pictures of docs/annexes/ (first pass, and
#               annexes 13a and 14 of the Unicode pass)
# Files: build/annex-print/ (the workbooks, the PDFs of each pass, the logs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
pictures=0
[ "${1:-}" = "--pictures" ] && pictures=1

scripts/install-deps.sh libreoffice-calc-nogui poppler-utils fonts-crosextra-carlito fonts-liberation2 \
  fonts-dejavu-core
out=$root/build/annex-print
rm -rf "$out"
mkdir -p "$out"
start=$(date +%s)
if ! scripts/main-job.sh "$out/xlsx" >"$out/main-job.log" 2>&1; then
  tail -30 "$out/main-job.log"
  echo "the main job failed (see $out/main-job.log)" >&2
  exit 1
fi
made=$(date +%s)

# The Times pass maps the annexes' fonts to Liberation Serif.
cat >"$out/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="same"><family>.VnTime</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="same"><family>.VnTimeH</family><prefer><family>Liberation Serif</family></prefer></alias>
</fontconfig>
EOF
# A profile of its own, so that a LibreOffice already running is not asked.
profile="file://$out/profile"
convert() {
  local pass=$1
  mkdir -p "$out/$pass"
  if [ "$pass" = times ]; then
    FONTCONFIG_FILE=$out/fonts.conf soffice "-env:UserInstallation=$profile" --headless --convert-to pdf \
      --outdir "$out/$pass" "$out"/xlsx/*.xlsx >"$out/$pass.log" 2>&1
  elif [ "$pass" = unicode ]; then
    soffice "-env:UserInstallation=$profile" --headless --convert-to pdf \
      --outdir "$out/$pass" "$out"/xlsx/unicode/*.xlsx >"$out/$pass.log" 2>&1
  else
    soffice "-env:UserInstallation=$profile" --headless --convert-to pdf \
      --outdir "$out/$pass" "$out"/xlsx/*.xlsx >"$out/$pass.log" 2>&1
  fi
}
convert times
convert substitute
convert unicode
converted=$(date +%s)

status=0
python3 - "$root" "$out" <<'EOF' || status=1
import importlib.util, os, re, subprocess, sys

root, out = sys.argv[1], sys.argv[2]
found = importlib.util.spec_from_file_location("generate", os.path.join(root, "examples", "commune", "generate.py"))
gen = importlib.util.module_from_spec(found)
found.loader.exec_module(gen)


def tcvn3_shown(text):
    """A built-in text as a PDF of a default annex reads: its TCVN3 bytes as Windows-1252."""
    return gen.tcvn3(text).decode("cp1252")


# Per annex: pages; the heads of its first and last columns (patterns each
# printed line of heads matches: the numbers row of 14, 15 and 15b holds
# every column); the table's last row; the signers. shown: a built-in text
# as the pass's PDF reads it.
def annexes(shown):
    def word(text):
        return r"(^|\s)%s(\s|$)" % re.escape(shown(text))

    heads_13 = [word("TT"), word("Ghi chú")]
    heads_15 = [r"(^|\s)A\s+B\s*1=2\+3\+4\+5\+6\s+2\s+3\s+4\s+5\s+6\s*$"]
    return [
        ("hoa_binh_pl13a_To%d" % n, 2, heads_13, shown("Tổng"), 4) for n in (1, 2, 3, 4)
    ] + [
        ("hoa_binh_pl12b", 1, [word("STT"), word("Ghi chú")], shown("Tổng"), 3),
        ("hoa_binh_pl13b", 1, heads_13, shown("Tổng"), 4),
        ("hoa_binh_pl14", 2, [r"(^|\s)A\s+B\s*1=2\+8\s.*\s3\s+4\s+5\s+6\s+7\s+8\s*$"],
         shown("V.6 - Đất chưa sử dụng khác"), 4),
        ("hoa_binh_pl15", 1, heads_15, shown("5.3 - Nuôi trồng thủy sản khác"), 4),
        ("hoa_binh_pl15b", 1, heads_15, shown("10 - Đất chuyên dùng khác"), 4),
    ]

failures = 0
passed = failed = 0


def fail(msg):
    global failures
    failures += 1
    print("FAIL " + msg)


for passname in ("times", "substitute", "unicode"):
    shown = (lambda text: text) if passname == "unicode" else tcvn3_shown
    SIGNATURE = [shown("Người lập"), shown("(Ký, ghi rõ họ tên)")]
    SIGNED = shown("(Ký")
    NOTE = shown("Ghi chú: Tổng diện tích (mã số 01)")
    for name, pages, heads, last_row, signers in annexes(shown):
        pdf = os.path.join(out, passname, name + ".pdf")
        where = "%s (%s)" % (name, passname)
        before = failures
        if not os.path.exists(pdf):
            fail("%s: no PDF" % where)
            failed += 1
            continue
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        n = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        if n != pages:
            fail("%s: %d pages, not %d" % (where, n, pages))
        signed_on = []
        for p in range(1, n + 1):
            text = subprocess.run(["pdftotext", "-layout", "-f", str(p), "-l", str(p), pdf, "-"],
                                  capture_output=True, text=True).stdout
            if not all(any(re.search(h, line) for line in text.splitlines()) for h in heads):
                fail("%s page %d: not the table's columns from the first to the last" % (where, p))
            if "###" in text:
                fail("%s page %d: a number shown as ###" % (where, p))
            if any(s in text for s in SIGNATURE):
                signed_on.append(p)
                if not all(s in text for s in SIGNATURE):
                    fail("%s page %d: the signature block is split" % (where, p))
                if last_row not in text:
                    fail("%s page %d: a signature without the table's last row" % (where, p))
                # In a Times pass the block is whole: every signer's note.
                if passname != "substitute" and text.count(SIGNED) != signers:
                    fail("%s page %d: %d signers' notes, not %d" % (where, p, text.count(SIGNED), signers))
                if name.endswith("pl14") and NOTE not in text:
                    fail("%s page %d: no note on the land types outside the template" % (where, p))
        if signed_on != [n]:
            fail("%s: the signature block on page(s) %s, not on the last page only" % (where, signed_on))
        print("%-22s %-10s %d page(s)%s" % (name, passname, n, "" if failures == before else "  FAILED"))
        if failures == before:
            passed += 1
        else:
            failed += 1

print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
EOF

if [ $pictures -eq 1 ]; then
  # The first page of each annex (and the page of 13a's and 14's signature
  # block), small: 60 pixels an inch, grey.
  mkdir -p docs/annexes
  for b in pl13a_To1 pl12b pl13b pl14 pl15 pl15b; do
    pdftoppm -png -gray -r 60 -f 1 -l 1 -singlefile "$out/times/hoa_binh_$b.pdf" "docs/annexes/$b"
  done
  pdftoppm -png -gray -r 60 -f 2 -l 2 -singlefile "$out/times/hoa_binh_pl13a_To1.pdf" docs/annexes/pl13a_To1-page2
  pdftoppm -png -gray -r 60 -f 2 -l 2 -singlefile "$out/times/hoa_binh_pl14.pdf" docs/annexes/pl14-page2
  # The Unicode copy, as a machine without the 8-bit fonts prints it.
  for b in pl13a_To1 pl14; do
    pdftoppm -png -gray -r 60 -f 1 -l 1 -singlefile "$out/unicode/hoa_binh_$b.pdf" "docs/annexes/$b-unicode"
  done
fi
end=$(date +%s)
echo "main job $((made - start)) s, LibreOffice $((converted - made)) s, checks $((end - converted)) s"
if [ $status -ne 0 ]; then
  echo "ANNEX PRINT CHECK FAILED (PDFs in $out)"
else
  echo "ANNEX PRINT CHECK PASSED"
fi
exit $status
