"""The six symbols of the table drawn as our own illustrations, each in a 100 x 100 box.

Every function returns (defs, body): gradient definitions and the shapes, with ids prefixed by
`p` so several symbols can share one file.
"""

OUTLINE = "#2b1408"


def _lin(id_, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" '
            'y2="%s">%s</linearGradient>' % (id_, x1, y1, x2, y2, s))


def _rad(id_, cx, cy, r, stops, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    f = '' if fx is None else ' fx="%s" fy="%s"' % (fx, fy)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>'
            '%s</radialGradient>' % (id_, cx, cy, r, f, s))


def _shape(d, fill, stroke=OUTLINE, width=2.2, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"%s/>' % (d, fill, stroke, width, extra))


def _line(d, stroke, width):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"/>' % (d, stroke, width))


def _gloss(cx, cy, rx, ry, opacity=0.45):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="%s"/>' % (
        cx, cy, rx, ry, opacity)


def bau(p):
    """A calabash gourd tied with a red ribbon, a leaf at its stem."""
    defs = _rad(p + "g", 42, 56, 48, [(0, "#f4e27a"), (0.55, "#c9b43c"), (1, "#7d6a16")], 38, 52)
    body = "".join([
        _line("M50,18 C50,12 52,9 56,6", "#6b3f1a", 3.2),
        _shape("M54,11 C60,3 72,4 75,8 C68,14 60,15 54,11 Z", "#4f9a2c", width=1.8),
        _line("M56,10 C62,8 67,8 72,8", "#2f6a18", 1.2),
        _shape("M50,16 C60,16 64,24 63,32 C62,38 57,40 58,43 C72,46 79,56 78,66 "
               "C77,80 65,91 50,91 C35,91 23,80 22,66 C21,56 28,46 42,43 C43,40 38,38 37,32 "
               "C36,24 40,16 50,16 Z", "url(#%sg)" % p),
        _shape("M39,41 Q50,46 61,41 L62,47 Q50,52 38,47 Z", "#d32f2f", width=1.6),
        _shape("M50,47 C46,53 42,58 38,60 L42,62 C45,58 48,55 50,50 Z", "#b71c1c", width=1.3),
        _shape("M50,47 C54,53 58,58 62,60 L58,62 C55,58 52,55 50,50 Z", "#b71c1c", width=1.3),
        _gloss(38, 64, 7, 11, 0.35),
        _gloss(44, 27, 3.5, 6, 0.4),
    ])
    return defs, body


def cua(p):
    """A red crab with both claws raised."""
    defs = (_rad(p + "s", 44, 50, 34, [(0, "#ff9a6b"), (0.6, "#e8502a"), (1, "#a3231a")], 42, 48)
            + _rad(p + "c", 22, 20, 16, [(0, "#ff8a5c"), (1, "#b8281c")]))
    legs = []
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 100 - x
        legs.append(_line("M%s,60 Q%s,56 %s,64" % (X(28), X(15), X(8)), "#c1351f", 3.6))
        legs.append(_line("M%s,66 Q%s,67 %s,77" % (X(27), X(14), X(9)), "#c1351f", 3.6))
        legs.append(_line("M%s,71 Q%s,78 %s,87" % (X(31), X(22), X(17)), "#c1351f", 3.6))
        legs.append(_line("M%s,48 Q%s,40 %s,33" % (X(33), X(26), X(25)), "#c1351f", 4.2))
    claws = (_shape("M24,35 C11,33 9,18 17,11 C19,16 23,18 27,17 C25,21 26,24 30,26 "
                    "C32,30 30,34 24,35 Z", "url(#%sc)" % p, width=1.8)
             + _shape("M76,35 C89,33 91,18 83,11 C81,16 77,18 73,17 C75,21 74,24 70,26 "
                      "C68,30 70,34 76,35 Z", "url(#%sc)" % p, width=1.8))
    body = "".join(legs) + claws + "".join([
        _shape("M22,58 C22,44 36,40 50,40 C64,40 78,44 78,58 C78,72 64,78 50,78 "
               "C36,78 22,72 22,58 Z", "url(#%ss)" % p),
        _line("M44,42 L42,33", OUTLINE, 2),
        _line("M56,42 L58,33", OUTLINE, 2),
        '<circle cx="42" cy="31" r="4.2" fill="#fffbe8" stroke="%s" stroke-width="1.6"/>' % OUTLINE,
        '<circle cx="58" cy="31" r="4.2" fill="#fffbe8" stroke="%s" stroke-width="1.6"/>' % OUTLINE,
        '<circle cx="42.6" cy="31.4" r="2" fill="#1a0e06"/>',
        '<circle cx="57.4" cy="31.4" r="2" fill="#1a0e06"/>',
        _line("M42,64 Q50,69 58,64", "#7a1a10", 1.8),
        '<circle cx="36" cy="54" r="2.2" fill="#9e2418"/>',
        '<circle cx="64" cy="54" r="2.2" fill="#9e2418"/>',
        '<circle cx="50" cy="51" r="2.6" fill="#9e2418"/>',
        _gloss(40, 49, 9, 4, 0.4),
    ])
    return defs, body


