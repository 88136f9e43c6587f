/*
 * Checks which language the locale variables select, with LC_ALL ranking over LC_MESSAGES and that
 * over LANG. The fixture clears all three first, so the machine's own locale cannot sway the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/SystemLanguage.h"

namespace {

// Sets the locale variables for one test and puts them back after it.
class LocaleVariables : public testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Copied before unsetenv() can invalidate the pointer; nullopt keeps an unset variable apart
      // from an empty one, so TearDown restores either exactly.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleVariables, TheMessagesLocaleIsPickedAsPosixDoes) {
  EXPECT_EQ(SystemLanguage::fromEnvironment(), Language::English);  // none set
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(SystemLanguage::fromEnvironment(), Language::SimplifiedChinese);
  setenv("LC_MESSAGES", "en_US.UTF-8", 1);  // over LANG
  EXPECT_EQ(SystemLanguage::fromEnvironment(), Language::English);
  setenv("LC_ALL", "zh_SG", 1);  // over both
  EXPECT_EQ(SystemLanguage::fromEnvironment(), Language::SimplifiedChinese);
  // LC_MESSAGES still holds en_US.UTF-8, so the answer falls to English and not to LANG's
  // zh_CN.UTF-8.
  setenv("LC_ALL", "", 1);  // empty: as if not set
  EXPECT_EQ(SystemLanguage::fromEnvironment(), Language::English);
}

}  // namespace
