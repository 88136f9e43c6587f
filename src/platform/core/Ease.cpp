#include "platform/core/Ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float power(float base, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

}  // namespace

float easedFraction(Ease ease, float t) {
  // The ends are returned as exact constants: the formulas below only come close to them
  // in float, and a tween must land exactly on its target.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return ease == Ease::Shake ? 0.0f : 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InOutSine: return (1.0f - std::cos(kPi * t)) / 2.0f;
    case Ease::OutQuad: return 1.0f - power(1.0f - t, 2);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::OutQuint: return 1.0f - power(1.0f - t, 5);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * power(t, 5) : 1.0f - power(2.0f - 2.0f * t, 5) / 2.0f;
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::Shake: return std::sin(6.0f * kPi * t) * (1.0f - t);
  }
  return t;
}
