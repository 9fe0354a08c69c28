#!/usr/bin/env python3
"""Writes the game's scenes and their templates from one description, so the eight drinks, six
backgrounds and seventeen add-ins stay consistent:

  assets/scenes/MainMenu.json, GameScene.json, build.json
  assets/templates/drink/AddIn*.json      the add-ins dropped into the glass
  assets/sprites/scene/*.svg              the drink view's big glasses and the carousel's stage light

Run it after changing anything here:  python3 tools/scenes/generate.py  (--check only compares).

Units: the UI is laid out in reference pixels of the 1080x1920 portrait screen (origin at the
canvas centre, y up); the world in units of 100 reference pixels, the camera showing 10.8 x 19.2."""

import argparse
import itertools
import math
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import art  # noqa: E402
from scenejson import call, comp, obj, ref  # noqa: E402
import table  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")

# ---------------------------------------------------------------- palette (art.md)
CREAM = "#FFF8EE"
INK = "#2E2A3A"
MUTED = "#6E6880"  # ink at rest on cream: 5.2 : 1
ACCENT = "#FF4300"
SCRIM = "#2E2A3AB3"

TITLE_FONT = "Comfortaa-Bold"
BODY_FONT = "Quicksand-Regular"
BODY_BOLD = "Quicksand-Bold"

MIDDLE_CENTER = 4

# ---------------------------------------------------------------- the drinks
# name, label, liquid, foam colour, fizzSize, emitters (BeverageSetting flags), preview picture.
DRINKS = [
    ("beer", "Lager", "#FFF6E0", 0.96, ["slowBig", "slowSmall", "topSmall"]),
    ("cola", "Cola", "#C9A27E", 0.13, ["fastSmall", "veryFast", "soda", "topSmall"]),
    ("orange", "Orange juice", "#FFD9A0", 0.06, ["slowSmall"]),
    ("wine", "Red wine", "#B23A5A", 0.0, []),
    ("champagne", "Champagne", "#FFFBEA", 0.11, ["fastSmall", "veryFast", "topSmall"]),
    ("milk", "Milk", "#FFFFFF", 0.07, []),
    ("lemonade", "Lemonade", "#FFFFF0", 0.11, ["fastSmall", "slowSmall", "soda", "topBig"]),
    ("coffee", "Iced coffee", "#F1DEC6", 0.33, ["slowSmall"]),
]
EMITTERS = ["fastBig", "fastSmall", "slowBig", "slowSmall", "soda", "veryFast", "topBig", "topSmall"]

# Backgrounds: (picture, thumbnail, sun light). The second one (index 1) is the first run's.
BACKGROUNDS = [("bg_0", "bg_thumb_0", False), ("bg_1", "bg_thumb_1", True), ("bg_2", "bg_thumb_2", False),
               ("bg_3", "bg_thumb_3", True), ("bg_4", "bg_thumb_4", True), ("bg_5", "bg_thumb_5", True)]

# The add-in templates: Menus field, template name, sprite, collider (circle radius or box size in
# units at the sprite's own size), mass.
ADDINS = [
    ("Ice", "ice_cube_0", ("box", 1.12, 1.12)),
    ("Strawberry", "strawberry", ("circle", 0.56)),
    ("Apple", "apple_slice", ("circle", 0.6)),
    ("BlackBerry", "blackberry", ("circle", 0.45)),
    ("BlackBerry2", "blackberry_b", ("circle", 0.45)),
    ("Cherry", "cherry", ("circle", 0.45)),
    ("Donno", "mint_leaf", ("box", 1.2, 0.7)),
    ("GreenLemon", "lime_slice", ("circle", 0.6)),
    ("Orange", "orange_slice", ("circle", 0.7)),
    ("Orange2", "orange_wedge", ("box", 1.4, 0.7)),
    ("PineApple", "pineapple_chunk", ("box", 1.1, 1.0)),
    ("PineApple2", "pineapple_ring", ("circle", 0.7)),
    ("WaterMelon", "watermelon_piece", ("box", 1.3, 1.0)),
    ("blueBerry", "blueberry", ("circle", 0.4)),
    ("rasberry1", "raspberry", ("circle", 0.46)),
    ("rasberry2", "raspberry_b", ("circle", 0.46)),
    ("grapefruit", "grapefruit_slice", ("circle", 0.7)),
]
_SERIAL = itertools.count(1)  # ids of graphics nobody else refers to
ADDIN_SCALE = 0.75  # the copy grows by 1.3-1.5 when it starts: 90-170 px in the glass

# The thirteen add-in buttons, in the panel's order: operation, icon sprite, label for tests.
ADDIN_BUTTONS = [
    ("IceButton", "ice_cube_0", "Ice"), ("StrawberryButton", "strawberry", "Strawberry"),
    ("AppleButton", "apple_slice", "Apple"), ("BlackBerryButton", "blackberry", "BlackBerry"),
    ("rasBerryButton", "raspberry", "Raspberry"), ("grapeFruitButton", "grapefruit_slice", "Grapefruit"),
    ("CherryButton", "cherry", "Cherry"), ("DonnoButton", "mint_leaf", "Mint"),
    ("OrangeButton", "orange_slice", "Orange"), ("MangoButton", "lime_slice", "Lime"),
    ("PineAppleButton", "pineapple_ring", "PineApple"), ("WaterMelonButton", "watermelon_piece", "WaterMelon"),
    ("BlueBerry", "blueberry", "BlueBerry"),
]

# ---------------------------------------------------------------- the drink view's physics
# The liquid body slides along the glass between local y -5 (empty) and 2.7 (full); its surface is
# SURFACE above it. The mouth is a band over the glass from MOUTH_Y up: an upright full glass stays
# under it; tilted about 18 degrees the full glass reaches it, less full it needs more, and at 90
# degrees the liquid's reach (half the column's width) touches it at every level, so a steady tilt
# empties the glass. The 1.2 to spare there takes the liquid's sideways drift: a body moving along
# the glass keeps its motion while the glass turns under it.
SURFACE = 0.4
COLUMN_W, COLUMN_H = 12.0, 9.0
LIQUID_SCALE_X = 1.75  # the liquid and the foam: 8.4 wide, beyond the widest cavity on both sides
MOUTH_Y = 4.8
KEEL_DEPTH = 10.0             # under the surface: always below every glass's floor (local -4.4)
RAIL_Y, RAIL_H = -12.5, 14.0  # the rails span the keel's travel, the finish and what follows it
DRINK_SPEED = 85.0   # with mass 1: a pour of about 2 s, a steady drink of about 3 s
LIQUID_MASS = 1.0
CAROUSEL_SPACING = 700  # px between glass entries: the neighbours peek in at the edges


