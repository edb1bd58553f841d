#include "game/bot/BotWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotDoors.h"
#include "game/bot/BotSenses.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace scripts::bot {

using engine::core::GameObject;
using engine::core::Time;
using engine::input::Key;

namespace {

constexpr float kRadToDeg = 57.2957795f;
/// Within this of a corner (metres across) the next one is taken.
constexpr float kCornerReached = 0.25f;
/// Within this of a point of the way through the rooms, the next one is taken.
constexpr float kViaReached = 0.4f;
/// The body walks only while it faces the corner within this (degrees).
constexpr float kWalkCone = 35.0f;
/// The view's tilt while walking: a little down, as one looks where one goes.
constexpr float kWalkPitch = 6.0f;
/// Seconds between two checks that the body is getting on, and the distance (metres) that counts as such.
constexpr float kProgressInterval = 0.8f;
constexpr float kProgressDistance = 0.3f;
/// Stuck checks in a row after which the walk gives up.
constexpr int kGiveUpAfter = 8;
constexpr float kReplanInterval = 2.0f;
/// How far ahead (metres) a shut door is looked for.
constexpr float kDoorLook = 1.3f;
/// How far (metres) the corners of a path are moved away from what they turn round.
constexpr float kCornerMargin = 0.15f;
/// The capsule's radius and a little room past a leaf's free end.
constexpr float kLeafClearance = 0.45f;

float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

} // namespace

glm::vec2 BotWalker::AnglesTo(const glm::vec3& eye, const glm::vec3& point) {
    const glm::vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(d.x, d.z) * kRadToDeg, -std::atan2(d.y, flat) * kRadToDeg};
}

bool BotWalker::TurnTowards(BotControls& controls, float yaw, float pitch, float tolerance) {
    const float dYaw = Wrap180(yaw - BotSenses::Yaw());
    const float dPitch = std::clamp(pitch, -62.0f, 62.0f) - BotSenses::Pitch();
    if (std::abs(dYaw) <= tolerance && std::abs(dPitch) <= tolerance) return true;
    const float step = kTurnRate * std::max(static_cast<float>(Time::unscaledDeltaTime()), 1.0f / 240.0f);
    controls.Look(std::clamp(dYaw, -step, step), std::clamp(dPitch, -step, step),
                  BotSenses::DegreesPerPixel());
    return false;
}

float BotWalker::PathLength(const glm::vec3& from, const glm::vec3& to) {
    engine::nav::NavMeshPath path;
    if (!engine::nav::NavMesh::CalculatePath(from, to, engine::nav::NavMesh::kAllAreas, path) ||
        path.status != engine::nav::PathStatus::Complete)
        return -1.0f;
    return util::Utils::GetPathLength(path);
}

void BotWalker::SetHouse(const BotHouseMap& map, BotDoors& doors) {
    map_ = &map;
    doors_ = &doors;
}

void BotWalker::Go(const glm::vec3& goal, float tolerance) {
    active_ = true;
    goal_ = goal;
    tolerance_ = tolerance;
    stuckCount_ = 0;
    door_.Reset();
    detour_.clear();
    sidestepUntil_ = 0.0f;
    checkAt_ = Time::time() + kProgressInterval;
    checkFrom_ = BotSenses::Feet();
    Route();
}

void BotWalker::Stop(BotControls& controls) {
    active_ = false;
    path_.Clear();
    vias_.clear();
    for (Key key : {Key::W, Key::A, Key::S, Key::D})
        controls.Hold(key, false);
}

void BotWalker::Route() {
    vias_.clear();
    replanAt_ = 0.0f;
    if (!doors_ || !map_) return;
    engine::nav::NavMeshPath straight;
    if (!engine::nav::NavMesh::CalculatePath(BotSenses::Feet(), goal_, engine::nav::NavMesh::kAllAreas,
                                             straight))
        return;
    if (doors_->Barred(straight.corners)) vias_ = doors_->Route(BotSenses::Feet(), goal_, *map_);
}

