#!/usr/bin/env python3
"""What a screen reader sees of the running program through AT-SPI, while its
About window is open: the main window is a frame, the About window a dialog,
its link a link with an action and the web site's address, and its OK
button no default button."""
import sys
import time

import pyatspi


def find_app(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    app = find_app("quorvel-zaradu")
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    windows = {child.name: child for child in app if child is not None}
    failures = []
    main_window = windows.get("Quorvel Zaradu")
    about = windows.get("About Quorvel Zaradu")
    if main_window is None or main_window.getRole() != pyatspi.ROLE_FRAME:
        failures.append("the main window is not a frame: %r" % (main_window and main_window.getRoleName()))
    if about is None or about.getRole() != pyatspi.ROLE_DIALOG:
        failures.append("the About window is not a dialog: %r" % (about and about.getRoleName()))
    else:
        if not about.getState().contains(pyatspi.STATE_MODAL):
            failures.append("the About window is not modal while shown")
        links = [node for node in descendants(about) if node.getRole() == pyatspi.ROLE_LINK]
        if len(links) != 1:
            failures.append("the About window has %d links" % len(links))
        else:
            link = links[0]
            actions = link.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            if not names:
                failures.append("the link has no action")
            if "quorvel-zaradu.example.org" not in (link.description or ""):
                failures.append("the link does not give its address: %r" % link.description)
        # Neither default nor cancel button: nothing but its own press presses it.
        oks = [node for node in descendants(about)
               if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == "OK"]
        if len(oks) != 1:
            failures.append("the About window has %d OK buttons" % len(oks))
        elif oks[0].getState().contains(pyatspi.STATE_IS_DEFAULT):
            failures.append("the OK button is announced as the default button")
    for failure in failures:
        print(failure)
    if not failures:
        print("screen reader view: main window a frame, About a modal dialog, its link a link with an action")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
