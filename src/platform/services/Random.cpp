#include "platform/services/Random.h"

#include "platform/core/World.h"

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  for (auto& s : state_) s = splitMix(seed);
}

// xoshiro256**: fast, and its output is the same on every platform, unlike std distributions.
std::uint64_t Random::nextBits() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

float Random::value01() {
  // 24 bits over 2^24 - 1 steps so that both 0 and 1 are reachable.
  constexpr std::uint32_t kSteps = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(nextBits() >> 40) / kSteps);
}

float Random::range(float min, float max) {
  const float t = value01();
  if (t >= 1.0f) return max;  // exact upper end, whatever the rounding of the blend
  return min + (max - min) * t;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do bits = nextBits();
  while (bits >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float min, float max) { return World::current().gameRandom().range(min, max); }
int Random::Range(int min, int max) { return World::current().gameRandom().range(min, max); }
