#include "autopilot/SteeringPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {
constexpr float kHorizon = 1.0f;  // seconds looked ahead
constexpr float kStep = 0.05f;
constexpr int kSteps = static_cast<int>(kHorizon / kStep + 0.5f);
constexpr float kNearHorizon = 0.6f;  // a hit this soon counts as hard to avoid
constexpr std::array<float, 2> kDeflections{1.0f, 0.5f};
constexpr int kDirections = 16;

constexpr float kHitCost = 100.0f;  // per point of damage, doubled for a hit right now
// Clearance wanted on top of contact: the plane answers the stick a frame or two late, and a
// monster's course bends. A bullet's course is exact; lanes between bullets are narrow.
constexpr float kContactMargin = 0.15f;
constexpr float kShotMargin = 0.03f;
constexpr float kSafeGap = 0.5f;  // clearance below which a near miss costs
constexpr float kShotSafeGap = 0.4f;
constexpr float kNearMissCost = 800.0f;  // per second at the square of the missing clearance
constexpr float kAimCost = 4.0f;         // per world unit off the line of fire
constexpr float kAimSlack = 0.5f;        // share of the target's radius that is lined up enough
constexpr float kSettling = 0.2f;        // seconds in which the plane closes its gap to the line
constexpr float kAimAt = 0.4f;           // seconds ahead at which the plane should be lined up
constexpr float kCruiseCost = 0.15f;     // per square unit away from the cruising line
// The cruising line, as a share of the reach below the centre: low, where bullets from above
// take longest to arrive.
constexpr float kCruiseShare = 0.85f;
constexpr float kPickupCost = 1.0f;  // per unit away from the nearest pickup
constexpr float kSmoothCost = 1.5f;  // per unit of stick change
constexpr float kCornerCost = 2.0f;  // per square unit nearer a side (the bottom) than kCornerRoom (kFloorRoom)
constexpr float kCornerRoom = 1.2f;
constexpr float kFloorRoom = 0.6f;     // above the bottom edge: room to back off from what comes down
constexpr float kFireLineRoom = 0.3f;  // clearance wanted from a swept column beyond contact
constexpr float kPatience = 4.0f;      // seconds off the target's line that call for a skill
constexpr float kShotSpeed = 9.0f;     // the plane's bullets up the scrolling screen, units a second
// A guided bullet closes about 1 % of its gap across to the plane every 0.02 s.
const float kHomingPerStep = 1.0f - std::pow(0.99f, kStep / 0.02f);

float pointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length = glm::dot(ab, ab);
  const float t = length > 0.0f ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Closest the threat came to the plane's core (a segment along y, ±halfLength about the
// plane's centre) while its offset from the plane went from `from` to `to`: swept, so that a
// bullet that passes the plane between two looks still counts.
float sweptGap(glm::vec2 from, glm::vec2 to, float halfLength) {
  const glm::vec2 top{0.0f, halfLength};
  const glm::vec2 bottom{0.0f, -halfLength};
  const float side0 = cross(to - from, top - from);
  const float side1 = cross(to - from, bottom - from);
  const float side2 = cross(top - bottom, from - bottom);
  const float side3 = cross(top - bottom, to - bottom);
  if (side0 * side1 < 0.0f && side2 * side3 < 0.0f) return 0.0f;  // crossed it
  return std::min({pointToSegment(from, bottom, top), pointToSegment(to, bottom, top), pointToSegment(top, from, to),
                   pointToSegment(bottom, from, to)});
}

glm::vec2 flown(const FieldReading& field, glm::vec2 velocity, float t) {
  return glm::clamp(field.plane().at + velocity * t, -field.reach(), field.reach());
}
}  // namespace

Steering SteeringPlanner::choose(const FieldReading& field, glm::vec2 previousStick) {
  gatherNearby(field);
  now_ = field.time();
  fireLines_.observe(field);
  aiming_ = aimPoint(field, aimX_, aimSlack_);
  // Lined up in a lane under the target, the row's bullets pass either side; while a row is in
  // flight, the nearest lane is the one that can still be reached.
  const float laneFor = fireLines_.rowInFlight() ? field.plane().at.x : aimX_;
  if (float lane = 0.0f; aiming_ && fireLines_.nearestLane(field.viewX() + laneFor, lane)) {
    aimX_ = lane - field.viewX();
    aimSlack_ = 0.0f;
  }
  measurePatience(field);

  Steering best;
  float bestCost = std::numeric_limits<float>::max();
  const auto consider = [&](glm::vec2 stick) {
    const Costs danger = dangerOf(field, stick * field.planeSpeed());
    const float cost = danger.danger + goalCost(field, stick, previousStick);
    if (cost < bestCost) {
      bestCost = cost;
      best.stick = stick;
      best.expectedHits = danger.hits;
    }
  };
  consider(glm::vec2(0.0f));
  if (aiming_) {  // straight onto the line, easing in so as to stop on it
    const float across = (aimX_ - field.plane().at.x) / (field.planeSpeed() * kSettling);
    consider(glm::vec2(std::clamp(across, -1.0f, 1.0f), 0.0f));
  }
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
    for (float deflection : kDeflections) consider(glm::vec2(std::cos(angle), std::sin(angle)) * deflection);
  }
  best.heldOff = now_ - linedUpAt_ > kPatience;
  return best;
}