# ---------------------------------------------------------------- data helpers
class Ids:
    def __init__(self):
        self.seen = set()

    def __call__(self, name):
        assert name not in self.seen, f"duplicate id {name}"
        self.seen.add(name)
        return name


def tf(x=0.0, y=0.0, z=0.0, rot=None, scale=None):
    t = {"localPosition": [r4(x), r4(y), r4(z)]}
    if rot is not None:
        t["localRotation"] = [0, 0, rot]
    if scale is not None:
        t["localScale"] = [r4(v) for v in scale]
    return t


def r4(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def rt(w=0, h=0, x=0, y=0, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), scale=None):
    t = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot), "sizeDelta": [r4(w), r4(h)], "anchoredPosition": [r4(x), r4(y)]}
    if scale is not None:
        t["localScale"] = scale
    return t


def stretch(inset=0):
    return rt(-2 * inset, -2 * inset, anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, sliced=False, raycast=True, preserve=False, id_=None):
    f = {}
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = color
    if sliced:
        f["type"] = 1
    if not raycast:
        f["raycastTarget"] = False
    if preserve:
        f["preserveAspect"] = True
    return comp("Image", f, id_)


def text(s, size, color=INK, font=TITLE_FONT, align=MIDDLE_CENTER, id_=None, raycast=False):
    f = {"text": s, "font": font, "fontSize": size, "alignment": align, "color": color}
    if not raycast:
        f["raycastTarget"] = False
    return comp("Text", f, id_)


def button(calls, interactable=True, target=None, id_=None):
    f = {"onClick": calls}
    if not interactable:
        f["interactable"] = False
    if target:
        f["targetGraphic"] = ref(target)
        f["colors"] = {"disabledColor": "#FFFFFF80"}
    return comp("Button", f, id_)


def round_button(name, sprite, calls, x, y, size=160, active=True, id_=None, interactable=True):
    """A round 160 px button (its glyph is part of the sprite)."""
    img_id = (id_ or name) + "Img" + str(next(_SERIAL))
    return obj(name, rt(size, size, x, y), [image(sprite, id_=img_id),
                                            button(calls, interactable, target=img_id)], id_=id_, active=active)


def with_component(o, c):
    o["components"].append(c)
    return o


def label_pill(name, words, w, h, x, y, size=56, sprite="btn_wide", color=INK, id_=None, text_id=None,
               active=True):
    return obj(name, rt(w, h, x, y), [image(sprite, sliced=True, raycast=False)],
               [obj("Text", stretch(12), [text(words, size, color, id_=text_id)])], id_=id_, active=active)


def animator(states, default=None, unscaled=False):
    f = {"states": states}
    if default:
        f["defaultState"] = default
    if unscaled:
        f["unscaledTime"] = True
    return comp("Animator", f)


def key(t, value, ease=None):
    k = {"time": t, "value": value}
    if ease:
        k["ease"] = ease
    return k


def popup_states():
    """Show: grows in with a soft overshoot; Hide: shrinks to nothing (no hits while hidden)."""
    return [{"name": "Show", "duration": 0.3,
             "scale": [key(0, [0.85, 0.85, 1], "OutBack"), key(0.3, [1, 1, 1])],
             "alpha": [key(0, 0), key(0.2, 1)]},
            {"name": "Hide", "duration": 0.2,
             "scale": [key(0, [1, 1, 1], "InQuad"), key(0.2, [0, 0, 1])],
             "alpha": [key(0, 1), key(0.18, 0)]}]


# ---------------------------------------------------------------- the add-in templates
def addin_template(field, sprite, shape, order):
    name = "AddIn" + field[0].upper() + field[1:]
    if shape[0] == "circle":
        collider = comp("CircleCollider2D", {"radius": shape[1], "friction": 0.3, "bounciness": 0.1})
    else:
        collider = comp("BoxCollider2D", {"size": [shape[1], shape[2]], "friction": 0.15 if field == "Ice" else 0.3,
                                          "bounciness": 0.05})
    body = comp("Rigidbody2D", {"mass": 1.2, "linearDrag": 0.4, "angularDrag": 0.8, "gravityScale": 1})
    t = obj(name, tf(0, 5.5, scale=[ADDIN_SCALE] * 3),
            [comp("SpriteRenderer", {"sprite": sprite, "sortingOrder": order}), body, collider,
             comp("Mixer"), comp("GrivityControl")])
    return name, t


