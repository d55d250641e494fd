#!/usr/bin/env python3
"""Every callback the Qt back end hands to Qt (a slot, a shortcut's or a
menu entry's action, a timer's) is wrapped in Guarded, so that nothing
thrown crosses back into Qt. Lists each lambda handed over bare."""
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


def main():
    folder = pathlib.Path(sys.argv[1])
    faults = [f"{path.name}:{line}" for path in sorted(folder.glob("*.cpp"))
              for line in bare_lambdas(path.read_text())]
    for fault in faults:
        print(f"{fault}: a lambda handed to Qt without Guarded")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
