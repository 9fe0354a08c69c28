"""The eight built-in drinks: glass walls, interior mask, liquid picture, and a composed preview.

A glass is a lathe: a right-hand profile of (half width, y) points from the rim down to the bottom
centre, mirrored. The outer profile makes the walls; the inner one the cavity, which is also the mask
where liquid may show. Glass sprite, mask and preview of one drink share a size, so they line up."""

import math

import addins
from svg import (INK, WHITE, Svg, circle, ellipse, group, mix, n, path, rect, smooth_open, stroke_path)

LIQUID_W, LIQUID_H = 480, 720


class Glass:
    def __init__(self, name, w, h, outer, inner, rim_ry, cx=None, corners=(), inner_corners=(),
                 strips=(0.56, 0.7), handle=None, extras=None, desc="", stem=False):
        self.name, self.w, self.h = name, w, h
        self.outer, self.inner = outer, inner
        self.rim_ry = rim_ry
        self.cx = w / 2 if cx is None else cx
        self.corners, self.inner_corners = corners, inner_corners
        self.strips = strips
        self.handle = handle
        self.extras = extras
        self.desc = desc
        self.stem = stem  # a stemmed glass has no thick bottom under its cavity

    # ---- geometry
    def outline(self, profile, corners=()):
        cx = self.cx
        right = [(cx + hw, y) for hw, y in profile]
        left = [(cx - hw, y) for hw, y in reversed(profile[:-1])]
        seq = right + left
        k = len(profile)
        sharp = set(corners) | {2 * k - 2 - c for c in corners}
        hw0, y0 = profile[0]
        ry = self.rim_ry * hw0 / self.outer[0][0]
        return (f"M{n(right[0][0])},{n(right[0][1])}" + smooth_open(seq, corners=sharp) +
                f"A{n(hw0)},{n(ry)} 0 0 1 {n(right[0][0])},{n(right[0][1])}Z")

    def outer_path(self):
        return self.outline(self.outer, self.corners)

    def inner_path(self):
        return self.outline(self.inner, self.inner_corners)

    def inner_hw(self, y):
        """Half width of the cavity at y (linear between profile points)."""
        prof = self.inner
        if y <= prof[0][1]:
            return prof[0][0]
        for (h0, y0), (h1, y1) in zip(prof, prof[1:]):
            if y0 <= y <= y1:
                t = (y - y0) / (y1 - y0) if y1 > y0 else 0
                return h0 + (h1 - h0) * t
        return 0

    def cavity_top(self):
        return self.inner[0][1]

    def cavity_bottom(self):
        return self.inner[-1][1]


def _strip(g, f0, f1, y0, y1, side=-1):
    """A highlight strip between fractions f0..f1 of the cavity's half width, tapered at both ends."""
    steps = 12
    a, b = [], []
    for i in range(steps + 1):
        t = i / steps
        y = y0 + (y1 - y0) * t
        hw = g.inner_hw(y)
        taper = math.sin(math.pi * t) ** 0.35
        mid = (f0 + f1) / 2
        half = (f1 - f0) / 2 * taper
        a.append((g.cx + side * hw * (mid - half), y))
        b.append((g.cx + side * hw * (mid + half), y))
    seq = a + list(reversed(b))
    return f"M{n(seq[0][0])},{n(seq[0][1])}" + smooth_open(seq) + "Z"


