"""The art a player watches through a turn: the plate, the bowl and the dice, the squares and the
chips on them, the house's tray, and the plates and pills that the turn's words and figures are
drawn on, so that every one of them stands out from what lies behind it.

Each function takes `a`, the make_art module, for its SVG helpers and its manifest.
"""

import math

import vectorfont

# Sizes of the images, in table pixels.
SQUARE = (250, 146)  # a square's tile; its region is shorter, see squares()
SQUARE_REGION_H = 106
PLATE = 390  # the plate, round the whole scatter of the dice
BOWL = 396  # the bowl's canvas: covering, it hides the whole scatter of the dice
DIE = 60  # a die face
# Two dice part when their overlap circles do not meet: 2 x 43 = 86 px between centres is more
# than a face's diagonal (60 x 1.414 = 84.9), so two settled dice, which share one angle, never
# show overlapping faces, however they are turned.
DIE_REACH = 43
CHIP = 56
# The dice lie within 0.275 x 540 = 148.5 px of the plate's centre, so a face reaches 148.5 +
# 42.5 = 191 px from it: the plate's rim and the covering bowl reach further.
SCATTER = 0.275 * 540 + DIE * math.sqrt(2) / 2

# The pills the figures on the squares and by the balance are drawn on: one image per width, so
# a figure of any length gets a pill that fits it.
PILL_HEIGHT = 30
PILL_WIDTHS = (44, 60, 76, 92, 108, 124, 140, 156)
PILLS = {
    # name: fill, rim
    "stake": ("#1c0f0a", "#c8921e"),
    "win": ("#0c3f20", "#f1c84b"),
    "loss": ("#3d0709", "#e07a7a"),
}
BANNER = (144, 104)  # the plate of the turn's gross win
HISTORY_PLATE = (524, 80)

# Every image drawn here, in the order the manifest lists them after the table's first ones.
NEW_IMAGES = (["pill_%s_%d" % (n, w) for n in PILLS for w in PILL_WIDTHS]
              + ["winbanner", "triplebanner", "burst", "historyplate", "historymark",
                 "keptplate"])


