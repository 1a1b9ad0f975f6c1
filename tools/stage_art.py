"""Sprite recipes of the stages' scenery: skies, ridges, clouds, floors, scrolling bands and the
props (trees, rocks, lanterns, lamp posts, a boat, crates, temple gates). Each function returns a
sprite recipe (canvas pixels, y down); make_stages.py writes them and places them.

Rules the battle relies on: a cloud is one opaque shape (its translucency comes from the sprite
renderer's colour, so overlapping puffs never show), a scrolling band is opaque (its tiles meet
edge to edge), and every glow fits inside its canvas.
"""
import math
import random


def grad(top, bottom, h, y0=0):
    return {"type": "linear", "from": [0, y0], "to": [0, y0 + h], "stops": [[0, top], [1, bottom]]}


def rect(x, y, w, h, fill):
    return {"type": "rect", "rect": [x, y, w, h], "fill": fill}


def rrect(x, y, w, h, r, fill):
    return {"type": "roundedRect", "rect": [x, y, w, h], "radius": r, "fill": fill}


def circle(cx, cy, r, fill):
    return {"type": "circle", "center": [cx, cy], "radius": r, "fill": fill}


def poly(points, fill):
    return {"type": "polygon", "points": [[round(x, 1), round(y, 1)] for x, y in points], "fill": fill}


def glow(cx, cy, r, color, falloff=2.0):
    return {"type": "glow", "center": [cx, cy], "radius": r, "color": color, "falloff": falloff}


def capsule(a, b, r, fill):
    return {"type": "capsule", "from": list(a), "to": list(b), "radius": r, "fill": fill}


def sprite(w, h, shapes, pivot=(0.5, 0.5)):
    return {"size": [w, h], "pivot": list(pivot), "shapes": shapes}


# --- sky and lights --------------------------------------------------------------------------------
def sky(stops):
    return sprite(8, 256, [{"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [0, 256],
                                                     "stops": stops}}], pivot=(0.5, 0))


def sun(core, halo, r=26, rays=None):
    shapes = [glow(64, 64, 64, halo, 2.2), glow(64, 64, 40, halo, 1.4), circle(64, 64, r, core)]
    if rays:
        shapes.insert(1, glow(64, 64, 50, rays, 3))
    return sprite(128, 128, shapes)


def moon(core, halo):
    return sprite(128, 128, [glow(64, 64, 64, halo, 2.4), circle(64, 64, 22, core),
                             circle(56, 58, 5, "#00000014"), circle(72, 70, 4, "#00000012"),
                             circle(66, 52, 3, "#00000010")])


def stars(seed, w=512, h=256, count=90):
    rnd = random.Random(seed)
    shapes = []
    for _ in range(count):
        x, y = rnd.uniform(4, w - 4), rnd.uniform(4, h * 0.8)
        big = rnd.random() < 0.12
        shapes.append(circle(round(x, 1), round(y, 1), 1.6 if big else 0.9, "#ffffff" if big else "#cfd8ff"))
    return sprite(w, h, shapes, pivot=(0.5, 0))


def cloud(seed, light, shade, w=256, h=96):
    """One cloud: round puffs over a flat base, all opaque; a shade band along the base."""
    rnd = random.Random(seed)
    base_y = h - 22
    puffs = []
    x = 34
    while x < w - 34:
        r = rnd.uniform(18, 30) * (1 - abs(x - w / 2) / w)
        puffs.append((x, base_y - r * 0.55, r))
        x += r * 1.1
    shapes = [rrect(18, base_y - 16, w - 36, 28, 14, shade)]
    shapes += [circle(round(px, 1), round(py + 4, 1), round(r, 1), shade) for px, py, r in puffs]
    shapes += [circle(round(px, 1), round(py, 1), round(r, 1), light) for px, py, r in puffs]
    shapes.append(rrect(22, base_y - 20, w - 44, 22, 11, light))
    return sprite(w, h, shapes)