def glass_layers(s, g):
    """The glass itself: translucent walls, rim, highlight strips. Drawn over the liquid."""
    outer, inner = g.outer_path(), g.inner_path()
    wall = s.linear([(0, WHITE, 0.62), (0.09, WHITE, 0.3), (0.3, WHITE, 0.13), (0.7, WHITE, 0.13),
                     (0.91, WHITE, 0.3), (1, WHITE, 0.55)], 0, 0, 1, 0)
    clip = s.clip(path(outer))
    top, bottom = g.cavity_top(), g.cavity_bottom()
    hw0 = g.outer[0][0]
    ry = g.rim_ry
    iy = g.inner[0][1]
    ihw = g.inner[0][0]
    iry = ry * ihw / hw0
    out = []
    if g.handle:
        out.append(g.handle(s, wall))
    out += [
        # The walls, brighter toward the edges where we look through more glass.
        path(outer + inner, fill=wall, extra='fill-rule="evenodd"'),
        path(inner, fill=WHITE, opacity=0.06),
        # A cool shade inside the right wall gives the glass an edge on bright backgrounds.
        group([path(_strip(g, 0.86, 0.995, top + 10, bottom - 4, side=1), fill=INK, opacity=0.12)], clip=clip),
        # Highlights: a broad strip and a thin one on the left, a small one on the right.
        path(_strip(g, g.strips[0], g.strips[1], top + 26, bottom - 22), fill=WHITE, opacity=0.5),
        path(_strip(g, 0.8, 0.86, top + 40, bottom - 60), fill=WHITE, opacity=0.35),
        path(_strip(g, 0.58, 0.66, top + 60, top + 60 + (bottom - top) * 0.35, side=1), fill=WHITE, opacity=0.3),
        # Rim: the lip all round and the front edge brighter.
        ellipse(g.cx, iy, ihw + (hw0 - ihw) / 2, (ry + iry) / 2, fill="none", stroke=WHITE, sw=hw0 - ihw + 2,
                opacity=0.45),
        path(f"M{n(g.cx - hw0)},{n(iy)}A{n(hw0)},{n(ry)} 0 0 0 {n(g.cx + hw0)},{n(iy)}", fill="none",
             stroke=WHITE, sw=3.5, opacity=0.85),
        path(outer, fill="none", stroke=WHITE, sw=2.5, opacity=0.45),
    ]
    # The thick bottom: a lens of light under the cavity.
    base_y = (bottom + g.outer[-1][1]) / 2
    base_hw = g.inner_hw(bottom - 12)
    if not g.stem and g.outer[-1][1] - bottom > 16:
        out.append(ellipse(g.cx, base_y, base_hw * 0.8, (g.outer[-1][1] - bottom) * 0.3, fill=WHITE, opacity=0.3))
        out.append(path(f"M{n(g.cx - base_hw * 0.85)},{n(bottom - 6)}Q{n(g.cx)},{n(bottom + 10)} "
                        f"{n(g.cx + base_hw * 0.85)},{n(bottom - 6)}", fill="none", stroke=WHITE, sw=3, opacity=0.5))
    if g.extras:
        out += g.extras(s, g)
    return out


# ---------------------------------------------------------------- the glasses

def _stem_extras(stem_top, stem_bottom, foot_y, foot_rx):
    def extras(s, g):
        return [stroke_path(f"M{n(g.cx - 3)},{n(stem_top)}L{n(g.cx - 3)},{n(stem_bottom)}", WHITE, 3, 0.6),
                ellipse(g.cx, foot_y, foot_rx, 10, fill=WHITE, opacity=0.22),
                path(f"M{n(g.cx - foot_rx)},{n(foot_y)}A{n(foot_rx)},10 0 0 0 {n(g.cx + foot_rx)},{n(foot_y)}",
                     fill="none", stroke=WHITE, sw=3, opacity=0.7)]
    return extras


def _jar_extras(s, g):
    out = []
    for y in (44, 80):
        out.append(path(f"M{n(g.cx - 148)},{n(y)}A148,13 0 0 0 {n(g.cx + 148)},{n(y)}", fill="none",
                        stroke=WHITE, sw=6, opacity=0.4))
    return out


def _bottle_extras(s, g):
    return [path(f"M{n(g.cx - 64)},{n(40)}A64,8 0 0 0 {n(g.cx + 64)},{n(40)}", fill="none", stroke=WHITE, sw=8,
                 opacity=0.35)]


def _tumbler_extras(s, g):
    out = []
    for i in range(-3, 4):  # fluted lower half
        x = g.cx + i * 40
        out.append(stroke_path(f"M{n(x)},300L{n(x * 0.98 + g.cx * 0.02)},470", WHITE, 4, 0.22))
    return out


