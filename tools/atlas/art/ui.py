"""Shared user-interface art: round icon buttons (160 px), icon glyphs, 9-slice panels and buttons,
stars, text field, warning badge, slider."""

import math

from svg import (ACCENT, ACCENT_DEEP, CREAM, INK, INK_DEEP, WHITE, Svg, circle, ellipse, group, n, path,
                 polygon, rect, rounded_polygon, star_points, stroke_path)

SW = 12  # glyph stroke width in a 120 px glyph box


def _s(d, w=SW):
    return stroke_path(d, INK, w)


def _f(d):
    return path(d, fill=INK)


# ---------------------------------------------------------------- glyphs (120 x 120, ink)

def g_arrow_left(s=None):
    return [_s("M72,26L38,60L72,94")]


def g_arrow_right(s=None):
    return [_s("M48,26L82,60L48,94")]


def g_back(s=None):
    return [_s("M44,30L22,52L44,74"), _s("M26,52L70,52Q98,52 98,76Q98,98 72,98L56,98")]


def g_refill(s=None):
    a0, a1 = math.radians(-60), math.radians(235)
    r = 38
    x0, y0 = 60 + r * math.cos(a0), 62 + r * math.sin(a0)
    x1, y1 = 60 + r * math.cos(a1), 62 + r * math.sin(a1)
    return [_s(f"M{n(x0)},{n(y0)}A{r},{r} 0 1 1 {n(x1)},{n(y1)}"),
            path(f"M{n(x0 - 16)},{n(y0 - 18)}L{n(x0 + 14)},{n(y0 - 6)}L{n(x0 - 6)},{n(y0 + 20)}Z", fill=INK,
                 extra='stroke="#2E2A3A" stroke-width="4" stroke-linejoin="round"'),
            _f("M60,44Q74,62 74,70A14,14 0 0 1 46,70Q46,62 60,44Z")]


def g_eye(s=None):
    return [_s("M12,60Q60,8 108,60Q60,112 12,60Z", 10), circle(60, 60, 16, fill=INK)]


def _slashed(s, shapes, slash):
    """Shapes crossed out by a slash, with a clear gap cut around the slash."""
    mid = s.uid("m")
    s.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="120" height="120">'
                  f'<rect width="120" height="120" fill="#fff"/>{stroke_path(slash, "#000", 26)}</mask>')
    return [group(shapes, extra=f'mask="url(#{mid})"'), _s(slash, 11)]


def g_eye_off(s=None):
    return _slashed(s, g_eye(), "M24,100L96,20")


def g_table(s=None):
    return [_s("M14,66L106,66", 13), _s("M28,66L22,106M92,66L98,106M60,66L60,102", 10),
            _s("M48,18L72,18L68,54L52,54Z", 8), path("M50,34L70,34L68,54L52,54Z", fill=INK)]


def g_add(s=None):
    return [_s("M60,22L60,98M22,60L98,60", 14)]


def g_close(s=None):
    return [_s("M30,30L90,90M90,30L30,90", 14)]


def g_check(s=None):
    return [_s("M24,62L50,88L98,34", 14)]


def g_picture(s=None):
    return [_s("M18,26L102,26Q108,26 108,32L108,88Q108,94 102,94L18,94Q12,94 12,88L12,32Q12,26 18,26Z", 10),
            _f("M22,86L50,52L66,70L78,58L98,86Z"), circle(84, 44, 9, fill=INK)]


def g_gear(s=None):
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25 + 5.6)
        r = 50 if i % 2 == 0 else 38
        for da in (-5.6, 5.6):
            aa = a + math.radians(da) * (1 if i % 2 == 0 else 1.6)
            teeth.append((60 + r * math.cos(aa), 60 + r * math.sin(aa)))
    outline = rounded_polygon(teeth, 3)
    hole = "M60,44A16,16 0 1 0 60,76A16,16 0 1 0 60,44Z"
    return [path(outline + hole, fill=INK, extra='fill-rule="evenodd"')]


def _speaker():
    return _f("M16,46L36,46L62,22L62,98L36,74L16,74Q12,74 12,70L12,50Q12,46 16,46Z")


