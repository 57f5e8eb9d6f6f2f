#!/usr/bin/python3
"""Runs xdotool steps against an X window and prints how long each one kept the window from answering.

    time_steps.py WINDOW_ID STEP...

Each STEP is one xdotool command line, for instance "key ctrl+v" or "mousemove --window 123 56 208 click 1".
After the step, the window is sent _NET_WM_PING over and over; a client answers a ping only from its event
loop, so the first ping answered within PROMPT seconds of being sent marks the moment the window answers
again. The ping goes out after xdotool's input events, and the X server delivers both in that order, so a
ping can never overtake the key whose handling it times. Prints "STEP<TAB>MILLISECONDS" per step, the
time from starting the step until that prompt answer.
"""

import select
import subprocess
import sys
import time

from Xlib import X, display, protocol

# A ping answered faster than this came from an idle event loop.
PROMPT = 0.05
# Longer than anything measured: past this the window is taken to be hung.
GIVE_UP = 300.0


class Pinger:
    def __init__(self, window_id):
        self.display = display.Display()
        self.root = self.display.screen().root
        # A client answers a ping by sending it on to the root window, for the window manager, with the
        # StructureNotify and SubstructureRedirect masks (Qt does); every client that selected one of
        # them there receives the answer, and only the window manager may select SubstructureRedirect.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.display.intern_atom("_NET_WM_PING")
        self.window_id = window_id
        self.window = self.display.create_resource_object("window", window_id)
        self.serial = 0

    def ping(self, timeout):
        """Sends one ping and returns its round trip in seconds, or None if it was not answered in time."""
        self.serial += 1
        message = protocol.event.ClientMessage(
            window=self.window,
            client_type=self.protocols,
            data=(32, [self.ping_atom, self.serial, self.window_id, 0, 0]),
        )
        sent = time.monotonic()
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()
        deadline = sent + timeout
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if (
                    event.type == X.ClientMessage
                    and event.client_type == self.protocols
                    and event.data[1][0] == self.ping_atom
                    and event.data[1][1] == self.serial
                ):
                    return time.monotonic() - sent
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)

    def until_prompt(self, started):
        """Returns the seconds from STARTED until a ping was answered promptly."""
        while time.monotonic() - started < GIVE_UP:
            round_trip = self.ping(GIVE_UP)
            if round_trip is not None and round_trip <= PROMPT:
                return time.monotonic() - started
        raise SystemExit(f"the window did not answer within {GIVE_UP:.0f} s")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pinger = Pinger(int(sys.argv[1], 0))
    # The window must answer before the first step, or the figures would include earlier work.
    pinger.until_prompt(time.monotonic())
    for step in sys.argv[2:]:
        started = time.monotonic()
        subprocess.run(["xdotool", *step.split()], check=True)
        print(f"{step}\t{pinger.until_prompt(started) * 1000:.0f}", flush=True)


if __name__ == "__main__":
    main()
