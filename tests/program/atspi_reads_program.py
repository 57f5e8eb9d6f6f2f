#!/usr/bin/python3
"""Starts the program and reads it through the accessibility bus, as a screen reader does, while a
user types into it with xdotool: both windows are announced as frames by their titles, the grading
window not before the welcome's eight seconds are over; the welcome picture is described, each score
box is named by its caption, focus events follow Tab, Compute and Clear, and the grade label's name
is the word shown. Ends the program with its Exit button, which must give status 0.

    atspi_reads_program.py PROGRAM LOG     the program's output goes to LOG
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402 (the version must be chosen first)

WELCOME_TITLE = "Welcome to Tarnwick Grader"
GRADER_TITLE = "Tarnwick Grader"
QUIZZES = [f"Quiz {n}" for n in range(1, 6)]
COMPUTE = "Compute Course Grade"
GRADE_CAPTION = "Course Grade"
# Scores typed with Tab between them, and the grade their average earns. The second round shows that
# Clear hands the focus back to "Quiz 1", or its scores would land in the wrong boxes.
ROUNDS = [
    (["9", "8.5", "10", "9", "8"], "Good"),
    (["5", "6", "7", "4", "3"], "Unsatisfactory"),
]
# The welcome window stays for eight seconds; a timer may fire a little early.
EARLIEST_HAND_OVER_S = 8 - 0.5
# Patience for what a slow machine may take long to show; none of these measure speed.
WELCOME_PATIENCE_S = 10
HAND_OVER_PATIENCE_S = 15
REACTION_PATIENCE_S = 20
EXIT_PATIENCE_S = 5


class Failure(Exception):
    pass


def wait_for(what, check, patience_s=REACTION_PATIENCE_S):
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


def children(node):
    # A child that went away since it was counted reads as None.
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def find_program(pid):
    desktop = Atspi.get_desktop(0)
    program = next((app for app in children(desktop) if app.get_process_id() == pid), None)
    if program:
        # Read afresh each time: the windows and controls come and go while they are read.
        program.set_cache_mask(Atspi.Cache.NONE)
    return program


def role_word(role):
    # Read from the role's enumeration rather than from get_role_name, whose words change between
    # at-spi2-core releases ("push button" became "button"); the role values themselves stay.
    return role.value_nick.replace("-", " ")


def windows(program):
    return [(role_word(window.get_role()), window.get_name()) for window in children(program)]


def only_window(program, title):
    """The window titled TITLE once it is the program's only window."""
    found = children(program)
    if len(found) == 1 and found[0].get_role() == Atspi.Role.FRAME and found[0].get_name() == title:
        return found[0]
    return None


def text_of(box):
    return Atspi.Text.get_text(box, 0, -1)


class FocusWatch:
    """Remembers which control the last focus event was about."""

    def __init__(self):
        self.focused = None
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:state-changed:focused")

    def on_event(self, event):
        if event.detail1:
            self.focused = (event.source.get_role(), event.source.get_name())

    def expect(self, role, name, after):
        def last():
            return f"{role_word(self.focused[0])} {self.focused[1]!r}" if self.focused else "none"

        wait_for(lambda: f'the focus on the {role_word(role)} "{name}" after {after} (last focus event: {last()})',
                 lambda: self.focused == (role, name))


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def check_welcome(program):
    welcome = wait_for(lambda: f'a frame named "{WELCOME_TITLE}" alone (windows: {windows(program)})',
                       lambda: only_window(program, WELCOME_TITLE), WELCOME_PATIENCE_S)
    pictures = [node for node in descendants(welcome) if node.get_role() == Atspi.Role.IMAGE]
    if len(pictures) != 1:
        raise Failure(f"the welcome window holds {len(pictures)} images, not one picture")
    if not pictures[0].get_name() or not pictures[0].get_description():
        raise Failure("the welcome picture has no name or no description to read out")