bool BotWalker::Plan() {
    corner_ = 1;
    replanAt_ = Time::time() + kReplanInterval;
    if (!engine::nav::NavMesh::CalculatePath(BotSenses::Feet(), Target(), engine::nav::NavMesh::kAllAreas,
                                             path_) ||
        path_.corners.size() < 2)
        return false;
    // The paths keep less room from walls and rails than the body needs: every corner of the path moves a
    // little away from the thing it turns round.
    std::vector<glm::vec3>& c = path_.corners;
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        glm::vec2 in = Flat(c[i]) - Flat(c[i - 1]), out = Flat(c[i + 1]) - Flat(c[i]);
        if (glm::length(in) < 0.05f || glm::length(out) < 0.05f) continue;
        const glm::vec2 turn = glm::normalize(out) - glm::normalize(in);
        if (glm::length(turn) < 0.1f) continue;
        const glm::vec2 moved = Flat(c[i]) - glm::normalize(turn) * kCornerMargin;
        engine::nav::NavMeshHit hit;
        if (engine::nav::NavMesh::SamplePosition({moved.x, c[i].y, moved.y}, 0.05f, hit)) c[i] = hit.position;
    }
    return true;
}

std::vector<glm::vec3> BotWalker::AroundLeaf(const glm::vec3& feet, const glm::vec3& corner) const {
    std::vector<glm::vec3> best;
    if (!doors_) return best;
    float bestDistance = 1e9f;
    const glm::vec2 a = Flat(feet), b = Flat(corner);
    for (const BotDoors::Leaf& leaf : doors_->leaves()) {
        const GameObject* pivot = leaf.pivot.Get();
        if (!pivot || !pivot->activeInHierarchy() || leaf.width <= 0.0f) continue;
        const glm::vec3 hinge = pivot->transform().position();
        if (std::abs(hinge.y - feet.y) > 1.5f || Across(feet, hinge) > 3.0f) continue;
        const glm::vec3 along = pivot->transform().right() * leaf.sign;
        // A shut leaf is a door to open, not a thing to walk round.
        if (glm::dot(along, leaf.shut) > 0.996f) continue;
        glm::vec2 out = Flat(along);
        if (glm::length(out) < 1e-4f) continue;
        out = glm::normalize(out);
        // The leaf with room for the body past its free end; the way must cross it to be barred.
        const glm::vec2 h = Flat(hinge), e = h + out * (leaf.width + kLeafClearance);
        if ((Cross(e - h, a - h) > 0.0f) == (Cross(e - h, b - h) > 0.0f)) continue;
        if ((Cross(b - a, h - a) > 0.0f) == (Cross(b - a, e - a) > 0.0f)) continue;
        glm::vec2 side{-out.y, out.x};
        if (glm::dot(side, a - h) < 0.0f) side = -side;
        const glm::vec2 end = h + out * (leaf.width + 0.5f);
        const glm::vec2 near = end + side * 0.4f, far = end - side * 0.4f;
        const float d = glm::length(a - h);
        if (d < bestDistance) {
            bestDistance = d;
            best = {glm::vec3(near.x, feet.y, near.y), glm::vec3(far.x, feet.y, far.y)};
        }
    }
    return best;
}

GameObject* BotWalker::DoorAhead(const glm::vec3& towards) const {
    if (!doors_) return nullptr;
    // At hip height, along the way to the next corner: a leaf standing across it is a shut door.
    const glm::vec3 feet = BotSenses::Feet();
    const glm::vec3 from = feet + glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 d = towards - feet;
    d.y = 0.0f;
    if (glm::length(d) < 0.01f) return nullptr;
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(from, glm::normalize(d), hit,
                                           std::min(kDoorLook, glm::length(d) + 0.4f)))
        return nullptr;
    GameObject* object = hit.gameObject();
    for (engine::core::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        const std::string& name = t->gameObject().GetName();
        if (doors_->OpenableByHand(name, feet) && !doors_->IsOpen(name)) return &t->gameObject();
    }
    return nullptr;
}

