#!/usr/bin/python3
"""Runs the built program as a user does, on the desktop program_test.sh has made, and checks it along
the one road every case walks: the welcome window alone, the hand-over to the grading window after the
welcome's eight seconds, scores typed with Tab between them, Compute, Clear, and Exit with status 0.
The accessibility bus says what each window and control is, where the focus is and what the boxes and
the grade label read; on X the screen also shows the welcome picture, the windows' sizes and the grade
label's colour with its word whole; with Orca, each step is also heard, word for word.

    drive_program.py CASE PROGRAM WORK_DIR [--picture WELCOME_PICTURE] [--app-id APP_ID]

    grading      on X: every grade word, Compute clicked with the mouse, Exit clicked
    style-sheet  on X under a dark -stylesheet: every grade word by the keyboard alone
    keyboard     on X: the welcome picture, and every grade word by the keyboard alone (the installed
                 package's test)
    early-close  on X: the welcome window closed before the hand-over ends the program
    large-font   on X with a larger font chosen through qt6ct: the grading window magnified with it, and
                 the grade words that fit drawn at its size
    wayland      on a Wayland compositor: every grade word by the keyboard; the windows' titles and app id
                 as the compositor was sent them (the program runs with WAYLAND_DEBUG=client)
    launch-x     on X, started as a launcher starts it, with a startup id, while another window has the
                 focus: the launch's feedback ended once, by a well-formed message, after the welcome window
                 is mapped; the focus never leaves the program from the welcome window to the grading window
    launch-wayland
                 the same on a Wayland compositor, with an activation token: the token handed on to the
                 compositor where it offers xdg-activation, and the focus kept through the hand-over
    orca         on X with Orca: two grades, a refused paste and an overflow, all heard through Orca
    large-text   on Wayland with GNOME's text-scaling factor handed out by the desktop portal: the grading
                 window magnified by it, and again when it changes while the program runs
    large-text-x on X with the same portal: the factor left to GNOME, which hands it to Qt on X itself, so
                 the window keeps the size of its font
    appearance   on Wayland with GNOME's dark style and high contrast handed out by the same portal: the
                 grading window dark, with its edges strong, and light again, as each is switched while the
                 program runs, judged from the screen's pixels (through weston's X window)
    appearance-x the same on X
    large-text-kde
                 on Wayland, with the same portal handing out GNOME's factor on a KDE desktop: the window
                 keeps the size of its font
    large-text-font-change
                 on Wayland with GNOME's factor: a new font chosen in qt6ct while the program runs is scaled
                 by it too

The program's output goes to WORK_DIR/program.log; Orca's debug log is read from WORK_DIR/orca.log.
"""

import argparse
import faulthandler
import os
import re
import subprocess
import sys
import time

import accessibility
import look
import x_screen
from accessibility import ACTIVE, BUTTON, FOCUSED, IMAGE, LABEL, TEXT
from expectations import (CLEAR, COMPUTE, EARLIEST_HAND_OVER_S, EVERY_GRADE, EXIT, GRADE_BACKGROUND,
                          GRADE_CAPTION, GRADER_SIZE, GRADER_SIZE_AT_LARGE_FONT,
                          GRADER_SIZE_AT_LARGER_FONT_SCALED, GRADER_TITLE, LARGE_FONT, LARGER_STANDARD_FONT,
                          LATEST_HAND_OVER_S, LATEST_HAND_OVER_UNDER_LOAD_S, OVERFLOW_WARNING,
                          OVERFLOWING_SCORE, PASTE_LENGTH, PASTE_WARNING, PATIENCE_S, QUIZZES, STANDARD_FONT,
                          TAB_ORDER, TEXT_SCALES, WELCOME_PICTURE_DESCRIPTION, WELCOME_PICTURE_NAME,
                          WELCOME_SIZE, WELCOME_TITLE, Failure)
from orca_log import OrcaLog, said, said_with_numbers
from user import User

# Desktop tools start Qt programs with an application style sheet; a dark one repaints every widget that
# has no look of its own.
DARK_STYLE_SHEET = "QWidget { background-color: #222020; color: #e0e0e0; }"
# Closing the welcome window early means well before its eight seconds are over.
LATEST_EARLY_CLOSE_S = 6
# How many pixels a word's ink may differ by from the same word drawn by another program with the same
# font file at the same size: FreeType's hinting settings differ between them. A word drawn at a size
# one point off differs by more, in width at least.
INK_LEEWAY = 1


def qt_version():
    """The Qt version the program was built with, as the build tells it."""
    return tuple(int(part) for part in os.environ.get("TARNWICK_QT_VERSION", "0").split("."))


def wayland_log_lines(log_path, pattern):
    with open(log_path, errors="replace") as log:
        return [line for line in log.read().splitlines() if re.search(pattern, line)]


