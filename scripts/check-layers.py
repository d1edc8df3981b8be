#!/usr/bin/env python3
"""Checks that every layer looks only down.

Reads every #include "..." of src/, include/ and tools/ and every DEPS list of
the land_layer() calls in src/*/CMakeLists.txt, and fails on one that the
layer matrix below does not allow. docs/developers.md explains the matrix.

Usage: scripts/check-layers.py [--root DIR]   (DIR: a checkout, default this one)
"""
import argparse
import os
import re
import sys

# The layers from the bottom up. Each may include itself and what it lists.
PLATFORM = {
    "port": [],
    "base": ["port"],
    "table": ["base", "port"],
    "ui/service": ["base", "port"],
    "ui": ["ui/service", "table", "base", "port"],
    # The window front end sits above the dialog model; only the libraries link it.
    "ui/win32": ["ui", "ui/service", "table", "base", "port"],
    "sheet": ["ui", "ui/service", "table", "base", "port"],
    "frame": ["ui", "ui/service", "table", "base", "port"],
}
BELOW_SUBSYSTEMS = ["frame", "sheet", "ui", "ui/service", "table", "base", "port"]
LIBRARIES = {
    "landreg": ["parcel_register", "reports", "parcel_book", "survey", "catalogs"],
    "landtool": ["batch_tools"],
}
# What a subsystem offers the other subsystems of its library: only these
# headers may be included from outside its folder (the library folder takes any).
OFFERED = {
    "reports": ["reports/reports.h"],
}
# The public headers each folder may include.
PUBLIC_COMMON = ["include/land_export.h", "include/landui.h"]
PUBLIC_OF = {
    "landreg": ["include/landreg.h", "include/landreg/"],
    "landtool": ["include/landtool.h", "include/landtool/"],
}
# tools/ reach the libraries only through the public headers and the shared
# export table.
TOOLS_MAY = ["include/", "tools/exports/"]
# What a tool may take from the layers besides: landhost reads the captions'
# 8-bit texts with the base layer's converters; landtable is built on the
# table layer (and converts 8-bit texts for its dumps).
TOOL_EXTRA = {
    "tools/landhost": ["src/base/vntext.h"],
    "tools/landtable": ["src/table/table.h", "src/table/packet.h", "src/base/vntext.h", "src/base/strings.h",
                        "src/port/port.h"],
}

# Headers of the operating system: only the port layer and the window front
# end include them (and, for the programs in tools/, the library loader of
# the export table).
SYSTEM_HEADERS = ("unistd.h", "fcntl.h", "dirent.h", "dlfcn.h", "langinfo.h", "locale.h", "windows.h",
                  "io.h", "direct.h", "pthread.h", "sys/")
SYSTEM_ALLOWED = ("src/port/", "src/ui/win32/", "tools/exports/library.h")

# The static library of each folder, as CMakeLists.txt names it.
TARGET = {"ui/service": "land_ui_service", "ui/win32": "land_ui_win32"}


def target_of(folder):
    return TARGET.get(folder, "land_" + folder.replace("/", "_"))


def library_of(folder):
    for lib, subs in LIBRARIES.items():
        if folder in subs:
            return lib
    return None


def reaches(folder, tfolder):
    """Whether code of src/<folder> may use src/<tfolder> at all."""
    if tfolder == folder:
        return True
    if folder in PLATFORM:
        return tfolder in PLATFORM[folder]
    if folder in LIBRARIES:
        return tfolder in BELOW_SUBSYSTEMS or tfolder in LIBRARIES[folder]
    lib = library_of(folder)
    if lib is None:
        return False
    if tfolder in BELOW_SUBSYSTEMS:
        return tfolder != "sheet" or lib == "landreg"  # landtool carries no spreadsheet layer
    return tfolder in LIBRARIES[lib] and tfolder in OFFERED


