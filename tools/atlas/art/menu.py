"""Main menu art: the title lettering and the Play and Quit buttons."""

import lettering
import addins
from svg import (ACCENT, ACCENT_DEEP, CREAM, INK, WHITE, Rand, Svg, circle, ellipse, group, n, path, rect)


BOLD = 9  # Comfortaa Bold, made a little heavier by a stroke of its own colour


def title_svg():
    W, H = 960, 470
    s = Svg(W, H, "title: Fizzworks lettered as a fizzy orange drink with a foam head")
    size = 180
    subpaths, (x0, y0, x1, y1) = lettering.outline("Fizzworks", size)
    baseline = 404
    dx = W / 2 - (x0 + x1) / 2
    # The dot of the i becomes a lemon slice: it is the small contour above the x-height.
    dots = [d for d in subpaths if lettering.bbox(d)[3] < -size * 0.55 and
            (lettering.bbox(d)[2] - lettering.bbox(d)[0]) < size * 0.2]
    dot = dots[0] if dots else None
    letters = " ".join(lettering.translate(d, dx, baseline) for d in subpaths if d is not dot)
    xh = size * 0.55  # x-height of Comfortaa, near enough
    foam_y = baseline - xh + 26

    rnd = Rand(4)
    soda = s.linear([(0, "#FFC247"), (0.5, "#FF8A1F"), (1, "#FF5A14")], 0, foam_y, 0, baseline, user=True)
    # A mask rather than a clip: it takes the thickening stroke too.
    lid, mid = s.uid("t"), s.uid("m")
    use = lambda colour, width, extra="": (f'<use href="#{lid}" fill="{colour}" stroke="{colour}" '
                                           f'stroke-width="{width}" stroke-linejoin="round" {extra}/>')
    s.defs.append(f'<path id="{lid}" d="{letters}"/>')
    s.defs.append(f'<mask id="{mid}">{use("#fff", BOLD)}</mask>')
    wave = f"M0,{n(foam_y)}"
    x = 0
    while x < W:
        wave += f"Q{n(x + 22)},{n(foam_y + 16)} {n(x + 44)},{n(foam_y)}"
        x += 44
    wave += f"L{W},0L0,0Z"
    inside = [rect(0, 0, W, H, fill=soda), path(wave, fill="#FFF6E0")]
    for _ in range(26):  # bubbles in the drink
        bx, by = rnd.uniform(40, W - 40), rnd.uniform(foam_y + 18, baseline - 8)
        inside.append(circle(bx, by, rnd.uniform(3, 7), fill=WHITE, opacity=0.55))
    for _ in range(14):  # bubbles in the foam
        bx, by = rnd.uniform(40, W - 40), rnd.uniform(baseline - size * 0.8, foam_y - 4)
        inside.append(circle(bx, by, rnd.uniform(4, 8), fill="none", stroke="#EBD3A8", sw=2.5))
    s.add(use(INK, BOLD + 30, 'opacity="0.25" transform="translate(0 16)"'),
          use(CREAM, BOLD + 30),
          use("#C2470F", BOLD + 9),
          group(inside, extra=f'mask="url(#{mid})"'))
    if dot:
        bx0, by0, bx1, by1 = lettering.bbox(dot)
        cx, cy = (bx0 + bx1) / 2 + dx, (by0 + by1) / 2 + baseline - 12
        s.add(circle(cx, cy + 6, 40, fill=INK, opacity=0.25), circle(cx, cy, 40, fill=CREAM),
              group(addins.lemon_slice(s), transform=f"translate({n(cx)} {n(cy)}) rotate(-15) scale(0.5) "
                                                     "translate(-70 -70)"))
    # Bubbles rising out of the drink.
    for bx, by, r in ((170, 160, 18), (210, 100, 11), (760, 150, 20), (810, 90, 12), (850, 44, 8),
                      (500, 120, 13), (460, 64, 9), (340, 76, 10), (650, 56, 10), (560, 30, 6)):
        s.add(circle(bx, by, r, fill=WHITE, opacity=0.25),
              circle(bx, by, r, fill="none", stroke=WHITE, sw=max(2.5, r / 4), opacity=0.9),
              circle(bx - r * 0.35, by - r * 0.35, r * 0.25, fill=WHITE))
    return s.text()


def _pill_button(label, body, rim, lip, lip_op, text_colour, note, icon=None):
    W, H = 600, 200
    s = Svg(W, H, f"main menu {label} button: {note}")
    d, (x0, y0, x1, y1) = lettering.placed(label, 96, W / 2 + (28 if icon else 0), 0)
    cap = -y0
    baseline = (H - 10) / 2 + cap * 0.5 + 2
    d = lettering.translate(d, 0, baseline)
    s.add(rect(8, 20, W - 16, H - 28, rx=(H - 28) / 2, fill=lip, opacity=lip_op),
          rect(8, 8, W - 16, H - 28, rx=(H - 28) / 2, fill=body),
          rect(11, 11, W - 22, H - 34, rx=(H - 34) / 2, fill="none", stroke=rim, sw=6) if rim else "",
          path(f"M{n(90)},{n(28)}L{n(W - 90)},{n(28)}", fill="none", stroke=WHITE, sw=8, opacity=0.35,
               extra='stroke-linecap="round"'),
          path(d, fill=text_colour, extra=f'stroke="{text_colour}" stroke-width="5" stroke-linejoin="round"'))
    if icon:
        ix = x0 - 44
        iy = baseline - cap / 2
        s.add(path(f"M{n(ix - 22)},{n(iy - 30)}L{n(ix + 28)},{n(iy)}L{n(ix - 22)},{n(iy + 30)}Z",
                   fill=text_colour, extra=f'stroke="{text_colour}" stroke-width="10" stroke-linejoin="round"'))
    return s.text()


def play_svg():
    return _pill_button("Play", ACCENT_DEEP, ACCENT, "#7A2000", 0.6, CREAM,
                        "cream lettering on deep orange (5 : 1), a play mark", icon="play")


def quit_svg():
    return _pill_button("Quit", "#FFF3E4", None, INK, 0.22, INK, "ink lettering on cream (13 : 1)")


def files():
    return [
        ("menu/title.svg", title_svg(), "the game's name lettered as a fizzy orange drink", None),
        ("menu/btn_play.svg", play_svg(), "main menu Play button (cream on deep orange, 5:1)", None),
        ("menu/btn_quit.svg", quit_svg(), "main menu Quit button (ink on cream)", None),
    ]
