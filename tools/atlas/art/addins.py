"""Add-ins: ice and fruit that drop into the glass (90-160 px). Each drawing is a function of the
document (for its gradients) returning elements in the add-in's own box, so the drink previews can
reuse them."""

import math

from svg import (INK, WHITE, Rand, circle, ellipse, group, mix, n, path, polygon, rounded_polygon,
                 smooth_closed, star_points, stroke_path)


def _polar(cx, cy, r, a):
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---------------------------------------------------------------- ice

def _cube(s, x, y, fw, fh, dx, dy, r=12, seed=1):
    """A translucent ice cube: front face at (x, y, fw, fh), depth (dx, -dy) toward the upper right."""
    front = [(x, y), (x + fw, y), (x + fw, y + fh), (x, y + fh)]
    top = [(x, y), (x + dx, y - dy), (x + fw + dx, y - dy), (x + fw, y)]
    side = [(x + fw, y), (x + fw + dx, y - dy), (x + fw + dx, y + fh - dy), (x + fw, y + fh)]
    g_front = s.linear([(0, "#E9F8FF"), (1, "#B7E2F7")], 0, 0, 1, 1)
    rnd = Rand(seed)
    core = smooth_closed([
        (x + fw * 0.5 + fw * 0.22 * math.cos(a) * rnd.uniform(0.7, 1.1),
         y + fh * 0.55 + fh * 0.2 * math.sin(a) * rnd.uniform(0.7, 1.1))
        for a in [i * math.pi / 3 for i in range(6)]])
    edge = "#6FBDE3"
    return [
        path(rounded_polygon(side, r * 0.7), fill="#9FD6F0", opacity=0.8),
        path(rounded_polygon(top, r * 0.7), fill="#F4FCFF", opacity=0.9),
        path(rounded_polygon(front, r), fill=g_front, opacity=0.82),
        path(core, fill=WHITE, opacity=0.35),
        # Bright edges where the faces meet, and a glint.
        stroke_path(f"M{n(x + r * 0.6)},{n(y + 2)}L{n(x + fw - r * 0.4)},{n(y + 2)}", WHITE, 4, 0.9),
        stroke_path(f"M{n(x + 3)},{n(y + r)}L{n(x + 3)},{n(y + fh - r)}", WHITE, 3, 0.7),
        stroke_path(f"M{n(x + fw)},{n(y + r * 0.6)}L{n(x + fw)},{n(y + fh - r * 0.6)}", WHITE, 2.5, 0.6),
        path(rounded_polygon(front, r), fill="none", stroke=edge, sw=3, opacity=0.85),
        path(rounded_polygon(side, r * 0.7), fill="none", stroke=edge, sw=2.5, opacity=0.6),
        ellipse(x + fw * 0.26, y + fh * 0.24, fw * 0.1, fh * 0.05, fill=WHITE, opacity=0.85,
                extra=f'transform="rotate(-30 {n(x + fw * 0.26)} {n(y + fh * 0.24)})"'),
        circle(x + fw * 0.7, y + fh * 0.72, 3.5, fill=WHITE, opacity=0.7),
        circle(x + fw * 0.62, y + fh * 0.8, 2.2, fill=WHITE, opacity=0.6),
    ]


def ice_cube_0(s):
    return _cube(s, 12, 40, 86, 82, 30, 28, seed=3)


def ice_cube_1(s):
    return _cube(s, 10, 36, 104, 64, 24, 24, r=11, seed=5)


def ice_cube_2(s):
    """Crushed ice: an irregular chunk of facets."""
    outline = [(18, 46), (50, 14), (92, 18), (104, 52), (96, 98), (58, 110), (16, 92)]
    facet_a = [(18, 46), (50, 14), (92, 18), (70, 46)]
    facet_b = [(70, 46), (92, 18), (104, 52), (96, 98)]
    g = s.linear([(0, "#EEF9FF"), (1, "#B3DFF5")], 0, 0, 1, 1)
    return [
        path(rounded_polygon(outline, 10), fill=g, opacity=0.84),
        path(rounded_polygon(facet_a, 7), fill="#F6FCFF", opacity=0.85),
        path(rounded_polygon(facet_b, 7), fill="#9ED5EF", opacity=0.75),
        path(smooth_closed([(40, 62), (62, 58), (72, 78), (52, 92), (34, 80)]), fill=WHITE, opacity=0.35),
        path(rounded_polygon(outline, 10), fill="none", stroke="#6FBDE3", sw=3, opacity=0.85),
        stroke_path("M24,48L52,20", WHITE, 4, 0.9),
        stroke_path("M72,48L98,96", WHITE, 2.5, 0.55),
        ellipse(40, 40, 8, 4, fill=WHITE, opacity=0.85, extra='transform="rotate(-40 40 40)"'),
        circle(80, 86, 3, fill=WHITE, opacity=0.7),
    ]


