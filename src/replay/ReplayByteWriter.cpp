/*
 * Builds the bytes that ReplayByteReader takes apart. Shifting puts the lowest byte first whatever
 * the machine's own order, so a change to an encoding here needs its match there.
 */
#include "replay/ReplayByteWriter.h"

#include <bit>
#include <cstring>

void ReplayByteWriter::u32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ReplayByteWriter::u64(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ReplayByteWriter::f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }

void ReplayByteWriter::f64(double value) { u64(std::bit_cast<std::uint64_t>(value)); }

// Seven bits go into each byte, lowest group first, with the top bit set while more follow: 300
// becomes AC 02.
void ReplayByteWriter::varint(std::uint64_t value) {
  while (value >= 0x80) {
    u8(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  u8(static_cast<std::uint8_t>(value));
}

void ReplayByteWriter::signedVarint(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // Keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3.
  varint((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ReplayByteWriter::bytes(const std::vector<std::uint8_t>& data) {
  varint(data.size());
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ReplayByteWriter::string(std::string_view text) {
  varint(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ReplayByteWriter::raw(const std::vector<std::uint8_t>& data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}