def expect_windows_gone_after_their_last_frames(log_path):
    """No Wayland surface of the program's was destroyed while the compositor had yet to answer one of its
    frames, as libwayland logs the program's requests and the events it gets: with Qt 6.4 such a window
    may abort the program as it goes."""
    asked, unanswered = {}, []
    requests_and_answers = r"-> wl_surface[@#]\d+\.(frame|destroy)\(|wl_callback[@#]\d+\.done\("
    for line in wayland_log_lines(log_path, requests_and_answers):
        if frame := re.search(r"wl_surface[@#](\d+)\.frame\(new id wl_callback[@#](\d+)\)", line):
            asked[frame[2]] = frame[1]
        elif answer := re.search(r"wl_callback[@#](\d+)\.done\(", line):
            asked.pop(answer[1], None)
        elif gone := re.search(r"wl_surface[@#](\d+)\.destroy\(", line):
            waiting = [callback for callback, surface in asked.items() if surface == gone[1]]
            if waiting:
                unanswered.append(f"{line.strip()}, its frame's answer wl_callback@{waiting[0]} still to come")
            asked = {callback: surface for callback, surface in asked.items() if surface != gone[1]}
    if unanswered:
        raise Failure("a window went before the compositor had answered its last frame:\n"
                      + "\n".join(unanswered))


def role_of(name):
    return TEXT if name in QUIZZES else BUTTON


def spoken_name(name):
    return f"{name} {accessibility.role_word(role_of(name))}"


