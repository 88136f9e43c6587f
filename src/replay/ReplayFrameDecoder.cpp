#include "replay/ReplayFrameDecoder.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/FrameCount.h"
#include "replay/ReplayError.h"

using Code = ReplayFrameCode;

namespace {

// No frame of a run is longer than the longest a headless run takes (a window's are cut to a
// tenth of a second after a stall); playing one of 1e10 s would not end.
void refuseUnlessFrameTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) throw ReplayError("a frame time in it is not a time");
  if (seconds > FrameCount::kLongestFrame) {
    throw ReplayError(fmt::format("a frame in it lasts {:g} s, and no frame of a run is longer than {:g} s", seconds,
                                  FrameCount::kLongestFrame));
  }
}

}  // namespace

ReplayFrame ReplayFrameDecoder::next() {
  ReplayFrame f;
  const std::uint8_t head = in_.u8();
  const std::uint8_t durationCode = head >> 3;
  std::uint64_t count = head & Code::kCountMore;
  // Every event takes a byte at least: a count past what is left is damage. The list grows as
  // events are read rather than by the count, so that a damaged count costs no memory.
  if (count == Code::kCountMore) count = in_.varint(in_.remaining(), "event count");
  if (durationCode == Code::kSameDuration) {
    if (!hasPrevious_) throw ReplayError("its first frame has no time");
    f.seconds = previous_;
  } else if (durationCode == Code::kRawDuration) {
    f.seconds = in_.f32();
    refuseUnlessFrameTime(f.seconds);
  } else {
    const std::int64_t step =
        durationCode == Code::kTickStep ? in_.signedVarint() : durationCode - Code::kSmallStepCentre;
    // Looked at as a double first: a step of any size is refused before it can overflow the count.
    refuseUnlessFrameTime((static_cast<double>(lastTicks_) + static_cast<double>(step)) / Code::kTicksPerSecond);
    lastTicks_ += step;
    f.seconds = Code::secondsOfTicks(lastTicks_);
  }
  previous_ = f.seconds;
  hasPrevious_ = true;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t kind = in_.peek() >> 4;
    if (kind == Code::kStickAxes) {
      in_.u8();
      const glm::vec2 axes{in_.f32(), in_.f32()};
      if (!(std::abs(axes.x) <= 1.0f && std::abs(axes.y) <= 1.0f))
        throw ReplayError("joystick axes in it are out of range");
      f.stickAxes = axes;
    } else if (kind == Code::kPauseToggled) {
      in_.u8();
      f.pauseToggled = true;
    } else {
      f.events.push_back(event());
    }
  }
  return f;
}

InputEvent ReplayFrameDecoder::event() {
  const std::uint8_t head = in_.u8();
  const auto kindValue = static_cast<std::uint8_t>(head >> 4);
  if (kindValue > static_cast<std::uint8_t>(InputEvent::Kind::Click)) {
    throw ReplayError(fmt::format("it holds an unknown kind of input ({})", kindValue));
  }
  InputEvent e;
  e.kind = static_cast<InputEvent::Kind>(kindValue);
  if (Code::isFinger(e.kind)) {
    const int low = head & 0x0F;
    if (low == Code::kFingerIdMore) {
      const std::int64_t id = in_.signedVarint();
      if (id < 0 || static_cast<std::uint64_t>(id) > Code::kLargestFingerId) {
        throw ReplayError("a finger id in it is out of range");
      }
      e.fingerId = static_cast<int>(id);
    } else {
      e.fingerId = low;
    }
    if (Code::hasPosition(e.kind)) {
      // A finger met for the first time gets {0, 0} from the map, so its first step is its
      // position itself. The entry outlives FingerUp, and a later touch with the same id steps
      // from there.
      auto& last = lastPixels_[e.fingerId];
      e.position.x = coordinate(last[0]);
      e.position.y = coordinate(last[1]);
    }
    return e;
  }
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      e.key = static_cast<Key>(in_.varint(static_cast<std::uint64_t>(Key::Count) - 1, "key"));
      break;
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Click: e.text = in_.string(); break;
    case InputEvent::Kind::ScreenSize:
      e.position.x = static_cast<float>(in_.varint(Code::kLargestScreen, "screen width"));
      e.position.y = static_cast<float>(in_.varint(Code::kLargestScreen, "screen height"));
      break;
    default: break;
  }
  return e;
}

float ReplayFrameDecoder::coordinate(std::int64_t& last) {
  const std::uint64_t code = in_.varint();
  if (code == Code::kRawCoordinate) {
    // Between pixels, as a synthetic finger touches, but no further out than a whole pixel can be
    // (false for NaN: no window reports a position that is not a number).
    const float position = in_.f32();
    if (!(std::abs(position) < Code::kLargestWholePixel)) throw ReplayError("a finger position in it is out of range");
    return position;
  }
  if ((code & 1) != 0) throw ReplayError("a finger position in it is malformed");
  const std::uint64_t zigzag = code >> 1;
  last += static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
  if (std::abs(last) >= static_cast<std::int64_t>(Code::kLargestWholePixel)) {
    throw ReplayError("a finger position in it is out of range");
  }
  return static_cast<float>(last);
}