def tom(p):
    """A curled shrimp with a fanned tail and long feelers."""
    import math
    defs = _rad(p + "b", 45, 40, 50, [(0, "#ffc09a"), (0.5, "#f47a45"), (1, "#c2401c")], 40, 36)
    parts = []
    # Feelers sweep back over the body.
    parts.append(_line("M26,30 C40,6 70,4 92,18", "#a8361a", 1.6))
    parts.append(_line("M27,33 C46,14 74,16 94,34", "#a8361a", 1.6))
    # The tail fan, at the end of the curl.
    parts.append(_shape("M47,80 C40,86 34,94 40,97 C44,95 47,90 50,84 Z", "#e0562a", width=1.6))
    parts.append(_shape("M50,82 C50,90 52,97 58,97 C59,92 56,86 53,81 Z", "#e0562a", width=1.6))
    parts.append(_shape("M52,80 C58,84 66,88 68,84 C65,80 60,78 54,77 Z", "#e0562a", width=1.6))
    # Segments from the tail up to the head, each overlapping the one before.
    cx, cy, r = 50, 52, 24
    n = 7
    for i in range(n):
        a = math.radians(100 - i * 32)      # from the bottom round the right up to the top
        x = cx + r * math.cos(a)
        y = cy + r * math.sin(a)
        rad = 7.5 + i * 1.35
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#%sb)" stroke="%s" '
                     'stroke-width="1.8"/>' % (x, y, rad, p, OUTLINE))
    # Little legs on the inside of the curl, pointing to its middle.
    for i in range(1, 5):
        a = math.radians(100 - i * 32)
        inner = r - (7.5 + i * 1.35) * 0.7
        x1, y1 = cx + inner * math.cos(a), cy + inner * math.sin(a)
        x2, y2 = cx + (inner - 7) * math.cos(a + 0.25), cy + (inner - 7) * math.sin(a + 0.25)
        parts.insert(5, _line("M%.1f,%.1f L%.1f,%.1f" % (x1, y1, x2, y2), "#c2401c", 2.2))
    # The head with its pointed beak and an eye.
    parts.append(_shape("M44,20 C34,18 24,24 20,31 C28,32 30,36 36,40 C44,42 52,38 53,31 "
                        "C53,25 50,21 44,20 Z", "url(#%sb)" % p, width=2))
    parts.append(_shape("M22,30 L10,27 L21,34 Z", "#e0562a", width=1.4))
    parts.append('<circle cx="33" cy="28" r="3.3" fill="#1a0e06"/>')
    parts.append('<circle cx="32" cy="27" r="1.1" fill="#ffffff"/>')
    return defs, "".join(parts)


def ca(p):
    """A golden carp with red fins."""
    defs = (_lin(p + "b", 50, 28, 50, 74, [(0, "#ffd36b"), (0.5, "#f29b2a"), (1, "#d35e12")])
            + _lin(p + "f", 0, 0, 100, 0, [(0, "#e53935"), (1, "#b71c1c")]))
    scales = []
    for row, y in enumerate((44, 52, 60)):
        for x in range(42 + (row % 2) * 5, 70, 10):
            scales.append(_line("M%d,%d q4,4 0,8" % (x, y - 4), "#b8560f", 1.3))
    body = "".join([
        _shape("M72,50 L93,33 C88,45 88,56 93,68 Z", "url(#%sf)" % p),
        _shape("M37,34 C44,20 58,21 65,36 Z", "url(#%sf)" % p),
        _shape("M44,65 C47,77 56,78 59,66 Z", "url(#%sf)" % p),
        _shape("M14,51 C26,29 60,27 77,50 C60,73 26,73 14,51 Z", "url(#%sb)" % p),
        "".join(scales),
        _line("M34,38 Q29,51 34,64", "#b8560f", 1.8),
        '<circle cx="25" cy="46" r="4.5" fill="#fffbe8" stroke="%s" stroke-width="1.4"/>' % OUTLINE,
        '<circle cx="24.3" cy="46" r="2.3" fill="#1a0e06"/>',
        _line("M15,53 Q19,55 22,54", OUTLINE, 1.5),
        _line("M18,56 C12,62 10,68 12,74", "#b8560f", 1.2),
        _shape("M36,52 C41,48 48,50 50,55 C45,58 40,58 36,52 Z", "url(#%sf)" % p, width=1.3),
        _gloss(38, 40, 12, 4, 0.45),
    ])
    return defs, body