class Session:
    """One run of the program, and everything that watches it."""

    def __init__(self, program_path, work_dir, on_x, orca, grader_size=GRADER_SIZE,
                 latest_hand_over_s=LATEST_HAND_OVER_S):
        self.program_path, self.work_dir, self.on_x = program_path, work_dir, on_x
        self.orca, self.grader_size, self.latest_hand_over_s = orca, grader_size, latest_hand_over_s
        self.user = User(orca)
        self.reader = accessibility.Reader(PATIENCE_S)
        self.process, self.started, self.welcome_seen = None, None, None
        self.boxes, self.buttons, self.grade_label = [], {}, None
        self.focus = None

    def start(self, *qt_arguments, environment=None):
        if self.orca:
            self.orca.start_step()
        with open(f"{self.work_dir}/program.log", "wb") as log:
            self.process = subprocess.Popen([self.program_path, *qt_arguments], stdout=log,
                                            stderr=subprocess.STDOUT, env=environment)
        self.started = time.monotonic()
        self.reader.follow(self.process.pid)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def expect_exit(self, after):
        try:
            status = self.process.wait(PATIENCE_S)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {PATIENCE_S} s after {after}")
        if status != 0:
            raise Failure(f"{after} ended the program with status {status}")
        if not self.on_x and qt_version() < (6, 8):
            expect_windows_gone_after_their_last_frames(f"{self.work_dir}/program.log")

    def expect_nothing_printed(self, during, beside=None):
        """Fails where the program printed anything, but for the lines that match BESIDE."""
        with open(f"{self.work_dir}/program.log", errors="replace") as log:
            printed = [line for line in log.read().splitlines()
                       if line.strip() and not (beside and re.match(beside, line))]
        if printed:
            raise Failure(f"the program printed during {during}:\n" + "\n".join(printed))

    def expect_size_on_x(self, title, size):
        if not self.on_x:
            return
        # The accessibility bus may tell of a window before the X server maps it.
        self.reader.wait_for(f'one window titled "{title}" mapped',
                             lambda: len(x_screen.window_ids(title)) == 1)
        x_screen.expect_client_size(title, size)

    def welcome(self):
        window = self.reader.only_window(WELCOME_TITLE)
        self.welcome_seen = time.monotonic()
        picture = self.reader.controls(window, IMAGE, 1)[0]
        if picture.get_name() != WELCOME_PICTURE_NAME:
            raise Failure(f"the welcome picture is named {picture.get_name()!r}, "
                          f"not {WELCOME_PICTURE_NAME!r}")
        if picture.get_description() != WELCOME_PICTURE_DESCRIPTION:
            raise Failure(f"the welcome picture is described as {picture.get_description()!r}, "
                          f"not {WELCOME_PICTURE_DESCRIPTION!r}")
        self.expect_size_on_x(WELCOME_TITLE, WELCOME_SIZE)
        if self.orca:
            self.orca.await_words("the start", [said(f"{WELCOME_TITLE} frame")])
            self.orca.start_step()

    def hand_over(self):
        looked_from = time.monotonic() - self.welcome_seen
        window = self.reader.only_window(GRADER_TITLE)
        seen = time.monotonic()
        # The welcome window cannot come before the launch: a hand-over seen this soon after it is early
        # however long the start-up took.
        if seen - self.started < EARLIEST_HAND_OVER_S:
            raise Failure(f"the grading window took over only {seen - self.started:.1f} s after the launch")
        latest = self.latest_hand_over_s
        if seen - self.welcome_seen > latest:
            if looked_from > latest:
                # The grading window may have been there long before this first look.
                raise Failure(f"the checks of the welcome window took until {looked_from:.1f} s after it "
                              "was seen, too late to tell whether the grading window took over by "
                              f"{latest} s")
            raise Failure(f"the grading window took over only {seen - self.welcome_seen:.1f} s after the "
                          f"welcome window was seen, not by {latest} s")
        self.expect_size_on_x(GRADER_TITLE, self.grader_size)
        # The window may be announced before its controls; they come all at once.
        self.boxes = self.reader.controls(window, TEXT, len(QUIZZES))
        names = [box.get_name() for box in self.boxes]
        if names != QUIZZES:
            raise Failure(f"the score boxes are named {names}, not {QUIZZES}")
        self.buttons = {button.get_name(): button for button in self.reader.now_in(window, BUTTON)}
        if sorted(self.buttons) != sorted([COMPUTE, CLEAR, EXIT]):
            raise Failure(f"the grading window's buttons are {sorted(self.buttons)}")
        grade_labels = [label for label in self.reader.now_in(window, LABEL)
                        if label.get_description() == GRADE_CAPTION]
        if len(grade_labels) != 1:
            raise Failure(f'{len(grade_labels)} labels are described as "{GRADE_CAPTION}", not one')
        self.grade_label = grade_labels[0]
        if self.orca:
            # Nothing that a sighted user does not see may be said while the grading window appears.
            self.orca.await_words("the hand-over",
                                  [said(f"{GRADER_TITLE} frame"), said(spoken_name(QUIZZES[0]))])
        # Keys go to the active window only.
        self.reader.wait_for("the grading window active", lambda: window.get_state_set().contains(ACTIVE))
        self.reader.wait_for(f'the focus in the box "{QUIZZES[0]}" at the start',
                             lambda: self.boxes[0].get_state_set().contains(FOCUSED))
        self.focus = QUIZZES[0]

    def arrive(self, name, after, heard_first=()):
        """The focus has gone to the control NAME; the user learns so as Orca names it, after the words
        HEARD_FIRST."""
        self.reader.expect_focus(role_of(name), name, after)
        if self.orca:
            self.orca.await_words(after, [*map(said, heard_first), said(spoken_name(name))])
        self.focus = name

    def tab(self):
        next_one = TAB_ORDER[(TAB_ORDER.index(self.focus) + 1) % len(TAB_ORDER)]
        self.user.press("Tab")
        self.arrive(next_one, f"Tab from {self.focus}")

    def tab_to(self, name):
        while self.focus != name:
            self.tab()

    def fill_in(self, scores):
        """Types each of SCORES into the box that has the focus, and Tabs on from it; an empty score is
        a box left as it is."""
        for score in scores:
            if score:
                self.user.type_text(score)
            self.tab()

    def read_boxes(self):
        return [accessibility.text_of(box) for box in self.boxes]

    def grade_shown_on_screen(self, want_text):
        """The grade label keeps its colour, and shows a word (WANT_TEXT) whole or nothing."""
        area = None

        def shown():
            nonlocal area
            area = x_screen.Area(accessibility.place_on_screen(self.grade_label), GRADE_BACKGROUND)
            return area.has_text() == want_text

        self.reader.wait_for(f"the grade label {'showing a word' if want_text else 'empty'}", shown)
        if 2 * area.background_pixels < area.pixels:
            raise Failure(f"only {area.background_pixels} of the grade label's {area.pixels} pixels keep its "
                          f"colour {GRADE_BACKGROUND}")
        if want_text and area.clearance_right() == 0:
            raise Failure("the grade word runs into the right edge of the grade label")

    def compute(self, scores, grade, by_click):
        if by_click:
            self.user.click(accessibility.place_on_screen(self.buttons[COMPUTE]))
        else:
            self.tab_to(COMPUTE)
            self.user.press_button(COMPUTE)
        self.reader.expect_focus(BUTTON, CLEAR, f"{COMPUTE} of {scores}")
        self.focus = CLEAR
        shown = self.reader.wait_for("a grade word", self.grade_label.get_name)
        if shown != grade:
            raise Failure(f"scores {scores} were graded {shown!r}, not {grade!r}")
        if self.read_boxes() != scores:
            raise Failure(f"typed {scores} with Tab between, but the boxes read {self.read_boxes()}")
        if self.on_x:
            self.grade_shown_on_screen(True)
        if self.orca:
            spoken_grade = f"Course Grade: {grade}"
            self.orca.await_words(f"{COMPUTE} of {scores}", [said(spoken_name(CLEAR)), said(spoken_grade)])
            self.orca.expect_uncut(f"{COMPUTE} of {scores}", spoken_grade)

    def clear(self):
        """Clear, pressed where Compute has left the focus."""
        self.user.press_button(CLEAR)
        # Scores go into whichever box has the focus: Clear must hand it back to Quiz 1, or the next
        # scores land elsewhere and their grade comes out wrong.
        self.arrive(QUIZZES[0], f"pressing {CLEAR}")
        self.reader.wait_for("an empty grade after Clear", lambda: self.grade_label.get_name() == "")
        if any(self.read_boxes()):
            raise Failure(f"after {CLEAR} the boxes still read {self.read_boxes()}")
        if self.on_x:
            self.grade_shown_on_screen(False)

    def grade_each(self, rounds, compute_by_click=False):
        for scores, grade in rounds:
            self.fill_in(scores[:-1])
            self.user.type_text(scores[-1])
            self.compute(scores, grade, compute_by_click)
            self.clear()

    def exit_by_keys(self):
        self.tab_to(EXIT)
        self.user.press_button(EXIT)
        self.expect_exit(f"pressing {EXIT}")

    def hear_warning(self, after, text, tolerated=()):
        """Orca reads a warning whole as it appears: its title, its TEXT (a pattern) and its one button,
        which later Orcas follow with the button's key, Enter."""
        self.orca.await_words(after, [said(f"alert {GRADER_TITLE}"), text, said("OK button")],
                              tolerated=[*tolerated, "Enter"])

    def refused_paste(self):
        """A paste larger than a box may hold, into the empty Quiz 1: a warning, and the box stays empty."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"0" * PASTE_LENGTH, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.user.press_with_ctrl("v")
        # Orca 43 may take the focus moving right after Ctrl+V for the paste itself, and say so.
        self.hear_warning(f"pasting {PASTE_LENGTH:,} characters", said_with_numbers(PASTE_WARNING),
                          tolerated=["Pasted contents from clipboard"])
        self.user.press("Return")
        self.arrive(QUIZZES[0], "answering the paste warning", heard_first=[GRADER_TITLE])
        if self.read_boxes()[0]:
            raise Failure(f"the refused paste left {len(self.read_boxes()[0])} characters in {QUIZZES[0]}")

    def overflow(self):
        """A score too large to grade: a warning, and no grade, not even the one shown before."""
        self.fill_in([OVERFLOWING_SCORE])
        self.tab_to(COMPUTE)
        self.user.press_button(COMPUTE)
        self.hear_warning(f"{COMPUTE} of a score of {OVERFLOWING_SCORE}", said(OVERFLOW_WARNING))
        self.user.press("Return")
        self.arrive(COMPUTE, "answering the overflow warning", heard_first=[GRADER_TITLE])
        if self.grade_label.get_name():
            raise Failure(f"the overflow left the grade {self.grade_label.get_name()!r} shown")
        # Orca must not say a grade with Clear either.
        self.tab()


def grading_case(session, arguments):
    session.start()
    session.welcome()
    x_screen.expect_picture(WELCOME_TITLE, arguments.picture, WELCOME_SIZE, arguments.work_dir)
    session.hand_over()
    session.grade_each(EVERY_GRADE, compute_by_click=True)
    session.user.click(accessibility.place_on_screen(session.buttons[EXIT]))
    session.expect_exit(f"clicking {EXIT}")
    # Warnings are for faults: a user who started it from a terminal sees them.
    session.expect_nothing_printed("a start, every grade and Exit")


def choose_font_with_qt6ct(home, font):
    """The environment of a user who chose FONT, (family, points), as the interface font in qt6ct, in a
    home folder of its own."""
    config = f"{home}/.config"
    os.makedirs(f"{config}/qt6ct", exist_ok=True)
    family, points = font
    # Written aside and renamed into place, as qt6ct saves its settings, and as a running program's qt6ct
    # theme notices them: it watches their folder.
    with open(f"{config}/qt6ct/qt6ct.conf.new", "w") as settings:
        # The font as QFont writes itself: family, points, pixels (none), then style hints, weight and
        # the rest at their defaults.
        settings.write(f'[Fonts]\ngeneral="{family},{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
    os.replace(f"{config}/qt6ct/qt6ct.conf.new", f"{config}/qt6ct/qt6ct.conf")
    return {**os.environ, "HOME": home, "XDG_CONFIG_HOME": config, "QT_QPA_PLATFORMTHEME": "qt6ct"}


def expect_word_at_font(place, word, font):
    """The grade label at PLACE on the screen shows WORD as large as FONT draws it."""
    seen = x_screen.Area(place, GRADE_BACKGROUND).ink_size()
    wanted = x_screen.ink_size_in_font(word, font)
    if any(abs(a - b) > INK_LEEWAY for a, b in zip(seen, wanted)):
        raise Failure(f'"{word}" is drawn {seen[0]}x{seen[1]} pixels large; at {font[1]} points it would be '
                      f"{wanted[0]}x{wanted[1]}")


def large_font_case(session, arguments):
    session.start(environment=choose_font_with_qt6ct(f"{arguments.work_dir}/home", LARGE_FONT))
    session.welcome()
    session.hand_over()
    # The words that fit their label at any font; each is graded, seen, and cleared.
    for scores, grade in EVERY_GRADE[:2]:
        session.fill_in(scores[:-1])
        session.user.type_text(scores[-1])
        session.compute(scores, grade, by_click=True)
        expect_word_at_font(accessibility.place_on_screen(session.grade_label), grade, LARGE_FONT)
        session.clear()
    session.user.click(accessibility.place_on_screen(session.buttons[EXIT]))
    session.expect_exit(f"clicking {EXIT}")


def style_sheet_case(session, arguments):
    style_sheet = f"{arguments.work_dir}/dark.qss"
    with open(style_sheet, "w") as sheet:
        sheet.write(DARK_STYLE_SHEET + "\n")
    session.start("-stylesheet", style_sheet)
    session.welcome()
    session.hand_over()
    # The sheet paints the score boxes dark with light text; the grade label keeps its own look.
    session.grade_each(EVERY_GRADE)
    session.exit_by_keys()


def keyboard_case(session, arguments):
    session.start()
    session.welcome()
    x_screen.expect_picture(WELCOME_TITLE, arguments.picture, WELCOME_SIZE, arguments.work_dir)
    session.hand_over()
    session.grade_each(EVERY_GRADE)
    session.exit_by_keys()
    session.expect_nothing_printed("a start, every grade by the keyboard and Exit")


def early_close_case(session, arguments):
    session.start()
    session.welcome()
    shown_after = time.monotonic() - session.started
    if shown_after > LATEST_EARLY_CLOSE_S:
        raise Failure(f"the welcome window took {shown_after:.1f} s to appear: too late to close it early")
    x_screen.close(WELCOME_TITLE)
    # Ended, the program can no longer hand over to the grading window.
    session.expect_exit("closing the welcome window")


def wayland_requests(log_path, request):
    """What the program sent with each xdg_toplevel REQUEST, in order. libwayland 1.23 writes an object
    as xdg_toplevel#25 where 1.21 wrote xdg_toplevel@25, and names the event queue before the arrow."""
    pattern = re.compile(rf'.*-> xdg_toplevel[@#]\d+\.{request}\("(.*)"\)')
    with open(log_path, errors="replace") as log:
        return [match.group(1) for match in map(pattern.fullmatch, log.read().splitlines()) if match]


