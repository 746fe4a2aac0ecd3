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
# How long one awaited event may take before the flow gives up: the flows' one budget, which
# run_atspi.sh takes from wait_budget.sh.
if "QUINTIC_WAIT_SECONDS" not in os.environ:
    raise SystemExit("QUINTIC_WAIT_SECONDS is not set: run the flows through run_atspi.sh")
WAIT_SECONDS = float(os.environ["QUINTIC_WAIT_SECONDS"])
# The compositor the program runs on (scripts/with-wayland), None on X11.
COMPOSITOR = (os.environ.get("QUINTIC_COMPOSITOR")
              if os.environ.get("QT_QPA_PLATFORM") == "wayland" else None)
# Why the session never gives a new window the keyboard, None where it does: on X11 a window
# manager gives it, or with none Qt takes it itself; a compositor with a seat gives it; a headless
# one has no keyboard to give.
NO_ACTIVATION = ("%s runs headless: it has no keyboard to give a window" % COMPOSITOR
                 if COMPOSITOR and os.environ.get("QUINTIC_COMPOSITOR_BACKEND") == "headless"
                 else None)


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
        # Each flow's program is new: one that an earlier flow ended must have left the registry,
        # or it would be found in place of this one.
        desktop = pyatspi.Registry.getDesktop(0)
        wait_for("the accessibility registry answering, with no quintic on it",
                 lambda: all(c.name != "quintic" for c in children(desktop)), True)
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
    # The keys go to B once the window has the focus.
    if NO_ACTIVATION:
        print("The focus in B is not checked: %s." % NO_ACTIVATION)
    else:
        wait_for("the window active", lambda: states(flow.frame).contains(pyatspi.STATE_ACTIVE),
                 True)
        field_b = flow.fields[COEFFICIENTS[1]]
        wait_for("B focused", lambda: states(field_b).contains(pyatspi.STATE_FOCUSED), True)
    press(flow.button("Вычислить"))
    flow.dialog("Введите коэффициент B")
    flow.expect_text(COEFFICIENTS[0], "1")
    # A Wayland desktop finds the window's menu entry, and so its name and icon, by the app id.
    app_id = os.environ.get("QUINTIC_APP_ID")
    if os.environ.get("QT_QPA_PLATFORM") == "wayland" and app_id:
        wait_for("the app id the window gives the compositor",
                 lambda: {args for _, request, args in wayland_requests(flow.log)
                          if request == "set_app_id"}, {'"%s"' % app_id})


def wayland_log(log):
    """The requests and events of a WAYLAND_DEBUG log in their order, as (request, object, name,
    arguments): request is True for what the program asked, False for what the compositor sent."""
    with open(log, encoding="utf-8", errors="replace") as lines:
        return [(m.group(1) is not None, m.group(2), m.group(3), m.group(4))
                for m in (re.search(r"\] +(-> )?(\w+@\d+)\.(\w+)\((.*)\)$", line.rstrip())
                          for line in lines) if m]


def wayland_requests(log):
    """The requests of a WAYLAND_DEBUG log, as (object, request, arguments)."""
    return [(obj, name, args) for request, obj, name, args in wayland_log(log) if request]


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


# Where the window's note in pure red (Label13) begins in the window, and how wide it is.
NOTE_LEFT, NOTE_TOP, NOTE_WIDTH = 136, 344, 555
# Points of the window, from its top left, where it shows nothing but its background while the
# check rows are hidden: beside the coefficient fields, then where the check rows will be.
CLICK_POINTS = [(385, 62), (780, 62), (385, 102), (780, 102), (385, 142), (780, 142),
                (400, 420), (700, 420), (400, 500), (700, 500)]


def window_on_screen():
    """The top left of the window's inside on the X screen that the compositor draws into, found by
    its red note; None until the note is drawn whole."""
    shot = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True,
                          timeout=WAIT_SECONDS).stdout
    box = subprocess.run(["convert", "png:-", "-fill", "black", "+opaque", "red", "-format", "%@",
                          "info:"], input=shot, capture_output=True, check=True,
                         timeout=WAIT_SECONDS).stdout.decode()
    width, _, left, top = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
    if not 0.9 * NOTE_WIDTH <= width <= NOTE_WIDTH:
        return None
    return left - NOTE_LEFT, top - NOTE_TOP


