"""Contact sheets for looking at the art: every SVG of a folder laid out on one picture.

    python3 sheet.py OUT.png DIR_OR_SVG... [--cell 200] [--bg checker|#RRGGBB] [--cols 6]

Sprites keep their relative size (scaled to fit a cell only when larger). Needs rsvg-convert."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True


def view_box(file):
    head = open(file, encoding="utf-8").read(600)
    m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', head)
    return float(m.group(3)), float(m.group(4))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("inputs", nargs="+")
    ap.add_argument("--cell", type=float, default=200)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--bg", default="checker")
    ap.add_argument("--scale", type=float, default=1.0, help="scale of the whole sheet")
    a = ap.parse_args()
    files = []
    for i in a.inputs:
        if os.path.isdir(i):
            for root, _, names in os.walk(i):
                files += [os.path.join(root, f) for f in names if f.endswith(".svg")]
        else:
            files.append(i)
    files.sort(key=lambda f: os.path.basename(f))
    tmpdir = tempfile.mkdtemp(prefix="fizz_sheet_")
    cell, cols = a.cell, a.cols
    label = 26
    rows = (len(files) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + label)
    parts = []
    if a.bg == "checker":
        parts.append('<defs><pattern id="k" width="32" height="32" patternUnits="userSpaceOnUse">'
                     '<rect width="32" height="32" fill="#9A9AA6"/><rect width="16" height="16" fill="#B8B8C4"/>'
                     '<rect x="16" y="16" width="16" height="16" fill="#B8B8C4"/></pattern></defs>'
                     f'<rect width="{W}" height="{H}" fill="url(#k)"/>')
    else:
        parts.append(f'<rect width="{W}" height="{H}" fill="{a.bg}"/>')
    for k, f in enumerate(files):
        w, h = view_box(f)
        s = min(1.0, (cell - 12) / w, (cell - 12) / h)
        x0 = (k % cols) * cell
        y0 = (k // cols) * (cell + label)
        dw, dh = w * s, h * s
        parts.append(f'<rect x="{x0 + 2}" y="{y0 + 2}" width="{cell - 4}" height="{cell - 4}" fill="none" '
                     f'stroke="#ffffff" stroke-opacity="0.3"/>')
        # Each sprite is rasterised on its own, as the atlas does, then placed as a PNG.
        png = os.path.join(tmpdir, f"{k}.png")
        subprocess.run(["rsvg-convert", "-z", f"{s * a.scale:g}", "-o", png, f], check=True)
        parts.append(f'<image x="{x0 + (cell - dw) / 2}" y="{y0 + (cell - dh) / 2}" width="{dw}" height="{dh}" '
                     f'href="file://{png}"/>')
        name = os.path.splitext(os.path.basename(f))[0]
        parts.append(f'<text x="{x0 + cell / 2}" y="{y0 + cell + 18}" font-family="Quicksand" font-size="17" '
                     f'text-anchor="middle" fill="#2E2A3A">{name} {int(w)}x{int(h)}</text>')
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * a.scale}" height="{H * a.scale}" '
           f'viewBox="0 0 {W} {H}">{"".join(parts)}</svg>')
    tmp = os.path.join(tmpdir, "sheet.svg")  # librsvg loads images only from beside the document
    with open(tmp, "w") as fh:
        fh.write(doc)
    subprocess.run(["rsvg-convert", "--unlimited", "-o", a.out, tmp], check=True)
    for f in os.listdir(tmpdir):
        os.remove(os.path.join(tmpdir, f))
    os.rmdir(tmpdir)
    print(f"{a.out}: {len(files)} sprites")


if __name__ == "__main__":
    sys.exit(main())