def wayland_case(session, arguments):
    session.start()
    session.welcome()
    session.hand_over()
    session.grade_each(EVERY_GRADE)
    session.exit_by_keys()

    log = f"{arguments.work_dir}/program.log"
    titles = list(dict.fromkeys(wayland_requests(log, "set_title")))
    if titles != [WELCOME_TITLE, GRADER_TITLE]:
        raise Failure(f"the windows' titles were, in order: {titles}")
    app_ids = wayland_requests(log, "set_app_id")
    if len(app_ids) < 2 or set(app_ids) != {arguments.app_id}:
        raise Failure(f"expected the app id {arguments.app_id} for both windows; sent: {app_ids}")


def orca_case(session, arguments):
    # The program learns at its start whether a screen reader runs.
    try:
        session.orca.await_words("Orca's start", [said("Screen reader on")])
    except Failure as failure:
        raise Failure(f"Orca did not start: {failure}")
    session.start()
    session.welcome()
    session.hand_over()
    session.grade_each(EVERY_GRADE[:2])
    session.refused_paste()
    session.overflow()
    session.exit_by_keys()


def set_gnome_setting(schema, key, value, portal_namespace, portal_key, handed_out):
    """One of GNOME's settings as its settings set it, with the portal on the session bus made to hand it
    out, as HANDED_OUT (a pattern of gdbus's words), before the program asks, as on a GNOME desktop, where
    the portal runs from the login on."""
    subprocess.run(["gsettings", "set", schema, key, value], check=True)
    read = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
                           "--object-path", "/org/freedesktop/portal/desktop", "--method",
                           "org.freedesktop.portal.Settings.Read", portal_namespace, portal_key],
                          capture_output=True, text=True)
    if not re.search(handed_out, read.stdout):
        raise Failure(f"the desktop portal hands out {portal_namespace} {portal_key} as "
                      f"{read.stdout.strip() or read.stderr.strip()!r}, not {value}")


