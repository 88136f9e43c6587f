#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace {
// A box spanning more cells than this along X or Z is compared with everything instead.
constexpr float kMaxSpanCells = 8.0f;
// A sweep longer than this many cells is too: a bullet that fast has left the play area.
constexpr float kMaxSweepCells = 256.0f;
// Cell coordinates are clamped to this; the clamp keeps far-away boxes correct, only slower.
constexpr float kCoordinateLimit = 1 << 30;

bool isFinite(const Aabb& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) && std::isfinite(box.max.z);
}

bool isSmall(const Aabb& box, float cell) {
  return isFinite(box) && (box.max.x - box.min.x) / cell <= kMaxSpanCells &&
         (box.max.z - box.min.z) / cell <= kMaxSpanCells;
}

bool sameCell(const auto& a, const auto& b) { return a.x == b.x && a.z == b.z; }
}  // namespace

// Rounds down by hand and without branches: std::floor is a library call on the baseline
// instruction set, and a branch on the sign would be mispredicted half the time.
std::int32_t SpatialGrid::cellCoordinate(float v) const {
  const float cell = std::min(std::max(v / cellSize_, -kCoordinateLimit), kCoordinateLimit);
  const auto truncated = static_cast<std::int32_t>(cell);
  return truncated - static_cast<std::int32_t>(cell < static_cast<float>(truncated));
}

std::uint32_t SpatialGrid::bucketOf(std::int32_t x, std::int32_t z) const {
  const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
  return (h ^ (h >> 15)) & bucketMask_;
}

template <class F>
void SpatialGrid::forEachBoxCell(const Aabb& bounds, F&& visit) const {
  const std::int32_t x0 = cellCoordinate(bounds.min.x);
  const std::int32_t x1 = cellCoordinate(bounds.max.x);
  const std::int32_t z0 = cellCoordinate(bounds.min.z);
  const std::int32_t z1 = cellCoordinate(bounds.max.z);
  for (std::int32_t z = z0; z <= z1; ++z) {
    for (std::int32_t x = x0; x <= x1; ++x) visit(x, z);
  }
}

bool SpatialGrid::sweepFits(const Sweep& sweep) const {
  const float dx = sweep.x1 - sweep.x0;
  const float dz = sweep.z1 - sweep.z0;
  return std::isfinite(dx) && std::isfinite(dz) && std::isfinite(sweep.radius) &&
         std::abs(dx) + std::abs(dz) <= kMaxSweepCells * cellSize_;
}

// Column by column of cells across the sweep's X extent: in each, the Z cells that the segment,
// widened by the radius on every side, reaches while its X is within the radius of the column.
// Each cell the swept sphere touches is visited once, and about as many as its length needs.
template <class F>
void SpatialGrid::forEachSweepCell(const Sweep& sweep, F&& visit) const {
  const float dx = sweep.x1 - sweep.x0;
  const float dz = sweep.z1 - sweep.z0;
  const float r = sweep.radius + 1e-3f * cellSize_;  // a margin for rounding at the column borders
  const std::int32_t firstColumn = cellCoordinate(std::min(sweep.x0, sweep.x1) - r);
  const std::int32_t lastColumn = cellCoordinate(std::max(sweep.x0, sweep.x1) + r);
  for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
    // The part of the segment whose X lies within r of this column.
    const float low = static_cast<float>(column) * cellSize_ - r;
    const float high = static_cast<float>(column + 1) * cellSize_ + r;
    float t0 = 0.0f;
    float t1 = 1.0f;
    if (dx != 0.0f) {
      t0 = (low - sweep.x0) / dx;
      t1 = (high - sweep.x0) / dx;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0f);
      t1 = std::min(t1, 1.0f);
      if (t0 > t1) continue;
    }
    const float za = sweep.z0 + t0 * dz;
    const float zb = sweep.z0 + t1 * dz;
    const std::int32_t lastRow = cellCoordinate(std::max(za, zb) + r);
    for (std::int32_t row = cellCoordinate(std::min(za, zb) - r); row <= lastRow; ++row) visit(column, row);
  }
}

template <class F>
void SpatialGrid::forEachCell(std::uint32_t box, const Aabb& bounds, std::span<const Sweep> sweeps, F&& visit) const {
  if (places_[box] == Place::sweep) {
    forEachSweepCell(sweeps[box], visit);
  } else {
    forEachBoxCell(bounds, visit);
  }
}