# ---------------------------------------------------------------- the drink view (world)
def drink_view(I):
    """DrinkView: the glass group Fizzs (tilting) with the eight glasses, the liquid body and its
    bubbles; beside it, fixed to the screen, the mouth, the gravity zones and the destroyers."""
    glasses = []
    for i, (drink, *_rest) in enumerate(DRINKS):
        v = art.VIEW[drink]
        ox = -v.pivot_offset_x() / 100
        # Walls for the add-ins: a floor and two sides that follow the cavity (slanted a little).
        top, bottom = v.rim() / 100, v.bottom() / 100
        hw_top, hw_mid = v.rim_half_width() / 100, v.wall_half_width(0) / 100
        hw_low = v.wall_half_width(v.bottom() + 60) / 100
        walls = [
            obj("Floor", tf(0, bottom - 0.25), [comp("BoxCollider2D", {"size": [2 * hw_low, 0.5], "friction": 0.5})]),
        ]
        for side, sx in (("WallLeft", -1), ("WallRight", 1)):
            # Two segments per side: the lower half and the upper half of the cavity.
            for part, (y0, y1, h0, h1) in (("Low", (bottom, 0, hw_low, hw_mid)),
                                           ("High", (0, top + 0.8, hw_mid, hw_top))):
                cx, cy = sx * ((h0 + h1) / 2 + 0.2), (y0 + y1) / 2
                ang = math.degrees(math.atan2((h1 - h0) * sx, (y1 - y0)))
                walls.append(obj(side + part, tf(cx, cy, rot=-ang),
                                 [comp("BoxCollider2D", {"size": [0.4, (y1 - y0) + 0.3], "friction": 0.2})]))
        # Shown by its carousel entry, hidden by the others: a hidden glass moves out of sight (its
        # mask and walls with it) and its picture turns transparent, so it is not drawn at all.
        shown = i == 0
        glasses.append(obj(f"Glass_{drink}", tf(0, 0 if shown else 60),
                           [animator([{"name": "Show", "duration": 0.35,
                                       "position": [key(0, [0, 0, 0])],
                                       "scale": [key(0, [0.94, 0.94, 1], "OutBack"), key(0.35, [1, 1, 1])]},
                                      {"name": "Hide", "duration": 0.01, "position": [key(0, [0, 60, 0])],
                                       "scale": [key(0, [1, 1, 1])]}])],
                           [obj("Mask", tf(ox, 0, scale=[1 / art.MASK_SCALE] * 2 + [1]),
                                [comp("SpriteMask", {"sprite": f"{v.name}_mask"})]),
                            obj("Front", tf(ox, 0), [comp("SpriteRenderer", {"sprite": v.name, "sortingOrder": 40,
                                                                             "color": "#FFFFFF" if shown else "#FFFFFF00"}),
                                                     animator([{"name": "Show", "duration": 0.01, "alpha": [key(0, 1)]},
                                                               {"name": "Hide", "duration": 0.01, "alpha": [key(0, 0)]}])],
                                id_=I(f"front_{drink}")),
                            obj("Walls", None, None, walls)], id_=I(f"view_{drink}")))

    def emitter(name, sprite, size, speed, rate, box, life, color="#FFFFFFB0", seed=0, y=-3.6):
        return obj(name, tf(0, y), [comp("ParticleSystem", {
            "sprite": sprite, "maskInteraction": 1, "sortingOrder": 11,
            "main": {"startLifetime": {"min": life[0], "max": life[1]},
                     "startSpeed": {"min": speed[0], "max": speed[1]},
                     "startSize": {"min": size[0], "max": size[1]},
                     "startColor": {"min": color, "max": "#FFFFFFFF"},
                     "gravityModifier": -0.02, "maxParticles": 60, "simulationSpace": 0},
            "emission": {"rateOverTime": {"min": rate, "max": rate}},
            "shape": {"shapeType": 1, "boxSize": box},
            "trigger": {"colliders": [ref("bubbleKill")]},
            "colorOverLifetime": {"enabled": True, "start": "#FFFFFFFF", "end": "#FFFFFF40"},
            "randomSeed": seed})], id_=I(name), active=False)

    # Bubbles are born anywhere in the liquid's column under the surface (it moves with the level)
    # and are removed when they rise through it.
    col = [6.4, 7.6]
    bubbles = [
        emitter("fastBig", "bubble_big", (0.3, 0.5), (2.2, 3.0), 6, col, (2.4, 3.2), seed=11),
        emitter("fastSmall", "bubble_small", (0.14, 0.24), (2.0, 2.8), 18, col, (2.6, 3.4), seed=12),
        emitter("slowBig", "bubble_big", (0.3, 0.48), (0.6, 1.0), 5, col, (6, 8), seed=13),
        emitter("slowSmall", "bubble_small", (0.12, 0.22), (0.5, 0.9), 14, col, (7, 9), seed=14),
        emitter("soda", "bubble_small", (0.14, 0.22), (2.6, 3.4), 16, [0.3, 7.6], (2.4, 3.0), seed=15, y=-3.6),
        emitter("veryFast", "bubble_small", (0.1, 0.16), (4.2, 5.4), 26, col, (1.5, 1.9), seed=16),
        emitter("topBig", "bubble_big", (0.24, 0.4), (0.15, 0.35), 8, [6.2, 0.5], (1.2, 2.0), seed=17,
                y=SURFACE - 0.35),
        emitter("topSmall", "bubble_small", (0.12, 0.2), (0.2, 0.4), 16, [6.2, 0.5], (1.0, 1.6), seed=18,
                y=SURFACE - 0.3),
    ]
    beer = DRINKS[0]
    liquid = obj("Fizz", tf(0, -5), [
        comp("Rigidbody2D", {"mass": LIQUID_MASS, "linearDrag": 500, "gravityScale": 0, "freezeRotation": True,
                             "angularDrag": 0}, I("fizzBody")),
        # The liquid's reach: the column under its surface (a trigger: it meets zones, not things).
        comp("BoxCollider2D", {"isTrigger": True, "size": [COLUMN_W, COLUMN_H],
                               "offset": [0, SURFACE - COLUMN_H / 2]}),
        comp("Fizz", {"drinkSpeed": DRINK_SPEED, "rb": ref("fizzBody"), "boxColliderEnd": ref("endCollider"),
                      "fizzTop": ref("foam")}, I("fizz")),
    ], [
        obj("Liquid", tf(0, SURFACE, scale=[LIQUID_SCALE_X, 1.1, 1]),
            [comp("SpriteRenderer", {"sprite": f"liquid_{beer[0]}", "maskInteraction": 1, "sortingOrder": 10},
                  I("juice"))]),
        obj("Foam", tf(0, SURFACE, scale=[LIQUID_SCALE_X, beer[3], 1]),
            [comp("SpriteRenderer", {"sprite": "foam", "color": beer[2], "maskInteraction": 1, "sortingOrder": 12},
                  I("bubbleTop"))], id_=I("foam")),
        # Under the column, below every glass's floor, where no fruit goes.
        obj("EndCollider", tf(0, SURFACE - COLUMN_H - 0.5),
            [comp("BoxCollider2D", {"isTrigger": True, "size": [7, 1]}, I("endCollider"))]),
        # The liquid as the fruit meets it: they splash on entering it, float in it, and the tilt
        # pushes them sideways through its flow. One zone for all of it, so a floating piece that
        # bobs at the surface stays inside (every zone the liquid's body leaves brings the menus back).
        obj("colliderSound", None, [comp("BoxCollider2D", {"isTrigger": True, "size": [5.8, 10],
                                                           "offset": [0, SURFACE + 0.3 - 5]}),
                                    comp("BuoyancyEffector2D", {"surfaceLevel": SURFACE, "density": 2.4,
                                                                "linearDrag": 2.5, "angularDrag": 1.5,
                                                                "flowAngle": 0}, I("fluid")),
                                    comp("ForceBottleCollider")]),
        # A thin band on the surface where the bubbles end. It rides on the liquid's body, so it stays
        # thin: no more reach toward the mouth than the column has.
        obj("BubbleKill", tf(0, SURFACE + 0.15), [comp("BoxCollider2D", {"isTrigger": True, "size": [7.2, 0.3]})],
            id_=I("bubbleKill")),
        obj("Bubbles", None, None, bubbles, id_=I("allBubble")),
        # A keel far under the glass's floor, between two rails of the glass: the liquid keeps to the
        # glass's axis however the glass turns (moving along it, it would keep its motion sideways).
        obj("Keel", tf(0, SURFACE - KEEL_DEPTH), [comp("BoxCollider2D", {"size": [0.6, 1.0], "friction": 0})]),
    ], id_=I("fizzObject"))
    # The rails have a body of their own (kinematic): it jumps with the glass as the liquid's body
    # does, so rail and keel turn together instead of one sweeping into the other.
    rails = obj("Rails", None, [comp("Rigidbody2D", {"bodyType": 1})], [
        obj(f"Rail{side}", tf(sx * 0.55, RAIL_Y), [comp("BoxCollider2D", {"size": [0.4, RAIL_H], "friction": 0})])
        for side, sx in (("Left", -1), ("Right", 1))])

    fizzs = obj("Fizzs", tf(0, 0), [comp("AccleSecond", {"sensitivity": 5, "buoyancyRegion": ref("fluid")})],
                [obj("Glasses", None, [comp("ViewGlasses")], glasses), liquid, rails], id_=I("fizzs"), active=False)

    def zone(name, x, y, w, h, tag=None, id_=None):
        return obj(name, tf(x, y), [comp("BoxCollider2D", {"isTrigger": True, "size": [w, h]})], tag=tag, id_=id_)

    return obj("DrinkView", tf(0, 0), None, [
        fizzs,
        zone("BottleEnd", 0, MOUTH_Y + 4, 12, 8, tag="BottleEnd", id_=I("mouth")),
        zone("GrivityDown", 0, -3.2, 6.4, 3.2),
        zone("GrivityLeft", -5.6, 1.2, 3.2, 6),
        zone("GrivityRight", 5.6, 1.2, 3.2, 6),
        zone("Destroyer", 0, -12.5, 40, 4, tag="Destroyer"),
        zone("DestroyerLeft", -10, 0, 4, 40, tag="Destroyer"),
        zone("DestroyerRight", 10, 0, 4, 40, tag="Destroyer"),
        zone("DestroyerTop", 0, 14, 40, 4, tag="Destroyer"),
    ])


