"""Lettering as outlines: text set in Comfortaa Bold by librsvg, read back as path data.

The sprites hold plain paths, so the build needs no fonts; only regenerating the art does
(fonts-comfortaa and rsvg-convert, both installed by tools/setup.sh)."""

import re
import subprocess

from svg import n

_NUM = re.compile(r"-?\d+(?:\.\d+)?(?:e-?\d+)?")


def outline(text, size, family="Comfortaa", weight="bold", spacing=0):
    """Returns (subpaths, bbox) for the text with its baseline at y = 0 and its left edge at x = 0.

    subpaths: list of path-data strings, one per closed contour, in reading order.
    bbox: (x0, y0, x1, y1) of all contours."""
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="1000" viewBox="0 0 4000 1000">'
           f'<text x="100" y="600" font-family="{family}" font-weight="{weight}" font-size="{size}" '
           f'letter-spacing="{spacing}">{text}</text></svg>')
    out = subprocess.run(["rsvg-convert", "-f", "svg"], input=doc.encode(), capture_output=True, check=True).stdout
    data = " ".join(re.findall(r'd="([^"]+)"', out.decode()))
    if not data.strip():
        raise RuntimeError(f"no outlines for {text!r}: is the font {family} installed?")
    subpaths = []
    for part in re.findall(r"M[^M]+", data):
        # Move to the origin and shorten the numbers.
        tokens = re.findall(r"[A-Za-z]|" + _NUM.pattern, part)
        out_tokens, coords = [], []
        axis = 0
        for t in tokens:
            if t.isalpha():
                out_tokens.append(t)
                axis = 0
            else:
                v = float(t) - (100 if axis == 0 else 600)
                coords.append((axis, v))
                out_tokens.append(n(v))
                axis ^= 1
        d = _join(out_tokens)
        if len(re.findall(r"[CLQ]", d)) >= 2:  # drop empty moves
            subpaths.append(d)
    xs = [v for a, v in _all_coords(subpaths) if a == 0]
    ys = [v for a, v in _all_coords(subpaths) if a == 1]
    return subpaths, (min(xs), min(ys), max(xs), max(ys))


def _join(tokens):
    s = ""
    prev_alpha = True
    for t in tokens:
        if t.isalpha():
            s += t
            prev_alpha = True
        else:
            s += ("" if prev_alpha else " ") + t
            prev_alpha = False
    return s


def _all_coords(subpaths):
    for d in subpaths:
        axis = 0
        for t in re.findall(r"[A-Za-z]|" + _NUM.pattern, d):
            if t.isalpha():
                axis = 0
                continue
            yield axis, float(t)
            axis ^= 1


def bbox(d):
    xs = [v for a, v in _all_coords([d]) if a == 0]
    ys = [v for a, v in _all_coords([d]) if a == 1]
    return min(xs), min(ys), max(xs), max(ys)


def placed(text, size, cx, baseline, **kw):
    """Path data for the text centred on cx with its baseline at `baseline`."""
    subpaths, (x0, y0, x1, y1) = outline(text, size, **kw)
    dx = cx - (x0 + x1) / 2
    return translate(" ".join(subpaths), dx, baseline), (x0 + dx, y0 + baseline, x1 + dx, y1 + baseline)


def translate(d, dx, dy):
    tokens = re.findall(r"[A-Za-z]|" + _NUM.pattern, d)
    out, axis = [], 0
    for t in tokens:
        if t.isalpha():
            out.append(t)
            axis = 0
        else:
            out.append(n(float(t) + (dx if axis == 0 else dy)))
            axis ^= 1
    return _join(out)


def scale(d, s, ox=0, oy=0):
    tokens = re.findall(r"[A-Za-z]|" + _NUM.pattern, d)
    out, axis = [], 0
    for t in tokens:
        if t.isalpha():
            out.append(t)
            axis = 0
        else:
            o = ox if axis == 0 else oy
            out.append(n(o + (float(t) - o) * s))
            axis ^= 1
    return _join(out)