// Greedily, the most crowded layers that meet neither themselves nor a layer already chosen:
// every pair they take part in then has its other box entered in the cells.
std::uint32_t SpatialGrid::chooseProbeLayers(std::span<const int> layers, const LayerMatrix& matrix) const {
  std::array<std::uint32_t, LayerMatrix::kLayerCount> counts{};
  for (std::uint32_t i = 0; i < places_.size(); ++i) {
    if (places_[i] != Place::large) ++counts[static_cast<std::size_t>(layers[i])];
  }
  std::array<int, LayerMatrix::kLayerCount> byCount{};
  for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) byCount[static_cast<std::size_t>(layer)] = layer;
  std::stable_sort(byCount.begin(), byCount.end(), [&counts](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  std::uint32_t chosen = 0;
  for (const int layer : byCount) {
    if (counts[static_cast<std::size_t>(layer)] == 0) break;
    if (!(matrix.partners(layer) & (chosen | 1u << layer))) chosen |= 1u << layer;
  }
  return chosen;
}

// Counting sort of the cell entries by bucket; within a bucket, by cell and then by layer.
void SpatialGrid::sortIntoBuckets() {
  const std::uint32_t buckets =
      std::bit_ceil(std::max<std::uint32_t>(64, static_cast<std::uint32_t>(unsorted_.size())));
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (Entry& e : unsorted_) {
    e.bucket = bucketOf(e.x, e.z);
    ++bucketStart_[e.bucket];
  }
  for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  // Each count is now its bucket's end; filling from the back moves it down to the start.
  entries_.resize(unsorted_.size());
  for (auto e = unsorted_.rbegin(); e != unsorted_.rend(); ++e) entries_[--bucketStart_[e->bucket]] = *e;
  const auto byCellThenLayer = [](const Entry& a, const Entry& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.z != b.z) return a.z < b.z;
    return a.layer < b.layer;
  };
  for (std::size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
    if (bucketStart_[b + 1] - bucketStart_[b] > 1) {
      std::sort(entries_.begin() + bucketStart_[b], entries_.begin() + bucketStart_[b + 1], byCellThenLayer);
    }
  }
}

// Two boxes met in cell (x, z).
void SpatialGrid::report(std::span<const Aabb> boxes, std::int32_t x, std::int32_t z, std::uint32_t a,
                         std::uint32_t b, std::vector<Pair>& pairs) {
  const std::uint32_t i = std::min(a, b);
  const std::uint32_t j = std::max(a, b);
  if (!boxes[i].overlaps(boxes[j])) return;
  if (places_[i] == Place::sweep || places_[j] == Place::sweep) {
    sweptPairs_.push_back({i, j});  // a sweep's cells need not hold the overlap's corner: deduplicated later
    return;
  }
  // Boxes sharing several cells: only the cell holding the low corner of their overlap reports them.
  if (cellCoordinate(std::max(boxes[i].min.x, boxes[j].min.x)) == x &&
      cellCoordinate(std::max(boxes[i].min.z, boxes[j].min.z)) == z) {
    pairs.push_back({i, j});
  }
}

// A crowded cell compares only the layer groups that meet: a thousand bullets in one place
// never test one another.
void SpatialGrid::pairWithinCells(std::span<const Aabb> boxes, const LayerMatrix& matrix, std::vector<Pair>& pairs) {
  const auto layerRunEnd = [this](std::size_t from, std::size_t cellEnd) {
    std::size_t end = from + 1;
    while (end < cellEnd && entries_[end].layer == entries_[from].layer) ++end;
    return end;
  };
  for (std::size_t cellStart = 0; cellStart < entries_.size();) {
    std::size_t cellEnd = cellStart + 1;
    while (cellEnd < entries_.size() && sameCell(entries_[cellStart], entries_[cellEnd])) ++cellEnd;
    const std::int32_t x = entries_[cellStart].x;
    const std::int32_t z = entries_[cellStart].z;
    for (std::size_t a = cellStart; a < cellEnd; a = layerRunEnd(a, cellEnd)) {
      const std::size_t aEnd = layerRunEnd(a, cellEnd);
      for (std::size_t b = a; b < cellEnd; b = layerRunEnd(b, cellEnd)) {
        if (!matrix.collides(entries_[a].layer, entries_[b].layer)) continue;
        const std::size_t bEnd = layerRunEnd(b, cellEnd);
        for (std::size_t p = a; p < aEnd; ++p) {
          for (std::size_t q = (a == b ? p + 1 : b); q < bEnd; ++q) {
            report(boxes, x, z, entries_[p].box, entries_[q].box, pairs);
          }
        }
      }
    }
    cellStart = cellEnd;
  }
}

