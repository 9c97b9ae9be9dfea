"""The launcher through AT-SPI, as a screen reader reads and works it.

Run by accessibility.sh, which sets up the X server, the buses and the
recording association; WORK holds app/tesvani, the recorder's log "opened",
and docs/ for the files the menu names.

Usage: /usr/bin/python3 accessibility.py WORK
"""

import os
import subprocess
import sys
import time

import pyatspi

work = sys.argv[1]
program = os.path.join(work, "app", "tesvani")
settings = os.path.join(work, "app", "tesvani.ini")
opened_log = os.path.join(work, "opened")
document = os.path.join(work, "docs", "売上 2026.xls")
missing = os.path.join(work, "docs", "missing.xls")
vacant_message = "ﾌｧｲﾙが指定されていません"

with open(document, "w"):
    pass
menu = (
    "[Form]\r\nTitle=営業 && 経理 &メニュー\r\n"
    "[DBName]\r\n1=&Sales\r\n2=在庫 && 発注\r\n"
    f"[DBFile]\r\n1={document}\r\n2=Non\r\n3={missing}\r\n"
)
with open(settings, "wb") as file:
    file.write(menu.encode("cp932"))

passed = 0
failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"ok     {name}")
    else:
        failed += 1
        print(f"FAILED {name}" + (f": {detail}" if detail else ""))
    return ok


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.1)


def clear_opened():
    if os.path.exists(opened_log):
        os.remove(opened_log)


def opened():
    try:
        with open(opened_log, encoding="utf-8") as log:
            return log.read().splitlines()
    except FileNotFoundError:
        return []


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def action(accessible, name):
    """Runs the named action; false where it cannot, as once the program has ended."""
    try:
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        return actions.doAction(names.index(name))
    except Exception:
        return False


class Launcher:
    """The program started from a working folder of its own."""

    def __init__(self):
        clear_opened()
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.log = os.path.join(work, "launcher.log")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                [program], cwd=os.path.join(work, "cwd"), env=environment,
                stdout=subprocess.DEVNULL, stderr=log)
        self.window = wait_for(lambda: self.top_level(), 30)

    def application(self):
        # An application that leaves the bus while it is listed answers with
        # an error; it is not the launcher, whose window is still awaited.
        for application in pyatspi.Registry.getDesktop(0):
            try:
                if application is not None and application.get_process_id() == self.process.pid:
                    return application
            except Exception:
                continue
        return None

    def what_it_said(self):
        """Whether the program still runs, and what it wrote on stderr."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return f"exit status {self.process.poll()}, stderr: {log.read()[-2000:]!r}"

    def top_level(self, role=None):
        """The first of the program's windows, or the first with role."""
        application = self.application()
        try:
            for window in application or []:
                if window is not None and role in (None, window.getRole()):
                    return window
        except Exception:  # still registering its windows: asked again
            pass
        return None

    def alert(self):
        return self.top_level(pyatspi.ROLE_ALERT)

    def running(self):
        return self.process.poll() is None

    def ended(self):
        return wait_for(lambda: not self.running())

    def stop(self):
        if self.running():
            self.process.terminate()
        self.process.wait()


def check_alert(what, alert, text):
    """The box is an alert titled Tesvani that reads text, with one OK button."""
    parts = list(descendants(alert)) if alert else []
    texts = [part.name for part in parts if part.getRole() == pyatspi.ROLE_LABEL]
    buttons = [part.name for part in parts if part.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(f"{what} is an alert named Tesvani", alert is not None and alert.name == "Tesvani")
    check(f"{what} reads its text", any(text in line for line in texts), repr(texts))
    check(f"{what} has one button, OK", buttons == ["OK"], repr(buttons))
    return parts[[part.name for part in parts].index("OK")] if "OK" in buttons else None


# --- names and roles, and the heading's action -----------------------------
launcher = Launcher()
window = launcher.window
if not check("the window shows", window is not None, launcher.what_it_said()):
    launcher.stop()
    print(f"accessibility: {passed} passed, {failed} failed")
    sys.exit(1)
check("the window is a dialog or a frame", window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME),
      window.getRoleName())
check("the window is named Tesvani", window.name == "Tesvani", repr(window.name))
heading, *buttons = list(window)
check("the heading is a label", heading.getRole() == pyatspi.ROLE_LABEL, heading.getRoleName())
check("the heading reads its caption without access-key marks",
      heading.name == "営業 & 経理 メニュー", repr(heading.name))
check("the buttons are ten push buttons",
      [button.getRole() for button in buttons] == [pyatspi.ROLE_PUSH_BUTTON] * 10,
      repr([button.getRoleName() for button in buttons]))
check("each reads its caption without access-key marks",
      [button.name for button in buttons] == ["Sales", "在庫 & 発注"] + [f"Button{n}" for n in range(3, 11)],
      repr([button.name for button in buttons]))
check("the heading offers one action", heading.queryAction().nActions == 1)
action(heading, "Press")
check("the heading's action opens the settings file", wait_for(lambda: opened() == [settings]), repr(opened()))
check("the launcher stays after the heading's action", launcher.running())

# A screen reader's click on the heading may send clicks and call its action
# for one command, as Orca's flat-review click does: the file opens once.
time.sleep(1.1)  # a second after the action above, which the next is not
clear_opened()
extents = heading.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1d")
action(heading, "Press")
wait_for(lambda: opened(), 5)
time.sleep(1)
check("a double-click and the heading's action together open the settings file once",
      opened() == [settings], repr(opened()))

# --- the vacant entry's box, and presses behind it ---------------------------
clear_opened()
action(buttons[1], "Press")
alert = wait_for(launcher.alert)
ok = check_alert("the vacant entry's box", alert, vacant_message)
for what, accessible in (("a button's press", buttons[0]), ("the heading's action", heading)):
    action(accessible, "Press")
    time.sleep(1)
    check(f"behind the box, {what} opens nothing", opened() == [], repr(opened()))
    check("and the launcher and its box stay", launcher.running() and launcher.alert() is not None)
if ok:
    action(ok, "Press")
check("OK closes the box", wait_for(lambda: launcher.alert() is None))
action(buttons[0], "Press")
check("with the box gone, a press opens its file", wait_for(lambda: opened() == [document]), repr(opened()))
check("and ends the launcher", launcher.ended())
launcher.stop()

# --- the box for a file that cannot be opened --------------------------------
launcher = Launcher()
action(list(launcher.window)[3], "Press")
alert = wait_for(launcher.alert)
ok = check_alert("the open-error box", alert, missing)
if ok:
    action(ok, "Press")
check("after the open-error box the launcher ends, having opened nothing", launcher.ended() and opened() == [])
launcher.stop()

print(f"accessibility: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
