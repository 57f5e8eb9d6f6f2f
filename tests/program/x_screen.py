"""What an X server shows of the program, for what pixels alone can tell: a window's size, the welcome
picture, the grade label's colour, whether a word fits in its label and the size it is drawn at. Windows
are found by title with xdotool and captured with ImageMagick."""

import re
import subprocess

from expectations import Failure

# ImageMagick's txt: format, a pixel a line: "X,Y: (R,G,B...)  #RRGGBB  ...".
PIXEL = re.compile(r"(\d+),(\d+): \(([\d.]+),([\d.]+),([\d.]+)")
# Text is drawn dark on the grade label's light colour.
DARK = 3 * 128
# A little leeway for JPEG decoders that round differently from Qt's.
PICTURE_FUZZ = "3%"
PICTURE_DIFFERENT_PIXELS = 1000


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def window_ids(title):
    """The mapped windows titled exactly TITLE."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                           capture_output=True, text=True)
    return found.stdout.split()


def window_titled(title):
    ids = window_ids(title)
    if len(ids) != 1:
        raise Failure(f'{len(ids)} windows titled "{title}" are mapped, not one')
    return ids[0]


def expect_client_size(title, expected):
    geometry = re.search(r"Geometry: (\d+)x(\d+)", run("xdotool", "getwindowgeometry", window_titled(title)))
    size = tuple(int(n) for n in geometry.groups())
    if size != expected:
        raise Failure(f'the window "{title}" has a client area of {size[0]}x{size[1]}, '
                      f"not {expected[0]}x{expected[1]}")


def first_number(report):
    """The number a report of compare's starts with. ImageMagick 6 writes the number alone ("1234"),
    ImageMagick 7 follows it with the same normalised to 0..1 ("1234 (0.0089)"), and either may write it
    in exponent form ("1.234e+06")."""
    number = report.split(maxsplit=1)[0] if report.strip() else ""
    if not re.fullmatch(r"\d+(\.\d*)?([eE][-+]?\d+)?", number):
        raise Failure(f"could not compare the welcome window with the picture: {report}")
    return float(number)


def expect_picture(title, picture, size, work_dir):
    """The window titled TITLE shows the top left of PICTURE, SIZE (width, height) of it."""
    window = window_titled(title)
    shot = f"{work_dir}/{window}.png"
    run("import", "-window", window, shot)
    width, height = size
    compared = subprocess.run(["compare", "-metric", "AE", "-fuzz", PICTURE_FUZZ, shot,
                               f"{picture}[{width}x{height}+0+0]", "null:"], capture_output=True, text=True)
    differing = first_number(compared.stderr)
    if differing > PICTURE_DIFFERENT_PIXELS:
        raise Failure(f'the window "{title}" does not show the top left of the welcome picture '
                      f"({differing:g} pixels differ)")


def dark_pixels(*imagemagick):
    """The pixels of the image that the ImageMagick command IMAGEMAGICK writes as text, each as (x, y,
    is dark, colour)."""
    capture = run(*imagemagick, "-depth", "8", "txt:-")
    for match in PIXEL.finditer(capture):
        x, y, *colour = (round(float(n)) for n in match.groups())
        yield x, y, sum(colour) < DARK, tuple(colour)


def ink_size(inked):
    """The width and height of the smallest rectangle around the (x, y) pixels INKED."""
    xs, ys = {x for x, _ in inked}, {y for _, y in inked}
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def ink_size_in_font(word, font):
    """The ink of WORD drawn dark on light in FONT, (family, points), at 96 dots per inch, with
    FreeType as the program draws it, but by ImageMagick: the size a word drawn at that font has."""
    family, points = font
    font_file = run("fc-match", "--format=%{file}", family)
    drawn = dark_pixels("convert", "-density", "96", "-font", font_file, "-pointsize", str(points),
                        f"label:{word}")
    return ink_size([(x, y) for x, y, dark, _ in drawn if dark])


class Area:
    """What the screen shows in one rectangle: how many of its pixels have the colour BACKGROUND, and the
    pixels that hold dark text, counted from the area's top left."""

    def __init__(self, place, background):
        left, top, width, height = place
        self.width, self.pixels = width, width * height
        self.background_pixels = 0
        self.inked = []
        for x, y, dark, colour in dark_pixels("import", "-window", "root", "-crop",
                                              f"{width}x{height}+{left}+{top}", "+repage"):
            if colour == background:
                self.background_pixels += 1
            if dark:
                self.inked.append((x, y))
        self.inked_columns = {x for x, _ in self.inked}

    def has_text(self):
        return bool(self.inked)

    def ink_size(self):
        return ink_size(self.inked)

    def clearance_right(self):
        """Columns free of text at the area's right edge: none when a word runs into the edge."""
        return self.width - 1 - max(self.inked_columns)


def click(place):
    """Clicks the left button in the middle of PLACE, (left, top, width, height) on the screen."""
    left, top, width, height = place
    run("xdotool", "mousemove", str(left + width // 2), str(top + height // 2), "click", "1")


def close(title):
    """Asks the window titled TITLE to close through the window manager, as a title bar's close does."""
    run("wmctrl", "-i", "-c", window_titled(title))
