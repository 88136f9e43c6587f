#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/input/InputEvent.h"

// How the replay file writes a frame (see ReplayFile.h): the codes its encoder and decoder share.
struct ReplayFrameCode {
  static constexpr double kTicksPerSecond = 10000.0;  // frame times in tenths of a millisecond
  static constexpr std::uint8_t kCountMore = 7;
  static constexpr std::uint8_t kSameDuration = 0;
  static constexpr int kSmallStepCentre = 15;  // codes 1..29 are steps of -14..14 ticks
  static constexpr std::uint8_t kTickStep = 30;
  static constexpr std::uint8_t kRawDuration = 31;
  static constexpr std::uint8_t kFingerIdMore = 15;
  static constexpr std::uint64_t kRawCoordinate = 1;
  // Kinds past the input's own: the joystick's axes (two floats follow), a pause toggled.
  static constexpr std::uint8_t kStickAxes = 14;
  static constexpr std::uint8_t kPauseToggled = 15;
  static constexpr float kLargestWholePixel = 16777216.0f;  // 2^24: every whole float below is exact
  static constexpr std::uint64_t kLargestFingerId = 1 << 16;
  static constexpr std::uint64_t kLargestScreen = 1 << 16;

  // The last whole-pixel coordinate of each finger: steps are counted from it.
  using LastPixels = std::map<int, std::array<std::int64_t, 2>>;

  static float secondsOfTicks(std::int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond);
  }
  // The frame time as whole ticks, if it is exactly what those ticks give.
  static bool asTicks(float seconds, std::int64_t& ticks) {
    if (!std::isfinite(seconds)) return false;
    ticks = std::llround(static_cast<double>(seconds) * kTicksPerSecond);
    return std::bit_cast<std::uint32_t>(secondsOfTicks(ticks)) == std::bit_cast<std::uint32_t>(seconds);
  }
  static bool hasPosition(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::FingerDown || kind == InputEvent::Kind::FingerMove ||
           kind == InputEvent::Kind::FingerUp;
  }
  static bool isFinger(InputEvent::Kind kind) { return hasPosition(kind) || kind == InputEvent::Kind::FingerCancel; }
};