def set_text_scaling_factor(factor):
    set_gnome_setting("org.gnome.desktop.interface", "text-scaling-factor", str(factor),
                      "org.gnome.desktop.interface", "text-scaling-factor", rf"<<{re.escape(str(factor))}>>")


def set_dark_style(dark):
    """GNOME's Settings, Appearance: Dark or Default, handed out as the portal's colour scheme."""
    set_gnome_setting("org.gnome.desktop.interface", "color-scheme", "prefer-dark" if dark else "default",
                      "org.freedesktop.appearance", "color-scheme", f"<<uint32 {1 if dark else 0}>>")


def set_high_contrast(high):
    """GNOME's Accessibility, High Contrast, as GNOME's portals of Debian 12 and 13 hand it out."""
    value = "true" if high else "false"
    set_gnome_setting("org.gnome.desktop.a11y.interface", "high-contrast", value,
                      "org.gnome.desktop.a11y.interface", "high-contrast", f"<<{value}>>")


def expect_size_on_accessibility_bus(session, window, size, after):
    """The accessibility bus gives a window's size on Wayland too, where no screen capture can."""
    def size_now():
        return accessibility.place_on_screen(window)[2:]

    session.reader.wait_for(lambda: f"the grading window at {size[0]}x{size[1]} after {after} (it is "
                                    f"{'x'.join(map(str, size_now()))})", lambda: size_now() == size)