# ---------------------------------------------------------------- the portrait UI
TOP = 960 - 40 - 80      # centre line of the top row of buttons
BOTTOM = -960 + 40 + 80  # centre line of the bottom row
COL1, COL2 = -540 + 40 + 80, -540 + 40 + 80 + 184


def carousel(I):
    entries = []
    for i, (drink, label, foam, fizz_size, flags) in enumerate(DRINKS):
        g = art.VIEW[drink]
        picks = [call("controller", "Controller", "PlayJuiceIndex", {"sprite": f"liquid_{drink}"}),
                 call(f"soda_{drink}", "BeverageSetting", "SetBeverage")]
        for other, *_ in DRINKS:
            state = {"text": "Show" if other == drink else "Hide"}
            picks.append(call(f"view_{other}", "Animator", "Play", state))
            picks.append(call(f"front_{other}", "Animator", "Play", state))
        soda_fields = {f: (f in flags) for f in EMITTERS}
        soda_fields.update({"fizzSize": fizz_size, "colorBubble": foam})
        entry = obj(f"Glass_{drink}", rt(640, 900, 540 + i * CAROUSEL_SPACING, 0), [
            comp("Glass", {"juice": ref(f"juice_{drink}"), "button": ref(f"button_{drink}"), "id": drink,
                           "bubblePos": ref(f"bubblePos_{drink}"), "fizz": ref(f"fizzArea_{drink}"),
                           "decorationPos": ref(f"decoPos_{drink}"), "parenDecoration": ref(f"deco_{drink}"),
                           "textBoard": ref(f"label_{drink}"), "posJuiceStart": 0}),
        ], [
            obj("Shadow", rt(440, 64, 0, -312), [image("glass_shadow", raycast=False)]),
            obj("Juice", rt(0, 0, 0, 0), [
                image(f"drink_{drink}", id_=I(f"juice_{drink}")),
                comp("ClickSpriteImage"),
                button(picks, id_=I(f"button_{drink}")),
            ], id_=I(f"juicePic_{drink}")),
            obj("Fizz", rt(480, 40, 0, 140), None, id_=I(f"fizzArea_{drink}")),
            obj("BubblePos", rt(0, 0, 0, -120), None, [
                obj("Soda", rt(0, 0), [comp("BeverageSetting", soda_fields, I(f"soda_{drink}"))]),
            ], id_=I(f"bubblePos_{drink}")),
            obj("DecorationPos", rt(0, 0, 0, 200), None, id_=I(f"decoPos_{drink}")),
            obj("Decorations", rt(0, 0, 0, 0), None, id_=I(f"deco_{drink}")),
            obj("Name", rt(440, 120, 0, -400), [image("btn_wide", sliced=True, raycast=False)],
                [obj("Text", stretch(10), [text(label, 56, INK, id_=I(f"label_{drink}"))])]),
        ], id_=I(f"entry_{drink}"))
        entries.append(entry)
    return entries