def grader_controls(program):
    seen = []

    def all_boxes():
        # The window is looked up afresh each time, so that no stale copy of it hides its controls.
        grader = only_window(program, GRADER_TITLE)
        nodes = list(descendants(grader)) if grader else []
        seen[:] = [node.get_role() for node in nodes]
        return nodes if seen.count(Atspi.Role.TEXT) == len(QUIZZES) else None

    # The window may be announced before its controls are.
    nodes = wait_for(lambda: f"{len(QUIZZES)} score boxes in the grading window "
                             f"(its controls: {[role_word(role) for role in seen]})",
                     all_boxes, HAND_OVER_PATIENCE_S)
    boxes = [node for node in nodes if node.get_role() == Atspi.Role.TEXT]
    if [box.get_name() for box in boxes] != QUIZZES:
        raise Failure(f"the score boxes are named {[box.get_name() for box in boxes]}, not {QUIZZES}")
    grade_labels = [node for node in nodes
                    if node.get_role() == Atspi.Role.LABEL and node.get_description() == GRADE_CAPTION]
    if len(grade_labels) != 1:
        raise Failure(f'{len(grade_labels)} labels are described as "{GRADE_CAPTION}", not one')
    buttons = {node.get_name(): node for node in nodes if node.get_role() == Atspi.Role.PUSH_BUTTON}
    return boxes, grade_labels[0], buttons


def grade_round(focus, boxes, grade_label, scores, grade):
    for quiz, score in enumerate(scores):
        if quiz:
            key("Tab")
            focus.expect(Atspi.Role.TEXT, QUIZZES[quiz], f"Tab from {QUIZZES[quiz - 1]}")
        type_text(score)
    key("Tab")
    focus.expect(Atspi.Role.PUSH_BUTTON, COMPUTE, f"Tab from {QUIZZES[-1]}")

    key("space")
    focus.expect(Atspi.Role.PUSH_BUTTON, "Clear", f"pressing {COMPUTE}")
    shown = wait_for("a grade word", grade_label.get_name)
    if shown != grade:
        raise Failure(f"scores {scores} were graded {shown!r}, not {grade!r}")
    read_back = [text_of(box) for box in boxes]
    if read_back != scores:
        raise Failure(f"typed {scores} with Tab between, but the boxes read {read_back}")

    key("space")
    focus.expect(Atspi.Role.TEXT, QUIZZES[0], "pressing Clear")
    wait_for("an empty grade after Clear", lambda: grade_label.get_name() == "")
    if any(text_of(box) for box in boxes):
        raise Failure(f"after Clear the boxes still read {[text_of(box) for box in boxes]}")


def press_by_action(button):
    with warnings.catch_warnings():
        # Its successor, atspi_action_get_name, is hidden from Python behind Accessible.get_name.
        warnings.simplefilter("ignore", DeprecationWarning)
        actions = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
    if "Press" not in actions:
        raise Failure(f'"{button.get_name()}" offers the actions {actions}, but not Press')
    try:
        Atspi.Action.do_action(button, actions.index("Press"))
    except GLib.Error:
        pass  # the program may end before it answers; its exit status tells whether Exit worked


def read_program(pid, started, focus):
    program = wait_for(f"the program (process {pid}) on the accessibility bus", lambda: find_program(pid),
                       WELCOME_PATIENCE_S)
    check_welcome(program)

    grader = wait_for(
        lambda: f'the hand-over to a frame named "{GRADER_TITLE}" alone (windows: {windows(program)})',
        lambda: only_window(program, GRADER_TITLE), HAND_OVER_PATIENCE_S)
    handed_over_after = time.monotonic() - started
    if handed_over_after < EARLIEST_HAND_OVER_S:
        raise Failure(f"the grading window took over after only {handed_over_after:.1f} s")
    boxes, grade_label, buttons = grader_controls(program)
    # Keys go to the active window only.
    wait_for("the grading window active", lambda: grader.get_state_set().contains(Atspi.StateType.ACTIVE))
    wait_for(f'the focus in the box "{QUIZZES[0]}" at the start',
             lambda: boxes[0].get_state_set().contains(Atspi.StateType.FOCUSED))
    for scores, grade in ROUNDS:
        grade_round(focus, boxes, grade_label, scores, grade)

    press_by_action(buttons["Exit"])


def main():
    program_path, log_path = sys.argv[1:]
    # Listening before the program starts, as a screen reader already running does: the program learns
    # at its start which events are wanted, and sends only those.
    focus = FocusWatch()
    started = time.monotonic()
    with open(log_path, "wb") as log:
        program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
    try:
        read_program(program.pid, started, focus)
        try:
            status = program.wait(EXIT_PATIENCE_S)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {EXIT_PATIENCE_S} s after Exit was pressed")
        if status != 0:
            raise Failure(f"Exit ended the program with status {status}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