def _mug_handle(s, wall):
    handle = ("M350,110L392,110Q452,110 452,170L452,360Q452,420 392,420L350,420L350,372L384,372Q404,372 404,352"
              "L404,178Q404,158 384,158L350,158Z")
    return group([path(handle, fill=WHITE, opacity=0.3),
                  path(handle, fill="none", stroke=WHITE, sw=2.5, opacity=0.55),
                  stroke_path("M428,170L428,360", WHITE, 6, 0.55)])


GLASSES = [
    Glass("glass_pint", 400, 620,
          outer=[(178, 24), (183, 66), (187, 104), (179, 148), (163, 330), (149, 530), (145, 580), (136, 598),
                 (0, 601)],
          inner=[(171, 24), (176, 66), (180, 104), (172, 148), (156, 330), (142, 520), (136, 546), (118, 554),
                 (0, 556)],
          rim_ry=16, desc="nonic pint glass (beer)"),
    Glass("glass_highball", 340, 620,
          outer=[(150, 22), (150, 200), (148, 566), (145, 594), (132, 604), (0, 606)],
          inner=[(143, 22), (143, 200), (141, 540), (135, 560), (116, 566), (0, 567)],
          rim_ry=14, desc="tall highball glass (cola)"),
    Glass("glass_tumbler", 380, 520,
          outer=[(170, 22), (166, 150), (156, 380), (149, 470), (141, 496), (118, 504), (0, 505)],
          inner=[(163, 22), (159, 150), (149, 380), (142, 446), (130, 464), (100, 469), (0, 470)],
          rim_ry=16, extras=_tumbler_extras, desc="fluted tumbler (orange juice)"),
    Glass("glass_wine", 360, 640,
          outer=[(128, 22), (147, 84), (158, 164), (155, 232), (138, 292), (106, 336), (60, 362), (22, 378),
                 (10, 394), (9, 430), (9, 584), (14, 596), (64, 606), (122, 614), (124, 620), (112, 626), (0, 627)],
          inner=[(121, 22), (140, 84), (151, 164), (148, 232), (131, 288), (100, 328), (56, 352), (20, 362),
                 (0, 364)],
          rim_ry=14, corners=(13,), strips=(0.5, 0.66),
          extras=_stem_extras(386, 586, 612, 120), stem=True, desc="red wine glass, bowl on a stem"),
    Glass("glass_flute", 220, 640,
          outer=[(70, 22), (68, 120), (62, 260), (54, 360), (40, 420), (20, 452), (8, 468), (6, 492), (6, 590),
                 (12, 600), (52, 607), (84, 614), (86, 620), (74, 626), (0, 627)],
          inner=[(64, 22), (62, 120), (56, 260), (48, 352), (34, 406), (16, 434), (0, 442)],
          rim_ry=10, corners=(11,), strips=(0.42, 0.62),
          extras=_stem_extras(470, 592, 612, 84), stem=True, desc="champagne flute"),
    Glass("glass_bottle", 320, 620,
          outer=[(64, 22), (66, 34), (61, 50), (59, 92), (64, 130), (96, 176), (128, 216), (140, 262), (142, 540),
                 (138, 584), (124, 604), (96, 610), (0, 611)],
          inner=[(56, 22), (55, 50), (52, 92), (57, 130), (89, 176), (121, 216), (133, 262), (135, 530),
                 (130, 566), (116, 580), (88, 584), (0, 585)],
          rim_ry=10, extras=_bottle_extras, strips=(0.5, 0.66), desc="milk bottle"),
    Glass("glass_jar", 400, 580,
          outer=[(150, 22), (152, 40), (150, 58), (152, 76), (150, 94), (160, 120), (176, 150), (180, 200),
                 (180, 520), (174, 554), (156, 570), (120, 574), (0, 575)],
          inner=[(142, 22), (142, 94), (152, 120), (168, 150), (172, 200), (172, 500), (165, 530), (148, 542),
                 (112, 546), (0, 547)],
          rim_ry=14, extras=_jar_extras, desc="mason jar (lemonade)"),
    Glass("glass_mug", 480, 560,
          outer=[(160, 22), (160, 480), (156, 520), (142, 536), (110, 542), (0, 543)],
          inner=[(152, 22), (152, 470), (148, 500), (134, 512), (100, 516), (0, 517)],
          rim_ry=14, cx=190, handle=_mug_handle, desc="glass mug with a handle (iced coffee)"),
]
GLASS = {g.name: g for g in GLASSES}


