#!/usr/bin/python3
"""End-to-end flows on the real quintic, driven and read through the accessibility bus (AT-SPI),
on whatever display the environment names (Wayland or X11), one after another in one session, each
on a program just started: atspi_flow.py [--screenshots FOLDER] QUINTIC FLOW... Fields are filled
as a paste fills them, buttons pressed by their action; every control is found by its accessible
name, so the names are checked on the way."""

import os
import re
import subprocess
import sys
import time

import pyatspi

CAPTION = "Решение алгебраического уравнения пятой степени"
QUINTIC_TITLE = "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"
COEFFICIENTS = ["Коэффициент " + c for c in "ABCDEF"]
# A screen reader gets a message up to this long whole, and of a longer one its two ends.
LONGEST_SPOKEN = 1000
ROOTS = ["Корень x%d" % i for i in range(1, 6)]
CHECKS = ["Проверка корня x%d" % i for i in range(1, 6)]
ROOT_LABELS = ["x1 =", "x2 = ", "x3 = ", "x4 = ", "x5 = "]
# Long enough for a loaded two-core machine; a flow that works takes a few seconds in all.
WAIT_SECONDS = 30


class Failure(Exception):
    pass


def wait_for(what, probe, expected=None):
    """Polls probe() until it gives expected (or anything true when expected is None)."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            value = probe()
        except Exception as error:  # the tree can change under a read
            value = error
        if expected is None:
            if value and not isinstance(value, Exception):
                return value
        elif value == expected:
            return value
        if time.monotonic() > deadline:
            raise Failure("%s:\n  expected: %r\n  actual:   %r" % (what, expected, value))
        time.sleep(0.05)


def children(node):
    node.clearCache()
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, name, role):
    """The child of node with this accessible name and role."""
    def probe():
        return [c for c in children(node) if c.name == name and c.getRoleName() == role]
    try:
        return wait_for("a %s named «%s»" % (role, name), probe)[0]
    except Failure:
        seen = ["%s «%s»" % (c.getRoleName(), c.name) for c in children(node)]
        raise Failure("no %s named «%s» in «%s»; there are:\n  %s"
                      % (role, name, node.name, "\n  ".join(seen)))


def text(node):
    node.clearCache()
    return node.queryText().getText(0, -1)


def states(node):
    node.clearCache()
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def press(button):
    button.queryAction().doAction(0)


class Flow:
    def __init__(self, program):
        self.log = os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "quintic.log")
        log = open(self.log, "w")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if env.get("QT_QPA_PLATFORM") == "wayland":
            # The log of the requests shows the compositor's view: the app id among them.
            env["WAYLAND_DEBUG"] = "client"
        # The accessibility bus and its registry are started before the program: a program that
        # starts them itself races their start-up and, on a loaded machine, may never be listed.
        desktop = pyatspi.Registry.getDesktop(0)
        wait_for("the accessibility registry", lambda: desktop.childCount >= 0)
        self.process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        self.app = find(desktop, "quintic", "application")
        self.frame = find(self.app, CAPTION, "filler")
        self.fields = {name: find(self.frame, name, "text")
                       for name in COEFFICIENTS + ROOTS + CHECKS}
        self.buttons = {}

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def button(self, name):
        if name not in self.buttons:
            self.buttons[name] = find(self.frame, name, "push button")
        return self.buttons[name]

    def expect_text(self, name, expected):
        wait_for("text of «%s»" % name, lambda: text(self.fields[name]), expected)

    def expect_label(self, name):
        find(self.frame, name, "label")

    def enter(self, texts):
        """Puts the six coefficient texts into A..F as a paste does."""
        for name, value in zip(COEFFICIENTS, texts):
            field = self.fields[name]
            field.queryEditableText().setTextContents(value)
            wait_for("text put into «%s»" % name, lambda: text(field), value)

    def dialog(self, message):
        """Waits for the program's dialog with this message, checks that a screen reader finds the
        message in a showing label of it, and presses its OK."""
        box = find(self.app, "Quintic", "alert")
        wait_for("a showing label of the dialog that reads «%s»" % message[:80],
                 lambda: [label for label in showing_labels(box) if reads(label, message)])
        # Qt puts the dialog's buttons into a box of their own.
        buttons = find(box, "", "panel")
        press(find(buttons, "OK", "push button"))
        wait_for("the dialog «%s» closed" % message[:80],
                 lambda: all(c.getRoleName() != "alert" for c in children(self.app)))

    def solve(self, texts):
        self.enter(texts)
        press(self.button("Вычислить"))


def showing_labels(node):
    """The names of the showing labels among node's descendants, as a screen reader finds them."""
    names = []
    for child in children(node):
        if not showing(child):
            continue
        if child.getRoleName() == "label":
            names.append(child.name)
        names += showing_labels(child)
    return names