def fix_native_sizes(entries):
    """Sizes each carousel picture to its sprite (the generator knows the art's sizes)."""
    sizes = {"beer": (400, 620), "cola": (340, 620), "orange": (380, 520), "wine": (360, 640),
             "champagne": (220, 640), "milk": (320, 620), "lemonade": (400, 580), "coffee": (480, 560)}
    for e in entries:
        drink = e["name"].split("_", 1)[1]
        w, h = sizes[drink]
        pic = e["children"][1]
        pic["transform"]["sizeDelta"] = [w, h]
        # Glasses stand on one line: the shadow's.
        pic["transform"]["anchoredPosition"] = [0, -300 + h / 2]
        if drink == "coffee":  # the handle: the body's axis is left of the picture's centre
            pic["transform"]["anchoredPosition"][0] = 50


def main_canvas(I):
    bg_buttons = []
    for i, (bg, thumb, sun) in enumerate(BACKGROUNDS):
        col, row = i % 3, i // 3
        x, y = (col - 1) * (180 + 24), 180 - row * (320 + 24) - 40
        bg_buttons.append(obj(f"BG_{i}", rt(180, 320, x, y), [
            image(thumb),
            comp("BtnBG", {"image": ref(f"bgPic_{i}"), "isSunLight": sun}, I(f"btnBg_{i}")),
            button([call(f"bgBtn_{i}", "BtnBG", "SetBG"), call("controller", "Controller", "ShowScrollBGBtn")]),
        ], [obj("Picture", rt(0, 0), [image(bg, raycast=False, id_=I(f"bgPic_{i}"))], active=False)],
            id_=I(f"bgBtn_{i}")))

    entries = carousel(I)
    fix_native_sizes(entries)

    addin_buttons = []
    rows = [ADDIN_BUTTONS[0:5], ADDIN_BUTTONS[5:9], ADDIN_BUTTONS[9:13]]
    for r, row in enumerate(rows):
        for c, (op, icon, label) in enumerate(row):
            x = (c - (len(row) - 1) / 2) * (150 + 24)
            y = 174 - r * (150 + 24)
            addin_buttons.append(obj(label, rt(150, 150, x, y), [
                image("btn_round", id_=I(f"addinImg_{label}")),
                button([call("menus", "Menus", op)], target=f"addinImg_{label}"),
            ], [obj("Icon", rt(104, 104), [image(icon, raycast=False, preserve=True)])]))

    stars = []
    for k in range(5):
        stars.append(obj(f"Star{k + 1}", rt(144, 144, (k - 2) * (144 + 24), 110), [
            image("star_empty", id_=I(f"star_{k}")),
            button([call("review", "NReview", "RateStar", {"int": k + 1})]),
        ]))

    help_line = "On a desktop: tilt with ← → or A / D, or drag\nwith the right button; shake with Space"

    main = obj("Main", stretch(), None, [
        # ---- carousel state
        obj("Title", rt(700, 150, 0, 620), [image("toast", sliced=True, raycast=False)],
            [obj("Text", stretch(16), [text("Pick a drink", 80, CREAM)])], id_=I("title")),
        obj("JuicePannel", stretch(), None, [
            # The content's x is a world x to the controller: 0 puts the first glass in the middle.
            obj("Scroll", rt(1080, 1000, 0, 0, anchor=(0, 0.5), pivot=(0, 0.5)), None, [
                obj("Content", rt(0, 0, 0, 0, anchor=(0, 0.5)), None, entries, id_=I("content")),
            ]),
            round_button("BtnLeft", "btn_arrow_left", [call("controller", "Controller", "ScrollLeft")],
                         COL1, 20, id_=I("btnLeft")),
            round_button("BtnRight", "btn_arrow_right", [call("controller", "Controller", "ScrollRight")],
                         -COL1, 20, id_=I("btnRight")),
            label_pill("Hint", "Tap the glass to pour", 760, 120, 0, -600, 48, sprite="toast", color=CREAM),
        ], id_=I("juicePannel")),
        obj("TopLeftPanel", stretch(), None, [
            round_button("Settings", "btn_settings",
                         [call("settings", "NSettingAudio", "Show"), call("settingsPanel", "Animator", "Play",
                                                                          {"text": "Show"}),
                          call("settingsBg", "Animator", "Play", {"text": "Show"})], COL1, TOP),
            round_button("Backgrounds", "btn_bg", [call("controller", "Controller", "ShowScrollBGBtn")], COL2, TOP),
            screenshot_button(I, "shotBtnCarousel"),
        ], id_=I("topLeftPanel")),
        # The add button opens the creator.
        with_component(round_button("AddBtn", "btn_add", [call("addBtn", "SceneLoader", "Load")], -COL1, TOP,
                                    id_=I("addBtn")),
                       comp("SceneLoader", {"sceneName": "CreateScene", "sound": "click"})),
        round_button("BeachTableBtn", "btn_table", [call("controller", "Controller", "SetCasvas", {"bool": False})],
                     -COL2, TOP, id_=I("beachTableBtn")),
        # ---- drink state: the in-drink controls, hidden as a whole in the carousel
        obj("Drinks", stretch(), None, [
        obj("BackBtn", stretch(), None, [
            round_button("Back", "btn_back", [call("menus", "Menus", "BackButton")], COL1, TOP),
            round_button("HideMenu", "btn_hide_menu", [call("juiceOption", "JuiceOption", "HideMenu")], -COL1, TOP),
            # Beside the menus' switch, so it stays while the menus are hidden for a clean picture.
            screenshot_button(I, "shotBtn"),
        ], id_=I("backBtn"), active=False),
        obj("BGBtnPanel", stretch(), None, [
            round_button("Backgrounds", "btn_bg", [call("controller", "Controller", "ShowScrollBGBtn")], -COL2, TOP),
        ], id_=I("bgBtnPanel"), active=False),
        obj("RefillPannel", stretch(), None, [
            round_button("Refill", "btn_refill", [call("menus", "Menus", "Refill")], 0, BOTTOM, id_=I("refillBtn"),
                         active=False),
            obj("Help", rt(1000, 150, 0, BOTTOM + 170), [image("toast", sliced=True, raycast=False)],
                [obj("Text", stretch(10), [text(help_line, 44, CREAM, font=BODY_BOLD)])], id_=I("help")),
        ], id_=I("refillPannel"), active=False),
        obj("Mixer", stretch(), None, [
            round_button("FruitBtn", "btn_fruit", [call("menus", "Menus", "Fruits")], COL1, BOTTOM, id_=I("fruitBtn")),
            obj("FruitsButtons", rt(1000, 590, 0, BOTTOM + 150 + 80 + 295), [image("panel", sliced=True)],
                [obj("Title", rt(900, 70, 0, 250), [text("Ice and fruit", 48, INK)])] +
                [obj("Grid", rt(1000, 520, 0, -30), None, addin_buttons)], id_=I("fruitsButtons"), active=False),
            obj("WarningText", rt(900, 140, 0, 520), [image("toast", sliced=True, raycast=False)],
                [obj("Badge", rt(96, 96, -370, 0), [image("badge_warning", raycast=False)]),
                 obj("Text", rt(740, 120, 50, 0), [text("The glass is full!", 56, CREAM)])],
                id_=I("warningText"), active=False),
        ], id_=I("mixzer"), active=False),
        ], id_=I("drinks"), active=False),
        obj("ScrollFruit", stretch(), None, [], id_=I("scrollFruit"), active=False),
        # ---- pop-ups
        obj("ScrollBGBtn", rt(720, 940, 0, 40), [image("panel", sliced=True)], [
            obj("Title", rt(640, 100, 0, 390), [text("Backdrop", 80, INK)]),
        ] + bg_buttons, id_=I("scrollBGBtn"), active=False),
        settings_panel(I),
        review_panel(I, stars),
    ], id_=I("main"))
    return main