# --- ridges and silhouettes ------------------------------------------------------------------------
def ridge_points(seed, w, h, base, amp, bumps, jag):
    rnd = random.Random(seed)
    pts = [(0, h)]
    n = 64
    phase = [rnd.uniform(0, 6.28) for _ in range(3)]
    for i in range(n + 1):
        t = i / n
        y = base - amp * (0.55 * math.sin(t * bumps * 6.28 + phase[0]) + 0.3 * math.sin(t * bumps * 2.1 * 6.28 + phase[1])
                          + 0.15 * math.sin(t * bumps * 5.3 * 6.28 + phase[2]))
        y += rnd.uniform(-jag, jag)
        pts.append((w * t, max(2, min(h - 2, y))))
    pts.append((w, h))
    return pts


def ridge(seed, top, bottom, base=0.45, amp=0.35, bumps=2.0, jag=1.5, w=1024, h=160, extra=(), rim=None):
    """A silhouette across the canvas; `rim` lights its crest (the ridge drawn again a little
    lower in its own colour over a rim-coloured copy)."""
    pts = ridge_points(seed, w, h, h * base, h * amp, bumps, jag)
    shapes = []
    if rim:
        shapes.append(poly(pts, rim))
        pts = [(x, min(h, y + 5)) for x, y in pts]
    shapes.append(poly(pts, grad(top, bottom, h)))
    return sprite(w, h, shapes + list(extra), pivot=(0.5, 0))


def pine(x, ground, height, color, squash=1.0):
    """A pine silhouette: three stacked tiers and a trunk; `squash` narrows it for a canvas that
    is stretched sideways by its transform (a ridge)."""
    w = height * 0.42 * squash
    shapes = [rect(x - height * 0.03 * squash, ground - height * 0.22, height * 0.06 * squash, height * 0.22, color)]
    for k in range(3):
        top = ground - height * (1 - k * 0.26)
        bottom = ground - height * (0.38 - k * 0.14) + height * 0.12
        half = w * (0.55 + k * 0.22)
        shapes.append(poly([(x, top), (x + half, bottom), (x - half, bottom)], color))
    return shapes


def pagoda(x, ground, height, color, light=None, squash=1.0):
    """A three-roofed tower silhouette; `light` puts lit windows in it."""
    shapes = []
    w = height * 0.34 * squash
    y = ground
    for k in range(3):
        tier_h = height * (0.3 - k * 0.04)
        half = w * (1 - k * 0.22)
        shapes.append(rect(x - half * 0.6, y - tier_h, half * 1.2, tier_h, color))
        shapes.append(poly([(x - half * 1.25, y - tier_h + 4), (x + half * 1.25, y - tier_h + 4),
                            (x + half * 0.5, y - tier_h - height * 0.08), (x - half * 0.5, y - tier_h - height * 0.08)],
                           color))
        if light:
            shapes.append(rect(x - 2 * squash, y - tier_h * 0.7, 4 * squash, tier_h * 0.35, light))
        y -= tier_h + height * 0.06
    shapes.append(rect(x - 1.5 * squash, y - height * 0.12, 3 * squash, height * 0.14, color))
    return shapes


def skyline(seed, w, h, color, window, lit=0.35):
    """City roofs along the bottom of the canvas with scattered lit windows."""
    rnd = random.Random(seed)
    shapes = []
    x = 0
    while x < w:
        bw = rnd.uniform(26, 60)
        bh = rnd.uniform(h * 0.25, h * 0.7)
        shapes.append(rect(round(x, 1), round(h - bh, 1), round(bw, 1), round(bh + 1, 1), color))
        for wy in range(int(h - bh + 8), h - 6, 10):
            for wx in range(int(x + 5), int(x + bw - 6), 9):
                if rnd.random() < lit:
                    shapes.append(rect(wx, wy, 4, 5, window))
        x += bw + rnd.uniform(0, 6)
    return sprite(w, h, shapes, pivot=(0.5, 0))