def large_text_case(session, arguments):
    (factor, size), (changed_factor, changed_size) = TEXT_SCALES
    set_text_scaling_factor(factor)
    session.start(environment=choose_font_with_qt6ct(os.environ["HOME"], STANDARD_FONT))
    session.welcome()
    session.hand_over()
    window = session.reader.only_window(GRADER_TITLE)
    expect_size_on_accessibility_bus(session, window, size, f"the start at a factor of {factor}")
    set_text_scaling_factor(changed_factor)
    expect_size_on_accessibility_bus(session, window, changed_size, f"a change to {changed_factor}")
    session.grade_each(EVERY_GRADE[:1])
    session.exit_by_keys()


def large_text_x_case(session, arguments):
    factor, _ = TEXT_SCALES[0]
    set_text_scaling_factor(factor)
    session.start(environment=choose_font_with_qt6ct(os.environ["HOME"], STANDARD_FONT))
    session.welcome()
    # The portal's answer comes long before the hand-over; the window is measured on the screen.
    session.hand_over()
    session.exit_by_keys()


def draws_title_bar_by_colour_scheme(on_wayland):
    """Qt draws the title bars of its Wayland windows itself, from 6.8 on by the colour scheme the program
    tells it it shows, whatever the platform theme reports (Qt 6.4's keep a colour of their own)."""
    return on_wayland and qt_version() >= (6, 8)


def expect_look(session, look_at, dark, high_contrast, after, title_bar_alike=False):
    """The grading window seen DARK or light, at HIGH_CONTRAST or not, once AFTER has taken effect; says
    what was measured."""
    seen = {}

    def as_wanted():
        try:
            seen["look"] = look.GradingWindowLook(look.Picture(look_at)).expect(dark, high_contrast,
                                                                                title_bar_alike)
            return True
        except Failure as failure:
            seen["look"] = str(failure)
            return False

    session.reader.wait_for(lambda: f"the grading window's look after {after}: {seen.get('look')}", as_wanted)
    print(f"after {after}: {seen['look']}")


def appearance_case(session, arguments):
    on_wayland = arguments.case == "appearance"
    set_dark_style(True)
    # The standard font through qt6ct, as in the other cases on GNOME's settings: the platform theme GNOME
    # itself gets (the GTK one where it is installed) would give GNOME's font, and a window of another size.
    session.start(environment=choose_font_with_qt6ct(os.environ["HOME"], STANDARD_FONT))
    session.welcome()
    session.hand_over()
    look_at = look.window_to_look_at(GRADER_TITLE, on_wayland)
    title_bar_alike = draws_title_bar_by_colour_scheme(on_wayland)
    # Each of GNOME's switches, while the program runs, in both directions.
    for change, dark, high_contrast, after in [
            (None, True, False, "a start in GNOME's dark style"),
            (lambda: set_high_contrast(True), True, True, "switching high contrast on"),
            (lambda: set_dark_style(False), False, True, "switching the dark style off"),
            (lambda: set_high_contrast(False), False, False, "switching high contrast off")]:
        if change:
            change()
        expect_look(session, look_at, dark, high_contrast, after, title_bar_alike)
    session.grade_each(EVERY_GRADE[:1])
    session.exit_by_keys()


def large_text_elsewhere_case(session, arguments):
    """KDE's GTK settings write GNOME's text-scaling factor for GTK programs, which the portal then hands
    out; KDE gives Qt its own font DPI, so the factor is not for the program."""
    factor, _ = TEXT_SCALES[1]
    set_text_scaling_factor(factor)
    environment = {**choose_font_with_qt6ct(os.environ["HOME"], STANDARD_FONT), "XDG_CURRENT_DESKTOP": "KDE"}
    session.start(environment=environment)
    session.welcome()
    session.hand_over()
    window = session.reader.only_window(GRADER_TITLE)
    # The portal's answer comes long before the hand-over. A later change is followed by one of the
    # colour scheme, which the program follows everywhere: once it is seen, the factor's change has
    # been handled too.
    set_text_scaling_factor(TEXT_SCALES[0][0])
    set_dark_style(True)
    expect_look(session, look.window_to_look_at(GRADER_TITLE, on_wayland=True), dark=True,
                high_contrast=False, after="a change of the factor and the colour scheme on a KDE desktop")
    expect_size_on_accessibility_bus(session, window, GRADER_SIZE, "changes of GNOME's factor on KDE")
    session.exit_by_keys()


