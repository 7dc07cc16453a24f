#!/usr/bin/env python3
"""Draws the application's icon set as SVG files into resources/icons/.

Every drawing is one <path> element directly under <svg>: the icon store reads
only that element and fills it with non-zero winding, so outlines are written
as filled shapes and every hole runs against its outer edge. Curves are kept
as polygons so that shapes can be rotated freely here.

Run it again after changing a drawing; the SVG files are committed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "icons")


def area(pts):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1])) / 2


def cw(pts):
    """Clockwise on screen (y down): positive shoelace area."""
    return pts if area(pts) > 0 else pts[::-1]


def ccw(pts):
    return cw(pts)[::-1]


def rect(x, y, w, h):
    return [cw([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])]


def circle_pts(cx, cy, r, n=48):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def disc(cx, cy, r):
    return [cw(circle_pts(cx, cy, r))]


def ring(cx, cy, r, t):
    return [cw(circle_pts(cx, cy, r)), ccw(circle_pts(cx, cy, r - t))]


def rect_ring(x, y, w, h, t):
    return rect(x, y, w, h) + [ccw([(x + t, y + t), (x + w - t, y + t), (x + w - t, y + h - t), (x + t, y + h - t)])]


def poly(pts):
    return [cw(list(pts))]


def poly_ring(pts, inner):
    return [cw(list(pts)), ccw(list(inner))]


def bar(x1, y1, x2, y2, t):
    """A straight stroke of thickness t with square ends."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * t / 2, dx / length * t / 2
    return poly([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)])


def polyline(points, t):
    shapes = []
    for a, b in zip(points, points[1:]):
        shapes += bar(a[0], a[1], b[0], b[1], t)
    for p in points[1:-1]:
        shapes += disc(p[0], p[1], t / 2)
    return shapes


