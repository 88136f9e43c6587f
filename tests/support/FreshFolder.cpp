#include "FreshFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

std::filesystem::path freshFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) throw std::logic_error("a fresh folder is only made for a running test");
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").filename();
  // A parameterised test's names hold a '/': its folders nest, and stay apart from all others.
  const std::filesystem::path folder = std::filesystem::path(SKYRAID_BINARY_DIR) / "test-folders" / program /
                                       (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
