#!/usr/bin/env python3
"""Writes the globe's wire-frame mesh, planets2.csv.

A sphere of radius 100 in the Earth frame (+X latitude 0 / longitude 90 east,
+Y the north pole, +Z latitude 0 / longitude 0), cut along meridians and
parallels every STEP degrees: quadrilaterals between the parallels and
triangles around the poles, corners counter-clockwise seen from outside.

Records, one a line, CR LF:
    N,0,0                  vertex count
    X,Y,Z                  N vertices: the north pole, the parallels from
                           north to south (longitude -180 + STEP*k eastward),
                           the south pole
    F,0,0,0,0              face count
    n,v1,v2,v3,v4          F faces: n = 4 or 3 (a triangle's v4 is 0)

Usage: tools/make_mesh.py [STEP] > assets/planets2.csv
"""
import math
import sys

RADIUS = 100.0


def number(v):
    """Six decimals at most, no trailing zeros, no minus on a zero."""
    text = f"{v:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def point(lat, lon):
    la, lo = math.radians(lat), math.radians(lon)
    return (RADIUS * math.cos(la) * math.sin(lo), RADIUS * math.sin(la), RADIUS * math.cos(la) * math.cos(lo))


def build(step):
    if step <= 0 or 90 % step or 360 % step:
        raise ValueError("the step must divide 90 and 360")
    lons = [-180 + step * k for k in range(360 // step)]
    lats = [90 - step * k for k in range(1, 180 // step)]  # north to south, poles excluded
    verts = [(0.0, RADIUS, 0.0)]
    for lat in lats:
        verts.extend(point(lat, lon) for lon in lons)
    verts.append((0.0, -RADIUS, 0.0))
    north, south, m = 0, len(verts) - 1, len(lons)

    def at(row, col):  # row 0 is the northernmost parallel
        return 1 + row * m + col % m

    faces = []
    for col in range(m):  # the north cap: west, east, pole
        faces.append((3, at(0, col), at(0, col + 1), north, 0))
    for row in range(len(lats) - 1):  # south-west, south-east, north-east, north-west
        for col in range(m):
            faces.append((4, at(row + 1, col), at(row + 1, col + 1), at(row, col + 1), at(row, col)))
    last = len(lats) - 1
    for col in range(m):  # the south cap: pole, east, west
        faces.append((3, south, at(last, col + 1), at(last, col), 0))
    return verts, faces


def check(verts, faces):
    """Every face's normal (P1 - P2) x (P1 - P3) points away from the centre."""
    for n, *idx in faces:
        p1, p2, p3 = (verts[i] for i in idx[:3])
        a = [p1[i] - p2[i] for i in range(3)]
        b = [p1[i] - p3[i] for i in range(3)]
        normal = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
        centre = [sum(verts[i][k] for i in idx[:n]) / n for k in range(3)]
        if sum(normal[k] * centre[k] for k in range(3)) <= 0:
            raise AssertionError(f"face {idx} is not counter-clockwise seen from outside")


def main():
    step = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    verts, faces = build(step)
    check(verts, faces)
    out = [f"{len(verts)},0,0"]
    out += [",".join(number(c) for c in v) for v in verts]
    out.append(f"{len(faces)},0,0,0,0")
    out += [",".join(str(c) for c in f) for f in faces]
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
