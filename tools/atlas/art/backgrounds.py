"""Full-screen backgrounds (1080 x 1920), their chooser thumbnails, the sun light and the menu
background. Each scene keeps its middle calm: the glass stands there, on a surface from about
y = 1400 down."""

import math

from svg import (CREAM, INK, WHITE, Rand, Svg, circle, ellipse, group, mix, n, path, polygon, rect,
                 rounded_polygon, smooth_closed, star_points, stroke_path)

W, H = 1080, 1920
TABLE_Y = 1400


def _bokeh(rnd, count, x0, x1, y0, y1, r0, r1, colour=WHITE, op=(0.06, 0.14)):
    return [circle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(r0, r1), fill=colour,
                   opacity=round(rnd.uniform(*op), 2)) for _ in range(count)]


def _cloud(cx, cy, s, op=0.85):
    return path(f"M{n(cx - 120 * s)},{n(cy + 30 * s)}"
                f"Q{n(cx - 150 * s)},{n(cy - 20 * s)} {n(cx - 90 * s)},{n(cy - 20 * s)}"
                f"Q{n(cx - 70 * s)},{n(cy - 80 * s)} {n(cx)},{n(cy - 60 * s)}"
                f"Q{n(cx + 60 * s)},{n(cy - 110 * s)} {n(cx + 100 * s)},{n(cy - 30 * s)}"
                f"Q{n(cx + 160 * s)},{n(cy - 20 * s)} {n(cx + 130 * s)},{n(cy + 30 * s)}Z", fill=WHITE, opacity=op)


def _frond(p0, p1, p2, width, colour, light):
    """A palm frond along the quadratic curve p0-p1-p2: a midrib with drooping leaflets both sides."""
    def at(t):
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        ln = math.hypot(dx, dy) or 1
        return x, y, dx / ln, dy / ln

    leaves = []
    count = 14
    for i in range(1, count + 1):
        t = 0.12 + 0.86 * i / count
        x, y, tx, ty = at(t)
        length = width * (1.25 - 0.75 * t)
        for side in (1, -1):
            nx, ny = -ty * side, tx * side
            # Leaflets point outward, back along the rib a little and droop with gravity.
            ex = x + (nx * 0.8 + tx * 0.45) * length
            ey = y + (ny * 0.8 + ty * 0.45) * length + length * 0.35
            mx, my = (x + ex) / 2, (y + ey) / 2
            w = length * 0.16
            leaves.append(f"M{n(x)},{n(y)}Q{n(mx + tx * w)},{n(my + ty * w - w)} {n(ex)},{n(ey)}"
                          f"Q{n(mx - tx * w)},{n(my - ty * w + w)} {n(x)},{n(y)}Z")
    rib = f"M{n(p0[0])},{n(p0[1])}Q{n(p1[0])},{n(p1[1])} {n(p2[0])},{n(p2[1])}"
    return [path("".join(leaves), fill=colour), stroke_path(rib, light, 7)]


def _table(s, y, top, front, edge_light=0.35, depth=70):
    """A table or counter: its top surface from y down, and a front edge band."""
    g = s.linear([(0, top), (1, mix(top, front, 0.5))])
    return [rect(0, y, W, H - y, fill=g),
            rect(0, y, W, 6, fill=WHITE, opacity=edge_light),
            rect(0, H - depth, W, depth, fill=front)]


# ---------------------------------------------------------------- the scenes