def settings_panel(I):
    def toggle(name, label, y, on_sprite, off_sprite, op, id_btn):
        return obj(name, rt(640, 170, 0, y), None, [
            obj("Label", rt(380, 120, -120, 0), [text(label, 60, INK)]),
            obj("Toggle", rt(160, 160, 200, 0), [
                comp("NSettingBtn", {"on": ref(f"{id_btn}On"), "off": ref(f"{id_btn}Off"), "idBtn": id_btn},
                     I(f"toggle_{id_btn}")),
                button([call("settings", "NSettingAudio", op)]),
            ], [obj("On", rt(160, 160), [image(on_sprite)], id_=I(f"{id_btn}On")),
                obj("Off", rt(160, 160), [image(off_sprite)], id_=I(f"{id_btn}Off"), active=False)]),
        ])

    u = SKIN_PANEL_GROW / 2
    close = [call("settingsPanel", "Animator", "Play", {"text": "Hide"}),
             call("settingsBg", "Animator", "Play", {"text": "Hide"})]
    return obj("Settings", stretch(), [comp("NSettingAudio", {"sound": ref("toggle_sound"), "music": ref("toggle_music"),
                                                              "bg": ref("settingsBg"), "panel": ref("settingsPanel")},
                                            I("settingsAudio"))], [
        obj("Backdrop", stretch(), [image(color=SCRIM), comp("CanvasGroup"), button(close),
                                    animator(popup_states(), unscaled=True)], id_=I("settingsBg"), active=False),
        # Its top stays put; it grows downward by the colour row (u: the rows above move up in it).
        obj("Panel", rt(800, 700 + SKIN_PANEL_GROW, 0, 60 - SKIN_PANEL_GROW / 2), [
            image("panel", sliced=True), comp("CanvasGroup"), animator(popup_states(), unscaled=True)], [
            obj("Title", rt(700, 110, 0, 250 + u), [text("Settings", 80, INK)]),
            toggle("Sound", "Sound", 60 + u, "btn_sound_on", "btn_sound_off", "SwitchSound", "sound"),
            toggle("Music", "Music", -140 + u, "btn_music_on", "btn_music_off", "SwitchMusic", "music"),
            round_button("Close", "btn_close", close, 310, 260 + u),
        ] + skin_rows(I, -140 + u - 85), id_=I("settingsPanel"), active=False),
    ], id_=I("settings"))


def review_panel(I, stars):
    return obj("Review", stretch(), [image(color=SCRIM)], [
        obj("Panel", rt(940, 1000, 0, 40), [image("panel", sliced=True)], [
            obj("Title", rt(720, 220, -40, 300), [text("Enjoying Fizzworks?\nRate it!", 60, INK)]),
            obj("Stars", rt(900, 200, 0, 40), None, stars),
            obj("Comment", rt(800, 170, 0, -140), [image("textfield", sliced=True),
                                                   comp("InputField", {"textComponent": ref("commentText"),
                                                                       "placeholder": ref("commentHint"),
                                                                       "characterLimit": 140})], [
                obj("Text", stretch(30), [text("", 44, INK, font=BODY_FONT, align=3, id_=I("commentText"))]),
                obj("Placeholder", stretch(30), [text("Tell us more (optional)", 44, MUTED, font=BODY_FONT,
                                                      align=3, id_=I("commentHint"))]),
            ], id_=I("comment"), active=False),
            obj("Submit", rt(400, 150, 0, -350), [image("btn_submit", sliced=True, id_=I("submitImg"))], [
                obj("Label", stretch(), [text("Submit", 60, "#A9A3B5", id_=I("submitText"), raycast=True),
                                         button([call("review", "NReview", "Submit")], interactable=False,
                                                target="submitImg")]),
            ]),
            round_button("Close", "btn_close", [call("review", "NReview", "Hide")], 375, 430),
        ]),
    ], id_=I("reviewPanel"), active=False)



# ---------------------------------------------------------------- the skin: the backdrop's hue
# The settings panel's colour row: the label, 24 px under the music row, then the hue slider. The
# slider's rectangle is the touch target (144 px tall); its track keeps the sprite's proportions
# inside it. The knob runs between the track's rounded ends, over the colour that the backdrop's
# reds turn into at that value.
SKIN_LABEL_H = 90
SKIN_SLIDER_W, SKIN_SLIDER_H = 640, 144
SKIN_TRACK_END = 24  # the track's rounded ends at the slider's width (its 9-slice border)
SKIN_ROW_H = 24 + SKIN_LABEL_H + 8 + SKIN_SLIDER_H
SKIN_PANEL_GROW = SKIN_ROW_H - 45  # the margin under the music row was roomier than the one on top


