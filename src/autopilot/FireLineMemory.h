#pragma once

#include <vector>

#include "autopilot/FieldReading.h"

// Columns that fast bullets swept down the screen a moment ago. Such bullets come in volleys
// from the same gun, so the next volley is feared where the last one flew. A volley of
// evenly spaced bullets leaves lanes between them; while such a row is remembered, the lane
// centres are the only safe columns and the plane is drawn into the nearest one.
class FireLineMemory {
 public:
  // Columns are in world X: the view drifts across as the camera follows the plane.
  void observe(const FieldReading& field);
  // What sitting at column x costs: the more, the nearer to a swept column (within `reach`),
  // or, while a row is remembered, the further from a lane's centre.
  float cost(float x, float reach) const;
  // The lane centre nearest to x, while a row of evenly spaced bullets is remembered.
  bool nearestLane(float x, float& centre) const;
  bool rowInFlight() const;  // the row's bullets are on their way now

 private:
  struct Line {
    float x;       // where the bullet crosses the plane's row
    float weight;  // its damage
    double seenAt;
  };
  struct Row {
    float origin = 0.0f;   // one of its bullets' columns
    float spacing = 0.0f;  // between neighbours
    float weight = 0.0f;
    double seenAt = -1.0e9;
  };

  void findRow(std::vector<Line> volley);
  bool rowRemembered() const;

  std::vector<Line> lines_;
  Row row_;
  double now_ = 0.0;
};
