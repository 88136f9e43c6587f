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
constexpr int kDirections = 12;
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
const float kHomingKept =
    std::pow(1.0f - kHomingPerStep, static_cast<float>(SteeringPlanner::kTurnStep));  // over a stretch

// Scalar arithmetic: these run a few thousand times a frame, and unoptimised builds (the tests')
// pay for every vector operation as a call.
float squaredToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const float abX = b.x - a.x;
  const float abY = b.y - a.y;
  const float length = abX * abX + abY * abY;
  const float t = length > 0.0f ? std::clamp(((p.x - a.x) * abX + (p.y - a.y) * abY) / length, 0.0f, 1.0f) : 0.0f;
  const float dx = p.x - (a.x + abX * t);
  const float dy = p.y - (a.y + abY * t);
  return dx * dx + dy * dy;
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
  return std::sqrt(std::min({squaredToSegment(from, bottom, top), squaredToSegment(to, bottom, top),
                             squaredToSegment(top, from, to), squaredToSegment(bottom, from, to)}));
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
  const auto direction = [](int i, int of) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(of);
    return glm::vec2(std::cos(angle), std::sin(angle));
  };
  for (int i = 0; i < kDirections; ++i) {
    for (float deflection : kDeflections) firsts.push_back(direction(i, kDirections) * deflection);
  }
  std::vector<glm::vec2> onwards{glm::vec2(0.0f)};
  for (int i = 0; i < kOnwardDirections; ++i) onwards.push_back(direction(i, kOnwardDirections));

  Steering best;
  float bestCost = std::numeric_limits<float>::max();
  std::vector<Standing> atTurn;
  std::vector<Standing> standings;
  Points path;
  for (glm::vec2 first : firsts) {
    fly(field, first, 0, path);
    atTurn.assign(nearby_.size(), Standing{});
    Costs early;
    addDanger(path, 0, kTurnStep, atTurn, early);
    const bool keepsOn = std::find(onwards.begin(), onwards.end(), first) == onwards.end();
    if (keepsOn) onwards.push_back(first);  // keeping on is one way on
    for (glm::vec2 second : onwards) {
      fly(field, second, kTurnStep, path);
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
    if (keepsOn) onwards.pop_back();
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
    float stride = 0.0f;
    for (std::size_t k = 1; k < course.at.size(); ++k)
      stride = std::max(stride, glm::length(course.at[k] - course.at[k - 1]));
    const float far = course.contact + course.safeGap + halfLength_ + (stride + field.planeSpeed() * kStep) * 0.5f;
    course.farSquared = far * far;
    const glm::vec2 clearance(course.contact + course.safeGap);
    for (std::size_t stretch = 0; stretch < course.swept.size(); ++stretch) {
      Box& box = course.swept[stretch];
      const int from = static_cast<int>(stretch) * kTurnStep;
      spanOf(course.at, from, from + kTurnStep, box.low, box.high);
      box.low -= clearance;
      box.high += clearance;
    }
    nearby_.push_back(course);
  }
}

void SteeringPlanner::fly(const FieldReading& field, glm::vec2 stick, int from, Points& path) const {
  const glm::vec2 reach = field.reach();
  const glm::vec2 start = from == 0 ? field.plane().at : path[static_cast<std::size_t>(from)];
  const float speed = field.planeSpeed();
  path[static_cast<std::size_t>(from)] = start;
  for (int k = from + 1; k <= kSteps; ++k) {
    const float t = static_cast<float>(k - from) * kStep;
    path[static_cast<std::size_t>(k)] = {std::clamp(start.x + stick.x * speed * t, -reach.x, reach.x),
                                         std::clamp(start.y + stick.y * speed * t, -reach.y, reach.y)};
  }
}

void SteeringPlanner::addDanger(const Points& path, int from, int to, std::vector<Standing>& standings,
                                Costs& costs) const {
  for (int stretch = from / kTurnStep; stretch < to / kTurnStep; ++stretch) {
    addStretchDanger(path, stretch, standings, costs);
  }
}

void SteeringPlanner::addStretchDanger(const Points& path, int stretch, std::vector<Standing>& standings,
                                       Costs& costs) const {
  const int from = stretch * kTurnStep;
  const int to = from + kTurnStep;
  // A stretch is flown straight (if kept inside the view): its ends bound it.
  const glm::vec2 start = path[static_cast<std::size_t>(from)];
  const glm::vec2 end = path[static_cast<std::size_t>(to)];
  const float lowX = std::min(start.x, end.x);
  const float highX = std::max(start.x, end.x);
  const float lowY = std::min(start.y, end.y) - halfLength_;
  const float highY = std::max(start.y, end.y) + halfLength_;
  for (std::size_t i = 0; i < nearby_.size(); ++i) {
    const Course& course = nearby_[i];
    Standing& standing = standings[i];
    if (standing.spent) continue;
    const bool homing = course.homing;
    const Box& swept = course.swept[static_cast<std::size_t>(stretch)];
    const bool apart =
        swept.high.y < lowY || swept.low.y > highY || (!homing && (swept.high.x < lowX || swept.low.x > highX));
    if (apart) {
      // Out of reach all along: a guided bullet still drifts toward the plane, about as toward
      // the middle of this stretch (it closes only a few hundredths of the gap a step).
      if (homing) {
        const auto gapAt = [&](int k) {
          return path[static_cast<std::size_t>(k)].x - course.at[static_cast<std::size_t>(k)].x;
        };
        standing.drift = standing.drift * kHomingKept + (gapAt(from + 1) + gapAt(to)) * 0.5f * (1.0f - kHomingKept);
      }
      continue;
    }
    glm::vec2 offset{
        course.at[static_cast<std::size_t>(from)].x - path[static_cast<std::size_t>(from)].x + standing.drift,
        course.at[static_cast<std::size_t>(from)].y - path[static_cast<std::size_t>(from)].y};
    for (int k = from + 1; k <= to; ++k) {
      const glm::vec2& at = path[static_cast<std::size_t>(k)];
      const glm::vec2& threat = course.at[static_cast<std::size_t>(k)];
      if (homing) standing.drift += (at.x - threat.x - standing.drift) * kHomingPerStep;
      const glm::vec2 previous = offset;
      offset.x = threat.x + standing.drift - at.x;
      offset.y = threat.y - at.y;
      // Far from the plane all along this step: no need for the exact closest approach.
      const float middleX = (offset.x + previous.x) * 0.5f;
      const float middleY = (offset.y + previous.y) * 0.5f;
      if (middleX * middleX + middleY * middleY > course.farSquared) continue;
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
