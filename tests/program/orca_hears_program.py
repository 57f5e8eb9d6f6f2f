#!/usr/bin/python3
"""Starts the program once Orca runs, works it from the keyboard with xdotool as a user who cannot see
the screen does, and checks what Orca says after each step, word for word, apart from its echo of the
keys pressed: the welcome window, then the grading window and "Quiz 1" at the hand-over and nothing
else; each box named as Tab reaches it; after Compute, "Clear" and the grade, with nothing cutting the
grade short; after Clear, "Quiz 1"; both warnings in full (a paste of 200,001 characters and a score of
1e400), and no grade left behind after the overflow. Exit must end the program with status 0.

    orca_hears_program.py PROGRAM ORCA_LOG PROGRAM_LOG
        ORCA_LOG is the debug log of the running Orca; the program's output goes to PROGRAM_LOG
"""

import re
import subprocess
import sys
import time

GRADER_TITLE = "Tarnwick Grader"
QUIZZES = [f"Quiz {n}" for n in range(1, 6)]
# Typed with Tab between them, with the grade their average earns.
ROUNDS = [
    (["9", "8", "8", "8", "8"], "Good"),
    (["9", "9", "9", "9", "10"], "Excellent"),
]
PASTE_LENGTH = 200_001
PASTE_WARNING = ("The text was not inserted: it has 200,001 characters, and a score box holds at most 200,000 "
                 "characters in all. The box keeps what it had.")
OVERFLOW_WARNING = "Overflow: a score, their sum or their average is too large to grade."
# Orca's echo of the keys this session presses, as its releases name them.
KEY_ECHOES = {"tab", "space", "return", "left control", "v", "e", *"0123456789"}
# Patience for what a loaded machine may take long to do; none of these measure speed. With a screen
# reader running, Qt lets the accessibility registry see each key before it acts on it, and where the
# registry's answer goes missing, as it now and then does on a loaded machine, Qt acts on the key only
# after 25 s; a reaction may come that late.
ORCA_START_PATIENCE_S = 30
# A user waits for Orca to finish before the next key, and so does this test: Orca is done with all it
# was told once its log has been still this long. Orca takes the events of a step in order of urgency, a
# focus before the caret moves that came with it; a key pressed while it works through the rest could
# meet a stale caret move that makes Orca adopt the newly focused box in silence.
ORCA_DONE_AFTER_S = 0.5
HAND_OVER_PATIENCE_S = 30
REACTION_PATIENCE_S = 40

SPOKEN = re.compile(r".* - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*\})?")
INTERRUPTED = re.compile(r".* - DEFAULT: Interrupting presentation")
CUT = object()


class Failure(Exception):
    pass


def plain(utterance):
    """The words Orca spoke, without what differs between its releases: Orca 43 says "push button" and
    ends some utterances with a period, Orca 48 says "button", and later releases name a window without
    its role "frame"."""
    words = " ".join(utterance.split()).replace("push button", "button")
    words = words[:-1] if words.endswith(".") else words
    return words.removesuffix(" frame")


def said(words):
    return re.escape(plain(words))


