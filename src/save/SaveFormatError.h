#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A save stream that cannot be read: what is wrong, and the byte offset where it was found.
class SaveFormatError : public std::runtime_error {
 public:
  SaveFormatError(const std::string& reason, std::size_t offset);

  const std::string& reason() const { return reason_; }
  std::size_t offset() const { return offset_; }

 private:
  std::string reason_;
  std::size_t offset_;
};
