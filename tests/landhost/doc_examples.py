#!/usr/bin/env python3
"""Runs the scenario blocks of a Markdown page with landhost.

    doc_examples.py <page.md> <scratch-dir> <landhost> [landhost options...]

A block fenced as ```scenario must pass (exit status 0). A block fenced as
```scenario fails must fail (exit status 1), and every non-blank line of the
plain block that follows it (the output the page shows) must be a line of
landhost's output, leading blanks aside. Each block runs in a folder of its
own, as the file main.scn. A page without a scenario block fails: the test
would check nothing.
"""
import os
import re
import shutil
import subprocess
import sys


def blocks(text):
    """(info, body, line) of every fenced block, in order."""
    out = []
    info, body, start = None, [], 0
    for n, line in enumerate(text.split("\n"), 1):
        if info is None:
            m = re.match(r"^```(.*)$", line)
            if m:
                info, body, start = m.group(1).strip(), [], n
        elif line.startswith("```"):
            out.append((info, "\n".join(body) + "\n", start))
            info = None
        else:
            body.append(line)
    return out


def main():
    page, scratch, landhost = sys.argv[1], sys.argv[2], sys.argv[3]
    options = sys.argv[4:]
    with open(page, encoding="utf-8") as f:
        found = blocks(f.read())
    failures, ran = 0, 0
    for i, (info, body, line) in enumerate(found):
        if info not in ("scenario", "scenario fails"):
            continue
        ran += 1
        folder = os.path.join(scratch, "block%d" % line)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        with open(os.path.join(folder, "main.scn"), "wb") as f:
            f.write(body.encode("latin-1"))
        run = subprocess.run([landhost] + options + ["main.scn"], cwd=folder, capture_output=True)
        out = run.stdout.decode("latin-1") + run.stderr.decode("latin-1")
        want = 1 if info == "scenario fails" else 0
        problems = []
        if run.returncode != want:
            problems.append("exit status %d, expected %d" % (run.returncode, want))
        if want == 1:
            shown = found[i + 1][1] if i + 1 < len(found) and found[i + 1][0] == "" else ""
            printed = {l.strip() for l in out.split("\n")}
            lines = [l.strip() for l in shown.split("\n") if l.strip()]
            if not lines:
                problems.append("no output block follows it")
            problems += ["the output lacks: " + l for l in lines if l not in printed]
        if problems:
            failures += 1
            print("%s:%d: block (%s)\n  %s\n%s" % (page, line, info, "\n  ".join(problems), out))
        else:
            print("%s:%d: block (%s) ok" % (page, line, info))
    if ran == 0:
        print("%s: no scenario block" % page)
        return 1
    print("%d passed, %d failed" % (ran - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
