#include "autopilot/SteeringPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr float kHorizon = 1.0f;  // seconds looked ahead
constexpr float kStep = 0.05f;
constexpr int kSteps = static_cast<int>(kHorizon / kStep + 0.5f);
constexpr float kNearHorizon = 0.6f;  // a hit this soon counts as hard to avoid
constexpr std::array<float, 2> kDeflections{1.0f, 0.5f};
constexpr int kDirections = 16;

constexpr float kHitCost = 100.0f;  // per point of damage, doubled for a hit right now
constexpr float kContactMargin = 0.15f;  // the plane answers the stick a frame or two late
constexpr float kSafeGap = 0.5f;         // clearance below which a near miss costs
constexpr float kNearMissCost = 40.0f;   // per step at the square of the missing clearance
constexpr float kAimCost = 4.0f;       // per world unit off the line of fire
constexpr float kAimSlack = 0.5f;      // share of the target's radius that is lined up enough
constexpr float kAimAt = 0.4f;         // seconds ahead at which the plane should be lined up
constexpr float kCruiseCost = 0.15f;   // per square unit away from the cruising line
constexpr float kCruiseShare = 0.55f;  // the cruising line, as a share of the reach below the centre
constexpr float kPickupCost = 1.0f;    // per unit away from the nearest pickup
constexpr float kSmoothCost = 1.5f;    // per unit of stick change
constexpr float kCornerCost = 2.0f;    // per square unit nearer a side than kCornerRoom
constexpr float kCornerRoom = 1.2f;
constexpr float kFastShot = 15.0f;      // bullets at least this fast down the screen leave fire lines
constexpr float kFireLineMemory = 1.5f;  // seconds a swept column stays feared
constexpr float kFireLineCost = 30.0f;   // per point of damage and unit of overlap
constexpr float kFireLineRoom = 0.3f;    // clearance wanted beyond contact
constexpr float kPatience = 4.0f;  // seconds off the target's line that call for a skill
constexpr float kShotSpeed = 9.0f;  // the plane's bullets up the screen, units a second
// A guided bullet closes about 1 % of its gap across to the plane every 0.02 s.
const float kHomingPerStep = 1.0f - std::pow(0.99f, kStep / 0.02f);

// Distance from the point to the plane's core segment (along y, ±halfLength about `at`).
float gapToCore(glm::vec2 point, glm::vec2 at, float halfLength) {
  const float dx = point.x - at.x;
  const float dy = std::max(std::abs(point.y - at.y) - halfLength, 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

glm::vec2 flown(const FieldReading& field, glm::vec2 velocity, float t) {
  return glm::clamp(field.plane().at + velocity * t, -field.reach(), field.reach());
}
}  // namespace

Steering SteeringPlanner::choose(const FieldReading& field, glm::vec2 previousStick) {
  gatherNearby(field);
  rememberFireLines(field);
  aiming_ = aimPoint(field, aimX_, aimSlack_);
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
  best.heldOff = now_ - linedUpAt_ > kPatience;
  consider(glm::vec2(0.0f));
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
    for (float deflection : kDeflections) consider(glm::vec2(std::cos(angle), std::sin(angle)) * deflection);
  }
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
  for (const FieldBody& threat : nearby_) {
    const float contact = field.plane().radius + threat.radius + kContactMargin;
    glm::vec2 at = threat.at;
    glm::vec2 speed = threat.velocity;
    for (int k = 1; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) * kStep;
      const glm::vec2 plane = flown(field, velocity, t);
      at += speed * kStep + threat.acceleration * (0.5f * kStep * kStep);
      speed += threat.acceleration * kStep;
      if (threat.homing) at.x += (plane.x - at.x) * kHomingPerStep;
      const float gap = gapToCore(at, plane, halfLength) - contact;
      if (gap < 0.0f) {
        const float damage = static_cast<float>(threat.damage);
        costs.danger += kHitCost * damage * (2.0f - t / kHorizon);
        if (t <= kNearHorizon) costs.hits += damage;
        break;  // a bullet is spent on the plane; a monster's ramming counts once
      }
      if (gap < kSafeGap) costs.danger += kNearMissCost * (kSafeGap - gap) * (kSafeGap - gap);
    }
  }
  return costs;
}

float SteeringPlanner::goalCost(const FieldReading& field, glm::vec2 stick, glm::vec2 previousStick) const {
  const glm::vec2 velocity = stick * field.planeSpeed();
  const glm::vec2 soon = flown(field, velocity, kAimAt);
  const glm::vec2 later = flown(field, velocity, kHorizon);
  float cost = kSmoothCost * glm::length(stick - previousStick);
  cost += fireLineCost(field, later.x);
  if (aiming_) cost += kAimCost * std::max(std::abs(soon.x - aimX_) - aimSlack_, 0.0f);
  const float cruise = later.y + field.reach().y * kCruiseShare;
  cost += kCruiseCost * cruise * cruise;
  const float cornered = std::max(kCornerRoom - (field.reach().x - std::abs(later.x)), 0.0f);
  cost += kCornerCost * cornered * cornered;
  float nearestPickup = std::numeric_limits<float>::max();
  for (const FieldBody& pickup : field.pickups()) nearestPickup = std::min(nearestPickup, glm::length(pickup.at - later));
  if (!field.pickups().empty()) cost += kPickupCost * nearestPickup;
  return cost;
}

void SteeringPlanner::rememberFireLines(const FieldReading& field) {
  now_ = field.time();
  std::erase_if(fireLines_, [this](const FireLine& line) { return now_ - line.seenAt > kFireLineMemory; });
  const glm::vec2 plane = field.plane().at;
  for (const FieldBody& threat : field.threats()) {
    if (threat.velocity.y > -kFastShot || threat.at.y < plane.y) continue;
    const float x = threat.at.x + threat.velocity.x * (plane.y - threat.at.y) / threat.velocity.y;
    fireLines_.push_back({x, static_cast<float>(threat.damage), now_});
  }
}

void SteeringPlanner::measurePatience(const FieldReading& field) {
  if (!aiming_ || std::abs(field.plane().at.x - aimX_) <= aimSlack_) linedUpAt_ = now_;
}

float SteeringPlanner::fireLineCost(const FieldReading& field, float x) const {
  if (field.planeInvincible()) return 0.0f;
  const float contact = field.plane().radius + kContactMargin + kFireLineRoom;
  float cost = 0.0f;
  for (const FireLine& line : fireLines_) {
    const float fading = 1.0f - static_cast<float>(now_ - line.seenAt) / kFireLineMemory;
    cost += kFireLineCost * line.weight * fading * std::max(contact - std::abs(x - line.x), 0.0f);
  }
  return cost;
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
