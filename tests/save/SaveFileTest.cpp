#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "SaveTestSupport.h"
#include "save/SaveFile.h"
#include "save/SaveFormatError.h"
#include "save/SaveManager.h"

namespace fs = std::filesystem;
using savetest::readBytes;
using savetest::writeBytes;

namespace {

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) / fmt::format("skyraid_save_{}_{}_{}", test->test_suite_name(), test->name(), getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name = "playersavedata.txt") const { return (dir_ / name).string(); }

  // A save already on disk, as the game left it last time.
  std::vector<std::uint8_t> oldSave() {
    PlayerSaveData old;
    old.money = 1234;
    SaveManager::WriteToBinaryFile(path(), old);
    return readBytes(path());
  }

  static PlayerSaveData bigRecord() {
    PlayerSaveData record;
    record.planeSaveData.emplace(3);
    record.codes.redeemCode = {"moonlitHarborFog", "cloudNineWing"};
    return record;
  }

  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(SaveFileTest, WriteReplacesTheFileAndLeavesNoTempFile) {
  oldSave();
  SaveManager::WriteToBinaryFile(path(), bigRecord());
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(path()).planeSaveData->size(), 3u);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

TEST_F(SaveFileTest, WriteThatCannotCreateItsTempFileKeepsTheOldFile) {
  const auto before = oldSave();
  fs::create_directory(SaveFile::tempPathFor(path()));
  EXPECT_THROW(SaveManager::WriteToBinaryFile(path(), bigRecord()), std::system_error);
  EXPECT_EQ(readBytes(path()), before);
}

// Ignoring SIGXFSZ turns the file size limit into EFBIG from write(), as a full disk gives ENOSPC.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveFileTest, WriteCutShortByAFullDiskKeepsTheOldFileAndRemovesTheTemp) {
  const auto before = oldSave();
  {
    const FileSizeLimit limit(100);
    try {
      SaveManager::WriteToBinaryFile(path(), bigRecord());
      FAIL() << "the write went through";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::file_too_large);
      EXPECT_NE(std::string(error.what()).find(SaveFile::tempPathFor(path())), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(readBytes(path()), before);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

TEST_F(SaveFileTest, ReadOfAMissingFileNamesIt) {
  try {
    SaveManager::ReadFromBinaryFile<PlayerSaveData>(path());
    FAIL() << "read a missing file";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(error.what()).find(path()), std::string::npos) << error.what();
  }
}

TEST_F(SaveFileTest, ReadRefusesAFileFarTooLargeForASave) {
  { std::ofstream(path()).put('x'); }
  fs::resize_file(path(), SaveFile::kMaxSize + 1);  // sparse: no real disk use
  EXPECT_THROW(SaveFile::read(path()), SaveFormatError);
}

TEST_F(SaveFileTest, KeepAsideRenamesWithoutEverReplacingAKeptCopy) {
  const std::vector<std::string> kept{path() + ".corrupt", path() + ".corrupt.1", path() + ".corrupt.2"};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    writeBytes(path(), {static_cast<std::uint8_t>(i)});
    EXPECT_EQ(SaveManager::KeepAside(path()), kept[i]);
    EXPECT_FALSE(fs::exists(path()));
  }
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(readBytes(kept[i]), std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
  EXPECT_THROW(SaveManager::KeepAside(path()), std::system_error);
}

}  // namespace
