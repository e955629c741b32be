#!/usr/bin/env python3
"""Writes the example circuits (.cir) and their test vectors (.vec) in this folder.

Run it from anywhere: python3 examples/make_examples.py
The .cir and .vec files are what ships; this script keeps their layout in one place.
Each circuit is laid out on a grid: columns COLUMN pixels apart, rows ROW apart, inputs
on the left, lights on the right. Every switch, clock and light is labelled, and the
vector files name elements by their labels.
"""

from pathlib import Path

COLUMN = 80
ROW = 64
ORIGIN = 40

AND, OR, NOT, HIGH, LOW, SWITCH, LIGHT, CLOCK, XOR, NAND, NOR, XNOR = range(12)


class Element:
    def __init__(self, number, kind, column, row, label):
        self.number = number
        self.kind = kind
        self.x = ORIGIN + round(column * COLUMN)
        self.y = ORIGIN + round(row * ROW)
        self.label = label
        self.inputs = [None, None]
        self.rate = 1


class Circuit:
    def __init__(self, name, title, lesson):
        self.name = name
        self.first_line = f"# {title}: {lesson}"
        self.elements = []
        self.vectors = []

    def add(self, kind, column, row, *inputs, label=None):
        element = Element(len(self.elements) + 1, kind, column, row, label)
        element.inputs[: len(inputs)] = inputs
        self.elements.append(element)
        return element

    def switch(self, column, row, label):
        return self.add(SWITCH, column, row, label=label)

    def light(self, column, row, source, label):
        return self.add(LIGHT, column, row, source, label=label)

    def link(self, element, input_index, source):
        element.inputs[input_index] = source

    def text(self):
        lines = []
        for e in self.elements:
            lines.append(f"{e.kind} {e.x} {e.y}")
            if e.kind == CLOCK:
                lines.append(str(e.rate))
            links = [str(source.number) if source else "0" for source in e.inputs]
            lines.append(" ".join(links))
        labelled = [e for e in self.elements if e.label]
        if labelled:
            lines.append("labels")
            lines += [f"{e.number} {e.label}" for e in labelled]
        return "\n".join(lines) + "\n"

    def write(self, folder, number):
        """Writes NN-name.cir and .vec: the number keeps Help/Examples in lesson order."""
        base = folder / f"{number:02}-{self.name}"
        base.with_suffix(".cir").write_text(self.text())
        vectors = [self.first_line] + self.vectors
        base.with_suffix(".vec").write_text("\n".join(vectors) + "\n")


def half_adder():
    c = Circuit("half-adder", "Half adder", "two switches, their sum (XOR) and carry (AND) bits.")
    a = c.switch(0, 0, "A")
    b = c.switch(0, 1.5, "B")
    total = c.add(XOR, 2, 0, a, b)
    carry = c.add(AND, 2, 1.5, a, b)
    c.light(4, 0, total, "Sum")
    c.light(4, 1.5, carry, "Carry")
    c.vectors = ["A B | Sum Carry", "0 0 | 0 0", "0 1 | 1 0", "1 0 | 1 0", "1 1 | 0 1"]
    return c


def full_adder():
    c = Circuit("full-adder", "Full adder", "adds bits A, B and a carry in; sum and carry out.")
    a = c.switch(0, 0, "A")
    b = c.switch(0, 1, "B")
    carry_in = c.switch(0, 2, "Cin")
    half = c.add(XOR, 2, 0.5, a, b)
    # Below the inputs, so that no wire from Cin crosses it.
    both = c.add(AND, 2, 3.5, a, b)
    total = c.add(XOR, 4, 1, half, carry_in)
    passed = c.add(AND, 4, 2.5, half, carry_in)
    carry_out = c.add(OR, 6, 3, both, passed)
    c.light(8, 1, total, "Sum")
    c.light(8, 3, carry_out, "Cout")
    c.vectors = ["A B Cin | Sum Cout"]
    for n in range(8):
        bits = [(n >> 2) & 1, (n >> 1) & 1, n & 1]
        c.vectors.append(" ".join(map(str, bits)) + f" | {sum(bits) & 1} {sum(bits) >> 1}")
    return c


