"""The running program as the accessibility bus shows it to a screen reader: its windows, the controls in
them by role and name, where the focus goes, and each control's place on the screen."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402 (the version must be chosen first)

from expectations import Failure  # noqa: E402

# Roles by their meaning, whatever at-spi2-core version names them ("push button" became "button").
FRAME, IMAGE, TEXT, LABEL, BUTTON = (Atspi.Role.FRAME, Atspi.Role.IMAGE, Atspi.Role.TEXT, Atspi.Role.LABEL,
                                     Atspi.Role.PUSH_BUTTON)
ACTIVE, FOCUSED = Atspi.StateType.ACTIVE, Atspi.StateType.FOCUSED


def wait_for(what, check, patience_s):
    """Returns check()'s first true answer, delivering accessibility events meanwhile. WHAT may be a
    function, to describe the state at the moment of failure."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + patience_s
    error = None
    while True:
        while context.pending():
            context.iteration(False)
        try:
            found = check()
        except GLib.Error as vanished:
            # An object went away while it was read, as the welcome window does at the hand-over.
            found, error = None, vanished
        if found:
            return found
        if time.monotonic() > deadline:
            why = f" (last error: {error.message})" if error else ""
            raise Failure(f"{what() if callable(what) else what} was not seen within {patience_s} s{why}")
        time.sleep(0.05)


def role_word(role):
    # Read from the role's enumeration rather than from get_role_name, whose words change between
    # at-spi2-core releases; the role values themselves stay.
    return role.value_nick.replace("-", " ")


def children(node):
    """NODE's children as they were at one moment. The program's windows come and go while they are read,
    as the welcome window does at the hand-over: a list read across such a change is read again, for a
    child that had gone would still be in it, and asking a program about a window it no longer has makes
    it warn."""
    while True:
        count = node.get_child_count()
        # A child that went away since it was counted reads as None.
        found = [node.get_child_at_index(i) for i in range(count)]
        if None not in found and node.get_child_count() == count:
            return found


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def place_on_screen(node):
    """(left, top, width, height) of NODE on the screen, in pixels."""
    extents = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return extents.x, extents.y, extents.width, extents.height


class Reader:
    """Follows one program, given by its process id, on the accessibility bus. Made before the program
    starts, as a screen reader already running is: the program learns at its start which events are
    wanted, and sends only those."""

    def __init__(self, patience_s):
        self.patience_s = patience_s
        self.program = None
        self.focused = None
        self.listener = Atspi.EventListener.new(self._on_focus)
        self.listener.register("object:state-changed:focused")

    def _on_focus(self, event):
        if not event.detail1:
            return
        try:
            self.focused = (event.source.get_role(), event.source.get_name())
        except GLib.Error:
            pass  # gone already, as a warning's button is once answered

    def _find(self, pid):
        desktop = Atspi.get_desktop(0)
        program = next((app for app in children(desktop) if app.get_process_id() == pid), None)
        if program:
            # Read afresh each time: the windows and controls come and go while they are read.
            program.set_cache_mask(Atspi.Cache.NONE)
        return program

    def follow(self, pid):
        self.program = self.wait_for(f"the program (process {pid}) on the accessibility bus",
                                     lambda: self._find(pid))

    def windows(self):
        return [(role_word(window.get_role()), window.get_name()) for window in children(self.program)]

    def only_window(self, title):
        """Waits until the program's one window is a frame titled TITLE, and returns it."""

        def only():
            found = children(self.program)
            if len(found) == 1 and found[0].get_role() == FRAME and found[0].get_name() == title:
                return found[0]
            return None

        return self.wait_for(lambda: f'a frame named "{title}" alone (windows: {self.windows()})', only)

    def controls(self, window, role, count):
        """Waits until WINDOW holds COUNT controls of ROLE, and returns them in the order a screen reader
        lists them. A window may be announced before its controls are."""
        seen = []

        def all_there():
            seen[:] = Reader.now_in(window, role)
            return list(seen) if len(seen) == count else None

        return self.wait_for(lambda: f"{count} {role_word(role)}s in {window.get_name()!r} "
                                     f"(found {len(seen)})", all_there)

    @staticmethod
    def now_in(window, role):
        """The controls of ROLE in WINDOW as they are now."""
        return [node for node in descendants(window) if node.get_role() == role]

    def expect_focus(self, role, name, after):
        def last():
            return f"{role_word(self.focused[0])} {self.focused[1]!r}" if self.focused else "none"

        self.wait_for(lambda: f'the focus on the {role_word(role)} "{name}" after {after} (last focus event: '
                              f"{last()})",
                      lambda: self.focused == (role, name))

    def wait_for(self, what, check):
        return wait_for(what, check, self.patience_s)
