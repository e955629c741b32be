#!/usr/bin/env python3
"""Draws the 32 x 32 element icons as XPM files in resources/icons/.

Run it from anywhere: python3 resources/tools/make_icons.py [name ...]
(with names, only those icons are redrawn).
The XPM files are the resources; this script only exists so that the pictures
can be redrawn from their geometry. Pixels are sampled at their centres, so a
shape spanning [a, b) covers the pixel columns a .. b-1. Leads sit on rows
15-16 (output and single input) and 9-10 / 8-9 / 21-22 (two-input gates),
where the wires meet the pins at (0, 9), (0, 21), (0, 16) and (32, 16).
"""

import math
import sys
from pathlib import Path

SIZE = 32
CLEAR, BLACK, WHITE, YELLOW = ".", "#", " ", "y"
COLOURS = {CLEAR: "None", BLACK: "#000000", WHITE: "#FFFFFF", YELLOW: "#FFFF00"}

# Bold 5 x 7 digit and sign glyphs ('#' = ink).
GLYPHS = {
    "0": [" ### ", "## ##", "## ##", "## ##", "## ##", "## ##", " ### "],
    "1": ["  ## ", " ### ", "  ## ", "  ## ", "  ## ", "  ## ", " ####"],
    "5": ["#####", "##   ", "#### ", "   ##", "   ##", "## ##", " ### "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    "v": ["     ", "     ", "## ##", "## ##", "## ##", " ### ", "  #  "],
}


class Canvas:
    def __init__(self, background):
        self.px = [[background] * SIZE for _ in range(SIZE)]

    def fill(self, inside, ink):
        """Sets every pixel whose centre satisfies inside(x, y)."""
        for row in range(SIZE):
            for col in range(SIZE):
                if inside(col + 0.5, row + 0.5):
                    self.px[row][col] = ink

    def rect(self, left, top, right, bottom, ink):
        """Fills the columns left..right and rows top..bottom, inclusive."""
        for row in range(top, bottom + 1):
            for col in range(left, right + 1):
                self.px[row][col] = ink

    def disc(self, cx, cy, radius, ink):
        self.fill(lambda x, y: math.hypot(x - cx, y - cy) <= radius, ink)

    def ring(self, cx, cy, outer, inner, ink):
        self.fill(lambda x, y: inner < math.hypot(x - cx, y - cy) <= outer, ink)

    def segment(self, x0, y0, x1, y1, width, ink):
        """A straight stroke of the given width between two points."""

        def near(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2

        self.fill(near, ink)

    def text(self, left, top, chars, ink, spacing=1):
        for ch in chars:
            for row, line in enumerate(GLYPHS[ch]):
                for col, cell in enumerate(line):
                    if cell == "#":
                        self.px[top + row][left + col] = ink
            left += len(GLYPHS[ch][0]) + spacing

    def xpm(self, name):
        used = [c for c in COLOURS if any(c in row for row in self.px)]
        lines = [f"{SIZE} {SIZE} {len(used)} 1"]
        lines += [f"{c} c {COLOURS[c]}" for c in used]
        lines += ["".join(row) for row in self.px]
        body = ",\n".join(f'"{line}"' for line in lines)
        return f"/* XPM */\nstatic const char *const {name}_xpm[] = {{\n{body}\n}};\n"


def and_body(c, cx):
    """The AND body: a straight back at column 6 and a half circle about (cx, 16)."""
    c.fill(lambda x, y: 5 <= y < 27 and 6 <= x < cx, BLACK)
    c.fill(lambda x, y: x >= cx and math.hypot(x - cx, y - 16) <= 11, BLACK)


def and_gate():
    c = Canvas(CLEAR)
    and_body(c, 16)
    c.rect(0, 9, 5, 10, BLACK)
    c.rect(0, 21, 5, 22, BLACK)
    c.rect(27, 15, 31, 16, BLACK)
    c.disc(17, 16, 2.0, WHITE)
    return c


OR_NOSE = 21.9  # nose at column 28
SHORT_OR_NOSE = 15.0  # nose at column 23.5, room for an output bubble


def or_body(c, nose):
    """The OR body with leads; the nose is where two circles of radius `nose` meet."""

    def back(y):  # concave rear edge: an arc bulging into the body
        return -4.6 + math.sqrt(14.6**2 - (y - 16) ** 2)

    def body(x, y):
        if not (5 <= y < 27 and x >= back(y)):
            return False
        return x < 9 or (
            math.hypot(x - 9, y - 5 - nose) <= nose and math.hypot(x - 9, y - 27 + nose) <= nose
        )

    c.fill(body, BLACK)
    c.rect(0, 8, 8, 9, BLACK)
    c.rect(0, 21, 8, 22, BLACK)


def or_plus(c, shift):
    c.rect(14 - shift, 15, 21 - shift, 16, WHITE)
    c.rect(17 - shift, 12, 18 - shift, 19, WHITE)


def exclusive_back(c):
    """The second back of XOR and XNOR, four columns further out than the OR's."""
    c.fill(lambda x, y: 5 <= y < 27 and 12.6 < math.hypot(x + 8.6, y - 16) <= 14.6, BLACK)


def bubble(c):
    """The inverting output: a ring on the lead at column 26."""
    c.disc(26, 16, 3.6, BLACK)
    c.disc(26, 16, 1.6, WHITE)


def output_bubble(c):
    c.rect(22, 15, 31, 16, BLACK)
    bubble(c)


def or_family(exclusive, inverted):
    """OR, XOR, NOR or XNOR: an inverted gate's shorter nose leaves room for its bubble."""
    c = Canvas(CLEAR)
    or_body(c, SHORT_OR_NOSE if inverted else OR_NOSE)
    if exclusive:
        exclusive_back(c)
    if inverted:
        output_bubble(c)
    else:
        c.rect(26, 15, 31, 16, BLACK)
    or_plus(c, 2 if inverted else 0)
    return c


def nand_gate():
    c = Canvas(CLEAR)
    and_body(c, 12)
    c.rect(0, 9, 5, 10, BLACK)
    c.rect(0, 21, 5, 22, BLACK)
    output_bubble(c)
    c.disc(13, 16, 2.0, WHITE)
    return c


def not_gate():
    c = Canvas(CLEAR)
    c.rect(0, 15, 31, 16, BLACK)
    c.fill(lambda x, y: 6 <= x < 23 and abs(y - 16) <= 11 * (23 - x) / 17, BLACK)
    bubble(c)
    return c


def high_source():
    c = Canvas(CLEAR)
    c.fill(lambda x, y: 1 <= y < 8 and abs(x - 10) <= (y - 1) * 4.5 / 7, BLACK)
    c.rect(9, 7, 10, 16, BLACK)
    c.rect(9, 15, 31, 16, BLACK)
    c.text(6, 21, "+5v", BLACK)
    return c


def low_source():
    c = Canvas(CLEAR)
    c.rect(15, 15, 30, 16, BLACK)
    c.rect(15, 15, 16, 19, BLACK)
    for bar, half in enumerate((12, 10, 8, 6, 4, 2)):
        c.rect(16 - half, 20 + 2 * bar, 15 + half, 20 + 2 * bar, BLACK)
    return c


def clock_source():
    c = Canvas(CLEAR)
    c.ring(16, 16, 14.4, 12.4, BLACK)
    for left, top in ((25, 15), (15, 25), (5, 15)):  # marks at 3, 6 and 9
        c.rect(left, top, left + 1, top + 1, BLACK)
    c.rect(15, 5, 16, 16, BLACK)  # minute hand on 12
    c.rect(15, 15, 22, 16, BLACK)  # hour hand on 3
    c.disc(16, 16, 2, BLACK)
    return c


def switch(on):
    c = Canvas(WHITE)
    c.rect(4, 4, 24, 27, BLACK)
    c.rect(6, 6, 22, 25, WHITE)
    c.rect(25, 15, 31, 16, BLACK)
    if on:  # lever up from below into a U around the 1
        c.rect(8, 9, 20, 23, BLACK)
        c.rect(10, 9, 18, 21, WHITE)
        c.rect(13, 24, 15, 31, BLACK)
        c.text(12, 12, "1", BLACK)
    else:  # lever down from above into an upside-down U around the 0
        c.rect(8, 8, 20, 22, BLACK)
        c.rect(10, 10, 18, 22, WHITE)
        c.rect(13, 0, 15, 7, BLACK)
        c.text(12, 13, "0", BLACK)
    return c


def light(on):
    cx, cy = 17, 13
    c = Canvas(WHITE)
    c.rect(0, 15, 9, 16, BLACK)
    c.disc(cx, cy, 8.3, BLACK)
    c.disc(cx, cy, 6.6, YELLOW if on else WHITE)
    c.rect(13, 22, 20, 28, BLACK)  # screw base with two thread gaps
    c.rect(15, 29, 18, 30, BLACK)
    c.rect(13, 24, 20, 24, WHITE)
    c.rect(13, 26, 20, 26, WHITE)
    c.text(cx - 2, cy - 3, "1" if on else "0", BLACK)
    if on:
        for degrees in (20, 55, 90, 125, 160):
            a = math.radians(degrees)
            dx, dy = math.cos(a), -math.sin(a)
            c.segment(cx + 10 * dx, cy + 10 * dy, cx + 13.5 * dx, cy + 13.5 * dy, 2, BLACK)
    return c


ICONS = {
    "and": and_gate,
    "or": lambda: or_family(exclusive=False, inverted=False),
    "not": not_gate,
    "xor": lambda: or_family(exclusive=True, inverted=False),
    "nand": nand_gate,
    "nor": lambda: or_family(exclusive=False, inverted=True),
    "xnor": lambda: or_family(exclusive=True, inverted=True),
    "high": high_source,
    "low": low_source,
    "clock": clock_source,
    "switch_off": lambda: switch(False),
    "switch_on": lambda: switch(True),
    "light_off": lambda: light(False),
    "light_on": lambda: light(True),
}


def main():
    out = Path(__file__).resolve().parent.parent / "icons"
    out.mkdir(exist_ok=True)
    for name in sys.argv[1:] or ICONS:
        (out / f"{name}.xpm").write_text(ICONS[name]().xpm(name))


if __name__ == "__main__":
    main()