def ripple_carry_adder():
    c = Circuit(
        "ripple-carry-adder",
        "4-bit ripple-carry adder",
        "A and B (bit 0 the lowest), their 5-bit sum; each carry ripples into the next bit.",
    )
    a = [c.switch(0, 3 * bit, f"A{bit}") for bit in range(4)]
    b = [c.switch(0, 3 * bit + 1, f"B{bit}") for bit in range(4)]
    carry = None
    for bit in range(4):
        top = 3 * bit
        half = c.add(XOR, 2, top, a[bit], b[bit])
        both = c.add(AND, 2, top + 1, a[bit], b[bit])
        if carry is None:
            total, carry = half, both
        else:
            total = c.add(XOR, 4, top, half, carry)
            passed = c.add(AND, 4, top + 1, half, carry)
            carry = c.add(OR, 6, top + 1.5, both, passed)
        c.light(8, top, total, f"S{bit}")
    c.light(8, 10.5, carry, "Cout")
    c.vectors = ["A0 A1 A2 A3 B0 B1 B2 B3 | S0 S1 S2 S3 Cout"]
    for x, y in [(0, 0), (1, 1), (3, 5), (7, 9), (15, 1), (10, 5), (15, 15), (6, 12), (9, 6)]:
        bits = [(x >> i) & 1 for i in range(4)] + [(y >> i) & 1 for i in range(4)]
        s = x + y
        outputs = [(s >> i) & 1 for i in range(5)]
        c.vectors.append(" ".join(map(str, bits)) + " | " + " ".join(map(str, outputs)))
    return c


def multiplexer():
    c = Circuit(
        "multiplexer", "2-to-1 multiplexer", "the select switch picks input A (off) or B (on)."
    )
    a = c.switch(0, 0, "A")
    b = c.switch(0, 1.5, "B")
    select = c.switch(0, 3, "Select")
    inverted = c.add(NOT, 2, 3, select)
    pick_a = c.add(AND, 4, 0, a, inverted)
    pick_b = c.add(AND, 4, 1.75, b, select)
    either = c.add(OR, 6, 0.875, pick_a, pick_b)
    c.light(8, 0.875, either, "Out")
    c.vectors = ["A B Select | Out"]
    for n in range(8):
        va, vb, vs = (n >> 2) & 1, (n >> 1) & 1, n & 1
        c.vectors.append(f"{va} {vb} {vs} | {vb if vs else va}")
    return c


def decoder():
    c = Circuit(
        "decoder",
        "2-to-4 decoder",
        "the two switches, read as a number (A1 the high bit), light one of four lights.",
    )
    high = c.switch(0, 0.5, "A1")
    low = c.switch(0, 2.5, "A0")
    not_high = c.add(NOT, 2, 0, high)
    not_low = c.add(NOT, 2, 2, low)
    sources = [(not_high, not_low), (not_high, low), (high, not_low), (high, low)]
    for n, (first, second) in enumerate(sources):
        gate = c.add(AND, 4, n, first, second)
        c.light(6, n, gate, f"Y{n}")
    c.vectors = ["A1 A0 | Y0 Y1 Y2 Y3"]
    for n in range(4):
        c.vectors.append(f"{n >> 1} {n & 1} | " + " ".join("1" if y == n else "0" for y in range(4)))
    return c


def sr_latch():
    c = Circuit(
        "sr-latch",
        "SR latch from NOR",
        "Set and Reset switches; Q holds what was set last. "
        "Oscillates from the start until first set or reset.",
    )
    reset = c.switch(0, 0, "R")
    set_ = c.switch(0, 2, "S")
    q = c.add(NOR, 3, 0, reset)
    not_q = c.add(NOR, 3, 2, None, set_)
    c.link(q, 1, not_q)
    c.link(not_q, 0, q)
    c.light(5, 0, q, "Q")
    c.light(5, 2, not_q, "nQ")
    c.vectors = [
        "S R | Q nQ",
        "1 0 | 1 0     # set first",
        "0 0 | 1 0     # it holds",
        "0 1 | 0 1     # reset",
        "0 0 | 0 1     # it holds",
        "1 0 | 1 0     # set again",
    ]
    return c


