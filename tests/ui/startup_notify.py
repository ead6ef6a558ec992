#!/usr/bin/python3
"""Waits for the X11 startup-notification message that ends a launch
(freedesktop.org startup-notification: "remove: ID=<id>", sent to the root
window in 20-byte pieces of _NET_STARTUP_INFO_BEGIN / _NET_STARTUP_INFO).

usage: startup_notify.py ID SECONDS   (on $DISPLAY; prints "listening" once ready)
exit 0 when the launch with that id was reported complete, 1 otherwise.
"""
import select
import sys
import time

from Xlib import X, display

startup_id, seconds = sys.argv[1], float(sys.argv[2])
d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.PropertyChangeMask)
begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
more = d.intern_atom("_NET_STARTUP_INFO")
d.sync()
print("listening", flush=True)

pieces = {}
end = time.monotonic() + seconds
while time.monotonic() < end:
    if not d.pending_events():
        select.select([d], [], [], 0.1)
        continue
    event = d.next_event()
    if event.type != X.ClientMessage or event.client_type not in (begin, more):
        continue
    window = event.window.id
    if event.client_type == begin:
        pieces[window] = b""
    elif window not in pieces:
        continue
    pieces[window] += bytes(event.data[1])
    if b"\0" in pieces[window]:
        message = pieces.pop(window).split(b"\0")[0].decode()
        print(message, flush=True)
        if message.startswith("remove:") and ("ID=%s" % startup_id) in message:
            sys.exit(0)
sys.exit(1)
