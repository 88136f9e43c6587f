#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Appends the replay file's fields: little-endian fixed sizes, varints, zigzagged signed varints.
class ReplayByteWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u32(std::uint32_t value);
  void u64(std::uint64_t value);
  void f32(float value);
  void f64(double value);
  void varint(std::uint64_t value);
  void signedVarint(std::int64_t value);
  void bytes(const std::vector<std::uint8_t>& data);  // a varint length, then the bytes
  void raw(const std::vector<std::uint8_t>& data);    // the bytes alone
  void string(std::string_view text);                 // the same for text

  const std::vector<std::uint8_t>& data() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};
