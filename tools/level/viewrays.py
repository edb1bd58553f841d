#!/usr/bin/env python3
"""Checks the house plan in content/house/layout.json.

For every fixed camera of the game (the 25 hint viewpoints, the waking pose, the valve close-up, the hidden
wall crawl, the ritual and the exit) it computes the view ray and where it lands, and measures the planned
target object against it: distance, angle off the view centre, distance from the ray, whether the ray goes
through the object's box and whether a wall stands in between. It then checks the plan itself: rooms that
overlap, doors that do not sit on a wall between their two rooms, door leaves that swing the wrong way, the
one-sided door thresholds, stairs (risers, run, landing, slab opening), furniture in the way, reach of every
interactable, patrol points and their connected floor, hiding wardrobes, the bath, the boxes, the crawl, the
ritual, the puzzle answers, and a walk through the whole puzzle chain in order.

Usage: viewrays.py [layout.json] [--quiet]. Prints the tables and exits 1 if any check fails.
"""

import itertools
import json
import math
import os
import sys

WALL_HALF = 0.1          # walls are 0.2 m thick, centred on the room edges
PLAYER_RADIUS = 0.35
AGENT_RADIUS = 0.4
EYE = 1.6                # player eye height above the floor
REACH = 4.6              # the scanner and the drop ray reach 5 units; keep a margin
FOV = 60.0               # vertical field of view of both cameras
GRID = 0.25


# --------------------------------------------------------------------------- maths

def rot_matrix(rot):
    """Rotation matrix of Euler angles (x, y, z) in degrees applied z, then x, then y (R = Ry * Rx * Rz)."""
    ax, ay, az = (math.radians(a) for a in rot)
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return mat_mul(ry, mat_mul(rx, rz))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def mat_t_vec(m, v):
    return tuple(sum(m[k][i] * v[k] for k in range(3)) for i in range(3))