def g_sound_on(s=None):
    return [_speaker(), _s("M76,44Q86,60 76,76", 10), _s("M88,30Q106,60 88,90", 10)]


def g_sound_off(s=None):
    return [_speaker(), _s("M78,44L106,76M106,44L78,76", 10)]


def _note():
    return [ellipse(34, 88, 15, 12, fill=INK, extra='transform="rotate(-20 34 88)"'),
            ellipse(86, 78, 15, 12, fill=INK, extra='transform="rotate(-20 86 78)"'),
            _s("M46,86L46,28L98,16L98,76", 9), _s("M46,34L98,22", 14)]


def g_music_on(s=None):
    return _note()


def g_music_off(s=None):
    return _slashed(s, _note(), "M16,104L104,16")


def g_camera(s=None):
    body = "M14,40Q14,32 22,32L38,32L46,20L74,20L82,32L98,32Q106,32 106,40L106,90Q106,98 98,98L22,98Q14,98 14,90Z"
    return [path(body + "M60,46A19,19 0 1 0 60,84A19,19 0 1 0 60,46Z", fill=INK, extra='fill-rule="evenodd"'),
            circle(60, 65, 10, fill=INK), circle(92, 44, 5, fill=CREAM)]


def g_fruit(s=None):
    return [_s("M40,74Q46,40 70,18", 7), _s("M86,70Q82,40 70,18", 7),
            path("M70,18Q94,6 104,22Q88,32 70,18Z", fill=INK),
            circle(38, 84, 22, fill=INK), circle(86, 82, 20, fill=INK),
            circle(31, 77, 5, fill=CREAM), circle(80, 75, 4.5, fill=CREAM)]


def g_home(s=None):
    return [_s("M16,58L60,20L104,58", 12), _s("M30,50L30,100L90,100L90,50", 11), _f("M50,100L50,72L70,72L70,100Z")]


def g_hide(s=None):
    # Menus folding away: two chevrons down.
    return [_s("M28,34L60,62L92,34", 12), _s("M28,64L60,92L92,64", 12)]


GLYPHS = {
    "arrow_left": (g_arrow_left, "arrow left: carousel to the previous glass"),
    "arrow_right": (g_arrow_right, "arrow right: carousel to the next glass"),
    "back": (g_back, "back: from the drink to the carousel"),
    "refill": (g_refill, "refill the finished drink"),
    "hide_menu": (g_eye_off, "hide the in-drink menus"),
    "show_menu": (g_eye, "show the in-drink menus again"),
    "table": (g_table, "open the landscape table view"),
    "add": (g_add, "add: make a new drink in the creator"),
    "bg": (g_picture, "open the background chooser"),
    "settings": (g_gear, "settings"),
    "sound_on": (g_sound_on, "sound effects are on (tap: off)"),
    "sound_off": (g_sound_off, "sound effects are off (tap: on)"),
    "music_on": (g_music_on, "music is on (tap: off)"),
    "music_off": (g_music_off, "music is off (tap: on)"),
    "screenshot": (g_camera, "save a screenshot to the gallery"),
    "close": (g_close, "close a panel or prompt"),
    "fruit": (g_fruit, "open the add-in panel (ice and fruit)"),
    "check": (g_check, "confirm"),
    "home": (g_home, "back to the main menu"),
    "collapse": (g_hide, "fold a panel away"),
}


def glyph_svg(key):
    fn, desc = GLYPHS[key]
    s = Svg(120, 120, f"icon glyph, ink: {desc}")
    s.add(*fn(s))
    return s.text()


def round_base(s, size=160, fill=None):
    c = size / 2
    r = c - 8
    body = s.linear([(0, WHITE), (1, "#FFEBD6")]) if fill is None else fill
    return [circle(c, c + 6, r, fill=INK, opacity=0.2),
            circle(c, c - 2, r, fill=body),
            path(f"M{n(c - r * 0.62)},{n(c - r * 0.6)}A{n(r * 0.86)},{n(r * 0.86)} 0 0 1 {n(c + r * 0.62)},"
                 f"{n(c - r * 0.6)}", fill="none", stroke=WHITE, sw=6, opacity=0.8)]


