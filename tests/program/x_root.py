"""What an X desktop hears on its root window while the program starts: the startup-notification messages
that end a launch's feedback (_NET_STARTUP_INFO), the top-level windows as they are mapped, and every
change of the active window the window manager announces (_NET_ACTIVE_WINDOW). Each is recorded as it
arrives, with its moment, by a thread with an X connection of its own, so that nothing between two looks
can be missed. Also a window of another program's, to hold the focus before the program starts."""

import threading
import time

from Xlib import X, Xatom, display, error, protocol

from expectations import Failure

# The startup-notification protocol's messages come in client messages of 20 bytes, the first of one
# type, the rest of another, and end with a NUL byte.
FIRST_CHUNK, FURTHER_CHUNK = "_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"


def parse_startup_message(message):
    """(type, {key: value}) of a startup-notification message as the protocol reads it: a type, a colon,
    then key=value pairs split at spaces, where a value may be quoted and a backslash escapes the next
    character; None where the message is not well formed."""
    kind, colon, rest = message.partition(":")
    if not colon or not kind or " " in kind:
        return None
    pairs, at = {}, 0
    while True:
        while at < len(rest) and rest[at] == " ":
            at += 1
        if at == len(rest):
            return kind, pairs
        equals = rest.find("=", at)
        if equals < 0 or " " in rest[at:equals]:
            return None
        key, at, value, quoted = rest[at:equals], equals + 1, [], False
        while at < len(rest) and (quoted or rest[at] != " "):
            c = rest[at]
            if c == "\\":
                if at + 1 == len(rest):
                    return None
                value.append(rest[at + 1])
                at += 2
                continue
            if c == '"':
                quoted = not quoted
            else:
                value.append(c)
            at += 1
        if quoted:
            return None
        pairs[key] = "".join(value)


class RootWatcher:
    """Records, from its making until stop(), what the root window of DISPLAY hears: startup messages as
    (moment, sender, text), maps of top-level windows as (moment, window), and the active window as
    (moment, window or None, the process id its owner gave it or None) at the start and at each change,
    read as it changes: a window may be gone soon after."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.atoms = {name: self.display.intern_atom(name)
                      for name in (FIRST_CHUNK, FURTHER_CHUNK, "_NET_ACTIVE_WINDOW", "_NET_WM_PID")}
        self.messages, self.maps, self.active = [], [], []
        self._partial = {}
        self._stopping = False
        self.root.change_attributes(event_mask=X.PropertyChangeMask | X.SubstructureNotifyMask)
        self.display.sync()
        self._record_active(time.monotonic())
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _active_window(self):
        value = self.root.get_full_property(self.atoms["_NET_ACTIVE_WINDOW"], Xatom.WINDOW)
        return value.value[0] or None if value and len(value.value) else None

    def _record_active(self, now):
        window, pid = self._active_window(), None
        if window:
            try:
                owner = self.display.create_resource_object("window", window).get_full_property(
                    self.atoms["_NET_WM_PID"], Xatom.CARDINAL)
                pid = owner.value[0] if owner and len(owner.value) else None
            except error.BadWindow:
                pass
        self.active.append((now, window, pid))

    def _run(self):
        while not self._stopping:
            if not self.display.pending_events():
                time.sleep(0.002)
                continue
            event = self.display.next_event()
            now = time.monotonic()
            if event.type == X.ClientMessage and event.client_type in (self.atoms[FIRST_CHUNK],
                                                                       self.atoms[FURTHER_CHUNK]):
                self._chunk(now, event)
            elif event.type == X.MapNotify and not event.override:
                self.maps.append((now, event.window.id))
            elif event.type == X.PropertyNotify and event.atom == self.atoms["_NET_ACTIVE_WINDOW"]:
                self._record_active(now)

    def _chunk(self, now, event):
        sender = event.window.id
        _, data = event.data
        if event.client_type == self.atoms[FIRST_CHUNK]:
            self._partial[sender] = b""
        elif sender not in self._partial:
            return  # the rest of a message begun before the watch
        self._partial[sender] += bytes(data)
        text, nul, _ = self._partial[sender].partition(b"\0")
        if nul:
            del self._partial[sender]
            self.messages.append((now, sender, text.decode("utf-8", errors="replace")))

    def stop(self):
        self._stopping = True
        self._thread.join()


class OtherWindow:
    """A window of another program's, mapped and given the focus, as the window a user works in before
    starting the program."""

    TITLE = "Another program"

    def __init__(self):
        self.display = display.Display()
        screen = self.display.screen()
        self.window = screen.root.create_window(50, 50, 300, 200, 0, screen.root_depth,
                                                background_pixel=screen.white_pixel)
        self.window.set_wm_name(self.TITLE)
        self.window.map()
        self.display.sync()
        self.id = self.window.id

    def focus(self, watcher, patience_s):
        """Asks the window manager to activate it, as a task bar does, until it is the active window."""
        root = self.display.screen().root
        request = protocol.event.ClientMessage(
            window=self.window, client_type=self.display.intern_atom("_NET_ACTIVE_WINDOW"),
            data=(32, [2, X.CurrentTime, 0, 0, 0]))  # 2: asked for by the user, through a pager
        deadline = time.monotonic() + patience_s
        while not watcher.active or watcher.active[-1][1] != self.id:
            if time.monotonic() > deadline:
                raise Failure(f'the window "{self.TITLE}" did not become the active window')
            root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.display.sync()
            time.sleep(0.05)

    def close(self):
        self.display.close()

