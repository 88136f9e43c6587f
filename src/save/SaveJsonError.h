#pragma once

#include <stdexcept>
#include <string>

// A JSON save description that cannot be turned into a record: the JSON path of the fault
// ("$.planeSaveData[1].speed.bits") and what is wrong there.
class SaveJsonError : public std::runtime_error {
 public:
  SaveJsonError(const std::string& path, const std::string& message);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
