#!/usr/bin/env python3
"""Writes the game's SVG art under assets/sprites/, its metadata in assets/sprites/sprites.json and
the sprite table assets/sprites/README.md.

    python3 tools/atlas/art/generate.py [--check]

The SVGs are committed; run this after changing a drawing here. --check only reports files that
would change (exit 1 if any). Needs python3, rsvg-convert and fonts-comfortaa (for the lettering)."""

import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import addins  # noqa: E402
import backgrounds  # noqa: E402
import glasses  # noqa: E402
import menu  # noqa: E402
import ui  # noqa: E402
from svg import MARK, Svg  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
OWNED_ELSEWHERE = ("custom", "table")  # other artists' folders: never written here


def addin_files():
    out = []
    for name, w, h, fn, desc in addins.ADDINS:
        s = Svg(w, h, f"add-in: {desc}")
        s.add(*fn(s))
        out.append((f"drink/addin/{name}.svg", s.text(), f"add-in: {desc}", None))
    return out


def all_files():
    files = menu.files() + backgrounds.files() + glasses.files() + addin_files() + ui.files()
    names = {}
    for rel, *_ in files:
        stem = os.path.splitext(os.path.basename(rel))[0]
        if stem in names:
            raise SystemExit(f"generate: {stem} made twice ({names[stem]}, {rel})")
        names[stem] = rel
        if rel.split("/")[0] in OWNED_ELSEWHERE:
            raise SystemExit(f"generate: {rel} lies in a folder another artist owns")
    return files


def write(path, text, check, changed):
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if old == text:
        return
    changed.append(os.path.relpath(path, ROOT))
    if not check:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


def metadata(files):
    """sprites.json: ours replaced, entries for other folders' sprites kept."""
    path = os.path.join(SPRITES, "sprites.json")
    meta = json.load(open(path)) if os.path.exists(path) else {}
    ours = {os.path.splitext(os.path.basename(rel))[0] for rel, *_ in files}
    meta = {k: v for k, v in meta.items() if k not in ours}
    for rel, _, _, m in files:
        if m is None:
            continue
        name = os.path.splitext(os.path.basename(rel))[0]
        meta[name] = {"pivot": m} if isinstance(m, list) else m
    lines = [f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in sorted(meta.items())]
    return meta, "{\n" + ",\n".join(lines) + "\n}\n"


def svg_facts(path):
    head = open(path, encoding="utf-8").read(2000)
    vb = re.search(r'viewBox="[-\d.]+ [-\d.]+ ([\d.]+) ([\d.]+)"', head)
    note = re.search(r"<!--\s*(.*?)\s*-->", head, re.S)
    text = note.group(1).split(" | ")[0] if note else ""
    return (vb.group(1), vb.group(2)) if vb else ("?", "?"), text


SECTIONS = [
    ("menu", "Main menu"),
    ("drink/bg", "Backgrounds and the background chooser"),
    ("drink/glass", "Glasses and their masks"),
    ("drink/liquid", "Liquids"),
    ("drink/preview", "Whole drinks (carousel pictures)"),
    ("drink", "Foam, bubbles, shadow"),
    ("drink/addin", "Add-ins (ice and fruit)"),
    ("ui/icon", "Icon glyphs (ink, 120 px)"),
    ("ui", "Buttons, panels and prompts"),
    ("custom", "Creator art"),
    ("table", "Table view art"),
]


def readme(meta):
    rows = {}
    for root, _, names in os.walk(SPRITES):
        for f in names:
            if f.endswith(".svg"):
                folder = os.path.relpath(root, SPRITES).replace(os.sep, "/")
                rows.setdefault(folder, []).append(os.path.join(root, f))
    out = [README_HEAD]
    out.append(_drinks_table())
    known = [k for k, _ in SECTIONS]
    for folder in sorted(rows, key=lambda f: (known.index(f) if f in known else len(known), f)):
        title = dict(SECTIONS).get(folder, folder)
        out.append(f"\n### {title} — `{folder}/`\n\n| sprite | size | pivot, border | what it is for |\n|---|---|---|---|")
        for path in sorted(rows[folder]):
            name = os.path.splitext(os.path.basename(path))[0]
            (w, h), note = svg_facts(path)
            m = meta.get(name, {})
            extra = []
            if "pivot" in m:
                extra.append(f"pivot {m['pivot'][0]:g}, {m['pivot'][1]:g}")
            if "border" in m:
                extra.append("9-slice " + ", ".join(str(b) for b in m["border"]))
            out.append(f"| `{name}` | {w}×{h} | {'; '.join(extra)} | {note} |")
    return "\n".join(out) + "\n"


