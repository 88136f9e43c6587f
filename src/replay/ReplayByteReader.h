#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads the replay file's fields back; a read past the end, or a varint too long for its
// field, throws ReplayError.
class ReplayByteReader {
 public:
  explicit ReplayByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::uint8_t u8();
  std::uint8_t peek() const;  // the next byte, left to read
  std::uint32_t u32();
  std::uint64_t u64();
  float f32();
  double f64();
  std::uint64_t varint();
  std::int64_t signedVarint();
  // A varint no larger than `largest`, else a ReplayError naming `what`.
  std::uint64_t varint(std::uint64_t largest, const char* what);
  std::vector<std::uint8_t> bytes();
  std::string string();

 private:
  void need(std::uint64_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};
