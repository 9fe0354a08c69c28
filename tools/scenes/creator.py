#!/usr/bin/env python3
"""Writes the cocktail creator and its templates:

  assets/scenes/CreateScene.json          the creator scene (build index 2 in assets/scenes/build.json)
  assets/templates/custom/Glass*.json     the glasses a drink can be built in (also the carousel entries
                                          the saved drinks become in the drink scene)
  assets/templates/custom/Soda*.json      the sodas: a bubble emitter and the drink scene's bubble preset
  assets/templates/custom/Deco*.json      the decorations: a draggable picture on its own canvas
  assets/templates/custom/JuiceButton.json  one juice button

Run it after changing anything here:  python3 tools/scenes/creator.py  (--check only compares).
The art it names is drawn by tools/atlas/art/custom.py, whose geometry it reads.

Units: reference pixels of the 1080x1920 portrait screen, origin at the canvas centre, y up.

Drawing order, back to front: the scene background (a sprite), the stage light (a canvas of its own
at -2000), the decorations (each on its own canvas, -998, -997, ... as they are added), the main
canvas: the glass with its juice, the bar counter's front (it hides the juice poured from under
the glass), the panels and buttons. So decorations sit behind the glass's front wall and the juice,
as things in a drink do, and every graphic of the main canvas over the glass lets the pointer through
to them."""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "atlas", "art"))

import custom as art  # noqa: E402

sys.path.insert(0, HERE)
from scenejson import call, comp, obj, ref  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")

CREAM = "#FFF8EE"
INK = "#2E2A3A"
MUTED = "#5F5A70"  # ink at rest on cream: 6 : 1
TITLE_FONT = "Comfortaa-Bold"
BODY_FONT = "Quicksand-Bold"
MIDDLE_CENTER = 4
MIDDLE_LEFT = 3

# ---------------------------------------------------------------- data helpers


class Ids:
    """File-local ids, each used once."""

    def __init__(self):
        self.seen = set()

    def __call__(self, name):
        assert name not in self.seen, f"duplicate id {name}"
        self.seen.add(name)
        return name


