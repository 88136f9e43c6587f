#pragma once

// The shape of a tween: how far along its way (0 = start value, 1 = target) it is at each
// moment of its duration.
enum class Ease {
  Linear,
  InOutSine,
  OutQuad,
  OutElastic,  // overshoots the target and settles on it
  OutQuint,
  InOutQuint,
  OutExpo,
  Shake,  // a damped oscillation that starts and ends at the start value
};

// The eased fraction for a time fraction t of the duration (clamped to 0..1). Every ease gives
// exactly 0 at t = 0, and exactly 1 at t = 1 except Shake, which gives exactly 0 there:
// Shake(t) = sin(6πt) · (1 − t), three swings either side of the start, fading linearly, so
// that amount × Shake(t) is a jolt around the rest value that dies out by the end.
float easedFraction(Ease ease, float t);