def large_text_font_change_case(session, arguments):
    """qt6ct sets the application font itself when its settings change: the new font is scaled too."""
    factor, size = TEXT_SCALES[0]
    set_text_scaling_factor(factor)
    environment = choose_font_with_qt6ct(os.environ["HOME"], STANDARD_FONT)
    session.start(environment=environment)
    session.welcome()
    session.hand_over()
    window = session.reader.only_window(GRADER_TITLE)
    expect_size_on_accessibility_bus(session, window, size, f"the start at a factor of {factor}")
    choose_font_with_qt6ct(os.environ["HOME"], LARGER_STANDARD_FONT)
    chosen = f"choosing {LARGER_STANDARD_FONT[1]} points in qt6ct at a factor of {factor}"
    expect_size_on_accessibility_bus(session, window, GRADER_SIZE_AT_LARGER_FONT_SCALED, chosen)
    session.exit_by_keys()


# A startup id as GNOME's launcher makes them, with the program's name and so a space in it, and a quote
# and a letter beyond ASCII besides.
STARTUP_ID = 'gnome-shell/Tarnwick "Grader" ü/4242-0-testhost_TIME0'
# A token of the launcher's: the program hands it on to the compositor, which alone can tell whether it is
# one of its own; this one is not, and is ignored there, as a stale one would be.
ACTIVATION_TOKEN = "launcher-token-4242_TIME0"
# How long after the welcome window has gone a desktop may still hand the focus on, to the window it falls
# back to: the focus is watched that long before the program ends.
FOCUS_SETTLE_S = 1


def launched_environment(**launch):
    return {**os.environ, **launch}


# The window manager may show no window active for an instant as it moves the focus from one window to
# the next, as it does between any two, more often on a loaded machine (2-3 ms seen under openbox with Qt
# 6.8). A focus left for the desktop to hand on, the welcome window gone before the grading window is on
# screen, stays empty for tens of milliseconds.
PASSING_FOCUS_S = 0.010


def wait_for_welcome_gone(session):
    """Until the welcome window has left the accessibility bus, and a while for the desktop to react."""
    session.reader.only_window(GRADER_TITLE)
    time.sleep(FOCUS_SETTLE_S)


def expect_focus_kept_on_x(session, active):
    """From the first moment a window of the program's was active on, none but the program's was, nor
    none at all but for the instant the focus passed on to another of its windows; ACTIVE as
    x_root.RootWatcher records it."""
    pid = session.process.pid
    since = next((i for i, (_, _, owner) in enumerate(active) if owner == pid), None)
    if since is None:
        raise Failure(f"no window of the program's was ever the active window: {active}")
    seen = active[since:]

    def passing_on(i):
        moment, window, _ = seen[i]
        return (window is None and i + 1 < len(seen) and seen[i + 1][2] == pid
                and seen[i + 1][0] - moment < PASSING_FOCUS_S)

    if any(owner != pid and not passing_on(i) for i, (_, _, owner) in enumerate(seen)):
        start = seen[0][0]
        listed = ", ".join(f"{window and hex(window)} of process {owner} at +{(moment - start) * 1000:.0f} ms"
                           for moment, window, owner in seen)
        raise Failure(f"after the program's first window had the focus (process {pid}), the active window "
                      f"went to another program's or to none: {listed}")


def launch_x_case(session, arguments):
    # Reads the root window with python3-xlib, which no other case needs: the autopkgtest runs the keyboard
    # case without it.
    import x_root

    watcher = x_root.RootWatcher()
    other = x_root.OtherWindow()
    try:
        other.focus(watcher, PATIENCE_S)
        session.start(environment=launched_environment(DESKTOP_STARTUP_ID=STARTUP_ID))
        session.welcome()
        session.hand_over()
        wait_for_welcome_gone(session)
        active, maps, messages = list(watcher.active), list(watcher.maps), list(watcher.messages)
    finally:
        watcher.stop()
        other.close()
    session.exit_by_keys()
    session.expect_nothing_printed("a launch with a startup id")

    expect_focus_kept_on_x(session, active)
    if len(messages) != 1:
        raise Failure(f"expected one startup-notification message, the launch's end; heard: {messages}")
    sent, _, message = messages[0]
    parsed = x_root.parse_startup_message(message)
    if parsed != ("remove", {"ID": STARTUP_ID}):
        raise Failure(f"the launch's end reads {message!r}, which the protocol parses as {parsed}, not as "
                      f"the removal of {STARTUP_ID!r}")
    mapped = [moment for moment, _ in maps if moment > session.started]
    if not mapped or sent < mapped[0]:
        raise Failure("the launch's feedback was ended before the welcome window was mapped")


