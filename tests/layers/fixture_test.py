#!/usr/bin/env python3
"""The layer check on a small tree with one fault of each kind (a system
header outside the port layer among them): it must name
exactly these, and pass what the matrix allows (an offered header of another
subsystem, the public export header in the frame)."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = os.path.join(here, "..", "..", "scripts", "check-layers.py")
run = subprocess.run([sys.executable, check, "--root", os.path.join(here, "fixture")],
                     capture_output=True, text=True)
got = set(run.stdout.splitlines()[:-1])
want = {
    "src/base/parse.h:3: base may not include src/ui/ui.h",
    "src/base/strings.cpp:1: only the port layer includes <unistd.h>",
    "src/frame/export.cpp:1: frame may not include include/landreg.h",
    "src/survey/TFQlPoint.cpp:1: survey may not include src/catalogs/TFloaird.h",
    "src/parcel_register/TFqlThua.cpp:2: parcel_register may not include src/reports/gather.h",
    "src/table/CMakeLists.txt: land_table may not link land_ui",
    "src/survey/CMakeLists.txt: land_survey may not link land_catalogs",
}
ok = run.returncode == 1 and got == want
if not ok:
    print("exit code", run.returncode)
    print("missing:", sorted(want - got))
    print("unexpected:", sorted(got - want))
sys.exit(0 if ok else 1)
