"""A small stroked vector font of our own for the letters and digits drawn into the table's art.

Each glyph is a path on a 4 x 6 grid (y down, baseline at 6) made of M, L, C and Q commands;
text is emitted as absolute SVG path data, to be drawn with a round-capped stroke. Vietnamese
letters are their base letter with the marks drawn over, under or beside it: a text is taken
apart into base letters and combining marks (NFD), the circumflex or breve sits on the letter,
a tone mark over it (stacked over the first mark when there is one), the dot under the baseline
and the horn at the letter's top right.
"""

import re
import unicodedata

# Glyph paths and advances (in grid units, the advance including the gap to the next glyph).
GLYPHS = {
    "0": "M2,0 C4.4,0 4.4,6 2,6 C-0.4,6 -0.4,0 2,0 Z",
    "1": "M0.9,1.3 L2.3,0 L2.3,6",
    "2": "M0.3,1.4 C0.6,-0.4 3.7,-0.4 3.7,1.6 C3.7,3 0.5,4.5 0.3,6 L3.8,6",
    "3": "M0.4,0.6 C1.5,-0.3 3.7,0 3.6,1.5 C3.5,2.8 2,2.9 1.6,2.9 C2.2,2.9 3.9,3.1 3.8,4.5 "
    "C3.7,6.3 1,6.4 0.3,5.3",
    "4": "M2.9,6 L2.9,0 L0.2,4.2 L3.9,4.2",
    "5": "M3.6,0 L0.8,0 L0.5,2.7 C1.5,2 3.8,2 3.8,4 C3.8,6.4 0.9,6.4 0.3,5.3",
    "6": "M3.4,0.5 C2.4,-0.3 0.3,0 0.3,3.5 C0.3,6.5 3.8,6.5 3.8,4 C3.8,1.8 0.6,1.8 0.3,3.6",
    "7": "M0.3,0 L3.8,0 L1.6,6",
    "8": "M2,2.8 C-0.2,2.8 0.2,0 2,0 C3.8,0 4.2,2.8 2,2.8 C-0.4,2.8 -0.3,6 2,6 C4.3,6 4.4,2.8 2,2.8 Z",
    "9": "M0.6,5.5 C1.6,6.3 3.7,6 3.7,2.5 C3.7,-0.5 0.2,-0.5 0.2,2 C0.2,4.2 3.4,4.2 3.7,2.4",
    "A": "M0,6 L2,0 L4,6 M0.7,4 L3.3,4",
    "B": "M0.3,0 L0.3,6 L2.4,6 C4.3,6 4.3,2.9 2.3,2.9 L0.3,2.9 M0.3,0 L2.2,0 C3.9,0 3.9,2.9 2.3,2.9",
    "C": "M3.8,1 C3,-0.3 0.2,-0.5 0.2,3 C0.2,6.5 3,6.3 3.8,5",
    "D": "M0.3,0 L0.3,6 L1.8,6 C4.4,6 4.4,0 1.8,0 Z",
    "E": "M3.6,0 L0.3,0 L0.3,6 L3.6,6 M0.3,3 L3,3",
    "F": "M3.6,0 L0.3,0 L0.3,6 M0.3,3 L3,3",
    "H": "M0.3,0 L0.3,6 M3.7,0 L3.7,6 M0.3,3 L3.7,3",
    "I": "M0.6,0 L0.6,6",
    "K": "M0.3,0 L0.3,6 M3.7,0 L0.3,3.8 M1.5,2.6 L3.8,6",
    "L": "M0.3,0 L0.3,6 L3.5,6",
    "N": "M0.3,6 L0.3,0 L3.7,6 L3.7,0",
    "O": "M2.1,0 C4.9,0 4.9,6 2.1,6 C-0.7,6 -0.7,0 2.1,0 Z",
    "P": "M0.3,6 L0.3,0 L2.2,0 C4.2,0 4.2,3.3 2.2,3.3 L0.3,3.3",
    "R": "M0.3,6 L0.3,0 L2.2,0 C4.2,0 4.2,3.3 2.2,3.3 L0.3,3.3 M2.1,3.3 L3.8,6",
    "S": "M3.6,0.9 C2.9,-0.3 0.3,-0.3 0.3,1.5 C0.3,3.2 3.8,2.7 3.8,4.5 C3.8,6.4 0.9,6.4 0.2,5.1",
    "T": "M0,0 L4,0 M2,0 L2,6",
    "U": "M0.3,0 L0.3,4 C0.3,6.4 3.7,6.4 3.7,4 L3.7,0",
    "Y": "M0,0 L2,3 L4,0 M2,3 L2,6",
    "G": "M3.8,1 C3,-0.3 0.2,-0.5 0.2,3 C0.2,6.5 3.2,6.4 3.8,5 L3.8,3.4 L2.2,3.4",
    "M": "M0.2,6 L0.4,0 L2.2,4.2 L4,0 L4.2,6",
    "V": "M0,0 L2,6 L4,0",
    "X": "M0.2,0 L3.8,6 M3.8,0 L0.2,6",
    "\u0110": "M0.3,0 L0.3,6 L1.8,6 C4.4,6 4.4,0 1.8,0 Z M-0.5,3 L1.5,3",
    "!": "M0.6,0 L0.6,4.1 M0.6,5.9 L0.6,6",
    "?": "M0.4,1.2 C0.6,-0.4 3.6,-0.4 3.6,1.4 C3.6,2.8 2,2.8 2,4.2 M2,5.9 L2,6",
    "\u00d7": "M0.6,1.6 L3.4,4.4 M3.4,1.6 L0.6,4.4",
    " ": "",
}
ADVANCE = {"I": 1.2, "1": 3.6, "!": 1.2, " ": 2.2, "O": 4.2, "A": 4.0, "T": 4.0, "Y": 4.0,
           "M": 4.4}