def r4(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def tf(x=0.0, y=0.0, z=0.0):
    return {"localPosition": [r4(x), r4(y), r4(z)]}


def rt(w=0, h=0, x=0, y=0, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": [r4(p) for p in pivot], "sizeDelta": [r4(w), r4(h)], "anchoredPosition": [r4(x), r4(y)]}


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


def text(s, size, color=INK, font=TITLE_FONT, align=MIDDLE_CENTER, id_=None, best_fit=None):
    f = {"text": s, "font": font, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if best_fit:
        f.update({"resizeTextForBestFit": True, "resizeTextMinSize": best_fit[0], "resizeTextMaxSize": best_fit[1]})
    return comp("Text", f, id_)


def button(calls, target=None, id_=None):
    f = {"onClick": calls}
    if target:
        f["targetGraphic"] = ref(target)
    return comp("Button", f, id_)


def canvas_root(name, order, children, id_=None, reference=(1080, 1920), active=True):
    """A screen canvas scaled from the reference resolution, halfway between width and height."""
    return obj(name, rt(0, 0), [comp("Canvas", {"sortingOrder": order} if order else None),
                                comp("CanvasScaler", {"uiScaleMode": 1, "referenceResolution": list(reference),
                                                      "matchWidthOrHeight": 0.5})], children, id_=id_,
               active=active)


def key(t, value, ease=None):
    k = {"time": t, "value": value}
    if ease:
        k["ease"] = ease
    return k


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


# ---------------------------------------------------------------- the glass templates
# A glass template is a carousel entry as the drink scene lays its glasses out: a 640 x 900 rectangle
# whose glass stands on the line 300 below its centre, its name plate under it.
ENTRY_W, ENTRY_H = 640, 900
STAND_Y = -300
PLATE_Y = -400
JUICE_HIDDEN_DROP = 30  # how far under the line the juice's surface waits before the pour


def glass_template_name(cg):
    return "Glass" + cg.label


def glass_layout(cg):
    """Where the parts of a glass go, in the entry's units."""
    def y_of(sprite_y):  # a sprite's y (down from its top) to the entry's y
        return STAND_Y + (cg.base_y() - sprite_y)
    half = cg.juice_half_width()
    return {
        "sprite_x": -cg.axis_offset(),
        "sprite_y": STAND_Y - (cg.h - cg.base_y()),  # the sprite's bottom edge
        "juice_w": 2 * half,
        "juice_top": y_of(cg.fill_y),
        "juice_h": cg.bottom_y() - cg.fill_y,
        "bottom": y_of(cg.bottom_y()),
        "rim": y_of(cg.rim_y()),
        "pos_juice_start": -(STAND_Y - JUICE_HIDDEN_DROP),
    }


# The drink view has eight glasses of its own, none of them made in the creator: a drink made here
# is poured into the one nearest its glass in shape (the names of the drink scene's view glasses).
VIEW_GLASS = {"highball": "Glass_cola", "rocks": "Glass_orange", "jar": "Glass_lemonade", "mug": "Glass_coffee",
              "tiki": "Glass_cola", "can": "Glass_beer"}


def glass_template(cg):
    I = Ids()
    L = glass_layout(cg)
    name = glass_template_name(cg)
    sprite_rt = rt(cg.w, cg.h, L["sprite_x"], L["sprite_y"], pivot=(0.5, 0))
    kill_h = 420
    children = [
        obj("Shadow", rt(cg.w * 1.15, 56, 0, STAND_Y), [image("glass_shadow", raycast=False)]),
        obj("Back", sprite_rt, [image(f"{cg.name}_back", raycast=False)]),
        # The juice hangs from its surface; the fizz (soda foam) sits on the surface.
        obj("Juice", rt(L["juice_w"], L["juice_h"], 0, L["juice_top"], pivot=(0.5, 1)),
            [image(art.JUICES[0].name, raycast=False, id_=I("juice"))], [
                obj("Fizz", rt(L["juice_w"] + 8, 30, 0, 0, anchor=(0.5, 1)),
                    [image("foam", color="#FFF8EEF0", raycast=False)], id_=I("fizz")),
            ]),
        obj("BubblePos", rt(0, 0, 0, L["bottom"] + 26), None, id_=I("bubblePos")),
        # Bubbles end where they reach the surface.
        obj("KillBuble", rt(L["juice_w"], kill_h, 0, L["juice_top"] - 8, pivot=(0.5, 0)),
            [comp("BoxCollider2D", {"isTrigger": True, "size": [r4(L["juice_w"]), kill_h],
                                    "offset": [0, kill_h / 2]})], id_=I("killBuble")),
        obj("Front", sprite_rt, [image(cg.name, raycast=False)]),
        obj("Decorations", rt(0, 0), None, id_=I("decorations")),
        obj("DecorationPos", rt(0, 0, 0, L["rim"] + 50), None, id_=I("decorationPos")),
        obj("NamePlate", rt(440, 120, 0, PLATE_Y), [image("btn_wide", sliced=True, raycast=False)], [
            obj("Name", stretch(14), [text("", 52, INK, best_fit=(30, 52), id_=I("name"))], active=False),
        ]),
    ]
    glass = comp("Glass", {"fizz": ref("fizz"), "juice": ref("juice"), "id": "", "bubblePos": ref("bubblePos"),
                           "killBuble": ref("killBuble"), "decorationPos": ref("decorationPos"),
                           "button": ref("button"), "posJuiceStart": r4(L["pos_juice_start"]),
                           "parenDecoration": ref("decorations"), "textBoard": ref("name"),
                           "viewGlass": VIEW_GLASS[cg.key]})
    # The whole entry is its tap area in the carousel; the creator turns it off. A tap also shows the
    # drink view's glass this drink is poured into.
    root = [image(color="#FFFFFF00", id_=I("hit")),
            button([call("entry", "Glass", "ShowViewGlass")], target="hit", id_=I("button")), glass]
    return name, obj(name, rt(ENTRY_W, ENTRY_H), root, children, id_=I("entry"))


# ---------------------------------------------------------------- the soda templates
# key, fizz height and place in the creator's glass (px), emitter (rate, speed, size, sprite),
# the drink scene's preset: emitters, foam height (y scale), foam colour.
SODAS = [
    ("club", 46, 14, (26, (150, 230), (8, 14), "bubble_small"),
     ["fastSmall", "veryFast", "topSmall"], 0.11, "#FFFFFF"),
    ("tonic", 56, 20, (20, (110, 190), (9, 16), "bubble_small"),
     ["fastSmall", "slowSmall", "topSmall"], 0.13, "#F4FBFF"),
    ("ginger", 80, 30, (16, (90, 160), (10, 22), "bubble_big"),
     ["fastSmall", "soda", "topBig"], 0.2, "#FFF1CF"),
    ("lemonlime", 66, 24, (22, (140, 220), (9, 18), "bubble_small"),
     ["soda", "veryFast", "topSmall"], 0.15, "#F6FFE6"),
    ("cream", 120, 46, (10, (50, 100), (14, 26), "bubble_big"),
     ["slowBig", "slowSmall", "topBig"], 0.6, "#FFF6E0"),
    ("sparkle", 38, 12, (34, (180, 280), (6, 11), "bubble_small"),
     ["fastSmall", "veryFast", "topSmall"], 0.08, "#FFFBEA"),
]
EMITTERS = ["fastBig", "fastSmall", "slowBig", "slowSmall", "soda", "veryFast", "topBig", "topSmall"]


def soda_template_name(key_):
    return "Soda" + {"lemonlime": "LemonLime"}.get(key_, key_.capitalize())


def soda_template(entry, seed):
    key_, _size, _y, (rate, speed, size, sprite), flags, foam_scale, foam = entry
    name = soda_template_name(key_)
    preset = {f: f in flags for f in EMITTERS}
    preset.update({"fizzSize": foam_scale, "colorBubble": foam})
    emitter = comp("ParticleSystem", {
        "sprite": sprite,
        "main": {"startLifetime": {"min": 6, "max": 6}, "startSpeed": {"min": speed[0], "max": speed[1]},
                 "startSize": {"min": size[0], "max": size[1]},
                 "startColor": {"min": "#FFFFFF99", "max": "#FFFFFFE6"}, "maxParticles": 60, "simulationSpace": 0},
        "emission": {"rateOverTime": {"min": rate, "max": rate}},
        "shape": {"shapeType": 1, "boxSize": [200, 0]},
        "trigger": {"enabled": True},
        "randomSeed": seed})
    return name, obj(name, rt(0, 0), [emitter, comp("BeverageSetting", preset)])


# ---------------------------------------------------------------- the decoration templates

def decoration_template_name(key_):
    return "Deco" + key_


def decoration_template(entry):
    key_, sprite, (w, h), _fn, _desc = entry
    name = decoration_template_name(key_)
    # The whole picture's rectangle takes the finger: thin garnish is hard to hit pixel by pixel.
    return name, obj(name, rt(w, h), [
        image(sprite),
        comp("Canvas", {"overrideSorting": True, "sortingOrder": -999}),
        comp("CanvasGroup"),
        comp("NDragObject", {"isEnable": True, "isAlphaHitTestMinimumThreshold": False}),
    ])


# ---------------------------------------------------------------- the juice button

JUICE_BUTTON = "JuiceButton"


def juice_button_template():
    """One juice button: the juice's picture (Juice.sprite, what gets poured) seen through the window
    of the button's face drawn over it. The controller copies it once per juice into the row, one
    button and a quarter apart from this place."""
    I = Ids()
    return obj(JUICE_BUTTON, rt(160, 160, FIRST_ITEM_X, 0), [
        comp("Juice", {"sprite": ref("swatch")}, I("juice")),
        button([call("self", "Juice", "Select")], target="face"),
    ], [obj("Swatch", rt(90, 104, 0, 8), [image(art.JUICES[0].name, raycast=False, id_=I("swatch"))]),
        obj("Face", rt(160, 160), [image("juice_button", id_=I("face"))])], id_=I("self"))


# ---------------------------------------------------------------- the scene
TOP = 836             # centre line of the top row
COUNTER_LINE = -170   # where the glass stands
PANEL_Y = -772        # centre of the item panels
ACTION_Y = -474       # the row of next and remove buttons over the panels
ITEM_STEP = 200
FIRST_ITEM_X = -300
NAME_LIMIT = 24

BACKGROUNDS = [("bg_0", False), ("bg_1", True), ("bg_2", False), ("bg_3", True), ("bg_4", True), ("bg_5", True)]


def round_image_button(name, sprite, calls, x, y, size=160, id_=None, active=True, img_id=None):
    img_id = img_id or f"{id_ or name}Img"
    return obj(name, rt(size, size, x, y), [image(sprite, id_=img_id), button(calls, target=img_id)], id_=id_,
               active=active)


def wide_button(name, words, calls, x, y, w=320, h=150, accent=True, id_=None, active=True, size=60):
    img_id = f"{id_ or name}Img"
    return obj(name, rt(w, h, x, y), [image("btn_wide_accent" if accent else "btn_wide", sliced=True, id_=img_id),
                                      button(calls, target=img_id)],
               [obj("Label", stretch(10), [text(words, size, CREAM if accent else INK)])], id_=id_, active=active)


def item_panel(name, id_, items, I):
    """A panel of items in a row that the arrows slide 400 sideways."""
    row_id = I(f"{id_}Row")
    scroller = I(f"{id_}Scroll")
    return obj(name, rt(1040, 360, 0, PANEL_Y), [image("panel", sliced=True)], [
        obj("Row", rt(0, 0, 0, 18), None, items, id_=row_id),
        obj("Arrows", rt(0, 0), [comp("ScrollCreate", {"content": ref(row_id)}, scroller)], [
            round_image_button("Left", "btn_arrow_left", [call(scroller, "ScrollCreate", "ScrollLeft")], -452, 18,
                               size=144, img_id=I(f"{id_}LeftImg")),
            round_image_button("Right", "btn_arrow_right", [call(scroller, "ScrollCreate", "ScrollRight")], 452, 18,
                               size=144, img_id=I(f"{id_}RightImg")),
        ]),
    ], id_=id_, active=False)


def glass_panel(I):
    items = []
    for i, cg in enumerate(art.GLASSES):
        bid = I(f"glassBtn_{cg.key}")
        items.append(obj(cg.label, rt(160, 160, FIRST_ITEM_X + i * ITEM_STEP, 0), [
            image("btn_round", id_=I(f"glassImg_{cg.key}")),
            comp("GlassBtn"),
            button([call(bid, "GlassBtn", "SelectGlass", {"template": glass_template_name(cg)})],
                   target=f"glassImg_{cg.key}"),
        ], [obj("Icon", rt(124, 124), [image(f"{cg.name}_icon", raycast=False, preserve=True)]),
            obj("Label", rt(200, 56, 0, -112), [text(cg.label, 40, INK, font=BODY_FONT)])], id_=bid))
    return item_panel("ScrollGlass", I("scrollGlass"), items, I)


def juice_panel(I):
    """The juice buttons are made by the controller from its list of juices; their names stand
    under the places the buttons take."""
    step = 160 * 1.25
    labels = [obj(f"Label{j.label}", rt(200, 56, FIRST_ITEM_X + i * step, -112),
                  [text(j.label, 40, INK, font=BODY_FONT, best_fit=(30, 40))]) for i, j in enumerate(art.JUICES)]
    assert step == ITEM_STEP
    return item_panel("ScrollJuice", I("scrollJuice"), labels, I)


def soda_panel(I):
    items = [obj("None", rt(160, 160, FIRST_ITEM_X, 0), [
        image("btn_close", id_=I("noSodaImg")),
        button([call("controller", "CreateDrinkController", "RemoveLastDecorationOrSoda")], target="noSodaImg"),
    ], [obj("Label", rt(200, 56, 0, -112), [text("None", 40, INK, font=BODY_FONT)])])]
    for i, entry in enumerate(SODAS):
        key_, fizz_size, fizz_y = entry[0], entry[1], entry[2]
        sd = next(s for s in art.SODAS if s.key == key_)
        bid = I(f"sodaBtn_{key_}")
        items.append(obj(soda_template_name(key_)[4:], rt(160, 160, FIRST_ITEM_X + (i + 1) * ITEM_STEP, 0), [
            image("btn_round", id_=I(f"sodaImg_{key_}")),
            comp("Soda", {"template": {"template": soda_template_name(key_)}, "fizzSize": fizz_size,
                          "fizzY": fizz_y}),
            button([call(bid, "Soda", "SelectSoda")], target=f"sodaImg_{key_}"),
        ], [obj("Icon", rt(104, 130), [image(sd.name, raycast=False, preserve=True)]),
            obj("Label", rt(200, 56, 0, -112), [text(sd.label, 40, INK, font=BODY_FONT, best_fit=(28, 40))])],
            id_=bid))
    return item_panel("ScrollSoda", I("scrollSoda"), items, I)


def decoration_panel(I):
    items = []
    for i, entry in enumerate(art.DECORATIONS):
        key_, sprite, (w, h) = entry[0], entry[1], entry[2]
        bid = I(f"decoBtn_{key_}")
        fit = 116
        items.append(obj(key_, rt(160, 160, FIRST_ITEM_X + i * ITEM_STEP, 0), [
            image("btn_round", id_=I(f"decoImg_{key_}")),
            comp("Decoration", {"decorationTemplate": {"template": decoration_template_name(key_)}}),
            button([call(bid, "Decoration", "Select")], target=f"decoImg_{key_}"),
        ], [obj("Icon", rt(fit, fit), [image(sprite, raycast=False, preserve=True)]),
            obj("Label", rt(200, 56, 0, -112), [text(LABELS.get(key_, key_), 40, INK, font=BODY_FONT,
                                                      best_fit=(28, 40))])], id_=bid))
    panel = item_panel("ScrollDecoration", I("scrollDecoration"), items, I)
    # Take back the last one, or all: shown once there is a decoration.
    panel["children"].append(obj("RemoveLast", rt(0, 0, 0, ACTION_Y - PANEL_Y), None, [
        round_image_button("Undo", "btn_undo", [call("controller", "CreateDrinkController",
                                                     "RemoveLastDecorationOrSoda")], -420, 0),
        round_image_button("Clear", "btn_clear", [call("controller", "CreateDrinkController", "RemoveAllDecoration")],
                           -236, 0),
    ], id_=I("removeLast"), active=False))
    return panel


LABELS = {"SugarRim": "Sugar rim"}


def name_panel(I):
    field = obj("NameField", rt(880, 140, 0, 30), [
        image("textfield", sliced=True),
        comp("InputField", {
            "textComponent": ref("nameText"), "placeholder": ref("nameHint"), "characterLimit": NAME_LIMIT,
            "onValueChanged": [call("controller", "CreateDrinkController", "CheckNextInputName")],
            "onEndEdit": [call("controller", "CreateDrinkController", "OnEndDrinkName")]}, I("nameField")),
    ], [
        obj("Text", rt(-64, -20, anchor=(0, 0), anchor_max=(1, 1)),
            [text("", 56, INK, font=BODY_FONT, align=MIDDLE_LEFT, id_=I("nameText"))]),
        obj("Placeholder", rt(-64, -20, anchor=(0, 0), anchor_max=(1, 1)),
            [text("Tap to type a name", 56, MUTED, font=BODY_FONT, align=MIDDLE_LEFT, id_=I("nameHint"))]),
    ])
    # It pops up when the name is empty and fades after a moment.
    alert = obj("AlertName", rt(760, 84, 0, -186), [
        image("toast", sliced=True, raycast=False), comp("CanvasGroup"),
        comp("Animator", {"defaultState": "Pop", "states": [
            {"name": "Pop", "duration": 3.4,
             "scale": [key(0, [0.8, 0.8, 1], "OutBack"), key(0.3, [1, 1, 1])],
             "alpha": [key(0, 1), key(3.0, 1, "InQuad"), key(3.4, 0)]}]}),
    ], [obj("Text", stretch(10), [text("Your cocktail needs a name!", 44, CREAM, font=BODY_FONT)])],
        id_=I("alertName"), active=False)
    return obj("NamePanel", rt(960, 260, 0, 596), [image("panel", sliced=True)], [field, alert],
               id_=I("namePanel"), active=False)


def finger_hint(I):
    tip = (70 / 170, 1 - 10 / 220)
    return obj("FingerNav", rt(0, 0), None, [
        obj("Hand", rt(170, 220, 0, 0, pivot=tip), [
            image("finger_hint", raycast=False),
            comp("Animator", {"defaultState": "Drag", "states": [
                {"name": "Drag", "duration": 1.6, "loop": True,
                 "position": [key(0, [0, 0, 0], "InOutSine"), key(0.8, [70, -40, 0], "InOutSine"),
                              key(1.6, [0, 0, 0])],
                 "scale": [key(0, [1, 1, 1], "OutQuad"), key(0.15, [0.9, 0.9, 1]), key(1.45, [0.9, 0.9, 1], "OutQuad"),
                           key(1.6, [1, 1, 1])]}]}),
        ]),
        obj("Label", rt(520, 84, 40, -290), [image("toast", sliced=True, raycast=False)],
            [obj("Text", stretch(10), [text("Drag it into place", 44, CREAM, font=BODY_FONT)])]),
    ], id_=I("fingerNav"), active=False)


def alert_back(I):
    """Asked before leaving: the cocktail so far is not kept."""
    hide = [call("alertBack", "Animator", "Play", {"text": "Hide"})]
    return obj("AlertBack", rt(880, 620, 0, -1500), [
        image("panel", sliced=True),
        comp("Animator", {"states": [{"name": "Hide", "duration": 0.35,
                                      "position": [key(0, [0, 0, 0], "InBack"), key(0.35, [0, -1500, 0])]}]}),
    ], [
        obj("Title", rt(780, 120, 0, 190), [text("Leave the creator?", 64, INK)]),
        obj("Body", rt(780, 140, 0, 40), [text("This cocktail will not be kept.", 48, MUTED, font=BODY_FONT)]),
        wide_button("Stay", "Stay", hide, -200, -170, w=340, accent=False),
        wide_button("Leave", "Leave", [call("navigation", "MainMenu", "PlayButton")], 200, -170, w=340),
    ], id_=I("alertBack"))


def create_scene():
    I = Ids()
    bg_lookup = []
    for i, (bg, sun) in enumerate(BACKGROUNDS):
        bg_lookup.append(obj(f"BG_{i}", rt(180, 320), [
            image(bg, raycast=False, id_=I(f"bgPic_{i}")),
            comp("BtnBG", {"image": ref(f"bgPic_{i}"), "isSunLight": sun}, I(f"btnBg_{i}")),
        ]))

    preview_y = 80
    preview = obj("Preview", rt(760, 900, 0, preview_y), [comp("SetPreviewSize")], [
        obj("CounterTop", rt(1400, 120, 0, COUNTER_LINE - preview_y + 60, pivot=(0.5, 1)),
            [image("counter_top", raycast=False)]),
        obj("GlassParent", rt(0, 0, 0, COUNTER_LINE - preview_y - STAND_Y), None, id_=I("glassParent")),
        obj("CounterFront", rt(1400, 1100, 0, COUNTER_LINE - preview_y, pivot=(0.5, 1)),
            [image("counter_front", raycast=False)]),
    ])

    main = obj("Main", stretch(), None, [
        obj("Backgrounds", stretch(), None, bg_lookup, active=False),
        preview,
        glass_panel(I),
        juice_panel(I),
        soda_panel(I),
        decoration_panel(I),
        name_panel(I),
        obj("Header", rt(680, 196, 0, TOP), [image("toast", sliced=True, raycast=False)],
            [obj("Text", stretch(22), [text("Select Glass", 76, CREAM, best_fit=(44, 76), id_=I("header"))])]),
        round_image_button("BackBtn", "btn_back", [call("controller", "CreateDrinkController", "ShowAlert")],
                           -440, TOP, id_=I("backBtn")),
        wide_button("NextBtn", "Next", [call("controller", "CreateDrinkController", "NextStep")], 330, ACTION_Y,
                    id_=I("nextBtn"), active=False),
        obj("PlayBtn", rt(600, 200, 0, -640), [image("btn_play", id_=I("playImg")),
                                               button([call("controller", "CreateDrinkController", "SetPlayOnCreate")],
                                                      target="playImg")], id_=I("playBtn"), active=False),
        finger_hint(I),
        alert_back(I),
    ])

    controller = comp("CreateDrinkController", {
        "header": ref("header"),
        "scrollGlass": ref("scrollGlass"), "scrollJuice": ref("scrollJuice"),
        "scrollDecoration": ref("scrollDecoration"), "scrollSoda": ref("scrollSoda"),
        "parent": ref("glassParent"), "nextStepBtn": ref("nextBtn"),
        "juiceSprites": [j.name for j in art.JUICES], "juiceContent": ref("scrollJuiceRow"),
        "juiceTemplate": {"template": JUICE_BUTTON},
        "alertName": ref("alertName"), "fingerNav": ref("fingerNav"),
        "listScrolls": [ref("scrollGlass"), ref("scrollJuice"), ref("scrollSoda"), ref("scrollDecoration"),
                        ref("namePanel"), ref("fingerNav")],
        "inputFieldName": ref("nameField"),
        "btnBgs": [ref(f"btnBg_{i}") for i in range(len(BACKGROUNDS))],
        "spriteBG": ref("spriteBG"), "sunLight": ref("sunLight"), "alertBack": ref("alertBack"),
        "removeLastDecoration": ref("removeLast"), "backBtn": ref("backBtn"), "playBtn": ref("playBtn"),
    }, I("controller"))

    objects = [
        obj("Main Camera", tf(0, 0, -10), [comp("Camera", {"orthographicSize": 9.6, "backgroundColor": INK})],
            tag="MainCamera"),
        obj("NAudioManager", None, [comp("NAudioManager")]),
        obj("CreateController", None, [controller]),
        # Leaving without a drink goes back to the drink scene (build index 1).
        obj("Navigation", None, [comp("MainMenu", None, I("navigation"))]),
        obj("Background", tf(0, 0, 0), [comp("SpriteRenderer", {"sprite": "bg_1", "sortingOrder": -100},
                                             I("spriteBG"))],
            [obj("SunLight", None, [comp("SpriteRenderer", {"sprite": "sun_light", "sortingOrder": -99})],
                 id_=I("sunLight"))]),
        canvas_root("Stage", -2000, [obj("Light", rt(1000, 1000, 0, 190), [image("creator_stage", raycast=False)])]),
        canvas_root("Canvas", 0, [main]),
    ]
    return {"name": "CreateScene", "objects": objects}


# ---------------------------------------------------------------- output

def build_list():
    """build.json with the creator at index 2 (the entries before it are the drink scene's)."""
    p = os.path.join(ASSETS, "scenes", "build.json")
    doc = json.load(open(p)) if os.path.exists(p) else {"scenes": []}
    scenes = [s for s in doc["scenes"] if s.get("name") != "CreateScene"]
    entry = {"name": "CreateScene", "file": "CreateScene.json"}
    scenes.insert(min(2, len(scenes)), entry)
    doc["scenes"] = scenes
    return json.dumps(doc, indent=1) + "\n"


def outputs():
    out = [(os.path.join(ASSETS, "scenes", "CreateScene.json"), dump(create_scene())),
           (os.path.join(ASSETS, "scenes", "build.json"), build_list())]
    templates = os.path.join(ASSETS, "templates", "custom")
    for cg in art.GLASSES:
        name, t = glass_template(cg)
        out.append((os.path.join(templates, name + ".json"), dump(t)))
    for i, entry in enumerate(SODAS):
        name, t = soda_template(entry, 40 + i)
        out.append((os.path.join(templates, name + ".json"), dump(t)))
    for entry in art.DECORATIONS:
        name, t = decoration_template(entry)
        out.append((os.path.join(templates, name + ".json"), dump(t)))
    out.append((os.path.join(templates, JUICE_BUTTON + ".json"), dump(juice_button_template())))
    return out


def write_outputs(out, check):
    stale = 0
    for path_, text_ in out:
        old = open(path_, encoding="utf-8").read() if os.path.exists(path_) else None
        if old == text_:
            continue
        stale += 1
        if check:
            print("would change", os.path.relpath(path_, ROOT))
            continue
        os.makedirs(os.path.dirname(path_), exist_ok=True)
        with open(path_, "w", encoding="utf-8") as f:
            f.write(text_)
        print("wrote", os.path.relpath(path_, ROOT))
    return stale


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    a = ap.parse_args()
    stale = write_outputs(outputs(), a.check)
    return 1 if a.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
