"""The grading window's look as a person judges it from the screen's pixels: how dark its background is,
how far its texts and the edges of its controls stand out from what they are drawn on (by the measures of
WCAG 2.1), and that the grade label keeps its colour. The window is found in a picture by its grade label,
the one area of the label's colour; its controls are where the window's design puts them at the standard
font."""

import subprocess
from collections import Counter

import x_screen
from expectations import GRADE_BACKGROUND, Failure

# Where the controls are in the grading window's client area, in pixels at the standard font: (left, top,
# width, height).
GRADE_LABEL = (328, 200, 81, 25)
FRAME = (24, 24, 377, 129)
QUIZ_1_CAPTION = (48, 64, 41, 17)
QUIZ_2_BOX = (120, 88, 41, 33)
GRADE_CAPTION_LABEL = (328, 176, 81, 17)
EXIT_BUTTON = (224, 192, 81, 33)
# A place where nothing but the window's background is drawn, right of the frame.
BACKGROUND_SPOT = (440, 130)
# A place on the title bar Qt draws for the window on Wayland, above the client area, left of the title.
TITLE_BAR_SPOT = (20, -8)

# WCAG 2.1: texts at 4.5:1 or more (1.4.3), at 7:1 under high contrast (1.4.6); the edges by which the
# controls are found at 3:1 (1.4.11).
READABLE_TEXT = 4.5
HIGH_CONTRAST_TEXT = 7
VISIBLE_EDGE = 3
# Below this relative luminance a background is dark: GNOME's dark windows are near 0.02, its light near 0.9.
DARK_LUMINANCE = 0.2


def relative_luminance(colour):
    def linear(component):
        c = component / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    red, green, blue = map(linear, colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(one, other):
    lighter, darker = sorted((relative_luminance(one), relative_luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class Picture:
    """The pixels of an X window."""

    def __init__(self, window_id):
        # Read as binary PPM: the same picture as text would take seconds to read, and many times that on
        # a loaded machine, for every look the cases wait for.
        ppm = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        magic, width, height, _maximum, self.rgb = ppm.split(maxsplit=4)
        if magic != b"P6":
            raise Failure(f"ImageMagick wrote no binary PPM picture of window {window_id}")
        self.width, self.height = int(width), int(height)

    def colour(self, x, y):
        """The (red, green, blue) of the pixel at X, Y, or None outside the picture."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])

    def places_of(self, colour):
        """The (x, y) of each pixel of COLOUR."""
        wanted = bytes(colour)
        at = self.rgb.find(wanted)
        while at >= 0:
            if at % 3 == 0:
                yield divmod(at // 3, self.width)[::-1]
            at = self.rgb.find(wanted, at + 1)

    def grading_window_origin(self):
        """The grading window's client area's top left, found from its grade label."""
        label = list(self.places_of(GRADE_BACKGROUND))
        if not label:
            raise Failure("no grade label of its colour is to be seen")
        left, top = min(x for x, _ in label), min(y for _, y in label)
        _, _, width, height = GRADE_LABEL
        found = sum(1 for x, y in label if left <= x < left + width and top <= y < top + height)
        if 2 * found < width * height:
            raise Failure(f"only {found} pixels of the grade label keep its colour {GRADE_BACKGROUND}")
        return left - GRADE_LABEL[0], top - GRADE_LABEL[1]


class GradingWindowLook:
    """What the grading window looks like in one picture."""

    def __init__(self, picture):
        self.picture = picture
        self.left, self.top = picture.grading_window_origin()

    def at(self, x, y):
        return self.picture.colour(self.left + x, self.top + y)

    def background(self):
        return self.at(*BACKGROUND_SPOT)

    def text_contrast(self, place):
        """How far the text in PLACE stands out from the colour most of the place has."""
        left, top, width, height = place
        colours = [self.at(x, y)
                   for x in range(left + 2, left + width - 2) for y in range(top + 2, top + height - 2)]
        ground = Counter(colours).most_common(1)[0][0]
        return max(contrast(colour, ground) for colour in colours)

    def edge_contrast(self, place):
        """How far the control's left edge stands out from the window beside it, across its middle."""
        left, top, _, height = place
        middle = top + height // 2
        outside = self.at(left - 3, middle)
        return max(contrast(self.at(x, middle), outside) for x in range(left, left + 3))

    def title_bar(self):
        """The colour of the title bar above the window, where the picture shows one: on Wayland, where
        the picture is the compositor's and Qt draws the title bar; on X the picture is the client area."""
        x, y = TITLE_BAR_SPOT
        return self.picture.colour(self.left + x, self.top + y)

    def describe(self):
        title_bar = f"title bar {self.title_bar()}, " if self.title_bar() else ""
        return (f"background {self.background()} (luminance {relative_luminance(self.background()):.2f}), "
                f"{title_bar}"
                f"captions {self.text_contrast(QUIZ_1_CAPTION):.1f}:1, "
                f"score box edge {self.edge_contrast(QUIZ_2_BOX):.1f}:1, "
                f"button edge {self.edge_contrast(EXIT_BUTTON):.1f}:1, "
                f"frame edge {self.edge_contrast(FRAME):.1f}:1")

    def expect(self, dark, high_contrast, title_bar_alike=False):
        """The window is dark or light as asked, with every text and, under high contrast, every edge
        standing out as WCAG asks; with TITLE_BAR_ALIKE, so is the title bar Qt draws above it."""
        seen = self.describe()
        if (relative_luminance(self.background()) < DARK_LUMINANCE) != dark:
            raise Failure(f"the grading window is not {'dark' if dark else 'light'}: {seen}")
        if title_bar_alike and not self.title_bar():
            raise Failure(f"no title bar is to be seen above the grading window: {seen}")
        if title_bar_alike and (relative_luminance(self.title_bar()) < DARK_LUMINANCE) != dark:
            raise Failure(f"the title bar is not {'dark' if dark else 'light'} as the window is: {seen}")
        least_text = HIGH_CONTRAST_TEXT if high_contrast else READABLE_TEXT
        for name, place in [("Quiz 1", QUIZ_1_CAPTION), ("Course Grade", GRADE_CAPTION_LABEL),
                            ("Exit", EXIT_BUTTON)]:
            if self.text_contrast(place) < least_text:
                raise Failure(f'the text "{name}" stands out at {self.text_contrast(place):.1f}:1, below '
                              f"{least_text}:1: {seen}")
        if high_contrast:
            for name, place in [("a score box", QUIZ_2_BOX), ("a button", EXIT_BUTTON), ("the frame", FRAME)]:
                if self.edge_contrast(place) < VISIBLE_EDGE:
                    raise Failure(f"the edge of {name} stands out at {self.edge_contrast(place):.1f}:1, "
                                  f"below {VISIBLE_EDGE}:1: {seen}")
        return seen


def window_to_look_at(title, on_wayland):
    """The X window that shows the grading window: its own on X, weston's on Wayland."""
    if not on_wayland:
        return x_screen.window_titled(title)
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        raise Failure("weston's window is not to be seen")
    return found[0]