def sunset(s):
    """Terrace at sunset: rose sky over an orange horizon, the sun setting into a calm sea."""
    rnd = Rand(1)
    sky = s.linear([(0, "#FF6F91"), (0.62, "#FF9F5A"), (1, "#FFC07A")], 0, 0, 0, 1150, user=True)
    sea = s.linear([(0, "#F27C86"), (1, "#C9557F")], 0, 1150, 0, TABLE_Y, user=True)
    sun = s.radial([(0, "#FFF1C9"), (0.55, "#FFD98A"), (1, "#FFB067")])
    glow = s.radial([(0, "#FFE7A8", 0.55), (1, "#FFE7A8", 0)])
    out = [rect(0, 0, W, 1160, fill=sky)]
    out += _bokeh(rnd, 10, 0, W, 80, 900, 20, 70)
    out += [circle(540, 1150, 520, fill=glow), circle(540, 1150, 200, fill=sun),
            path("M0,1090Q160,1030 330,1080Q420,1105 470,1150L0,1150Z", fill="#D8577E", opacity=0.85),
            path("M1080,1060Q900,1010 760,1070Q680,1110 640,1150L1080,1150Z", fill="#C94F7C", opacity=0.9),
            rect(0, 1150, W, TABLE_Y - 1150, fill=sea)]
    for i, (y, w) in enumerate(((1172, 300), (1205, 240), (1240, 330), (1280, 200), (1322, 260), (1360, 150))):
        out.append(rect(540 - w / 2 + (i % 2) * 20, y, w, 9, rx=4.5, fill="#FFE3A3", opacity=0.55))
    out += [_cloud(240, 420, 0.9, 0.35), _cloud(860, 300, 0.7, 0.3)]
    out += _table(s, TABLE_Y, "#B4517A", "#7C3A66")
    # Terrace rail posts in front of the sea.
    for x in range(40, W, 120):
        out.append(rect(x, 1290, 16, 110, rx=8, fill="#8A3F6C", opacity=0.8))
    out.append(rect(0, 1282, W, 18, rx=9, fill="#9A4674"))
    return out


def beach(s):
    """Sunny beach: blue sky, sea, warm sand; palm leaves at the top right."""
    rnd = Rand(2)
    sky = s.linear([(0, "#5EC4F2"), (0.7, "#7FD3F7"), (1, "#CDEFFD")], 0, 0, 0, 1060, user=True)
    sea = s.linear([(0, "#38B6E0"), (1, "#1E98C8")], 0, 1040, 0, 1260, user=True)
    sand = s.linear([(0, "#FFE3A3"), (1, "#F5C77E")], 0, 1230, 0, H, user=True)
    sun = s.radial([(0, "#FFFBE0"), (0.6, "#FFF0A8"), (1, "#FFE07A")])
    glow = s.radial([(0, "#FFF6C8", 0.7), (1, "#FFF6C8", 0)])
    out = [rect(0, 0, W, 1060, fill=sky), circle(880, 260, 330, fill=glow), circle(880, 260, 120, fill=sun),
           _cloud(260, 360, 1.0), _cloud(640, 560, 0.7, 0.75), _cloud(120, 760, 0.55, 0.7),
           rect(0, 1040, W, 230, fill=sea)]
    for y, x, w in ((1080, 160, 180), (1110, 620, 260), (1150, 300, 200), (1190, 800, 160), (1220, 80, 140)):
        out.append(rect(x, y, w, 8, rx=4, fill=WHITE, opacity=0.5))
    out += [path("M0,1250Q270,1210 540,1250Q810,1290 1080,1240L1080,1300L0,1300Z", fill=WHITE, opacity=0.75),
            path("M0,1262Q270,1226 540,1262Q810,1300 1080,1256L1080,1920L0,1920Z", fill=sand)]
    out += [ellipse(rnd.uniform(0, W), rnd.uniform(1420, 1880), rnd.uniform(4, 9), rnd.uniform(2, 4),
                    fill="#E9B567", opacity=0.6) for _ in range(26)]
    # Palm fronds hanging from the top left corner.
    for p1, p2, width, col, light in (((200, -10), (520, 180), 150, "#2B8F59", "#5BC27A"),
                                      ((160, 120), (330, 430), 140, "#2E9E62", "#6FD08C"),
                                      ((260, -80), (640, -10), 120, "#39B26E", "#7DDC97"),
                                      ((40, 160), (60, 470), 120, "#248452", "#5BC27A")):
        out += _frond((-40, -40), p1, p2, width, col, light)
    # A starfish and a shell in the sand, away from the middle.
    out += [path(rounded_polygon(star_points(150, 1760, 62, 26, 5, -80), 10), fill="#FF8A5B"),
            circle(150, 1760, 10, fill="#FFB08A"),
            path("M900,1800Q930,1730 960,1800Z", fill="#FFF1DC"),
            stroke_path("M915,1795L930,1748M945,1795L930,1748", "#F3C9A3", 4)]
    return out


