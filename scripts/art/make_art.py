#!/usr/bin/env python3
"""Draws every image of the table as SVG into assets/images/ and writes assets/images.json.

Run from anywhere: python3 scripts/art/make_art.py. The images keep to what the SVG loader of
the game draws: paths, basic shapes, linear and radial gradients, opacity; no text elements
(letters are paths of our own vector font), no filters, masks or CSS. The table's background
is drawn round the places assets/layout.json gives the entities, so it follows the layout.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from symbols import SYMBOLS, OUTLINE  # noqa: E402
import controls_art  # noqa: E402
import vectorfont  # noqa: E402
import player_art  # noqa: E402
from player_art import SQUARE, PLATE  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")

with open(os.path.join(ROOT, "assets", "layout.json")) as _f:
    LAYOUT = json.load(_f)
AT = {}
for _e in LAYOUT["entities"]:
    AT.setdefault(_e["kind"], (_e["x"], _e["y"]))

GOLD = [(0, "#fff3b0"), (0.35, "#f1c84b"), (0.7, "#c8921e"), (1, "#8a5a0c")]
LACQUER = [(0, "#e0453a"), (0.55, "#b3161c"), (1, "#6e0a0e")]
IVORY = [(0, "#fffdf3"), (0.7, "#f4e8cc"), (1, "#d9c59a")]


# --- SVG helpers -------------------------------------------------------------------------------

def lin(id_, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        st[0], st[1], ' stop-opacity="%s"' % st[2] if len(st) > 2 else "") for st in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" '
            'y2="%s">%s</linearGradient>' % (id_, x1, y1, x2, y2, s))


def rad(id_, cx, cy, r, stops, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        st[0], st[1], ' stop-opacity="%s"' % st[2] if len(st) > 2 else "") for st in stops)
    f = "" if fx is None else ' fx="%s" fy="%s"' % (fx, fy)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>'
            "%s</radialGradient>" % (id_, cx, cy, r, f, s))


def circle(cx, cy, r, fill, stroke="none", width=0, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>' % (
        cx, cy, r, fill, stroke, width, extra)


def rrect(x, y, w, h, r, fill, stroke="none", width=0, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s" stroke="%s" '
            'stroke-width="%s"%s/>' % (x, y, w, h, r, r, fill, stroke, width, extra))


def rounded(x, y, w, h, r):
    """Path data of a rounded rectangle, drawn the other way round from a rect's own outline, so
    that inside a larger outline it cuts a hole (either fill rule)."""
    return ("M%s,%s V%s A%s,%s 0 0 0 %s,%s H%s A%s,%s 0 0 0 %s,%s V%s A%s,%s 0 0 0 %s,%s "
            "H%s A%s,%s 0 0 0 %s,%s Z" % (x, y + r, y + h - r, r, r, x + r, y + h, x + w - r,
                                          r, r, x + w, y + h - r, y + r, r, r, x + w - r, y,
                                          x + r, r, r, x, y + r))


def path(d, fill, stroke="none", width=0, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"%s/>' % (d, fill, stroke, width, extra))


def lettering(text, cx, top, height, fill, outline=OUTLINE, weight=None, spacing=1.25):
    """Stroked letters with a dark outline under them."""
    w = weight or height * 0.19
    d = vectorfont.text_path(text, cx, top, height, spacing)
    return path(d, "none", outline, w + height * 0.14) + path(d, "none", fill, w)


def symbol(name, x, y, size, prefix):
    defs, body = SYMBOLS[name](prefix)
    k = size / 100.0
    return defs, '<g transform="translate(%.2f %.2f) scale(%.4f)">%s</g>' % (x, y, k, body)


def write(name, w, h, defs, body):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           "<defs>%s</defs>%s</svg>\n" % (w, h, w, h, defs, body))
    with open(os.path.join(IMAGES, name), "w") as f:
        f.write(svg)


# --- the images ---------------------------------------------------------------------------------

MANIFEST = []


def entry(name, files, w, h, **shape):
    e = {"name": name, "files": files, "width": w, "height": h}
    e.update(shape)
    MANIFEST.append(e)


def coin_ring(cx, cy, r, prefix, band=0.16):
    """A gold ring with a bright bevel, as on medallions and the plate rim."""
    defs = (rad(prefix + "gr", cx - r * 0.3, cy - r * 0.35, r * 1.3, GOLD)
            + lin(prefix + "gl", cx, cy - r, cx, cy + r, [(0, "#fff6c8"), (1, "#9c6a12")]))
    body = (circle(cx, cy, r, "url(#%sgr)" % prefix, OUTLINE, max(1.2, r * 0.03))
            + circle(cx, cy, r * (1 - band), "none", "url(#%sgl)" % prefix, max(0.8, r * 0.02)))
    return defs, body


# Sizes of the images, in table pixels.
BUTTON = (160, 72)
BALANCE_PLATE = (146, 44)
SERIAL_PLATE = (212, 34)


def table():
    w, h = LAYOUT["width"], LAYOUT["height"]
    squares_at = [AT["icon" + n] for n in ("bau", "cua", "tom", "ca", "ga", "nai")]
    pane_l = min(x for x, _ in squares_at) - SQUARE[0] / 2 - 8
    pane_r = max(x for x, _ in squares_at) + SQUARE[0] / 2 + 8
    pane_t = min(y for _, y in squares_at) - SQUARE[1] / 2 - 8
    pane_b = max(y for _, y in squares_at) + SQUARE[1] / 2 + 8
    rack_y = AT["1k"][1]
    px, py = AT["diaduoi"]
    ox, oy = AT["tamquay"]
    orbit = AT["quay"][0] - ox
    lx, ly = AT["luachay"]
    stage = AT["con1"][0] - lx
    defs = (lin("wood", 0, 0, w, h, [(0, "#4a2913"), (0.5, "#6b3c1c"), (1, "#2e170a")])
            + rad("felt", w / 2, h * 0.38, h * 0.65, [(0, "#2f8a52"), (0.45, "#1f6a3c"),
                                                      (1, "#0b3320")])
            + lin("rack", 0, rack_y - 32, 0, rack_y + 32, [(0, "#5a0e12"), (1, "#2c0508")])
            + lin("pane", 0, pane_t, 0, pane_b, [(0, "#3d0a0e"), (1, "#24060a")])
            + rad("halo", px, py, PLATE * 0.62, [(0, "#000000", 0.45), (0.8, "#000000", 0.25),
                                                  (1, "#000000", 0)])
            + lin("goldline", 0, 0, w, h, [(0, "#f7d774"), (0.5, "#c8921e"), (1, "#f7d774")]))
    # The wood shows only round the felt: it is painted there alone, in four strips each a shape
    # of its own (SDL_image paints a shape's every row from its leftmost to its rightmost pixel,
    # so a frame in one shape costs the whole table). The side strips end inside the top and
    # bottom ones, and every inner edge lies under the felt or another strip, so the picture is
    # the same.
    band = 30
    body = [rrect(0, 0, w, band, 0, "url(#wood)"), rrect(0, h - band, w, band, 0, "url(#wood)"),
            rrect(0, band - 10, band, h - 2 * band + 20, 0, "url(#wood)"),
            rrect(w - band, band - 10, band, h - 2 * band + 20, 0, "url(#wood)")]
    # The felt and the lattice woven into it are hidden behind the betting pane, which is
    # opaque: the felt is painted above and below the pane alone, two rounded rectangles whose
    # inner ends (corners and all) lie under the pane's straight sides, and each line of the
    # lattice stops under the pane and goes on below it.
    under = 50
    body.append(rrect(8, 8, w - 16, pane_t + under - 8, 22, "url(#felt)", "#1a0c04", 2))
    body.append(rrect(8, pane_b - under, w - 16, h - 8 - pane_b + under, 22, "url(#felt)",
                      "#1a0c04", 2))
    cut_t, cut_b = pane_t + 30, pane_b - 30
    body.append(rrect(16, 16, w - 32, h - 32, 16, "none", "url(#goldline)", 2))
    body.append(rrect(21, 21, w - 42, h - 42, 12, "none", "#e8c15a", 0.8, ' stroke-opacity="0.5"'))
    # A faint lattice of diamonds woven into the felt.
    lattice = []
    for i in range(-30, 44):
        x = i * 40
        for end in (x + (h - 40) * 0.5, x - (h - 40) * 0.5):
            if max(x, end) >= -1 and min(x, end) <= w + 1:  # the rest run beside the table
                # Each line in two, above and below the pane.
                at = lambda y: x + (end - x) * (y - 20) / (h - 40)  # noqa: E731
                lattice.append("M%d,20 L%.4f,%s M%.4f,%s L%d,%d"
                               % (x, at(cut_t), cut_t, at(cut_b), cut_b, end, h - 20))
    body.append(path(" ".join(lattice), "none", "#ffffff", 0.7, ' stroke-opacity="0.035"'))
    # The plate's shadow and halo, and the orbit the spark-bearer runs on.
    body.append(circle(px + 6, py + 11, PLATE * 0.6, "url(#halo)"))
    body.append(circle(px, py, PLATE / 2 + 14, "none", "#e8c15a", 1.5, ' stroke-opacity="0.55"'))
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%.1f" fill="none" stroke="#f7d774" '
                'stroke-width="1.2" stroke-opacity="0.28" stroke-dasharray="3 7"/>'
                % (ox, oy, orbit, orbit / 3))
    # The betting pane behind the six squares.
    body.append(rrect(pane_l, pane_t, pane_r - pane_l, pane_b - pane_t, 18, "url(#pane)",
                      "#e8c15a", 2))
    body.append(rrect(pane_l + 5, pane_t + 5, pane_r - pane_l - 10, pane_b - pane_t - 10, 14,
                      "none", "#e8c15a", 0.8, ' stroke-opacity="0.45"'))
    # The chip rack.
    body.append(rrect(4, rack_y - 33, w - 8, 66, 14, "url(#rack)", "#e8c15a", 2))
    body.append(path("M20,%s L%s,%s" % (rack_y + 29, w - 20, rack_y + 29), "none", "#000000", 3,
                     ' stroke-opacity="0.35"'))
    # The carousel's stage: a soft lit ellipse under the figures.
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%.1f" fill="#000000" fill-opacity="0.22"/>'
                % (lx, ly + 6, stage + 12, stage / 4 + 6))
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%.1f" fill="none" stroke="#f7d774" '
                'stroke-width="1.2" stroke-opacity="0.5"/>' % (lx, ly, stage + 4, stage / 4 + 1))
    entry("table", ["table.svg"], w, h)
    write("table.svg", w, h, defs, "".join(body))


def hud_plates():
    """The plates the balance and the serial label are drawn on, each hung 4 px above the top
    edge of its text."""
    w, h = BALANCE_PLATE
    defs = lin("hud", 0, 0, 0, h, [(0, "#fffdf6"), (1, "#f4e9cc")])
    write("balanceplate.svg", w, h, defs, rrect(1, 1, w - 2, h - 2, 12, "url(#hud)", "#c8921e", 2))
    entry("balanceplate", ["balanceplate.svg"], w, h, origin=[w / 2, 4])
    serial_plate()


def serial_plate():
    """The serial label's plate, light and dark: the label takes one of nineteen colours every
    frame, from white to black, and is drawn on the frame that it stands out from. The plates are
    white and black themselves: any colour reads at 4.58:1 or more on one of the two."""
    w, h = SERIAL_PLATE
    files = []
    for frame, (face, rim) in enumerate((("#ffffff", "#c8921e"), ("#000000", "#c8921e"))):
        body = rrect(1, 1, w - 2, h - 2, 10, face, rim, 1.5)
        name = "snplate_%d.svg" % frame
        files.append(name)
        write(name, w, h, "", body)
    # The label's text hangs from the label's position: the plate's top edge lies 4 px above it.
    entry("snplate", files, w, h, origin=[w / 2, 4])


def spinners():
    s = 40
    c = s / 2
    for name in ("bau", "cua", "tom", "ca", "nai", "ga"):
        d, b = coin_ring(c, c, 19, "c", 0.14)
        defs = d + rad("in", c - 4, c - 5, 18, IVORY)
        body = [b, circle(c, c, 16, "url(#in)", "#8a5a0c", 0.8)]
        ds, bs = symbol(name, c - 14.5, c - 14.5, 29, "s")
        defs += ds
        body.append(bs)
        body.append('<ellipse cx="14" cy="10" rx="6" ry="2.6" fill="#ffffff" fill-opacity="0.45" '
                    'transform="rotate(-30 14 10)"/>')
        entry("spin_" + name, ["spin_%s.svg" % name], s, s, circle=20)
        write("spin_%s.svg" % name, s, s, defs, "".join(body))


CHIPS = [
    # value, body colour, rim inlays, ink of the value on the ivory centre
    ("1", "#ece7db", "#1f5fbf", "#1f3f8f"),
    ("2", "#f2c230", "#ffffff", "#6b3f00"),
    ("5", "#d7263d", "#ffffff", "#9e1024"),
    ("10", "#1f6fd1", "#ffffff", "#123f80"),
    ("20", "#2e9e4f", "#ffffff", "#176030"),
    ("50", "#f07c1a", "#ffffff", "#8a3d00"),
    ("100", "#262626", "#f1c84b", "#1a1a1a"),
    ("200", "#7b3fc4", "#ffffff", "#4b2087"),
    ("500", "#0e8a8a", "#f1c84b", "#0b4f4f"),
]


def marker():
    s = 76
    c = s / 2
    defs = (rad("g", c, c, 38, [(0, "#fff3b0", 0), (0.66, "#fff3b0", 0), (0.76, "#fff3b0", 0.95),
                                (0.86, "#f1c84b", 0.7), (1, "#f1c84b", 0)]))
    body = [circle(c, c, 38, "url(#g)"), circle(c, c, 30.5, "none", "#fff6c8", 2.2)]
    for i in range(8):
        a = 2 * math.pi * i / 8
        x, y = c + 34 * math.cos(a), c + 34 * math.sin(a)
        body.append(circle("%.1f" % x, "%.1f" % y, 1.8, "#fffbe0"))
    entry("trumtien", ["trumtien.svg"], s, s, circle=38)
    write("trumtien.svg", s, s, defs, "".join(body))


def button(lang="en"):
    w, h = BUTTON
    files = []
    for frame, key in ((0, "art.open"), (1, "art.shake")):
        text = controls_art.word(key, lang)
        if frame == 1:
            face = LACQUER
            ink, outline = "#ffe27a", "#4a0608"
        else:
            face = [(0, "#fff3b0"), (0.45, "#f1c84b"), (1, "#a8720f")]
            ink, outline = "#8e0f1a", "#fff8e0"
        defs = (lin("f", 0, 0, 0, h, face)
                + lin("r", 0, 0, w, h, [(0, "#fff3b0"), (0.5, "#c8921e"), (1, "#6b4208")]))
        body = [rrect(2, 4, w - 4, h - 6, 22, "#000000", extra=' fill-opacity="0.35"'),
                rrect(2, 2, w - 4, h - 6, 22, "url(#f)", "url(#r)", 3),
                rrect(8, 7, w - 16, 22, 11, "#ffffff", extra=' fill-opacity="0.22"')]
        # A small bowl on the left: shaking (motion marks) or lifting (an arrow up).
        bx, by = 32, h / 2
        if frame == 1:
            body.append(path("M%s,%s a14,12 0 0 1 28,0 Z" % (bx - 14, by + 4), "#ffe27a",
                             "#4a0608", 1.6))
            body.append(path("M%s,%s L%s,%s" % (bx - 18, by + 7, bx + 18, by + 7), "none",
                             "#ffe27a", 2.4))
            body.append(path("M%s,%s q-4,6 0,12 M%s,%s q4,6 0,12" % (
                bx - 22, by - 8, bx + 22, by - 8), "none", "#ffe27a", 2))
        else:
            body.append(path("M%s,%s a14,12 0 0 1 28,0 Z" % (bx - 14, by + 8), "#b3161c",
                             "#4a0608", 1.6))
            body.append(path("M%s,%s L%s,%s M%s,%s L%s,%s L%s,%s" % (
                bx, by - 4, bx, by - 18, bx - 6, by - 12, bx, by - 18, bx + 6, by - 12),
                "none", "#8e0f1a", 2.6))
            body.append(path("M%s,%s L%s,%s" % (bx - 18, by + 11, bx + 18, by + 11), "none",
                             "#8e0f1a", 2.4))
        size = 23 if frame == 0 else 20
        tx = 100 if frame == 1 else 97
        # The word has the button right of its little bowl: in every language it must fit there.
        assert vectorfont.text_width(text, size, 1.0) <= w - 70, (lang, text)
        body.append(lettering(text, tx, h / 2 - 1 - size / 2, size, ink, outline,
                              weight=size * 0.17, spacing=1.0))
        name = "mosoc_%d.svg" % frame if lang == "en" else "mosoc_%d.%s.svg" % (frame, lang)
        files.append(name)
        write(name, w, h, defs, "".join(body))
    entry(controls_art.variant("mosoc", lang), files, w, h, rect=[w, h])
    if lang != "en":
        return
    # The veil laid over the open button while the reveal lock holds: the button's own shape in
    # a dark grey, which the table draws half transparent. It has no region, so it takes no input.
    entry("lockveil", ["lockveil.svg"], w, h)
    write("lockveil.svg", w, h, "", rrect(2, 2, w - 4, h - 6, 22, "#1c1412"))


def sound_toggle():
    s = 56
    c = s / 2
    files = []
    for frame in (0, 1):
        if frame == 0:
            d, b = coin_ring(c, c, 26, "t", 0.12)
            inner = "#b3161c"
            note = "#ffe27a"
        else:
            d = lin("tgr", 0, 0, 0, s, [(0, "#d8d0c0"), (1, "#7d7468")])
            b = circle(c, c, 26, "url(#tgr)", OUTLINE, 1.2)
            inner = "#5a5248"
            note = "#c9c0b0"
        body = [b, circle(c, c, 21, inner, "#4a0608", 1)]
        # A pair of joined eighth notes.
        body.append(path("M21,37 L21,17 L37,13 L37,33", "none", note, 2.6))
        body.append(path("M21,17 L37,13 L37,18 L21,22 Z", note))
        body.append('<ellipse cx="18" cy="37.5" rx="4.6" ry="3.6" fill="%s" '
                    'transform="rotate(-20 18 37.5)"/>' % note)
        body.append('<ellipse cx="34" cy="33.5" rx="4.6" ry="3.6" fill="%s" '
                    'transform="rotate(-20 34 33.5)"/>' % note)
        if frame == 1:
            body.append(path("M12,44 L44,12", "none", "#ffffff", 6.5))
            body.append(path("M12,44 L44,12", "none", "#d32f2f", 3.6))
        name = "amthanh_%d.svg" % frame
        files.append(name)
        write(name, s, s, d, "".join(body))
    entry("amthanh", files, s, s, rect=[s, s])


def banner(name, w, h, key, size, lang="en"):
    """A lacquer ribbon with gold lettering and swallow-tail ends."""
    text = controls_art.word(key, lang)
    defs = (lin("f", 0, 0, 0, h, LACQUER)
            + lin("g", 0, 0, w, 0, [(0, "#8a5a0c"), (0.2, "#f7d774"), (0.5, "#fff3b0"),
                                    (0.8, "#f7d774"), (1, "#8a5a0c")]))
    tail = 16
    body = [path("M2,10 L%s,10 L%s,%s L%s,%s L2,%s L%s,%s Z" % (
        tail + 6, tail + 6, h - 6, tail + 6, h - 6, h - 6, tail - 2, h / 2 + 2),
        "#7a0b10", "#3a0406", 1.2),
        path("M%s,10 L%s,10 L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            w - 2, w - tail - 6, w - tail - 6, h - 6, w - tail - 6, h - 6, w - 2, h - 6,
            w - tail + 2, h / 2 + 2), "#7a0b10", "#3a0406", 1.2),
        rrect(tail, 3, w - 2 * tail, h - 10, 10, "url(#f)", "url(#g)", 2.5),
        rrect(tail + 5, 7, w - 2 * tail - 10, h - 18, 7, "none", "#f7d774", 0.9,
              ' stroke-opacity="0.8"'),
        rrect(tail + 6, 8, w - 2 * tail - 12, (h - 18) / 2.6, 6, "#ffffff",
              extra=' fill-opacity="0.16"')]
    # The letters shrink until they fit inside the ribbon's inner line.
    room = w - 2 * tail - 24
    while vectorfont.text_width(text, size, 1.0) > room:
        size -= 0.5
    body.append(lettering(text, w / 2, (h - 8) / 2 - size / 2 + 1, size, "#ffe27a", "#3a0406",
                          weight=size * 0.17, spacing=1.0))
    file = controls_art.variant(name, lang).replace("@", ".") + ".svg"
    entry(controls_art.variant(name, lang), [file], w, h, rect=[w, h])
    write(file, w, h, defs, "".join(body))


def orbit_parts():
    # The spark-bearer: a bright gold pearl.
    s = 36
    c = s / 2
    defs = (rad("glow", c, c, 18, [(0, "#fff8d0", 0.9), (0.5, "#f7c84b", 0.45),
                                   (1, "#f7c84b", 0)])
            + rad("pearl", c - 3, c - 3, 9, [(0, "#ffffff"), (0.5, "#ffe27a"), (1, "#c8921e")]))
    body = [circle(c, c, 18, "url(#glow)"), circle(c, c, 8, "url(#pearl)", "#8a5a0c", 1)]
    entry("quay", ["quay.svg"], s, s, circle=18)
    write("quay.svg", s, s, defs, "".join(body))
    # The carousel's centre: a little flame on a gold boss.
    s = 40
    c = s / 2
    d, b = coin_ring(c, c + 6, 11, "l", 0.2)
    defs = d + lin("fl", 0, 2, 0, 30, [(0, "#fff3b0"), (0.4, "#ffb300"), (1, "#e53935")])
    body = [circle(c, c, 20, "#f7c84b", extra=' fill-opacity="0.18"'), b,
            path("M20,2 C27,10 29,16 26,22 C24,26 16,26 14,22 C11,16 14,10 20,2 Z", "url(#fl)",
                 "#8e0f1a", 1.2),
            path("M20,11 C23,15 24,18 22,21 C21,23 19,23 18,21 C16,18 17,15 20,11 Z", "#fff8d0")]
    entry("luachay", ["luachay.svg"], s, s, circle=20)
    write("luachay.svg", s, s, defs, "".join(body))
    # The centre of the pearl's orbit: a small gold boss under the plate's middle.
    s = 24
    c = s / 2
    d, b = coin_ring(c, c, 11, "m", 0.25)
    body = [b, circle(c, c, 4, "#b3161c", "#6e0a0e", 0.8)]
    entry("tamquay", ["tamquay.svg"], s, s, circle=12)
    write("tamquay.svg", s, s, d, "".join(body))


def sparks():
    s = 32
    c = s / 2
    # A soft round spark.
    defs = rad("g", c, c, 16, [(0, "#ffffff", 1), (0.25, "#ffffff", 0.85), (0.6, "#ffffff", 0.25),
                               (1, "#ffffff", 0)])
    entry("spark8", ["spark8.svg"], s, s, circle=16)
    write("spark8.svg", s, s, defs, circle(c, c, 16, "url(#g)"))
    # A flare: a four-pointed star in a faint halo.
    defs = rad("h", c, c, 16, [(0, "#ffffff", 0.7), (0.4, "#ffffff", 0.2), (1, "#ffffff", 0)])
    star = "M16,0 C17,12 20,15 32,16 C20,17 17,20 16,32 C15,20 12,17 0,16 C12,15 15,12 16,0 Z"
    body = circle(c, c, 16, "url(#h)") + path(star, "#ffffff", extra=' fill-opacity="0.95"')
    entry("spark11", ["spark11.svg"], s, s, circle=16)
    write("spark11.svg", s, s, defs, body)


def main():
    os.makedirs(IMAGES, exist_ok=True)
    table()
    hud_plates()
    player_art.draw(sys.modules[__name__])
    button()
    spinners()
    marker()
    orbit_parts()
    sound_toggle()
    banner("nhandedat", 260, 64, "art.place_bets", 22)
    banner("xocroidat", 300, 64, "art.shake_first", 24)
    sparks()
    controls_art.draw(sys.modules[__name__])
    # Keep the manifest in the order the table has always listed its images.
    order = ["table", "diaduoi", "diabay", "mosoc", "iconbau", "iconcua", "icontom", "iconca",
             "iconga", "iconnai"]
    for n in ("bau", "cua", "tom", "ca", "nai", "ga"):
        order += ["die_" + n, "spin_" + n]
    order += ["chip%sk" % v for v, _, _, _ in CHIPS]
    order += ["trumtien", "vitri1", "vitri2", "luachay", "tamquay", "quay", "amthanh",
              "nhandedat", "xocroidat", "spark8", "spark11", "balanceplate",
              "snplate", "lockveil"]
    order += player_art.NEW_IMAGES
    order += controls_art.names()
    by_name = {e["name"]: e for e in MANIFEST}
    assert sorted(by_name) == sorted(order), set(by_name) ^ set(order)
    with open(os.path.join(ROOT, "assets", "images.json"), "w") as f:
        json.dump({"images": [by_name[n] for n in order]}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
