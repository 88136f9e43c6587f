#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/CollisionShape.h"
#include "platform/LayerMatrix.h"

// Broadphase over the play area's X-Z plane: a spatial hash of square cells. Every box is
// entered in the cells its footprint covers, and only boxes that share a cell are compared;
// the hash has no bounds, so a bullet far off the screen costs no more than one on it.
// Boxes spanning many cells (level volumes, walls) are kept aside and compared with everything.
class SpatialGrid {
 public:
  struct Pair {
    std::uint32_t first;  // the lower index
    std::uint32_t second;
  };

  // Cells of 2 units: a bullet mostly lies in one, a monster in one to four.
  explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

  // Every pair of boxes whose layers may meet and whose boxes overlap, each once, as indices
  // into `boxes` (`layers` gives each box's layer). Replaces the contents of `pairs`.
  void findPairs(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                 std::vector<Pair>& pairs);

 private:
  struct Entry {
    std::int32_t x, z;  // the cell
    std::uint32_t box;
    std::uint32_t bucket;
  };

  std::int32_t cellCoordinate(float v) const;
  std::uint32_t bucketOf(std::int32_t x, std::int32_t z) const;
  void fillBuckets(std::span<const Aabb> boxes);

  float cellSize_;
  std::uint32_t bucketMask_ = 0;
  // Rebuilt every call; kept to reuse their storage.
  std::vector<std::uint32_t> small_;
  std::vector<std::uint32_t> large_;
  std::vector<Entry> entries_;  // in bucket order after fillBuckets
  std::vector<Entry> unsorted_;
  std::vector<std::uint32_t> bucketStart_;
};
