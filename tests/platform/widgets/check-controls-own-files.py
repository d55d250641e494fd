#!/usr/bin/env python3
"""A control of the widget library lives in its own files: its header X.h, its
shared half common/X.cpp and one file per window system, qt/X.cpp and
win32/X.cpp. No other source file of the library names it: no enum of
control kinds, no list of window classes, no type named after it elsewhere.

Usage: check-controls-own-files.py WIDGETS_FOLDER
Names looked for, for a control class TX: TX itself and any type named after
it (TXState, TXColours, ...); and, where X is two words or more (FlatButton),
any name that holds X (an enum member, a window class, PaintX, XHeight).
One-word names (Label, Button) are everyday words for variables, and are
looked for as TX only."""

import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
controls = []
for header in sorted(root.glob("*.h")):
    for name in re.findall(r"^class T(\w+)\s*(?:final\s*)?:\s*public\s+TControl\b", header.read_text(), re.M):
        controls.append(name)
if not controls:
    sys.exit(f"no control found in {root}")

sources = [p for p in root.rglob("*") if p.suffix in (".h", ".cpp")]
faults = []
for stem in controls:
    own = {root / f"{stem}.h", root / "common" / f"{stem}.cpp", root / "qt" / f"{stem}.cpp",
           root / "win32" / f"{stem}.cpp"}
    words = len(re.findall(r"[A-Z][a-z0-9]*", stem))
    pattern = rf"\bT{stem}\w*" + (rf"|\w*{stem}\w*" if words > 1 else "")
    for source in sources:
        if source in own:
            continue
        for number, line in enumerate(source.read_text().splitlines(), 1):
            # Comments may speak of a control; code may not name it.
            code = line.split("//", 1)[0]
            for match in re.finditer(pattern, code):
                faults.append(f"{source.relative_to(root)}:{number}: names {match.group(0)} ({stem}'s own files only)")

print(f"controls: {', '.join(controls)}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
