/*
 * Reads little-endian integers and length-prefixed UTF-8 strings from bytes_, moving pos_ forward
 * past what it has taken. The multi-byte reads check the remaining length before touching the
 * bytes, and failures go through fail(), which throws SaveFormatError with a reason and a stream
 * offset. The `what` argument only names the value in that message.
 */
#include "save/ByteReader.h"

#include <fmt/format.h>

#include "save/SaveFormatError.h"

namespace {

// Index of the first byte that does not start a well-formed UTF-8 sequence (no overlong forms,
// no surrogates, nothing above U+10FFFF), or size if the whole text is well formed.
std::size_t firstInvalidUtf8(std::span<const std::uint8_t> text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = text[i];
    std::size_t length = 0;
    // Allowed range of the second byte; some leads narrow it below, while later bytes need only be
    // continuation bytes.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F a
      // surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Stray continuation bytes, the overlong leads C0 and C1, and F5 upwards end here.
      return i;
    }
    if (text.size() - i < length) return i;
    if (text[i + 1] < low || text[i + 1] > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if ((text[i + k] & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return i;
}

}  // namespace

void ByteReader::fail(const std::string& reason, std::size_t offset) const { throw SaveFormatError(reason, offset); }

void ByteReader::need(std::size_t count, const char* what) const {
  if (remaining() < count) {
    fail(fmt::format("stream ends inside {} ({} bytes needed, {} left)", what, count, remaining()), pos_);
  }
}

std::uint8_t ByteReader::u8(const char* what) {
  need(1, what);
  return bytes_[pos_++];
}

std::uint32_t ByteReader::u32(const char* what) {
  need(4, what);
  // Each byte is widened before shifting; as a plain int, a top byte of 0x80 or more would shift
  // into the sign bit. Bytes 01 02 00 00 give 513.
  const std::uint32_t value = std::uint32_t{bytes_[pos_]} | std::uint32_t{bytes_[pos_ + 1]} << 8 |
                              std::uint32_t{bytes_[pos_ + 2]} << 16 | std::uint32_t{bytes_[pos_ + 3]} << 24;
  pos_ += 4;
  return value;
}

std::int32_t ByteReader::i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }

std::string ByteReader::string(const char* what) {
  const std::size_t start = pos_;
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = u8(what);
    // The fifth byte has room for three more bits, 28 + 3 = 31. The test also refuses a set
    // continuation bit there, so the loop ends after five bytes at most.
    if (shift == 28 && byte > 0x07) {
      fail(fmt::format("length prefix of {} does not fit in 31 bits", what), start);
    }
    // Bytes AC 02 give 44 + (2 << 7) = 300, a length in bytes, not characters.
    length |= std::uint32_t{byte & 0x7Fu} << shift;
    if ((byte & 0x80) == 0) break;
  }
  // Must come before subspan, which requires the length to lie within the span.
  if (length > remaining()) {
    fail(fmt::format("{} claims {} bytes but only {} are left", what, length, remaining()), start);
  }
  const auto text = bytes_.subspan(pos_, length);
  if (const std::size_t bad = firstInvalidUtf8(text); bad != text.size()) {
    fail(fmt::format("{} is not valid UTF-8", what), pos_ + bad);
  }
  pos_ += length;
  return std::string(text.begin(), text.end());
}
