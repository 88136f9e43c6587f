/*
 * Drives the settings file through its round trip: text or values are put in a folder of the
 * test's own, loaded or saved by Settings, and compared along with the captured log. Values out of
 * range or unknown are mended quietly, while a file that cannot be understood or read costs one
 * error line and gives the defaults. Two tests go on into a World, where a change of preferences
 * applies when set and reaches the disk only when stored.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FilePermissionsHold.h"
#include "FreshFolder.h"
#include "app/Settings.h"
#include "audio/AudioManager.h"
#include "content/scenes/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshFolder();
    Log::clearCapture();
  }

  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next load. A second call replaces the text of the first.
  void writeFile(const std::string& text) const { std::ofstream(dir_ / Settings::kFileName) << text; }
  // A file that cannot be opened reads as an empty string, not as a failure.
  std::string readFile(const fs::path& path) const {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  Settings load() const { return Settings::load(dir_.string()); }

  fs::path dir_;
};

TEST_F(SettingsTest, NoFileGivesTheDefaultsSilently) {
  EXPECT_EQ(load(), Settings{});
  // A missing file is no error, unlike one that is there and cannot be used.
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_FALSE(fs::exists(dir_ / Settings::kFileName));  // nothing is written until the player changes something
}

TEST_F(SettingsTest, WhatIsSavedLoadsBack) {
  Settings chosen;
  chosen.preferences = {.musicVolume = 0.25f, .effectsVolume = 0.0f, .fullscreen = true, .vibration = false};
  chosen.windowSize = glm::ivec2(720, 1280);
  chosen.save(dir_.string());
  EXPECT_EQ(load(), chosen);
  chosen.preferences.musicVolume = 0.5f;  // a second save replaces the first
  chosen.save(dir_.string());
  EXPECT_EQ(load(), chosen);
  EXPECT_FALSE(fs::exists(dir_ / (std::string(Settings::kFileName) + ".tmp")));
}

TEST_F(SettingsTest, ValuesOutOfRangeAreClampedAndMissingOnesKeepTheirDefaults) {
  // Each number misses its range in another way: 3.5 comes down to 1, -1 up to 0, and 10.4 up to
  // the smallest window. 1e12 does not fit a 32-bit int, so it has to be limited before it is
  // converted.
  writeFile(R"({"musicVolume": 3.5, "effectsVolume": -1, "windowWidth": 1e12, "windowHeight": 10.4})");
  const Settings loaded = load();
  EXPECT_EQ(loaded.preferences.musicVolume, 1.0f);
  EXPECT_EQ(loaded.preferences.effectsVolume, 0.0f);
  EXPECT_EQ(loaded.windowSize, glm::ivec2(Settings::kLargestWindow, Settings::kSmallestWindow));
  EXPECT_EQ(loaded.preferences.fullscreen, Settings{}.preferences.fullscreen);
  EXPECT_EQ(loaded.preferences.vibration, Settings{}.preferences.vibration);
  EXPECT_TRUE(Log::captured().empty());

  // The same limits hold for values set in code: by the time they are loaded back, 2.0 has become
  // 1.0 and the width of 1 the smallest, while the height of 900 is in range and stays.
  Settings odd;
  odd.preferences.musicVolume = 2.0f;
  odd.windowSize = glm::ivec2(1, 900);
  odd.save(dir_.string());
  EXPECT_EQ(load().preferences.musicVolume, 1.0f);
  EXPECT_EQ(load().windowSize, glm::ivec2(Settings::kSmallestWindow, 900));
}

// Without a size of the player's the first window fits itself to the display, at every start.
TEST_F(SettingsTest, AWindowSizeIsThePlayersOnlyWithBothSidesAndIsWrittenOnlyWhenChosen) {
  // A width alone counts for nothing: the result is no size at all, not 800 beside some default
  // height.
  writeFile(R"({"windowWidth": 800})");
  EXPECT_EQ(load().windowSize, std::nullopt);
  Settings unsized;
  unsized.preferences.musicVolume = 0.5f;
  unsized.save(dir_.string());
  EXPECT_EQ(readFile(dir_ / Settings::kFileName).find("window"), std::string::npos);
  EXPECT_EQ(load(), unsized);
}

// Until the player picks one the game follows the system's language, and an older file (or
// one from a later game with a language this one lacks) still loads.
TEST_F(SettingsTest, ALanguageIsThePlayersOnlyOnceChosenAndWrittenOnlyThen) {
  writeFile(R"({"musicVolume": 0.5})");
  EXPECT_EQ(load().language, std::nullopt);
  // A language code the game does not know is passed over without a log line. A language that is
  // not a string, as in the next test, makes the whole file unreadable instead.
  writeFile(R"({"language": "tlh"})");
  EXPECT_EQ(load(), Settings{});
  EXPECT_TRUE(Log::captured().empty());
  writeFile(R"({"language": "zh-Hans"})");
  // The optional field holds the player's choice and the preference the language in use. A choice
  // in the file sets both; without one the optional stays empty.
  EXPECT_EQ(load().language, Language::SimplifiedChinese);
  EXPECT_EQ(load().preferences.language, Language::SimplifiedChinese);

  Settings system;
  system.preferences.language = Language::SimplifiedChinese;  // the system's, not chosen
  system.save(dir_.string());
  EXPECT_EQ(readFile(dir_ / Settings::kFileName).find("language"), std::string::npos);

  // Chosen on the options screen: kept from then on.
  World world;
  // From here the world's preferences write through these settings: store() saves the file, with
  // no call to save() here.
  system.keepWith(world, dir_.string());
  Preferences::Values chosen = world.preferences().values();
  chosen.language = Language::English;
  world.preferences().set(chosen);
  world.preferences().store();
  EXPECT_EQ(load().language, Language::English);
  EXPECT_NE(readFile(dir_ / Settings::kFileName).find(R"("language": "en")"), std::string::npos);
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsWithALogLineAndIsKeptAside) {
  // One bad value spoils the whole file. The last case passes its length, 4, because the literal
  // holds a zero byte and would otherwise end after two bytes.
  const std::string cases[] = {
      "{\"musicVolume\": 0.5",     // cut short
      "[0.5, 0.5]",                // not an object
      R"({"fullscreen": "yes"})",  // wrong type
      R"({"musicVolume": "loud"})",
      R"({"vibration": 1})",
      R"({"language": 1})",
      std::string("\xff\xfe\0\x01", 4),  // not text at all
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    // Each case starts with an empty folder and log, so neither a file set aside nor a line logged
    // by the case before can satisfy the checks.
    dir_ = freshFolder();
    Log::clearCapture();
    writeFile(text);
    EXPECT_EQ(load(), Settings{});
    // Stops here if the log is empty, as the next lines index its first entry.
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
    EXPECT_NE(Log::captured()[0].text.find(Settings::kFileName), std::string::npos);
    // The player's file is not lost: it waits beside, and the next save cannot touch it.
    const fs::path aside = dir_ / (std::string(Settings::kFileName) + ".corrupt");
    EXPECT_EQ(readFile(aside), text);
    Settings{}.save(dir_.string());
    EXPECT_EQ(readFile(aside), text);
    EXPECT_EQ(load(), Settings{});
  }
}

// The bytes may be fine: a file the system will not give the game is neither kept aside nor
// written over, now or later in the session; one log line says so.
TEST_F(SettingsTest, AFileTheSystemWillNotLetTheGameReadIsLeftAloneForTheSession) {
  const fs::path file = dir_ / Settings::kFileName;
  // The lambdas capture nothing, which lets them convert to plain function pointers; hence the
  // path comes in as an argument.
  const struct {
    const char* what;
    const char* reason;
    void (*make)(const fs::path& at);
  } cases[] = {
      {"no permission", "Permission denied",
       [](const fs::path& at) {
         std::ofstream(at) << R"({"musicVolume": 0.5})";
         fs::permissions(at, fs::perms::none);
       }},
      {"a folder", "(a folder): not a regular file", [](const fs::path& at) { fs::create_directory(at); }},
      {"a pipe", "(a named pipe): not a regular file",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The path in file was built before the loop, so this relies on freshFolder() giving the same
    // folder each time within a test.
    dir_ = freshFolder();
    Log::clearCapture();
    c.make(file);
    // Reads type and permissions without opening the file: opening a pipe to read would wait for a
    // writer.
    const fs::file_status before = fs::symlink_status(file);
    Settings loaded;
    {
      // Lives only as long as the load; the block ends it before the save and the checks.
      const FilePermissionsHold permissions;
      loaded = load();
    }
    EXPECT_EQ(loaded.preferences, Settings{}.preferences);
    EXPECT_EQ(loaded.windowSize, std::nullopt);
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
    EXPECT_NE(Log::captured()[0].text.find(c.reason), std::string::npos) << Log::captured()[0].text;
    EXPECT_NE(Log::captured()[0].text.find("left as it is"), std::string::npos) << Log::captured()[0].text;
    // A change made after the failed load must not reach the disk, and the save must not log a
    // second line.
    loaded.preferences.musicVolume = 0.25f;
    loaded.save(dir_.string());
    // A new file put in its place would show here, as a regular file where the folder or pipe was,
    // or with permissions where there were none.
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
    EXPECT_FALSE(fs::exists(dir_ / (std::string(Settings::kFileName) + ".corrupt")));
    EXPECT_EQ(Log::captured().size(), 1u);
    fs::permissions(file, fs::perms::owner_all);
  }
}

TEST(SettingsVolumeTest, MusicAndEffectsScaleTheirSoundsInEveryScene) {
  World world;
  StateReport report;
  const fs::path folder = freshFolder();
  world.dataFolder().setPath(folder.string());
  Game::install(world, report);
  Settings settings;
  settings.preferences.musicVolume = 0.5f;
  settings.preferences.effectsVolume = 0.25f;
  settings.keepWith(world, folder.string());
  // Looping sounds count as music, the others as effects: at music 0.5 a loop with a volume of its
  // own of 0.8 must play at 0.4. The two flags keep a list lacking either sort from passing
  // unnoticed.
  const auto expectScaled = [&](float music, float effects) {
    const AudioManager& manager = AudioManager::_instance.required("the audio manager");
    bool anyMusic = false;
    bool anyEffect = false;
    for (const Sound& sound : manager.sounds) {
      ASSERT_TRUE(sound.source) << sound.name;
      EXPECT_FLOAT_EQ(sound.source->volume(), sound.volume * (sound.loop ? music : effects)) << sound.name;
      (sound.loop ? anyMusic : anyEffect) = true;
    }
    EXPECT_TRUE(anyMusic && anyEffect);
  };
  world.scenes().loadSceneNow(0);  // the start scene brings the audio manager
  expectScaled(0.5f, 0.25f);
  // The scaling has to survive a change of scene, so the manager is looked up again on each check.
  world.scenes().loadSceneNow(1);
  expectScaled(0.5f, 0.25f);
  EXPECT_FALSE(fs::exists(folder / Settings::kFileName)) << "nothing changed yet";

  // The options screen changes the preferences: the sounds follow at once, the file once kept.
  Preferences::Values quieter = world.preferences().values();
  quieter.musicVolume = 0.1f;
  world.preferences().set(quieter);
  expectScaled(0.1f, 0.25f);
  EXPECT_FALSE(fs::exists(folder / Settings::kFileName)) << "not while a slider is still held";
  world.preferences().store();
  EXPECT_EQ(Settings::load(folder.string()).preferences, quieter);
}

}  // namespace