def forward(rot):
    return mat_vec(rot_matrix(rot), (0.0, 0.0, 1.0))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def scale(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def norm(a):
    return math.sqrt(dot(a, a))


def angle_between(a, b):
    c = dot(a, b) / (norm(a) * norm(b))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def leaf_dir(yaw, mesh="+x"):
    """World (x, z) direction of a leaf panel that runs along local +x (or -x) under the world yaw."""
    t = math.radians(yaw)
    d = (math.cos(t), -math.sin(t))
    return d if mesh == "+x" else (-d[0], -d[1])


def shortest_mid(a, b):
    """Angle halfway along the shortest turn from a to b (degrees)."""
    diff = (b - a + 180.0) % 360.0 - 180.0
    return a + diff / 2.0


# --------------------------------------------------------------------------- the plan

class Plan:
    def __init__(self, data):
        self.d = data
        self.rooms = {r["name"]: r for r in data["rooms"]}
        self.doors = {d["name"]: d for d in data["doors"]}
        self.objects = {}
        for o in data["objects"]:
            self.objects[o["id"]] = o
        self.stairs = data["stairs"]
        self.storeys = [s["y"] for s in data["storeys"]]

    def obj(self, oid):
        o = self.objects.get(oid)
        if o is not None and o.get("kind") == "ref":
            return None
        return o

    def room_at(self, storey, x, z, margin=0.0):
        for r in self.d["rooms"]:
            if r["storey"] != storey:
                continue
            x0, z0, x1, z1 = r["rect"]
            if x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin:
                return r
        return None

    def storey_of(self, y):
        return int(math.floor((y + 1e-6) / 5.0) * 5)

    def box_of(self, o):
        """Oriented box of an object: (centre, rotation matrix, half extents)."""
        half = tuple(max(s / 2.0, 0.01) for s in o["size"])
        return tuple(o["pos"]), rot_matrix(o.get("rot", (0, 0, 0))), half

    def aabb(self, o):
        c, m, h = self.box_of(o)
        pts = [mat_vec(m, (sx * h[0], sy * h[1], sz * h[2])) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        lo = tuple(c[i] + min(p[i] for p in pts) for i in range(3))
        hi = tuple(c[i] + max(p[i] for p in pts) for i in range(3))
        return lo, hi

    def door_box(self, d):
        """Axis-aligned box of a door opening (thin across the wall)."""
        s = d["storey"]
        h = d.get("sill", 0.0)
        if d["wall"]["axis"] == "x":
            lo = (d["wall"]["at"] - 0.1, s + h, d["center"] - d["width"] / 2)
            hi = (d["wall"]["at"] + 0.1, s + h + d["height"], d["center"] + d["width"] / 2)
        else:
            lo = (d["center"] - d["width"] / 2, s + h, d["wall"]["at"] - 0.1)
            hi = (d["center"] + d["width"] / 2, s + h + d["height"], d["wall"]["at"] + 0.1)
        return lo, hi

    def target(self, name):
        """(centre point, aabb, storey) of an object or a door by name."""
        o = self.objects.get(name)
        if o is not None and o.get("kind") == "ref":
            name = o["door"]
            o = None
        if o is not None:
            lo, hi = self.aabb(o)
            return tuple(o["pos"]), (lo, hi), o["storey"], o
        d = self.doors.get(name)
        if d is not None:
            lo, hi = self.door_box(d)
            return tuple((a + b) / 2 for a, b in zip(lo, hi)), (lo, hi), d["storey"], d
        return None

    def blockers(self, storey, exclude=()):
        return [o for o in self.d["objects"] if o.get("blocksFloor") and o.get("storey") == storey and o["id"] not in exclude]

    def footprint(self, o, grow=0.0):
        """2D polygon (x, z) corners of an object's floor footprint."""
        c, m, h = self.box_of(o)
        pts = []
        for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = mat_vec(m, (sx * (h[0] + grow), 0.0, sz * (h[2] + grow)))
            pts.append((c[0] + p[0], c[2] + p[2]))
        return pts

    def stair_rects(self, storey):
        out = []
        for s in self.stairs:
            if s["from"] == storey or s["to"] == storey:
                out.append((s["name"], s["footprint"], "stair" if s["from"] == storey else "opening"))
        return out


def point_in_poly(p, poly):
    x, z = p
    inside = False
    for (x1, z1), (x2, z2) in zip(poly, poly[1:] + poly[:1]):
        if (z1 > z) != (z2 > z):
            xi = x1 + (z - z1) * (x2 - x1) / (z2 - z1)
            if x < xi:
                inside = not inside
    return inside


def polys_overlap(a, b, eps=1e-6):
    """Separating-axis test for two convex polygons in 2D (touching counts as no overlap)."""
    for poly in (a, b):
        for (x1, z1), (x2, z2) in zip(poly, poly[1:] + poly[:1]):
            nx, nz = z2 - z1, -(x2 - x1)
            pa = [nx * x + nz * z for x, z in a]
            pb = [nx * x + nz * z for x, z in b]
            if max(pa) <= min(pb) + eps * math.hypot(nx, nz) or max(pb) <= min(pa) + eps * math.hypot(nx, nz):
                return False
    return True


def rect_poly(r):
    x0, z0, x1, z1 = r
    return [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]


def ray_box(origin, direction, box):
    """Distance along the ray to an oriented box (centre, matrix, half), or None."""
    c, m, h = box
    o = mat_t_vec(m, sub(origin, c))
    d = mat_t_vec(m, direction)
    tmin, tmax = -1e9, 1e9
    for i in range(3):
        if abs(d[i]) < 1e-12:
            if abs(o[i]) > h[i]:
                return None
            continue
        t1, t2 = (-h[i] - o[i]) / d[i], (h[i] - o[i]) / d[i]
        tmin, tmax = max(tmin, min(t1, t2)), min(tmax, max(t1, t2))
    if tmax < max(tmin, 0.0):
        return None
    return max(tmin, 0.0)


def ray_aabb(origin, direction, lo, hi):
    c = tuple((a + b) / 2 for a, b in zip(lo, hi))
    h = tuple(max((b - a) / 2, 0.01) for a, b in zip(lo, hi))
    return ray_box(origin, direction, (c, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), h))


def nearest_on_aabb(p, lo, hi):
    return tuple(min(max(p[i], lo[i]), hi[i]) for i in range(3))


# --------------------------------------------------------------------------- the report

class Report:
    def __init__(self, quiet):
        self.quiet = quiet
        self.failures = []
        self.count = 0

    def section(self, title):
        if not self.quiet:
            print()
            print("== " + title)

    def line(self, text):
        if not self.quiet:
            print(text)

    def check(self, ok, what):
        self.count += 1
        if not ok:
            self.failures.append(what)
            print("FAIL: " + what)
        return ok


# --------------------------------------------------------------------------- walls and sight

def wall_segments(plan, storey):
    """Room edges of a storey as (x0, z0, x1, z1) segments."""
    segs = []
    for r in plan.d["rooms"]:
        if r["storey"] != storey:
            continue
        x0, z0, x1, z1 = r["rect"]
        segs += [(x0, z0, x1, z0), (x1, z0, x1, z1), (x1, z1, x0, z1), (x0, z1, x0, z0)]
    for m in plan.d.get("massing", []):
        if m["storey"] == storey:
            x0, z0, x1, z1 = m["rect"]
            segs += [(x0, z0, x1, z0), (x1, z0, x1, z1), (x1, z1, x0, z1), (x0, z1, x0, z0)]
    return segs


def passes_opening(plan, storey, axis, at, along, y):
    for d in plan.d["doors"]:
        if d["storey"] != storey or d["wall"]["axis"] != axis or abs(d["wall"]["at"] - at) > 1e-6:
            continue
        lo = storey + d.get("sill", 0.0)
        if abs(along - d["center"]) <= d["width"] / 2 and lo <= y <= lo + d["height"]:
            return d["name"]
    for w in plan.d.get("wallOverrides", []):
        if w["storey"] != storey or w["kind"] != "bars":
            continue
        (ax, az), (bx, bz) = w["from"], w["to"]
        if axis == "z" and abs(az - at) < 1e-6 and abs(bz - at) < 1e-6 and min(ax, bx) <= along <= max(ax, bx):
            return "bars"
        if axis == "x" and abs(ax - at) < 1e-6 and abs(bx - at) < 1e-6 and min(az, bz) <= along <= max(az, bz):
            return "bars"
    return None


def sight_blocker(plan, a, b, storey):
    """First wall between two 3D points of one storey (openings let the line through), or None."""
    ax, ay, az = a
    bx, by, bz = b
    for (x0, z0, x1, z1) in wall_segments(plan, storey):
        if abs(x0 - x1) < 1e-9:      # wall at x = x0 along z
            if (ax - x0) * (bx - x0) >= 0:
                continue
            t = (x0 - ax) / (bx - ax)
            z = az + t * (bz - az)
            if not (min(z0, z1) - 1e-9 <= z <= max(z0, z1) + 1e-9):
                continue
            y = ay + t * (by - ay)
            if passes_opening(plan, storey, "x", x0, z, y) is None:
                return "wall x=%.2f at z=%.2f" % (x0, z)
        else:                         # wall at z = z0 along x
            if (az - z0) * (bz - z0) >= 0:
                continue
            t = (z0 - az) / (bz - az)
            x = ax + t * (bx - ax)
            if not (min(x0, x1) - 1e-9 <= x <= max(x0, x1) + 1e-9):
                continue
            y = ay + t * (by - ay)
            if passes_opening(plan, storey, "z", z0, x, y) is None:
                return "wall z=%.2f at x=%.2f" % (z0, x)
    return None


def inside_room_volume(plan, p, storey, margin=WALL_HALF):
    r = plan.room_at(storey, p[0], p[2], margin)
    if r is None:
        return None
    if not (r["floorY"] + 0.05 <= p[1] <= r["floorY"] + r["ceiling"] - 0.05):
        return None
    return r


# --------------------------------------------------------------------------- cameras

def camera_row(plan, rep, name, pos, rot, target, max_off=12.0, dist_range=(1.5, 8.0), box_ok=False, also=None,
               also_off=FOV / 2 - 2, hint_path=False):
    f = forward(rot)
    storey = plan.storey_of(pos[1])
    floor, ceil = storey, storey + 4.2
    lands = []
    if f[1] < -1e-6:
        t = (pos[1] - floor) / -f[1]
        lands.append("floor (%.2f, %.2f) @%.1f" % (pos[0] + f[0] * t, pos[2] + f[2] * t, t))
    elif f[1] > 1e-6:
        t = (ceil - pos[1]) / f[1]
        lands.append("ceiling (%.2f, %.2f) @%.1f" % (pos[0] + f[0] * t, pos[2] + f[2] * t, t))
    room = inside_room_volume(plan, pos, storey)
    rep.check(room is not None, "%s: camera %s is not inside a room of storey %d" % (name, pos, storey))
    for o in plan.blockers(storey):
        lo, hi = plan.aabb(o)
        if all(lo[i] <= pos[i] <= hi[i] for i in range(3)):
            rep.check(False, "%s: camera inside %s" % (name, o["id"]))
    if target is None:
        rep.line("  %-22s pos %-24s rot %-16s fwd (%.3f, %.3f, %.3f)  %s  room %s" % (
            name, fmt(pos), fmt(rot), f[0], f[1], f[2], "; ".join(lands), room["name"] if room else "-"))
        return
    tg = plan.target(target)
    if not rep.check(tg is not None, "%s: unknown target %s" % (name, target)):
        return
    centre, (lo, hi), tstorey, _ = tg
    v = sub(centre, pos)
    dist = norm(v)
    off = angle_between(f, v)
    t_plane = (pos[1] - centre[1]) / -f[1] if abs(f[1]) > 1e-6 else None
    at_height = ""
    if t_plane is not None and t_plane > 0:
        hp = add(pos, scale(f, t_plane))
        at_height = "y%.2f (%.2f, %.2f)" % (centre[1], hp[0], hp[2])
    perp = norm(sub(v, scale(f, dot(v, f))))
    hit = ray_aabb(pos, f, lo, hi)
    ok_angle = off <= max_off or (box_ok and hit is not None)
    rep.line("  %-22s pos %-24s rot %-16s fwd (%.3f, %.3f, %.3f)  %s" % (name, fmt(pos), fmt(rot), f[0], f[1], f[2], "; ".join(lands)))
    rep.line("  %22s -> %-18s %-28s dist %5.2f  off %5.1f deg  ray-miss %4.2f  box %s" % (
        "", target, at_height, dist, off, perp, ("hit @%.2f" % hit) if hit is not None else "miss"))
    rep.check(tstorey == storey, "%s: target %s is on storey %d, camera on %d" % (name, target, tstorey, storey))
    rep.check(ok_angle, "%s: %s is %.1f degrees off the view centre (limit %.0f)" % (name, target, off, max_off))
    rep.check(off <= FOV / 2 or (box_ok and hit is not None), "%s: %s outside the field of view" % (name, target))
    rep.check(dist_range[0] <= dist <= dist_range[1], "%s: %s is %.2f m away (wanted %.1f-%.1f)" % (name, target, dist, *dist_range))
    tip = sub(centre, scale(v, 0.15 / max(dist, 1e-6)))
    blk = sight_blocker(plan, pos, tip, storey)
    rep.check(blk is None, "%s: %s hidden behind %s" % (name, target, blk))
    if hint_path:
        # the hint flight comes from 1 m behind the viewpoint and ends 1 m in front of it
        for label, p in (("start", sub(pos, f)), ("end", add(pos, f))):
            r = inside_room_volume(plan, p, storey)
            rep.check(r is not None, "%s: flight %s %s leaves the rooms" % (name, label, fmt(p)))
            rep.check(sight_blocker(plan, pos, p, storey) is None, "%s: flight %s passes a wall" % (name, label))
        rep.check(norm(sub(centre, add(pos, f))) >= 0.5, "%s: the flight ends inside %s" % (name, target))
    for extra in also or []:
        tg2 = plan.target(extra)
        c2 = tg2[0]
        off2 = angle_between(f, sub(c2, pos))
        rep.line("  %22s    also %-12s off %5.1f deg" % ("", extra, off2))
        rep.check(off2 <= also_off, "%s: %s %.1f degrees off centre (limit %.0f)" % (name, extra, off2, also_off))


def fmt(v):
    return "(" + ", ".join("%g" % round(x, 3) for x in v) + ")"


def check_cameras(plan, rep):
    cams = plan.d["cameras"]
    rep.section("Hint viewpoints (camera, view ray, where it lands, the milestone's target)")
    hints = cams["hints"]
    rep.check(len(hints) == 25 and [h["milestone"] for h in hints] == list(range(25)), "there must be 25 hint viewpoints 0..24")
    for h in hints:
        camera_row(plan, rep, "%d %s" % (h["milestone"], h["name"]), tuple(h["pos"]), tuple(h["rot"]), h["target"], hint_path=True)
        ch = plan.d["chain"][h["milestone"]]
        rep.check(ch["target"] == h["target"], "hint %d looks at %s, the chain names %s" % (h["milestone"], h["target"], ch["target"]))

    rep.section("Waking")
    for i, p in enumerate(cams["waking"]["poses"]):
        camera_row(plan, rep, "waking %d" % i, tuple(p["pos"]), tuple(p["rot"]), p["target"], dist_range=(0.5, 8.0))
    st = plan.d["player"]["start"]
    eye = add(tuple(st["pos"]), tuple(st["cameraLocal"]))
    rot = (st["cameraPitch"], st["rot"][1], 0)
    camera_row(plan, rep, "player eyes at start", eye, rot, "JailDoor", dist_range=(0.5, 8.0), also=["RedButton"], also_off=15)
    cot = plan.obj("Cot")
    lo, hi = plan.aabb(cot)
    w = cams["waking"]["poses"][0]["pos"]
    rep.check(lo[0] <= w[0] <= hi[0] and lo[2] <= w[2] <= hi[2] and 0.2 <= w[1] - hi[1] <= 0.45,
              "the waking camera %s must lie just above the cot" % fmt(w))
    up = mat_vec(rot_matrix(cams["waking"]["poses"][0]["rot"]), (0, 1, 0))
    head = add(tuple(w), scale(up, 0.15))
    rep.check(lo[0] <= head[0] <= hi[0], "the sleeper's head must be on the cot (top of the head at %s)" % fmt(head))

    rep.section("Valve close-up")
    v = cams["valveCloseUp"]
    camera_row(plan, rep, "valve close-up", tuple(v["pos"]), tuple(v["rot"]), v["target"], dist_range=(0.5, 2.0))

    rep.section("Ritual camera")
    for i, p in enumerate(cams["ritual"]["poses"]):
        also = [p["also"]] if p.get("also") else None
        camera_row(plan, rep, "ritual %d" % i, tuple(p["pos"]), tuple(p["rot"]), p["target"], max_off=15.0,
                   dist_range=(1.0, 10.0), also=also, also_off=25)

    rep.section("Exit camera")
    e = cams["exit"]["poses"]
    camera_row(plan, rep, "exit start", tuple(e[0]["pos"]), tuple(e[0]["rot"]), e[0]["target"])
    camera_row(plan, rep, "exit end", tuple(e[1]["pos"]), tuple(e[1]["rot"]), e[1]["target"], box_ok=True, dist_range=(0.5, 8.0))

    rep.section("Hidden wall crawl")
    hw = cams["hiddenWall"]
    hatch = plan.doors["SleepRoomHatch"]
    lo, hi = plan.door_box(hatch)
    via = hw["via"]
    rep.check(all(lo[i] <= via[i] <= hi[i] for i in range(3)), "the crawl camera %s must pass through the hatch opening" % fmt(via))
    thr = hw["threshold"]
    rep.check(hatch["wall"]["axis"] == "z" and abs(hatch["wall"]["at"] - thr) < 1e-9, "the hatch must sit in the wall z = %g" % thr)
    for side, want_above in (("inWall", False), ("outOfWall", True)):
        p = hw[side]
        st_ = plan.storey_of(p["pos"][1])
        r = plan.room_at(st_, p["pos"][0], p["pos"][2], WALL_HALF + PLAYER_RADIUS)
        rep.check(r is not None and r["name"] == p["room"], "crawl %s lands %s outside %s" % (side, fmt(p["pos"]), p["room"]))
        rep.check((p["pos"][2] > thr) == want_above, "crawl %s lands on the wrong side of z %g" % (side, thr))
        rep.check(free_spot(plan, st_, p["pos"], PLAYER_RADIUS, slid=True), "crawl %s lands on something" % side)
        drop = p["pos"][1] - (st_ + 1.0)
        rep.line("  %-9s body %-22s yaw %5.1f  in %-13s body centre %.2f above standing height" % (
            side, fmt(p["pos"]), p["rot"][1], r["name"] if r else "-", drop))
        rep.check(0.0 <= drop <= 0.5, "crawl %s: the body is placed %.2f m off its standing height" % (side, drop))
    # the side the hatch is first used from (the boxes) must be the side above the threshold
    box = plan.obj("BoxEast")
    rep.check(box["pos"][2] > thr, "the boxes must be on the bedroom side (z > %g)" % thr)
    for key, rot in hw["viaRot"].items():
        f = forward(rot)
        storey = plan.storey_of(via[1])
        p = add(tuple(via), scale(f, 1.0))
        rep.check(inside_room_volume(plan, p, storey) is not None, "crawl look %s: 1 m ahead of the hatch is not a room" % key)


# --------------------------------------------------------------------------- geometry checks

def check_rooms(plan, rep):
    rep.section("Rooms")
    for r in plan.d["rooms"]:
        x0, z0, x1, z1 = r["rect"]
        rep.check(r["storey"] in plan.storeys, "%s: unknown storey" % r["name"])
        rep.check(abs(r["floorY"] - r["storey"]) < 1e-9, "%s: floor y differs from its storey" % r["name"])
        rep.check(abs(r["ceiling"] - 4.2) < 1e-9, "%s: ceiling must be 4.2 (0.8 m slab)" % r["name"])
        rep.check(x0 < x1 and z0 < z1, "%s: empty rectangle" % r["name"])
        rep.check(r.get("walls") in ("planks", "wallpaper", "plaster", "stone", "metal"), "%s: unknown wall material" % r["name"])
    for s in plan.storeys:
        rs = [r for r in plan.d["rooms"] if r["storey"] == s]
        area = sum((r["rect"][2] - r["rect"][0]) * (r["rect"][3] - r["rect"][1]) for r in rs)
        rep.line("  storey %2d: %2d rooms, %.0f m2: %s" % (s, len(rs), area, ", ".join(r["name"] for r in rs)))
        for a, b in itertools.combinations(rs + [m | {"name": "massing"} for m in plan.d.get("massing", []) if m["storey"] == s], 2):
            rep.check(not polys_overlap(rect_poly(a["rect"]), rect_poly(b["rect"])), "storey %d: %s overlaps %s" % (s, a["name"], b["name"]))
    mats = {}
    for r in plan.d["rooms"]:
        mats.setdefault(r["storey"], {}).setdefault(r["walls"], 0)
        mats[r["storey"]][r["walls"]] += 1
    rep.line("  wall materials: " + "; ".join("%d: %s" % (s, ", ".join("%s x%d" % kv for kv in m.items())) for s, m in mats.items()))


def edge_of(room, axis, at):
    x0, z0, x1, z1 = room["rect"]
    if axis == "x":
        if abs(x0 - at) < 1e-9:
            return "low"
        if abs(x1 - at) < 1e-9:
            return "high"
    else:
        if abs(z0 - at) < 1e-9:
            return "low"
        if abs(z1 - at) < 1e-9:
            return "high"
    return None


def side_of_wall(axis, at, x, z):
    v = x if axis == "x" else z
    return "high" if v > at else "low"


def check_doors(plan, rep):
    rep.section("Doors and openings")
    by_line = {}
    for d in plan.d["doors"]:
        name, s, axis, at = d["name"], d["storey"], d["wall"]["axis"], d["wall"]["at"]
        c, w = d["center"], d["width"]
        rooms = [plan.rooms.get(n) if n else None for n in d["rooms"]]
        sides = {}
        for n, r in zip(d["rooms"], rooms):
            if n is None:
                rep.check(d.get("exterior", False), "%s: a missing room is allowed only for an exterior door" % name)
                continue
            if not rep.check(r is not None and r["storey"] == s, "%s: room %s is not on storey %d" % (name, n, s)):
                continue
            e = edge_of(r, axis, at)
            rep.check(e is not None, "%s: wall %s = %g is not an edge of %s" % (name, axis, at, n))
            sides[n] = "high" if e == "low" else "low"    # a room whose low edge is the wall lies on the high side
            x0, z0, x1, z1 = r["rect"]
            lo_r, hi_r = (z0, z1) if axis == "x" else (x0, x1)
            rep.check(lo_r + 0.1 <= c - w / 2 and c + w / 2 <= hi_r - 0.1,
                      "%s: opening %.2f..%.2f does not fit the wall of %s (%.2f..%.2f)" % (name, c - w / 2, c + w / 2, n, lo_r, hi_r))
            rep.check(d["height"] + d.get("sill", 0.0) <= r["ceiling"] - 0.3, "%s: taller than the room" % name)
        if len(sides) == 2:
            a, b = list(sides.values())
            rep.check(a != b, "%s: both rooms lie on the same side of the wall" % name)
        by_line.setdefault((s, axis, at), []).append(d)
        kind = d["kind"]
        note = ""
        if kind in ("hinged", "double"):
            for leaf in d["leaves"]:
                note += check_leaf(plan, rep, d, leaf, sides)
        elif kind == "sliding":
            p = d["panel"]
            closed = (p["closedLocalX"] - p["closedScaleX"] * p["meshWidth"] / 2, p["closedLocalX"] + p["closedScaleX"] * p["meshWidth"] / 2)
            opened = (p["openLocalX"] - p["openScaleX"] * p["meshWidth"] / 2, p["openLocalX"] + p["openScaleX"] * p["meshWidth"] / 2)
            rep.check(abs((closed[1] - closed[0]) - w) <= 0.05, "%s: the closed panel (%.2f) must fill the opening (%.2f)" % (name, closed[1] - closed[0], w))
            clear = opened[0] - (-w / 2)
            note = "panel slides %.2f, clear %.2f m" % (p["openLocalX"], clear)
            rep.check(clear >= 1.2, "%s: only %.2f m clear when open" % (name, clear))
            dz = leaf_dir(p["frameYaw"])
            rep.check((axis == "x" and abs(dz[0]) < 1e-6) or (axis == "z" and abs(dz[1]) < 1e-6), "%s: the panel must slide along its wall" % name)
        if d.get("oneSided"):
            note += "; " + check_one_sided(plan, rep, d)
        rep.line("  %-20s st %2d %-8s %s=%-6g at %-6g w %.1f  %-34s %s" % (
            name, s, kind, axis, at, c, w, " | ".join(x for x in d["rooms"] if x) or "", note))
    for (s, axis, at), ds in by_line.items():
        for a, b in itertools.combinations(ds, 2):
            rep.check(abs(a["center"] - b["center"]) >= (a["width"] + b["width"]) / 2 + 0.1, "%s and %s overlap on their wall" % (a["name"], b["name"]))
    # floor in front of each walkable door stays free
    for d in plan.d["doors"]:
        if d["kind"] == "hatch":
            continue
        for side in (-1, 1):
            if d["wall"]["axis"] == "x":
                zone = (d["wall"]["at"] + (0.1 if side > 0 else -0.9), d["center"] - d["width"] / 2, d["wall"]["at"] + (0.9 if side > 0 else -0.1), d["center"] + d["width"] / 2)
            else:
                zone = (d["center"] - d["width"] / 2, d["wall"]["at"] + (0.1 if side > 0 else -0.9), d["center"] + d["width"] / 2, d["wall"]["at"] + (0.9 if side > 0 else -0.1))
            for o in plan.blockers(d["storey"]):
                if o["id"] == d.get("through"):
                    continue
                rep.check(not polys_overlap(rect_poly(zone), plan.footprint(o)), "%s: %s stands in the doorway" % (d["name"], o["id"]))
            for nm, fp, _ in plan.stair_rects(d["storey"]):
                rep.check(not polys_overlap(rect_poly(zone), rect_poly(fp)), "%s: %s opens onto the stairwell %s" % (d["name"], "door", nm))


def check_leaf(plan, rep, d, leaf, sides):
    name = "%s/%s" % (d["name"], leaf["name"])
    axis, at, c, w = d["wall"]["axis"], d["wall"]["at"], d["center"], d["width"]
    hx, _, hz = leaf["hinge"]
    along_h = hz if axis == "x" else hx
    across_h = hx if axis == "x" else hz
    rep.check(abs(across_h - at) < 1e-6, "%s: hinge not on the wall" % name)
    rep.check(abs(abs(along_h - c) - w / 2) < 1e-6, "%s: hinge not at a jamb" % name)
    closed = leaf["frameYaw"] + leaf["closedLocalYaw"]
    opened = leaf["frameYaw"] + leaf["openLocalYaw"]
    mesh = leaf.get("mesh", "+x")
    dc = leaf_dir(closed, mesh)
    end = (hx + dc[0] * leaf["width"], hz + dc[1] * leaf["width"])
    end_along = end[1] if axis == "x" else end[0]
    end_across = end[0] if axis == "x" else end[1]
    rep.check(abs(end_across - at) < 0.02, "%s: the closed leaf does not lie in its wall" % name)
    rep.check(abs(end_along - c) <= w / 2 + 0.02, "%s: the closed leaf points away from the opening" % name)
    do = leaf_dir(opened, mesh)
    dm = leaf_dir(shortest_mid(closed, opened), mesh)
    free = (hx + do[0] * leaf["width"], hz + do[1] * leaf["width"])
    if d.get("swingsOutward"):
        inside_side = list(sides.values())[0]
        want = "low" if inside_side == "high" else "high"
    else:
        want = sides.get(d["swingInto"])
    got = side_of_wall(axis, at, *free)
    mid = (hx + dm[0] * leaf["width"] * 0.7, hz + dm[1] * leaf["width"] * 0.7)
    got_mid = side_of_wall(axis, at, *mid)
    rep.check(got == want and got_mid == want, "%s: swings into the wrong side (open end %s, sweep %s, wanted %s)" % (name, got, got_mid, want))
    if d.get("swingInto"):
        r = plan.rooms[d["swingInto"]]
        x0, z0, x1, z1 = r["rect"]
        rep.check(x0 + 0.05 <= free[0] <= x1 - 0.05 and z0 + 0.05 <= free[1] <= z1 - 0.05, "%s: the open leaf ends outside %s" % (name, d["swingInto"]))
    swing = abs((opened - closed + 180) % 360 - 180)
    return "%s %g->%g (world %g->%g, %g deg) " % (leaf["name"], leaf["closedLocalYaw"], leaf["openLocalYaw"], closed % 360, opened % 360, swing)


def room_samples(plan, room, radius, step=GRID):
    x0, z0, x1, z1 = room["rect"]
    m = WALL_HALF + radius
    xs = frange(x0 + m, x1 - m, step)
    zs = frange(z0 + m, z1 - m, step)
    return [(x, z) for x in xs for z in zs]


def frange(a, b, step):
    out = []
    n = int(math.floor((b - a) / step + 1e-9))
    for i in range(n + 1):
        out.append(a + i * step)
    if out and b - out[-1] > 1e-6:
        out.append(b)
    return out


def check_one_sided(plan, rep, d):
    os_ = d["oneSided"]
    axis, thr = os_["axis"], os_["threshold"]
    rep.check(d["wall"]["axis"] == axis and abs(d["wall"]["at"] - thr) < 1e-9, "%s: the threshold %s %g must be the wall line" % (d["name"], axis, thr))
    bolt = os_["boltSide"]
    far = [n for n in d["rooms"] if n and n != bolt][0]

    def opens(x, z):
        v = x if axis == "x" else z
        rule = os_["opensWhen"]
        return v <= thr if "<=" in rule else v >= thr

    for n, want in ((bolt, True), (far, False)):
        pts = room_samples(plan, plan.rooms[n], PLAYER_RADIUS)
        bad = [p for p in pts if opens(*p) != want]
        rep.check(not bad, "%s: %d standing points in %s get the wrong answer from '%s'" % (d["name"], len(bad), n, os_["opensWhen"]))
    return "bolt in %s (%s)" % (bolt, os_["opensWhen"])


def check_stairs(plan, rep):
    rep.section("Stairs")
    for s in plan.stairs:
        name = s["name"]
        rise = s["to"] - s["from"]
        risers = sum(s["risers"])
        rep.check(abs(risers * s["riser"] - rise) < 1e-6, "%s: %d risers of %.2f do not make %.1f m" % (name, risers, s["riser"], rise))
        rep.check(s["riser"] <= 0.2 + 1e-9, "%s: risers over 0.2 m" % name)
        rep.check(0.25 <= s["tread"] <= 0.32, "%s: tread %.2f out of 0.25-0.32" % (name, s["tread"]))
        x0, z0, x1, z1 = s["footprint"]
        along_z = s["nearEnd"] in ("-z", "+z")
        length = (z1 - z0) if along_z else (x1 - x0)
        width = (x1 - x0) if along_z else (z1 - z0)
        run1, run2 = s["runs"]
        rep.check(abs(run1 - (s["risers"][0] - 1) * s["tread"]) < 1e-6 and abs(run2 - (s["risers"][1] - 1) * s["tread"]) < 1e-6, "%s: runs do not match treads" % name)
        land = s["landing"]["depth"]
        rep.check(abs(run1 + land - length) < 1e-6, "%s: flight 1 and landing (%.2f + %.2f) must fill the footprint (%.2f)" % (name, run1, land, length))
        rep.check(run2 <= length - land + 1e-9, "%s: flight 2 does not fit beside flight 1" % name)
        rep.check(land >= s["flightWidth"] - 1e-9, "%s: the landing (%.2f) is shallower than a flight is wide" % (name, land))
        rep.check(abs(s["flightWidth"] * 2 - width) < 1e-6 and s["flightWidth"] >= 1.0, "%s: flights must be >= 1.0 m wide and fill the width" % name)
        rep.check(abs(s["landing"]["y"] - (s["from"] + s["risers"][0] * s["riser"])) < 1e-6, "%s: landing height" % name)
        for key, storey in (("lowerRoom", s["from"]), ("upperRoom", s["to"])):
            r = plan.rooms[s[key]]
            rx0, rz0, rx1, rz1 = r["rect"]
            rep.check(r["storey"] == storey, "%s: %s on the wrong storey" % (name, s[key]))
            rep.check(rx0 + WALL_HALF - 1e-9 <= x0 and x1 <= rx1 - WALL_HALF + 1e-9 and rz0 + WALL_HALF - 1e-9 <= z0 and z1 <= rz1 - WALL_HALF + 1e-9,
                      "%s: footprint leaves %s" % (name, s[key]))
        op = s["slabOpening"]
        rep.check(op["storey"] == s["to"] and op["rect"] == s["footprint"], "%s: the slab opening must be the footprint on storey %d" % (name, s["to"]))
        for key, storey, room in (("bottom", s["from"], s["lowerRoom"]), ("top", s["to"], s["upperRoom"])):
            p = s[key]["pos"]
            r = plan.room_at(storey, p[0], p[2], WALL_HALF + PLAYER_RADIUS)
            rep.check(r is not None and r["name"] == room, "%s: %s %s is not on the floor of %s" % (name, key, fmt(p), room))
            rep.check(free_spot(plan, storey, p, PLAYER_RADIUS), "%s: %s is blocked" % (name, key))
        for storey in (s["from"], s["to"]):
            for o in plan.d["objects"]:
                if o.get("storey") != storey or o.get("kind") in ("ref", "marker"):
                    continue
                if not (o.get("blocksFloor") or storey == s["to"]):
                    continue
                lo, hi = plan.aabb(o)
                if hi[1] < storey - 0.01 or lo[1] > storey + 4.2:
                    continue
                rep.check(not polys_overlap(rect_poly(s["footprint"]), plan.footprint(o)), "%s: %s stands in the stairwell on storey %d" % (name, o["id"], storey))
            for wp in plan.d["monster"]["waypoints"]:
                if wp["storey"] == storey:
                    rep.check(not point_in_poly((wp["pos"][0], wp["pos"][2]), rect_poly(s["footprint"])), "%s: patrol point %s in the stairwell" % (name, wp["id"]))
        rep.line("  %-14s %2d->%2d  %s  risers %d+%d x %.2f, treads %.2f, runs %.2f + %.2f, landing %.2f at y %.1f, flights %.2f wide; %s -> %s" % (
            name, s["from"], s["to"], fmt(s["footprint"]), s["risers"][0], s["risers"][1], s["riser"], s["tread"], run1, run2,
            land, s["landing"]["y"], s["flightWidth"], s["lowerRoom"], s["upperRoom"]))


def free_spot(plan, storey, p, radius, slid=False, exclude=()):
    """True when a circle of the radius at p touches no blocking object (crates at their slid place when slid)."""
    circle = [(p[0] + radius * math.cos(a), p[2] + radius * math.sin(a)) for a in [i * math.pi / 8 for i in range(16)]]
    for o in plan.blockers(storey, exclude):
        fp = plan.footprint(o)
        if slid and "slidesToZ" in o:
            dz = o["slidesToZ"] - o["pos"][2]
            fp = [(x, z + dz) for x, z in fp]
        if (min(x for x, _ in fp) > p[0] + radius or max(x for x, _ in fp) < p[0] - radius or
                min(z for _, z in fp) > p[2] + radius or max(z for _, z in fp) < p[2] - radius):
            continue
        if polys_overlap(circle, fp):
            return False
    return True


def check_objects(plan, rep):
    rep.section("Objects")
    n = 0
    for o in plan.d["objects"]:
        if o.get("kind") == "ref":
            continue
        n += 1
        s = o["storey"]
        r = plan.rooms.get(o["room"])
        if not rep.check(r is not None and r["storey"] == s, "%s: room %s not on storey %d" % (o["id"], o["room"], s)):
            continue
        x0, z0, x1, z1 = r["rect"]
        p = o["pos"]
        slack = 0.25 if o.get("wallMounted") or o.get("kind") == "marker" else 0.0
        rep.check(x0 - slack <= p[0] <= x1 + slack and z0 - slack <= p[2] <= z1 + slack, "%s: centre %s outside %s" % (o["id"], fmt(p), o["room"]))
        lo, hi = plan.aabb(o)
        rep.check(lo[1] >= s - 0.02 and hi[1] <= s + 4.2, "%s: not between floor and ceiling" % o["id"])
        if o.get("blocksFloor"):
            inner = (x0 + WALL_HALF - 0.02, z0 + WALL_HALF - 0.02, x1 - WALL_HALF + 0.02, z1 - WALL_HALF + 0.02)
            for q in plan.footprint(o):
                if not (inner[0] <= q[0] <= inner[2] and inner[1] <= q[1] <= inner[3]):
                    rep.check(False, "%s: footprint pokes into a wall of %s at %s" % (o["id"], o["room"], fmt(q)))
                    break
        if o.get("on"):
            sup = plan.obj(o["on"])
            if rep.check(sup is not None, "%s: support %s unknown" % (o["id"], o["on"])):
                slo, shi = plan.aabb(sup)
                rep.check(slo[0] - 0.05 <= p[0] <= shi[0] + 0.05 and slo[2] - 0.05 <= p[2] <= shi[2] + 0.05, "%s: not over %s" % (o["id"], o["on"]))
                rep.check(slo[1] - 0.01 <= lo[1] <= shi[1] + 0.03, "%s: floats off %s (bottom %.3f, support %.3f..%.3f)" % (o["id"], o["on"], lo[1], slo[1], shi[1]))
    for s in plan.storeys:
        bl = plan.blockers(s)
        for a, b in itertools.combinations(bl, 2):
            if a.get("on") == b["id"] or b.get("on") == a["id"]:
                continue
            rep.check(not polys_overlap(plan.footprint(a), plan.footprint(b)), "storey %d: %s and %s overlap" % (s, a["id"], b["id"]))
    rep.line("  %d objects placed" % n)

    rep.section("Reach of interactables and items (from the nearest free standing point, eye at 1.6 m)")
    for o in plan.d["objects"]:
        if o.get("kind") not in ("item", "interactable") or o.get("listedIn"):
            continue
        for frm in use_rooms(o):
            check_reach(plan, rep, o, frm)


def use_rooms(o):
    """Rooms the player stands in to use or take an object."""
    u = o.get("useFrom", o.get("room"))
    return u if isinstance(u, list) else [u]


def check_reach(plan, rep, o, frm):
    """The nearest free standing point of a room from which the eye sees the object within reach."""
    r = plan.rooms[frm]
    s = o["storey"]
    lo, hi = plan.aabb(o)
    best = None
    cands = []
    for (x, z) in room_samples(plan, r, PLAYER_RADIUS):
        eye = (x, s + EYE, z)
        q = nearest_on_aabb(eye, lo, hi)
        cands.append((norm(sub(q, eye)), (x, z), eye, q))
    for dist, xz, eye, q in sorted(cands):
        if dist > REACH:
            break
        if not free_spot(plan, s, (xz[0], s, xz[1]), PLAYER_RADIUS):
            continue
        if sight_blocker(plan, eye, add(q, scale(sub(eye, q), 0.1 / max(dist, 1e-6))), s) is None:
            best = (dist, xz)
            break
    ok = best is not None and best[0] <= REACH
    rep.check(ok, "%s cannot be reached from %s" % (o["id"], frm))
    rep.line("  %-18s from %-16s %s" % (o["id"], frm, ("%.2f m at (%.2f, %.2f)" % (best[0], *best[1])) if best else "unreachable"))


def check_wardrobes(plan, rep):
    rep.section("Hiding wardrobes")
    per = {}
    for wid in plan.d["hidingWardrobes"]:
        o = plan.obj(wid)
        per.setdefault(o["storey"], []).append(wid)
        c, m, h = plan.box_of(o)
        t = o["target"]["pos"]
        local = mat_t_vec(m, sub(t, c))
        rep.check(all(abs(local[i]) <= h[i] for i in range(3)), "%s: the hiding view %s is not inside the wardrobe" % (wid, fmt(t)))
        rep.check(abs(o["target"]["rot"][1] - o["rot"][1]) < 1e-9, "%s: the hiding view must look out through the front" % wid)
        rep.check(free_spot(plan, o["storey"], o["standAt"], PLAYER_RADIUS) and
                  plan.room_at(o["storey"], o["standAt"][0], o["standAt"][2], WALL_HALF + PLAYER_RADIUS) is not None,
                  "%s: nowhere to stand in front" % wid)
        fwd = (math.sin(math.radians(o["rot"][1])), math.cos(math.radians(o["rot"][1])))
        for leaf, side in (("leftDoor", -1), ("rightDoor", 1)):
            # the left leaf is on the wardrobe's local -x side: the hider's left, looking out
            lf = o[leaf]
            hinge_local = mat_t_vec(m, sub(tuple(lf["hinge"]), (c[0], o["storey"], c[2])))
            rep.check(hinge_local[0] * side > 0 and abs(abs(hinge_local[0]) - h[0]) < 0.02 and abs(hinge_local[2] - h[2]) < 0.02,
                      "%s: the %s hinge is not at its front corner" % (wid, leaf))
            shut = leaf_dir(o["rot"][1] + lf["localYaw"]["shut"], lf["mesh"])
            towards_centre = (c[0] - lf["hinge"][0], c[2] - lf["hinge"][2])
            rep.check(shut[0] * towards_centre[0] + shut[1] * towards_centre[1] > 0, "%s: the shut %s points away from the wardrobe" % (wid, leaf))
            dvec = leaf_dir(o["rot"][1] + lf["localYaw"]["open"], lf["mesh"])
            rep.check(dvec[0] * fwd[0] + dvec[1] * fwd[1] > 0.9, "%s: the %s does not open outwards" % (wid, leaf))
    for s in plan.d["storeys"]:
        ws = per.get(s["y"], [])
        rep.line("  storey %2d: %s" % (s["y"], ", ".join(ws) or "-"))
        if s["patrolled"]:
            rep.check(len(ws) >= 2, "storey %d is patrolled but has %d hiding wardrobes" % (s["y"], len(ws)))


# --------------------------------------------------------------------------- walking: monster and player

def links(plan, who, state=None):
    """Room graph edges (a, b, directed) usable by 'monster' (eventually) or 'player' (given the state)."""
    out = []
    for d in plan.d["doors"]:
        a, b = d["rooms"]
        if a is None or b is None:
            continue
        if who == "monster":
            if d.get("monster", "always") != "never" and d["kind"] != "hatch":
                out.append((a, b))
                out.append((b, a))
            continue
        p = d.get("player", "open")
        if p == "open":
            out += [(a, b), (b, a)]
        elif p == "oneSided":
            bolt = d["oneSided"]["boltSide"]
            far = b if a == bolt else a
            out.append((bolt, far))
            if d["name"] in state["unbolted"]:
                out.append((far, bolt))
        elif isinstance(p, dict):
            if "opensAt" in p and p["opensAt"] in state["done"]:
                out += [(a, b), (b, a)]
            if "crawlAt" in p and p["crawlAt"] in state["done"]:
                out += [(a, b), (b, a)]
    for s in plan.stairs:
        out += [(s["lowerRoom"], s["upperRoom"]), (s["upperRoom"], s["lowerRoom"])]
    return out


def reach_rooms(plan, start, edges):
    adj = {}
    for a, b in edges:
        adj.setdefault(a, set()).add(b)
    seen, todo = {start}, [start]
    while todo:
        r = todo.pop()
        for n in adj.get(r, ()):
            if n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def check_monster(plan, rep):
    rep.section("Monster patrol")
    mon = plan.d["monster"]
    wps = mon["waypoints"]
    per = {}
    for w in wps:
        per.setdefault(w["storey"], []).append(w)
        p = w["pos"]
        r = plan.room_at(w["storey"], p[0], p[2], WALL_HALF + AGENT_RADIUS)
        rep.check(r is not None and r["name"] == w["room"], "%s: %s is not on the floor of %s" % (w["id"], fmt(p), w["room"]))
        rep.check(abs(p[1] - w["storey"]) < 1e-9, "%s: not at floor height" % w["id"])
        rep.check(free_spot(plan, w["storey"], p, AGENT_RADIUS), "%s: inside furniture" % w["id"])
    edges = links(plan, "monster")
    for s in plan.d["storeys"]:
        ws = per.get(s["y"], [])
        if s["patrolled"]:
            rep.check(6 <= len(ws) <= 10, "storey %d has %d patrol points (wanted 6-10)" % (s["y"], len(ws)))
        else:
            rep.check(not ws, "storey %d is not patrolled but has patrol points" % s["y"])
        if not ws:
            continue
        same = [(a, b) for a, b in edges if plan.rooms[a]["storey"] == s["y"] and plan.rooms[b]["storey"] == s["y"]]
        seen = reach_rooms(plan, ws[0]["room"], same)
        missing = [w["id"] for w in ws if w["room"] not in seen]
        rep.check(not missing, "storey %d: patrol points %s not connected to %s on the same floor" % (s["y"], missing, ws[0]["room"]))
        rooms_with = sorted({w["room"] for w in ws})
        rep.line("  storey %2d: %2d points in %s; floor connected: %s" % (s["y"], len(ws), ", ".join(rooms_with), "yes" if not missing else "NO"))
    st = mon["start"]
    r = plan.room_at(plan.storey_of(st["pos"][1]), st["pos"][0], st["pos"][2], WALL_HALF + AGENT_RADIUS)
    rep.check(r is not None and r["name"] == st["room"], "the monster's start %s is not in %s" % (fmt(st["pos"]), st["room"]))
    rep.check(free_spot(plan, plan.storey_of(st["pos"][1]), st["pos"], AGENT_RADIUS), "the monster starts inside furniture")
    seen = reach_rooms(plan, st["room"], edges)
    missing = [w["id"] for w in wps if w["room"] not in seen]
    rep.check(not missing, "patrol points the monster can never reach: %s" % missing)
    rep.check("Cell" not in seen, "the monster must never get into the cell")
    rep.line("  start %s in %s; rooms it can ever reach: %d; never: %s" % (
        fmt(st["pos"]), st["room"], len(seen), ", ".join(sorted(set(plan.rooms) - seen))))


def check_chain(plan, rep):
    rep.section("Puzzle chain walk (player reachability in milestone order)")
    state = {"done": set(), "unbolted": set(), "items": set()}
    items = {o["id"]: o for o in plan.d["objects"] if o.get("kind") == "item"}
    start_room = plan.d["player"]["start"]["room"]

    def reachable():
        edges = links(plan, "player", state)
        seen = reach_rooms(plan, start_room, edges)
        # unbolting: a one-sided door whose bolt side is reached becomes two-way
        changed = True
        while changed:
            changed = False
            for d in plan.d["doors"]:
                if d.get("oneSided") and d["oneSided"]["boltSide"] in seen and d["name"] not in state["unbolted"]:
                    state["unbolted"].add(d["name"])
                    changed = True
            if changed:
                seen = reach_rooms(plan, start_room, links(plan, "player", state))
        return seen

    def collect(seen):
        for iid, o in items.items():
            if o.get("hidden"):
                continue
            if any(u in seen for u in use_rooms(o)):
                state["items"].add(iid)

    seen = reachable()
    rep.check(seen == {start_room}, "before the jail opens the player can reach %s" % sorted(seen))
    for ev in plan.d["beforeChain"]:
        collect(seen)
        ok = all(n in state["items"] for n in ev["needs"]) and ev["room"] in seen
        rep.check(ok, "%s: cannot be done from %s" % (ev["event"], sorted(seen)))
        state["done"].add(ev["event"])
        seen = reachable()
        rep.line("  %-18s in %-13s -> reaches %d rooms" % (ev["event"], ev["room"], len(seen)))
    # the tutorial stretch is first entered in the boiler cellar
    tut = plan.d["tutorial"]["getKeyStretch"]
    z_lo, z_hi = tut["min"], tut["max"]

    def in_stretch(rname):
        r = plan.rooms[rname]
        a, b = r["rect"][1] + WALL_HALF + PLAYER_RADIUS, r["rect"][3] - WALL_HALF - PLAYER_RADIUS
        return b > z_lo and a < z_hi
    edges = links(plan, "player", state)
    outside = reach_rooms(plan, start_room, [(a, b) for a, b in edges if not in_stretch(a) and not in_stretch(b)])
    first = sorted({b for a, b in edges if a in outside and in_stretch(b)})
    rep.check(first == [tut["firstRoom"]], "the tutorial stretch %g < z < %g is first entered in %s, wanted %s" % (z_lo, z_hi, first, tut["firstRoom"]))
    key = items["KitchenKey"]
    rep.check(z_lo < key["pos"][2] < z_hi, "the kitchen key must lie in the tutorial stretch")
    rep.line("  tutorial stretch first entered in %s; the kitchen key at z %g" % (", ".join(first), key["pos"][2]))
    mon = plan.d["monster"]["start"]["room"]
    rep.check(mon not in seen, "the monster stands in %s, which the player can reach before it starts to move (it kills while idle)" % mon)
    codes_seen = {}
    for ch in plan.d["chain"]:
        collect(seen)
        m = ch["milestone"]
        tg = plan.target(ch["target"])
        tobj = tg[3]
        troom = use_rooms(tobj) if "room" in tobj else [r for r in tobj["rooms"] if r]
        where_ok = ch["room"] in seen
        need_ok = all(n in state["items"] for n in ch["needs"])
        code_ok = True
        if ch["code"]:
            clue = plan.d["codes"][ch["code"]]["clue"]
            co = plan.obj(clue)
            croom = use_rooms(co)[0]
            code_ok = croom in seen or clue in state["items"]
            codes_seen[ch["code"]] = croom
        rep.check(where_ok, "milestone %d %s: %s is not reachable yet" % (m, ch["name"], ch["room"]))
        rep.check(need_ok, "milestone %d %s: missing %s" % (m, ch["name"], [n for n in ch["needs"] if n not in state["items"]]))
        rep.check(code_ok, "milestone %d %s: the clue for %s is not reachable yet" % (m, ch["name"], ch["code"]))
        rep.check(any(r in seen for r in troom), "milestone %d %s: the hint target %s is not reachable" % (m, ch["name"], ch["target"]))
        state["done"].add(m)
        if m == 22:
            items["ExitKey"]["hidden"] = False
        before = len(seen)
        seen = reachable()
        rep.line("  %2d %-19s in %-13s needs %-28s clue %-12s -> %d rooms%s" % (
            m, ch["name"], ch["room"], ",".join(ch["needs"]) or "-", codes_seen.get(ch["code"], "-") if ch["code"] else "-",
            len(seen), (" (+%d)" % (len(seen) - before)) if len(seen) > before else ""))
    rep.check(seen == set(plan.rooms), "rooms never reached: %s" % sorted(set(plan.rooms) - seen))


# --------------------------------------------------------------------------- the set pieces

def check_set_pieces(plan, rep):
    rep.section("Bath and drain")
    bath, blood, crow = plan.obj("Bath"), plan.obj("BathBlood"), plan.obj("Crowbar")
    drain = blood["drain"]["y"]
    clo, chi = plan.aabb(crow)
    rep.line("  tub inside %.3f..%.3f; blood %.3f -> %.3f; crowbar %.3f..%.3f" % (bath["innerBottom"], bath["rim"], blood["pos"][1], drain, clo[1], chi[1]))
    rep.check(abs(drain - 5.286) < 1e-9, "the drain height must be 5.286")
    rep.check(bath["innerBottom"] < drain < blood["pos"][1] < bath["rim"], "the blood must drain from below the rim to above the tub floor")
    rep.check(clo[1] >= bath["innerBottom"] - 1e-6 and chi[1] < blood["pos"][1], "the crowbar must lie under the full bath")
    rep.check(chi[1] > drain, "the crowbar must stick out of the drained film")
    blo, bhi = plan.aabb(bath)
    rep.check(blo[0] <= blood["pos"][0] <= bhi[0] and blo[2] <= blood["pos"][2] <= bhi[2], "the blood must be in the bath")
    valve = plan.obj("BathroomValve")
    rep.check(norm(sub(tuple(valve["pos"]), tuple(bath["pos"]))) < 3.5, "the valve must be by the bath")

    rep.section("Bedroom boxes (slide to z 10.3)")
    crates = [o for o in plan.d["objects"] if o.get("slidesToZ") is not None]
    rep.check(len(crates) >= 1, "no crates listed in the hatch's boxes")
    for o in crates:
        rep.check(abs(o["slidesToZ"] - 10.3) < 1e-9, "%s: must slide to z 10.3" % o["id"])
        moved = dict(o, pos=[o["pos"][0], o["pos"][1], o["slidesToZ"]])
        r = plan.rooms[o["room"]]
        fp = plan.footprint(moved)
        x0, z0, x1, z1 = r["rect"]
        rep.check(all(x0 + WALL_HALF <= x <= x1 - WALL_HALF and z0 + WALL_HALF <= z <= z1 - WALL_HALF for x, z in fp), "%s: slides out of %s" % (o["id"], o["room"]))
        for b in plan.blockers(o["storey"], exclude=[c["id"] for c in crates]):
            if b.get("on") == o["id"]:
                continue
            rep.check(not polys_overlap(fp, plan.footprint(b)), "%s at z 10.3 hits %s" % (o["id"], b["id"]))
        hatch = plan.doors["SleepRoomHatch"]
        rep.check(min(z for _, z in fp) >= hatch["wall"]["at"] + 1.2, "%s at z 10.3 still blocks the hatch" % o["id"])
        rep.line("  %-10s %s -> z %.1f" % (o["id"], fmt(o["pos"]), o["slidesToZ"]))
    for o in plan.d["objects"]:
        if "SleepRoomBox" in o.get("classes", []):
            tp = o["targetPos"]
            moved = dict(o, pos=tp, rot=o["targetRotation"])
            r = plan.room_at(o["storey"], tp[0], tp[2], WALL_HALF + 0.3)
            rep.check(r is not None and r["name"] == o["room"], "%s: target outside the bedroom" % o["id"])
            rep.check(abs(tp[1] - o["size"][1] / 2 - o["storey"]) < 0.01, "%s: target not on the floor" % o["id"])
            for b in plan.blockers(o["storey"]):
                fpb = plan.footprint(b)
                if "slidesToZ" in b:
                    fpb = [(x, z + b["slidesToZ"] - b["pos"][2]) for x, z in fpb]
                rep.check(not polys_overlap(plan.footprint(moved), fpb), "%s lands on %s" % (o["id"], b["id"]))
            rep.line("  %-10s %s -> %s" % (o["id"], fmt(o["pos"]), fmt(tp)))

    rep.section("Ritual")
    alt = plan.obj("Altar")
    rit = alt["ritual"]
    for key in ("start", "end"):
        p = rit["vesk"][key]
        r = plan.room_at(10, p[0], p[2], WALL_HALF + 0.3)
        rep.line("  figure %-5s %-24s in %s" % (key, fmt(p), r["name"] if r else "-"))
        rep.check(r is not None, "the figure's %s is not on a floor" % key)
        rep.check(abs(p[1] - 10.0) < 0.1, "the figure's %s is not at floor height" % key)
    rep.check(plan.room_at(10, *rit["vesk"]["end"][0::2], 0.3)["name"] == "AltarHall", "the figure must end in the altar hall")
    a, b = tuple(rit["vesk"]["start"]), tuple(rit["vesk"]["end"])
    a, b = (a[0], 11.0, a[2]), (b[0], 11.0, b[2])
    rep.check(sight_blocker(plan, a, b, 10) is None, "the figure's walk crosses a wall")
    ad = plan.doors["AltarDoor"]
    p = ad["panel"]
    clear_lo = ad["center"] - ad["width"] / 2
    clear_hi = ad["center"] + p["openLocalX"] * leaf_dir(p["frameYaw"])[1] - p["openScaleX"] * p["meshWidth"] / 2
    rep.check(clear_lo + AGENT_RADIUS <= rit["vesk"]["end"][2] <= clear_hi - AGENT_RADIUS, "the figure must pass the open altar door's clear part (%.2f..%.2f)" % (clear_lo, clear_hi))
    rep.line("  altar door clear when open: z %.2f..%.2f; the figure walks at z %.3f" % (clear_lo, clear_hi, rit["vesk"]["end"][2]))
    for key in ("from", "to"):
        p = rit["key"][key]
        r = plan.room_at(10, p[0], p[2], WALL_HALF)
        rep.check(r is not None and r["name"] == "AltarHall", "the exit key's %s %s is not in the altar hall" % (key, fmt(p)))
        rep.check(abs(p[1] - 10.0) < 0.02, "the exit key's %s is not on the floor" % key)
        rep.check(free_spot(plan, 10, p, 0.1), "the exit key's %s is under furniture" % key)
    ek = plan.obj("ExitKey")
    rep.check(ek["pos"] == rit["key"]["from"], "the exit key item must start where the ritual shows it")
    rep.line("  key slides %s -> %s" % (fmt(rit["key"]["from"]), fmt(rit["key"]["to"])))
    rc = plan.d["cameras"]["ritual"]["poses"][0]["pos"]
    rep.check(free_spot(plan, 10, rc, 0.2), "the ritual camera is inside the altar")

    rep.section("Exit")
    ld = plan.doors["LastDoor"]
    for pose in plan.d["cameras"]["exit"]["poses"]:
        r = plan.room_at(5, pose["pos"][0], pose["pos"][2], WALL_HALF)
        rep.check(r is not None and r["name"] == "NorthHall", "exit camera %s outside the north hall" % fmt(pose["pos"]))
        rep.check(abs(pose["pos"][2] - ld["center"]) < 0.05, "exit camera must fly down the middle of the exit")
    rep.line("  exit door x %g, z %g, %g wide; camera flies x %.3f -> %.3f at z %.3f" % (
        ld["wall"]["at"], ld["center"], ld["width"], plan.d["cameras"]["exit"]["poses"][0]["pos"][0],
        plan.d["cameras"]["exit"]["poses"][1]["pos"][0], ld["center"]))

    rep.section("Player start")
    st = plan.d["player"]["start"]
    s = plan.storey_of(st["pos"][1])
    r = plan.room_at(s, st["pos"][0], st["pos"][2], WALL_HALF + PLAYER_RADIUS)
    rep.check(r is not None and r["name"] == st["room"], "the player starts outside %s" % st["room"])
    rep.check(free_spot(plan, s, st["pos"], PLAYER_RADIUS), "the player starts inside furniture")
    rep.check(abs(st["pos"][1] - (s + 1.0)) < 1e-9, "the body pivot must be 1.0 above the floor")
    rep.line("  body %s yaw %g in %s" % (fmt(st["pos"]), st["rot"][1], st["room"]))


PICKUP_MILESTONES = {"Kitchen key": 0, "Brain": 2, "Crowbar": 8, "Eye": 10, "Note": 12, "Dagger": 17,
                     "Attic key": 19, "Cup": 21, "Exit key": 23}


def check_items(plan, rep):
    rep.section("Items")
    items = [o for o in plan.d["objects"] if o.get("kind") == "item"]
    names = {o["analyticName"]: o for o in items}
    for name, m in PICKUP_MILESTONES.items():
        o = names.get(name)
        if rep.check(o is not None, "no item has the analytics name %r" % name):
            rep.check(plan.d["chain"][m]["target"] == o["id"], "milestone %d is the pick-up of %s, but its hint looks at %s" % (
                m, o["id"], plan.d["chain"][m]["target"]))
    for name in ("Stick", "Voodoo"):
        rep.check(name in names, "no item has the analytics name %r" % name)
    rep.check(len(names) == len(items), "two items share an analytics name")
    for o in items:
        rep.check("TakeableObj" in o.get("classes", []), "%s is not takeable" % o["id"])
        rep.line("  %-11s %-13s %-12s in %s" % (o["id"], repr(o["analyticName"]), ("milestone %d" % PICKUP_MILESTONES[o["analyticName"]])
                                               if o["analyticName"] in PICKUP_MILESTONES else "-", o["room"]))


def check_codes(plan, rep):
    rep.section("Puzzle answers")
    c = plan.d["codes"]
    pin = c["corridorPin"]["answer"]
    rep.check(len(pin) == 4 and all(isinstance(x, int) and 0 <= x <= 9 for x in pin), "corridor code: four digits 0-9")
    rep.check("".join(map(str, pin)) in c["corridorPin"]["clueText"].replace(" ", ""), "the corridor clue must show its digits")
    alt = c["altarPin"]["answer"]
    rep.check(len(alt) == 3 and all(isinstance(x, int) and 0 <= x <= 9 for x in alt), "altar code: three digits 0-9")
    rep.check(" - ".join(map(str, alt)) in c["altarPin"]["clueText"], "the note must carry the altar code")
    rep.check(plan.obj(c["altarPin"]["clue"]).get("carriesCode") == "altarPin", "the note item must be the altar clue")
    bath = c["bathValve"]["answer"]
    rep.check(len(bath) == 6 and all(x in (0, 1) for x in bath), "bath valve: six inputs of 0 or 1")
    text = c["bathValve"]["clueText"]
    seq = [w.strip(" ,:") for w in text.split("numbered 1 to 6:")[1].split(";")[0].split(",")]
    read = [0 if w == "clockwise" else 1 if w == "counter-clockwise" else None for w in seq]
    rep.check(read == bath, "the valve drawing reads %s, the answer is %s" % (read, bath))
    # input 0 turns by +90 about world x; for the close-up camera looking along -x that is clockwise
    cam = plan.d["cameras"]["valveCloseUp"]
    m = rot_matrix(cam["rot"])
    right, upv = mat_vec(m, (1, 0, 0)), mat_vec(m, (0, 1, 0))
    top_after = mat_vec(rot_matrix((90, 0, 0)), upv)
    rep.check(dot(top_after, right) > 0.99, "input 0 must read as clockwise to the close-up camera")
    gas = {int(k): v for k, v in c["gasValves"]["answer"].items()}
    rep.check(sorted(gas) == [0, 1, 2] and all(v >= 1 for v in gas.values()), "gas valves: a count >= 1 for valves 0, 1, 2")
    rep.check(run_gas(gas, [v for v in (0, 1, 2) for _ in range(gas[v])]), "the gas answer does not put the fire out")
    rep.check(not run_gas(gas, [v for v in (0, 1, 2) for _ in range(gas[v] + (1 if v == 0 else 0))]), "one turn too many must fail")
    tallies = [t.strip() for t in c["gasValves"]["clueText"].split("scratched under them:")[1].split(";")[0].split(",")]
    rep.check([len(t) for t in tallies] == [gas[0], gas[1], gas[2]] and all(set(t) == {"I"} for t in tallies), "the gas clue's tallies must match the counts")
    lv = c["morgueLevers"]
    sols = []
    for mask in range(16):
        st = list(lv["start"])
        for i in range(4):
            if mask >> i & 1:
                for j in (i - 1, i, i + 1):
                    if 0 <= j < 4:
                        st[j] = not st[j]
        if all(st):
            sols.append([i for i in range(4) if mask >> i & 1])
    rep.check(sols == [lv["answer"]], "the lever solutions are %s, the plan says %s" % (sols, lv["answer"]))
    for key, v in c.items():
        clue = plan.obj(v["clue"])
        rep.check(clue is not None, "%s: clue %s not placed" % (key, v["clue"]))
        rep.line("  %-13s answer %-26s clue %-13s in %s" % (key, json.dumps(v["answer"]), v["clue"], clue["room"] if clue else "-"))


def run_gas(code, turns):
    idx, cnt = 0, 0
    for v in turns:
        if v != idx:
            idx, cnt = 0, (1 if v == 0 else 0)
            continue
        cnt += 1
        if cnt >= code[v]:
            idx, cnt = idx + 1, 0
        if idx == 3:
            return True
    return False


def check_thresholds(plan, rep):
    rep.section("Fixed thresholds")
    for t in plan.d["thresholds"]:
        rep.line("  %-18s %s %-5g %s (%s | %s)" % (t["what"], t["axis"], t["value"], t["rule"], t["boltSide"], t["farSide"]))
        if t["what"] in plan.doors:
            d = plan.doors[t["what"]]
            rep.check(d["oneSided"]["threshold"] == t["value"] and d["oneSided"]["boltSide"] == t["boltSide"], "%s: threshold table disagrees with the door" % t["what"])
        else:
            rep.check(abs(plan.d["cameras"]["hiddenWall"]["threshold"] - t["value"]) < 1e-9, "%s: threshold table disagrees with the crawl" % t["what"])


def main(argv):
    quiet = "--quiet" in argv
    args = [a for a in argv[1:] if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    path = args[0] if args else os.path.join(here, "..", "..", "content", "house", "layout.json")
    with open(path) as f:
        plan = Plan(json.load(f))
    rep = Report(quiet)
    check_cameras(plan, rep)
    check_rooms(plan, rep)
    check_doors(plan, rep)
    check_thresholds(plan, rep)
    check_stairs(plan, rep)
    check_objects(plan, rep)
    check_wardrobes(plan, rep)
    check_monster(plan, rep)
    check_chain(plan, rep)
    check_set_pieces(plan, rep)
    check_items(plan, rep)
    check_codes(plan, rep)
    print()
    print("%d passed, %d failed" % (rep.count - len(rep.failures), len(rep.failures)))
    return 1 if rep.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
