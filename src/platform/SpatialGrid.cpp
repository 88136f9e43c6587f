#include "platform/SpatialGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
// A box spanning more cells than this along X or Z is compared with everything instead.
constexpr float kMaxSpanCells = 8.0f;
// Cell coordinates are clamped to this; the clamp keeps far-away boxes correct, only slower.
constexpr float kCoordinateLimit = 1 << 30;

bool isSmall(const Aabb& box, float cell) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.z) && (box.max.x - box.min.x) / cell <= kMaxSpanCells &&
         (box.max.z - box.min.z) / cell <= kMaxSpanCells;
}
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

// Counting sort of the cell entries by bucket.
void SpatialGrid::fillBuckets(std::span<const Aabb> boxes) {
  unsorted_.clear();
  for (std::uint32_t i : small_) {
    const Aabb& box = boxes[i];
    const std::int32_t x0 = cellCoordinate(box.min.x);
    const std::int32_t x1 = cellCoordinate(box.max.x);
    const std::int32_t z0 = cellCoordinate(box.min.z);
    const std::int32_t z1 = cellCoordinate(box.max.z);
    for (std::int32_t z = z0; z <= z1; ++z) {
      for (std::int32_t x = x0; x <= x1; ++x) unsorted_.push_back({x, z, i, 0});
    }
  }
  const std::uint32_t buckets = std::bit_ceil(std::max<std::uint32_t>(64, static_cast<std::uint32_t>(unsorted_.size())));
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
}

void SpatialGrid::findPairs(std::span<const Aabb> boxes, std::span<const int> layers, const LayerMatrix& matrix,
                            std::vector<Pair>& pairs) {
  pairs.clear();
  small_.clear();
  large_.clear();
  for (std::uint32_t i = 0; i < boxes.size(); ++i) (isSmall(boxes[i], cellSize_) ? small_ : large_).push_back(i);

  fillBuckets(boxes);
  for (std::size_t p = 0; p < entries_.size(); ++p) {
    const Entry& ep = entries_[p];
    const std::uint32_t end = bucketStart_[ep.bucket + 1];
    for (std::size_t q = p + 1; q < end; ++q) {
      const Entry& eq = entries_[q];
      if (ep.x != eq.x || ep.z != eq.z) continue;  // another cell in the same bucket
      const std::uint32_t i = std::min(ep.box, eq.box);
      const std::uint32_t j = std::max(ep.box, eq.box);
      if (!matrix.collides(layers[i], layers[j]) || !boxes[i].overlaps(boxes[j])) continue;
      // Boxes sharing several cells: only the cell holding the low corner of their overlap reports them.
      if (cellCoordinate(std::max(boxes[i].min.x, boxes[j].min.x)) == ep.x &&
          cellCoordinate(std::max(boxes[i].min.z, boxes[j].min.z)) == ep.z) {
        pairs.push_back({i, j});
      }
    }
  }

  for (std::size_t k = 0; k < large_.size(); ++k) {
    const std::uint32_t i = large_[k];
    auto test = [&](std::uint32_t j) {
      if (matrix.collides(layers[i], layers[j]) && boxes[i].overlaps(boxes[j])) {
        pairs.push_back({std::min(i, j), std::max(i, j)});
      }
    };
    for (std::uint32_t j : small_) test(j);
    for (std::size_t m = k + 1; m < large_.size(); ++m) test(large_[m]);
  }
}
