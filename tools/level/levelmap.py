#!/usr/bin/env python3
"""Draws each storey of content/house/layout.json as an ASCII map (1 character = 0.5 m, north = +z up).

Usage: levelmap.py [layout.json]. Prints one map per storey with its legend, ready to paste into PLAN.md.

  .  floor            #  wall             (gap) archway        i  jail bars
  A-Z doors (legend)  =  stair flights     ~  slab opening over a stair below
  %  furniture        W  hiding wardrobe   a-z things of the puzzle chain (legend)
  o  patrol point     *  hint viewpoint    @  player start      M  monster start
"""

import json
import math
import os
import sys

STEP = 0.5
X0, X1 = -13.0, 21.5
Z0, Z1 = -13.5, 14.5


def cell(x, z):
    return int(math.floor((x - X0) / STEP)), int(math.floor((Z1 - z) / STEP))


def draw(layout, storey):
    cols = int(round((X1 - X0) / STEP))
    rows = int(round((Z1 - Z0) / STEP))
    grid = [[" "] * cols for _ in range(rows)]

    def put(x, z, ch):
        c, r = cell(x, z)
        if 0 <= r < rows and 0 <= c < cols:
            grid[r][c] = ch

    def fill(rect, ch, inset=0.0):
        x0, z0, x1, z1 = rect
        for r in range(rows):
            for c in range(cols):
                x = X0 + (c + 0.5) * STEP
                z = Z1 - (r + 0.5) * STEP
                if x0 + inset < x < x1 - inset and z0 + inset < z < z1 - inset:
                    grid[r][c] = ch

    def line(ax, az, bx, bz, ch):
        n = int(max(abs(bx - ax), abs(bz - az)) / (STEP / 4)) + 1
        for i in range(n + 1):
            t = i / n
            put(ax + (bx - ax) * t, az + (bz - az) * t, ch)

    rooms = [r for r in layout["rooms"] if r["storey"] == storey]
    for r in rooms:
        fill(r["rect"], ".")
    for o in layout["objects"]:
        if o.get("storey") == storey and o.get("blocksFloor"):
            fill_footprint(o, put)
    for r in rooms:
        x0, z0, x1, z1 = r["rect"]
        line(x0, z0, x1, z0, "#")
        line(x1, z0, x1, z1, "#")
        line(x1, z1, x0, z1, "#")
        line(x0, z1, x0, z0, "#")
    for w in layout.get("wallOverrides", []):
        if w["storey"] == storey and w["kind"] == "bars":
            line(w["from"][0], w["from"][1], w["to"][0], w["to"][1], "i")
    legend_doors = []
    letter = iter("ABCDEFGHIJKLNOPQRSTUVXYZ")
    for d in layout["doors"]:
        if d["storey"] != storey:
            continue
        a, c, half = d["wall"]["at"], d["center"], d["width"] / 2
        if d["kind"] == "arch":
            ch = "."
        else:
            ch = next(letter)
            legend_doors.append((ch, d))
        if d["wall"]["axis"] == "x":
            line(a, c - half + 0.05, a, c + half - 0.05, ch)
        else:
            line(c - half + 0.05, a, c + half - 0.05, a, ch)
    for s in layout["stairs"]:
        if s["from"] == storey:
            fill(s["footprint"], "=", 0.05)
        elif s["to"] == storey:
            fill(s["footprint"], "~", 0.05)
    for w in layout["monster"]["waypoints"]:
        if w["storey"] == storey:
            put(w["pos"][0], w["pos"][2], "o")
    for h in layout["cameras"]["hints"]:
        if int(math.floor(h["pos"][1] / 5.0) * 5) == storey:
            put(h["pos"][0], h["pos"][2], "*")
    legend_things = []
    letters = iter("abcdefghjkmnpqrstuvwxyz")
    hides = set(layout["hidingWardrobes"])
    for o in layout["objects"]:
        if o.get("storey") != storey or o.get("kind") in ("ref", "marker", "furniture") or o["id"].startswith(("MorgueLamp", "Crate")):
            continue
        if o["id"] in hides:
            put(o["pos"][0], o["pos"][2], "W")
            continue
        if o.get("kind") == "fixture" and "clueFor" not in o and o["id"] not in ("BigLock", "BathroomValve"):
            continue
        if o["id"][-1].isdigit() and o["id"][-1] != "0":
            continue
        ch = next(letters, "?")
        legend_things.append((ch, o))
        put(o["pos"][0], o["pos"][2], ch)
    shown = {grid[r][c] for r in range(rows) for c in range(cols)}
    for i, (ch, o) in enumerate(legend_things):
        if ch not in shown:
            c, r = cell(o["pos"][0], o["pos"][2])
            legend_things[i] = (ch + " (drawn under " + grid[r][c] + ")", o)
    st = layout["player"]["start"]
    if int(math.floor(st["pos"][1] / 5.0) * 5) == storey:
        put(st["pos"][0], st["pos"][2], "@")
    mo = layout["monster"]["start"]
    if int(math.floor(mo["pos"][1] / 5.0) * 5) == storey:
        put(mo["pos"][0], mo["pos"][2], "M")
    # trim empty columns and rows at the edges
    used_c = [c for c in range(cols) if any(grid[r][c] != " " for r in range(rows))]
    used_r = [r for r in range(rows) if any(ch != " " for ch in grid[r])]
    c0, c1 = min(used_c), max(used_c)
    out = []
    xs = X0 + c0 * STEP
    out.append("x from %.1f (left) to %.1f (right); z from %.1f (top) to %.1f (bottom)" % (
        xs, X0 + (c1 + 1) * STEP, Z1 - min(used_r) * STEP, Z1 - (max(used_r) + 1) * STEP))
    ruler = "".join("|" if abs((X0 + (c + 0.5) * STEP) % 5.0 - 0.25) < 1e-6 else " " for c in range(c0, c1 + 1))
    out.append("     " + ruler)
    for r in used_r:
        z = Z1 - (r + 0.5) * STEP
        label = ("%5.1f" % (z - 0.25)) if abs((z - 0.25) % 5.0) < 1e-6 else "     "
        out.append(label + "".join(grid[r][c0:c1 + 1]).rstrip())
    out.append("     ruler marks: x = " + ", ".join("%g" % v for v in frange_marks(xs, X0 + (c1 + 1) * STEP)))
    return out, legend_doors, legend_things


