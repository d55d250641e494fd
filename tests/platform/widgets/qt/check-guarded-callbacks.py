#!/usr/bin/env python3
"""Nothing thrown crosses back into Qt from the Qt back end:
- every callback it hands to Qt (a slot, a shortcut's or a menu entry's
  action, a timer's) is wrapped in Guarded; each lambda handed over bare is
  listed;
- every class of its own on a Qt class derives through TGuarded (Guarded.h),
  which seals event() and eventFilter() inside the guard, and none
  overrides those two itself; accessible interfaces and native event
  filters, which are no QObjects and guard themselves, are the exception. Each class that breaks this is listed."""
import pathlib
import re
import sys

HANDING = re.compile(r"\b(connect|QShortcut|addAction|singleShot|callOnTimeout)\s*\(")
LAMBDA = re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\))?\s*(mutable\s*)?(noexcept\s*)?(->\s*[\w:<>*& ]+)?\{")


def arguments(text, start):
    """The text between the parenthesis at start and its match."""
    depth = 0
    for at in range(start, len(text)):
        if text[at] == "(":
            depth += 1
        elif text[at] == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:at]
    return text[start + 1:]


def depth(text):
    """How many brackets are open at the end of text."""
    return sum(text.count(c) for c in "({[") - sum(text.count(c) for c in ")}]")


def bare_lambdas(text):
    """The lines of calls that hand Qt a lambda as an argument of their own:
    one inside another call (Guarded's, or a lambda's body) is not handed over."""
    for call in HANDING.finditer(text):
        args = arguments(text, call.end() - 1)
        if any(depth(args[:found.start()]) == 0 for found in LAMBDA.finditer(args)):
            yield text.count("\n", 0, call.start()) + 1


QT_BASE = re.compile(r"^class (\w+)\s*:\s*public\s+(Q\w+)", re.M)
SEALED = re.compile(r"\b(event|eventFilter)\s*\([^)]*\)[^;{]*\boverride\b")


def unguarded_classes(text):
    """The lines of classes on a Qt class not through TGuarded, and of
    overrides of what TGuarded seals."""
    for found in QT_BASE.finditer(text):
        if not found.group(2).startswith(("QAccessible", "QAbstractNativeEventFilter")):
            yield text.count("\n", 0, found.start()) + 1, f"{found.group(1)} derives from {found.group(2)} without TGuarded"
    for found in SEALED.finditer(text):
        yield text.count("\n", 0, found.start()) + 1, f"overrides {found.group(1)}() itself"


def main():
    folder = pathlib.Path(sys.argv[1])
    sources = sorted(list(folder.glob("*.cpp")) + list(folder.glob("*.h")))
    faults = [f"{path.name}:{line}: a lambda handed to Qt without Guarded" for path in sources
              for line in bare_lambdas(path.read_text())]
    faults += [f"{path.name}:{line}: {what}" for path in sources if path.name != "Guarded.h"
               for line, what in unguarded_classes(path.read_text())]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
