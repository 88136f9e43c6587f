#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A bounds-checked little-endian cursor over an in-memory stream. Every read that would pass
// the end throws SaveFormatError naming the field being read and its offset.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::size_t size() const { return bytes_.size(); }

  std::uint8_t u8(const char* what);
  std::int32_t i32(const char* what);
  std::uint32_t u32(const char* what);
  // A length-prefixed string: 7-bit variable-length byte count, then UTF-8 (validated).
  std::string string(const char* what);

  [[noreturn]] void fail(const std::string& reason, std::size_t offset) const;

 private:
  void need(std::size_t count, const char* what) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};