# ---------------------------------------------------------------- drinks

class Drink:
    def __init__(self, name, glass, colour, top, bottom, foam, foam_h, fizzy, desc, bubbles, level=0.8):
        self.name, self.glass = name, glass
        self.colour, self.top, self.bottom = colour, top, bottom
        self.foam, self.foam_h = foam, foam_h
        self.fizzy = fizzy
        self.desc = desc
        self.bubbles = bubbles  # which of the scene's emitters suit this drink
        self.level = level


DRINKS = [
    Drink("beer", "glass_pint", "#F2B233", "#F7C65A", "#D9901A", "#FFF6E0", 104, True, "lager, thick head",
          "slowBig, slowSmall, topSmall", level=0.72),
    Drink("cola", "glass_highball", "#3B1E12", "#63331D", "#24100A", "#C9A27E", 14, True, "cola with ice",
          "fastSmall, veryFast, soda, topSmall"),
    Drink("orange", "glass_tumbler", "#FF9E1B", "#FFB54A", "#F07C00", "#FFD9A0", 6, False, "orange juice",
          "slowSmall"),
    Drink("wine", "glass_wine", "#7A0F2B", "#9A2142", "#52091C", "#B23A5A", 0, False, "red wine", "none",
          level=0.55),
    Drink("champagne", "glass_flute", "#F6E7A1", "#FBF2C8", "#E6CF74", "#FFFBEA", 12, True, "champagne",
          "fastSmall, veryFast, topSmall", level=0.82),
    Drink("milk", "glass_bottle", "#F8F6F0", "#FFFFFF", "#E4DED2", "#FFFFFF", 8, False, "milk", "none",
          level=0.86),
    Drink("lemonade", "glass_jar", "#F4F08A", "#F8F5B4", "#E2DA52", "#FFFFF0", 12, True, "lemonade with lemon",
          "fastSmall, slowSmall, soda, topBig"),
    Drink("coffee", "glass_mug", "#8A5A3C", "#A6734F", "#664029", "#F1DEC6", 36, False, "iced coffee with cream",
          "slowSmall"),
]


def liquid_svg(d):
    """A tall rectangle of the drink's colour, lighter at its surface (top) and darker at the bottom."""
    s = Svg(LIQUID_W, LIQUID_H, f"liquid: {d.desc}; pivot at the top centre (the surface)")
    g = s.linear([(0, d.top), (0.12, d.colour), (1, d.bottom)])
    s.add(rect(0, 0, LIQUID_W, LIQUID_H, fill=g),
          rect(0, 0, LIQUID_W, 7, fill=WHITE, opacity=0.35),
          rect(0, 7, LIQUID_W, 10, fill=WHITE, opacity=0.12))
    if d.fizzy:
        s.add(*_specks(LIQUID_W, LIQUID_H, 30 + len(d.name)))
    return s.text()


def _specks(w, h, seed, count=38, y0=30):
    from svg import Rand
    rnd = Rand(seed)
    out = []
    for _ in range(count):
        x, y = rnd.uniform(12, w - 12), rnd.uniform(y0, h - 20)
        out.append(circle(x, y, rnd.uniform(1.6, 3.4), fill=WHITE, opacity=round(rnd.uniform(0.2, 0.4), 2)))
    return out


def mask_svg(g):
    s = Svg(g.w, g.h, f"mask of {g.name}: opaque where liquid may show")
    s.add(path(g.inner_path(), fill=WHITE))
    return s.text()


def glass_svg(g):
    s = Svg(g.w, g.h, f"{g.desc}: walls and highlights, drawn over the liquid")
    s.add(*glass_layers(s, g))
    return s.text()