def nand_latch():
    c = Circuit(
        "sr-latch-nand",
        "SR latch from NAND",
        "nSet off sets Q, nReset off resets it, both on hold; "
        "both on at once from the start, it oscillates.",
    )
    n_set = c.switch(0, 0, "nSet")
    n_reset = c.switch(0, 2, "nReset")
    q = c.add(NAND, 3, 0, n_set)
    not_q = c.add(NAND, 3, 2, None, n_reset)
    c.link(q, 1, not_q)
    c.link(not_q, 0, q)
    c.light(5, 0, q, "Q")
    c.light(5, 2, not_q, "nQ")
    c.vectors = [
        "nSet nReset | Q nQ",
        "0 0 | 1 1     # both off: both lights on",
        "0 1 | 1 0     # set",
        "1 1 | 1 0     # it holds",
        "1 0 | 0 1     # reset",
        "1 1 | 0 1     # it holds",
        "0 1 | 1 0     # set again",
    ]
    return c


def gated_latch(c, data, enable, column, row):
    """A gated D latch of NOT and four NANDs at (column, row); returns its Q and nQ gates."""
    inverted = c.add(NOT, column, row + 2, data)
    set_ = c.add(NAND, column + 1.5, row, data, enable)
    reset = c.add(NAND, column + 1.5, row + 2, inverted, enable)
    q = c.add(NAND, column + 3, row, set_)
    not_q = c.add(NAND, column + 3, row + 2, None, reset)
    c.link(q, 1, not_q)
    c.link(not_q, 0, q)
    return q, not_q


def d_latch():
    c = Circuit(
        "d-latch",
        "Gated D latch",
        "while Enable is on, Q follows D; off, it holds. Oscillates until first enabled.",
    )
    data = c.switch(0, 0, "D")
    enable = c.switch(0, 1, "Enable")
    q, not_q = gated_latch(c, data, enable, 1.5, 0)
    c.light(6, 0, q, "Q")
    c.light(6, 2, not_q, "nQ")
    c.vectors = [
        "D Enable | Q nQ",
        "1 1 | 1 0     # enable first",
        "0 0 | 1 0     # disabled: holds",
        "1 0 | 1 0",
        "0 1 | 0 1     # enabled: follows D",
        "1 0 | 0 1",
        "1 1 | 1 0",
    ]
    return c


def d_flip_flop():
    c = Circuit(
        "d-flip-flop",
        "Master-slave D flip-flop",
        "Q takes D when the Clk switch goes on. Its latches oscillate until first clocked.",
    )
    data = c.switch(0, 0, "D")
    clock = c.switch(0, 3.5, "Clk")
    inverted_clock = c.add(NOT, 1.5, 3.5, clock)
    master, _ = gated_latch(c, data, inverted_clock, 1.5, 0)
    slave, _ = gated_latch(c, master, clock, 6, 0)
    c.light(10.5, 0, slave, "Q")
    c.vectors = [
        "steps D Clk | Q",
        "20 1 0 | x     # before the first edge Q is not yet known",
        "20 1 1 | 1     # a rising edge: Q takes D",
        "20 0 1 | 1     # D changes while the clock is on: Q holds",
        "20 0 0 | 1",
        "20 0 1 | 0     # the next rising edge",
        "20 1 0 | 0",
        "20 1 1 | 1",
    ]
    return c


def kept_bit(c, flip, column, row, label):
    """An XOR that keeps a bit and flips it while `flip` is on, with its light below it.

    A gate's level is the one it computed in the step before, so the XOR, reading its own
    level back through its light, holds its bit.
    """
    bit = c.add(XOR, column, row, flip)
    shown = c.light(column, row + 1, bit, label)
    c.link(bit, 1, shown)
    return bit


def rising_edge(c, source, column, row):
    """An AND that is on for the one step after the source goes on: the NOT gives the
    source's level of the step before, inverted."""
    before = c.add(NOT, column, row + 1, source)
    return c.add(AND, column + 1.5, row + 0.5, source, before)


