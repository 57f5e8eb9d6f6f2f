"""What a user of the program expects to meet, written here rather than read from the program: a test of
the program against its own values could never fail."""

WELCOME_TITLE = "Welcome to Tarnwick Grader"
WELCOME_PICTURE_NAME = "Tarnwick Grader cover picture"
WELCOME_PICTURE_DESCRIPTION = ("An open gradebook on a desk, five quizzes ticked off and the course grade "
                               "Excellent, below the night sky over a mountain lake.")
GRADER_TITLE = "Tarnwick Grader"
QUIZZES = [f"Quiz {n}" for n in range(1, 6)]
COMPUTE, CLEAR, EXIT = "Compute Course Grade", "Clear", "Exit"
# The grading window's controls in the order Tab visits them, from the box that has the focus at the start.
TAB_ORDER = [*QUIZZES, COMPUTE, CLEAR, EXIT]
GRADE_CAPTION = "Course Grade"

# Client areas in pixels at scale 1, at the standard interface font.
WELCOME_SIZE = (409, 339)
GRADER_SIZE = (451, 258)

# A larger font chosen as Qt users outside KDE choose it, through qt6ct: twice the standard 9 points. The
# grading window is magnified with it, and the grade words that fit are drawn at its size.
LARGE_FONT = ("DejaVu Sans", 18)
GRADER_SIZE_AT_LARGE_FONT = (902, 516)
GRADE_BACKGROUND = (128, 255, 255)

# GNOME's Large Text, its text-scaling factor, at the start and as changed while the program runs, each
# with the grading window's size under it. The program's font is pinned, through qt6ct, to the standard
# 9 points, which the factor scales as GNOME's own programs scale theirs.
STANDARD_FONT = ("DejaVu Sans", 9)
TEXT_SCALES = [(1.25, (564, 323)), (1.5, (677, 387))]
# A font of 10 points chosen in qt6ct while the program runs at the first of those factors: 12.5 points.
LARGER_STANDARD_FONT = ("DejaVu Sans", 10)
GRADER_SIZE_AT_LARGER_FONT_SCALED = (626, 358)

# How long a user waits for what a loaded machine may take long to do; none of it measures speed. With a
# screen reader running, Qt lets the accessibility registry see each key before it acts on it, and where
# the registry's answer goes missing, as it now and then does on a loaded machine, Qt acts on the key
# only after 25 s; a reaction may come that late.
PATIENCE_S = 40

# The welcome window stays for eight seconds; a timer may fire a little early. Counted from the launch,
# which comes before the welcome window whatever the start-up takes.
EARLIEST_HAND_OVER_S = 8 - 0.5
# Counted from the first sight of the welcome window, whose eight seconds started as it was made, before
# it was shown: the start-up and the accessibility bus's announcing it are behind, and the driver's checks
# of it end well within the eight seconds. What is left is the time the bus takes to tell of the grading
# window, which the 1.5 s on top leave room for on a loaded machine; a welcome of ten seconds fails unless
# the welcome window took half a second from its making to its first sight. Only a case that has the
# cores to itself can keep to it (see tests/program/CMakeLists.txt).
LATEST_HAND_OVER_S = 8 + 1.5
# The cases that run beside other tests, whose load may hold up the bus's report by seconds, bound the
# hand-over loosely: still short of twice the welcome's eight seconds, so that a welcome that waits twice
# as long fails wherever it runs.
LATEST_HAND_OVER_UNDER_LOAD_S = 8 + 7

# Scores with the grade their average earns, one for each grade word. Whole numbers, which every Orca
# echoes as the digits typed.
EVERY_GRADE = [
    (["9", "8", "8", "8", "8"], "Good"),
    (["9", "9", "9", "9", "10"], "Excellent"),
    (["7", "7", "7", "7", "8"], "Satisfactory"),
    (["5", "6", "7", "4", "3"], "Unsatisfactory"),
]

PASTE_LENGTH = 200_001
PASTE_WARNING = ("The text was not inserted: it has 200,001 characters, and a score box holds at most "
                 "200,000 characters in all. The box keeps what it had.")
OVERFLOWING_SCORE = "1e400"
OVERFLOW_WARNING = "Overflow: a score, their sum or their average is too large to grade."


class Failure(Exception):
    """The program did not do what a user expects; the message says what was seen instead."""