def night_bar(s):
    """A night bar: deep indigo wall, shelves of bottles, warm lamps, a neon glass, the counter."""
    rnd = Rand(3)
    wall = s.linear([(0, "#2B2D5B"), (1, "#5B3D8C")], 0, 0, 0, TABLE_Y, user=True)
    lamp = s.radial([(0, "#FFD48A", 0.6), (1, "#FFD48A", 0)])
    out = [rect(0, 0, W, TABLE_Y, fill=wall)]
    for y in (560, 900):  # shelves
        out.append(rect(0, y, W, 22, fill="#22224A"))
        out.append(rect(0, y, W, 5, fill="#8C6BC4", opacity=0.5))
    colours = ["#7A5BB0", "#4E7FC4", "#C45B8C", "#F2B233", "#5BC4A6", "#9A6AD0"]
    for shelf_y in (560, 900):
        x = 30
        while x < W - 60:
            if 340 < x < 740 and shelf_y == 900:  # keep the middle clear behind the glass
                x += 60
                continue
            w = rnd.uniform(44, 70)
            h = rnd.uniform(140, 230)
            col = colours[int(rnd.uniform(0, len(colours)))]
            neck = w * 0.3
            body_top = shelf_y - h * 0.62
            d = (f"M{n(x)},{n(shelf_y)}L{n(x)},{n(body_top + 20)}Q{n(x)},{n(body_top)} {n(x + w / 2 - neck / 2)},"
                 f"{n(body_top - 30)}L{n(x + w / 2 - neck / 2)},{n(shelf_y - h)}L{n(x + w / 2 + neck / 2)},"
                 f"{n(shelf_y - h)}L{n(x + w / 2 + neck / 2)},{n(body_top - 30)}Q{n(x + w)},{n(body_top)} "
                 f"{n(x + w)},{n(body_top + 20)}L{n(x + w)},{n(shelf_y)}Z")
            out.append(path(d, fill=col, opacity=0.75))
            out.append(rect(x + w * 0.18, body_top + 10, w * 0.14, h * 0.45, rx=w * 0.07, fill=WHITE, opacity=0.3))
            out.append(rect(x + w * 0.15, shelf_y - h * 0.36, w * 0.7, h * 0.16, rx=4, fill=CREAM, opacity=0.35))
            x += w + rnd.uniform(12, 30)
    # Neon cocktail glass, soft glow by wide faint strokes.
    neon = "M780,1040L960,1040L870,1140ZM870,1140L870,1220M825,1220L915,1220M935,1015L1000,960"
    for wdt, op in ((36, 0.08), (20, 0.18), (7, 1.0)):
        out.append(stroke_path(neon, "#FF6F91" if wdt > 7 else "#FFD1DC", wdt, op))
    out.append(circle(1000, 960, 13, fill="#FFD1DC"))
    for x in (180, 540, 900):  # pendant lamps
        out += [rect(x - 2, 0, 4, 150, fill="#15163A"), circle(x, 200, 170, fill=lamp),
                path(f"M{x - 60},{200}Q{x},{110} {x + 60},{200}Z", fill="#F2B233"),
                ellipse(x, 200, 60, 10, fill="#FFE7A8")]
    out += _bokeh(rnd, 14, 0, W, 0, 1300, 10, 40, "#FFD48A", (0.08, 0.2))
    out += _table(s, TABLE_Y, "#4A2E6E", "#24173A", 0.3)
    out.append(rect(0, TABLE_Y + 6, W, 30, fill=WHITE, opacity=0.06))
    return out


