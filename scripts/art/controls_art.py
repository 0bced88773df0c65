"""The art of our own controls (rebet, double, the rules button and card, the paytable, the
focus marks) and the Vietnamese copies of every image that carries a word.

make_art.py calls draw(art) with itself as `art`, so these images use its SVG helpers and land
in the same manifest. A copy in another language is an image of its own named "NAME@vi"; the
table draws it in place of NAME while that language is chosen, so the entities, their images and
their dumps are the same in every language.
"""

import json
import os

import vectorfont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

with open(os.path.join(ROOT, "assets", "words.json"), encoding="utf-8") as _f:
    _WORDS = json.load(_f)
LANGUAGES = _WORDS["languages"]
_BY_KEY = {w["key"]: w for w in _WORDS["words"]}

# Sizes in table pixels; the layout places these images' centres.
SMALL_BUTTON = (76, 62)  # rebet and double, side by side under the shake button
RULES_BUTTON = 40
PAYTABLE = (136, 30)
CARD = (508, 830)
CARD_BUTTON = (320, 42)
FOCUS_CORNER = 18


def word(key, lang):
    return _BY_KEY[key][lang]


def variant(name, lang):
    """The manifest name of an image in a language: NAME for the first, NAME@vi for the rest."""
    return name if lang == LANGUAGES[0] else "%s@%s" % (name, lang)


def fitted(text, room, size, spacing=1.0):
    """The largest letter height up to `size` at which the text fits `room` pixels."""
    while vectorfont.text_width(text, size, spacing) > room:
        size -= 0.5
    assert size >= 7, "%r cannot fit %s px" % (text, room)
    return size


def small_button(art, name, key, lang, icon):
    """A gold plate with an icon on top and its word under it."""
    w, h = SMALL_BUTTON
    defs = (art.lin("sf", 0, 0, 0, h, [(0, "#fff3b0"), (0.45, "#f1c84b"), (1, "#a8720f")])
            + art.lin("sr", 0, 0, w, h, [(0, "#fff3b0"), (0.5, "#c8921e"), (1, "#6b4208")]))
    body = [art.rrect(2, 4, w - 4, h - 5, 14, "#000000", extra=' fill-opacity="0.35"'),
            art.rrect(2, 2, w - 4, h - 5, 14, "url(#sf)", "url(#sr)", 2.5),
            art.rrect(7, 6, w - 14, 16, 8, "#ffffff", extra=' fill-opacity="0.22"'),
            icon]
    text = word(key, lang)
    size = fitted(text, w - 10, 12)
    # The word's marks may rise 3.3 grid units over its cap line: its top leaves room for them.
    top = h - 9 - size - (1 if vectorfont.ink_top(text) else 0)
    body.append(art.lettering(text, w / 2, top, size, "#8e0f1a", "#fff8e0", weight=size * 0.2,
                              spacing=1.0))
    file = variant(name, lang).replace("@", ".") + ".svg"
    art.write(file, w, h, defs, "".join(body))
    art.entry(variant(name, lang), [file], w, h, rect=[w, h])


def rebet_icon(art):
    # An arrow coming round to its start: the same stakes again.
    return (art.path("M26,24 A12,9 0 1 1 38,33", "none", "#8e0f1a", 3)
            + art.path("M21,18 L26,25 L33,21", "none", "#8e0f1a", 3))


def double_icon(art):
    d = vectorfont.text_path("\u00d72", 38, 10, 17, 0.8)
    return art.path(d, "none", "#fff8e0", 5.6) + art.path(d, "none", "#8e0f1a", 3.2)


def rules_button(art):
    s = RULES_BUTTON
    c = s / 2
    d, ring = art.coin_ring(c, c, c - 1, "q", 0.14)
    body = [ring, art.circle(c, c, c - 5, "#b3161c", "#4a0608", 1)]
    q = vectorfont.text_path("?", c, c - 8, 16, 1.0)
    body.append(art.path(q, "none", "#4a0608", 5) + art.path(q, "none", "#ffe27a", 3))
    art.write("RulesButton.svg", s, s, d, "".join(body))
    art.entry("RulesButton", ["RulesButton.svg"], s, s, circle=c)


