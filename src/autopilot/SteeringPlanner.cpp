#include "autopilot/SteeringPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {
constexpr float kNearHorizon = 0.6f;  // a hit this soon counts as hard to avoid
constexpr std::array<float, 2> kDeflections{1.0f, 0.5f};
constexpr int kDirections = 16;
constexpr int kOnwardDirections = 8;  // full deflection only: the way on is a rough guess
constexpr int kAimStep = 8;           // 0.4 s ahead, where the plane should be lined up
constexpr int kLaterStep = 20;        // 1 s ahead, for the slow goals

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
constexpr float kCruiseCost = 0.15f;     // per square unit away from the cruising line
// The cruising line, as a share of the reach below the centre: low, where bullets from above
// take long to arrive, yet with room below to back off.
constexpr float kCruiseShare = 0.6f;
constexpr float kPickupCost = 1.0f;  // per unit away from the nearest pickup
constexpr float kSmoothCost = 1.5f;  // per unit of stick change
constexpr float kCornerCost = 2.0f;  // per square unit nearer a side (the bottom) than kCornerRoom (kFloorRoom)
constexpr float kCornerRoom = 1.2f;
constexpr float kFloorRoom = 2.0f;     // above the bottom edge: room to back off from what comes down
constexpr float kFireLineRoom = 0.3f;  // clearance wanted from a swept column beyond contact
constexpr float kPatience = 4.0f;      // seconds off the target's line that call for a skill
constexpr float kShotSpeed = 9.0f;     // the plane's bullets up the scrolling screen, units a second
// A guided bullet closes about 1 % of its gap across to the plane every 0.02 s.
const float kHomingPerStep = 1.0f - std::pow(0.99f, SteeringPlanner::kStep / 0.02f);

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

template <typename Points>
void spanOf(const Points& points, int from, int to, glm::vec2& low, glm::vec2& high) {
  low = high = points[static_cast<std::size_t>(from)];
  for (int k = from + 1; k <= to; ++k) {
    low = glm::min(low, points[static_cast<std::size_t>(k)]);
    high = glm::max(high, points[static_cast<std::size_t>(k)]);
  }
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

  std::vector<glm::vec2> firsts{glm::vec2(0.0f)};
  if (aiming_) {  // straight onto the line, easing in so as to stop on it
    const float across = (aimX_ - field.plane().at.x) / (field.planeSpeed() * kSettling);
    firsts.emplace_back(std::clamp(across, -1.0f, 1.0f), 0.0f);
  }
  std::vector<glm::vec2> onwards{glm::vec2(0.0f)};
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    for (float deflection : kDeflections) firsts.push_back(direction * deflection);
    if (i % (kDirections / kOnwardDirections) == 0) onwards.push_back(direction);
  }

  Steering best;
  float bestCost = std::numeric_limits<float>::max();
  std::vector<Standing> atTurn;
  std::vector<Standing> standings;
  for (glm::vec2 first : firsts) {
    atTurn.assign(nearby_.size(), Standing{});
    Costs early;
    addDanger(flightPath(field, first, first), 0, kTurnStep, atTurn, early);
    onwards.push_back(first);  // keeping on is one way on
    for (glm::vec2 second : onwards) {
      const Points path = flightPath(field, first, second);
      standings = atTurn;
      Costs costs = early;
      addDanger(path, kTurnStep, kSteps, standings, costs);
      const float cost = costs.danger + goalCost(field, path, first, previousStick);
      if (cost < bestCost) {
        bestCost = cost;
        best.stick = first;
        best.expectedHits = costs.hits;
      }
    }
    onwards.pop_back();
  }
  best.heldOff = now_ - linedUpAt_ > kPatience;
  return best;
}