def reads(spoken, message):
    """Whether spoken gives the message whole, or, for a long one, its beginning and its end around
    a mark that counts the characters left out."""
    if len(message) <= LONGEST_SPOKEN:
        return spoken == message
    mark = re.search(r" … \(пропущено знаков: (\d+)\) … ", spoken)
    if not mark:
        return False
    head, tail = spoken[:mark.start()], spoken[mark.end():]
    return (len(head) + len(tail) <= LONGEST_SPOKEN and message.startswith(head)
            and message.endswith(tail) and int(mark.group(1)) == len(message) - len(head) - len(tail))


def flow_start(flow):
    """The window as start-up leaves it, and «Вычислить» right away asks for B."""
    flow.expect_text(COEFFICIENTS[0], "1")
    for name in COEFFICIENTS[1:] + ROOTS:
        flow.expect_text(name, "")
    flow.expect_label(QUINTIC_TITLE)
    for label in ROOT_LABELS:
        flow.expect_label(label)
    for name in ROOTS:
        wait_for("«%s» shown" % name, lambda: showing(flow.fields[name]), True)
    for name in CHECKS:
        wait_for("«%s» hidden" % name, lambda: showing(flow.fields[name]), False)
    # The keys go to B once the window has the focus; a headless compositor never gives it.
    if states(flow.frame).contains(pyatspi.STATE_ACTIVE):
        field_b = flow.fields[COEFFICIENTS[1]]
        wait_for("B focused", lambda: states(field_b).contains(pyatspi.STATE_FOCUSED), True)
    else:
        print("The window was not activated: the focus in B is not checked here.")
    press(flow.button("Вычислить"))
    flow.dialog("Введите коэффициент B")
    flow.expect_text(COEFFICIENTS[0], "1")
    # A Wayland desktop finds the window's menu entry, and so its name and icon, by the app id.
    app_id = os.environ.get("QUINTIC_APP_ID")
    if os.environ.get("QT_QPA_PLATFORM") == "wayland" and app_id:
        wait_for("the app id the window gives the compositor",
                 lambda: {args for _, request, args in wayland_requests(flow.log)
                          if request == "set_app_id"}, {'"%s"' % app_id})


def wayland_requests(log):
    """The requests of a WAYLAND_DEBUG log, as (object, request, arguments)."""
    with open(log, encoding="utf-8", errors="replace") as lines:
        return [m.groups() for m in (re.search(r" -> (\S+@\d+)\.(\w+)\((.*)\)$", line.rstrip())
                                     for line in lines) if m]


def flow_degrees(flow, shot_folder):
    """One equation of each degree, written as under a comma locale."""
    flow.solve(["0", "0", "0", "0", "2", "-3"])
    flow.expect_text(ROOTS[0], "1,5")
    flow.expect_label("Решение линейного уравнения:")
    flow.expect_label(" x = ")

    flow.solve(["0", "0", "0", "1", "0", "1"])
    flow.expect_text(ROOTS[0], "0 +i*  1")
    flow.expect_text(ROOTS[1], "0 +i*  -1")
    flow.expect_label("Решение квадратного уравнения D*x^2+E*x+F=0")

    flow.solve(["0", "0", "1", "0", "0", "-1"])
    flow.expect_text(ROOTS[0], "1")
    flow.expect_text(ROOTS[1], "-0,5 +i*  0,866025403784439")
    flow.expect_text(ROOTS[2], "-0,5 +i*  -0,866025403784439")
    flow.expect_label("Решение кубического уравнения C*x^3+D*x^2+E*x+F=0")

    flow.solve(["0", "1", "0", "-5", "0", "4"])
    for name, root in zip(ROOTS, ["2", "-2", "1", "-1", ""]):
        flow.expect_text(name, root)
    flow.expect_label("Решение биквадратного уравнения")

    flow.solve(["1", "0", "0", "0", "0", "-1000"])
    flow.expect_text(ROOTS[4], "3,98107170553497")
    flow.expect_label(QUINTIC_TITLE)
    press(flow.button("Проверка"))
    for name in CHECKS:
        wait_for("«%s» shown" % name, lambda: showing(flow.fields[name]), True)
    wait_for("the check of x5",
             lambda: text(flow.fields[CHECKS[4]]).startswith("Для x5:      "), True)
    if shot_folder:
        subprocess.run(["weston-screenshooter"], cwd=shot_folder, check=True,
                       timeout=WAIT_SECONDS)


def flow_refused(flow):
    """A coefficient that is no number: the error dialog, and the window as it was."""
    flow.solve(["0", "0", "0", "1", "0", "1"])
    flow.expect_text(ROOTS[0], "0 +i*  1")
    flow.enter(["0", "0", "0", "1", "0", "1-"])
    flow.expect_text(ROOTS[0], "")  # the edit cleared the results
    press(flow.button("Вычислить"))
    flow.dialog("'1-' is not a valid floating point value.")
    flow.expect_text(ROOTS[0], "")
    flow.expect_text(COEFFICIENTS[5], "1-")
    # A refused text of 1 MiB: a screen reader gets the message's two ends.
    pasted = "7" * (1024 * 1024 - 1) + "x"
    flow.solve(["0", "0", "0", "1", "0", pasted])
    flow.dialog("'%s' is not a valid floating point value." % pasted)
    # The window still solves afterwards.
    flow.solve(["0", "0", "0", "1", "0", "1"])
    flow.expect_text(ROOTS[1], "0 +i*  -1")