class Seat:
    """What the compositor has told the program of its seat, read from the program's Wayland log:
    the surface under the pointer and the surface with the keyboard (None for neither of the
    program's), the count of pointer moves and of button events, and the surfaces the keyboard
    entered, in order."""

    def __init__(self, log):
        self.pointer = self.keyboard = None
        self.moves = self.buttons = 0
        self.keyboard_entered = []
        pointer = None  # the program's first pointer; Qt asks for more for gestures
        for request, obj, name, args in wayland_log(log):
            if request:
                if name == "get_pointer" and pointer is None:
                    pointer = re.search(r"wl_pointer@\d+", args).group(0)
            elif obj == pointer:
                if name in ("enter", "leave", "motion"):
                    self.moves += 1
                    if name != "motion":
                        self.pointer = args.split(", ")[1] if name == "enter" else None
                elif name == "button":
                    self.buttons += 1
            elif obj.startswith("wl_keyboard@") and name in ("enter", "leave"):
                self.keyboard = args.split(", ")[1] if name == "enter" else None
                if self.keyboard:
                    self.keyboard_entered.append(self.keyboard)


def toplevel_surfaces(log):
    """The wl_surface of the latest window of each title, and the window (xdg_toplevel) itself."""
    surfaces, toplevels, titled = {}, {}, {}
    for request, obj, name, args in wayland_log(log):
        if not request:
            continue
        if name == "get_xdg_surface":
            xdg_surface, surface = re.findall(r"(?:xdg_surface|wl_surface)@\d+", args)
            surfaces[xdg_surface] = surface
        elif name == "get_toplevel":
            toplevels[re.search(r"xdg_toplevel@\d+", args).group(0)] = surfaces.get(obj)
        elif name == "set_title" and obj in toplevels:
            titled[args[1:-1]] = (toplevels[obj], obj)
    return titled


def offers(log, interface):
    """Whether the compositor offered the program this global."""
    return any(not request and name == "global" and '"%s"' % interface in args
               for request, _, name, args in wayland_log(log))


def scene_text():
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          check=True, timeout=WAIT_SECONDS).stdout


def stacking():
    """The titles of weston's windows, topmost first."""
    return re.findall(r"role xdg_toplevel, .*top-level window '(.*)' of ", scene_text())


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=WAIT_SECONDS)