def paytable(art):
    """A small plate with one, two and three dice; the table writes each one's multiplier beside
    it from the payout's own rule."""
    w, h = PAYTABLE
    body = [art.rrect(1, 1, w - 2, h - 2, 9, "#1b0d06", "#c8921e", 1.5,
                      ' fill-opacity="0.78"')]
    cell = w / 3
    # One die, two side by side, three in a heap: each in the left of its cell.
    heaps = {1: [(6, 10.5)], 2: [(2, 10.5), (11, 10.5)], 3: [(2, 15), (11, 15), (6.5, 5.5)]}
    for n in (1, 2, 3):
        x0 = (n - 1) * cell + 3
        for dx, dy in heaps[n]:
            body.append(art.rrect(x0 + dx, dy, 8.5, 8.5, 2, "#fffdf3", "#8a5a0c", 0.8))
    art.write("Paytable.svg", w, h, "", "".join(body))
    art.entry("Paytable", ["Paytable.svg"], w, h)


def card(art):
    w, h = CARD
    defs = art.lin("cf", 0, 0, 0, h, [(0, "#2a0a0c"), (1, "#14050a")])
    body = [art.rrect(0, 4, w, h - 4, 24, "#000000", extra=' fill-opacity="0.4"'),
            art.rrect(2, 2, w - 4, h - 8, 22, "url(#cf)", "#e8c15a", 3),
            art.rrect(10, 10, w - 20, h - 24, 16, "none", "#e8c15a", 1, ' stroke-opacity="0.5"')]
    art.write("RulesCard.svg", w, h, defs, "".join(body))
    # Its region is the whole card: while it is open, a press anywhere on it stays on it.
    art.entry("RulesCard", ["RulesCard.svg"], w, h, rect=[w, h])
    bw, bh = CARD_BUTTON
    defs = art.lin("bf", 0, 0, 0, bh, [(0, "#7a1a1e"), (1, "#4a0a0e")])
    art.write("CardButton.svg", bw, bh, defs,
              art.rrect(1, 1, bw - 2, bh - 2, 12, "url(#bf)", "#e8c15a", 1.6))
    art.entry("CardButton", ["CardButton.svg"], bw, bh, rect=[bw, bh])


def focus_corner(art):
    """One corner of the focus marks, drawn at each corner of the focused control in turn."""
    s = FOCUS_CORNER
    files = []
    for i, (fx, fy) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1))):
        x0 = 2 if fx > 0 else s - 2
        y0 = 2 if fy > 0 else s - 2
        d = "M%s,%s L%s,%s L%s,%s" % (x0, y0 + fy * 14, x0, y0, x0 + fx * 14, y0)
        body = art.path(d, "none", "#1a0c04", 6) + art.path(d, "none", "#fff3b0", 3.4)
        name = "ControlFocus_%d.svg" % i
        files.append(name)
        art.write(name, s, s, "", body)
    art.entry("ControlFocus", files, s, s)


def draw(art):
    """Every image of ours, and the other languages' copies of the images with words."""
    for lang in LANGUAGES:
        small_button(art, "RebetButton", "art.rebet", lang, rebet_icon(art))
        small_button(art, "DoubleButton", "art.double", lang, double_icon(art))
    rules_button(art)
    paytable(art)
    card(art)
    focus_corner(art)
    for lang in LANGUAGES[1:]:
        art.button(lang)
        art.banner("nhandedat", 260, 64, "art.place_bets", 22, lang)
        art.banner("xocroidat", 300, 64, "art.shake_first", 24, lang)


def names():
    """The manifest names this module adds, in the order they are listed."""
    out = []
    for lang in LANGUAGES:
        out += [variant("RebetButton", lang), variant("DoubleButton", lang)]
    out += ["RulesButton", "Paytable", "RulesCard", "CardButton", "ControlFocus"]
    for lang in LANGUAGES[1:]:
        out += [variant(n, lang) for n in ("mosoc", "nhandedat", "xocroidat")]
    return out
