#!/usr/bin/env python3
"""Prints the X window that owns a selection (CLIPBOARD by default), 0 when none does."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the X display")
name = (sys.argv[1] if len(sys.argv) > 1 else "CLIPBOARD").upper().encode()
print(x11.XGetSelectionOwner(display, x11.XInternAtom(display, name, 0)))
x11.XCloseDisplay(display)
