"""The launcher's windows over its main one, as a screen reader finds them
through AT-SPI, for the shell tests.

  launcher_windows.py list PID: a line for each, "password" for the password
    dialog or "alert" for a message box, a tab, and all it says.
  launcher_windows.py press-ok PID: presses the message box's button through
    its own action, as a click or a screen reader does; fails without a box.
"""
import sys

import pyatspi


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def windows(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            yield from (window for window in app if window is not None)


def list_windows(pid):
    for window in windows(pid):
        inside = list(nodes(window))
        roles = [node.getRole() for node in inside]
        if window.getRole() == pyatspi.ROLE_ALERT:
            kind = "alert"
        elif pyatspi.ROLE_PASSWORD_TEXT in roles:
            kind = "password"
        else:
            continue
        said = [text for node in inside if node.getRole() != pyatspi.ROLE_PUSH_BUTTON
                for text in (node.name, node.description) if text]
        print(kind + "\t" + " ".join(said).replace("\n", " "))
    return 0


def press_ok(pid):
    for window in windows(pid):
        if window.getRole() == pyatspi.ROLE_ALERT:
            for node in nodes(window):
                if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                    node.queryAction().doAction(0)
                    return 0
    return 1


if __name__ == "__main__":
    command, pid = sys.argv[1], int(sys.argv[2])
    sys.exit({"list": list_windows, "press-ok": press_ok}[command](pid))