def kitchen(s):
    """A sunny kitchen: mint wall, tiled backsplash, window, shelf with jars, wooden counter."""
    wall = s.linear([(0, "#BDEBD4"), (1, "#F6F8E8")], 0, 0, 0, TABLE_Y, user=True)
    sky = s.linear([(0, "#8FD8F7"), (1, "#D8F3FC")])
    out = [rect(0, 0, W, TABLE_Y, fill=wall),
           rect(250, 150, 580, 520, rx=30, fill=CREAM),
           rect(280, 180, 520, 460, rx=16, fill=sky),
           _cloud(420, 330, 0.6, 0.9), _cloud(680, 480, 0.45, 0.8),
           rect(530, 180, 20, 460, fill=CREAM), rect(280, 400, 520, 20, fill=CREAM),
           rect(230, 660, 620, 34, rx=17, fill="#EAD9C0"),
           path("M250,140Q330,420 250,700L210,700Q270,420 210,140Z", fill="#FF9F8A", opacity=0.9),
           path("M830,140Q750,420 830,700L870,700Q810,420 870,140Z", fill="#FF9F8A", opacity=0.9)]
    # Backsplash tiles.
    for row, y in enumerate(range(1000, TABLE_Y, 80)):
        for x in range(-40 * (row % 2), W, 160):
            out.append(rect(x + 4, y + 4, 152, 72, rx=10, fill=WHITE, opacity=0.35))
    # Shelf with jars at the left, a plant at the right.
    out.append(rect(30, 860, 300, 18, rx=9, fill="#D4A576"))
    for x, w, h, col in ((50, 70, 110, "#FFB347"), (140, 60, 140, "#FF6F91"), (220, 80, 90, "#7FD3F7")):
        out += [rect(x, 860 - h, w, h, rx=14, fill=col, opacity=0.8),
                rect(x - 4, 860 - h - 16, w + 8, 20, rx=8, fill="#E8D3B8"),
                rect(x + 10, 860 - h + 14, 10, h - 30, rx=5, fill=WHITE, opacity=0.4)]
    out += [path("M860,880L980,880L960,990L880,990Z", fill="#E98A5E"),
            path("M920,880Q860,760 880,700Q930,780 920,880Z", fill="#4CAF6A"),
            path("M920,880Q990,770 1020,720Q1010,820 920,880Z", fill="#3E9E5C"),
            path("M920,880Q920,740 950,660Q960,780 920,880Z", fill="#5BC27A")]
    out += _table(s, TABLE_Y, "#E9C49A", "#C48F5E")
    for y in (1480, 1600, 1740):  # wood grain
        out.append(path(f"M0,{y}Q270,{y - 14} 540,{y}Q810,{y + 14} 1080,{y}", fill="none", stroke="#D4A576",
                        sw=6, opacity=0.6))
    return out


def pool(s):
    """A pool side: rippling turquoise water with light lines, a float ring, the tiled deck."""
    water = s.linear([(0, "#5FD8EE"), (1, "#1FA5C9")], 0, 0, 0, TABLE_Y, user=True)
    out = [rect(0, 0, W, TABLE_Y, fill=water)]
    rnd = Rand(5)
    for k in range(16):  # caustic light lines
        y = 80 + k * 80 + rnd.uniform(-20, 20)
        d = f"M-20,{n(y)}"
        x = -20
        while x < W + 40:
            d += f"Q{n(x + 45)},{n(y + rnd.uniform(-30, 30))} {n(x + 90)},{n(y)}"
            x += 90
        out.append(stroke_path(d, WHITE, rnd.uniform(5, 9), round(rnd.uniform(0.18, 0.32), 2)))
    ring = (f"M780,380m-130,0a130,78 0 1,0 260,0a130,78 0 1,0 -260,0Z"
            f"M780,380m-64,0a64,36 0 1,1 128,0a64,36 0 1,1 -128,0Z")
    out += [ellipse(790, 410, 150, 80, fill="#137F9E", opacity=0.35),
            path(ring, fill="#FF6F91", extra='fill-rule="evenodd"')]
    for a0 in (0, 90, 180, 270):  # white bands on the ring
        a, b = math.radians(a0 + 20), math.radians(a0 + 55)
        out.append(path(f"M{n(780 + 64 * math.cos(a))},{n(380 + 36 * math.sin(a))}"
                        f"L{n(780 + 130 * math.cos(a))},{n(380 + 78 * math.sin(a))}"
                        f"A130,78 0 0,1 {n(780 + 130 * math.cos(b))},{n(380 + 78 * math.sin(b))}"
                        f"L{n(780 + 64 * math.cos(b))},{n(380 + 36 * math.sin(b))}"
                        f"A64,36 0 0,0 {n(780 + 64 * math.cos(a))},{n(380 + 36 * math.sin(a))}Z", fill=WHITE))
    out.append(path("M690,330Q740,300 800,304", fill="none", stroke=WHITE, sw=8, opacity=0.6))
    out += [ellipse(220, 900, 60, 16, fill=WHITE, opacity=0.25), ellipse(900, 1100, 80, 20, fill=WHITE, opacity=0.2)]
    # Coping and deck tiles.
    out += [rect(0, TABLE_Y - 60, W, 60, fill="#F4F1EA"), rect(0, TABLE_Y - 60, W, 8, fill=WHITE, opacity=0.8),
            rect(0, TABLE_Y - 8, W, 8, fill="#D6D0C2")]
    deck = s.linear([(0, "#F7F3EA"), (1, "#E6DECF")])
    out.append(rect(0, TABLE_Y, W, H - TABLE_Y, fill=deck))
    for y in range(TABLE_Y + 120, H, 130):
        out.append(rect(0, y, W, 5, fill="#D9D1C0"))
    for x in range(0, W, 180):
        out.append(rect(x, TABLE_Y, 5, H - TABLE_Y, fill="#D9D1C0"))
    out.append(rect(0, TABLE_Y, W, 6, fill=WHITE, opacity=0.6))
    return out