def counter():
    c = Circuit(
        "counter",
        "4-bit counter",
        "counts the CLOCK's rising edges in binary, Q0 the lowest bit; each XOR keeps a bit.",
    )
    clock = c.add(CLOCK, 0, 0, label="Clock")
    tick = rising_edge(c, clock, 1, 0)
    # Bit n flips at a tick when every bit below it is on: the AND chain is the carry, one
    # step behind per bit, so each AND reads the bit below before it flips.
    carry = tick
    for n in range(4):
        bit = kept_bit(c, carry, 4, 2 * n, f"Q{n}")
        if n < 3:
            carry = c.add(AND, 5.5, 2 * n + 1, carry, bit)
    c.vectors = ["steps | Q3 Q2 Q1 Q0"]
    # The clock goes on every 20 steps from step 10; a few steps after each rising edge
    # the count is one more.
    c.vectors.append("5 | 0 0 0 0")
    c.vectors.append("10 | 0 0 0 1")
    for count in range(2, 18):
        value = count % 16
        bits_text = " ".join(str((value >> i) & 1) for i in (3, 2, 1, 0))
        c.vectors.append(f"20 | {bits_text}")
    return c


def clock_divider():
    c = Circuit(
        "clock-divider",
        "Clock divider",
        "each stage flips its bit at a rising edge of the one before, halving the frequency.",
    )
    clock = c.add(CLOCK, 0, 0, label="Clock")
    half = kept_bit(c, rising_edge(c, clock, 1, 0), 4, 0, "Half")
    kept_bit(c, rising_edge(c, half, 5.5, 0), 8.5, 0, "Quarter")
    c.vectors = ["steps | Clock Half Quarter"]
    # The clock is on from step 10 to 20, 30 to 40, ...; Half flips a few steps after each
    # of its rising edges (on at 10, 50, 90), Quarter after each of Half's (on at 10 and 90).
    for steps, levels in [
        (5, "0 0 0"),
        (10, "1 1 1"),
        (10, "0 1 1"),
        (10, "1 0 1"),
        (10, "0 0 1"),
        (10, "1 1 0"),
        (10, "0 1 0"),
        (10, "1 0 0"),
        (10, "0 0 0"),
        (10, "1 1 1"),
    ]:
        c.vectors.append(f"{steps} | {levels}")
    return c


def ring_oscillator():
    c = Circuit(
        "ring-oscillator",
        "Ring oscillator",
        "three inverters in a loop never settle; the light changes at every step.",
    )
    first = c.add(NOT, 0, 2)
    second = c.add(NOT, 1.5, 0, first)
    third = c.add(NOT, 3, 1, second)
    c.link(first, 0, third)
    c.light(4.5, 1, third, "Out")
    c.vectors = ["steps | Out", "1 | 1", "1 | 0", "1 | 1", "5 | 0", "2 | 0"]
    return c


def comparator():
    c = Circuit("comparator", "Comparator", "lights for A > B, A = B (XNOR) and A < B.")
    a = c.switch(0, 0, "A")
    b = c.switch(0, 2, "B")
    not_a = c.add(NOT, 2, 2.5, a)
    not_b = c.add(NOT, 2, -0.5, b)
    greater = c.add(AND, 4, 0, a, not_b)
    equal = c.add(XNOR, 4, 1, a, b)
    less = c.add(AND, 4, 2, not_a, b)
    c.light(6, 0, greater, "A>B")
    c.light(6, 1, equal, "A=B")
    c.light(6, 2, less, "A<B")
    c.vectors = ["A B | A>B A=B A<B", "0 0 | 0 1 0", "0 1 | 0 0 1", "1 0 | 1 0 0", "1 1 | 0 1 0"]
    return c


# In the order of the lessons: combinational circuits, then the ones that keep state.
EXAMPLES = [
    half_adder,
    full_adder,
    ripple_carry_adder,
    multiplexer,
    decoder,
    comparator,
    sr_latch,
    nand_latch,
    d_latch,
    d_flip_flop,
    counter,
    clock_divider,
    ring_oscillator,
]

if __name__ == "__main__":
    folder = Path(__file__).resolve().parent
    for number, make in enumerate(EXAMPLES, start=1):
        make().write(folder, number)