def plate(a):
    s = PLATE
    c = s / 2
    k = s / 370.0  # drawn on a 370 box, scaled round the centre
    defs = (a.rad("face", c - 40, c - 50, 200 * k, [(0, "#fffef8"), (0.6, "#f3ead2"),
                                                    (1, "#d6c49a")])
            + a.rad("well", c, c, 160 * k, [(0, "#fbf5e4"), (0.85, "#efe3c4"), (1, "#d9c7a0")]))
    d, b = a.coin_ring(c, c, 193, "p", 0.06)
    defs += d
    body = [b, a.circle(c, c, 180, "url(#face)", "#8a5a0c", 1.5)]
    # A red ring with a running pattern of small cloud knots, as on festive porcelain.
    body.append(a.circle(c, c, 171, "none", "#b3161c", 5))
    for i in range(24):
        t = 2 * math.pi * i / 24
        body.append(a.circle("%.1f" % (c + 161 * math.cos(t)), "%.1f" % (c + 161 * math.sin(t)),
                             3.4, "#c62828"))
        t2 = t + math.pi / 24
        body.append(a.circle("%.1f" % (c + 161 * math.cos(t2)), "%.1f" % (c + 161 * math.sin(t2)),
                             1.6, "#d4a93a"))
    body.append(a.circle(c, c, 150, "none", "#b3161c", 1.5))
    body.append(a.circle(c, c, 147, "url(#well)"))
    body.append(a.circle(c, c, 147, "none", "#000000", 3, ' stroke-opacity="0.08"'))
    body.append('<ellipse cx="%s" cy="%s" rx="110" ry="40" fill="#ffffff" fill-opacity="0.25" '
                'transform="rotate(-30 %s %s)"/>' % (c - 30, c - 80, c - 30, c - 80))
    a.entry("diaduoi", ["diaduoi.svg"], s, s, circle=s // 2)
    a.write("diaduoi.svg", s, s, defs, "".join(body))


def bowl(a):
    # Frame 1 covers the plate: drawn on a 340 box and scaled up to the canvas, so it hides the
    # whole scatter of the dice. Frame 0 is the bowl lifted off and set aside at home, seen from
    # the side, small enough to rest wholly on the table beside the plate.
    s = 340
    c = s / 2
    out = BOWL
    assert 167 * out / s > SCATTER + 2, "the covering bowl must hide every die"
    files = ["diabay_0.svg"]
    a.write("diabay_0.svg", out, out, *bowl_aside(a, out / 2))
    defs = (a.rad("dome", c - 50, c - 60, 230, a.LACQUER, c - 60, c - 70)
            + a.rad("shade", c, c, 170, [(0, "#000000", 0), (0.8, "#000000", 0),
                                         (1, "#000000", 0.45)]))
    dr, br = a.coin_ring(c, c, 167, "r", 0.05)
    defs += dr
    body = [br, a.circle(c, c, 156, "url(#dome)", "#4a0608", 2),
            a.circle(c, c, 156, "url(#shade)")]
    # Gold bands round the dome and a ring of lotus petals.
    body.append(a.circle(c, c, 128, "none", "#e8c15a", 3))
    body.append(a.circle(c, c, 122, "none", "#e8c15a", 1, ' stroke-opacity="0.6"'))
    for i in range(12):
        t = 2 * math.pi * i / 12
        x, y = c + 100 * math.cos(t), c + 100 * math.sin(t)
        body.append('<path d="M0,-16 C9,-8 9,8 0,16 C-9,8 -9,-8 0,-16 Z" fill="#f1c84b" '
                    'stroke="#8a5a0c" stroke-width="1.2" fill-opacity="0.9" '
                    'transform="translate(%.1f %.1f) rotate(%.1f)"/>'
                    % (x, y, math.degrees(t) + 90))
    body.append(a.circle(c, c, 74, "none", "#e8c15a", 2.5))
    # The foot ring on top of the upturned bowl, with its knob.
    dk, bk = a.coin_ring(c, c, 46, "k", 0.2)
    defs += dk
    body.append(bk)
    body.append(a.circle(c, c, 34, "url(#dome)", "#4a0608", 1.5))
    # The gloss of lacquer.
    body.append('<ellipse cx="%s" cy="%s" rx="86" ry="34" fill="#ffffff" fill-opacity="0.22" '
                'transform="rotate(-35 %s %s)"/>' % (c - 58, c - 62, c - 58, c - 62))
    body.append('<ellipse cx="%s" cy="%s" rx="14" ry="7" fill="#ffffff" fill-opacity="0.35" '
                'transform="rotate(-35 %s %s)"/>' % (c - 12, c - 14, c - 12, c - 14))
    # A result lies under the bowl: a gold seal on the knob and a glint of light.
    defs += a.rad("seal", c, c, 28, [(0, "#fff6c8"), (0.6, "#f1c84b"), (1, "#b07a14")])
    body.append(a.circle(c, c, 26, "url(#seal)", "#6e0a0e", 2))
    star = []
    for i in range(16):
        t = math.pi * i / 8 - math.pi / 2
        rr = 19 if i % 2 == 0 else 8
        star.append("%s%.1f,%.1f" % ("M" if i == 0 else "L", c + rr * math.cos(t),
                                     c + rr * math.sin(t)))
    body.append(a.path(" ".join(star) + " Z", "#b3161c", "#6e0a0e", 1))
    body.append(a.circle(c, c, 5, "#fff3b0"))
    for gx, gy, gr in ((c - 96, c - 88, 14), (c + 104, c - 40, 9), (c - 30, c + 118, 7)):
        body.append(a.path("M%s,%s L%s,%s L%s,%s L%s,%s Z M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            gx, gy - gr, gx + gr * 0.22, gy, gx, gy + gr, gx - gr * 0.22, gy,
            gx - gr, gy, gx, gy - gr * 0.22, gx + gr, gy, gx, gy + gr * 0.22),
            "#ffffff", extra=' fill-opacity="0.85"'))
    files.append("diabay_1.svg")
    a.write("diabay_1.svg", out, out, defs,
            '<g transform="scale(%.5f)">%s</g>' % (out / s, "".join(body)))
    a.entry("diabay", files, out, out, circle=out // 2)


def bowl_aside(a, c):
    """The upturned bowl seen from the side, centred on (c, c): (defs, body)."""
    defs = (a.lin("dome", c - 70, 0, c + 70, 0, [(0, "#6e0a0e"), (0.3, "#e0453a"),
                                                 (0.55, "#b3161c"), (1, "#4a0608")])
            + a.lin("band", c - 74, 0, c + 74, 0, [(0, "#8a5a0c"), (0.35, "#fff3b0"),
                                                   (0.6, "#f1c84b"), (1, "#8a5a0c")]))
    top, base = c - 40, c + 30
    body = ['<ellipse cx="%s" cy="%s" rx="82" ry="15" fill="#000000" fill-opacity="0.35"/>'
            % (c + 4, base + 12)]
    # The dome, its lip and the foot ring on top.
    body.append(a.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        c - 70, base, c - 70, top + 18, c - 40, top, c, top, c + 40, top, c + 70, top + 18,
        c + 70, base), "url(#dome)", "#4a0608", 2))
    body.append('<ellipse cx="%s" cy="%s" rx="74" ry="9" fill="url(#band)" stroke="#6b4208" '
                'stroke-width="1.5"/>' % (c, base))
    body.append(a.path("M%s,%s C%s,%s %s,%s %s,%s" % (c - 62, base - 22, c - 30, base - 34,
                                                      c + 30, base - 34, c + 62, base - 22),
                       "none", "#e8c15a", 3))
    body.append(a.path("M%s,%s C%s,%s %s,%s %s,%s" % (c - 50, top + 22, c - 20, top + 12,
                                                      c + 20, top + 12, c + 50, top + 22),
                       "none", "#e8c15a", 1.6))
    for i in range(5):
        x = c - 44 + 22 * i
        body.append('<path d="M0,-8 C5,-4 5,4 0,8 C-5,4 -5,-4 0,-8 Z" fill="#f1c84b" '
                    'stroke="#8a5a0c" stroke-width="1" transform="translate(%s %s)"/>'
                    % (x, base - 14 - (4 if i in (1, 3) else 6 if i == 2 else 0)))
    body.append(a.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (c - 22, top - 4, c + 22, top - 4,
                                                          c + 18, top + 6, c - 18, top + 6),
                       "url(#band)", "#6b4208", 1.5))
    body.append('<ellipse cx="%s" cy="%s" rx="22" ry="4" fill="#f7d774" stroke="#6b4208" '
                'stroke-width="1.2"/>' % (c, top - 4))
    body.append('<ellipse cx="%s" cy="%s" rx="26" ry="9" fill="#ffffff" fill-opacity="0.22" '
                'transform="rotate(-20 %s %s)"/>' % (c - 34, top + 24, c - 34, top + 24))
    return defs, "".join(body)


