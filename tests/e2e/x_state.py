#!/usr/bin/env python3
"""Reads what the end-to-end flows wait for off the X server on DISPLAY, without changing it.

  x_state.py find --name RE|--class RE  the visible windows whose name (or class) the extended
                                     regular expression finds, ignoring case, one id a line, in
                                     the order of the window tree, as xdotool search --onlyvisible
                                     lists them; a window that goes during the walk is passed over
  x_state.py selection-owner [NAME]  the window that owns a selection (CLIPBOARD by default), 0 if none
  x_state.py window-manager          exits 0 once a window manager manages the screen: it has taken
                                     the root window's substructure (so every new window goes
                                     through it) and named its check window as the EWMH says
  x_state.py released WINDOW         exits 0 once no window manager holds WINDOW: it is gone, or
                                     unmapped straight under the root (a manager has let go of it)
  x_state.py watch                   prints "watching" once it sees every window made on the screen,
                                     then the id of each new one, a line each, until its input ends
  x_state.py mark                    makes a window, and prints its id once the server has made it:
                                     a watcher that prints it has printed every window made before
  x_state.py ping WINDOW COUNT SECONDS
                                     exits 0 once the client of WINDOW has handled everything sent
                                     to it before: COUNT pings (_NET_WM_PING), each sent once the
                                     one before is answered; 1 when the answers take longer than
                                     SECONDS in all. Qt and Wine answer a ping from the event loop
                                     of the thread that draws the window: each answer shows that
                                     the loop has come round again, past the events sent before it
"""
import ctypes
import os
import re
import select
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
Display = ctypes.c_void_p
Window = Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", Window), ("window", Window)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("create", XCreateWindowEvent),
                ("client", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
CREATE_NOTIFY = 16
CLIENT_MESSAGE = 33
IS_UNMAPPED = 0
IS_VIEWABLE = 2
XA_WINDOW = 33
ANY_PROPERTY_TYPE = 0

x11.XOpenDisplay.restype = Display
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [Display]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = Window
x11.XGetSelectionOwner.argtypes = [Display, Atom]
x11.XGetWindowAttributes.argtypes = [Display, Window, ctypes.POINTER(XWindowAttributes)]
x11.XGetWindowProperty.argtypes = [
    Display, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x11.XQueryTree.argtypes = [
    Display, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
    ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetClassHint.argtypes = [Display, Window, ctypes.POINTER(XClassHint)]
x11.XSelectInput.argtypes = [Display, Window, ctypes.c_long]
x11.XSync.argtypes = [Display, ctypes.c_int]
x11.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
x11.XFlush.argtypes = [Display]
x11.XPending.argtypes = [Display]
x11.XNextEvent.argtypes = [Display, ctypes.POINTER(XEvent)]
x11.XConnectionNumber.argtypes = [Display]
x11.XCreateSimpleWindow.restype = Window
x11.XCreateSimpleWindow.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XCloseDisplay.argtypes = [Display]
# A window that is gone is an answer here, not an error that ends the process.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, Display, ctypes.c_void_p)(lambda display, event: 0)
x11.XSetErrorHandler(ERROR_HANDLER)


def read_property(display, window, name, kind, length):
    """A property's items (bytes of 8-bit data, or a list of 32-bit items), or None."""
    actual, size, count, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    atom = x11.XInternAtom(display, name, 0)
    if x11.XGetWindowProperty(display, window, atom, 0, length, 0, kind, ctypes.byref(actual),
                              ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                              ctypes.byref(data)) != 0 or not data:
        return None
    if size.value == 8:
        value = ctypes.string_at(data, count.value)
    else:
        value = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
    x11.XFree(data)
    return value


def window_property(display, window, name):
    """The one window a WINDOW property names, or None."""
    value = read_property(display, window, name, XA_WINDOW, 1)
    return value[0] if value and len(value) == 1 else None


def window_name(display, window):
    for name in (b"_NET_WM_NAME", b"WM_NAME"):
        value = read_property(display, window, name, ANY_PROPERTY_TYPE, 4096)
        if isinstance(value, bytes):
            return value.decode("utf-8", "replace")
    return None


def window_class(display, window):
    hint = XClassHint()
    if not x11.XGetClassHint(display, window, ctypes.byref(hint)):
        return None
    found = ctypes.string_at(hint.res_class).decode("utf-8", "replace") if hint.res_class else ""
    for part in (hint.res_name, hint.res_class):
        if part:
            x11.XFree(part)
    return found


def children(display, window):
    root, parent = Window(), Window()
    found, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(found), ctypes.byref(count)):
        return []
    listed = found[:count.value] if found else []
    if found:
        x11.XFree(found)
    return listed


def find(display, what, pattern):
    """Depth first from the root, each window's children bottom to top, as xdotool walks."""
    expression = re.compile(pattern, re.IGNORECASE)
    text_of = window_name if what == "--name" else window_class
    found, pending = [], [x11.XDefaultRootWindow(display)]
    while pending:
        window = pending.pop()
        pending.extend(reversed(children(display, window)))
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
            continue
        if attributes.map_state != IS_VIEWABLE:
            continue
        text = text_of(display, window)
        if text is not None and expression.search(text):
            found.append(window)
    return found


def window_manager(display):
    root = x11.XDefaultRootWindow(display)
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, root, ctypes.byref(attributes)):
        return False
    if not attributes.all_event_masks & SUBSTRUCTURE_REDIRECT_MASK:
        return False
    check = window_property(display, root, b"_NET_SUPPORTING_WM_CHECK")
    return check is not None and window_property(display, check, b"_NET_SUPPORTING_WM_CHECK") == check


def released(display, window):
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return True
    root, parent = Window(), Window()
    children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return True
    if children:
        x11.XFree(children)
    return parent.value == root.value and attributes.map_state == IS_UNMAPPED


def watch(display):
    """Windows made as children of the root: every top-level window, whoever makes it."""
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    print("watching", flush=True)
    event = XEvent()
    connection = x11.XConnectionNumber(display)
    while True:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == CREATE_NOTIFY:
                print(hex(event.create.window), flush=True)
        ready, _, _ = select.select([connection, sys.stdin], [], [])
        if sys.stdin in ready and not os.read(sys.stdin.fileno(), 4096):
            return


def mark(display):
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x11.XSync(display, 0)
    print(hex(window), flush=True)


def ping(display, window, count, seconds):
    deadline = time.monotonic() + seconds
    root = x11.XDefaultRootWindow(display)
    protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    ping_atom = x11.XInternAtom(display, b"_NET_WM_PING", 0)
    # The answer goes to the root window, to whoever watches its structure (Qt) or its
    # substructure (Wine).
    x11.XSelectInput(display, root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    connection = x11.XConnectionNumber(display)
    for number in range(1, count + 1):
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = protocols
        event.client.format = 32
        # The time stamp field carries the ping's number, so that each answer is told from the
        # others.
        event.client.data[:] = [ping_atom, number, window, 0, 0]
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        answered = False
        while not answered:
            while not answered and x11.XPending(display):
                x11.XNextEvent(display, ctypes.byref(event))
                answered = (event.type == CLIENT_MESSAGE and event.client.window == root
                            and event.client.data[0] == ping_atom
                            and event.client.data[1] == number)
            if answered:
                break
            left = deadline - time.monotonic()
            if left <= 0:
                print("x_state.py ping: window %#x did not answer ping %d of %d"
                      % (window, number, count), file=sys.stderr)
                return False
            select.select([connection], [], [], left)
    return True


def main(args):
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    try:
        if args[:1] == ["find"] and len(args) == 3 and args[1] in ("--name", "--class"):
            for window in find(display, args[1], args[2]):
                print(window)
            return 0
        if args[:1] == ["selection-owner"] and len(args) <= 2:
            name = (args[1] if len(args) > 1 else "CLIPBOARD").upper().encode()
            print(x11.XGetSelectionOwner(display, x11.XInternAtom(display, name, 0)))
            return 0
        if args == ["window-manager"]:
            return 0 if window_manager(display) else 1
        if args == ["watch"]:
            watch(display)
            return 0
        if args == ["mark"]:
            mark(display)
            return 0
        if args[:1] == ["ping"] and len(args) == 4:
            return 0 if ping(display, int(args[1], 0), int(args[2]), float(args[3])) else 1
        if args[:1] == ["released"] and len(args) == 2:
            return 0 if released(display, int(args[1], 0)) else 1
        sys.exit(__doc__)
    finally:
        x11.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