BotWalker::Status BotWalker::Tick(BotControls& controls) {
    if (!active_) return Status::Arrived;
    const glm::vec3 feet = BotSenses::Feet();
    const float now = static_cast<float>(Time::time());
    if (Across(feet, goal_) <= tolerance_ && std::abs(feet.y - goal_.y) < 1.5f) {
        Stop(controls);
        return Status::Arrived;
    }
    if (!vias_.empty() && Across(feet, vias_.front()) < kViaReached &&
        std::abs(feet.y - vias_.front().y) < 1.5f) {
        vias_.erase(vias_.begin());
        replanAt_ = 0.0f;
    }

    // Opening a door that stood in the way: look at the leaf, press E when it is in the crosshair, step
    // back from its swing and wait for it. One that stays shut is locked: the walk goes another way.
    if (GameObject* door = door_.Get()) {
        controls.Hold(Key::W, false);
        if (now < doorUntil_) {
            controls.Hold(Key::S, doorPressed_ && now < doorUntil_ - 0.9f);
            return Status::Walking;
        }
        controls.Hold(Key::S, false);
        if (doorPressed_) {
            if (!doors_->IsOpen(door->GetName())) {
                engine::core::Log::Info("BOT: " + door->GetName() + " is locked");
                doors_->MarkLocked(door->GetName(), feet);
                Route();
            }
            door_.Reset();
            replanAt_ = 0.0f;
            checkAt_ = now + kProgressInterval;
            checkFrom_ = feet;
        } else {
            const glm::vec2 look = AnglesTo(BotSenses::Eye(), BotSenses::Centre(*door));
            if (TurnTowards(controls, look.x, look.y, 2.0f) && BotSenses::Targets(*door)) {
                controls.Tap(Key::E);
                doorPressed_ = true;
                doorUntil_ = now + 1.4f;
            } else if (now > doorUntil_ + 2.0f) {
                door_.Reset(); // it cannot be looked at from here: let the stuck handling move the body
            }
            return Status::Walking;
        }
    }

    if (now < sidestepUntil_) return Status::Walking;
    controls.Hold(Key::S, false);
    controls.Hold(sidestepKey_, false);

    if (path_.corners.empty() || now >= replanAt_) {
        if (!Plan()) {
            controls.Hold(Key::W, false);
            return ++stuckCount_ > kGiveUpAfter * 4 ? Status::Stuck : Status::Walking;
        }
    }
    while (corner_ + 1 < path_.corners.size() && Across(feet, path_.corners[corner_]) < kCornerReached)
        ++corner_;
    glm::vec3 corner = path_.corners[std::min(corner_, path_.corners.size() - 1)];
    if (detour_.empty()) detour_ = AroundLeaf(feet, corner);
    while (!detour_.empty() && Across(feet, detour_.front()) < kCornerReached) {
        detour_.erase(detour_.begin());
        if (detour_.empty()) replanAt_ = 0.0f;
    }
    if (!detour_.empty()) corner = detour_.front();

    const glm::vec2 angles = AnglesTo(feet, corner);
    const float error = Wrap180(angles.x - BotSenses::Yaw());
    TurnTowards(controls, angles.x, kWalkPitch, 0.5f);
    const bool facing = std::abs(error) < kWalkCone;
    controls.Hold(Key::W, facing);

    if (facing) {
        if (GameObject* door = DoorAhead(corner)) {
            controls.Hold(Key::W, false);
            door_ = door;
            doorPressed_ = false;
            doorUntil_ = now;
            return Status::Walking;
        }
    }

    if (now >= checkAt_) {
        const bool moved = Across(feet, checkFrom_) >= kProgressDistance;
        checkAt_ = now + kProgressInterval;
        checkFrom_ = feet;
        if (moved) {
            stuckCount_ = 0;
        } else if (facing) {
            if (++stuckCount_ > kGiveUpAfter) return Status::Stuck;
            detour_.clear();
            // Caught on a corner or a piece of furniture: back off and side-step, then plan afresh.
            // The side with more room, by a look to the left and the right at hip height.
            ++manoeuvre_;
            const player::Player* p = BotSenses::player();
            const glm::vec3 right = p ? p->transform().right() : glm::vec3(1.0f, 0.0f, 0.0f);
            const glm::vec3 hip = feet + glm::vec3(0.0f, 1.0f, 0.0f);
            engine::physics::RaycastHit hit;
            const float toRight =
                engine::physics::Physics::Raycast(hip, right, hit, 1.5f) ? hit.distance : 1.5f;
            const float toLeft =
                engine::physics::Physics::Raycast(hip, -right, hit, 1.5f) ? hit.distance : 1.5f;
            sidestepKey_ = std::abs(toRight - toLeft) < 0.1f ? (manoeuvre_ % 2 ? Key::A : Key::D)
                           : toRight > toLeft                ? Key::D
                                                             : Key::A;
            controls.Hold(Key::W, false);
            controls.Hold(Key::S, true);
            controls.Hold(sidestepKey_, true);
            sidestepUntil_ = now + 0.35f;
            replanAt_ = 0.0f;
        }
    }
    return Status::Walking;
}

} // namespace scripts::bot