// Each probe box against the entered boxes in every cell it covers.
void SpatialGrid::pairProbes(std::span<const Aabb> boxes, std::span<const int> layers, std::span<const Sweep> sweeps,
                             const LayerMatrix& matrix, std::vector<Pair>& pairs) {
  if (entries_.empty()) return;
  bucketLayers_.assign(bucketStart_.size() - 1, 0);
  for (const Entry& e : entries_) bucketLayers_[e.bucket] |= 1u << e.layer;
  for (const std::uint32_t probe : probes_) {
    const int layer = layers[probe];
    const std::uint32_t partners = matrix.partners(layer);
    forEachCell(probe, boxes[probe], sweeps, [&](std::int32_t x, std::int32_t z) {
      const std::uint32_t bucket = bucketOf(x, z);
      if (!(bucketLayers_[bucket] & partners)) return;  // most cells hold nothing this box can meet
      for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const Entry& e = entries_[k];
        if (e.x == x && e.z == z && matrix.collides(layer, e.layer)) report(boxes, x, z, probe, e.box, pairs);
      }
    });
  }
}

void SpatialGrid::pairLarge(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                            std::vector<Pair>& pairs) {
  for (std::size_t k = 0; k < large_.size(); ++k) {
    const std::uint32_t i = large_[k];
    auto test = [&](std::uint32_t j) {
      if (matrix.collides(layers[i], layers[j]) && boxes[i].overlaps(boxes[j])) {
        pairs.push_back({std::min(i, j), std::max(i, j)});
      }
    };
    for (std::size_t layer = 0; layer < byLayer_.size(); ++layer) {
      if (byLayer_[layer].empty() || !matrix.collides(layers[i], static_cast<int>(layer))) continue;
      for (std::uint32_t j : byLayer_[layer]) test(j);
    }
    for (std::size_t m = k + 1; m < large_.size(); ++m) test(large_[m]);
  }
}

void SpatialGrid::addDeduplicatedSweptPairs(std::vector<Pair>& pairs) {
  if (sweptPairs_.empty()) return;
  const auto less = [](const Pair& a, const Pair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  };
  const auto equal = [](const Pair& a, const Pair& b) { return a.first == b.first && a.second == b.second; };
  std::sort(sweptPairs_.begin(), sweptPairs_.end(), less);
  pairs.insert(pairs.end(), sweptPairs_.begin(), std::unique(sweptPairs_.begin(), sweptPairs_.end(), equal));
}

void SpatialGrid::findPairs(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                            std::vector<Pair>& pairs, std::span<const Sweep> sweeps) {
  pairs.clear();
  large_.clear();
  probes_.clear();
  unsorted_.clear();
  sweptPairs_.clear();
  places_.resize(boxes.size());
  byLayer_.resize(LayerMatrix::kLayerCount);
  for (std::vector<std::uint32_t>& list : byLayer_) list.clear();
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    const int layer = layers[i];
    if (!LayerMatrix::isValid(layer)) {
      places_[i] = Place::large;  // fails in the matrix, as everywhere else
    } else if (isSmall(boxes[i], cellSize_)) {
      places_[i] = Place::cells;
    } else if (i < sweeps.size() && sweeps[i].radius >= 0.0f && isFinite(boxes[i]) && sweepFits(sweeps[i])) {
      places_[i] = Place::sweep;
    } else {
      places_[i] = Place::large;
    }
  }
  const std::uint32_t probeLayers = chooseProbeLayers(layers, matrix);
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    if (places_[i] == Place::large) {
      large_.push_back(i);
      continue;
    }
    const int layer = layers[i];
    byLayer_[static_cast<std::size_t>(layer)].push_back(i);
    if ((probeLayers >> layer) & 1u) {
      probes_.push_back(i);
    } else {
      forEachCell(i, boxes[i], sweeps, [&](std::int32_t x, std::int32_t z) { unsorted_.push_back({x, z, i, 0, layer}); });
    }
  }
  sortIntoBuckets();
  pairWithinCells(boxes, matrix, pairs);
  pairProbes(boxes, layers, sweeps, matrix, pairs);
  addDeduplicatedSweptPairs(pairs);
  pairLarge(boxes, layers, matrix, pairs);
}