def skin_components(I):
    """For the backdrop: the element "Skin" (local: only the slider changes it), the matrix
    component that draws it (the table view's backdrop takes its matrices too), and the link from
    the slider. The slider's own listener comes from SkinUI when it starts, so onValueChanged stays
    unbound here. The glasses keep their colours: a lager turned blue in the carousel would still
    pour amber, and its name would no longer fit."""
    return [comp("ColorMatrixElement", {"NameInInspector": "Skin"}), comp("ColorMatrix", None, I("skinMatrix")),
            comp("SkinUI", {"Slider": ref("skinSlider")})]


def skin_rows(I, top):
    """The colour label and the hue slider, from `top` (the row above's bottom edge) down."""
    label_y = top - 24 - SKIN_LABEL_H / 2
    slider_y = label_y - SKIN_LABEL_H / 2 - 8 - SKIN_SLIDER_H / 2
    inner = rt(-2 * SKIN_TRACK_END, 0, anchor=(0, 0), anchor_max=(1, 1))
    return [
        # In the column of the toggles' labels.
        obj("Colour", rt(380, SKIN_LABEL_H, -120, label_y), [text("Colour", 60, INK)]),
        obj("SkinSlider", rt(SKIN_SLIDER_W, SKIN_SLIDER_H, 0, slider_y), [
            image("slider_track", preserve=True),
            comp("Slider", {"fillRect": ref("skinFill"), "handleRect": ref("skinHandle"),
                            "minValue": 0, "maxValue": 360, "value": 0}, I("skinSlider")),
        ], [
            # How far the hue is turned: a thin line under the track, from its start to the knob.
            obj("FillArea", rt(-2 * SKIN_TRACK_END, 8, 0, -42, anchor=(0, 0.5), anchor_max=(1, 0.5)), None, [
                # At the scene's value 0 (the slider sets both anchors from its value).
                obj("Fill", rt(0, 0, anchor=(0, 0), anchor_max=(0, 1)), [image(color=MUTED, raycast=False)],
                    id_=I("skinFill")),
            ]),
            obj("HandleArea", inner, None, [
                obj("Handle", rt(96, 96, anchor=(0, 0.5)), [image("slider_knob", raycast=False)], id_=I("skinHandle")),
            ]),
        ]),
    ]


# ---------------------------------------------------------------- the screenshot and the device services
def screenshot_button(I, id_):
    """The camera button of a top bar, in the middle of its row (a round button as round_button
    makes them, with an id of its own for the picture)."""
    img = I(id_ + "Img")
    return obj("Screenshot", rt(160, 160, 0, TOP), [image("btn_screenshot", id_=img),
                                                    button([call("gallery", "NGallery", "TakeScreen")], target=img)],
               id_=I(id_))


# Hidden for the one frame that is captured: the screenshot buttons, the drink view's buttons,
# panels and help line (their holder too: the drink view shows its menus again every frame), and
# the carousel's title, arrows, hint and top bar. The glasses, the drink and the backdrop stay.
SCREENSHOT_HIDDEN = ["shotBtn", "shotBtnCarousel", "drinks", "backBtn", "bgBtnPanel", "refillPannel", "mixzer",
                     "help", "title", "topLeftPanel", "addBtn", "beachTableBtn", "btnLeft", "btnRight"]


def screenshot_preview(I):
    """The picture just taken, over everything until the next touch (the gallery hides it): a scrim
    that takes that touch, the picture on a cream card in the reference screen's proportions (a
    screen of other proportions keeps its own inside it), a line under it."""
    w, h, y = 756, 1344, 130
    return obj("Preview", stretch(), [image(color=SCRIM)], [
        obj("Card", rt(w + 48, h + 48, 0, y), [image("panel", sliced=True, raycast=False)]),
        obj("Picture", rt(w, h, 0, y), [image(preserve=True, id_=I("previewImg"))]),
        # Opaque, over the drink view's help line (a dark toast would let it show through).
        label_pill("Caption", "Your snapshot: tap to go on", 1000, 150, 0, BOTTOM + 170, 48),
    ], id_=I("preview"), active=False)


def device_services(I):
    """Root objects: the gallery behind the screenshot buttons, the daily reminder's bookkeeping and
    the push service's start (its identifier comes from configuration, never from the scene)."""
    hidden = [ref(i) for i in SCREENSHOT_HIDDEN] + [ref("juicePannel", "Hint")]
    return [
        obj("Gallery", None, [comp("NGallery", {"disAbleList": hidden, "preview": ref("preview"),
                                                "previewImg": ref("previewImg")}, I("gallery"))]),
        obj("Nofi", None, [comp("NNofi")]),
        obj("Push", None, [comp("NPushService")]),
    ]


