#include "autopilot/FireLineMemory.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFastShot = 15.0f;      // bullets at least this fast down the screen leave fire lines
constexpr float kMemory = 1.5f;         // seconds a swept column stays feared
constexpr float kLineCost = 30.0f;      // per point of damage and unit of overlap
constexpr float kLaneCost = 30.0f;      // per point of damage and unit off a lane's centre
constexpr std::size_t kRowBullets = 4;  // bullets side by side that make a row
constexpr float kEvenness = 0.05f;      // units the spacing of a row may vary
constexpr float kSameColumn = 0.05f;
}  // namespace

void FireLineMemory::observe(const FieldReading& field) {
  now_ = field.time();
  std::erase_if(lines_, [this](const Line& line) { return now_ - line.seenAt > kMemory; });
  const glm::vec2 plane = field.plane().at;
  std::vector<Line> volley;
  for (const FieldBody& threat : field.threats()) {
    if (threat.velocity.y > -kFastShot || threat.at.y < plane.y) continue;
    const float x = field.viewX() + threat.at.x + threat.velocity.x * (plane.y - threat.at.y) / threat.velocity.y;
    volley.push_back({x, static_cast<float>(threat.damage), now_});
  }
  for (const Line& line : volley) {
    const auto same = std::find_if(lines_.begin(), lines_.end(),
                                   [&](const Line& known) { return std::abs(known.x - line.x) < kSameColumn; });
    if (same != lines_.end()) {
      *same = line;
    } else {
      lines_.push_back(line);
    }
  }
  findRow(std::move(volley));
}

void FireLineMemory::findRow(std::vector<Line> volley) {
  if (volley.size() < kRowBullets) return;
  std::sort(volley.begin(), volley.end(), [](const Line& a, const Line& b) { return a.x < b.x; });
  const float spacing = volley[1].x - volley[0].x;
  if (spacing < kSameColumn) return;
  for (std::size_t i = 2; i < volley.size(); ++i) {
    if (std::abs(volley[i].x - volley[i - 1].x - spacing) > kEvenness) return;
  }
  float weight = 0.0f;
  for (const Line& line : volley) weight = std::max(weight, line.weight);
  row_ = {volley[0].x, spacing, weight, now_};
}

bool FireLineMemory::rowRemembered() const { return now_ - row_.seenAt <= kMemory; }

bool FireLineMemory::rowInFlight() const { return now_ == row_.seenAt; }

bool FireLineMemory::nearestLane(float x, float& centre) const {
  if (!rowRemembered()) return false;
  const float lane = std::floor((x - row_.origin) / row_.spacing);
  centre = row_.origin + (lane + 0.5f) * row_.spacing;
  return true;
}

float FireLineMemory::cost(float x, float reach) const {
  float centre = 0.0f;
  if (nearestLane(x, centre)) return kLaneCost * row_.weight * std::abs(x - centre);
  float cost = 0.0f;
  for (const Line& line : lines_) {
    const float fading = 1.0f - static_cast<float>(now_ - line.seenAt) / kMemory;
    cost += kLineCost * line.weight * fading * std::max(reach - std::abs(x - line.x), 0.0f);
  }
  return cost;
}