class OrcaLog:
    """Follows Orca's debug log: what it says, and where it cuts its speech short."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.step = []
        self.awaited = ("the start", [])
        self.tolerated = set()

    def _read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.partial + data).split(b"\n")
        self.partial = lines.pop()
        for line in lines:
            text = line.decode("utf-8", "replace")
            if match := SPOKEN.fullmatch(text):
                self.step.append(plain(match.group(1)))
            elif INTERRUPTED.fullmatch(text):
                self.step.append(CUT)

    def start_step(self):
        """What Orca says from here on belongs to a new step."""
        self._read()
        self.step = []
        self.tolerated = set()

    def everything(self):
        """All of this step, key echoes and cuts included, for a failure's message."""
        return ["(cut short)" if entry is CUT else entry for entry in self.step]

    def words(self):
        return [entry for entry in self.step
                if entry is not CUT and entry not in KEY_ECHOES and entry not in self.tolerated]

    def await_words(self, what, expected, patience_s=REACTION_PATIENCE_S, tolerated=()):
        """Waits until Orca has said exactly EXPECTED (patterns) in this step, key echoes and the
        TOLERATED words aside; fails as soon as it says anything else."""
        self.awaited = (what, expected)
        self.tolerated.update(plain(words) for words in tolerated)
        deadline = time.monotonic() + patience_s
        while True:
            self._read()
            heard = self.words()
            matched = [re.fullmatch(pattern, words) is not None for pattern, words in zip(expected, heard)]
            if not all(matched) or len(heard) > len(expected):
                raise Failure(f"after {what} Orca said {self.everything()}, not {expected}")
            if len(heard) == len(expected):
                return
            if time.monotonic() > deadline:
                raise Failure(f"after {what} Orca said only {self.everything()} within {patience_s} s, "
                              f"not {expected}")
            time.sleep(0.05)

    def await_done(self):
        """Waits until Orca's log has been still for ORCA_DONE_AFTER_S, and checks that Orca said nothing
        beyond what was awaited last."""
        deadline = time.monotonic() + REACTION_PATIENCE_S
        still_since = time.monotonic()
        while time.monotonic() - still_since < ORCA_DONE_AFTER_S:
            if time.monotonic() > deadline:
                raise Failure(f"Orca was still busy {REACTION_PATIENCE_S} s after {self.everything()}")
            offset = self.offset
            self._read()
            if self.offset != offset:
                still_since = time.monotonic()
            time.sleep(0.05)
        what, expected = self.awaited
        if len(self.words()) > len(expected):
            raise Failure(f"after {what} Orca said {self.everything()}, not {expected}")

    def await_echo(self, key, what):
        deadline = time.monotonic() + REACTION_PATIENCE_S
        while key not in self.step:
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not echo {key} on {what} within {REACTION_PATIENCE_S} s: "
                              f"{self.everything()}")
            time.sleep(0.05)
            self._read()

    def expect_uncut(self, what, words):
        """Orca has not cut WORDS short in this step."""
        self._read()
        last = len(self.step) - 1 - self.step[::-1].index(plain(words))
        if CUT in self.step[last:]:
            raise Failure(f'after {what} Orca cut "{words}" short: {self.everything()}')


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def focused_window():
    found = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
    return found.stdout.strip()


class User:
    def __init__(self, orca):
        self.orca = orca

    def press(self, key):
        self.orca.await_done()
        self.orca.start_step()
        xdotool("key", key)

    def press_button(self, what):
        """Space on the focused button, held until Orca has echoed it, as a person's press lasts: a
        button acts on the release, so what it does is said after the echo, as on an idle machine."""
        self.orca.await_done()
        self.orca.start_step()
        xdotool("keydown", "space")
        try:
            self.orca.await_echo("space", what)
        finally:
            xdotool("keyup", "space")

    def press_with_ctrl(self, key):
        """Ctrl held until Orca has echoed it, then KEY, as a person presses a shortcut."""
        self.orca.await_done()
        self.orca.start_step()
        xdotool("keydown", "ctrl")
        try:
            self.orca.await_echo("left control", f"Ctrl+{key}")
            xdotool("key", key)
        finally:
            xdotool("keyup", "ctrl")

    def type_text(self, text):
        self.orca.await_done()
        self.orca.start_step()
        xdotool("type", "--delay", "20", text)


