#!/usr/bin/python3
"""Writes the site plans the DXF backdrop tests read, with ezdxf (Debian's
python3-ezdxf), and beside each the geometry it holds, one entity a line:

    line X0 Y0 X1 Y1
    point X Y
    polyline open|closed X Y X Y ...

Circles and texts are in the plans too; they are not drawn, so they are not
listed. Run from anywhere: /usr/bin/python3 tests/frontend/plot/make_ezdxf_plans.py
"""
import os

import ezdxf

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "dxf")


def site_plan(doc, expected, light):
    msp = doc.modelspace()
    # The property line, a building, a road and three wells.
    boundary = [(0, -50), (750, -50), (750, 50), (0, 50)]
    building = [(100, 10), (160, 10), (160, 35), (100, 35)]
    road = [(0, -30), (200, -25.5), (400, -20), (750, -35.25)]
    for points, closed in ((boundary, True), (building, True), (road, False)):
        if light:
            msp.add_lwpolyline(points, close=closed)
        else:
            msp.add_polyline2d(points, close=closed)
        flat = " ".join(f"{x:g} {y:g}" for x, y in points)
        expected.append(f"polyline {'closed' if closed else 'open'} {flat}")
    msp.add_line((300, 0), (500, 12.5))
    expected.append("line 300 0 500 12.5")
    for x, y in ((50, 0), (220, -10), (600, 20)):
        msp.add_point((x, y))
        expected.append(f"point {x:g} {y:g}")
    msp.add_circle((130, 22), radius=5)
    msp.add_text("Building 1", dxfattribs={"insert": (100, 40), "height": 4})


def write(name, version, light):
    doc = ezdxf.new(version)
    expected = []
    site_plan(doc, expected, light)
    doc.saveas(os.path.join(OUT, name + ".dxf"))
    with open(os.path.join(OUT, name + ".expected"), "w", encoding="ascii") as f:
        f.write("\n".join(expected) + "\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("site_r12", "R12", light=False)
    write("site_r2000", "R2000", light=True)