def squares(a):
    w, h = SQUARE
    cx, cy = w / 2, h / 2
    for name in ("bau", "cua", "tom", "ca", "ga", "nai"):
        defs = (a.lin("t", 0, 0, 0, h, a.LACQUER)
                + a.lin("fr", 0, 0, w, h, [(0, "#fff3b0"), (0.5, "#d9a52e"), (1, "#8a5a0c")])
                + a.rad("m", cx - 20, cy - 18, 110, a.IVORY))
        body = [a.rrect(1.5, 1.5, w - 3, h - 3, 16, "url(#t)", "url(#fr)", 3),
                a.rrect(8, 8, w - 16, h - 16, 11, "none", "#f1c84b", 1, ' stroke-opacity="0.7"')]
        body.append('<ellipse cx="%s" cy="%s" rx="100" ry="58" fill="url(#m)" stroke="#8a5a0c" '
                    'stroke-width="2"/>' % (cx, cy))
        body.append('<ellipse cx="%s" cy="%s" rx="94" ry="52" fill="none" stroke="#c62828" '
                    'stroke-width="1.2" stroke-opacity="0.6"/>' % (cx, cy))
        for kx, ky in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
            body.append(a.path("M%s,%s l6,6 l-6,6 l-6,-6 Z" % (kx, ky - 6), "#f1c84b", "#8a5a0c",
                               0.8))
        d, b = a.symbol(name, cx - 52, cy - 52, 104, "s")
        defs += d
        body.append(b)
        # The region a chip at rest must overlap is shorter than the tile: a stake rests up to
        # 80 px from the centre and still overlaps it (53 + 28 > 80), and the rows stand 162 px
        # apart, so a chip resting at the edge of its own square stays clear of the region of the
        # square next to it (162 - 53 > 80 + 28).
        a.entry("icon" + name, ["icon%s.svg" % name], w, h, rect=[w, SQUARE_REGION_H])
        a.write("icon%s.svg" % name, w, h, defs, "".join(body))