def flow_dialog_above(flow):
    """On a compositor with a seat: after a click on the window beside the open dialog the next key
    goes to the dialog; the dialog is the window's transient and stays above the window, where the
    pointer finds it over the window and in weston's scene."""
    left, top = wait_for("the window drawn whole on the screen", window_on_screen)
    press(flow.button("Вычислить"))
    box = find(flow.app, "Quintic", "alert")
    wait_for("the dialog active", lambda: states(box).contains(pyatspi.STATE_ACTIVE), True)
    surfaces = toplevel_surfaces(flow.log)
    (window, window_toplevel), (dialog, dialog_toplevel) = surfaces[CAPTION], surfaces["Quintic"]
    names = {window: "the window", dialog: "the dialog", None: "no window of the program"}
    wait_for("the keyboard in the dialog", lambda: names.get(Seat(flow.log).keyboard), "the dialog")

    def surface_at(point):
        """The program's surface that the compositor finds under the pointer moved to point, seen
        through the event the move gives the program."""
        moves = Seat(flow.log).moves
        xdotool("mousemove", *point)

        def arrived():
            seat = Seat(flow.log)
            return seat if seat.moves > moves and seat.pointer in (window, dialog) else None
        try:
            return wait_for("the pointer in the window or the dialog", arrived).pointer
        except Failure as failure:
            where = scene_text() if COMPOSITOR == "weston" else ""
            raise Failure("%s\n  at (%d, %d), the pointer in %s\n%s"
                          % (failure, *point, names.get(Seat(flow.log).pointer), where))

    # Where the dialog covers the window, over a grid of the window's points, and a point of the
    # window beside the dialog to click.
    size = flow.frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    grid = [(left + x, top + y) for y in [*range(20, size.height - 20, 60), size.height - 20]
            for x in [*range(20, size.width - 20, 65), size.width - 20]]
    covered = [point for point in grid if surface_at(point) == dialog]
    point = next((p for p in ((left + x, top + y) for x, y in CLICK_POINTS)
                  if surface_at(p) == window), None)
    if not point:
        raise Failure("the dialog covers every point of the window tried: %s" % CLICK_POINTS)

    # The button stays down until the compositor and the program have acted on the press, as under
    # a hand, whose release comes a tenth of a second or so later. mutter grants an activation only
    # for the press, and Qt asks for it with its latest input: with the release already read (an
    # instant click) the dialog would only be marked as asking for attention.
    before = Seat(flow.log)
    xdotool("mousedown", 1)
    wait_for("the press delivered", lambda: Seat(flow.log).buttons > before.buttons, True)
    entered = [names.get(s) for s in Seat(flow.log).keyboard_entered[len(before.keyboard_entered):]]
    key_checked = True
    if "the window" not in entered:
        print("%s keeps the keyboard in the dialog on a click on the window." % COMPOSITOR)
    elif offers(flow.log, "xdg_activation_v1"):
        print("%s gives the keyboard to the window on the click; the program must ask for it back for"
              " the dialog (xdg_activation_v1)." % COMPOSITOR)
        wait_for("the keyboard back in the dialog after the click",
                 lambda: names.get(Seat(flow.log).keyboard), "the dialog")
    else:
        print("%s gives the keyboard to the window on the click and lets no program activate its"
              " own window (no xdg_activation_v1): the key after the click is not checked here."
              % COMPOSITOR)
        key_checked = False
    xdotool("mouseup", 1)
    wait_for("the release delivered", lambda: Seat(flow.log).buttons >= before.buttons + 2, True)
    # Where the dialog covered the window, it still does.
    above = [point for point in covered if surface_at(point) != dialog]
    if above:
        raise Failure("after the click the window lies above the dialog at %s" % above)
    if not covered:
        print("On %s the dialog covers none of the window's points tried: which lies above is not"
              " seen by the pointer here." % COMPOSITOR)
    if COMPOSITOR == "weston":
        wait_for("the windows from the top",
                 lambda: [title for title in stacking() if title in (CAPTION, "Quintic")],
                 ["Quintic", CAPTION])
    if key_checked:
        wait_for("the keyboard in the dialog after the click",
                 lambda: names.get(Seat(flow.log).keyboard), "the dialog")
        wait_for("the dialog active after the click",
                 lambda: states(box).contains(pyatspi.STATE_ACTIVE), True)
        xdotool("key", "Return")
        wait_for("the dialog closed by the next key",
                 lambda: all(c.getRoleName() != "alert" for c in children(flow.app)), True)
    else:
        flow.dialog("Введите коэффициент B")
    parents = [args for obj, name, args in wayland_requests(flow.log)
               if obj == dialog_toplevel and name == "set_parent"]
    if parents[-1:] != [window_toplevel]:
        raise Failure("the dialog %s has the parents %s, not the window %s"
                      % (dialog_toplevel, parents, window_toplevel))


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
    where = COMPOSITOR or os.environ.get("QT_QPA_PLATFORM")
    for name in names:
        flow = Flow(program)
        try:
            flows[name](flow)
        except Failure as failure:
            print("FAIL (%s, %s): %s" % (name, where, failure), file=sys.stderr)
            with open(flow.log, encoding="utf-8", errors="replace") as log:
                print("--- the program's log:\n" + "".join(line[:300] for line in log.readlines()[-40:]),
                      file=sys.stderr)
            return 1
        finally:
            flow.close()
        print("PASS (%s, %s)" % (name, where))
    return 0


if __name__ == "__main__":
    sys.exit(main())
