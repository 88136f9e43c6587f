#include "replay/ReplayByteReader.h"

#include <bit>

#include <fmt/format.h>

#include "replay/ReplayError.h"

// Counts read from the file are 64-bit: compared as such, one that does not fit a 32-bit
// size_t (in the browser) is refused rather than cut to a length that happens to fit.
void ReplayByteReader::need(std::uint64_t count) const {
  if (count > remaining()) throw ReplayError("it ends early");
}

std::uint8_t ReplayByteReader::u8() {
  need(1);
  return bytes_[pos_++];
}

std::uint8_t ReplayByteReader::peek() const {
  need(1);
  return bytes_[pos_];
}

std::uint32_t ReplayByteReader::u32() {
  need(4);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
  return value;
}

std::uint64_t ReplayByteReader::u64() {
  need(8);
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(bytes_[pos_++]) << (8 * i);
  return value;
}

float ReplayByteReader::f32() { return std::bit_cast<float>(u32()); }

double ReplayByteReader::f64() { return std::bit_cast<double>(u64()); }

std::uint64_t ReplayByteReader::varint() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = u8();
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw ReplayError("a number in it is too long");
}

std::int64_t ReplayByteReader::signedVarint() {
  const std::uint64_t bits = varint();
  return static_cast<std::int64_t>(bits >> 1) ^ -static_cast<std::int64_t>(bits & 1);
}

std::uint64_t ReplayByteReader::varint(std::uint64_t largest, const char* what) {
  const std::uint64_t value = varint();
  if (value > largest) throw ReplayError(fmt::format("its {} ({}) is out of range", what, value));
  return value;
}

std::vector<std::uint8_t> ReplayByteReader::bytes() {
  const std::uint64_t size = varint();
  need(size);  // before allocating: a damaged length must not ask for gigabytes
  const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(pos_);
  pos_ += static_cast<std::size_t>(size);
  return {start, start + static_cast<std::ptrdiff_t>(size)};
}

std::string ReplayByteReader::string() {
  const std::vector<std::uint8_t> raw = bytes();
  return {raw.begin(), raw.end()};
}
