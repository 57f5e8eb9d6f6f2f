"""A user at the keyboard and the mouse, through xdotool. With Orca listening, the user waits for Orca to
finish before each key and holds a key as long as a person's press lasts, so that what Orca says in
reply to each key can be told apart."""

import subprocess

import x_screen


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


class User:
    def __init__(self, orca=None):
        self.orca = orca

    def _next_step(self):
        if self.orca:
            self.orca.await_done()
            self.orca.start_step()

    def press(self, key):
        self._next_step()
        xdotool("key", key)

    def type_text(self, text):
        self._next_step()
        xdotool("type", "--delay", "20", text)

    def press_button(self, what):
        """Space on the focused button. Orca hears it held until it has echoed it: a button acts on the
        release, so what the button does is said after the echo, as on an idle machine."""
        if not self.orca:
            self.press("space")
            return
        self._next_step()
        xdotool("keydown", "space")
        try:
            self.orca.await_echo("space", what)
        finally:
            xdotool("keyup", "space")

    def press_with_ctrl(self, key):
        """Ctrl+KEY, Ctrl held until Orca has echoed it, as a person presses a shortcut."""
        self._next_step()
        xdotool("keydown", "ctrl")
        try:
            if self.orca:
                self.orca.await_echo("left control", f"Ctrl+{key}")
            xdotool("key", key)
        finally:
            xdotool("keyup", "ctrl")

    def click(self, place):
        self._next_step()
        x_screen.click(place)