def garden(s):
    """A garden picnic: soft blue sky, green hills, blossoms, a checked blanket."""
    rnd = Rand(6)
    sky = s.linear([(0, "#8FDAF7"), (1, "#E4F7FD")], 0, 0, 0, 1000, user=True)
    out = [rect(0, 0, W, 1100, fill=sky), circle(900, 220, 200, fill=s.radial([(0, "#FFF6C8", 0.7),
                                                                                (1, "#FFF6C8", 0)])),
           circle(900, 220, 90, fill="#FFF0A8"),
           _cloud(240, 300, 0.9), _cloud(620, 520, 0.6, 0.75),
           path("M0,980Q260,820 560,940Q800,1030 1080,900L1080,1450L0,1450Z", fill="#A8DB8E"),
           path("M0,1100Q320,990 620,1090Q860,1160 1080,1060L1080,1450L0,1450Z", fill="#8ED081")]
    # A blossom tree at the left.
    out += [path("M150,1150Q170,900 130,760L170,760Q210,900 200,1150Z", fill="#9A6A4A")]
    for _ in range(24):
        x, y = rnd.uniform(20, 300), rnd.uniform(560, 820)
        out.append(circle(x, y, rnd.uniform(40, 70), fill=["#FFC1D1", "#FFB0C6", "#FFD6E0"][int(rnd.uniform(0, 3))]))
    out += [circle(rnd.uniform(0, W), rnd.uniform(1000, 1380), rnd.uniform(6, 10), fill=c)
            for c in ["#FFFFFF", "#FFE07A", "#FF9FB8"] * 6]
    # Checked blanket as the surface.
    base = "#FF8E8E"
    out.append(rect(0, TABLE_Y, W, H - TABLE_Y, fill=CREAM))
    for x in range(0, W, 120):
        out.append(rect(x, TABLE_Y, 60, H - TABLE_Y, fill=base, opacity=0.55))
    for y in range(TABLE_Y, H, 120):
        out.append(rect(0, y, W, 60, fill=base, opacity=0.55))
    out.append(rect(0, TABLE_Y, W, 8, fill=WHITE, opacity=0.5))
    return out


# name, drawing, description, sun light
BACKGROUNDS = [
    ("bg_0", sunset, "sunset terrace: rose sky, sun on the sea", False),
    ("bg_1", beach, "sunny beach: sky, sea, sand, palm fronds (the default background)", True),
    ("bg_2", night_bar, "night bar: indigo wall, bottles, lamps, neon glass", False),
    ("bg_3", kitchen, "mint kitchen: window, tiles, jars, wooden counter", True),
    ("bg_4", pool, "pool side: rippling water, float ring, deck", True),
    ("bg_5", garden, "garden picnic: hills, blossoms, checked blanket", True),
]


def background_svg(name, fn, desc):
    s = Svg(W, H, desc)
    s.add(*fn(s))
    return s.text()


def thumb_svg(name, fn, desc):
    tw, th = 180, 320
    s = Svg(tw, th, f"chooser thumbnail of {name}")
    clip = s.clip(rect(6, 6, tw - 12, th - 12, rx=20))
    scene = group(fn(s), transform=f"translate(6 6) scale({(tw - 12) / W:.5f} {(th - 12) / H:.5f})")
    s.add(rect(0, 0, tw, th, rx=26, fill=CREAM), group([scene], clip=clip))
    return s.text()


