#!/usr/bin/env python3
"""Draws the bitmaps of the round image buttons and writes them as PNG files.

Every button is a 36 x 36 disc on white: the white outside is cut away by the
shared mask (black disc on white). Each look is a dark rim around a vertical
gradient with a glyph in the middle:

  normal    slate blue face, light glyph
  rollover  warm, lighter face, the same glyph (also used while pressed)
  disabled  grey face, faded glyph

Files: round_mask.png (shared by every round button), play_main/over (the
search dialog's play button), and record_, stop_ and delete_
main/over/disabled (the list frame). The pressed look of each button is its
rollover bitmap. The learning frame's replay button is a rounded bar of
33 x 29 in the same looks, with a mask of its own: replay_mask/main/over.

The 16 x 16 faces of the image radio buttons (radio_*.png, bitmaps 135-138)
and image check boxes (check_*.png, 139-142) follow the same style: a dark rim
round a pale face when unchecked, the slate blue face with a light glyph (dot
or tick) when checked, greys when disabled. They lie on pure blue (0xFF0000 as
the dialogs give colours), which their image list makes transparent; no pixel
inside a face is pure blue. palette_*.png are the 24 x 24 icons of the four
controls in the form designer, on a transparent background.

Only the standard library is used, so the files can be drawn anew anywhere:

    python3 src/resources/make_bitmaps.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 36
CENTRE = SIZE / 2.0
RIM_RADIUS = 18.0    # drawn a little past the mask so its edge pixels are rim
FACE_RADIUS = 15.6
MASK_RADIUS = 17.2
SAMPLES = 4          # per axis, for smooth edges inside the disc

WHITE = (255, 255, 255)
# The lightest colour inside a button: pure white would be cut away wherever a
# bitmap serves as its own shape.
LIGHTEST = (252, 252, 252)

# Per look: rim, face top, face bottom, glyph, glyph shadow.
LOOKS = {
    "main": ((0x3A, 0x33, 0x52), (0x9C, 0x9A, 0xC4), (0x4E, 0x47, 0x78),
             (0xFC, 0xFC, 0xFC), (0x2A, 0x24, 0x40)),
    "over": ((0x6A, 0x3E, 0x1A), (0xFF, 0xD8, 0xA8), (0xD8, 0x7A, 0x2A),
             (0xFC, 0xFC, 0xFC), (0x6A, 0x32, 0x08)),
    "disabled": ((0x86, 0x86, 0x8C), (0xDA, 0xDA, 0xDE), (0xA8, 0xA8, 0xAE),
                 (0xEE, 0xEE, 0xF0), (0x90, 0x90, 0x96)),
}

RECORD_RED = {"main": (0xE0, 0x30, 0x30), "over": (0xF0, 0x20, 0x20), "disabled": (0xC4, 0xB0, 0xB0)}


# --- shapes: each answers whether a point (pixel units) lies inside ---------

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def triangle(points):
    (ax, ay), (bx, by), (cx, cy) = points

    def inside(x, y):
        d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
        d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)

    return inside


def rounded_square(cx, cy, half, radius):
    def inside(x, y):
        dx = max(abs(x - cx) - (half - radius), 0.0)
        dy = max(abs(y - cy) - (half - radius), 0.0)
        return dx * dx + dy * dy <= radius * radius

    return inside


def segment(x0, y0, x1, y1, width):
    vx, vy = x1 - x0, y1 - y0
    length2 = vx * vx + vy * vy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / length2))
        px, py = x0 + t * vx - x, y0 + t * vy - y
        return px * px + py * py <= (width / 2.0) ** 2

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def arc(cx, cy, r, width, start_deg, end_deg):
    """A ring segment, angles in degrees clockwise from 3 o'clock (y down)."""

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2.0:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
        return (a - start_deg) % 360.0 <= (end_deg - start_deg) % 360.0

    return inside


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


# --- glyphs ------------------------------------------------------------------

def glyph_play():
    return triangle([(14.0, 10.5), (14.0, 25.5), (26.5, 18.0)])


def glyph_stop():
    return rounded_square(CENTRE, CENTRE, 6.5, 1.5)


def glyph_delete():
    return union(segment(12.5, 12.5, 23.5, 23.5, 3.6), segment(23.5, 12.5, 12.5, 23.5, 3.6))


