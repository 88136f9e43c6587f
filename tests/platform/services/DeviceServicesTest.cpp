/*
 * Checks where the data folder lies, when a vibration request rumbles, how preferences are clamped
 * and announced, and what the log keeps. The folder tests work on the real disk under a fresh
 * folder, while the others drive a World or a bare Preferences in memory. The environment, the
 * working folder and the log switches belong to the whole process, so a test that changes one of
 * them puts it back before it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FreshFolder.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, DefaultFollowsTheXdgRule) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // A null pointer stands for an unset variable. "/data/" must give the same path as "/data", with
  // no doubled slash, and an unset, empty or relative value falls back to .local/share under the
  // home folder.
  for (const Case c : {Case{"/data", "/home/ann", "/data/skyraid"}, Case{"/data/", "/home/ann", "/data/skyraid"},
                       Case{nullptr, "/home/ann", "/home/ann/.local/share/skyraid"},
                       Case{"", "/home/ann", "/home/ann/.local/share/skyraid"},
                       Case{"relative/data", "/home/ann", "/home/ann/.local/share/skyraid"}}) {
    SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
    EXPECT_EQ(DataFolder::defaultPath(c.xdgDataHome, c.home), c.expected);
  }
  // With neither variable there is no base to build a path from, so the call throws.
  EXPECT_THROW(DataFolder::defaultPath(nullptr, nullptr), std::runtime_error);
}

class DataFolderOnDisk : public ::testing::Test {
 protected:
  fs::path root = freshFolder();
  World world;
};

TEST_F(DataFolderOnDisk, IsCreatedOnFirstUse) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  const std::string folder = world.dataFolder().path();
  old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, (root / "xdg/skyraid").string());
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFolderOnDisk, OverrideIsUsedAsGivenAndMadeAbsolute) {
  // The trailing slash is dropped from the result, and the missing parent "chosen" is created
  // along with "deep".
  world.dataFolder().setPath((root / "chosen/deep/").string());
  EXPECT_EQ(world.dataFolder().path(), (root / "chosen/deep").string());
  EXPECT_TRUE(fs::is_directory(root / "chosen/deep"));

  const fs::path here = fs::current_path();
  fs::current_path(root);
  // The relative path is given while root is the working folder and read back after the move away,
  // so it has to be fixed at the time of setPath.
  world.dataFolder().setPath("relative");
  fs::current_path(here);
  EXPECT_EQ(world.dataFolder().path(), (root / "relative").string()) << "does not move with the working folder";
}

TEST_F(DataFolderOnDisk, FileInTheWayIsAClearError) {
  std::ofstream(root / "blocker") << "not a folder";
  // The first path is the file itself, the second would need that file as its parent folder.
  for (const fs::path& folder : {root / "blocker", root / "blocker/inside"}) {
    SCOPED_TRACE(folder.string());
    world.dataFolder().setPath(folder.string());
    // setPath stays outside the try because it has to accept the path; the error comes only when
    // the folder is asked for.
    try {
      (void)world.dataFolder().path();
      ADD_FAILURE() << "a file stands where the folder should be";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(folder.string()));
      EXPECT_THAT(e.what(), ::testing::HasSubstr("a file is in the way"));
    }
  }
}

TEST(Vibration, CountsAndLogsEachRequest) {
  World world;
  Log::clearCapture();
  int rumbles = 0;
  world.vibration().vibrate();
  // The callback is set after the first request, so two requests count but only one rumbles.
  world.vibration().setRumble([&] { ++rumbles; });
  world.vibration().vibrate();
  EXPECT_EQ(world.vibration().count(), 2u);
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(Log::count("vibrate"), 2u);
  EXPECT_EQ(World().vibration().count(), 0u) << "each world starts with its own count";
}

TEST(Vibration, StaysStillWhileThePlayerHasItOff) {
  World world;
  int rumbles = 0;
  world.vibration().setRumble([&] { ++rumbles; });
  Preferences::Values off = world.preferences().values();
  off.vibration = false;
  world.preferences().set(off);
  world.vibration().vibrate();
  // A request made while the preference is off is not even counted.
  EXPECT_EQ(world.vibration().count(), 0u);
  EXPECT_EQ(rumbles, 0);
  off.vibration = true;
  world.preferences().set(off);
  world.vibration().vibrate();
  EXPECT_EQ(rumbles, 1);
}

TEST(Preferences, ClampsVolumesAndTellsListenersOfChangesOnly) {
  Preferences preferences;
  std::vector<Preferences::Values> heard;
  preferences.onChange([&](const Preferences::Values& v) { heard.push_back(v); });
  preferences.set(preferences.values());
  EXPECT_TRUE(heard.empty()) << "nothing changed";
  // The listener gets the values after clamping: 1.5 becomes 1 and -0.2 becomes 0.
  preferences.set({.musicVolume = 1.5f, .effectsVolume = -0.2f, .fullscreen = true, .vibration = true});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].musicVolume, 1.0f);
  EXPECT_EQ(heard[0].effectsVolume, 0.0f);
  EXPECT_TRUE(preferences.values().fullscreen);
}

// The program keeps no lines in memory (a long game would hold them all), yet counts them.
TEST(LogCapture, SwitchedOffKeepsNoLinesButCountsThem) {
  Log::clearCapture();
  // The running total is compared with this starting point, so lines from earlier tests do not
  // matter.
  const std::size_t before = Log::linesWritten();
  Log::setEchoToStderr(false);
  Log::setCapture(false);
  Log::info("not kept");
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_EQ(Log::linesWritten(), before + 1);
  // The switch is static, and other tests read the captured lines, so it must be on again at the
  // end.
  Log::setCapture(true);
  Log::info("kept again");
  Log::setEchoToStderr(true);
  EXPECT_TRUE(Log::contains("kept again"));
  EXPECT_FALSE(Log::contains("not kept"));
}

}  // namespace
