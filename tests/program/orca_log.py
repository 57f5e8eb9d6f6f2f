"""What Orca says, read from its debug log as it writes it: each utterance, and where Orca cuts its speech
short. A step starts before a key is pressed and collects what Orca says in reply, which a test checks
word for word, apart from Orca's echo of the keys pressed."""

import re
import time

from expectations import PATIENCE_S, Failure

# Orca's echo of the keys this session presses, as its releases name them.
KEY_ECHOES = {"tab", "space", "return", "left control", "v", "e", *"0123456789"}
# A user waits for Orca to finish before the next key, and so does the test: Orca is done with all it
# was told once its log has been still this long. Orca takes the events of a step in order of urgency, a
# focus before the caret moves that came with it; a key pressed while it works through the rest could
# meet a stale caret move that makes Orca adopt the newly focused box in silence.
DONE_AFTER_S = 0.5

# Orca 43 writes an utterance's voice after it, Orca 48 its settings on the same line, and later
# releases begin them there and go on over the lines that follow; each names a different part of itself
# as the one that interrupts.
SPOKEN = re.compile(r".* - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*)?")
INTERRUPTED = re.compile(r".* - [A-Z ]+: Interrupting presentation")
CUT = object()


def plain(utterance):
    """The words Orca spoke, without what differs between its releases: Orca 43 says "push button" and
    ends some utterances with a period, Orca 48 says "button", and later releases name a window without
    its role "frame"."""
    words = " ".join(utterance.split()).replace("push button", "button")
    words = words[:-1] if words.endswith(".") else words
    return words.removesuffix(" frame")


def said(words):
    return re.escape(plain(words))


def said_with_numbers(words):
    """WORDS with their numbers' digits grouped or not: in the C locale, Qt up to 6.8 groups them
    ("200,001") and later releases do not ("200001")."""
    return re.sub(r"(?<=\d),(?=\d)", ",?", said(words))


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

    def await_words(self, what, expected, patience_s=PATIENCE_S, tolerated=()):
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
        """Waits until Orca's log has been still for DONE_AFTER_S, and checks that Orca said nothing
        beyond what was awaited last."""
        deadline = time.monotonic() + PATIENCE_S
        still_since = time.monotonic()
        while time.monotonic() - still_since < DONE_AFTER_S:
            if time.monotonic() > deadline:
                raise Failure(f"Orca was still busy {PATIENCE_S} s after {self.everything()}")
            offset = self.offset
            self._read()
            if self.offset != offset:
                still_since = time.monotonic()
            time.sleep(0.05)
        what, expected = self.awaited
        if len(self.words()) > len(expected):
            raise Failure(f"after {what} Orca said {self.everything()}, not {expected}")

    def await_echo(self, key, what):
        deadline = time.monotonic() + PATIENCE_S
        while key not in self.step:
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not echo {key} on {what} within {PATIENCE_S} s: "
                              f"{self.everything()}")
            time.sleep(0.05)
            self._read()

    def expect_uncut(self, what, words):
        """Orca has not cut WORDS short in this step."""
        self._read()
        last = len(self.step) - 1 - self.step[::-1].index(plain(words))
        if CUT in self.step[last:]:
            raise Failure(f'after {what} Orca cut "{words}" short: {self.everything()}')