def dice(a):
    s = DIE
    for name in ("bau", "cua", "tom", "ca", "nai", "ga"):
        defs = (a.lin("f", 0, 0, s, s, [(0, "#fffef6"), (0.6, "#f5ecd4"), (1, "#d2bf94")])
                + a.lin("e", 0, 0, s, s, [(0, "#ffffff"), (1, "#a88d5c")]))
        body = [a.rrect(1, 1, s - 2, s - 2, 11, "url(#f)", "#5a3a18", 2),
                a.rrect(4, 4, s - 8, s - 8, 8.5, "none", "url(#e)", 1.3),
                a.rrect(5.5, 5.5, s - 11, s - 11, 6.5, "none", "#c62828", 0.9,
                        ' stroke-opacity="0.5"')]
        d, b = a.symbol(name, 4.5, 4.5, s - 9, "d")
        defs += d
        body.append(b)
        a.entry("die_" + name, ["die_%s.svg" % name], s, s, circle=DIE_REACH)
        a.write("die_%s.svg" % name, s, s, defs, "".join(body))


def chips(a):
    s = CHIP
    c = s / 2
    for value, colour, edge, ink in a.CHIPS:
        defs = (a.rad("b", c - 8, c - 10, 36, [(0, "#ffffff", 0.35), (0.5, "#ffffff", 0),
                                               (1, "#000000", 0.3)]))
        body = [a.circle(c, c, 27, colour, "#1a0e06", 1.5)]
        # Six edge inlays round the rim.
        for i in range(6):
            deg = math.degrees(2 * math.pi * i / 6)
            body.append('<path d="M-4,-26.5 L4,-26.5 L3.4,-24 L-3.4,-24 Z" fill="%s" '
                        'transform="translate(%s %s) rotate(%.1f)"/>' % (edge, c, c, deg))
        body.append(a.circle(c, c, 27, "url(#b)"))
        # An ivory centre with the value printed once, as large as the centre holds.
        body.append(a.circle(c, c, 23.5, "#fffaf0", ink, 1.4))
        height, spacing = {1: (20, 1.0), 2: (19, 0.9), 3: (16, 0.7)}[len(value)]
        weight = height * 0.2
        while vectorfont.text_width(value, height, spacing) + weight > 42:
            height -= 0.5
        body.append(a.path(vectorfont.text_path(value, c, c - height / 2, height, spacing),
                           "none", ink, weight))
        name = "chip%sk" % value
        a.entry(name, [name + ".svg"], s, s, circle=28)
        a.write(name + ".svg", s, s, defs, "".join(body))


def spots(a):
    # The house's tray, where the bowl rests when lifted: lost chips go into it and the house
    # pays out of it. Its region is the round dish in the middle.
    w, h = 176, 120
    cx, cy = w / 2, h / 2
    defs = (a.rad("tray", cx - 10, cy - 12, 90, [(0, "#5a1216"), (1, "#220305")])
            + a.lin("trim", 0, 0, w, 0, [(0, "#8a5a0c"), (0.3, "#f7d774"), (0.6, "#c8921e"),
                                         (1, "#8a5a0c")]))
    body = ['<ellipse cx="%s" cy="%s" rx="86" ry="56" fill="#000000" fill-opacity="0.3"/>'
            % (cx + 3, cy + 4),
            '<ellipse cx="%s" cy="%s" rx="84" ry="54" fill="url(#trim)" stroke="%s" '
            'stroke-width="1.5"/>' % (cx, cy, a.OUTLINE),
            '<ellipse cx="%s" cy="%s" rx="76" ry="47" fill="url(#tray)" stroke="#3a0406" '
            'stroke-width="1.2"/>' % (cx, cy),
            '<ellipse cx="%s" cy="%s" rx="62" ry="36" fill="none" stroke="#f1c84b" '
            'stroke-width="1" stroke-opacity="0.5" stroke-dasharray="2 4"/>' % (cx, cy)]
    a.entry("vitri1", ["vitri1.svg"], w, h, circle=45)
    a.write("vitri1.svg", w, h, defs, "".join(body))
    # The player's pocket: a soft gold glow under the chip rack, where chips come home.
    s = 100
    c = s / 2
    defs = a.rad("p", c, c, 50, [(0, "#f1c84b", 0.3), (0.6, "#f1c84b", 0.1), (1, "#f1c84b", 0)])
    a.entry("vitri2", ["vitri2.svg"], s, s, circle=46)
    a.write("vitri2.svg", s, s, defs, a.circle(c, c, 50, "url(#p)"))


