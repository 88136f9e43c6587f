#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/CollisionShape.h"
#include "platform/physics/LayerMatrix.h"

// Broadphase over the play area's X-Z plane: a spatial hash of square cells. Every box is
// entered in the cells its footprint covers, and only boxes that share a cell are compared;
// the hash has no bounds, so a bullet far off the screen costs no more than one on it.
// A box that comes with the segment it was swept along (a fast bullet) is entered in the
// cells along that segment instead of every cell of its box. Boxes spanning many cells (level
// volumes, walls) are kept aside and compared with everything whose layer they meet.
// The crowded layers that meet neither themselves nor one another (the bullets) are not
// entered at all: each of their boxes looks up the cells it covers among the others', so a
// screen full of bullets costs a lookup a bullet rather than a place in the sort.
class SpatialGrid {
 public:
  struct Pair {
    std::uint32_t first;  // the lower index
    std::uint32_t second;
  };
  // A sphere of `radius` swept from (x0, z0) to (x1, z1); a negative radius means no sweep.
  struct Sweep {
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    float radius = -1.0f;
  };

  // Cells of 2 units: a bullet mostly lies in one, a monster in one to four.
  explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

  // Every pair of boxes whose layers may meet and whose boxes overlap, each once, as indices
  // into `boxes` (`layers` gives each box's layer). A pair with a swept box is reported only
  // if the other box reaches the cells along the sweep. `sweeps` is empty or one per box.
  // Replaces the contents of `pairs`.
  void findPairs(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                 std::vector<Pair>& pairs, std::span<const Sweep> sweeps = {});

 private:
  struct Entry {
    std::int32_t x, z;  // the cell
    std::uint32_t box;
    std::uint32_t bucket;
    int layer;
  };

  enum class Place : std::uint8_t { large, cells, sweep };

  std::int32_t cellCoordinate(float v) const;
  std::uint32_t bucketOf(std::int32_t x, std::int32_t z) const;
  bool sweepFits(const Sweep& sweep) const;
  template <class F>
  void forEachBoxCell(const Aabb& bounds, F&& visit) const;
  template <class F>
  void forEachSweepCell(const Sweep& sweep, F&& visit) const;
  template <class F>
  void forEachCell(std::uint32_t box, const Aabb& bounds, std::span<const Sweep> sweeps, F&& visit) const;
  std::uint32_t chooseProbeLayers(std::span<const int> layers, const LayerMatrix& matrix) const;
  void sortIntoBuckets();
  void report(std::span<const Aabb> boxes, std::int32_t x, std::int32_t z, std::uint32_t a, std::uint32_t b,
              std::vector<Pair>& pairs);
  void pairWithinCells(std::span<const Aabb> boxes, const LayerMatrix& matrix, std::vector<Pair>& pairs);
  void pairProbes(std::span<const Aabb> boxes, std::span<const int> layers, std::span<const Sweep> sweeps,
                  const LayerMatrix& matrix, std::vector<Pair>& pairs);
  void pairLarge(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                 std::vector<Pair>& pairs);
  void addDeduplicatedSweptPairs(std::vector<Pair>& pairs);

  float cellSize_;
  std::uint32_t bucketMask_ = 0;
  // Rebuilt every call; kept to reuse their storage.
  std::vector<std::uint32_t> large_;
  std::vector<std::uint32_t> probes_;                // boxes that look up the cells instead of entering them
  std::vector<Place> places_;                        // per box
  std::vector<std::vector<std::uint32_t>> byLayer_;  // boxes in the grid, by layer
  std::vector<Entry> entries_;                       // in bucket order after sortIntoBuckets
  std::vector<Entry> unsorted_;
  std::vector<std::uint32_t> bucketStart_;
  std::vector<std::uint32_t> bucketLayers_;  // per bucket, a bit for each layer entered in it
  std::vector<Pair> sweptPairs_;
};