def frange_marks(a, b):
    v = math.ceil(a / 5.0) * 5.0
    out = []
    while v < b:
        out.append(v)
        v += 5.0
    return out


def fill_footprint(o, put):
    yaw = math.radians(o.get("rot", [0, 0, 0])[1])
    hx, hz = o["size"][0] / 2, o["size"][2] / 2
    n = 8
    for i in range(n + 1):
        for j in range(n + 1):
            lx, lz = -hx + 2 * hx * i / n, -hz + 2 * hz * j / n
            x = o["pos"][0] + lx * math.cos(yaw) + lz * math.sin(yaw)
            z = o["pos"][2] - lx * math.sin(yaw) + lz * math.cos(yaw)
            put(x, z, "%")


def describe_door(d):
    bits = [d["kind"]]
    p = d.get("player")
    if isinstance(p, dict) and "opensAt" in p:
        bits.append("opens at %s" % (("milestone %d" % p["opensAt"]) if isinstance(p["opensAt"], int) else p["opensAt"]))
    if isinstance(p, dict) and "crawlAt" in p:
        bits.append("crawl from milestone %d" % p["crawlAt"])
    if d.get("oneSided"):
        bits.append("bolted in %s (%s)" % (d["oneSided"]["boltSide"], d["oneSided"]["opensWhen"]))
    if d.get("requiredItem"):
        bits.append("needs %s" % d["requiredItem"])
    return ", ".join(bits)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "content", "house", "layout.json")
    with open(path) as f:
        layout = json.load(f)
    for s in layout["storeys"]:
        grid, doors, things = draw(layout, s["y"])
        print("### Storey y = %d: %s (%s)" % (s["y"], s["name"], s["walls"]))
        print()
        print("```")
        for row in grid:
            print(row)
        print("```")
        print()
        rooms = [r["name"] for r in layout["rooms"] if r["storey"] == s["y"]]
        print("Rooms: " + ", ".join(rooms) + ".")
        print()
        if doors:
            print("Doors: " + "; ".join("**%s** %s (%s)" % (ch, d["name"], describe_door(d)) for ch, d in doors) + ".")
            print()
        if things:
            print("Things: " + "; ".join("**%s** %s" % (ch.split(" ")[0], o["id"] + (
                "-%d" % (count_series(layout, o["id"][:-1]) - 1) if o["id"].endswith("0") else "") + (
                " " + ch.split(" ", 1)[1] if " " in ch else "")) for ch, o in things) + ".")
            print()


def count_series(layout, prefix):
    return sum(1 for o in layout["objects"] if o["id"].startswith(prefix) and o["id"][len(prefix):].isdigit())


if __name__ == "__main__":
    main(sys.argv)
