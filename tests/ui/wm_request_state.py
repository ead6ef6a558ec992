#!/usr/bin/env python3
"""Asks the window manager to put an X11 window in a state (as wmctrl -b add
does) and waits for its answer: the window's _NET_WM_STATE or its geometry
changing.  Usage: wm_request_state.py <window id> <state>[,<state>] [seconds]
Exits 0 once the manager has acted, 1 when it has not within the time (a
manager may ignore a state it does not offer)."""
import select
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
root = d.screen().root
window = d.create_resource_object("window", int(sys.argv[1], 0))
timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
states = [d.intern_atom("_NET_WM_STATE_" + s.upper()) for s in sys.argv[2].split(",")][:2]
wm_state = d.intern_atom("_NET_WM_STATE")
window.change_attributes(event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
d.sync()
add = 1
root.send_event(event.ClientMessage(window=window, client_type=wm_state,
                                    data=(32, [add, states[0], states[1] if len(states) > 1 else 0, 2, 0])),
                event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
d.flush()
deadline = time.monotonic() + timeout
while time.monotonic() < deadline:
    while d.pending_events():
        e = d.next_event()
        if e.type == X.PropertyNotify and e.atom == wm_state:
            sys.exit(0)
        if e.type == X.ConfigureNotify:
            sys.exit(0)
    select.select([d], [], [], max(0.0, deadline - time.monotonic()))
sys.exit(1)