def hand_over(orca, program):
    orca.await_words("the start", [said("Welcome to Tarnwick Grader frame")], REACTION_PATIENCE_S)
    orca.start_step()
    # Nothing that a sighted user does not see may be said while the grading window appears.
    orca.await_words("the hand-over", [said(f"{GRADER_TITLE} frame"), said(f"{QUIZZES[0]} text")],
                     HAND_OVER_PATIENCE_S)
    if program.poll() is not None:
        raise Failure(f"the program ended with status {program.returncode} at the hand-over")
    # Orca follows the program's own focus, which may come before the window manager hands the window
    # the keyboard; keys typed in between would go nowhere.
    deadline = time.monotonic() + REACTION_PATIENCE_S
    while focused_window() != GRADER_TITLE:
        if time.monotonic() > deadline:
            raise Failure(f"the grading window did not get the keyboard (it went to {focused_window()!r})")
        time.sleep(0.05)


def fill_in(user, scores):
    """Types SCORES from the focused Quiz 1 on, Tab between them, and Tabs on to Compute."""
    for quiz, score in enumerate(scores):
        if score:
            user.type_text(score)
        user.press("Tab")
        target = f"{QUIZZES[quiz + 1]} text" if quiz + 1 < len(QUIZZES) else "Compute Course Grade button"
        user.orca.await_words(f"Tab from {QUIZZES[quiz]}", [said(target)])


def grade_round(user, scores, grade):
    fill_in(user, scores)
    spoken_grade = f"Course Grade: {grade}"
    user.press_button("Compute")
    user.orca.await_words(f"Compute of {scores}", [said("Clear button"), said(spoken_grade)])
    user.orca.expect_uncut(f"Compute of {scores}", spoken_grade)

    user.press_button("Clear")
    user.orca.await_words("Clear", [said(f"{QUIZZES[0]} text")])


def refused_paste(user):
    subprocess.run(["xclip", "-selection", "clipboard"], input=b"0" * PASTE_LENGTH, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    user.press_with_ctrl("v")
    # Orca 43 may take the focus moving right after Ctrl+V for the paste itself, and say so.
    user.orca.await_words(f"pasting {PASTE_LENGTH:,} characters",
                          [said(f"alert {GRADER_TITLE}"), said(PASTE_WARNING), said("OK button")],
                          tolerated=["Pasted contents from clipboard"])
    user.press("Return")
    # Orca 48 names the window it comes back to without its role.
    user.orca.await_words("answering the paste warning",
                          [f"{re.escape(GRADER_TITLE)}( frame)?", said(f"{QUIZZES[0]} text")])


def overflow(user):
    fill_in(user, ["1e400", "", "", "", ""])
    user.press_button("Compute")
    user.orca.await_words("Compute of a score of 1e400",
                          [said(f"alert {GRADER_TITLE}"), said(OVERFLOW_WARNING), said("OK button")])
    user.press("Return")
    user.orca.await_words("answering the overflow warning",
                          [f"{re.escape(GRADER_TITLE)}( frame)?", said("Compute Course Grade button")])
    # The earlier grade went with the overflow, so none may be said with Clear.
    user.press("Tab")
    user.orca.await_words("Tab to Clear after the overflow", [said("Clear button")])


def session(program_path, orca_log, program_log):
    orca = OrcaLog(orca_log)
    # The program learns at its start whether a screen reader runs.
    try:
        orca.await_words("Orca's start", [said("Screen reader on")], ORCA_START_PATIENCE_S)
    except Failure as failure:
        raise Failure(f"Orca did not start: {failure}")
    orca.start_step()
    with open(program_log, "wb") as log:
        program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
    try:
        user = User(orca)
        hand_over(orca, program)
        for scores, grade in ROUNDS:
            grade_round(user, scores, grade)
        refused_paste(user)
        overflow(user)

        user.press("Tab")
        user.orca.await_words("Tab to Exit", [said("Exit button")])
        user.press_button("Exit")
        try:
            status = program.wait(REACTION_PATIENCE_S)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {REACTION_PATIENCE_S} s after Exit was pressed")
        if status != 0:
            raise Failure(f"Exit ended the program with status {status}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    program_path, orca_log, program_log = sys.argv[1:]
    try:
        session(program_path, orca_log, program_log)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