def ga(p):
    """A rooster with a red comb and a sweeping dark tail."""
    defs = (_rad(p + "b", 46, 52, 36, [(0, "#ffb74d"), (0.6, "#e8731f"), (1, "#a8420f")], 42, 48)
            + _lin(p + "t", 60, 20, 94, 70, [(0, "#2e7d5b"), (0.5, "#1b4d3e"), (1, "#0f2b24")]))
    body = "".join([
        _shape("M58,52 C62,20 84,10 93,26 C85,24 75,30 70,52 Z", "url(#%st)" % p),
        _shape("M60,58 C72,34 94,34 96,50 C87,45 77,50 71,62 Z", "url(#%st)" % p),
        _shape("M60,62 C74,56 92,62 90,76 C83,68 73,68 64,71 Z", "url(#%st)" % p),
        _line("M52,80 L50,92 M50,92 L44,95 M50,92 L54,96", "#e0a020", 2.8),
        _line("M62,79 L64,92 M64,92 L58,95 M64,92 L69,95", "#e0a020", 2.8),
        _shape("M27,33 C21,48 24,60 32,68 C40,78 52,82 62,80 C73,78 78,66 72,56 "
               "C66,48 53,50 46,42 C43,37 43,33 42,28 Z", "url(#%sb)" % p),
        _shape("M45,58 C53,51 65,55 67,64 C59,71 49,69 45,58 Z", "#c4561a", width=1.8),
        _line("M50,61 Q57,59 62,63", "#8a3410", 1.3),
        '<circle cx="35" cy="29" r="10.5" fill="url(#%sb)" stroke="%s" stroke-width="2.2"/>' % (
            p, OUTLINE),
        _shape("M27,21 C24,12 31,11 32,17 C32,9 39,9 39,16 C41,9 47,12 44,21 Z", "#e02828",
               width=1.8),
        _shape("M25,27 L14,30 L25,34 Z", "#ffcc33", width=1.6),
        _shape("M27,36 C23,43 28,48 32,41 Z", "#e02828", width=1.6),
        '<circle cx="32" cy="27" r="2.3" fill="#1a0e06"/>',
        '<circle cx="31.3" cy="26.3" r="0.8" fill="#ffffff"/>',
        _gloss(40, 56, 6, 9, 0.3),
    ])
    return defs, body


def nai(p):
    """A deer's face under a crown of antlers."""
    defs = (_rad(p + "h", 46, 46, 40, [(0, "#e6b36e"), (0.6, "#c47f3a"), (1, "#8a5222")], 44, 44))
    antler = "#6b4020"
    left = ("M42,30 C38,20 31,13 24,5 M34,20 C27,19 21,21 16,17 M28,12 C29,7 27,4 29,1 "
            "M38,25 C32,27 28,30 26,34")
    right = ("M58,30 C62,20 69,13 76,5 M66,20 C73,19 79,21 84,17 M72,12 C71,7 73,4 71,1 "
             "M62,25 C68,27 72,30 74,34")
    body = "".join([
        _line(left, OUTLINE, 6.4), _line(right, OUTLINE, 6.4),
        _line(left, antler, 3.6), _line(right, antler, 3.6),
        _shape("M37,40 C25,32 15,35 12,40 C20,45 29,45 38,44 Z", "url(#%sh)" % p),
        _shape("M63,40 C75,32 85,35 88,40 C80,45 71,45 62,44 Z", "url(#%sh)" % p),
        _shape("M19,40 C24,38 30,39 35,42 C29,43 24,43 19,40 Z", "#f3d6b0", width=0.8),
        _shape("M81,40 C76,38 70,39 65,42 C71,43 76,43 81,40 Z", "#f3d6b0", width=0.8),
        _shape("M50,28 C62,28 67,40 65,52 C63,66 58,81 50,86 C42,81 37,66 35,52 "
               "C33,40 38,28 50,28 Z", "url(#%sh)" % p),
        '<ellipse cx="50" cy="75" rx="10" ry="9" fill="#f6dfbd"/>',
        '<ellipse cx="50" cy="78" rx="5.5" ry="3.8" fill="#1a0e06"/>',
        '<circle cx="43" cy="51" r="3.8" fill="#1a0e06"/>',
        '<circle cx="57" cy="51" r="3.8" fill="#1a0e06"/>',
        '<circle cx="42" cy="50" r="1.2" fill="#ffffff"/>',
        '<circle cx="56" cy="50" r="1.2" fill="#ffffff"/>',
        '<circle cx="50" cy="38" r="1.8" fill="#f6dfbd"/>',
        '<circle cx="45" cy="41" r="1.4" fill="#f6dfbd"/>',
        '<circle cx="55" cy="41" r="1.4" fill="#f6dfbd"/>',
        _gloss(46, 36, 5, 3, 0.35),
    ])
    return defs, body


SYMBOLS = {"bau": bau, "cua": cua, "tom": tom, "ca": ca, "ga": ga, "nai": nai}