void SteeringPlanner::gatherNearby(const FieldReading& field) {
  nearby_.clear();
  if (field.planeInvincible()) return;
  const float planeReach = field.planeSpeed() * kHorizon + field.plane().radius + field.planeHalfLength() + kSafeGap;
  for (const FieldBody& threat : field.threats()) {
    const float reach = planeReach + glm::length(threat.velocity) * kHorizon + threat.radius;
    if (glm::length(threat.at - field.plane().at) <= reach) nearby_.push_back(threat);
  }
}

SteeringPlanner::Costs SteeringPlanner::dangerOf(const FieldReading& field, glm::vec2 velocity) const {
  Costs costs;
  const float halfLength = field.planeHalfLength();
  std::array<glm::vec2, kSteps + 1> path;
  for (int k = 0; k <= kSteps; ++k)
    path[static_cast<std::size_t>(k)] = flown(field, velocity, static_cast<float>(k) * kStep);
  for (const FieldBody& threat : nearby_) {
    const float contact = field.plane().radius + threat.radius + (threat.shot ? kShotMargin : kContactMargin);
    const float safeGap = threat.shot ? kShotSafeGap : kSafeGap;
    glm::vec2 at = threat.at;
    glm::vec2 speed = threat.velocity;
    glm::vec2 offset = at - path[0];
    for (int k = 1; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) * kStep;
      const glm::vec2 plane = path[static_cast<std::size_t>(k)];
      at += speed * kStep + threat.acceleration * (0.5f * kStep * kStep);
      speed += threat.acceleration * kStep;
      if (threat.homing) at.x += (plane.x - at.x) * kHomingPerStep;
      const glm::vec2 previous = std::exchange(offset, at - plane);
      // Far from the plane all along this step: no need for the exact closest approach.
      const float halfStride = glm::length(offset - previous) * 0.5f;
      if (glm::length((offset + previous) * 0.5f) - halfStride - halfLength > contact + safeGap) continue;
      const float gap = sweptGap(previous, offset, halfLength) - contact;
      if (gap < 0.0f) {
        const float damage = static_cast<float>(threat.damage);
        costs.danger += kHitCost * damage * (2.0f - t / kHorizon);
        if (t <= kNearHorizon) costs.hits += damage;
        break;  // a bullet is spent on the plane; a monster's ramming counts once
      }
      if (gap < safeGap) costs.danger += kNearMissCost * (safeGap - gap) * (safeGap - gap) * kStep;
    }
  }
  return costs;
}

float SteeringPlanner::goalCost(const FieldReading& field, glm::vec2 stick, glm::vec2 previousStick) const {
  const glm::vec2 velocity = stick * field.planeSpeed();
  const glm::vec2 soon = flown(field, velocity, kAimAt);
  const glm::vec2 later = flown(field, velocity, kHorizon);
  float cost = kSmoothCost * glm::length(stick - previousStick);
  if (!field.planeInvincible()) {
    cost += fireLines_.cost(field.viewX() + later.x, field.plane().radius + kContactMargin + kFireLineRoom);
  }
  if (aiming_) cost += kAimCost * std::max(std::abs(soon.x - aimX_) - aimSlack_, 0.0f);
  const float cruise = later.y + field.reach().y * kCruiseShare;
  cost += kCruiseCost * cruise * cruise;
  const float cornered = std::max(kCornerRoom - (field.reach().x - std::abs(later.x)), 0.0f);
  const float floored = std::max(kFloorRoom - (field.reach().y + later.y), 0.0f);
  cost += kCornerCost * (cornered * cornered + floored * floored);
  float nearestPickup = std::numeric_limits<float>::max();
  for (const FieldBody& pickup : field.pickups())
    nearestPickup = std::min(nearestPickup, glm::length(pickup.at - later));
  if (!field.pickups().empty()) cost += kPickupCost * nearestPickup;
  return cost;
}

void SteeringPlanner::measurePatience(const FieldReading& field) {
  if (!aiming_ || std::abs(field.plane().at.x - aimX_) <= aimSlack_) linedUpAt_ = now_;
}

bool SteeringPlanner::aimPoint(const FieldReading& field, float& x, float& slack) const {
  const glm::vec2 plane = field.plane().at;
  float bestScore = std::numeric_limits<float>::max();
  for (const FieldBody& target : field.targets()) {
    const float above = target.at.y - plane.y;
    if (above < 0.5f) continue;  // the plane's bullets only fly up the screen
    const float lead = target.at.x + target.velocity.x * above / kShotSpeed;
    const float score = std::abs(lead - plane.x) + 0.25f * above;
    if (score < bestScore) {
      bestScore = score;
      x = lead;
      slack = target.radius * kAimSlack;
    }
  }
  return bestScore < std::numeric_limits<float>::max();
}
