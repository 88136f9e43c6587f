/*
 * Packs each frame into out_ as a head byte, an optional count and duration, then its events,
 * choosing the shortest duration form that restores the float bit for bit. add() writes the
 * frame's own part and calls event() for each input, which calls coordinate() for finger
 * positions. The previous duration, the last ticks and each finger's last pixels carry over from
 * frame to frame, so one encoder serves one run and frames must be added in playing order.
 */
#include "replay/ReplayFrameEncoder.h"

#include <cstdlib>

using Code = ReplayFrameCode;

void ReplayFrameEncoder::add(const ReplayFrame& f) {
  const std::size_t events = f.events.size() + (f.stickAxes ? 1 : 0) + (f.pauseToggled ? 1 : 0);
  const std::uint8_t countBits = events < Code::kCountMore ? static_cast<std::uint8_t>(events) : Code::kCountMore;
  std::int64_t ticks = 0;
  // Compared as bits, so 0.0 and -0.0 count as different. The first frame never takes this code,
  // since the decoder has nothing to repeat yet.
  const bool same = count_ > 0 && std::bit_cast<std::uint32_t>(f.seconds) == std::bit_cast<std::uint32_t>(previous_);
  std::uint8_t durationCode = Code::kRawDuration;
  if (same) {
    durationCode = Code::kSameDuration;
  } else if (Code::asTicks(f.seconds, ticks)) {
    const std::int64_t step = ticks - lastTicks_;
    // Steps of -14 to 14 become codes 1 to 29: from 167 to 166 ticks is code 14, while a step of
    // 15 needs the varint.
    durationCode = std::abs(step) < Code::kSmallStepCentre ? static_cast<std::uint8_t>(step + Code::kSmallStepCentre)
                                                           : Code::kTickStep;
  }
  out_.u8(static_cast<std::uint8_t>(durationCode << 3 | countBits));
  if (countBits == Code::kCountMore) out_.varint(events);
  if (durationCode == Code::kTickStep) out_.signedVarint(ticks - lastTicks_);
  if (durationCode == Code::kRawDuration) out_.f32(f.seconds);
  // A repeated duration never computed `ticks`, which is still 0 here; storing it would put the
  // decoder out of step.
  if (!same && durationCode != Code::kRawDuration) lastTicks_ = ticks;
  previous_ = f.seconds;
  ++count_;
  if (f.stickAxes) {
    out_.u8(Code::kStickAxes << 4);
    out_.f32(f.stickAxes->x);
    out_.f32(f.stickAxes->y);
  }
  if (f.pauseToggled) out_.u8(Code::kPauseToggled << 4);
  for (const InputEvent& e : f.events) event(e);
}

void ReplayFrameEncoder::event(const InputEvent& e) {
  const auto kind = static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) << 4);
  if (Code::isFinger(e.kind)) {
    // Ids 0 to 14 fit in the low bits; 15 is the marker, so finger 15 itself is already written as
    // a varint.
    const bool small = e.fingerId >= 0 && e.fingerId < Code::kFingerIdMore;
    out_.u8(static_cast<std::uint8_t>(kind | (small ? e.fingerId : Code::kFingerIdMore)));
    if (!small) out_.signedVarint(e.fingerId);
    if (Code::hasPosition(e.kind)) {
      auto& last = lastPixels_[e.fingerId];
      coordinate(e.position.x, last[0]);
      coordinate(e.position.y, last[1]);
    }
    return;
  }
  out_.u8(kind);
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: out_.varint(static_cast<std::uint64_t>(e.key)); break;
    case InputEvent::Kind::Text:
    case InputEvent::Kind::Click: out_.string(e.text); break;
    case InputEvent::Kind::ScreenSize:
      out_.varint(static_cast<std::uint64_t>(e.position.x));
      out_.varint(static_cast<std::uint64_t>(e.position.y));
      break;
    default: break;
  }
}

// A whole pixel as its step from the finger's last one, zigzagged and doubled; anything else as
// kRawCoordinate and the float.
void ReplayFrameEncoder::coordinate(float value, std::int64_t& last) {
  if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < Code::kLargestWholePixel) {
    const auto pixel = static_cast<std::int64_t>(value);
    const std::int64_t step = pixel - last;
    // From 100 to 97 the step is -3, zigzag 5, written as 10. Doubling keeps the code even, so it
    // cannot be mistaken for kRawCoordinate, and steps of -32 to 31 fit in one byte.
    const auto zigzag = (static_cast<std::uint64_t>(step) << 1) ^ (step < 0 ? ~std::uint64_t{0} : 0);
    out_.varint(zigzag << 1);
    last = pixel;
    return;
  }
  out_.varint(Code::kRawCoordinate);
  out_.f32(value);
}