def game_scene():
    I = Ids()
    addin_fields = {}
    for field, *_ in ADDINS:
        addin_fields[field] = {"template": "AddIn" + field[0].upper() + field[1:]}

    drinks = drink_view(I)
    main = main_canvas(I)
    lanscape = table.landscape_canvas(I)  # the table view's canvas, drawn up with the table

    controller_fields = {
        "refillBtn": ref("refillBtn"), "allBubble": ref("allBubble"), "juice": ref("juice"),
        "juiceOption": ref("juiceOption"), "scrollContent": ref("content"), "spriteBG": ref("spriteBG"),
        "sunLight": ref("sunLight"), "scrollBGBtn": ref("scrollBGBtn"), "scrollFruit": ref("scrollFruit"),
        "fruitBtn": ref("fruitBtn"), "backBtn": ref("backBtn"), "beachTableBtn": ref("beachTableBtn"),
        "addBtn": ref("addBtn"), "topLeftPanel": ref("topLeftPanel"), "btnRight": ref("btnRight"),
        "btnLeft": ref("btnLeft"), "btnBgs": [ref(f"btnBg_{i}") for i in range(len(BACKGROUNDS))],
        "fizz": ref("fizz"), "mixzer": ref("mixzer"), "bubbleTop": ref("bubbleTop"), "main": ref("main"),
        "lanscape": ref("lanscape"), "bgLanscape": ref("bgLanscape"), "spriteMask": ref("spriteMask"),
        "allGlass": [ref(f"entry_{d[0]}") for d in DRINKS],
    }
    for e in EMITTERS:
        controller_fields[e] = ref(e)

    menus_fields = {"FizzObject": ref("fizzObject"), "FizzsObject": ref("fizzs"), "FruitsButtons": ref("fruitsButtons"),
                    "WarningText": ref("warningText"), "maxFruit": 30}
    menus_fields.update(addin_fields)

    review_fields = {"t_submit": ref("submitText"), "startList": [ref(f"star_{k}") for k in range(5)],
                     "activeStar": "star_filled", "disableStar": "star_empty", "mainPanel": ref("reviewPanel"),
                     "counterShow": 3, "timerShow": 1440, "isTest": False, "inputComment": ref("comment")}

    objects = [
        obj("Main Camera", tf(0, 0, -10), [comp("Camera", {"orthographicSize": 9.6, "backgroundColor": INK})],
            tag="MainCamera"),
        obj("NAudioManager", None, [comp("NAudioManager")]),
        obj("GameController", None, [
            comp("Controller", controller_fields, I("controller")),
            comp("JuiceOption", {"BGBtnPanel": ref("bgBtnPanel"), "JuicePannel": ref("juicePannel"),
                                 "RefillPannel": ref("refillPannel"), "Drinks": ref("drinks"), "Fizzs": ref("fizzs"),
                                 "SpriteMask": ref("spriteMask"), "title": ref("title")}, I("juiceOption")),
            comp("Menus", menus_fields, I("menus")),
            comp("ShakeRefill"),
            comp("NReview", review_fields, I("review")),
        ]),
        obj("Background", tf(0, 0, 0), [comp("SpriteRenderer", {"sprite": BACKGROUNDS[1][0], "sortingOrder": -100},
                                             I("spriteBG"))] + skin_components(I),
            [obj("SunLight", None, [comp("SpriteRenderer", {"sprite": "sun_light", "sortingOrder": -99}),
                                    comp("ColorMatrix")],  # no element: the backdrop's skin reaches it
                 id_=I("sunLight"))]),
        # The carousel's stage: a pool of light behind the glass in view (hidden while drinking).
        obj("SpriteMask", tf(0, 0.6), [comp("SpriteRenderer", {"sprite": "stage_light", "sortingOrder": -90})],
            id_=I("spriteMask")),
        drinks,
        obj("Canvas", rt(0, 0), [comp("Canvas"), comp("CanvasScaler", {
            "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5})],
            [main, screenshot_preview(I)]),
        lanscape,
    ] + device_services(I)
    return {"name": "GameScene", "objects": objects}


def main_menu():
    I = Ids()
    return {"name": "MainMenu", "objects": [
        obj("Main Camera", tf(0, 0, -10), [comp("Camera", {"orthographicSize": 9.6, "backgroundColor": "#FF9F5A"})],
            tag="MainCamera"),
        obj("VXAppStart", None, [comp("VXAppStart")]),
        obj("NAudioManager", None, [comp("NAudioManager")]),
        obj("MainMenu", None, [comp("MainMenu", None, I("menu"))]),
        obj("Canvas", rt(0, 0), [comp("Canvas"), comp("CanvasScaler", {
            "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5})], [
            obj("Main", stretch(), None, [
                obj("Background", stretch(), [image("menu_bg", raycast=False)]),
                obj("Title", rt(960, 470, 0, 480), [image("title", raycast=False)]),
                obj("Play", rt(600, 200, 0, -200), [image("btn_play", id_=I("playImg")),
                                                    button([call("menu", "MainMenu", "PlayButton")])]),
                obj("Quit", rt(600, 200, 0, -440), [image("btn_quit"),
                                                    button([call("menu", "MainMenu", "QuitButton")])]),
            ]),
        ]),
    ]}


def build_list():
    """MainMenu at index 0, GameScene at 1; the entries after them (the creator's) are kept."""
    p = os.path.join(ASSETS, "scenes", "build.json")
    doc = json.load(open(p, encoding="utf-8")) if os.path.exists(p) else {"scenes": []}
    ours = [{"name": "MainMenu", "file": "MainMenu.json"}, {"name": "GameScene", "file": "GameScene.json"}]
    rest = [e for e in doc.get("scenes", []) if e.get("name") not in ("MainMenu", "GameScene")]
    doc["scenes"] = ours + rest
    return doc


# ---------------------------------------------------------------- output
def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def outputs():
    out = [(os.path.join(ASSETS, "scenes", "MainMenu.json"), dump(main_menu())),
           (os.path.join(ASSETS, "scenes", "GameScene.json"), dump(game_scene())),
           (os.path.join(ASSETS, "scenes", "build.json"), dump(build_list()))]
    for i, (field, sprite, shape) in enumerate(ADDINS):
        # One drawing order per kind (13-29, between the foam and the glass's walls), so the pieces
        # of a kind are drawn in one batch whatever order they fell in.
        name, t = addin_template(field, sprite, shape, 13 + i)
        out.append((os.path.join(ASSETS, "templates", "drink", name + ".json"), dump(t)))
    for name, text_ in art.files():
        out.append((os.path.join(ASSETS, "sprites", "scene", name), text_))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    a = ap.parse_args()
    stale = 0
    for path_, text_ in outputs():
        old = open(path_, encoding="utf-8").read() if os.path.exists(path_) else None
        if old == text_:
            continue
        stale += 1
        if a.check:
            print("would change", os.path.relpath(path_, ROOT))
            continue
        os.makedirs(os.path.dirname(path_), exist_ok=True)
        with open(path_, "w", encoding="utf-8") as f:
            f.write(text_)
        print("wrote", os.path.relpath(path_, ROOT))
    return 1 if a.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