def glyph_record():
    return disc(CENTRE, CENTRE, 7.0)


def glyph_replay():
    # Three quarters of a circle ending in an arrow head that points along it.
    r = 7.0
    ring = arc(CENTRE, CENTRE, r, 3.2, 320.0, 230.0)
    end = math.radians(320.0)
    ex, ey = CENTRE + r * math.cos(end), CENTRE + r * math.sin(end)
    # Tangent at the start of the arc, pointing against the arc's direction.
    tx, ty = math.sin(end), -math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    tip = (ex + tx * 5.0, ey + ty * 5.0)
    head = triangle([tip, (ex + nx * 4.6, ey + ny * 4.6), (ex - nx * 4.6, ey - ny * 4.6)])
    return union(ring, head)


# --- painting ----------------------------------------------------------------

def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def coverage(shape, px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / float(SAMPLES * SAMPLES)


def render(look, glyph, glyph_colour=None):
    rim, top, bottom, light, shadow = LOOKS[look]
    if glyph_colour is not None:
        light = glyph_colour
    outer = disc(CENTRE, CENTRE, RIM_RADIUS)
    face = disc(CENTRE, CENTRE, FACE_RADIUS)
    gloss = disc(CENTRE, CENTRE - 5.5, 9.5)
    glyph_shadow = shifted(glyph, 0.8, 1.0)
    rows = []
    for y in range(SIZE):
        row = []
        t = max(0.0, min(1.0, (y - (CENTRE - FACE_RADIUS)) / (2 * FACE_RADIUS)))
        face_colour = blend(top, bottom, t)
        for x in range(SIZE):
            c = WHITE
            a = a_outer = coverage(outer, x, y)
            if a:
                c = blend(c, rim, a)
                a = coverage(face, x, y)
                if a:
                    c = blend(c, face_colour, a)
                    a = coverage(face_and(gloss, face), x, y)
                    if a:
                        c = blend(c, WHITE, 0.18 * a)
                    a = coverage(glyph_shadow, x, y)
                    if a:
                        c = blend(c, shadow, 0.7 * a)
                    a = coverage(glyph, x, y)
                    if a:
                        c = blend(c, light, a)
            if a_outer:
                c = tuple(min(v, m) for v, m in zip(c, LIGHTEST))
            row.append(tuple(int(round(v)) for v in c))
        rows.append(row)
    return rows


def face_and(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def render_mask():
    inside = disc(CENTRE, CENTRE, MASK_RADIUS)
    return [[(0, 0, 0) if inside(x + 0.5, y + 0.5) else WHITE for x in range(SIZE)] for y in range(SIZE)]


def write_png(path, rows):
    height = len(rows)
    width = len(rows[0])
    alpha = len(rows[0][0]) == 4
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- the replay button: a rounded bar -----------------------------------------

REPLAY_W, REPLAY_H = 33, 29


def rounded_rect(cx, cy, half_w, half_h, radius):
    def inside(x, y):
        dx = max(abs(x - cx) - (half_w - radius), 0.0)
        dy = max(abs(y - cy) - (half_h - radius), 0.0)
        return dx * dx + dy * dy <= radius * radius

    return inside


def replay_shapes():
    cx, cy = REPLAY_W / 2.0, REPLAY_H / 2.0
    outer = rounded_rect(cx, cy, cx, cy, 8.0)
    face = rounded_rect(cx, cy, cx - 2.4, cy - 2.4, 6.0)
    mask = rounded_rect(cx, cy, cx - 0.6, cy - 0.6, 7.6)
    # The replay glyph of the round buttons, moved to the bar's centre.
    glyph = shifted(glyph_replay(), cx - CENTRE, cy - CENTRE)
    return outer, face, mask, glyph


def render_replay(look):
    rim, top, bottom, light, shadow = LOOKS[look]
    outer, face, _, glyph = replay_shapes()
    gloss = rounded_rect(REPLAY_W / 2.0, REPLAY_H / 2.0 - 5.0, REPLAY_W / 2.0 - 4.0, 6.0, 5.0)
    glyph_shadow = shifted(glyph, 0.8, 1.0)
    rows = []
    for y in range(REPLAY_H):
        t = max(0.0, min(1.0, (y - 2.4) / (REPLAY_H - 4.8)))
        face_colour = blend(top, bottom, t)
        row = []
        for x in range(REPLAY_W):
            c = WHITE
            a_outer = coverage(outer, x, y)
            if a_outer:
                c = blend(c, rim, a_outer)
                a = coverage(face, x, y)
                if a:
                    c = blend(c, face_colour, a)
                    a = coverage(face_and(gloss, face), x, y)
                    if a:
                        c = blend(c, WHITE, 0.18 * a)
                    a = coverage(glyph_shadow, x, y)
                    if a:
                        c = blend(c, shadow, 0.7 * a)
                    a = coverage(glyph, x, y)
                    if a:
                        c = blend(c, light, a)
                c = tuple(min(v, m) for v, m in zip(c, LIGHTEST))
            row.append(tuple(int(round(v)) for v in c))
        rows.append(row)
    return rows


def render_replay_mask():
    _, _, inside, _ = replay_shapes()
    return [[(0, 0, 0) if inside(x + 0.5, y + 0.5) else WHITE for x in range(REPLAY_W)]
            for y in range(REPLAY_H)]


# --- the small faces of the image check box and radio button -----------------

FACE = 16
# The image lists make this colour transparent (0xFF0000 in 0x00BBGGRR).
MASK_BLUE = (0, 0, 255)
# Edge pixels blend towards a colour between the dialogs' backgrounds, since
# the transparent colour itself must not bleed into them.
EDGE_GROUND = (172, 170, 190)

# Per look: rim, face top, face bottom, glyph, glyph shadow.
TOGGLE_LOOKS = {
    "on": LOOKS["main"],
    "off": ((0x3A, 0x33, 0x52), (0xFC, 0xFC, 0xFE), (0xD2, 0xD0, 0xE6), None, None),
    "dis_on": LOOKS["disabled"],
    "dis_off": ((0x98, 0x98, 0x9E), (0xF2, 0xF2, 0xF4), (0xD4, 0xD4, 0xD8), None, None),
}


def paint_small(size, outer, face, glyph, look, ground):
    """One face: rim (outer minus face), vertical gradient face with a gloss,
    glyph with its shadow. `ground` is None for a transparent background
    (RGBA) or the colour that fills what lies outside (RGB)."""
    rim, top, bottom, light, shadow = look
    bounds = [y for y in range(size) for x in range(size) if outer(x + 0.5, y + 0.5)]
    y0, y1 = min(bounds), max(bounds) + 1
    rows = []
    for y in range(size):
        row = []
        t = max(0.0, min(1.0, (y + 0.5 - y0) / float(y1 - y0)))
        face_colour = blend(top, bottom, t)
        for x in range(size):
            a_outer = coverage(outer, x, y)
            base = EDGE_GROUND if ground is not None else rim
            c = blend(base, rim, a_outer)
            a = coverage(face, x, y)
            if a:
                c = blend(c, face_colour, a)
                gloss = face_and(face, lambda px, py: py < y0 + (y1 - y0) * 0.42)
                a = coverage(gloss, x, y)
                if a:
                    c = blend(c, WHITE, 0.22 * a)
                if glyph is not None and light is not None:
                    a = coverage(shifted(glyph, 0.5, 0.6), x, y)
                    if a:
                        c = blend(c, shadow, 0.6 * a)
                    a = coverage(glyph, x, y)
                    if a:
                        c = blend(c, light, a)
            c = tuple(int(round(min(v, m))) for v, m in zip(c, LIGHTEST))
            if ground is None:
                row.append(c + (int(round(255 * a_outer)),))
            elif a_outer < 0.3:
                row.append(ground)
            else:
                row.append(c)
        rows.append(row)
    return rows


def radio_shapes(size, cx, cy):
    r = size / 2.0 - 0.5
    return disc(cx, cy, r), disc(cx, cy, r - 1.3), disc(cx, cy, r * 0.42)


def check_shapes(size, cx, cy):
    half = size / 2.0 - 0.5
    s = size / 16.0
    tick = union(segment(cx - 3.4 * s, cy + 0.2 * s, cx - 0.9 * s, cy + 2.7 * s, 2.2 * s),
                 segment(cx - 0.9 * s, cy + 2.7 * s, cx + 3.6 * s, cy - 3.0 * s, 2.2 * s))
    return (rounded_square(cx, cy, half, 2.6 * s), rounded_square(cx, cy, half - 1.3, 1.6 * s), tick)


def toggle_faces():
    faces = {}
    for kind, shapes in (("radio", radio_shapes), ("check", check_shapes)):
        outer, face, glyph = shapes(FACE, FACE / 2.0, FACE / 2.0)
        for look in ("on", "off", "dis_on", "dis_off"):
            faces["%s_%s.png" % (kind, look)] = paint_small(FACE, outer, face, glyph,
                                                             TOGGLE_LOOKS[look], MASK_BLUE)
    return faces


def overlay(rows, x0, y0, part):
    """Lays an RGBA part over RGBA rows at (x0, y0)."""
    for y, prow in enumerate(part):
        for x, (r, g, b, a) in enumerate(prow):
            if not a:
                continue
            under = rows[y0 + y][x0 + x]
            k = a / 255.0
            rgb = blend(under[:3], (r, g, b), k)
            alpha = under[3] + (255 - under[3]) * k
            rows[y0 + y][x0 + x] = tuple(int(round(v)) for v in rgb) + (int(round(alpha)),)


def caption_bars(rows, x0, y_centre):
    """Two short dark lines standing for a caption."""
    for y, length in ((y_centre - 2, 8), (y_centre + 1, 6)):
        for dy in (0, 1):
            for x in range(x0, x0 + length):
                rows[y + dy][x] = (0x40, 0x40, 0x48, 255)


def palette_icons():
    size = 24
    empty = lambda: [[(0, 0, 0, 0)] * size for _ in range(size)]
    icons = {}

    for kind, shapes, glyph_look in (("timgcheckbox", check_shapes, "on"),
                                     ("timgradiobutton", radio_shapes, "on")):
        rows = empty()
        outer, face, glyph = shapes(13, 6.5, 6.5)
        overlay(rows, 0, 5, paint_small(13, outer, face, glyph, TOGGLE_LOOKS[glyph_look], None))
        caption_bars(rows, 15, 12)
        icons["palette_%s.png" % kind] = rows

    # The round button: a play disc scaled to the icon.
    scale = 36.0 / size
    outer = lambda x, y: disc(CENTRE, CENTRE, RIM_RADIUS)(x * scale, y * scale)
    face = lambda x, y: disc(CENTRE, CENTRE, FACE_RADIUS)(x * scale, y * scale)
    glyph = lambda x, y: glyph_play()(x * scale, y * scale)
    icons["palette_timgbutton.png"] = paint_small(size, outer, face, glyph, LOOKS["main"], None)

    # The gradient button: a grey bar with cut corners and a caption line.
    rows = empty()
    for y in range(5, 19):
        for x in range(1, 23):
            corner = (x in (1, 22)) and (y in (5, 18))
            if corner:
                continue
            if x in (1, 22) or y in (5, 18):
                c = (110, 110, 110)
            elif y == 6 or x == 2:
                c = (237, 237, 237)
            elif y == 17 or x == 21:
                c = (166, 166, 166)
            else:
                v = 222 - 4 * (y - 7)
                c = (v, v, v)
            rows[y][x] = c + (255,)
    for y in (11, 12):
        for x in range(7, 17):
            rows[y][x] = (0x30, 0x30, 0x38, 255)
    icons["palette_tbuttonex.png"] = rows
    return icons


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    images = {"round_mask.png": render_mask()}
    buttons = {
        "play": (glyph_play(), ("main", "over")),
        "record": (glyph_record(), ("main", "over", "disabled")),
        "stop": (glyph_stop(), ("main", "over", "disabled")),
        "delete": (glyph_delete(), ("main", "over", "disabled")),
    }
    for name, (glyph, looks) in buttons.items():
        for look in looks:
            colour = RECORD_RED[look] if name == "record" else None
            images["%s_%s.png" % (name, look)] = render(look, glyph, colour)
    images["replay_mask.png"] = render_replay_mask()
    for look in ("main", "over"):
        images["replay_%s.png" % look] = render_replay(look)
    images.update(toggle_faces())
    images.update(palette_icons())
    for file_name, rows in sorted(images.items()):
        write_png(os.path.join(out, file_name), rows)
        print(file_name)


if __name__ == "__main__":
    main()
