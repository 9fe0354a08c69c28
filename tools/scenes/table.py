#!/usr/bin/env python3
"""The landscape table view of the drink scene and the drinks that can stand on it:

  landscape_canvas(I)                   the "Lanscape" canvas object of GameScene (the drink scene's
                                        generator places it; ids "lanscape", "bgLanscape", and the
                                        drink scene's "controller" for the way back and "skinMatrix"
                                        for the backdrop's colours)
  assets/templates/table/Table*.json    one template per drink that can be set on the table

    python3 tools/scenes/table.py [--check]    writes the templates (the canvas goes out with GameScene)

Units: reference pixels of the 1920x1080 landscape screen, origin at the canvas centre, y up.
Drawing order: the canvas (background, table, buttons, the dark plate and the bin) then every placed
drink on a canvas of its own, the lower ones in front."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import creator  # noqa: E402
from creator import (CREAM, BODY_FONT, comp, obj, r4, ref, rt, image, text, stretch, dump, round_image_button,  # noqa: E402
                     call, canvas_root)

art = creator.art
ASSETS = creator.ASSETS
ROOT = creator.ROOT

# The drinks of the table, in the order of their buttons: (template, picture, button icon).
DRINKS = [(f"Table{d.capitalize()}", f"table_drink_{d}", f"drink_{d}") for d in art.DRINKS]
# Sizes of the pictures (tools/atlas/art/custom.py composes them from the drink art).
SIZES = {"beer": (440, 656), "cola": (380, 656), "orange": (420, 556), "wine": (400, 676),
         "champagne": (260, 676), "milk": (360, 656), "lemonade": (440, 616), "coffee": (520, 596)}

TABLE_Y = -230          # centre of the table picture
DEPLOY = (0, -150)      # where a new drink stands (scene units of the canvas)
BIN = (770, -395)
BUTTONS_Y = 420


def drink_size(key_):
    w, h = SIZES[key_]
    return w * art.TABLE_SCALE, h * art.TABLE_SCALE


def drink_template(key_):
    name, picture, _icon = DRINKS[art.DRINKS.index(key_)]
    w, h = drink_size(key_)
    # The centre is the drink's place: let go with its middle on the bin, it goes.
    return name, obj(name, rt(w, h), [
        image(picture),
        comp("Canvas", {"overrideSorting": True, "sortingOrder": 10000}),
        comp("CanvasGroup"),
        comp("NDragObject", {"isEnable": True, "isAlphaHitTestMinimumThreshold": False}),
        comp("BoxCollider2D", {"isTrigger": True, "size": [r4(w * 0.8), r4(h * 0.9)]}),
        comp("BeverageDrag"),
    ])


def landscape_canvas(I, standalone=False):
    """The table view's canvas (hidden until the table button shows it). `standalone`: shown from
    the start over the beach, without the way back to a drink scene (the tests' table scene)."""
    buttons = []
    n = len(DRINKS)
    for i, (name, _picture, icon) in enumerate(DRINKS):
        x = (i - (n - 1) / 2) * 184
        img = I(f"tableBtnImg_{i}")
        buttons.append(obj(name[5:], rt(160, 160, x, 0), [
            image("btn_round", id_=img),
            comp("Button", {"targetGraphic": ref(img)}),
            comp("BeverageBtn", None, I(f"beverageBtn_{i}")),
        ], [obj("Icon", rt(124, 124), [image(icon, raycast=False, preserve=True)])]))

    # Wider than any screen and in the portrait picture's proportions, so the fit to the phone's
    # aspect (and its shift of 150 to the right) never shows an edge.
    bg_w = 2800
    bg_h = round(bg_w * 1920 / 1080)
    controller = comp("LandscapeController", {
        "beverageTemplateList": [{"template": name} for name, _, _ in DRINKS],
        "beverageBtnList": [ref(f"beverageBtn_{i}") for i in range(n)],
        "table": ref("table"), "deployPos": ref("deployPos"), "bg": ref("landscapeBg"),
        "removeBtn": ref("removeBtn"), "blackPlate": ref("blackPlate"),
    }, I("landscapeController"))

    # In the drink scene the backdrop's picture is the drink view's, copied when the table opens, and
    # so are its colours: the image draws through a colour matrix of its own that takes the drink
    # view's backdrop matrices (the skin hue) through TableBackdropSkin. The standalone scene has no
    # drink view to follow.
    bg_components = [image("bg_1" if standalone else None, color=None if standalone else "#000000",
                           raycast=False, id_=I("bgLanscape"))]
    if not standalone:
        bg_components += [comp("ColorMatrix", {"OverrideRenderer": "Image"}),
                          comp("TableBackdropSkin", {"drinkBackdrop": ref("skinMatrix")})]

    canvas = canvas_root("Lanscape", 5, [
        obj("BG", rt(bg_w, bg_h, -150, 120), bg_components, id_=I("landscapeBg")),
        obj("Table", rt(1920, 620, 0, TABLE_Y), [
            image("table_top"),
            # Drops land on the table and do nothing more.
            comp("TableDropCallback", None, I("tableDrop")),
            comp("NDropCallBackAction", {"invokeMethod": [call("table", "TableDropCallback", "DropCallBack")]}),
        ], [obj("DeployPos", rt(0, 0, DEPLOY[0], DEPLOY[1] - TABLE_Y), None, id_=I("deployPos"))], id_=I("table")),
        obj("Drinks", rt(1560, 210, 0, BUTTONS_Y), [image("panel", sliced=True)],
            [obj("Row", rt(0, 0), None, buttons)]),
        round_image_button("Back", "btn_back",
                           [] if standalone else [call("controller", "Controller", "SetCasvas", {"bool": True})],
                           -860, BUTTONS_Y, img_id=I("tableBackImg")),
        obj("BlackPlate", rt(1920, 360, 0, -540 + 180), [image("table_plate", raycast=False)], [
            obj("Hint", rt(900, 80, BIN[0] - 580, BIN[1] + 360), [
                text("Drop a drink on the bin to take it away", 44, CREAM, font=BODY_FONT)]),
        ], id_=I("blackPlate")),
        obj("RemoveBtn", rt(220, 220, BIN[0], BIN[1]), [
            image("table_bin", raycast=False),
            # A kinematic body of its own: the physics pairs the drinks' zones with it.
            comp("Rigidbody2D", {"bodyType": 1}),
            comp("BoxCollider2D", {"isTrigger": True, "size": [220, 220]}),
            comp("RemoveBtnCollider"),
        ], id_=I("removeBtn")),
    ], id_=I("lanscape"), reference=(1920, 1080), active=standalone)
    canvas["components"].append(controller)
    return canvas


TEST_DATA = os.path.join(ROOT, "tests", "game", "creator", "data")


def table_test_scene():
    """The table view alone, for the tests of the table until GameScene carries it."""
    I = creator.Ids()
    return {"name": "TableView", "objects": [
        obj("Main Camera", creator.tf(0, 0, -10), [comp("Camera", {"orthographicSize": 9.6,
                                                                   "backgroundColor": creator.INK})],
            tag="MainCamera"),
        landscape_canvas(I, standalone=True)]}


def outputs():
    out = [(os.path.join(TEST_DATA, "scenes", "TableView.json"), dump(table_test_scene())),
           (os.path.join(TEST_DATA, "scenes", "build.json"),
            dump({"scenes": [{"name": "TableView", "file": "TableView.json"}]}))]
    for key_ in art.DRINKS:
        name, t = drink_template(key_)
        out.append((os.path.join(ASSETS, "templates", "table", name + ".json"), dump(t)))
    return out


def write_preview(folder):
    """GameScene as the drink scene's generator makes it, with this table view in it, into another
    assets folder (FIZZWORKS_ASSETS=folder puts it before the shipped one): a look at the table
    before the drink scene's generator takes it in."""
    import json
    import importlib.util
    # The drink scene's generator, by its path (the art folder has a generate.py of its own).
    found = importlib.util.spec_from_file_location("drink_scene_generator", os.path.join(HERE, "generate.py"))
    generate = importlib.util.module_from_spec(found)
    found.loader.exec_module(generate)
    generate.landscape_canvas = landscape_canvas
    scenes = os.path.join(folder, "scenes")
    os.makedirs(scenes, exist_ok=True)
    with open(os.path.join(scenes, "GameScene.json"), "w", encoding="utf-8") as f:
        f.write(dump(generate.game_scene()))
    with open(os.path.join(scenes, "build.json"), "w", encoding="utf-8") as f:
        f.write(creator.build_list())
    print("wrote", os.path.join(scenes, "GameScene.json"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    ap.add_argument("--preview", metavar="DIR", help="also write GameScene with this table view into DIR/scenes")
    a = ap.parse_args()
    stale = creator.write_outputs(outputs(), a.check)
    if a.preview:
        write_preview(a.preview)
    return 1 if a.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