def button_svg(key):
    fn, desc = GLYPHS[key]
    s = Svg(160, 160, f"round button: {desc}")
    s.add(*round_base(s), group(fn(s), transform="translate(36 34) scale(0.733)"))
    return s.text()


def round_blank_svg():
    s = Svg(160, 160, "round button without a glyph (put an icon_* or an add-in on it)")
    s.add(*round_base(s))
    return s.text()


# ---------------------------------------------------------------- 9-slice pieces

def panel_svg():
    s = Svg(256, 256, "panel background, 9-slice border 72")
    g = s.linear([(0, "#FFFCF6"), (1, CREAM)])
    s.add(rect(8, 18, 240, 230, rx=56, fill=INK, opacity=0.16),
          rect(8, 6, 240, 234, rx=56, fill=g),
          rect(8, 6, 240, 234, rx=56, fill="none", stroke="#F1DEC6", sw=3),
          path("M64,16L192,16", fill="none", stroke=WHITE, sw=6, extra='stroke-linecap="round"'))
    return s.text()


def toast_svg():
    s = Svg(200, 120, "dark notice background for cream text (warnings), 9-slice border 56")
    s.add(rect(4, 10, 192, 106, rx=52, fill=INK, opacity=0.25),
          rect(4, 4, 192, 106, rx=52, fill=INK, opacity=0.92))
    return s.text()


def _wide(s, body, rim=None, lip=INK, lip_op=0.22, gloss=0.45):
    out = [rect(6, 16, 308, 138, rx=56, fill=lip, opacity=lip_op),
           rect(6, 6, 308, 140, rx=56, fill=body)]
    if rim:
        out.append(rect(9, 9, 302, 134, rx=53, fill="none", stroke=rim, sw=6))
    out.append(path("M62,24L258,24", fill="none", stroke=WHITE, sw=7, opacity=gloss,
                    extra='stroke-linecap="round"'))
    return out


def btn_wide_svg():
    s = Svg(320, 160, "button background, cream, for an ink label; 9-slice border 70,60,70,60")
    s.add(*_wide(s, s.linear([(0, WHITE), (1, "#FFEBD6")])))
    return s.text()


def btn_wide_accent_svg():
    s = Svg(320, 160, "button background, deep orange, for a cream label (5:1); 9-slice border 70,60,70,60")
    s.add(*_wide(s, ACCENT_DEEP, rim=ACCENT, lip="#7A2000", lip_op=0.6, gloss=0.3))
    return s.text()


def btn_submit_svg():
    s = Svg(320, 160, "review submit button: deep ink with an accent-orange rim; the label turns accent "
                      "orange (4.6:1 here) when a star is chosen; 9-slice border 70,60,70,60")
    glow = s.linear([(0, ACCENT, 0.0), (1, ACCENT, 0.12)])
    s.add(*_wide(s, INK_DEEP, rim=ACCENT, lip="#7A2000", lip_op=0.5, gloss=0.18),
          rect(12, 80, 296, 60, rx=30, fill=glow))
    return s.text()


def textfield_svg():
    s = Svg(240, 120, "text field background (comment), 9-slice border 40")
    s.add(rect(4, 4, 232, 112, rx=28, fill=WHITE),
          path("M32,10L208,10", fill="none", stroke=INK, sw=6, opacity=0.08, extra='stroke-linecap="round"'),
          rect(4, 4, 232, 112, rx=28, fill="none", stroke=INK, sw=3, opacity=0.35))
    return s.text()


def star_empty_svg():
    s = Svg(144, 144, "star not chosen: an outline, hollow")
    pts = star_points(72, 76, 62, 27, 5)
    s.add(path(rounded_polygon(pts, 7), fill=CREAM, stroke="#8E8999", sw=7, extra='stroke-linejoin="round"'))
    return s.text()