def sun_light_svg():
    s = Svg(W, H, "soft sun light from the top right, laid over some backgrounds")
    glow = s.radial([(0, "#FFF6D0", 0.75), (0.35, "#FFF1C0", 0.3), (1, "#FFF1C0", 0)], user=True,
                    cx=960, cy=160, r=1250)
    ray = s.linear([(0, "#FFF8DC", 0.28), (1, "#FFF8DC", 0)], 960, 160, 200, 1500, user=True)
    out = [rect(0, 0, W, H, fill=glow)]
    for a0, a1 in ((112, 120), (128, 133), (140, 150), (160, 165), (174, 180)):
        r = 2300
        p0 = (960 + r * math.cos(math.radians(a0)), 160 + r * math.sin(math.radians(a0)))
        p1 = (960 + r * math.cos(math.radians(a1)), 160 + r * math.sin(math.radians(a1)))
        out.append(polygon([(960, 160), p0, p1], fill=ray))
    s.add(*out)
    return s.text()


def menu_bg_svg():
    """The main menu: inside a glass of orange soda, bubbles rising to a foamy top."""
    s = Svg(W, H, "main menu background: inside a glass of orange soda")
    rnd = Rand(9)
    soda = s.linear([(0, "#FF9F5A"), (0.55, "#FF7F73"), (1, "#FF6F91")])
    out = [rect(0, 0, W, H, fill=soda)]
    # Light falling through the drink.
    ray = s.linear([(0, WHITE, 0.18), (1, WHITE, 0)])
    for x0, w in ((120, 140), (420, 90), (700, 170)):
        out.append(polygon([(x0, 0), (x0 + w, 0), (x0 + w * 2.2, H), (x0 + w * 0.6, H)], fill=ray))
    # Big soft bubbles and streams of small ones.
    for _ in range(18):
        x, y, r = rnd.uniform(0, W), rnd.uniform(500, H), rnd.uniform(24, 90)
        out += [circle(x, y, r, fill=WHITE, opacity=0.12),
                circle(x, y, r, fill="none", stroke=WHITE, sw=max(3, r / 14), opacity=0.35),
                ellipse(x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.16, fill=WHITE, opacity=0.55,
                        extra=f'transform="rotate(-35 {n(x - r * 0.35)} {n(y - r * 0.4)})"')]
    for sx in (150, 540, 930):
        for k in range(14):
            y = 1880 - k * 110 - rnd.uniform(0, 40)
            r = 6 + k * 0.6
            out.append(circle(sx + 18 * math.sin(k * 0.9), y, r, fill="none", stroke=WHITE, sw=3, opacity=0.5))
    # Foam at the top edge of the screen.
    foam = "M0,0L1080,0L1080,150"
    x = 1080
    while x > 0:
        r = rnd.uniform(40, 70)
        foam += f"A{n(r)},{n(r)} 0 0 1 {n(x - 1.6 * r)},{n(150 + rnd.uniform(-14, 14))}"
        x -= 1.6 * r
    foam += "L0,0Z"
    out += [path(foam, fill="#FFF6E0"), rect(0, 0, W, 60, fill=WHITE, opacity=0.5)]
    for _ in range(10):
        x, y, r = rnd.uniform(20, W - 20), rnd.uniform(40, 130), rnd.uniform(8, 16)
        out.append(circle(x, y, r, fill="none", stroke="#F2D9B0", sw=3))
    s.add(*out)
    return s.text()


def files():
    out = []
    for name, fn, desc, sun in BACKGROUNDS:
        note = " (show sun_light)" if sun else ""
        out.append((f"drink/bg/{name}.svg", background_svg(name, fn, desc), f"background, {desc}{note}", None))
        out.append((f"drink/bg/{name.replace('bg_', 'bg_thumb_')}.svg", thumb_svg(name, fn, desc),
                    f"thumbnail of {name} for its chooser button", None))
    out.append(("drink/bg/sun_light.svg", sun_light_svg(), "soft sun light overlay from the top right", None))
    out.append(("menu/menu_bg.svg", menu_bg_svg(), "main menu background: inside a glass of orange soda", None))
    return out