def pills(a):
    """Dark pills with a thin rim, for figures on the squares and beside the balance."""
    h = PILL_HEIGHT
    for kind, (fill, rim) in PILLS.items():
        for w in PILL_WIDTHS:
            name = "pill_%s_%d" % (kind, w)
            body = (a.rrect(1, 1, w - 2, h - 2, h / 2 - 1, fill, rim, 1.5)
                    + a.rrect(4, 3, w - 8, h / 2 - 3, h / 4, "#ffffff",
                              extra=' fill-opacity="0.07"'))
            a.entry(name, [name + ".svg"], w, h)
            a.write(name + ".svg", w, h, "", body)


def kept_plate(a):
    """The plate of the notice that the save file could not be read and was kept aside: three
    lines in the loss pill's colours, wide enough for the longest copy name."""
    w, h = 372, 104
    fill, rim = PILLS["loss"]
    body = (a.rrect(2, 4, w - 4, h - 4, 16, "#000000", extra=' fill-opacity="0.4"')
            + a.rrect(2, 2, w - 4, h - 6, 16, fill, rim, 2))
    a.entry("keptplate", ["keptplate.svg"], w, h)
    a.write("keptplate.svg", w, h, "", body)


def win_banners(a):
    """The plate the turn's gross win is written on, and the triple's gold burst behind it."""
    w, h = BANNER
    for name, top, rim in (("winbanner", "#5a0a0e", "#f1c84b"),
                           ("triplebanner", "#6b4208", "#fff3b0")):
        defs = a.lin("f", 0, 0, 0, h, [(0, top), (1, "#1c0406")])
        body = (a.rrect(2, 4, w - 4, h - 4, 16, "#000000", extra=' fill-opacity="0.4"')
                + a.rrect(2, 2, w - 4, h - 6, 16, "url(#f)", rim, 3)
                + a.rrect(8, 8, w - 16, h - 18, 11, "none", rim, 1, ' stroke-opacity="0.6"'))
        a.entry(name, [name + ".svg"], w, h)
        a.write(name + ".svg", w, h, defs, body)
    # The burst reaches 6 px past the plate's sides and 26 px over and under it, and stays clear
    # of the dice's circle beside it.
    s = 156
    c = s / 2
    defs = a.rad("g", c, c, c, [(0, "#fff3b0", 0.95), (0.35, "#f1c84b", 0.7),
                                (1, "#f1c84b", 0)])
    rays = []
    for i in range(16):
        t = 2 * math.pi * i / 16
        t1, t2 = t - 0.09, t + 0.09
        rays.append("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
            c + 14 * math.cos(t), c + 14 * math.sin(t), c + c * math.cos(t1),
            c + c * math.sin(t1), c + c * math.cos(t2), c + c * math.sin(t2)))
    a.entry("burst", ["burst.svg"], s, s)
    a.write("burst.svg", s, s, defs, a.path(" ".join(rays), "url(#g)"))


def history_parts(a):
    """The dark plate under the strip of past results, and the frame round the newest one."""
    w, h = HISTORY_PLATE
    body = a.rrect(1, 1, w - 2, h - 2, 12, "#140806", "#c8921e", 1.5, ' fill-opacity="0.88"')
    a.entry("historyplate", ["historyplate.svg"], w, h)
    a.write("historyplate.svg", w, h, "", body)
    w, h = 34, 78
    body = (a.rrect(1.5, 1.5, w - 3, h - 3, 7, "none", "#fff3b0", 3)
            + a.rrect(4, 4, w - 8, h - 8, 5, "none", "#c8921e", 1))
    a.entry("historymark", ["historymark.svg"], w, h)
    a.write("historymark.svg", w, h, "", body)


def draw(a):
    plate(a)
    bowl(a)
    squares(a)
    dice(a)
    chips(a)
    spots(a)
    pills(a)
    kept_plate(a)
    win_banners(a)
    history_parts(a)