# --- floors and bands ------------------------------------------------------------------------------
def floor(top, edge, mid, bottom, detail, seed, kind="rock", w=512, h=160):
    """The ground seen from the side: its walkable top edge at the canvas top (the pivot), the
    front face below with strata, stones or planks."""
    rnd = random.Random(seed)
    shapes = [rect(0, 0, w, h, grad(mid, bottom, h)), rect(0, 0, w, 9, top), rect(0, 9, w, 3, edge)]
    if kind == "planks":
        for i in range(1, 6):
            y = 12 + i * 22
            shapes.append(rect(0, y, w, 2, detail))
        for i in range(12):
            shapes.append(rect(round(rnd.uniform(0, w - 4), 1), 12, 2, h - 12, detail))
        for i in range(24):
            shapes.append(circle(round(rnd.uniform(4, w - 4), 1), round(rnd.uniform(20, h - 10), 1), 1.4, edge))
    elif kind == "tiles":
        for i in range(0, w, 64):
            shapes.append(rect(i, 12, 2, 40, detail))
        shapes.append(rect(0, 50, w, 3, detail))
        for i in range(32, w, 64):
            shapes.append(rect(i, 53, 2, 40, detail))
        shapes.append(rect(0, 92, w, 3, detail))
    else:
        for i in range(3):
            y = 30 + i * 38
            pts = [(0, y)] + [(x, y + rnd.uniform(-4, 4)) for x in range(0, w + 1, 32)] + [(w, y + 5), (0, y + 5)]
            shapes.append(poly(pts, detail))
        for _ in range(18):
            cx, cy = rnd.uniform(10, w - 10), rnd.uniform(18, h - 14)
            r = rnd.uniform(3, 8)
            shapes.append({"type": "circle", "center": [round(cx, 1), round(cy, 1)], "radius": round(r, 1),
                           "fill": edge})
    return sprite(w, h, shapes, pivot=(0.5, 1))


def band(color_top, color_bottom, accents, seed, w=256, h=40):
    """An opaque scrolling strip (water, lava, cloud sea): a gradient and light streaks that wrap
    across its left and right edges."""
    rnd = random.Random(seed)
    shapes = [rect(0, 0, w, h, grad(color_top, color_bottom, h))]
    for i in range(7):
        y = rnd.uniform(6, h - 6)
        x = rnd.uniform(0, w)
        length = rnd.uniform(18, 46)
        for dx in (0, -w):  # a streak crossing the right edge continues from the left one
            if x + dx + length > 0 and x + dx < w:
                shapes.append(rrect(round(x + dx, 1), round(y, 1), round(length, 1), 2.4, 1.2, accents))
    return sprite(w, h, shapes, pivot=(0.5, 1))


# --- props -------------------------------------------------------------------------------------------
def rocks(color, light, seed, w=192, h=80):
    rnd = random.Random(seed)
    shapes = []
    x = 12
    while x < w - 30:
        rw, rh = rnd.uniform(28, 56), rnd.uniform(26, 60)
        top = h - rh
        pts = [(x, h), (x + rw * 0.1, top + rh * 0.35), (x + rw * 0.35, top), (x + rw * 0.7, top + rh * 0.12),
               (x + rw, top + rh * 0.5), (x + rw * 1.05, h)]
        shapes.append(poly(pts, color))
        shapes.append(poly([(x + rw * 0.35, top + 3), (x + rw * 0.68, top + rh * 0.16), (x + rw * 0.45, top + rh * 0.4)],
                           light))
        x += rw * 0.8
    return sprite(w, h, shapes, pivot=(0.5, 0))


def grass(color, tip, seed, w=192, h=64):
    rnd = random.Random(seed)
    shapes = [rrect(0, h - 10, w, 14, 6, color)]
    for i in range(30):
        x = 4 + i * (w - 8) / 30 + rnd.uniform(-2, 2)
        top = h - rnd.uniform(18, 56)
        lean = rnd.uniform(-8, 8)
        shapes.append(poly([(x - 3, h - 4), (x + lean, top), (x + 3, h - 4)], color if i % 3 else tip))
    return sprite(w, h, shapes, pivot=(0.5, 0))


