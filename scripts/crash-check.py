#!/usr/bin/env python3
"""Kills every writer of the libraries before each file system call of its
save, and checks what is left (scripts/crash-check.sh builds and runs this).

For each writer (tests/hardening/crash_driver.cpp) and each starting state
(earlier files there, or none):
  1. the save runs whole once: the new files, and the save's file system
     calls in its folder (strace);
  2. for every step N of those calls, in a fresh copy of the starting state,
     the save runs again under strace, killed (SIGKILL) on entering call N;
  3. what the library does before it reads the files again is done (a pair's
     settling), then every file must hold exactly its earlier bytes or its
     new ones (absent counts as the earlier state when there was none), and
     the two files of a pair must be both earlier or both new;
  4. the save runs again whole: it must succeed and leave the new files
     (a temporary the killed save left is ignored or removed by it).
Files are compared byte for byte; a workbook (.xlsx) by the bytes of each of
its members, its creation time left out.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

SYSCALLS = ("openat,open,creat,write,pwrite64,writev,pwritev,fsync,fdatasync,close,rename,renameat,"
            "renameat2,link,linkat,unlink,unlinkat,ftruncate,fallocate,mkdir,symlink")


def content(path, folder):
    """The comparable content of a file, or None when it is not there; the
    name of the folder it was written in (a workspace lists its workbooks by
    their full names) reads as the same word in every folder."""
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".xlsx"):
        try:
            with zipfile.ZipFile(path) as z:
                return ("xlsx", tuple(sorted((n, z.read(n).replace(folder.encode(), b"<folder>"))
                                             for n in z.namelist() if n != "docProps/core.xml")))
        except Exception:
            return ("damaged", data)
    return data.replace(folder.encode(), b"<folder>")


def snapshot(folder, names):
    return {n: content(os.path.join(folder, n), folder) for n in names}


class Checker:
    def __init__(self, driver, work):
        self.driver = driver
        self.work = work

    def run(self, args, folder, strace=None):
        env = dict(os.environ, TMPDIR=folder + ".tmp", LC_ALL="C")
        os.makedirs(env["TMPDIR"], exist_ok=True)
        cmd = [self.driver] + args
        if strace:
            cmd = ["strace", "-f", "-qq"] + strace + cmd
        return subprocess.run(cmd, env=env, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=300)

    def fresh(self, name, start):
        folder = tempfile.mkdtemp(prefix=name + ".", dir=self.work)
        for n, data in start.items():
            with open(os.path.join(folder, n), "wb") as f:
                f.write(data)
        return folder

    def steps(self, writer, start):
        """The save's file system calls in its folder: (syscall, its ordinal in the process)."""
        folder = self.fresh(writer + ".trace", start)
        log = folder + ".strace"
        r = self.run(["save", writer, folder], folder, ["-y", "-e", "trace=" + SYSCALLS, "-o", log])
        if r.returncode != 0:
            raise SystemExit(f"{writer}: the save fails under strace: {r.stderr.decode(errors='replace')}")
        seen, out = {}, []
        pat = re.compile(r"^(?:\[pid\s+\d+\]\s+|\d+\s+)?(\w+)\(")
        for line in open(log, errors="replace"):
            m = pat.match(line)
            if not m or "resumed>" in line:
                continue
            call = m.group(1)
            seen[call] = seen.get(call, 0) + 1
            if folder in line:
                out.append((call, seen[call]))
        shutil.rmtree(folder + ".tmp", ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)
        os.remove(log)
        return out

    def check(self, writer, kind, start, old, new, names, step):
        """One kill; a text saying what is wrong, or None."""
        call, nth = step
        pair = kind == "pair"
        workspace = kind if kind not in ("single", "pair") else None
        folder = self.fresh(writer, start)
        try:
            r = self.run(["save", writer, folder], folder,
                         ["-o", "/dev/null", "-e", "trace=" + call, "-e", f"inject={call}:signal=SIGKILL:when={nth}"])
            if r.returncode != -9 and r.returncode != 137:
                return f"not killed at {call} #{nth} (exit {r.returncode})"
            if pair:
                self.run(["settle", writer, folder], folder)
            now = snapshot(folder, names)
            states = {}
            for n in names:
                if now[n] == new[n]:
                    states[n] = "new"
                elif now[n] == old[n]:
                    states[n] = "old"
                elif n == workspace and now[n] is None:
                    states[n] = "gone"  # a run removes its earlier workspace first
                else:
                    return f"{n} is neither the earlier nor the new file after a kill at {call} #{nth}"
            if pair and len(set(states.values())) > 1:
                return f"the pair is half earlier, half new after a kill at {call} #{nth}"
            if workspace and old[workspace] != new[workspace]:
                others = [n for n in names if n != workspace]
                if (states[workspace] == "old" and old[workspace] is not None
                        and any(states[n] == "new" and old[n] != new[n] for n in others)):
                    return f"the earlier workspace is left beside new files after a kill at {call} #{nth}"
                if states[workspace] == "new" and any(states[n] != "new" for n in others):
                    return f"the workspace lists files not yet written after a kill at {call} #{nth}"
            # The next save does over what the kill left what it does over
            # the same files alone: a temporary left behind changes nothing.
            clean = self.fresh(writer + ".clean", {n: open(os.path.join(folder, n), "rb").read()
                                                   for n in names if os.path.isfile(os.path.join(folder, n))})
            try:
                again = self.run(["save", writer, folder], folder)
                if again.returncode != 0:
                    return (f"the next save fails after a kill at {call} #{nth}: "
                            + again.stderr.decode(errors="replace").strip())
                self.run(["save", writer, clean], clean)
                if snapshot(folder, names) != snapshot(clean, names):
                    return f"the next save writes other files than over the same files alone, after a kill at {call} #{nth}"
            finally:
                shutil.rmtree(clean + ".tmp", ignore_errors=True)
                shutil.rmtree(clean, ignore_errors=True)
            left = [n for n in os.listdir(folder) if n not in names]
            if any(n.startswith(".~landpair") for n in left):
                return f"the next save leaves the pair's journal after a kill at {call} #{nth}: {left}"
            return None
        finally:
            shutil.rmtree(folder + ".tmp", ignore_errors=True)
            shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("driver")
    ap.add_argument("writers", nargs="*", help="only these writers")
    ap.add_argument("-j", type=int, default=4)
    args = ap.parse_intermixed_args()
    work = tempfile.mkdtemp(prefix="land_crash_")
    c = Checker(os.path.abspath(args.driver), work)
    listing = subprocess.run([c.driver, "list"], check=True, capture_output=True, text=True).stdout.split("\n")
    writers = [l.split() for l in listing if l.strip()]
    if args.writers:
        writers = [w for w in writers if w[0] in args.writers]
    total_steps = damaged = runs = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for name, kind, own_earlier in writers:
            pair = kind == "pair"
            # The files the save makes, from a save into an empty folder.
            probe = c.fresh(name + ".probe", {})
            r = c.run(["save", name, probe], probe)
            if r.returncode != 0:
                raise SystemExit(f"{name}: the save fails: {r.stderr.decode(errors='replace')}")
            names = sorted(n for n in os.listdir(probe) if not n.startswith(".~land"))
            if own_earlier == "1":
                earlier_folder = c.fresh(name + ".old", {})
                c.run(["old", name, earlier_folder], earlier_folder)
                earlier = {n: open(os.path.join(earlier_folder, n), "rb").read()
                           for n in names if os.path.isfile(os.path.join(earlier_folder, n))}
                shutil.rmtree(earlier_folder)
            else:
                earlier = {n: b"earlier " + n.encode() + b"\r\n" for n in names}
            shutil.rmtree(probe)
            shutil.rmtree(probe + ".tmp", ignore_errors=True)
            for label, start in (("over earlier files", earlier), ("into an empty folder", {})):
                old = {n: (content_of(start[n], n) if n in start else None) for n in names}
                # The new files, as a whole save leaves them over this start.
                whole = c.fresh(name + ".whole", start)
                c.run(["save", name, whole], whole)
                new = snapshot(whole, names)
                shutil.rmtree(whole)
                shutil.rmtree(whole + ".tmp", ignore_errors=True)
                steps = c.steps(name, start)
                futures = [pool.submit(c.check, name, kind, start, old, new, names, s) for s in steps]
                bad = [f.result() for f in futures]
                bad = [b for b in bad if b]
                runs += 1
                total_steps += len(steps)
                damaged += len(bad)
                what = "pair " if pair else "" if kind == "single" else "run "
                print(f"{name} ({what}{', '.join(names)}) {label}: {len(steps)} steps, "
                      f"{len(bad)} damaged", flush=True)
                for b in bad[:5]:
                    print("  " + b, flush=True)
    shutil.rmtree(work, ignore_errors=True)
    print(f"crash check: {len(writers)} writers x 2 starting states, {total_steps} steps tried, {damaged} damaged")
    return 1 if damaged else 0


def content_of(data, name):
    with tempfile.NamedTemporaryFile(suffix=os.path.splitext(name)[1] or ".bin", delete=False) as f:
        f.write(data)
    try:
        return content(f.name, os.path.dirname(f.name))
    finally:
        os.remove(f.name)


if __name__ == "__main__":
    sys.exit(main())