def arc_band(cx, cy, r, t, a0, a1, n=24):
    """A curved stroke between angles a0 and a1 (degrees, 0 = right, clockwise)."""
    outer = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
              cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    inner = [(cx + (r - t) * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
              cy + (r - t) * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    return poly(outer + inner[::-1])


def rotate(shapes, angle, cx, cy):
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    return [[(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in sh] for sh in shapes]


def scale(shapes, f, ox=0, oy=0):
    return [[(ox + x * f, oy + y * f) for x, y in sh] for sh in shapes]


def path_data(shapes):
    parts = []
    for sh in shapes:
        parts.append("M" + " L".join("%.2f,%.2f" % p for p in sh) + " Z")
    return " ".join(parts)


def write(name, shapes, box=(100, 100)):
    with open(os.path.join(OUT, name), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %g %g">\n' % box)
        f.write('  <path fill="#ffffff" d="%s"/>\n' % path_data(shapes))
        f.write('</svg>\n')


# A 5 x 7 block alphabet for the word mark.
GLYPHS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}


def word(text, x, y, cell):
    shapes = []
    for i, ch in enumerate(text):
        rows = GLYPHS[ch]
        for r, row in enumerate(rows):
            c = 0
            while c < 5:
                if row[c] == "#":
                    start = c
                    while c < 5 and row[c] == "#":
                        c += 1
                    shapes += rect(x + (i * 6 + start) * cell, y + r * cell, (c - start) * cell, cell)
                else:
                    c += 1
    return shapes


def logo():
    # A control knob: a ring with a pointer and a dot.
    return ring(50, 50, 44, 9) + bar(50, 50, 50, 16, 10) + disc(50, 50, 9)


def down_arrow(cx, top, bottom, t=10):
    return bar(cx, top, cx, bottom - 14, t) + poly([(cx - 20, bottom - 22), (cx + 20, bottom - 22), (cx, bottom)])


def up_arrow(cx, top, bottom, t=10):
    return bar(cx, top + 14, cx, bottom, t) + poly([(cx - 20, top + 22), (cx + 20, top + 22), (cx, top)])


def tray():
    return rect(10, 84, 80, 8) + rect(10, 64, 8, 24) + rect(82, 64, 8, 24)


def speaker(cx, cy, r, t=4):
    return ring(cx, cy, r, t) + disc(cx, cy, max(1.5, r * 0.25))


def cabinet(kind):
    """Line drawing and mask of one cabinet type, in a 100 x 100 box."""
    t = 4
    if kind == "1x10 Combo":
        box, speakers = (22, 14, 56, 72), [(50, 58, 18)]
        extra = rect(26, 20, 48, 10)
    elif kind == "1x12_Combo":
        box, speakers = (18, 12, 64, 76), [(50, 58, 22)]
        extra = rect(22, 18, 56, 10)
    elif kind == "1x12":
        box, speakers = (20, 18, 60, 64), [(50, 50, 22)]
        extra = []
    elif kind == "2x10":
        box, speakers = (8, 24, 84, 52), [(30, 50, 17), (70, 50, 17)]
        extra = []
    elif kind == "2x12_Open":
        box, speakers = (6, 14, 88, 72), [(29, 56, 19), (71, 56, 19)]
        extra = rect(10, 20, 80, 8)
    elif kind == "2x12":
        box, speakers = (6, 22, 88, 56), [(29, 50, 19), (71, 50, 19)]
        extra = []
    elif kind == "2x12_Stack":
        box, speakers = (22, 6, 56, 88), [(50, 29, 19), (50, 71, 19)]
        extra = []
    elif kind == "4x10":
        box, speakers = (14, 8, 72, 84), [(33, 29, 15), (67, 29, 15), (33, 71, 15), (67, 71, 15)]
        extra = []
    elif kind == "4x12_Angle":
        outline = [(10, 16), (90, 6), (90, 94), (10, 94)]
        inner = [(14, 19.5), (86, 10.5), (86, 90), (14, 90)]
        speakers = [(31, 36, 16), (69, 32, 16), (31, 72, 16), (69, 72, 16)]
        line = poly_ring(outline, inner)
        for s in speakers:
            line += speaker(*s)
        return line, poly(outline)
    elif kind == "4x12":
        box, speakers = (10, 10, 80, 80), [(31, 31, 16), (69, 31, 16), (31, 69, 16), (69, 69, 16)]
        extra = []
    elif kind == "4x12_Over":
        box, speakers = (4, 4, 92, 92), [(28, 28, 18), (72, 28, 18), (28, 72, 18), (72, 72, 18)]
        extra = []
    else:
        raise ValueError(kind)
    x, y, w, h = box
    line = rect_ring(x, y, w, h, t) + extra
    for s in speakers:
        line += speaker(*s)
    return line, rect(x, y, w, h)


def di_box():
    """No cabinet: a direct box on the floor, its jacks and a lead out of it."""
    outline = [(14, 52), (86, 52), (86, 94), (14, 94)]
    inner = [(18, 56), (82, 56), (82, 90), (18, 90)]
    lead = polyline([(66, 65), (66, 40), (90, 20)], 4)
    line = poly_ring(outline, inner) + ring(34, 73, 8, 3) + ring(66, 73, 8, 3) + rect(44, 64, 12, 4) + lead
    # The mask spans the lead too, so both outlines scale alike.
    return line, poly(outline) + lead


CABS = ["1x10 Combo", "1x12_Combo", "1x12", "2x10", "2x12_Open", "2x12", "2x12_Stack",
        "4x10", "4x12_Angle", "4x12", "4x12_Over"]


def mic(kind, on_axis):
    """Line drawing and mask of one microphone, pointing up (on axis) or tilted."""
    if kind == "Condenser_67":
        body = (36, 30, 28, 62)
        head = [cw(circle_pts(50, 24, 18))]
        head_line = ring(50, 24, 18, 4) + bar(36, 24, 64, 24, 3) + bar(50, 10, 50, 38, 3)
    elif kind == "Condenser_414":
        body = (38, 40, 24, 52)
        head = rect(32, 6, 36, 36)
        head_line = rect_ring(32, 6, 36, 36, 4) + bar(32, 24, 68, 24, 3)
    elif kind == "Dynamic_57":
        body = (42, 34, 16, 58)
        head = poly([(38, 8), (62, 8), (58, 34), (42, 34)])
        head_line = poly_ring([(38, 8), (62, 8), (58, 34), (42, 34)], [(42, 12), (58, 12), (55, 30), (45, 30)]) \
            + bar(40, 20, 60, 20, 3)
    elif kind == "Dynamic_421":
        body = (40, 44, 20, 48)
        head = rect(30, 8, 40, 36)
        head_line = rect_ring(30, 8, 40, 36, 4) + bar(30, 18, 70, 18, 3) + bar(30, 30, 70, 30, 3)
    elif kind == "Ribbon_121":
        body = (44, 56, 12, 36)
        head = [cw([(50 + 22 * math.cos(a), 32 + 26 * math.sin(a)) for a in
                    [2 * math.pi * i / 48 for i in range(48)]])]
        head_line = poly_ring([(50 + 22 * math.cos(a), 32 + 26 * math.sin(a)) for a in [2 * math.pi * i / 48 for i in range(48)]],
                              [(50 + 18 * math.cos(a), 32 + 22 * math.sin(a)) for a in [2 * math.pi * i / 48 for i in range(48)]]) \
            + rect(48, 10, 4, 44)
    elif kind == "Ribbon_160":
        body = (44, 52, 12, 40)
        head = rect(28, 6, 44, 46)
        head_line = rect_ring(28, 6, 44, 46, 4) + rect(38, 10, 4, 38) + rect(48, 10, 4, 38) + rect(58, 10, 4, 38)
    else:
        raise ValueError(kind)
    bx, by, bw, bh = body
    line = head_line + rect_ring(bx, by, bw, bh, 4)
    mask = head + rect(bx, by, bw, bh)
    if not on_axis:
        line, mask = rotate(line, 40, 50, 50), rotate(mask, 40, 50, 50)
    return line, mask


MICS = ["Condenser_67", "Condenser_414", "Dynamic_57", "Dynamic_421", "Ribbon_121", "Ribbon_160"]


def gear():
    shapes = ring(50, 50, 32, 12)
    for i in range(8):
        shapes += rotate(rect(43, 8, 14, 16), i * 45, 50, 50)
    return shapes


def star():
    pts = []
    for i in range(10):
        r = 46 if i % 2 == 0 else 19
        a = math.radians(-90 + i * 36)
        pts.append((50 + r * math.cos(a), 52 + r * math.sin(a)))
    return poly(pts)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Logo.svg", logo())
    write("LogoWithText.svg", logo() + word("PELLMARCH", 120, 22, 8), box=(560, 100))
    write("Tarnowick Star.svg", star())
    write("Disconnected_USB.svg", rect_ring(30, 8, 40, 30, 6) + rect(38, 16, 8, 8) + rect(54, 16, 8, 8)
          + rect(24, 38, 52, 34) + bar(50, 72, 50, 94, 10))
    write("Disconnected_Lines.svg", bar(20, 30, 40, 44, 6) + bar(50, 10, 50, 34, 6) + bar(80, 30, 60, 44, 6)
          + bar(20, 70, 40, 56, 6) + bar(50, 90, 50, 66, 6) + bar(80, 70, 60, 56, 6))
    write("Settings.svg", gear())
    write("Download-Preset.svg", down_arrow(50, 6, 70) + tray())
    write("Download-Manual.svg", rect_ring(12, 6, 54, 70, 7) + rect(22, 18, 34, 6) + down_arrow(74, 30, 94))
    write("Download-TorVan.svg", rect_ring(8, 6, 56, 64, 7) + speaker(36, 38, 18) + down_arrow(78, 30, 94))
    write("export.svg", up_arrow(50, 6, 70) + tray())
    write("Save.svg", poly_ring([(10, 10), (76, 10), (90, 24), (90, 90), (10, 90)],
                                [(18, 18), (72, 18), (82, 28), (82, 82), (18, 82)])
          + rect(28, 18, 40, 22) + rect(28, 56, 44, 26))
    write("TorVan.svg", rect_ring(14, 6, 72, 88, 7) + speaker(50, 38, 20) + speaker(50, 76, 10))
    write("Presets.svg", rect(10, 14, 80, 12) + rect(10, 44, 80, 12) + rect(10, 74, 80, 12))
    write("Community.svg", disc(50, 30, 14) + poly([(26, 86), (30, 54), (70, 54), (74, 86)])
          + disc(20, 40, 10) + poly([(2, 80), (6, 58), (24, 58), (22, 80)])
          + disc(80, 40, 10) + poly([(78, 80), (76, 58), (94, 58), (98, 80)]))
    write("Local.svg", poly_ring([(6, 20), (40, 20), (48, 30), (94, 30), (94, 86), (6, 86)],
                                 [(14, 28), (36, 28), (44, 38), (86, 38), (86, 78), (14, 78)]))
    write("AmpPresets.svg", rect_ring(6, 20, 88, 60, 7) + disc(26, 50, 8) + disc(50, 50, 8) + disc(74, 50, 8))
    write("Arrow-Back.svg", polyline([(66, 10), (30, 50), (66, 90)], 12))
    write("Arrow-Forward.svg", polyline([(34, 10), (70, 50), (34, 90)], 12))
    write("Email.svg", rect_ring(6, 20, 88, 60, 7) + polyline([(12, 26), (50, 56), (88, 26)], 7))
    cat_line, cat_mask = di_box()
    write("Cat_line.svg", cat_line)
    write("Cat_mask.svg", cat_mask)
    write("Fader_line.svg", rect(47, 6, 6, 88) + rect_ring(32, 50, 36, 18, 5))
    write("Fader_mask.svg", rect(32, 50, 36, 18))
    write("Small EQ Icon.svg", rect(18, 10, 6, 80) + rect(47, 10, 6, 80) + rect(76, 10, 6, 80)
          + rect(12, 60, 18, 10) + rect(41, 26, 18, 10) + rect(70, 48, 18, 10))
    for c in CABS:
        write(c + "_line.svg", cabinet(c)[0])
    write("Small Amps Icon.svg", rect_ring(6, 24, 88, 52, 7) + rect(16, 34, 68, 8) + disc(28, 60, 6) + disc(50, 60, 6) + disc(72, 60, 6))
    for c in CABS:
        write(c + "_mask.svg", cabinet(c)[1])
    for m in MICS:
        for on in (True, False):
            write("%s_%s_line.svg" % (m, "on" if on else "off"), mic(m, on)[0])
    write("Mic_57_Icon_Line.svg", mic("Dynamic_57", True)[0])
    for m in MICS:
        for on in (True, False):
            write("%s_%s_mask.svg" % (m, "on" if on else "off"), mic(m, on)[1])
    write("Tuner.svg", arc_band(50, 70, 46, 8, 200, 340) + bar(50, 70, 70, 28, 7) + disc(50, 70, 8))
    write("Delay.svg", disc(18, 50, 12) + ring(48, 50, 10, 5) + ring(72, 50, 8, 4) + ring(90, 50, 6, 3))
    write("Modulation.svg", polyline([(4 + i * 4, 50 - 30 * math.sin(i * math.pi / 11)) for i in range(24)], 8))
    write("Reverb.svg", disc(20, 50, 8) + arc_band(20, 50, 34, 7, -50, 50) + arc_band(20, 50, 56, 7, -45, 45)
          + arc_band(20, 50, 78, 7, -38, 38))
    write("NoiseGate.svg", rect(8, 44, 22, 12) + rect(70, 44, 22, 12) + rect(38, 14, 8, 72) + rect(54, 14, 8, 72))
    write("Distortion.svg", polyline([(6, 50), (20, 20), (36, 80), (52, 20), (68, 80), (84, 20), (94, 50)], 8))
    return 0


if __name__ == "__main__":
    sys.exit(main())
