/*
 * Appends integers and length-prefixed strings to the buffer, least significant part first.
 */
#include "save/ByteWriter.h"

#include <limits>
#include <stdexcept>

void ByteWriter::u32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::string(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a save string cannot be longer than 2^31 - 1 bytes");
  }
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits go out per byte, and the high bit says more follow: 300 becomes AC 02.
  while (length >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}