def _drinks_table():
    lines = ["\n## The eight drinks\n",
             "Each drink is a glass, its mask, a liquid and a foam colour; `drink_<name>` shows the whole drink.\n",
             "| drink | glass | mask | liquid | liquid colour | foam colour (tint of `foam`) | foam y scale "
             "(`fizzSize`) | bubble emitters (a suggestion) |",
             "|---|---|---|---|---|---|---|---|"]
    for d in glasses.DRINKS:
        size = f"{max(0.05, round(d.foam_h / 108, 2)):g}" if d.foam_h else "0 (no foam)"
        lines.append(f"| {d.desc} | `{d.glass}` | `{d.glass}_mask` | `liquid_{d.name}` | `{d.colour}` | "
                     f"`{d.foam}` | {size} | {d.bubbles} |")
    lines.append("")
    lines.append("Backgrounds that show `sun_light`: " +
                 ", ".join(f"`{n}`" for n, _, _, sun in backgrounds.BACKGROUNDS if sun) + ".")
    return "\n".join(lines)


README_HEAD = """# Sprites

Every SVG under this folder is a sprite, named by its file stem (unique across folders). The build's
`atlas` target (`tools/atlas`) rasterises them at densities 1 and 0.5 into
`build/…/assets/atlas/1x/` and `…/0.5x/`: pages `page<N>.png` and `index.json`, where each sprite has
`page`, `x`, `y` (top-left in the page, y down), `w`, `h` (pixels at that density), `pivot`,
`ppu` (100 at 1x, 50 at 0.5x, so a sprite has the same world size at both) and `border` (9-slice
insets left, bottom, right, top, in that density's pixels).

- **Size.** The SVG's view box is the sprite's size in pixels at the reference resolution 1080×1920:
  a 160 px button is 1.6 world units, a background exactly fills a 10.8 × 19.2 view.
- **Pivot** is a fraction of the size from the bottom-left corner, y up; the centre (0.5, 0.5) unless
  `sprites.json` says otherwise. **Border** in `sprites.json` is in reference pixels.
- **Stacking a drink**: the liquid (pivot at its top centre, the surface) and the foam (pivot on its
  scallop line: put it on the surface, and its scallops hang 10 px into the liquid) are drawn inside the
  glass's `_mask`; the glass sprite goes over them; `glass_shadow` under the glass, not tilted. The
  glass, its mask and its `drink_` picture share one size and pivot. The liquid is a vertical
  gradient, so it may be stretched sideways; it is 720 px tall, more than any cavity (at most 560).
- **Tints.** `foam`, `bubble_small` and `bubble_big` are white so that a colour tints them.
- **Text.** Buttons with words carry their lettering as outlines (Comfortaa Bold): no font is needed
  at run time. For other labels use `btn_wide` (ink text) or `btn_wide_accent` (cream text); both
  keep text at 4.5 : 1 or more.
- **Review prompt.** `star_empty` is hollow and `star_filled` filled (not only a colour change).
  `btn_submit` is deep ink with an accent-orange rim: the label that the prompt turns accent orange
  (255, 67, 0) reads at 4.6 : 1 on it; fade the button while it is not interactable.
- **Add-ins** serve as their own button icons: put one on `btn_round` at about 100 px.
  The add-in templates map as written in each add-in's line below.

To change the art, edit the generator in `tools/atlas/art/` and run `python3 tools/atlas/art/generate.py`
(it rewrites these SVGs, `sprites.json` and this file; it leaves `custom/` and `table/` alone). To look
at it: `python3 tools/atlas/art/sheet.py out.png assets/sprites/drink/addin` makes a contact sheet.
Hand-made SVGs in other folders get a line here too when the generator runs: its first comment
becomes the description.
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    files = all_files()
    changed = []
    for rel, text, _, _ in files:
        write(os.path.join(SPRITES, rel), text, a.check, changed)
    meta, meta_text = metadata(files)
    write(os.path.join(SPRITES, "sprites.json"), meta_text, a.check, changed)
    if not a.check:
        # Sprites that this generator made once but no longer makes.
        ours = {os.path.join(SPRITES, rel) for rel, *_ in files}
        for root, _, names in os.walk(SPRITES):
            top = os.path.relpath(root, SPRITES).split(os.sep)[0]
            if top in OWNED_ELSEWHERE:
                continue
            for f in names:
                p = os.path.join(root, f)
                if f.endswith(".svg") and p not in ours and MARK in open(p, encoding="utf-8").read(600):
                    os.remove(p)
                    changed.append(os.path.relpath(p, ROOT) + " (removed)")
    write(os.path.join(SPRITES, "README.md"), readme(meta), a.check, changed)
    for c in changed:
        print(("would change " if a.check else "wrote ") + c)
    print(f"generate: {len(files)} sprites, {len(changed)} file(s) {'differ' if a.check else 'written'}")
    return 1 if a.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