def star_filled_svg():
    s = Svg(144, 144, "star chosen: filled gold, with a highlight")
    pts = star_points(72, 76, 62, 27, 5)
    g = s.linear([(0, "#FFD34D"), (1, "#FF9A1F")])
    s.add(path(rounded_polygon(star_points(72, 82, 62, 27, 5), 7), fill="#C25A00", opacity=0.35),
          path(rounded_polygon(pts, 7), fill=g, stroke="#E07A00", sw=5, extra='stroke-linejoin="round"'),
          path(rounded_polygon(star_points(66, 66, 22, 10, 5), 4), fill=WHITE, opacity=0.5))
    return s.text()


def badge_warning_svg():
    s = Svg(144, 144, "warning badge: amber triangle with an exclamation mark")
    tri = rounded_polygon([(72, 12), (136, 126), (8, 126)], 18)
    s.add(path(rounded_polygon([(72, 20), (136, 134), (8, 134)], 18), fill=INK, opacity=0.2),
          path(tri, fill="#FFB020"),
          path(tri, fill="none", stroke="#E08A00", sw=4),
          stroke_path("M72,52L72,86", INK, 14), circle(72, 108, 8, fill=INK))
    return s.text()


def slider_track_svg():
    s = Svg(480, 48, "hue slider track: the colour wheel from red back to red; 9-slice border 24,24,24,24")
    g = s.linear([(k / 6, c) for k, c in enumerate(
        ["#FF4B4B", "#FFD24B", "#6BE05B", "#4BD8E0", "#5B7BFF", "#D85BFF", "#FF4B4B"])], 0, 0, 1, 0)
    s.add(rect(4, 10, 472, 34, rx=17, fill=INK, opacity=0.18),
          rect(4, 6, 472, 34, rx=17, fill=g),
          path("M24,14L456,14", fill="none", stroke=WHITE, sw=4, opacity=0.4, extra='stroke-linecap="round"'))
    return s.text()


def slider_knob_svg():
    s = Svg(96, 96, "slider knob")
    s.add(circle(48, 53, 40, fill=INK, opacity=0.22), circle(48, 48, 40, fill=CREAM),
          circle(48, 48, 40, fill="none", stroke=INK, sw=4, opacity=0.3), circle(48, 48, 14, fill=ACCENT))
    return s.text()


def files():
    out = []
    for key, (fn, desc) in GLYPHS.items():
        out.append((f"ui/btn_{key}.svg", button_svg(key), f"round button: {desc}", None))
        out.append((f"ui/icon/icon_{key}.svg", glyph_svg(key), f"ink glyph: {desc}", None))
    out += [
        ("ui/btn_round.svg", round_blank_svg(), "round button without a glyph: put an icon or an add-in on it", None),
        ("ui/panel.svg", panel_svg(), "panel background (9-slice)", {"border": [72, 72, 72, 72]}),
        ("ui/toast.svg", toast_svg(), "dark notice background for cream text (9-slice)", {"border": [56, 56, 56, 56]}),
        ("ui/btn_wide.svg", btn_wide_svg(), "text button background, cream, ink label (9-slice)",
         {"border": [70, 60, 70, 60]}),
        ("ui/btn_wide_accent.svg", btn_wide_accent_svg(), "text button background, deep orange, cream label (9-slice)",
         {"border": [70, 60, 70, 60]}),
        ("ui/btn_submit.svg", btn_submit_svg(), "review submit button; its label turns accent orange (9-slice)",
         {"border": [70, 60, 70, 60]}),
        ("ui/textfield.svg", textfield_svg(), "text field background (9-slice)", {"border": [40, 40, 40, 40]}),
        ("ui/star_empty.svg", star_empty_svg(), "review star, not chosen: hollow outline", None),
        ("ui/star_filled.svg", star_filled_svg(), "review star, chosen: filled gold", None),
        ("ui/badge_warning.svg", badge_warning_svg(), "warning badge (no more add-ins fit)", None),
        ("ui/slider_track.svg", slider_track_svg(), "hue slider track (9-slice)", {"border": [24, 24, 24, 24]}),
        ("ui/slider_knob.svg", slider_knob_svg(), "slider knob", None),
    ]
    return out