def allowed(folder, target):
    """Whether code of src/<folder> (or include/, tools/<x>) may include
    target, a path relative to the checkout."""
    if folder.startswith("tools/"):
        return (target.startswith(folder + "/") or any(target.startswith(p) for p in TOOLS_MAY)
                or target in TOOL_EXTRA.get(folder, []))
    if folder == "include":
        return target.startswith("include/")
    if target.startswith("include/"):
        if target in PUBLIC_COMMON:
            return folder not in ("base", "table")
        lib = folder if folder in LIBRARIES else library_of(folder)
        return lib is not None and any(target.startswith(p) for p in PUBLIC_OF[lib])
    if not target.startswith("src/"):
        return False
    inner = target[len("src/"):]
    tfolder = folder_of(inner)
    if not reaches(folder, tfolder):
        return False
    # Another subsystem only through the header it offers.
    if library_of(tfolder) and tfolder != folder and folder not in LIBRARIES:
        return inner in OFFERED.get(tfolder, [])
    return True


def allowed_dep(folder, dep):
    """Whether src/<folder>'s static library may link dep (a land_ target)."""
    if not dep.startswith("land_"):
        return True  # a library of the system
    known = list(PLATFORM) + [s for subs in LIBRARIES.values() for s in subs]
    return any(target_of(f) == dep and reaches(folder, f) for f in known)


def folder_of(inner):
    """The layer folder of a path below src/ ("ui/service/dialogs.h" -> "ui/service")."""
    parts = inner.split("/")
    if len(parts) >= 3 and parts[0] == "ui" and parts[1] in ("service", "win32"):
        return "ui/" + parts[1]
    return parts[0] if len(parts) > 1 else ""


def resolve(root, source, name):
    """The included file as a path relative to root, or None when it is not ours."""
    here = os.path.dirname(source)
    bases = [here, os.path.join(root, "src"), os.path.join(root, "include")]
    if os.path.relpath(source, root).startswith("tools" + os.sep):
        bases.append(os.path.join(root, "tools"))
    for base in bases:
        p = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(p):
            return os.path.relpath(p, root)
    return None


def folder_of_source(rel):
    if rel.startswith("include/"):
        return "include"
    if rel.startswith("tools/"):
        return "/".join(rel.split("/")[:2])
    return folder_of(rel[len("src/"):])


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
LAYER_CALL = re.compile(r"land_layer\(\s*(\S+)(.*?)\)", re.S)


def check(root):
    faults = []
    for top in ("src", "include", "tools"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp", ".c")):
                    continue
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, root)
                folder = folder_of_source(rel)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                if not rel.replace(os.sep, "/").startswith(SYSTEM_ALLOWED):
                    for m in SYSTEM_INCLUDE.finditer(text):
                        if m.group(1).startswith(SYSTEM_HEADERS):
                            line = text.count("\n", 0, m.start()) + 1
                            faults.append(f"{rel}:{line}: only the port layer includes <{m.group(1)}>")
                for m in INCLUDE.finditer(text):
                    target = resolve(root, path, m.group(1))
                    if target is None and m.group(1).endswith(".inc"):
                        continue  # made by the build (the export lists)
                    if target is None:
                        faults.append(f"{rel}: includes \"{m.group(1)}\", which is no file of the project")
                    elif not allowed(folder, target):
                        line = text.count("\n", 0, m.start()) + 1
                        faults.append(f"{rel}:{line}: {folder} may not include {target}")
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(dirpath, "CMakeLists.txt")
        folder = os.path.relpath(dirpath, os.path.join(root, "src")).replace(os.sep, "/")
        with open(path, encoding="utf-8") as fh:
            text = fh.read()
        for m in LAYER_CALL.finditer(text):
            deps = re.search(r"\bDEPS\b(.*)", m.group(2), re.S)
            for dep in (deps.group(1).split() if deps else []):
                if not allowed_dep(folder, dep):
                    faults.append(f"src/{folder}/CMakeLists.txt: {target_of(folder)} may not link {dep}")
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = os.path.abspath(ap.parse_args().root)
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} includes or links against the layers")
        return 1
    print("layers: every include and link looks down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