class OtherWaylandWindow:
    """A window of another Wayland program's (one of weston's demos), focused, as the window a user works
    in before starting the program; its protocol log tells each time it gets the keyboard focus."""

    def __init__(self, work_dir):
        self.log_path = f"{work_dir}/other.log"
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(["weston-clickdot"], stdout=log, stderr=subprocess.STDOUT,
                                            env={**os.environ, "WAYLAND_DEBUG": "client"})

    def focus_count(self):
        return len(wayland_log_lines(self.log_path, r"wl_keyboard[@#]\d+\.enter\("))

    def close(self):
        self.process.kill()
        self.process.wait()


def launch_wayland_case(session, arguments):
    other = OtherWaylandWindow(arguments.work_dir)
    try:
        accessibility.wait_for("the other program's window focused", other.focus_count, PATIENCE_S)
        # As GLib's launchers do, the token goes in both variables.
        session.start(environment=launched_environment(XDG_ACTIVATION_TOKEN=ACTIVATION_TOKEN,
                                                       DESKTOP_STARTUP_ID=ACTIVATION_TOKEN))
        session.welcome()
        session.hand_over()
        wait_for_welcome_gone(session)
        regained = other.focus_count() - 1
    finally:
        other.close()
    session.exit_by_keys()

    if regained:
        raise Failure(f"the other program's window got the keyboard focus back {regained} times while the "
                      "program started and handed over to the grading window")
    log = f"{arguments.work_dir}/program.log"
    # The compositor tells a window that loses the focus which surface it leaves; none when the surface
    # has gone. The focus was then left for the compositor to hand to whichever window it chose.
    left_as_closed = wayland_log_lines(log, r"wl_keyboard[@#]\d+\.leave\(\d+, nil\)")
    if left_as_closed:
        raise Failure("the keyboard focus was still on the welcome window as it closed:\n"
                      + "\n".join(left_as_closed))
    # Besides the Wayland requests libwayland logs.
    session.expect_nothing_printed("a launch with a token the compositor does not know",
                                   beside=r"\[[0-9. ]*\] ")
    if wayland_log_lines(log, r'global\(\d+, "xdg_activation_v1"'):
        used = wayland_log_lines(log, rf'-> xdg_activation_v1[@#]\d+\.activate\("{ACTIVATION_TOKEN}"')
        if len(used) != 1:
            raise Failure(f"the launcher's token was handed to the compositor {len(used)} times, not once")
    else:
        print("the compositor offers no xdg-activation: the token cannot be handed on")


WAYLAND_CASES = ("wayland", "launch-wayland", "large-text", "appearance", "large-text-kde",
                 "large-text-font-change")
# The one case that runs with the cores to itself, and so bounds the hand-over closely.
HAND_OVER_TIMED_CASE = "grading"

CASES = {
    "grading": grading_case,
    "style-sheet": style_sheet_case,
    "keyboard": keyboard_case,
    "early-close": early_close_case,
    "large-font": large_font_case,
    "wayland": wayland_case,
    "launch-x": launch_x_case,
    "launch-wayland": launch_wayland_case,
    "orca": orca_case,
    "large-text": large_text_case,
    "large-text-x": large_text_x_case,
    "appearance": appearance_case,
    "appearance-x": appearance_case,
    "large-text-kde": large_text_elsewhere_case,
    "large-text-font-change": large_text_font_change_case,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=CASES)
    parser.add_argument("program")
    parser.add_argument("work_dir")
    parser.add_argument("--picture")
    parser.add_argument("--app-id")
    parser.add_argument("--bound-s", type=float, required=True,
                        help="how long the case may take in all, short of the test's own time-out")
    arguments = parser.parse_args()
    # Each wait gives up in time with what it waited for and what it saw last. This bound also ends a case
    # that hangs where none of them runs, as inside a call on the accessibility bus, with the place.
    faulthandler.dump_traceback_later(arguments.bound_s, exit=True)

    orca = OrcaLog(f"{arguments.work_dir}/orca.log") if arguments.case == "orca" else None
    grader_size = GRADER_SIZE_AT_LARGE_FONT if arguments.case == "large-font" else GRADER_SIZE
    on_x = arguments.case not in WAYLAND_CASES
    latest_hand_over_s = (LATEST_HAND_OVER_S if arguments.case == HAND_OVER_TIMED_CASE
                          else LATEST_HAND_OVER_UNDER_LOAD_S)
    session = Session(arguments.program, arguments.work_dir, on_x=on_x, orca=orca, grader_size=grader_size,
                      latest_hand_over_s=latest_hand_over_s)
    try:
        CASES[arguments.case](session, arguments)
    except Failure as failure:
        print(f"FAIL ({arguments.case}): {failure}", file=sys.stderr)
        sys.exit(1)
    finally:
        session.stop()


if __name__ == "__main__":
    main()