def pine_tree(dark, mid, seed):
    shapes = pine(96, 250, 230, dark) + pine(96, 250, 200, mid)[1:]
    return sprite(192, 256, shapes, pivot=(0.5, 6 / 256.0))


def paper_lantern(body, cap, light):
    """A hanging paper lantern with ribs, caps, a tassel and its inner light; hangs from the
    canvas top (its pivot)."""
    return sprite(96, 160, [
        glow(48, 82, 46, light, 2),
        rect(46, 0, 4, 36, "#3a2a1c"),
        rrect(34, 34, 28, 8, 3, cap),
        rrect(24, 40, 48, 72, 22, body),
        rrect(32, 46, 32, 60, 14, "#ffffff30"),
        rect(25, 58, 46, 2, "#00000030"), rect(25, 74, 46, 2, "#00000030"), rect(25, 90, 46, 2, "#00000030"),
        rrect(34, 110, 28, 8, 3, cap),
        rect(46, 118, 4, 18, cap),
        poly([(42, 134), (54, 134), (56, 154), (40, 154)], body)], pivot=(0.5, 1))


def lamp_post(metal, glass, light):
    """A harbour lamp post: a base, a post, an arm and a glass lamp with its glow."""
    return sprite(96, 256, [
        glow(60, 46, 36, light, 2),
        rrect(34, 236, 28, 20, 4, metal),
        rect(44, 60, 8, 180, metal),
        rect(44, 56, 28, 5, metal),
        rect(66, 56, 4, 12, metal),
        poly([(56, 68), (80, 68), (76, 92), (60, 92)], glass),
        rect(54, 64, 28, 5, metal), rect(58, 92, 20, 4, metal),
        circle(68, 80, 5, "#fffbe8")], pivot=(0.5, 0))


def stone_lantern(stone, light):
    return sprite(96, 160, [
        glow(48, 64, 30, light, 2),
        rrect(22, 140, 52, 20, 3, stone), rect(38, 96, 20, 46, stone), rrect(26, 86, 44, 12, 3, stone),
        rect(30, 52, 36, 34, stone), rect(38, 60, 20, 18, light),
        poly([(16, 54), (80, 54), (62, 32), (34, 32)], stone), circle(48, 26, 7, stone)], pivot=(0.5, 0))


def gate(wood, beam, w=256, h=256):
    """A temple gate: two pillars, a curved top beam and a tie beam."""
    return sprite(w, h, [
        rect(40, 40, 22, h - 40, wood), rect(w - 62, 40, 22, h - 40, wood),
        rect(30, 78, w - 60, 12, beam),
        poly([(0, 22), (w, 22), (w - 12, 44), (12, 44)], beam),
        poly([(8, 18), (w - 8, 18), (w, 6), (0, 6)], wood),
        rect(w / 2 - 8, 44, 16, 34, wood),
        rect(36, h - 14, 30, 14, "#4a3a30"), rect(w - 66, h - 14, 30, 14, "#4a3a30")], pivot=(0.5, 0))


def pillar(stone, cap, shade):
    return sprite(64, 256, [rect(12, 20, 40, 236, stone), rect(4, 8, 56, 16, cap), rect(0, 0, 64, 10, cap),
                            rect(16, 24, 5, 232, "#ffffff30"), rect(42, 24, 6, 232, shade),
                            rect(6, 246, 52, 10, cap)], pivot=(0.5, 0))


def broken_pillar(stone, shade):
    return sprite(64, 160, [poly([(12, 160), (12, 40), (24, 30), (32, 44), (44, 22), (52, 36), (52, 160)], stone),
                            rect(40, 40, 6, 120, shade), rect(4, 146, 56, 14, stone)], pivot=(0.5, 0))