# ---------------------------------------------------------------- citrus and round slices

def _sector(cx, cy, r0, r1, a0, a1, corner=4):
    steps = 6
    outer = [_polar(cx, cy, r1, a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]
    mid = (a0 + a1) / 2
    inner = [_polar(cx, cy, r0, mid + (a1 - a0) * 0.18), _polar(cx, cy, r0, mid - (a1 - a0) * 0.18)]
    return rounded_polygon(outer + inner, corner)


def _citrus(s, size, rind, rind_edge, pith, flesh, flesh_light, segments, seed):
    c = size / 2
    r = c - 4
    g_rind = s.radial([(0.8, rind), (1, rind_edge)])
    g_flesh = s.radial([(0, flesh_light), (1, flesh)], user=True, cx=c, cy=c, r=r * 0.82)
    out = [circle(c, c, r, fill=g_rind), circle(c, c, r * 0.88, fill=pith)]
    gap = 0.09
    rnd = Rand(seed)
    for i in range(segments):
        a0 = 2 * math.pi * i / segments + gap / 2 - math.pi / 2
        a1 = a0 + 2 * math.pi / segments - gap
        out.append(path(_sector(c, c, r * 0.1, r * 0.79, a0, a1, corner=r * 0.07), fill=g_flesh))
        # A few juice sacs catch the light.
        for _ in range(2):
            a = rnd.uniform(a0 + 0.1, a1 - 0.1)
            rr = rnd.uniform(r * 0.35, r * 0.68)
            x, y = _polar(c, c, rr, a)
            out.append(ellipse(x, y, r * 0.07, r * 0.025, fill=WHITE, opacity=0.5,
                               extra=f'transform="rotate({n(math.degrees(a))} {n(x)} {n(y)})"'))
    out += [
        circle(c, c, r * 0.09, fill=pith),
        # Highlight on the rind, top left.
        stroke_path(_arc(c, c, r * 0.94, 200, 250), WHITE, r * 0.06, 0.55),
    ]
    return out


def _arc(cx, cy, r, deg0, deg1):
    a0, a1 = math.radians(deg0), math.radians(deg1)
    x0, y0 = _polar(cx, cy, r, a0)
    x1, y1 = _polar(cx, cy, r, a1)
    large = 1 if (deg1 - deg0) % 360 > 180 else 0
    return f"M{n(x0)},{n(y0)}A{n(r)},{n(r)} 0 {large} 1 {n(x1)},{n(y1)}"


def lemon_slice(s):
    return _citrus(s, 140, "#FFE14D", "#EDBE00", "#FFF8D8", "#F9DF4E", "#FFF2A6", 9, 11)


def lime_slice(s):
    return _citrus(s, 130, "#5DB233", "#3E8E1F", "#EEF8D6", "#A4D445", "#D3EE8A", 10, 12)


def orange_slice(s):
    return _citrus(s, 150, "#FF9426", "#EE6F00", "#FFEBD2", "#FF9F2E", "#FFCB73", 10, 13)


def grapefruit_slice(s):
    return _citrus(s, 150, "#FFB36B", "#F38B3A", "#FFEEDF", "#FF6F72", "#FFA99A", 11, 14)


def orange_wedge(s):
    """Half an orange wheel, cut face toward us."""
    cx, cy, r = 75, 26, 66
    g_rind = s.radial([(0.8, "#FF9426"), (1, "#EE6F00")], user=True, cx=cx, cy=cy, r=r)
    g_flesh = s.radial([(0, "#FFCB73"), (1, "#FF9F2E")], user=True, cx=cx, cy=cy, r=r * 0.8)
    half = lambda rr: f"M{n(cx - rr)},{n(cy)}A{n(rr)},{n(rr)} 0 0 0 {n(cx + rr)},{n(cy)}Z"
    out = [path(half(r), fill=g_rind), path(half(r * 0.88), fill="#FFEBD2")]
    segments = 5
    for i in range(segments):
        a0 = math.pi * i / segments + 0.06
        a1 = a0 + math.pi / segments - 0.12
        out.append(path(_sector(cx, cy, r * 0.12, r * 0.79, a0, a1, corner=4), fill=g_flesh))
    out += [
        path(f"M{n(cx - r)},{n(cy)}L{n(cx + r)},{n(cy)}", stroke="#FFEBD2", sw=5, fill="none"),
        stroke_path(_arc(cx, cy, r * 0.94, 115, 160), WHITE, 4, 0.5),
    ]
    return out


def kiwi_slice(s):
    c, r = 65, 60
    g = s.radial([(0, "#C9E88A"), (0.55, "#92C83E"), (1, "#6FAA2A")])
    rnd = Rand(21)
    out = [circle(c, c, r, fill="#8A6A3E"), circle(c, c, r - 5, fill=g)]
    for i in range(24):  # fine rays
        a = 2 * math.pi * i / 24
        x0, y0 = _polar(c, c, r * 0.3, a)
        x1, y1 = _polar(c, c, r * 0.78, a)
        out.append(stroke_path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", "#E6F5C4", 2, 0.45))
    out.append(ellipse(c, c, r * 0.24, r * 0.2, fill="#F5F8DE"))
    for i in range(14):  # seeds ring
        a = 2 * math.pi * i / 14 + rnd.uniform(-0.08, 0.08)
        x, y = _polar(c, c, r * 0.36 + rnd.uniform(-2, 2), a)
        out.append(ellipse(x, y, 4.2, 2.2, fill=INK,
                           extra=f'transform="rotate({n(math.degrees(a))} {n(x)} {n(y)})"'))
    out.append(stroke_path(_arc(c, c, r - 9, 200, 250), WHITE, 4, 0.45))
    return out


def cucumber_slice(s):
    c, r = 65, 60
    out = [circle(c, c, r, fill="#2F7D32"), circle(c, c, r - 6, fill="#7DBF5E"),
           circle(c, c, r - 11, fill=s.radial([(0, "#F1FADF"), (1, "#CDEBA6")]))]
    lobes = []
    for i in range(3):
        a = math.radians(-90 + 120 * i)
        lobes.append(_polar(c, c, r * 0.42, a))
        lobes.append(_polar(c, c, r * 0.12, a + math.radians(60)))
    out.append(path(smooth_closed(lobes), fill="#F7FCEB", opacity=0.9))
    rnd = Rand(7)
    for i in range(3):
        for k in (-1, 1):
            a = math.radians(-90 + 120 * i) + k * 0.32
            x, y = _polar(c, c, r * 0.3 + rnd.uniform(-2, 2), a)
            out.append(ellipse(x, y, 4.5, 2.5, fill="#C6E29C",
                               extra=f'transform="rotate({n(math.degrees(a))} {n(x)} {n(y)})"'))
    out.append(stroke_path(_arc(c, c, r - 3, 205, 255), WHITE, 3.5, 0.45))
    return out


def pineapple_ring(s):
    c, r = 75, 70
    g = s.radial([(0.3, "#FFE27A"), (1, "#FFC22E")])
    ring = (f"M{n(c - r * 0.86)},{n(c)}A{n(r * 0.86)},{n(r * 0.86)} 0 1 0 {n(c + r * 0.86)},{n(c)}"
            f"A{n(r * 0.86)},{n(r * 0.86)} 0 1 0 {n(c - r * 0.86)},{n(c)}Z"
            f"M{n(c - r * 0.26)},{n(c)}A{n(r * 0.26)},{n(r * 0.26)} 0 1 1 {n(c + r * 0.26)},{n(c)}"
            f"A{n(r * 0.26)},{n(r * 0.26)} 0 1 1 {n(c - r * 0.26)},{n(c)}Z")
    rind = (f"M{n(c - r)},{n(c)}A{n(r)},{n(r)} 0 1 0 {n(c + r)},{n(c)}A{n(r)},{n(r)} 0 1 0 {n(c - r)},{n(c)}Z"
            f"M{n(c - r * 0.86)},{n(c)}A{n(r * 0.86)},{n(r * 0.86)} 0 1 1 {n(c + r * 0.86)},{n(c)}"
            f"A{n(r * 0.86)},{n(r * 0.86)} 0 1 1 {n(c - r * 0.86)},{n(c)}Z")
    out = [path(rind, fill="#D99A1E"), path(ring, fill=g)]
    for i in range(18):  # scales on the rind
        a = 2 * math.pi * i / 18
        x, y = _polar(c, c, r * 0.93, a)
        out.append(ellipse(x, y, 4, 2.2, fill="#9C6A12",
                           extra=f'transform="rotate({n(math.degrees(a) + 90)} {n(x)} {n(y)})"'))
    for i in range(16):  # fibres
        a = 2 * math.pi * i / 16 + 0.1
        x0, y0 = _polar(c, c, r * 0.36, a)
        x1, y1 = _polar(c, c, r * 0.76, a)
        out.append(stroke_path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", "#FFF3BF", 3, 0.55))
    out += [circle(c, c, r * 0.3, fill="none", stroke="#FFF1A8", sw=6),
            stroke_path(_arc(c, c, r * 0.8, 200, 245), WHITE, 4, 0.45)]
    return out


def pineapple_chunk(s):
    """A wedge cut from a pineapple ring: rind on the wide end, core at the tip."""
    cx, cy, r = 65, 124, 112
    a0, a1 = math.radians(-122), math.radians(-58)

    def sector(r0, r1, inset=0.0):
        p = [_polar(cx, cy, r1, a0 + inset + (a1 - a0 - 2 * inset) * i / 8) for i in range(9)]
        q = [_polar(cx, cy, r0, a1 - inset), _polar(cx, cy, r0, a0 + inset)]
        return rounded_polygon(p + q, 6)

    g = s.radial([(0, "#FFF0A0"), (0.55, "#FFD84A"), (1, "#F7B824")], user=True, cx=cx, cy=cy, r=r)
    out = [path(sector(8, r), fill="#B8862B"), path(sector(10, r - 13, 0.02), fill=g)]
    for i in range(8):  # diamond scales on the rind
        a = a0 + (a1 - a0) * (i + 0.5) / 8
        x, y = _polar(cx, cy, r - 6.5, a)
        out.append(polygon([(x - 5.5, y), (x, y - 5), (x + 5.5, y), (x, y + 5)], fill="#7A5A16",
                           extra=f'transform="rotate({n(math.degrees(a) + 90)} {n(x)} {n(y)})"'))
        out.append(circle(x, y, 1.4, fill="#C9A84A"))
    for i in range(6):  # fibres
        a = a0 + (a1 - a0) * (i + 0.5) / 6
        x0, y0 = _polar(cx, cy, 30, a)
        x1, y1 = _polar(cx, cy, r - 22, a)
        out.append(stroke_path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", "#FFF3BF", 3, 0.6))
    x0, y0 = _polar(cx, cy, r - 24, a0 + 0.12)
    x1, y1 = _polar(cx, cy, 40, a0 + 0.12)
    out.append(stroke_path(f"M{n(x0)},{n(y0)}L{n(x1)},{n(y1)}", WHITE, 4, 0.45))
    return out


def watermelon_piece(s):
    tip = (75, 10)
    left, right = (8, 88), (142, 88)
    g = s.linear([(0, "#FF7A8C"), (1, "#FF3F5E")])
    flesh = f"M{n(tip[0])},{n(tip[1])}L{n(right[0])},{n(right[1])}Q75,112 {n(left[0])},{n(left[1])}Z"
    white = "M4,86Q75,118 146,86L146,92Q75,126 4,92Z"
    rind = "M2,90Q75,124 148,90Q150,100 144,104Q75,138 6,104Q0,100 2,90Z"
    out = [path(rind, fill="#3FA34D"),
           path("M20,103Q75,126 130,103", fill="none", stroke="#7CC576", sw=4, opacity=0.9),
           path(white, fill="#EEF8E2"),
           path(flesh, fill=g, extra='stroke="#FF7A8C" stroke-width="6" stroke-linejoin="round"')]
    for x, y, a in [(75, 48, 0), (56, 66, -20), (94, 66, 20), (40, 82, -30), (75, 80, 0), (110, 82, 30)]:
        out.append(path(f"M{x},{y - 7}Q{x + 5},{y} {x},{y + 6}Q{x - 5},{y} {x},{y - 7}Z", fill=INK,
                        extra=f'transform="rotate({a} {x} {y})"'))
        out.append(circle(x - 1, y - 2, 1.3, fill=WHITE, opacity=0.7))
    out.append(stroke_path("M66,26L30,74", WHITE, 4, 0.4))
    return out


def apple_slice(s):
    """An apple cut across: red skin, cream flesh, the core's star and two seeds."""
    outline = smooth_closed([(65, 32), (88, 20), (112, 30), (122, 60), (112, 96), (88, 118), (65, 114),
                             (42, 118), (18, 96), (8, 60), (18, 30), (42, 20)])
    flesh = smooth_closed([(65, 38), (87, 27), (107, 36), (115, 61), (106, 92), (86, 111), (65, 107),
                           (44, 111), (24, 92), (15, 61), (23, 36), (43, 27)])
    g = s.radial([(0, "#FFF9E6"), (1, "#FBE3A8")], 0.5, 0.45, 0.6)
    core = rounded_polygon(star_points(65, 70, 24, 12, 5, -90), 5)
    return [stroke_path("M65,34Q64,16 70,6", "#7A4A2A", 6),
            path("M68,16Q86,2 100,12Q86,26 68,16Z", fill="#4CAF50"),
            path(outline, fill="#E53935"),
            path(flesh, fill=g),
            path(core, fill="#F5D98F"),
            path("M58,62Q63,70 58,80Q53,70 58,62Z", fill="#6B3E26"),
            path("M72,62Q77,70 72,80Q67,70 72,62Z", fill="#6B3E26"),
            stroke_path("M26,52Q32,38 46,32", WHITE, 5, 0.55)]


# ---------------------------------------------------------------- berries and others

def strawberry(s):
    body = smooth_closed([(60, 30), (92, 26), (110, 48), (102, 82), (80, 112), (60, 126), (40, 112), (18, 82),
                          (10, 48), (28, 26)])
    g = s.radial([(0, "#FF6B75"), (0.6, "#EE3046"), (1, "#C81D36")], 0.38, 0.35, 0.7)
    out = [path(body, fill=g)]
    rnd = Rand(4)
    for row, y in enumerate((48, 66, 84, 102)):
        half = [44, 40, 30, 16][row]
        count = [5, 4, 3, 2][row]
        for i in range(count):
            x = 60 - half + (2 * half) * (i + 0.5 * (row % 2 == 1)) / max(1, count - (row % 2 == 0))
            x = min(max(x, 60 - half), 60 + half) + rnd.uniform(-2, 2)
            out.append(path(f"M{n(x)},{n(y - 4)}Q{n(x + 3)},{n(y)} {n(x)},{n(y + 4)}Q{n(x - 3)},{n(y)} "
                            f"{n(x)},{n(y - 4)}Z", fill="#FFE08A"))
    leaves = []
    for i in range(6):
        a = math.radians(-180 + 180 * i / 5)
        tip = _polar(60, 30, 30, a)
        l = _polar(60, 30, 10, a - 0.5)
        r = _polar(60, 30, 10, a + 0.5)
        leaves.append(f"M{n(l[0])},{n(l[1])}Q{n(tip[0])},{n(tip[1] - 4)} {n(tip[0])},{n(tip[1])}"
                      f"Q{n(tip[0] + 2)},{n(tip[1] + 4)} {n(r[0])},{n(r[1])}Z")
    out += [path("".join(leaves), fill="#3FA54A"),
            ellipse(60, 30, 16, 8, fill="#2E8B3E"),
            stroke_path("M60,26Q62,14 70,6", "#4C8A2C", 6),
            ellipse(36, 54, 7, 14, fill=WHITE, opacity=0.4, extra='transform="rotate(25 36 54)"')]
    return out


def cherry(s):
    g = s.radial([(0, "#F2475C"), (0.7, "#C8102E"), (1, "#9A0A25")], 0.38, 0.35, 0.7)
    body = smooth_closed([(58, 74), (80, 64), (100, 80), (102, 108), (84, 130), (58, 136), (32, 130), (14, 108),
                          (16, 80), (36, 64)])
    return [stroke_path("M58,76Q60,40 84,14", "#5E8A2A", 6),
            path("M84,14Q104,4 114,18Q100,30 84,14Z", fill="#4CAF50"),
            stroke_path("M86,15Q98,13 110,18", "#A5D6A7", 2, 0.8),
            path(body, fill=g),
            path("M50,78Q58,84 66,78", fill="none", stroke="#8A0A22", sw=3, opacity=0.6),
            ellipse(36, 96, 8, 13, fill=WHITE, opacity=0.55, extra='transform="rotate(25 36 96)"'),
            circle(46, 80, 3, fill=WHITE, opacity=0.6)]


def mint_leaf(s):
    def leaf(cx, cy, length, width, angle, g, seed):
        pts = []
        steps = 22
        for i in range(steps + 1):
            t = i / steps
            x = -length / 2 + length * t
            w = width / 2 * math.sin(math.pi * t) ** 0.8
            pts.append((x, -w * (1 + (0.06 if i % 2 else 0))))
        for i in range(steps - 1, 0, -1):
            t = i / steps
            x = -length / 2 + length * t
            w = width / 2 * math.sin(math.pi * t) ** 0.8
            pts.append((x, w * (1 + (0.06 if i % 2 else 0))))
        d = rounded_polygon(pts, 3)
        veins = [f"M{n(-length / 2 + 4)},0L{n(length / 2 - 8)},0"]
        for i in range(1, 5):
            x = -length / 2 + length * i / 5.2
            veins.append(f"M{n(x)},0Q{n(x + 10)},{n(-width * 0.18)} {n(x + 18)},{n(-width * 0.3)}")
            veins.append(f"M{n(x)},0Q{n(x + 10)},{n(width * 0.18)} {n(x + 18)},{n(width * 0.3)}")
        return group([path(d, fill=g),
                      stroke_path(veins[0], "#C5F2D3", 3.5, 0.8),
                      stroke_path("".join(veins[1:]), "#C5F2D3", 2, 0.55)],
                     transform=f"translate({n(cx)} {n(cy)}) rotate({angle})")
    g1 = s.linear([(0, "#7DDC97"), (1, "#2E9E5B")])
    g2 = s.linear([(0, "#5CC27B"), (1, "#237F48")])
    return [stroke_path("M30,96Q44,80 62,64", "#3B8E55", 5),
            leaf(86, 56, 96, 50, -28, g2, 1),
            leaf(50, 52, 84, 46, -140, g1, 2)]


def blueberry(s):
    g = s.radial([(0, "#7C8EE0"), (0.65, "#4656B3"), (1, "#2C357F")], 0.4, 0.38, 0.7)
    return [circle(45, 47, 40, fill=g),
            ellipse(38, 40, 26, 22, fill=WHITE, opacity=0.15),
            polygon(star_points(60, 30, 12, 5, 5, -70), fill="#232B6E"),
            circle(60, 30, 3.5, fill="#5A66B8"),
            ellipse(28, 42, 5, 9, fill=WHITE, opacity=0.55, extra='transform="rotate(30 28 42)"')]


def _drupes(s, w, h, base, light, dark, seed, tilt=0):
    cx, cy, rx, ry = w / 2, h / 2 + 6, w / 2 - 12, h / 2 - 14
    g = s.radial([(0, light), (1, base)], 0.38, 0.34, 0.7)
    out = [ellipse(cx, cy, rx + 4, ry + 4, fill=dark)]
    rnd = Rand(seed)
    step = 16
    rows = []
    y = cy - ry
    row = 0
    while y <= cy + ry + 0.1:
        span = rx * math.sqrt(max(0.0, 1 - ((y - cy) / (ry + 2)) ** 2))
        x = cx - span + (step / 2 if row % 2 else 0)
        while x <= cx + span + 0.1:
            rows.append((x + rnd.uniform(-1.5, 1.5), y + rnd.uniform(-1.5, 1.5)))
            x += step
        y += step * 0.86
        row += 1
    for x, y in rows:
        out.append(circle(x, y, 10.5, fill=g))
        out.append(circle(x - 3, y - 3.5, 2.4, fill=WHITE, opacity=0.6))
    return [group(out, transform=f"rotate({tilt} {n(cx)} {n(cy)})")]


def raspberry(s):
    return _drupes(s, 100, 110, "#D8285A", "#FF7F9E", "#A3163F", 9) + [
        path("M44,18Q50,6 56,18Q50,14 44,18Z", fill="#6FA83A")]


def raspberry_b(s):
    return _drupes(s, 100, 110, "#E0356A", "#FF8FAE", "#AD1B47", 10, tilt=14)


def blackberry(s):
    return _drupes(s, 100, 110, "#4A2266", "#8A5CB0", "#2A1238", 15) + [
        path("M42,18Q50,4 58,18Q50,13 42,18Z", fill="#5E8A2A")]


def blackberry_b(s):
    return _drupes(s, 100, 110, "#52286F", "#9467BA", "#2E1540", 16, tilt=-12)


def coffee_bean(s):
    g = s.radial([(0, "#9C6A48"), (0.7, "#6B3E26"), (1, "#4A2716")], 0.4, 0.35, 0.7)
    return [group([ellipse(0, 0, 34, 46, fill=g),
                   stroke_path("M-2,-40C14,-18 -14,14 2,40", "#2E1A10", 7),
                   ellipse(-16, -14, 6, 14, fill=WHITE, opacity=0.35, extra='transform="rotate(15 -16 -14)"')],
                  transform="translate(45 55) rotate(18)")]


def marshmallow(s):
    g = s.linear([(0, "#FFE6EE"), (1, "#F5BFD2")])
    return [path("M16,34L16,80Q16,92 55,92Q94,92 94,80L94,34Z", fill=g),
            ellipse(55, 34, 39, 14, fill="#FFF4F8"),
            ellipse(55, 34, 26, 7, fill=WHITE, opacity=0.6),
            path("M24,44L24,78Q24,84 32,86L32,48Z", fill=WHITE, opacity=0.5)]


# name, width, height, drawing, what it is
ADDINS = [
    ("ice_cube_0", 130, 130, ice_cube_0, "ice cube, square"),
    ("ice_cube_1", 140, 110, ice_cube_1, "ice cube, flat"),
    ("ice_cube_2", 120, 120, ice_cube_2, "crushed ice chunk"),
    ("lemon_slice", 140, 140, lemon_slice, "lemon wheel"),
    ("lime_slice", 130, 130, lime_slice, "lime wheel (the GreenLemon template; also the Mango button)"),
    ("orange_slice", 150, 150, orange_slice, "orange wheel (Orange)"),
    ("orange_wedge", 150, 100, orange_wedge, "half orange wheel (Orange2)"),
    ("grapefruit_slice", 150, 150, grapefruit_slice, "pink grapefruit wheel (grapefruit)"),
    ("kiwi_slice", 130, 130, kiwi_slice, "kiwi slice"),
    ("cucumber_slice", 130, 130, cucumber_slice, "cucumber slice"),
    ("apple_slice", 130, 130, apple_slice, "apple slice (Apple)"),
    ("strawberry", 120, 135, strawberry, "strawberry (Strawberry)"),
    ("cherry", 120, 140, cherry, "cherry with stem and leaf (Cherry)"),
    ("blueberry", 90, 90, blueberry, "blueberry (blueBerry)"),
    ("raspberry", 100, 110, raspberry, "raspberry (rasberry1)"),
    ("raspberry_b", 100, 110, raspberry_b, "raspberry, tilted (rasberry2)"),
    ("blackberry", 100, 110, blackberry, "blackberry (BlackBerry)"),
    ("blackberry_b", 100, 110, blackberry_b, "blackberry, tilted (BlackBerry2)"),
    ("pineapple_chunk", 130, 120, pineapple_chunk, "pineapple chunk (PineApple)"),
    ("pineapple_ring", 150, 150, pineapple_ring, "pineapple ring (PineApple2)"),
    ("watermelon_piece", 150, 130, watermelon_piece, "watermelon wedge (WaterMelon)"),
    ("mint_leaf", 140, 110, mint_leaf, "mint sprig, two leaves (suits Donno)"),
    ("coffee_bean", 90, 110, coffee_bean, "coffee bean"),
    ("marshmallow", 110, 100, marshmallow, "pink marshmallow"),
]
