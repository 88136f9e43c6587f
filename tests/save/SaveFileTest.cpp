/*
 * Exercises saving and loading in a real folder: what a write leaves behind when it succeeds, when
 * something other than a regular file is in its way, and when it is cut short. The fixture
 * supplies a folder, a path for the save, an old save to protect and a larger record to write.
 * Since a write goes through a temp file beside its target, the tests look at the old bytes, at
 * the temp name and at the folder's listing. Failed reads and the renaming of a save that is kept
 * aside come last.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FileSizeLimit.h"
#include "FreshFolder.h"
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
  void SetUp() override { dir_ = freshFolder(); }

  std::string path(const std::string& name = "playersavedata.txt") const { return (dir_ / name).string(); }

  // A save already on disk, as the game left it last time.
  std::vector<std::uint8_t> oldSave() {
    PlayerSaveData old;
    old.money = 1234;
    SaveManager::WriteToBinaryFile(path(), old);
    // Read back from disk, so that a test can later compare the file byte for byte with what was
    // there.
    return readBytes(path());
  }

  // The three planes tell this record from the old save, which has no plane list, and its encoded
  // form must be longer than the 100 bytes that the full-disk test lets through.
  static PlayerSaveData bigRecord() {
    PlayerSaveData record;
    record.planeSaveData.emplace(3);
    record.codes.redeemCode = {"moonlitHarborFog", "cloudNineWing"};
    return record;
  }

  // Sorted because directory_iterator promises no order. Links and folders are listed by name as
  // well, and folders are not entered.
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

// Whatever squats on the temp name is never written through nor removed: a link planted
// there must not make the save overwrite a file elsewhere.
TEST_F(SaveFileTest, WriteRefusesATempNameThatIsNotARegularFileAndKeepsEverything) {
  // A failed ASSERT_EQ inside one of these lambdas returns from the lambda only, not from the
  // test. The pipe matters because a plain open for writing would wait for a reader, so a missing
  // check would show as a hang.
  const struct {
    const char* what;
    void (*plant)(const fs::path& temp, const fs::path& elsewhere);
  } cases[] = {
      {"a link to a file elsewhere", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e, t); }},
      {"a link to nowhere", [](const fs::path& t, const fs::path&) { fs::create_symlink("missing", t); }},
      {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
      {"a pipe", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = oldSave();
    const fs::path temp = SaveFile::tempPathFor(path());
    const fs::path elsewhere = path("elsewhere.txt");
    writeBytes(elsewhere, {1, 2, 3});
    c.plant(temp, elsewhere);
    EXPECT_THROW(SaveManager::WriteToBinaryFile(path(), bigRecord()), std::system_error);
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(readBytes(elsewhere), (std::vector<std::uint8_t>{1, 2, 3}));
    // symlink_status looks at the entry itself. Without it exists would follow the link to nowhere
    // and report that nothing is there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(temp)));
    // The next round's oldSave writes through the same temp name, so the obstacle has to go first.
    fs::remove(temp);
  }
}

TEST_F(SaveFileTest, AStaleTempFileFromAnInterruptedSaveIsReplaced) {
  oldSave();
  // A regular file on the temp name counts as a leftover and is overwritten, unlike the links,
  // folder and pipe above.
  writeBytes(SaveFile::tempPathFor(path()), {9, 9, 9});
  SaveManager::WriteToBinaryFile(path(), bigRecord());
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(path()).planeSaveData->size(), 3u);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

TEST_F(SaveFileTest, WriteRefusesToReplaceWhatIsNotARegularFile) {
  const struct {
    const char* what;
    void (*make)(const fs::path& at);
  } cases[] = {
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = path("target");
    c.make(target);
    // Taken before the attempt, so that the check after it shows the pipe or folder still
    // standing.
    const fs::file_type type = fs::status(target).type();
    EXPECT_THROW(SaveManager::WriteToBinaryFile(target.string(), bigRecord()), std::system_error);
    EXPECT_EQ(fs::status(target).type(), type);
    EXPECT_FALSE(fs::exists(SaveFile::tempPathFor(target.string())));
    // Both rows use the name "target", so it must be free again for the next one.
    fs::remove(target);
  }
}

// The link stays a link and leads to the new content; the temp file is written beside the
// file it replaces, so that the rename stays within one folder.
TEST_F(SaveFileTest, ASaveReachedThroughALinkReplacesTheLinkedFile) {
  fs::create_directory(dir_ / "real");
  const std::string linked = (dir_ / "real" / "save.bin").string();
  SaveManager::WriteToBinaryFile(linked, PlayerSaveData());
  // A relative link is resolved from the folder that holds it, here dir_, and not from the working
  // directory.
  fs::create_symlink("real/save.bin", path());
  SaveManager::WriteToBinaryFile(path(), bigRecord());
  EXPECT_TRUE(fs::is_symlink(path()));
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(linked).planeSaveData->size(), 3u);
  // A temp file forgotten beside the link would show up in this listing.
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"playersavedata.txt", "real"}));
  EXPECT_EQ(fs::directory_iterator(dir_ / "real")->path().filename(), "save.bin");
}

TEST_F(SaveFileTest, WriteCutShortByAFullDiskKeepsTheOldFileAndRemovesTheTemp) {
  const auto before = oldSave();
  {
    // Stands in for a full disk: the write fails once the file would pass 100 bytes. The old save
    // is written before the limit exists, and the block ends the limit before the files are
    // examined.
    const FileSizeLimit limit(100);
    try {
      SaveManager::WriteToBinaryFile(path(), bigRecord());
      FAIL() << "the write went through";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::file_too_large);
      // The error has to name the temp file, because that is the file being written when the limit
      // strikes.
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
  // resize_file works only on an existing file, which is why a single byte is written first. The
  // result is one byte over kMaxSize.
  fs::resize_file(path(), SaveFile::kMaxSize + 1);  // sparse: no real disk use
  EXPECT_THROW(SaveFile::read(path()), SaveFormatError);
}

// Each round writes its index as the file's only byte, so the second loop can tell whether copy i
// still holds what round i put there. The name is the first free one: .corrupt, then .corrupt.1,
// then .corrupt.2.
TEST_F(SaveFileTest, KeepAsideRenamesWithoutEverReplacingAKeptCopy) {
  const std::vector<std::string> kept{path() + ".corrupt", path() + ".corrupt.1", path() + ".corrupt.2"};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    writeBytes(path(), {static_cast<std::uint8_t>(i)});
    EXPECT_EQ(SaveManager::KeepAside(path()), kept[i]);
    EXPECT_FALSE(fs::exists(path()));
  }
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(readBytes(kept[i]), std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
  // The last round moved the save away, so there is nothing left to rename.
  EXPECT_THROW(SaveManager::KeepAside(path()), std::system_error);
}

}  // namespace