def scene_text():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          check=True, timeout=WAIT_SECONDS).stdout


def scene():
    """The compositor's windows, topmost first, as (title, left, top, right, bottom)."""
    graph = scene_text()
    return [(title, int(x1), int(y1), int(x2), int(y2)) for title, x1, y1, x2, y2 in re.findall(
        r"role xdg_toplevel, .*top-level window '(.*)' of .*\n\s*"
        r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", graph)]


def our_windows():
    """The main window and the dialog as the compositor stacks them, topmost first."""
    return [w for w in scene() if w[0] in (CAPTION, "Quintic")]


def both_windows():
    windows = our_windows()
    return windows if len(windows) == 2 else None


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=WAIT_SECONDS)


def pointer_events(log, event):
    with open(log, encoding="utf-8", errors="replace") as lines:
        return sum(1 for line in lines if "wl_pointer@" in line and "." + event + "(" in line)


def settled_windows():
    """Both windows, once two reads of the scene a moment apart agree: a window the compositor is
    still placing would take the click somewhere else."""
    first = both_windows()
    time.sleep(0.2)
    return first if first and both_windows() == first else None


def flow_dialog_above(flow):
    """On a compositor with a seat: a click on the window beside the open dialog leaves the dialog
    above it and active, the next key goes to the dialog, and the dialog is the window's
    transient."""
    press(flow.button("Вычислить"))
    box = find(flow.app, "Quintic", "alert")
    wait_for("the dialog active", lambda: states(box).contains(pyatspi.STATE_ACTIVE), True)
    shown = wait_for("the window and the dialog settled on the screen", settled_windows)
    (_, left, top, right, bottom), = [w for w in shown if w[0] == CAPTION]
    dialog = next(w for w in shown if w[0] == "Quintic")
    # A point of the window below its title bar that the dialog does not cover.
    points = [(x, y) for y in (top + 80, bottom - 40) for x in (left + 40, right - 40)]
    x, y = next(p for p in points
                if not (dialog[1] <= p[0] < dialog[3] and dialog[2] <= p[1] < dialog[4]))
    # The pointer is over the window before the button goes down, so the click cannot race it.
    def moves():
        return pointer_events(flow.log, "enter") + pointer_events(flow.log, "motion")
    moved = moves()
    xdotool("mousemove", x, y)
    try:
        wait_for("the pointer in the window", lambda: moves() > moved, True)
    except Failure as failure:
        raise Failure("%s\n  at (%d, %d) in the scene:\n%s" % (failure, x, y, scene_text()))
    clicks = pointer_events(flow.log, "button")
    xdotool("click", 1)
    # Press and release have reached the program: the compositor has acted on the click.
    wait_for("the click delivered", lambda: pointer_events(flow.log, "button") >= clicks + 2, True)
    wait_for("the windows from the top", lambda: [w[0] for w in our_windows()],
             ["Quintic", CAPTION])
    wait_for("the dialog still active", lambda: states(box).contains(pyatspi.STATE_ACTIVE), True)
    xdotool("key", "Return")
    wait_for("the dialog closed by the next key",
             lambda: all(c.getRoleName() != "alert" for c in children(flow.app)), True)
    calls = wayland_requests(flow.log)
    window = [o for o, request, args in calls if request == "set_title" and args == '"%s"' % CAPTION]
    dialog = [o for o, request, args in calls if request == "set_title" and args == '"Quintic"']
    parents = [args for o, request, args in calls if o == dialog[-1] and request == "set_parent"]
    if parents[-1:] != [window[-1]]:
        raise Failure("the dialog %s has the parents %s, not the window %s"
                      % (dialog[-1], parents, window[-1]))


def main():
    args = sys.argv[1:]
    shot_folder = None
    if args[:1] == ["--screenshots"]:
        shot_folder, args = args[1], args[2:]
    program, names = args[0], args[1:]
    flows = {"start": flow_start,
             "degrees": lambda flow: flow_degrees(flow, shot_folder),
             "refused": flow_refused,
             "dialog_above": flow_dialog_above}
    unknown = [name for name in names if name not in flows]
    if unknown or not names:
        raise SystemExit("no flow named " + ", ".join(unknown) if unknown else "no flow given")
    for name in names:
        flow = Flow(program)
        try:
            flows[name](flow)
        except Failure as failure:
            print("FAIL (%s, %s): %s" % (name, os.environ.get("QT_QPA_PLATFORM"), failure),
                  file=sys.stderr)
            with open(flow.log, encoding="utf-8", errors="replace") as log:
                print("--- the program's log:\n" + "".join(line[:300] for line in log.readlines()[-40:]),
                      file=sys.stderr)
            return 1
        finally:
            flow.close()
        print("PASS (%s, %s)" % (name, os.environ.get("QT_QPA_PLATFORM")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