def foam_shapes(s, x0, x1, y_surface, height, colour, seed=1, bubbles=True):
    """A foam band resting on y_surface and rising by `height`: a bubbly top edge, small scallops
    hanging into the liquid below, and a few round bubbles. `colour` tints it."""
    from svg import Rand
    rnd = Rand(seed)
    top = y_surface - height
    light = mix(colour, WHITE, 0.6)
    mid = colour
    dark = mix(colour, "#A8957A", 0.3)
    scale = min(1.35, 0.4 + height / 60)
    g = s.linear([(0, light), (0.45, mid), (1, dark)])
    cap = 14 * scale
    out = [rect(x0 - 4, top + cap, x1 - x0 + 8, y_surface - top - cap, fill=g)]
    # Scallops under the band, where the foam meets the liquid.
    x = x0 - 6
    while x < x1 + 6:
        r = rnd.uniform(5, 9) * min(1.0, scale)
        out.append(circle(x, y_surface - r * 0.4, r, fill=dark))
        x += r * 1.5
    # Two rows of caps on top: a darker back row, a light front row.
    for row, (col, dy, rr) in enumerate(((mid, 0.2, 0.8), (light, 0.95, 1.0))):
        x = x0 - 8 + row * 9 * scale
        while x < x1 + 8:
            r = rnd.uniform(11, 19) * scale * rr
            out.append(circle(x, top + cap * dy + r * 0.35, r, fill=col))
            x += r * 1.35
    if bubbles:
        count = int((x1 - x0) / 34)
        for _ in range(count):
            bx = rnd.uniform(x0 + 8, x1 - 8)
            by = rnd.uniform(top + cap * 1.6, y_surface - 8)
            br = rnd.uniform(2.5, 6) * scale
            out.append(circle(bx, by, br, fill="none", stroke=dark, sw=1.8, opacity=0.55))
            out.append(circle(bx - br * 0.3, by - br * 0.3, br * 0.3, fill=WHITE, opacity=0.8))
    return out


def foam_svg():
    s = Svg(480, 140, "foam strip: white, tinted per drink; pivot on the line where its scallops begin")
    s.add(*foam_shapes(s, 0, 480, 130, 108, "#F2F2F2", seed=3))
    return s.text()


def bubble_svg(size):
    s = Svg(size, size, "a rising bubble: white, may be tinted")
    c = size / 2
    r = c - 1.5
    sw = max(1.5, size / 18)
    s.add(circle(c, c, r - sw / 2, fill=WHITE, opacity=0.18),
          circle(c, c, r - sw / 2, fill="none", stroke=WHITE, sw=sw, opacity=0.75),
          ellipse(c - r * 0.35, c - r * 0.38, r * 0.3, r * 0.18, fill=WHITE, opacity=0.9,
                  extra=f'transform="rotate(-40 {n(c - r * 0.35)} {n(c - r * 0.38)})"'))
    return s.text()


def shadow_svg():
    s = Svg(440, 64, "soft contact shadow under a glass (does not tilt with it)")
    g = s.radial([(0, INK, 0.32), (0.6, INK, 0.16), (1, INK, 0)])
    s.add(ellipse(220, 32, 218, 30, fill=g))
    return s.text()


def _place(s, fn, w, h, x, y, scale=1.0, rot=0):
    """An add-in drawing centred at (x, y)."""
    return group(fn(s), transform=f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({scale:g}) "
                                  f"translate({n(-w / 2)} {n(-h / 2)})")