# Marks over a letter, as path data on the letter's grid round its middle cx, with its top at
# `top` (above the cap line, so negative).
ABOVE = {
    "\u0301": "M{a},{b} L{c},{t}",          # acute
    "\u0300": "M{d},{t} L{e},{b}",          # grave
    "\u0309": "M{d},{t2} C{f},{t0} {g},{t2} {cx},{m} L{cx},{b}",  # hook above
    "\u0303": "M{h},{b} C{i},{t} {j},{t} {cx},{m} C{k},{b} {l},{b} {n},{t}",  # tilde
    "\u0302": "M{h},{b} L{cx},{t} L{n},{b}",  # circumflex
    "\u0306": "M{h},{t} C{h},{b2} {n},{b2} {n},{t}",  # breve
}
DOT_BELOW = "\u0323"
HORN = "\u031b"
MARK_HEIGHT = 1.1
MARK_STEP = 1.5
HORN_ADVANCE = 0.5

DEFAULT_ADVANCE = 4.0
GAP = 1.25

_TOKEN = re.compile(r"[MLCQZ]|-?[0-9.]+")


def advance(ch):
    return ADVANCE.get(ch, DEFAULT_ADVANCE)


def letters(text):
    """The text as (base letter, [combining marks]) pairs; Đ has no decomposition of its own."""
    out = []
    for ch in unicodedata.normalize("NFD", text):
        if unicodedata.combining(ch) and out:
            out[-1][1].append(ch)
        else:
            out.append((ch, []))
    return out


def _advance(base, marks):
    return advance(base) + (HORN_ADVANCE if HORN in marks else 0)


def width(text, spacing=GAP):
    """The width of a text in grid units."""
    ls = letters(text)
    if not ls:
        return 0.0
    return sum(_advance(b, m) for b, m in ls) + spacing * (len(ls) - 1)


def _mark(mark, cx, level):
    t = -0.7 - MARK_HEIGHT - level * MARK_STEP
    b = t + MARK_HEIGHT
    v = {"cx": cx, "t": t, "b": b, "m": (t + b) / 2, "t0": t - 0.3, "t2": t + 0.2,
         "b2": b + 0.4, "a": cx - 0.4, "c": cx + 0.6, "d": cx - 0.6, "e": cx + 0.4,
         "f": cx - 0.2, "g": cx + 0.9, "h": cx - 1.2, "i": cx - 0.8, "j": cx - 0.3,
         "k": cx + 0.4, "l": cx + 0.8, "n": cx + 1.2}
    return ABOVE[mark].format(**{k: "%.3f" % x for k, x in v.items()})


def _glyph(path, ox, oy, k):
    out = []
    tokens = _TOKEN.findall(path)
    i = 0
    numbers = []
    while i < len(tokens):
        t = tokens[i]
        if t in "MLCQZ":
            out.append(t)
        else:
            numbers.append(float(t))
            if len(numbers) == 2:
                out.append("%.2f,%.2f" % (ox + numbers[0] * k, oy + numbers[1] * k))
                numbers = []
        i += 1
    return " ".join(out)


def text_path(text, cx, top, height, spacing=GAP):
    """Path data of a text centred on cx with its cap height `height` from `top`."""
    k = height / 6.0
    x = cx - width(text, spacing) * k / 2
    parts = []
    for base, marks in letters(text):
        g = GLYPHS[base]
        if g:
            parts.append(_glyph(g, x, top, k))
        mid = advance(base) / 2
        level = 0
        for mark in marks:
            if mark in ABOVE:
                parts.append(_glyph(_mark(mark, mid, level), x, top, k))
                level += 1
            elif mark == DOT_BELOW:
                parts.append(_glyph("M%.3f,7.45 L%.3f,7.5" % (mid, mid), x, top, k))
            elif mark == HORN:
                r = advance(base) - 0.3
                parts.append(_glyph("M%.3f,0.9 C%.3f,0.8 %.3f,0.2 %.3f,-0.5" % (
                    r, r + 0.8, r + 1.0, r + 0.7), x, top, k))
            else:
                raise KeyError("no mark %r over %r" % (mark, base))
        x += (_advance(base, marks) + spacing) * k
    return " ".join(parts)


def ink_top(text):
    """How far above the cap line the marks of a text reach, in grid units (0 for none)."""
    levels = max((sum(1 for m in ms if m in ABOVE) for _, ms in letters(text)), default=0)
    horn = any(HORN in ms for _, ms in letters(text))
    if levels == 0:
        return 0.5 if horn else 0.0
    return 0.7 + MARK_HEIGHT + (levels - 1) * MARK_STEP


def text_width(text, height, spacing=GAP):
    return width(text, spacing) * height / 6.0