def crates(wood, dark):
    return sprite(160, 96, [
        rect(8, 40, 56, 56, wood), rect(8, 40, 56, 4, dark), rect(8, 92, 56, 4, dark),
        poly([(10, 44), (14, 44), (62, 92), (58, 92)], dark),
        rect(64, 24, 72, 72, wood), rect(64, 24, 72, 4, dark), rect(64, 92, 72, 4, dark), rect(98, 24, 4, 72, dark),
        rrect(138, 52, 22, 44, 8, dark), rect(138, 62, 22, 3, wood), rect(138, 84, 22, 3, wood)], pivot=(0.5, 0))


def boat(hull, deck, sail, light):
    """A small fishing boat: hull with a stripe, a cabin with a lit window, a mast, a furled
    sail and a lantern at the stern; its glows fit the canvas."""
    return sprite(192, 128, [
        glow(36, 60, 22, light, 2), glow(120, 84, 18, light, 2),
        poly([(4, 96), (188, 96), (170, 124), (24, 124)], hull),
        rect(12, 98, 168, 4, deck),
        rrect(96, 72, 48, 26, 4, deck), rect(108, 78, 22, 12, light),
        rect(72, 10, 5, 88, deck),
        poly([(78, 16), (128, 88), (78, 88)], sail),
        rect(30, 64, 3, 34, deck), rrect(28, 54, 12, 12, 3, light)], pivot=(0.5, 0.1))


def volcano(body, rim, lava_glow, w=512, h=192):
    return sprite(w, h, [
        glow(w / 2, 40, 40, lava_glow, 1.6),
        poly([(0, h), (w * 0.3, 70), (w * 0.44, 44), (w * 0.56, 44), (w * 0.7, 70), (w, h)], body),
        poly([(w * 0.44, 44), (w * 0.56, 44), (w * 0.53, 56), (w * 0.47, 56)], rim),
        poly([(w * 0.47, 56), (w * 0.5, 54), (w * 0.52, 110), (w * 0.49, 120)], rim)], pivot=(0.5, 0))


def fence(wood, dark, w=256, h=96):
    shapes = []
    for x in range(10, w, 60):
        shapes += [rect(x, 10, 12, h - 10, wood), rect(x, 10, 12, 4, dark), poly([(x, 10), (x + 6, 2), (x + 12, 10)], wood)]
    shapes += [rect(0, 30, w, 8, wood), rect(0, 60, w, 8, wood), rect(0, 36, w, 2, dark), rect(0, 66, w, 2, dark)]
    return sprite(w, h, shapes, pivot=(0.5, 0))


def vent(rock, glow_color):
    """A rock with a glowing fissure breathing heat."""
    return sprite(128, 96, [glow(64, 46, 40, glow_color, 1.8),
                            poly([(4, 96), (18, 52), (44, 36), (60, 48), (78, 28), (108, 44), (124, 96)], rock),
                            poly([(58, 96), (62, 60), (70, 50), (68, 72), (74, 96)], "#ffb04a"),
                            poly([(62, 70), (66, 58), (68, 80)], "#fff0a0")], pivot=(0.5, 0))


def barrel(wood, hoop):
    return sprite(64, 80, [rrect(6, 4, 52, 76, 16, wood), rect(6, 16, 52, 5, hoop), rect(6, 60, 52, 5, hoop),
                           rect(22, 6, 4, 72, "#00000020")], pivot=(0.5, 0))


def wisp(color, w=256, h=64):
    """A low drifting cloud wisp: one opaque shape."""
    return sprite(w, h, [rrect(10, 24, w - 20, 28, 14, color)] + [circle(x, 30, 18 - abs(x - w / 2) / 14, color)
                                                                   for x in range(50, w - 40, 34)])


def sparkle(color):
    return sprite(16, 16, [glow(8, 8, 8, color, 1.8), circle(8, 8, 2, "#ffffff")])