def preview_svg(d):
    """The drink as the carousel shows it: glass, liquid, foam and garnish in one picture."""
    g = GLASS[d.glass]
    s = Svg(g.w, g.h, f"{d.desc}: the whole drink, for the carousel and buttons")
    top, bottom = g.cavity_top(), g.cavity_bottom()
    surface = bottom - (bottom - top) * d.level
    clip = s.clip(path(g.inner_path()))
    lg = s.linear([(0, d.top), (0.06, d.colour), (1, d.bottom)], 0, surface, 0, bottom, user=True)
    inside = [rect(0, surface, g.w, g.h - surface, fill=lg),
              rect(0, surface, g.w, 5, fill=WHITE, opacity=0.35)]
    if d.fizzy:
        inside += [c for c in _specks(g.w, g.h, 7, count=26, y0=surface + 20)]
    hw = g.inner_hw(surface)
    extra_front = []
    if d.name in ("cola", "lemonade", "coffee"):
        cubes = [(addins.ice_cube_0, 130, 130, -40, 26, 0.95, -12), (addins.ice_cube_1, 140, 110, 46, 40, 0.9, 14),
                 (addins.ice_cube_2, 120, 120, 0, 96, 0.85, 30)]
        for fn, w, h, dx, dy, sc, rot in cubes:
            inside.append(_place(s, fn, w, h, g.cx + dx * hw / 150, surface + dy, sc * min(1, hw / 140), rot))
    if d.name == "lemonade":
        inside.append(_place(s, addins.lemon_slice, 140, 140, g.cx + 30, surface + 220, 0.9, 20))
        inside.append(_place(s, addins.mint_leaf, 140, 110, g.cx - 70, surface + 8, 0.8, -10))
    if d.name == "cola":
        inside.append(_place(s, addins.lemon_slice, 140, 140, g.cx - 10, surface + 230, 0.75, 60))
    if d.name in ("coffee", "cola"):
        # A striped straw: the part in the liquid behind a veil of it, the part above the rim in front.
        x0, y0 = g.cx + hw * 0.35, bottom - 40
        x1, y1 = g.cx + hw * 0.7, top - 70
        stripe = "#FF6F91" if d.name == "cola" else "#3FB58E"
        straw = [stroke_path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", "#FFFFFF", 22, 0.95),
                 path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", fill="none", stroke=stripe, sw=22,
                      extra='stroke-dasharray="22 22" stroke-linecap="butt"')]
        inside[2:2] = straw + [rect(0, surface + 5, g.w, g.h, fill=d.colour, opacity=0.45)]
        extra_front.append(group(straw, clip=s.clip(rect(0, 0, g.w, top + 4))))
    if d.foam_h:
        inside += foam_shapes(s, 0, g.w, surface + 4, d.foam_h, d.foam, seed=len(d.name), bubbles=d.foam_h > 20)
    if d.name == "champagne":
        from svg import Rand
        rnd = Rand(5)
        for k in range(16):
            inside.append(circle(g.cx + rnd.uniform(-30, 30), surface + 20 + k * 22, rnd.uniform(2, 4),
                                 fill=WHITE, opacity=0.55))
    s.add(group(inside, clip=clip))
    s.add(*glass_layers(s, g))
    if d.name == "orange":
        s.add(_place(s, addins.orange_slice, 150, 150, g.cx + g.outer[0][0] - 62, top + 58, 0.8, 0))
    if d.name == "lemonade":
        s.add(_place(s, addins.lemon_slice, 140, 140, g.cx + g.outer[0][0] - 58, top + 54, 0.78, 0))
    s.add(*extra_front)
    return s.text()


def files():
    """(relative path, SVG text, description, pivot or None) for every sprite of this family."""
    out = []
    for g in GLASSES:
        pivot = None if g.cx == g.w / 2 else [round(g.cx / g.w, 4), 0.5]
        out.append((f"drink/glass/{g.name}.svg", glass_svg(g), f"{g.desc}: walls, rim and highlights", pivot))
        out.append((f"drink/glass/{g.name}_mask.svg", mask_svg(g), f"mask of {g.name}: where liquid shows",
                    pivot))
    for d in DRINKS:
        g = GLASS[d.glass]
        pivot = None if g.cx == g.w / 2 else [round(g.cx / g.w, 4), 0.5]
        out.append((f"drink/liquid/liquid_{d.name}.svg", liquid_svg(d),
                    f"liquid of the {d.desc} ({d.colour}); surface at the top", [0.5, 1]))
        out.append((f"drink/preview/drink_{d.name}.svg", preview_svg(d),
                    f"{d.desc} in {d.glass}, composed, for the carousel", pivot))
    out.append(("drink/foam.svg", foam_svg(), "foam strip, white: tint it with the drink's foam colour",
                [0.5, round(10 / 140, 4)]))
    out.append(("drink/bubble_small.svg", bubble_svg(24), "small rising bubble", None))
    out.append(("drink/bubble_big.svg", bubble_svg(48), "big rising bubble", None))
    out.append(("drink/glass_shadow.svg", shadow_svg(), "soft shadow under a glass", None))
    return out