void SteeringPlanner::gatherNearby(const FieldReading& field) {
  nearby_.clear();
  halfLength_ = field.planeHalfLength();
  if (field.planeInvincible()) return;
  const float planeReach = field.planeSpeed() * kHorizon + field.plane().radius + halfLength_ + kSafeGap;
  for (const FieldBody& threat : field.threats()) {
    const float reach = planeReach + glm::length(threat.velocity) * kHorizon + threat.radius;
    if (glm::length(threat.at - field.plane().at) > reach) continue;
    Course course;
    course.damage = static_cast<float>(threat.damage);
    course.homing = threat.homing;
    course.contact = field.plane().radius + threat.radius + (threat.shot ? kShotMargin : kContactMargin);
    course.safeGap = threat.shot ? kShotSafeGap : kSafeGap;
    glm::vec2 at = threat.at;
    glm::vec2 speed = threat.velocity;
    course.at[0] = at;
    for (std::size_t k = 1; k < course.at.size(); ++k) {
      at += speed * kStep + threat.acceleration * (0.5f * kStep * kStep);
      speed += threat.acceleration * kStep;
      course.at[k] = at;
    }
    const glm::vec2 clearance(course.contact + course.safeGap);
    spanOf(course.at, 0, kTurnStep, course.before.low, course.before.high);
    spanOf(course.at, kTurnStep, kSteps, course.after.low, course.after.high);
    for (Box* box : {&course.before, &course.after}) {
      box->low -= clearance;
      box->high += clearance;
    }
    nearby_.push_back(course);
  }
}

SteeringPlanner::Points SteeringPlanner::flightPath(const FieldReading& field, glm::vec2 first,
                                                    glm::vec2 second) const {
  Points path;
  const glm::vec2 reach = field.reach();
  const glm::vec2 start = field.plane().at;
  for (int k = 0; k <= kSteps; ++k) {
    const float t = static_cast<float>(k) * kStep;
    const glm::vec2 at = k <= kTurnStep ? start + first * (field.planeSpeed() * t)
                                        : path[kTurnStep] + second * (field.planeSpeed() * (t - kTurnStep * kStep));
    path[static_cast<std::size_t>(k)] = glm::clamp(at, -reach, reach);
  }
  return path;
}

void SteeringPlanner::addDanger(const Points& path, int from, int to, std::vector<Standing>& standings,
                                Costs& costs) const {
  Box plane;
  spanOf(path, from, to, plane.low, plane.high);
  plane.low.y -= halfLength_;
  plane.high.y += halfLength_;
  for (std::size_t i = 0; i < nearby_.size(); ++i) {
    const Course& course = nearby_[i];
    Standing& standing = standings[i];
    if (standing.spent) continue;
    const bool homing = course.homing;
    const Box& swept = from < kTurnStep ? course.before : course.after;
    // Out of reach of the plane in this stretch; a guided bullet's drift must be followed still.
    const bool apart = swept.high.y < plane.low.y || swept.low.y > plane.high.y ||
                       (!homing && (swept.high.x < plane.low.x || swept.low.x > plane.high.x));
    if (apart && !homing) continue;
    glm::vec2 offset = course.at[static_cast<std::size_t>(from)] - path[static_cast<std::size_t>(from)];
    offset.x += standing.drift;
    for (int k = from + 1; k <= to; ++k) {
      const glm::vec2 at = path[static_cast<std::size_t>(k)];
      glm::vec2 threat = course.at[static_cast<std::size_t>(k)];
      if (homing) {
        standing.drift += (at.x - threat.x - standing.drift) * kHomingPerStep;
        threat.x += standing.drift;
      }
      const glm::vec2 previous = std::exchange(offset, threat - at);
      if (apart) continue;
      // Far from the plane all along this step: no need for the exact closest approach.
      const float halfStride = glm::length(offset - previous) * 0.5f;
      if (glm::length((offset + previous) * 0.5f) - halfStride - halfLength_ > course.contact + course.safeGap) {
        continue;
      }
      const float gap = sweptGap(previous, offset, halfLength_) - course.contact;
      const float t = static_cast<float>(k) * kStep;
      if (gap < 0.0f) {
        costs.danger += kHitCost * course.damage * (2.0f - t / kHorizon);
        if (t <= kNearHorizon) costs.hits += course.damage;
        standing.spent = true;  // a bullet is spent on the plane; a monster's ramming counts once
        break;
      }
      if (gap < course.safeGap) costs.danger += kNearMissCost * (course.safeGap - gap) * (course.safeGap - gap) * kStep;
    }
  }
}

float SteeringPlanner::goalCost(const FieldReading& field, const Points& path, glm::vec2 stick,
                                glm::vec2 previousStick) const {
  const glm::vec2 soon = path[kAimStep];
  const glm::vec2 later = path[kLaterStep];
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
