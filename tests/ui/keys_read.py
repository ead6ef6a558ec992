#!/usr/bin/env python3
"""Runs a command that types into an X11 window (xdotool ...) and waits until
the program owning the window has read the last key pressed: Qt stamps each
key press it handles as the window's _NET_WM_USER_TIME, so the wait ends when
that stamp reaches the last press's time.
Usage: keys_read.py <window id> <command...>; exits 1 when the program has not
read the keys within 10 s, or with the command's status when it fails."""
import select
import subprocess
import sys
import time

from Xlib import X, Xatom, display

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
user_time = d.intern_atom("_NET_WM_USER_TIME")
# Key events go to every client that selects them on the window.
window.change_attributes(event_mask=X.KeyPressMask)
d.sync()
status = subprocess.call(sys.argv[2:])
if status != 0:
    sys.exit(status)
d.sync()
last = None
while d.pending_events():
    e = d.next_event()
    if e.type == X.KeyPress:
        last = e.time
if last is None:
    sys.exit(0)  # nothing reached the window


def stamped():
    prop = window.get_full_property(user_time, Xatom.CARDINAL)
    return prop is not None and ((prop.value[0] - last) & 0xFFFFFFFF) < 0x80000000


deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    if stamped():
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)
